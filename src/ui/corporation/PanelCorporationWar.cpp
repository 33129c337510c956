// The panel's war tab: without a war the record and the declaration, during one the end timer and the
// four sides by war points, each with a bubble of its best players. Every figure is a placeholder.

#include <cmath>
#include <string>
#include <vector>

#include "core/Game.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "ui/corporation/PopupContributions.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

namespace War {

namespace {

constexpr double kWidth = 360;
constexpr double kStatHeight = 64;
constexpr double kImageHeight = 218;
constexpr double kDeclareHeight = 205;
constexpr Vec2 kDeclareButtonSize{360, 74};
constexpr double kInfoHeight = 79;
constexpr Vec2 kRowSize{320, RowHeight};
constexpr Vec2 kInfoButtonSize{57, 57};
constexpr Vec2 kLogoSize{75, 75};
constexpr Vec2 kBarSize{214, 25};
constexpr Vec2 kHintSize{351, 235};
constexpr double kHintTallHeight = 260;
constexpr Vec2 kHintButtonSize{327, 74};
// Taken from Info, so a side added there gets its row and bubble without a change here; rowTops
// follows the count too.
constexpr int kRows = static_cast<int>(std::size(Info));
constexpr const char* kFrame = "corp_panel_list_bg_%s.png";

using UITools::isLive;

// One corner serves as both anchors, so a text at {1, 2} hangs from its parent's bottom middle by
// its own bottom middle. The wrap is passed on as constrainSize, and only the long texts give a
// width.
host::UIElementPtr text(const std::string& name, const std::string& value, host::Color colour, Vec2 corner, Vec2 position,
                        Vec2 wrap = {0, 0}) {
    UITools::TextStyle style{.color = colour, .constrainSize = wrap, .label = "small"};
    return UITools::createText(name, value, style, 2, corner, corner, position);
}

// Only builds the button. Its tap has to be bound by path elsewhere, as hintContent does for its
// two.
host::UIElementPtr captioned(const std::string& name, Vec2 size, const std::string& key, Vec2 corner, Vec2 position) {
    auto button = UITools::createButtonWithAddImage(name, "corp_panel_btn_blue.png", 2, size, corner, corner, position);
    button->addChild(text("Text", UITools::getString(key, true), UITools::Color::White, {1, 1}, {0, 0}));
    return button;
}

// A figure in a box with its icon beside it.
host::UIElementPtr figureBox(const std::string& name, const std::string& icon, const std::string& value, Vec2 corner, Vec2 position) {
    auto box = UITools::createScaledBg(name, "corp_panel_value_bg_%s.png", 2, {150, 40}, corner, corner, position);
    box->addChild(UITools::createImage("IconImage", icon, 1, {0, 1}, {0, 1}, {4, 0}));
    box->addChild(text("Text", value, UITools::Color::White, {1, 1}, {15, 0}));
    return box;
}

std::string value(const char* key, int v) { return UITools::getFormatedString(key, {{"&value", std::to_string(v)}}); }

void createPeace(const host::UIElementPtr& c, double h) {
    // What is left once the three boxes (64 + 218 + 205 = 487) and two gaps of 10 are placed. The
    // top and bottom boxes take half each and the image keeps its size. For h = 607, e is 100: the
    // top box is 114 high, the image runs from 124 to 342 and the bottom box starts at 352. Below
    // h = 507, e is negative and those two boxes shrink.
    const double e = h - (kStatHeight + kImageHeight + kDeclareHeight) - 20;
    auto stat = UITools::createScaledBg("StatScaledBg", kFrame, 1, {kWidth, kStatHeight + e / 2}, {1, 0}, {1, 0}, {0, 0});
    stat->addChild(text("Text", value("CORPORATION_WARS_WON", 9999) + "\n" + value("CORPORATION_WIN_STREAK", 9999), UITools::Color::White,
                        {1, 1}, {0, 0}, {kWidth - 20, 0}));
    c->addChild(stat);
    auto image = UITools::createScaledBg("ImageScaledBg", kFrame, 1, {kWidth, kImageHeight}, {1, 0}, {1, 0}, {0, kStatHeight + e / 2 + 10});
    image->addChild(text("Text", "#Image", UITools::Color::White, {1, 1}, {0, 0}));
    c->addChild(image);
    // Hung from the bottom, so its half of the spare height grows upwards and the gap to the image
    // stays 10.
    auto declare = UITools::createScaledBg("DeclareScaledBg", kFrame, 1, {kWidth, kDeclareHeight + e / 2}, {1, 2}, {1, 2}, {0, 0});
    declare->addChild(text("Text", UITools::getString("CORPORATION_WAR_DESCRIPTION"), UITools::Color::White, {1, 0}, {0, 10}, {kWidth - 20, 0}));
    declare->addChild(text("LootText", UITools::getString("CORPORATION_WAR_LOOT"), UITools::Color::White, {0, 1}, {15, 10}));
    declare->addChild(figureBox("LootBg", "icon_crystal.png", "999", {2, 1}, {-15, 10}));
    declare->addChild(captioned("DeclareButton", kDeclareButtonSize, "CORPORATION_BUTTON_DECLARE_WAR", {1, 2}, {0, 0}));
    c->addChild(declare);
}

// The top comes from rowTops, as this list has no scroller to arrange its rows. Texts and bar
// start at 85, which is the 75 wide logo and a gap of 10.
host::UIElementPtr createItem(int i, const Entry& entry, double top) {
    auto row = UITools::createEmptyElement("Item_" + std::to_string(i), 1, kRowSize, {1, 0}, {1, 0}, {0, top});
    auto logo = UITools::createImage("LogoImage", "corp_logo_placeholder.png", 1, {0, 1}, {0, 1}, {0, 0});
    logo->setSize(kLogoSize);
    row->addChild(logo);
    row->addChild(text("NameText", entry.name, UITools::Color::White, {0, 0}, {85, 10}));
    auto info = UITools::createButtonWithAddImage("InfoButton", "corp_panel_btn_info.png", 3, kInfoButtonSize, {2, 0}, {2, 0}, {0, 0});
    info->addChild(text("Text", "i", UITools::Color::White, {1, 1}, {0, 0}));
    row->addChild(info);
    // The 40 added to the bar's width holds the 33 wide icon at the right end and a gap of 7.
    auto points = UITools::createEmptyElement("WarpointCon", 2, {kBarSize.x + 40, 33}, {0, 2}, {0, 2}, {85, -8});
    auto bar = UITools::createBar("Bar", "corp_panel_war_bar.png", "", "", BarDirection::LEFT, 0, 1, kBarSize, {0, 1}, {0, 1}, {0, 0});
    bar->bar().setProgress(50);
    bar->addChild(text("Text", std::to_string(entry.warpoint), UITools::Color::White, {1, 1}, {0, 0}));
    points->addChild(bar);
    auto icon = UITools::createImage("IconImage", "icon_warpoint.png", 2, {2, 1}, {2, 1}, {0, 0});
    icon->setSize({33, 33});
    points->addChild(icon);
    row->addChild(points);
    // A line on the row's upper and one on its lower edge. rowTops steps one less than the row
    // height, so rows without a gap between them share one line.
    for (auto [name, corner] : {std::pair{"TopLineImage", Vec2{1, 0}}, std::pair{"BottomLineImage", Vec2{1, 2}}}) {
        auto line = UITools::createImage(name, "corp_panel_line.png", 3, corner, corner, {0, 0});
        line->setSize({kRowSize.x, 1});
        row->addChild(line);
    }
    // Row 1 gets the heading for the leader and row 2 the one for all the others. The strip stands
    // above the row's top edge, which is why rowTops keeps at least MinGap free above these two
    // rows.
    if (i <= 2) {
        auto title = UITools::createImage("TitleImage", "corp_panel_title_strip.png", 2, {1, 2}, {1, 0}, {0, -2});
        title->addChild(text("Text", UITools::getString(i == 1 ? "CORPORATION_LEADING_CORP" : "CORPORATION_OTHER_CORPS"),
                             i == 1 ? UITools::Color::BarBrown : UITools::Color::White, {1, 1}, {0, 0}));
        row->addChild(title);
    }
    return row;
}

void createWar(const host::UIElementPtr& c, double h) {
    auto info = UITools::createScaledBg("InfoScaledBg", kFrame, 1, {kWidth, kInfoHeight}, {1, 0}, {1, 0}, {0, 0});
    info->addChild(text("Text", UITools::getString("WAR_ENDS_TIMER"), UITools::Color::White, {1, 0}, {0, 8}));
    info->addChild(figureBox("TimerBg", "icon_clock.png", "#9d_23h_55m", {1, 2}, {0, -6}));
    c->addChild(info);
    // The 89 is the 79 high info box and a gap of 10.
    const double listHeight = h - 89;
    auto list = UITools::createScaledBg("ListScaledBg", kFrame, 1, {kWidth, listHeight}, {1, 2}, {1, 2}, {0, 0});
    const auto tops = rowTops(listHeight);
    for (int i = 1; i <= kRows; ++i) list->addChild(createItem(i, Info[i - 1], tops[static_cast<std::size_t>(i - 1)]));
    c->addChild(list);
    auto& table = PanelCorporation::state().ListButtonsCallback;
    // The buttons are registered under Path::Container and not Path::List, because the rows are
    // direct children of the frame with no scroller between. Each callback keeps its own copy of
    // i.
    for (int i = 1; i <= kRows; ++i)
        table[std::string(Path::Container) + ".ListScaledBg.Item_" + std::to_string(i) + ".InfoButton"] = [i] { showHint(i); };
}

} // namespace

// Shares the free height evenly among the gaps above, between and below the rows, then makes room
// for the two headings if that is too tight. With four rows of 90, a height of 600 gives gaps of
// floor(240 / 5) = 48 and tops at 50, 187, 324 and 461.
std::vector<double> rowTops(double listHeight) {
    const double n = kRows;
    std::vector<double> gaps(static_cast<std::size_t>(kRows));
    const double gap = std::floor((listHeight - RowHeight * n) / (n + 1));
    for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = gap;
    // Taken for heights below 540. At 500 the even gap would be 28, so the first two become 36 and
    // the other three, the one under the last row among them, get floor(68 / 3) = 22; the tops are
    // 38, 163, 274 and 385. The height must be at least 432, or rest turns negative.
    if (gap < MinGap) {
        const double rest = std::floor((listHeight - RowHeight * n - 2 * MinGap) / (n - 1));
        for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = i < 2 ? MinGap : rest;
    }
    std::vector<double> tops;
    tops.reserve(gaps.size());
    double top = 2 + gaps[0];
    tops.push_back(top);
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        // One less than the row height, so that with no gap the lower line of one row falls on the
        // upper line of the next.
        top += RowHeight - 1 + gaps[i];
        tops.push_back(top);
    }
    return tops;
}

