/*
 * Fills a scrolling list with one row per achievement and keeps the rows and the summary bar in
 * step with the host. read() gathers everything a row shows into one Values record, which
 * createItem() uses to build the row and updateItem() to refresh it. The number of completed tiers
 * is a running count: createElem() resets it, each createItem() adds its stars, and a claim adds
 * one more. Rows are found again by their element names, so the names used when building and when
 * updating have to match.
 */
#include "ui/player/RatingsTabAchievements.h"

#include <algorithm>

#include "core/Game.h"
#include "core/util.h"
#include "host/Achievements.h"
#include "host/UIElement.h"
#include "ui/widgets/ListSlider.h"
#include "ui/player/PopupRating.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kRowHeight = 130;
constexpr Vec2 kIconSize{40, 40};
constexpr Vec2 kRowBarSize{300, 36};
constexpr Vec2 kSummaryBarSize{400, 36};
constexpr double kInfoHeight = 70;

host::AchievementsHelper& achievements() { return *game().host.achievements; }

// Names a row by its number from 1. The claim callbacks and updateItem() build their paths from
// the same function.
std::string rowName(int row) { return "Item_" + std::to_string(row); }

// Text keys use the upper-cased name: "abc" with "_DESC" gives ACHIEVEMENT_ABC_DESC.
std::string key(const std::string& name, const char* part) { return "ACHIEVEMENT_" + util::toUpper(name) + part; }

// A bar in its background with its text: the row's progress or the summary.
host::UIElementPtr createBarBox(const std::string& bg, const std::string& bar, Vec2 size, Vec2 anchor, Vec2 position) {
    // Rows and summary share these child names. setBar() looks for "Bar" and "Text" inside the
    // box, and the update methods look for "BarBgImage" inside its parent.
    auto box = UITools::createImage("BarBgImage", bg, 2, anchor, anchor, position);
    box->setSize(size);
    box->addChild(UITools::createBar("Bar", bar, "", "", BarDirection::LEFT, 0, 1, size, {0, 1}, {0, 1}, {0, 0}));
    UITools::TextStyle text{.constrainSize = size, .label = "small"};
    box->addChild(UITools::createText("Text", "", text, 2, {1, 1}, {1, 1}, {0, 0}));
    return box;
}

using UITools::setText;

void setBar(const host::UIElementPtr& box, double percent, const std::string& text) {
    if (auto bar = box->getChild("Bar")) bar->bar().setProgress(percent);
    setText(box, "Text", text);
}

} // namespace

// Takes a fresh snapshot from the host. index is the host's number, counted from 0, unlike the row
// numbers.
RatingsTabAchievements::Values RatingsTabAchievements::read(int index) {
    auto& a = achievements();
    Values v;
    v.name = a.getName(index);
    v.stars = a.getNumStars(index);
    v.progress = a.getProgress(index);
    v.claimable = a.canClaimReward(index);
    // With all three stars there is no further tier to measure, so the bar is simply full and the
    // host is not asked.
    v.percent = v.stars >= 3 ? 100 : a.getCompletePercent(index);
    // The stars earned double as the zero-based index of the next tier: 1 star gives tier 1, the
    // second one. With 3 stars the index stays at 2, so the row keeps showing the last tier's
    // target and rewards.
    v.tier = std::min(v.stars, 2);
    v.target = a.getInfo_target(v.name, v.tier);
    v.exp = a.getInfo_exp(v.name, v.tier);
    v.crystals = a.getInfo_crystals(v.name, v.tier);
    return v;
}

// The achievement's text, or its tier's where it has none of its own.
std::string RatingsTabAchievements::description(const Values& v) {
    // The target is put in place of &value in whichever text is found. Tier texts are numbered
    // from 1, so an achievement with 1 star and no common text uses the key ending in _DESC_2.
    const UITools::Replacements value{{"&value", UITools::getNumber(v.target)}};
    std::string text = UITools::getFormatedString(key(v.name, "_DESC"), value);
    if (text == UITools::MissingText)
        text = UITools::getFormatedString(key(v.name, "_DESC_") + std::to_string(v.tier + 1), value);
    return text;
}

