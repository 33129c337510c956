/*
 * Shows one advisor in four panels whose content depends on whether that advisor is hired. build()
 * reads the kind from the shared buffer, creates the elements of both states once, and leaves it
 * to updateBodyElem() to fill them and switch their visibility. The same refresh runs again on
 * each hire or finish event, so the tree is never rebuilt. While the advisor is active, onUpdate()
 * drives a countdown that rewrites only the time text. The hub callbacks registered in build() are
 * removed in onDestroy().
 */
#include "ui/advisors/PopupAdvisorInformation.h"

#include <cmath>
#include <string>
#include <tuple>

#include "core/Game.h"
#include "ui/advisors/AdvisorScreens.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using AdvisorScreens::text;
using Kinds = UIBuffer::BufferAdvisorsTypeRecord;

constexpr Vec2 kRootSize{960, 640};
constexpr Vec2 kPanelSize{455, 270};
constexpr Vec2 kLineSize{420, 36};
constexpr Vec2 kListSize{420, 220};
constexpr Vec2 kButtonSize{236, 64};
constexpr double kIconWidth = 40;
constexpr double kTimeWidth = 140;
constexpr double kPriceWidth = 80;
// Registration and removal share this key for both events; they must stay the same for listen() to
// drop what it added.
constexpr const char* kListenerKey = "PopupAdvisorInformation.onUpdateBodyElem";

// Paths start below the root and end in a dot, so a child's name can be appended directly. The
// middle part must equal the name given to panel() in createBodyElem(), or the lookups find
// nothing.
constexpr const char* kAdvisor = "Body.AdvisorScaledBg.";
constexpr const char* kHire = "Body.HireScaledBg.";
constexpr const char* kStats = "Body.StatsScaledBg.";
constexpr const char* kTimeBox = "Body.HireScaledBg.TimeBox.AlignContainer";

// The description list of a screen kind: its keys' prefix and item numbers.
struct InfoList {
    const char* prefix;
    // Unused places are zero-filled, so count has to match the numbers listed or a key ending in 0
    // would be asked for.
    int items[9];
    int count;
};
constexpr InfoList kInfoLists[] = {
    {"MILITARY_ADVISOR_INFO_LIST_", {1, 3, 4}, 3}, // it has no second item
    {"BUSINESS_ADVISOR_INFO_LIST_", {1, 2, 3, 4, 5, 6}, 6},
    {"TACTICAL_ADVISOR_INFO_LIST_", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
    {"BUILDING_ADVISOR_INFO_LIST_", {1, 2, 3, 4, 5, 6, 7}, 7},
};

// For the military kind this joins the strings of MILITARY_ADVISOR_INFO_LIST_1, _3 and _4, with a
// line break between items and none at the end.
std::string infoOf(int kind) {
    const InfoList& list = kInfoLists[kind >= 1 && kind <= 4 ? kind - 1 : 0];
    std::string out;
    for (int i = 0; i < list.count; ++i) {
        if (i) out += '\n';
        out += UITools::getString(list.prefix + std::to_string(list.items[i]));
    }
    return out;
}

// The figure cut toward zero; a number keeps its fraction.
double whole(double value) { return std::trunc(value); }

std::string line(const char* key, const util::Value& value) { return UITools::getFormatedString(key, {{"&value", value}}); }
// The financial lines name a resource amount the host does not give: none is shown.
std::string resourceLine(const char* key, double value) {
    return UITools::getFormatedString(key, {{"&value", value}, {"&resources", UITools::getNumber(0)}});
}

// The same pair serves as anchor and align, which pins a panel to its own corner; offsets
// therefore point inward, negative from the right or bottom.
host::UIElementPtr panel(const std::string& name, Vec2 align, Vec2 position) {
    return UITools::createScaledBg(name, "popup_txt_bkg_03_blue_%s.png", 1, kPanelSize, align, align, position);
}

} // namespace