// The view is chosen once, here, from the panel's IsWar; a change of mode shows only when the tab
// is built again.
void create() {
    auto& panel = PanelCorporation::state();
    auto c = panel.mTabContentElement;
    if (!isLive(c)) return;
    const double h = c->getSize().y;
    if (panel.IsWar) createWar(c, h);
    else createPeace(c, h);
    panel.Hint.contentCreator = hintContent;
}

// Nothing to release: this tab takes no listener, timer or banner and has no request whose answer
// could come late.
void destroy() {}

// IsWar is set first because the rebuilt tab reads it. The current tab's name is cleared so that
// selecting the war tab, which is already showing, is not passed over as no change.
void onDeclareWar() {
    auto& panel = PanelCorporation::state();
    panel.IsWar = true;
    panel.Tab.currentTabName.clear();
    Tab::SelectTab(TabName::War);
}

// The path has no "_container" step, unlike the scrolled lists' rows. An inset of 13 puts the
// arrow 44 from the left edge of the 57 wide button.
void showHint(int i) { showHintBeside("ListScaledBg.Item_" + std::to_string(i) + ".InfoButton", 13, i); }

// Returns false and adds nothing for a row outside 1 to kRows. The player's own side gets a fourth
// line, and its body is 25 higher (260 against 235), which is one line step.
bool hintContent(const host::UIElementPtr& body, int i) {
    if (i < 1 || i > kRows) return false;
    const Entry& entry = Info[i - 1];
    body->setSize({kHintSize.x, entry.isYou ? kHintTallHeight : kHintSize.y});
    body->addChild(text("CaptionText", UITools::getString("CORPORATION"), UITools::Color::White, {1, 0}, {0, 8}));
    const char* lines[] = {"#1._Player_1_(9999)", "#2._Player_2_(8888)", "#3._Player_3_(7777)"};
    double y = 36;
    int n = 0;
    // The lines stand at 36, 61 and 86; y is left at 111, where the own side's extra line goes.
    for (const char* line : lines) {
        body->addChild(text("Line" + std::to_string(++n) + "Text", line, UITools::Color::White, {1, 0}, {0, y}));
        y += 25;
    }
    if (entry.isYou) body->addChild(text("Line4Text", "#10._You_(1111)", UITools::Color::BarBrown, {1, 0}, {0, y}));
    // Both buttons are placed from the bottom: the lower covers 8 to 82 and this one starts at 84,
    // so they stay 2 apart whichever height the body has.
    body->addChild(captioned("ContributionButton", kHintButtonSize, "CORPORATION_BUTTON_SEE_ALL_CONTRIBUTIONS", {1, 2}, {0, -84}));
    body->addChild(captioned("CorpProfileButton", kHintButtonSize, "CORPORATION_BUTTON_PROFILE", {1, 2}, {0, -8}));
    auto& table = PanelCorporation::state().ListButtonsCallback;
    // The same two keys are used for every side, so each bubble opened rebinds them to its own
    // row.
    table[std::string(Path::HintBody) + ".ContributionButton"] = [i] { onHintButtonClick(0, i); };
    table[std::string(Path::HintBody) + ".CorpProfileButton"] = [i] { onHintButtonClick(1, i); };
    return true;
}

// The contributions popup opens the same way for every side, so the row is not looked at; the
// other action reads Info and checks its range first.
void onHintButtonClick(int action, int i) {
    if (action == 0) {
        game().host.pages->showPopupFromScript(PopupContributions::id, ScreenLayer::Popup, true);
        return;
    }
    if (i >= 1 && i <= kRows) Notification::add(0, Info[i - 1].name);
}

} // namespace War

} // namespace PanelCorporation

} // namespace starbase