host::UIElementPtr RatingsTabAchievements::createElem(PopupRating& window, Vec2 size) {
    RootElement = UITools::createEmptyElement("TabContent", 2, size, {1, 2}, {1, 2}, {0, -20});
    // The list box and the summary panel sit at opposite ends of the tab. The 89 taken off the
    // height holds the panel's 70 and leaves a gap of 19 between them.
    const Vec2 boxSize = size - Vec2{15, 89};
    auto box = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_02_blue_%s.png", 1, boxSize, {1, 0}, {1, 0}, {0, 0});
    const Vec2 listSize = boxSize - Vec2{40, 10};
    auto scroller = UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, listSize, {0, 1}, {0, 1}, {6, 0});
    box->addChild(scroller);
    box->addChild(ListSlider::create({20, boxSize.y - 20}, {2, 1}, {2, 1}, {-9, 0}));
    RootElement->addChild(box);
    // Links the scroller to its slider by full path from the window, so both constants must follow
    // the element names used here.
    window.SlideLink[ScrollerPath] = SliderPath;

    const int n = achievements().getNum();
    // Three tiers for each achievement. An empty list counts as one achievement, which keeps the
    // total at 3 and spares the summary a division by zero.
    mAchievementsNum = std::max(n, 1) * 3;
    // Must be reset before the loop, because each createItem() call adds to it; otherwise building
    // the tab again would count the stars twice.
    mCompleteAchievementsNum = 0;
    const auto claim = window.claimAction();
    for (int index = 0; index < n; ++index) {
        // Both numbers travel together from here on: row finds the element, index asks the host.
        // The first achievement is row 1 with index 0.
        const int row = index + 1;
        scroller->scroller().add(createItem(row, index, listSize.x));
        // The lambda keeps its own copies of claim, row and index, as it runs long after this loop
        // has ended.
        window.ItemCallback[std::string(ScrollerPath) + "._container." + rowName(row) + ".ClaimButton"] =
            [claim, row, index] { claim(row, index); };
    }
    scroller->scroller().flushAndArrange(0);

    auto info = UITools::createScaledBg("InfoScaledBg", "popup_txt_bkg_03_blue_%s.png", 1, {boxSize.x, kInfoHeight}, {1, 2},
                                        {1, 2}, {0, 0});
    UITools::TextStyle caption{.constrainSize = Vec2{boxSize.x / 2 - 40, kInfoHeight - 10}, .label = "middle"};
    info->addChild(UITools::createText("CaptionText", UITools::getString("ACHIEVEMENTS_COMPLETED"), caption, 2, {0, 1},
                                       {0, 1}, {20, 0}, false));
    info->addChild(createBarBox("popup_elem_achiv_bar_02_bg.png", "popup_elem_achiv_bar_02.png", kSummaryBarSize, {2, 1},
                                {-20, 0}));
    RootElement->addChild(info);
    // Comes last: it needs the bar inside RootElement and the star count gathered by the loop.
    updateSummary();
    return RootElement;
}

