// The panel's level bonus tab: the 33 bonuses of the corporation levels, those reached first, then
// the locked ones after their divider, each with its tip in the bubble.

#include <string>
#include <vector>

#include "core/Game.h"
#include "host/Corporation.h"
#include "host/UIElement.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "uikit/UITools.h"

namespace starbase {

namespace PanelCorporation {

namespace Bonus {

namespace {

// One bonus as authored: the corporation level that unlocks it, the stem of its text keys and the
// number put into those texts. makeInfo turns each into an Entry.
struct Row {
    int needLevel;
    const char* kind;
    int value;
};
// Must stay in ascending needLevel, since fillList treats the first row above the corporation's
// level as the start of the locked part. The steps of 3 from 3 to 99 give 33 rows; keep Rows equal
// to that count, as a shorter list would compile with null kinds at its end.
constexpr Row kRows[Rows] = {
    {3, "TROOPS_DAMAGE", 5},         {6, "ENERGY_PRODUCTION", 5},     {9, "DEFENSES_RESISTANCE", 5},
    {12, "TROOPS_RESISTANCE", 5},    {15, "DEFENSES_DAMAGE", 5},      {18, "TITAN_PRODUCTION", 5},
    {21, "TROOPS_DAMAGE", 7},        {24, "TROOPS_RESISTANCE", 7},    {27, "DEFENSES_DAMAGE", 7},
    {30, "DEFENSES_RESISTANCE", 7},  {33, "ENERGY_PRODUCTION", 10},   {36, "TITAN_PRODUCTION", 10},
    {39, "TROOPS_DAMAGE", 10},       {42, "TROOPS_RESISTANCE", 10},   {45, "DEFENSES_DAMAGE", 10},
    {48, "DEFENSES_RESISTANCE", 10}, {51, "ENERGY_PRODUCTION", 15},   {54, "TITAN_PRODUCTION", 15},
    {57, "TROOPS_DAMAGE", 12},       {60, "TROOPS_RESISTANCE", 12},   {63, "DEFENSES_DAMAGE", 12},
    {66, "DEFENSES_RESISTANCE", 12}, {69, "ENERGY_PRODUCTION", 20},   {72, "TITAN_PRODUCTION", 20},
    {75, "TROOPS_DAMAGE", 15},       {78, "TROOPS_RESISTANCE", 15},   {81, "DEFENSES_DAMAGE", 15},
    {84, "DEFENSES_RESISTANCE", 15}, {87, "ENERGY_PRODUCTION", 25},   {90, "TITAN_PRODUCTION", 25},
    {93, "ENERGY_PRODUCTION", 30},   {96, "TITAN_PRODUCTION", 30},    {99, "TROOPS_DAMAGE", 30},
};

constexpr Vec2 kInfoSize{360, 100};
constexpr double kListWidth = 360;
// The same 340 x 50 as the divider row that stands among these.
constexpr Vec2 kRowSize{340, 50};
constexpr Vec2 kInfoButtonSize{57, 57};
constexpr Vec2 kTipSize{250, 100};
// The body's 250 less 10 on each side; hintContent starts the text at x 10.
constexpr double kTipWidth = 230;

using UITools::isLive;
// The panel state's own list, not a copy: fillList writes the lock flags through it, and a row's
// index in it serves as its hint id.
std::vector<Entry>& info() { return PanelCorporation::state().BonusInfo; }

// Builds one row and registers its taps. number is the row's place in the list, divider included,
// and names the element; index is its place in info(). At level 10 the rows for 3, 6 and 9 are
// Item_1 to Item_3, the divider takes 4, and the row for 12 is Item_5 with index 3.
host::UIElementPtr createItem(int number, int index, const Entry& row) {
    const std::string name = "Item_" + std::to_string(number);
    auto item = UITools::createEmptyButton(name, 1, kRowSize, {0, 0}, {0, 0}, {0, 0});
    auto picture = UITools::createImage("RowImage", row.isLock ? "corp_panel_bonus_row_off.png" : "corp_panel_bonus_row_on.png", 1,
                                        {0, 1}, {0, 1}, {0, 0});
    if (row.isLock) {
        auto badge = UITools::createImage("LevelImage", "corp_panel_level_icon.png", 2, {0, 1}, {0, 1}, {5, 0});
        UITools::TextStyle level{.label = "small", .sizeCorrect = -2};
        badge->addChild(UITools::createText("Text", std::to_string(row.needLevel), level, 1, {1, 1}, {1, 1}, {0, 0}));
        picture->addChild(badge);
    }
    UITools::TextStyle style{.color = row.isLock ? UITools::Color::Gray : UITools::Color::White, .label = "small"};
    // A locked row's name starts at 45 instead of 10 to leave room for the level badge placed at
    // 5.
    picture->addChild(UITools::createText("NameText", row.name, style, 2, {0, 1}, {0, 1}, {row.isLock ? 45.0 : 10.0, 0}, false));
    item->addChild(picture);
    auto infoButton = UITools::createButtonWithAddImage("InfoButton", "corp_panel_btn_info.png", 3, kInfoButtonSize, {2, 1}, {2, 1}, {0, 0});
    UITools::TextStyle letter{.label = "small"};
    infoButton->addChild(UITools::createText("Text", "i", letter, 1, {1, 1}, {1, 1}, {0, 0}));
    item->addChild(infoButton);

    auto& table = PanelCorporation::state().ListButtonsCallback;
    const std::string path = std::string(Path::List) + "." + name;
    table[path] = Hint::hide;
    // Captures the two numbers by value, as the callback outlives this call and its row reference.
    table[path + ".InfoButton"] = [number, index] { showHint(number, index); };
    return item;
}

} // namespace

std::vector<Entry> makeInfo() {
    std::vector<Entry> rows;
    rows.reserve(Rows);
    for (const auto& r : kRows) {
        // Rows of one kind share their texts and differ only in the value: TROOPS_DAMAGE gives
        // CORPORATION_BONUS_TROOPS_DAMAGE for the name and the same key with _DESCRIPTION for the
        // tip, with 5 at level 3 and 7 at level 21.
        const std::string key = std::string("CORPORATION_BONUS_") + r.kind;
        const UITools::Replacements value{{"&value", std::to_string(r.value)}};
        // The false is only a start value; fillList sets isLock on every row.
        rows.push_back({r.needLevel, UITools::getFormatedString(key, value), UITools::getFormatedString(key + "_DESCRIPTION", value), false});
    }
    return rows;
}

void create() {
    auto c = PanelCorporation::state().mTabContentElement;
    if (!isLive(c)) return;
    const double h = c->getSize().y;
    auto top = UITools::createScaledBg("InfoScaledBg", "corp_panel_list_bg_%s.png", 1, kInfoSize, {1, 0}, {1, 0}, {0, 0});
    UITools::TextStyle style{.constrainSize = Vec2{340, kInfoSize.y - 10}, .label = "small"};
    top->addChild(UITools::createText("Text", UITools::getString("CORPORATION_BONUS_DESCRIPTION"), style, 1, {1, 1}, {1, 1}, {0, 0}));
    c->addChild(top);
    // The 110 is the height of kInfoSize plus 10, so a change to that height has to be carried
    // over here.
    auto frame = createListFrame({kListWidth, h - 110}, {20, 6}, 100, 10);
    c->addChild(frame);
    fillList(frame->getChild("Scroller"));
    PanelCorporation::state().Hint.contentCreator = hintContent;
}

// Nothing to release: what create sets up hangs under the tab container or sits in the panel's
// state, where the bonus texts outlive the tab.
void destroy() {}

void fillList(const host::UIElementPtr& scroller) {
    if (!isLive(scroller)) return;
    const auto corporation = game().host.corporation->getCorporationInfo();
    // Without a corporation the level is 0, below the lowest needLevel, so every row is locked and
    // the divider comes first.
    const int level = corporation ? corporation->getLevel() : 0;
    auto& rows = info();
    int count = 0;
    std::size_t first = 0;
    // Leaves first at the split between reached and locked rows. From level 99 on it reaches the
    // end, and no divider is added.
    for (; first < rows.size() && rows[first].needLevel <= level; ++first) {
        rows[first].isLock = false;
        scroller->scroller().add(createItem(++count, static_cast<int>(first), rows[first]));
    }
    if (first < rows.size()) {
        scroller->scroller().add(createDividerItem(++count, UITools::getString("LOCKED")));
        for (std::size_t i = first; i < rows.size(); ++i) {
            rows[i].isLock = true;
            scroller->scroller().add(createItem(++count, static_cast<int>(i), rows[i]));
        }
    }
    scroller->scroller().flushAndArrange(0);
}

// number finds the button to point at, while index travels on as the hint id and comes back to
// hintContent.
void showHint(int number, int index) {
    showHintBeside(std::string(ListRowsPath) + ".Item_" + std::to_string(number) + ".InfoButton", 11, index);
}

bool hintContent(const host::UIElementPtr& body, int index) {
    const auto& rows = info();
    body->setSize(kTipSize);
    // An index outside the list still returns true, which keeps the bubble with an empty body;
    // false would drop it.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return true;
    UITools::TextStyle style{.constrainSize = Vec2{kTipWidth, kTipSize.y - 10}, .label = "small"};
    body->addChild(UITools::createText("TipText", rows[static_cast<std::size_t>(index)].tip, style, 2, {0, 1}, {0, 1}, {10, 0}, false));
    return true;
}

} // namespace Bonus

} // namespace PanelCorporation

} // namespace starbase