// Turns the host's coefficients into percentages of change: a gain is measured above 1, so a loot
// coefficient of 1.25 gives 25, and a saving below 1, so a search cost of 0.75 also gives 25. The
// lines are joined by breaks into one text.
std::string PopupAdvisorInformation::GetAdvisorStats(int kind) {
    auto advisor = AdvisorScreens::advisorOf(kind);
    if (!advisor) return "";
    auto& a = *advisor;
    switch (kind) {
    case Kinds::Military: return line("MILITARY_ADVISOR_STAT_1", whole(a.getUnitsBuildTimeModifier()));
    case Kinds::Finance: {
        // a ratio of nothing exchanges nothing: no figure of it rather than an infinite one
        const double ratio = a.getExchangeRatio();
        // The ratio is inverted for display and keeps its fraction: 0.25 shows 4, and 4 shows
        // 0.25.
        return line("BUSINESS_ADVISOR_STAT_1", ratio > 0 ? 1 / ratio : 0) + '\n' +
               resourceLine("BUSINESS_ADVISOR_STAT_2", whole(100 * (1 - a.getResourceProtectionRatio()))) + '\n' +
               resourceLine("BUSINESS_ADVISOR_STAT_3", whole(100 * (a.getMiningRatio() - 1)));
    }
    case Kinds::Tactical:
        return line("TACTICAL_ADVISOR_STAT_1", a.getCrystalsEarnedOnVictory()) + '\n' +
               line("TACTICAL_ADVISOR_STAT_2", whole(100 * (a.getLootIncreaseCoeff() - 1))) + '\n' +
               line("TACTICAL_ADVISOR_STAT_3", whole(100 * (1 - a.getMatchSearchCostCoeff()))) + '\n' +
               line("TACTICAL_ADVISOR_STAT_4", whole(a.getReviveUnitsPercent()));
    default:
        return line("BUILDING_ADVISOR_STAT_1", UITools::getString("YES")) + '\n' +
               line("BUILDING_ADVISOR_STAT_2", whole(100 * (1 - a.getUpgradeTimeDecreaseCoeff()))) + '\n' +
               line("BUILDING_ADVISOR_STAT_3", whole(100 * (1 - a.getUpgradeCostDecreaseCoeff())));
    }
}

// The opener must set curType in the buffer beforehand. The advisor and image are fetched before
// createBodyElem(), which reads both, and the refresh comes after it because it looks the new
// children up by path.
void PopupAdvisorInformation::build(Vec2) {
    const int kind = UIBuffer::load().BufferAdvisorsType.curType;
    // An unknown kind becomes Military here, so the name, portrait, lists and advisor all use one
    // valid kind.
    mKind = kind >= Kinds::Military && kind <= Kinds::Building ? kind : Kinds::Military;
    mAdvisorObject = AdvisorScreens::advisorOf(mKind);
    mAdvisorImage = AdvisorScreens::row(mKind).image;
    createBodyElem(buildFrame(RootName, kRootSize, UITools::getString(AdvisorScreens::row(mKind).name),
                              {.closeSize = WideCloseButtonSize}));
    updateBodyElem();
    listen(true);
    ButtonCallback[std::string(kHire) + "HireButton"] = action(&PopupAdvisorInformation::hireForCrystals);
}