// Besides building the row it adds the stars to the completed count, so it may run only once per
// achievement in each build. Later changes go through updateItem(), which leaves the count alone.
host::UIElementPtr RatingsTabAchievements::createItem(int row, int index, double width) {
    const Values v = read(index);
    mCompleteAchievementsNum += v.stars;
    auto item = UITools::createImage(rowName(row), "popup_elem_achiv_row.png", 1, {0, 0}, {0, 0}, {0, 0});
    item->setSize({width, kRowHeight});
    // All three stars are created and the unearned ones hidden, so an update only has to show
    // them. They stand 45 apart, at x = 15, 60 and 105.
    for (int k = 1; k <= 3; ++k) {
        auto star = UITools::createImage("Star" + std::to_string(k) + "Image", "popup_elem_achiv_star.png", 2, {0, 0}, {0, 0},
                                         {15 + (k - 1) * 45.0, 15});
        star->image().setBlendAdditive(true);
        star->setVisible(v.stars >= k);
        item->addChild(star);
    }
    // The texts begin at 160 and are width - 520 wide, so they end 360 short of the right edge.
    // The bar takes up the last 320, its 300 and a margin of 20, which leaves 40 between them.
    UITools::TextStyle caption{.constrainSize = Vec2{width - 520, 35}, .label = "middle"};
    item->addChild(UITools::createText("CaptionText", UITools::getString(key(v.name, "_HEADER")), caption, 2, {0, 0}, {0, 0},
                                       {160, 10}, false));
    UITools::TextStyle desc{.constrainSize = Vec2{width - 520, 70}, .label = "small"};
    item->addChild(UITools::createText("DescriptionText", description(v), desc, 2, {0, 0}, {0, 0}, {160, 50}, false));

    UITools::TextStyle reward{.constrainSize = Vec2{100, 35}, .label = "small"};
    auto exp = UITools::createImage("ExpImage", "icon_exp.png", 2, {0, 2}, {0, 2}, {15, -10});
    exp->setSize(kIconSize);
    item->addChild(exp);
    item->addChild(UITools::createText("ExpValueText", UITools::getNumber(v.exp), reward, 2, {0, 2}, {0, 2}, {60, -12}, false));
    auto crystal = UITools::createImage("CrystalImage", "icon_crystal.png", 2, {0, 2}, {0, 2}, {160, -10});
    crystal->setSize(kIconSize);
    item->addChild(crystal);
    item->addChild(UITools::createText("CrystalValueText", UITools::getNumber(v.crystals), reward, 2, {0, 2}, {0, 2},
                                       {205, -12}, false));

    auto claim = PopupRating::createCaptionButton("ClaimButton", "popup_elem_btn_471_yellow.png",
                                                  "ACHIEVEMENTS_BUTTON_CLAIM_REWARD", {2, 1}, {2, 1}, {-20, 0});
    // The button and the progress bar share the same place at the right of the row, so exactly one
    // of them is visible at a time.
    claim->setVisible(v.claimable);
    item->addChild(claim);
    auto bar = createBarBox("popup_elem_achiv_bar_01_bg.png", "popup_elem_achiv_bar_01.png", kRowBarSize, {2, 1}, {-20, 0});
    setBar(bar, v.percent, UITools::getNumber(v.progress) + "/" + UITools::getNumber(v.target));
    bar->setVisible(!v.claimable); // never both
    item->addChild(bar);
    return item;
}

// Reads the achievement again and changes the existing elements in place. Without a built tab or a
// matching row nothing is shown or changed.
void RatingsTabAchievements::updateItem(int row, int index) {
    const Values v = read(index);
    if (!RootElement) return;
    // The path starts inside TabContent because RootElement is that element; the window's tables
    // need the longer form beginning with "Body.".
    auto item = RootElement->getChildByPath("ScrollerScaledBg.Scroller._container." + rowName(row));
    if (!item) return;
    // stars only ever come on here
    for (int k = 1; k <= 3; ++k)
        if (v.stars >= k)
            if (auto star = item->getChild("Star" + std::to_string(k) + "Image")) star->setVisible(true);
    setText(item, "DescriptionText", description(v));
    setText(item, "ExpValueText", UITools::getNumber(v.exp));
    setText(item, "CrystalValueText", UITools::getNumber(v.crystals));
    if (auto bar = item->getChild("BarBgImage")) {
        setBar(bar, v.percent, UITools::getNumber(v.progress) + "/" + UITools::getNumber(v.target));
        bar->setVisible(!v.claimable);
    }
    // The host is asked again instead of simply hiding the button, so it stays if another reward
    // is waiting.
    if (auto claim = item->getChild("ClaimButton")) claim->setVisible(v.claimable);
}

// Shows the running count against the total, for instance "6/30" with ten achievements and six
// stars. It does not count the stars again, so callers must bring the count up to date first.
void RatingsTabAchievements::updateSummary() {
    if (!RootElement) return;
    auto box = RootElement->getChildByPath("InfoScaledBg.BarBgImage");
    if (!box) return;
    const double percent = UITools::wholePercent(mCompleteAchievementsNum, mAchievementsNum);
    setBar(box, percent, std::to_string(mCompleteAchievementsNum) + "/" + std::to_string(mAchievementsNum));
}

void RatingsTabAchievements::onCliamReward(int row, int index) {
    // The host has to book the claim first, since the counters and updateItem() below read the
    // state it leaves behind.
    achievements().claimReward(index);
    GUICallbackCenter::onCountersChanged({.crystals = GUICallbackCenter::Counter::instant,
                                          .experience = GUICallbackCenter::Counter::rolled,
                                          .achievementsBanner = true});
    updateItem(row, index);
    // updateItem() does not touch the count, so it is raised here, before the summary is drawn
    // from it.
    ++mCompleteAchievementsNum; // the tier just claimed
    updateSummary();
}

} // namespace starbase