// Elements of the hired and unhired states overlap on purpose, such as LevelText and
// HireHeaderText; updateBodyElem() shows one set at a time. Texts that depend on the hire start
// empty.
void PopupAdvisorInformation::createBodyElem(const host::UIElementPtr& body) {
    // In each pair 0 is the start, 1 the middle and 2 the end, horizontally then vertically.
    const Vec2 left{0, 0}, right{2, 0}, leftLow{0, 2}, rightLow{2, 2};
    auto advisor = panel("AdvisorScaledBg", left, {15, 10});
    advisor->addChild(UITools::createImage("Image", mAdvisorImage, 1, {0, 1}, {0, 1}, {10, 0}));
    advisor->addChild(text("LevelText", "", "middle", {200, 36}, {2, 0}, {2, 0}, {-20, 60}));
    advisor->addChild(UITools::createBar("LevelBar", "popup_elem_progress_bar.png", "", "", BarDirection::LEFT, 0, 1,
                                         {200, 24}, {2, 0}, {2, 0}, {-20, 110}));
    advisor->addChild(text("PercentText", "", "small", {200, 24}, {2, 0}, {2, 0}, {-20, 110}));
    advisor->addChild(text("HireHeaderText", UITools::getString("HIRE_ADVISORS_HEADER"), "middle", {200, 80},
                           {2, 0}, {2, 0}, {-20, 70}));
    body->addChild(advisor);

    auto hire = panel("HireScaledBg", leftLow, {15, -10});
    // The y value also selects the style: 50 marks a description, small and 90 high, while the
    // others are middle-sized titles 36 high. The first row names std::tuple because the element
    // type is deduced from it.
    for (auto [name, key, y] : {std::tuple{"CrystalsTitle", "ADVISOR_HIRED_CRYSTALS_TEXT", 10.0},
                                {"CrystalsText", "ADVISOR_HIRED_CRYSTALS_DESCRIPTION", 50.0},
                                {"ContractTitle", "ADVISOR_HIRED_CONTRACT_TEXT", 10.0},
                                {"ContractText", "ADVISOR_HIRED_CONTRACT_DESCRIPTION", 50.0},
                                {"TimeLabel", "ADVISOR_HIRE_TIME_LEFT", 150.0}, {"HireTitle", "ADVISOR_HIRE_30_DAYS", 10.0}})
        hire->addChild(text(name, UITools::getString(key), y == 50.0 ? "small" : "middle",
                            {kLineSize.x, y == 50.0 ? 90 : kLineSize.y}, {1, 0}, {1, 0}, {0, y}));
    auto box = UITools::createImage("TimeBox", "popup_elem_info_txt_bg.png", 1, {1, 0}, {1, 0}, {0, 195});
    // 40 for the icon and 140 for the text, plus 20 spare, make the box 200 wide.
    box->setSize({kIconWidth + kTimeWidth + 20, 40});
    auto container = UITools::createAligmentContainer("AlignContainer", 1, 40, {1, 1}, {1, 1}, {0, 0});
    UITools::addAligmentPart(container, UITools::createImage("TimeIcon", "icon_time.png", 1, {0, 1}, {0, 1}, {0, 0}), kIconWidth);
    UITools::addAligmentText(container, text("TimeText", "", "small", {kTimeWidth, 40}, {0, 1}, {0, 1}, {0, 0}));
    box->addChild(container);
    hire->addChild(box);
    // the offer's price as it is at the opening
    auto offer = UITools::createEmptyElement("OfferStrip", 1, {2 * kIconWidth + kTimeWidth + kPriceWidth, 40}, {1, 0},
                                             {1, 0}, {0, 70});
    // The parts sit side by side in a strip of 300: clock at 0, days at 40, crystal at 180, price
    // from 220 to 300. Changing one width constant shifts the parts after it.
    offer->addChild(UITools::createImage("TimeIcon", "icon_time.png", 1, {0, 1}, {0, 1}, {0, 0}));
    offer->addChild(text("DaysText", AdvisorScreens::OfferDays + UITools::getString("TIMEUNIT_DAY"), "small",
                         {kTimeWidth, 40}, {0, 1}, {0, 1}, {kIconWidth, 0}));
    offer->addChild(UITools::createImage("CrystalIcon", "icon_crystal.png", 1, {0, 1}, {0, 1}, {kIconWidth + kTimeWidth, 0}));
    offer->addChild(text("PriceText", UITools::getNumber(mAdvisorObject ? mAdvisorObject->getAdvisorCrystalsCost() : 0),
                         "small", {kPriceWidth, 40}, {0, 1}, {0, 1}, {2 * kIconWidth + kTimeWidth, 0}));
    hire->addChild(offer);
    auto button = createCaptionButton("HireButton", "popup_elem_btn_471_green.png", "BUTTON_HIRE", {1, 2}, {1, 2},
                                      {0, -15});
    button->setSize(kButtonSize);
    hire->addChild(button);
    body->addChild(hire);

    auto info = panel("InfoScaledBg", right, {-15, 10});
    info->addChild(text("Title", UITools::getString("MILITARY_ADVISOR_SUBHEADER"), "middle", kLineSize, {1, 0}, {1, 0},
                        {0, 10}));
    UITools::TextStyle listStyle{.constrainSize = kListSize, .label = "small"};
    info->addChild(UITools::createText("InfoText", infoOf(mKind), listStyle, 2, {0, 0}, {0, 0}, {15, 50}, false));
    body->addChild(info);

    auto stats = panel("StatsScaledBg", rightLow, {-15, -10});
    stats->addChild(text("Title", UITools::getString("ADVISOR_STATS_SUBHEADER"), "middle", kLineSize, {1, 0}, {1, 0},
                         {0, 10}));
    UITools::TextStyle statsStyle{.constrainSize = kListSize, .label = "small"};
    stats->addChild(UITools::createText("StatsText", "", statsStyle, 2, {0, 0}, {0, 0}, {15, 50}, false));
    stats->addChild(text("NotHiredText", UITools::getString("ADVISOR_NOT_HIRED_TEXT"), "big", kListSize, {1, 1}, {1, 1},
                         {0, 20}, UITools::Color::BarRed));
    body->addChild(stats);
}

// A missing root or path is skipped silently, so a misspelt name shows up only as an element that
// keeps its old visibility.
void PopupAdvisorInformation::show(const std::string& path, bool on) {
    if (auto e = mRootElement ? mRootElement->getChildByPath(path) : nullptr) e->setVisible(on);
}

// Derives every panel from the advisor's present state rather than from the event, so it can be
// repeated in either state. Without a root or an advisor it changes nothing.
void PopupAdvisorInformation::updateBodyElem() {
    if (!mRootElement || !mAdvisorObject) return;
    auto& a = *mAdvisorObject;
    const bool active = a.isActive();
    const bool crystals = a.wasAdvisorBoughtForCrystals();
    const std::string stats = kStats, adv = kAdvisor, hire = kHire;

    // Figures are written only for an active advisor; otherwise the old text stays in place,
    // hidden behind the not-hired notice.
    if (active)
        if (auto e = mRootElement->getChildByPath(stats + "StatsText")) e->text().change(GetAdvisorStats(mKind));
    show(stats + "StatsText", active);
    show(stats + "NotHiredText", !active);

    if (active) {
        // One percentage feeds both the bar and its label, so the two agree.
        const double percent = UITools::wholePercent(a.getCurrentLevel(), a.getMaxLevel());
        if (auto e = mRootElement->getChildByPath(adv + "LevelText"))
            e->text().change(UITools::getString("LEVEL") + " " + std::to_string(a.getCurrentLevel()));
        UITools::setBarProgress(mRootElement, adv + "LevelBar", percent);
        if (auto e = mRootElement->getChildByPath(adv + "PercentText"))
            e->text().change(util::toString(percent) + "%");
    }
    for (const char* part : {"LevelText", "LevelBar", "PercentText"}) show(adv + part, active);
    show(adv + "HireHeaderText", !active);

    // An active advisor came either from crystals or from a contract, so exactly one title and
    // description pair shows; an inactive one shows neither.
    show(hire + "CrystalsTitle", active && crystals);
    show(hire + "CrystalsText", active && crystals);
    show(hire + "ContractTitle", active && !crystals);
    show(hire + "ContractText", active && !crystals);
    for (const char* part : {"TimeLabel", "TimeBox"}) show(hire + part, active);
    for (const char* part : {"HireTitle", "OfferStrip", "HireButton"}) show(hire + part, !active);
    if (active) {
        // Written directly because updateTimer(0) returns early while a countdown from an earlier
        // hire still has time left, which would leave the old text on view.
        writeTimeLeft();
        TimerInfo.isNeed = true;
        updateTimer(0);
    } else {
        TimerInfo.isNeed = false;
        UITools::untouchButtonWithAddImage(mRootElement, hire + "HireButton");
    }
}

// Writes without comparing and remembers the string, so the next tick rewrites only a changed one.
// The caller must already have checked the root and the advisor.
void PopupAdvisorInformation::writeTimeLeft() {
    TimerInfo.lastValue = UITools::getTimeStringWithLetter(mAdvisorObject->getAdvisorTimeLeft());
    UITools::updateAligmentContainer(mRootElement->getChildByPath(kTimeBox), "TimeText", TimerInfo.lastValue);
}

// updateTimer() uses the root without testing it, so the validity test stands here.
void PopupAdvisorInformation::onUpdate(double dt) {
    if (mIsValid) updateTimer(dt);
}

void PopupAdvisorInformation::updateTimer(double dt) {
    if (!TimerInfo.isNeed) return;
    // Frame times add up until a step has passed. If the step were 1 second, frames of 0.4 would
    // leave 0.6, 0.2 and then -0.2, firing on the third; the counter restarts at the full step and
    // the overshoot is dropped.
    TimerInfo.counter -= dt;
    if (TimerInfo.counter > 0) return;
    TimerInfo.counter = TimeStep;
    if (!mAdvisorObject || !mAdvisorObject->isActive()) {
        TimerInfo.isNeed = false; // the host's finish event refreshes the panels
        return;
    }
    const std::string time = UITools::getTimeStringWithLetter(mAdvisorObject->getAdvisorTimeLeft());
    // Several ticks can yield the same string when the format shows coarser units; the container
    // is then left alone.
    if (time == TimerInfo.lastValue) return;
    TimerInfo.lastValue = time;
    UITools::updateAligmentContainer(mRootElement->getChildByPath(kTimeBox), "TimeText", time);
}

// Changes no panel itself: after a purchase the hire event leads back to updateBodyElem(). A null
// advisor is accepted by the shared function.
void PopupAdvisorInformation::hireForCrystals() { AdvisorScreens::hireForCrystals(mAdvisorObject.get()); }

// The kind is ignored, so another advisor's event merely repeats the refresh with this popup's own
// advisor.
void PopupAdvisorInformation::onUpdateBodyElem(BaseAdvisor::Kind) { updateBodyElem(); }

// Removing first makes a repeated listen(true) replace the registrations instead of adding to
// them, and listen(false) is simply the same removal without the second half.
void PopupAdvisorInformation::listen(bool on) {
    auto& hub = game().state<GUICallbackCenter::State>();
    hub.hireAdvisorCallback.unRegister(kListenerKey);
    hub.finishAdvisorCallback.unRegister(kListenerKey);
    if (!on) return;
    hub.hireAdvisorCallback.registerCallback(kListenerKey, action(&PopupAdvisorInformation::onUpdateBodyElem));
    hub.finishAdvisorCallback.registerCallback(kListenerKey, action(&PopupAdvisorInformation::onUpdateBodyElem));
}

// The callbacks go first, since they are bound to this popup and must not fire during or after its
// teardown. The advisor is released last; the refresh and the timer both test for its absence.
void PopupAdvisorInformation::onDestroy() {
    listen(false);
    Popup::onDestroy();
    mAdvisorObject.reset();
}

} // namespace starbase
