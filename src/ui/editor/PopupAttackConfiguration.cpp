/*
 * Builds and runs the popup in which a developer edits the host's numbered troop groups and starts
 * an attack with one. The host keeps the figures: the popup holds the selected group's number and
 * the elements it shows, and reads counts and levels anew whenever it builds the rows. Choosing a
 * group rebuilds the unit rows, and a finished edit goes back to the host as one setup of count
 * and level. Elements are found by dotted paths made from group numbers and row keys, and the same
 * paths key the callbacks, so both are built and cleared together.
 */
#include "ui/editor/PopupAttackConfiguration.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/Game.h"
#include "core/log.h"
#include "host/Developer.h"
#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "host/Guest.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "ui/battle/BattleHUD.h"
#include "ui/widgets/ListSlider.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr double kBodyHeight = PopupAttackConfiguration::Size.y - Popup::HeadHeight;
// The two boxes share a body 960 wide: the list box starts 20 from the left and ends at 320, the
// info box ends 20 from the right and so starts at 340, which leaves 20 between them.
constexpr Vec2 kListBoxSize{300, 400};
constexpr Vec2 kInfoBoxSize{600, 400};
constexpr Vec2 kListFrameSize{280, 250};
constexpr Vec2 kInfoFrameSize{580, 300};
constexpr Vec2 kSliderSize{20, 230};
constexpr Vec2 kInfoSliderSize{20, 280};
// ADD and REMOVE stand 10 in from the sides of the 300 wide list box, covering 10 to 140 and 160
// to 290; wider than 140 each, they would overlap.
constexpr Vec2 kListButtonSize{130, 60};
constexpr Vec2 kGroupSize{220, 60};
constexpr double kRowHeight = 50;
constexpr double kSpacing = 5;
constexpr const char* kButtonPicture = "popup_elem_btn_471_blue.png";
constexpr const char* kDisabledPicture = "popup_elem_btn_471_gray.png";
// One text heads all three columns, so its runs of spaces place the words. createUnitRow places
// its cells by fractions of the row width, and neither follows the other when changed.
constexpr const char* kHeaderLine = "NAME               COUNT    LEVEL";

host::Developer& developer() { return *game().host.developer; }

// Elements added to a scroller are addressed below its "_container", so item paths are built on
// this: group 3 is the list scroller's path followed by "._container.Item_3".
std::string content(const char* scroller) { return std::string(scroller) + "._container"; }

// A framed box with its caption along the top, holding a framed list with its slider at the right.
host::UIElementPtr createBox(const char* name, const char* caption, Vec2 size, Vec2 anchor, Vec2 position, Vec2 frameSize,
                             Vec2 sliderSize, double frameTop) {
    auto box = UITools::createScaledBg(name, "popup_txt_bkg_02_blue_%s.png", 1, size, anchor, anchor, position);
    UITools::TextStyle style{.constrainSize = Vec2{size.x - 20, 30}, .label = "middle"};
    box->addChild(UITools::createText("CaptionText", caption, style, 2, {1, 0}, {1, 0}, {0, 10}));
    auto frame = UITools::createScaledBg("ScrollerScaledBg", "popup_txt_bkg_03_blue_%s.png", 2, frameSize, {1, 0}, {1, 0},
                                         {0, frameTop});
    // The list is 30 narrower than its frame to leave room for the slider: in the 280 wide frame
    // it runs from 5 to 255, and the 20 wide slider, 5 in from the right edge, takes 255 to 275.
    frame->addChild(UITools::createScroll("Scroller", ScrollType::VERT, 100, 2, frameSize - Vec2{30, 10}, {0, 1}, {0, 1},
                                          {5, 0}));
    frame->addChild(ListSlider::create(sliderSize, {2, 1}, {2, 1}, {-5, 0}));
    box->addChild(frame);
    return box;
}

// For the buttons that can be disabled, hence the grey picture; the group buttons are made by
// Popup::createTextButton directly.
host::UIElementPtr createCommandButton(const char* name, const char* caption, Vec2 size, Vec2 anchor, Vec2 position) {
    auto button = Popup::createTextButton(name, kButtonPicture, caption, anchor, anchor, position, Popup::CaptionName, size);
    button->button().setStatePicture(ButtonState::DISABLED, kDisabledPicture, {0, 0}, {1, 1}, UITools::Color::WhiteRGB);
    return button;
}

// A stored or typed level as the groups take it: from 1 to the unit's highest.
int clampLevel(int type, int level) {
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when the
    // upper bound lies below the lower. With a highest level of 5, a 9 becomes 5 and a 0 becomes
    // 1; with a highest level of 0, everything becomes 1.
    return std::clamp(level, 1, std::max(1, game().host.units->getInfo_unitMaxLevel(type)));
}

} // namespace

// Key and position are different numbers: a row is named by its key, while onEdited looks the unit
// up by position, so Marine is "Item_1" but Units[0]. Keys must stay distinct, or two rows would
// share a path and the later callback would replace the earlier one.
const PopupAttackConfiguration::UnitRow PopupAttackConfiguration::Units[10] = {
    {1, "Marine", units::utMarine},
    {2, "Grenadier", units::utGrenadier},
    {3, "Rider", units::utRider},
    {4, "LightRobot", units::utLightRobot},
    {5, "RoboMine", units::utRoboMine},
    {6, "Helicopter", units::utHelicopter},
    {7, "Buggy", units::utBuggy},
    {8, "Protoplasm", units::utProtoplasmemitter},
    {9, "Battlecruiser", units::utBattleCruiser},
    {10, "Heavy robot", units::utHeavyRobot},
};

std::string PopupAttackConfiguration::groupPath(int group) {
    return content(ListScrollerPath) + ".Item_" + std::to_string(group);
}
std::string PopupAttackConfiguration::rowPath(int key) { return content(InfoScrollerPath) + ".Item_" + std::to_string(key); }
std::string PopupAttackConfiguration::countEditPath(int key) { return rowPath(key) + ".UnitCntText.UnitCntTextEdit"; }
std::string PopupAttackConfiguration::levelEditPath(int key) { return rowPath(key) + ".UnitLevelText.UnitLevelTextEdit"; }

// --- building ---------------------------------------------------------------------------------------

void PopupAttackConfiguration::build(Vec2) {
    auto body = buildFrame(RootName, Size, "Attack configuration", {.bodySize = Vec2{Size.x, kBodyHeight}});
    buildListBox(body);
    buildInfoBox(body);
    body->addChild(createCommandButton("AttackButton", "ATTACK", CaptionButtonSize, {1, 2}, {0, -20}));
    ButtonCallback[AttackPath] = action(&PopupAttackConfiguration::onAttack);
    SlideLink[ListScrollerPath] = ListSliderPath;
    SlideLink[InfoScrollerPath] = InfoSliderPath;
}

void PopupAttackConfiguration::buildListBox(const host::UIElementPtr& body) {
    // From the top of the 400 high box: caption 10 to 40, frame 50 to 300, buttons 325 to 385, the
    // last from their height of 60 and the 15 kept free below them.
    auto box = createBox("ConfigListScaledBg", "Configuration list", kListBoxSize, {0, 0}, {20, 15}, kListFrameSize,
                         kSliderSize, 50);
    const double y = -15;
    box->addChild(createCommandButton("AddButton", "ADD", kListButtonSize, {0, 2}, {10, y}));
    box->addChild(createCommandButton("RemoveButton", "REMOVE", kListButtonSize, {2, 2}, {-10, y}));
    body->addChild(box);
    ButtonCallback[AddPath] = action(&PopupAttackConfiguration::onAdd);
    ButtonCallback[RemovePath] = action(&PopupAttackConfiguration::onRemove);
    // The button is looked up by its path from the root, so this has to follow adding the box to
    // the body. REMOVE and ATTACK get their state from disableKept, once the popup is shown.
    if (!game().host.player->isDeveloper()) UITools::setDisabledAt(mRootElement, AddPath, true);
}

void PopupAttackConfiguration::buildInfoBox(const host::UIElementPtr& body) {
    // The frame starts at 85, not at 50 as in the list box, to leave 50 to 80 for the header line;
    // it ends at 385 in the 400 high box.
    auto box = createBox("ConfigurationInfo", "Configuration Info", kInfoBoxSize, {2, 0}, {-20, 15}, kInfoFrameSize,
                         kInfoSliderSize, 85);
    UITools::TextStyle style{.constrainSize = Vec2{kInfoBoxSize.x - 40, 30}, .label = "small"};
    box->addChild(UITools::createText("HeaderText", kHeaderLine, style, 2, {0, 0}, {0, 0}, {25, 50}, false));
    body->addChild(box);
}

void PopupAttackConfiguration::onShown() {
    updateConfigList();
    disableKept();
}

// Sets every state anew from the player's right and the selection, so it can be run repeatedly.
// The selection is tested for presence, not for its value: group 0 is a real group and leaves
// ATTACK enabled.
void PopupAttackConfiguration::disableKept() {
    const bool developer = game().host.player->isDeveloper();
    UITools::setDisabledAt(mRootElement, AddPath, !developer);
    UITools::setDisabledAt(mRootElement, RemovePath, !developer);
    UITools::setDisabledAt(mRootElement, AttackPath, !mCurrentGroup);
    ListSlider::disable(mRootElement, ListSliderPath);
    ListSlider::disable(mRootElement, InfoSliderPath);
}

// Asked at the moment of each write and attack, because a selection alone enables ATTACK and the
// rows' edits are not disabled here. A refusal shows a toast, so callers test their other
// conditions first.
bool PopupAttackConfiguration::allowed() const {
    if (game().host.player->isDeveloper()) return true;
    Notification::add(-1, Refused);
    return false;
}

// --- the group list ---------------------------------------------------------------------------------

void PopupAttackConfiguration::clearConfigList() {
    // The callbacks' paths are made from the ids, so they are erased before the ids are cleared.
    // The two vectors run in step, index i being the same group in both; an element no longer
    // valid is not handed to the host for removal.
    for (std::size_t i = 0; i < ItemIdArray.size(); ++i) {
        ButtonCallback.erase(groupPath(ItemIdArray[i]));
        if (groupItems_[i]->isValid()) game().host.ui->remove(groupItems_[i]);
    }
    ItemIdArray.clear();
    groupItems_.clear();
}

// Rebuilds the buttons from the host's count alone, numbered 0 to n - 1. It leaves mCurrentGroup
// as it is and every mark hidden, so a caller that wants a group marked calls selectGroup
// afterwards, as onAdd does.
void PopupAttackConfiguration::updateConfigList() {
    clearConfigList();
    auto scroller = mRootElement->getChildByPath(ListScrollerPath);
    const int n = developer().dev_confUnitsGetNumGroups();
    // A negative count cast to std::size_t would turn into a huge number and make reserve throw,
    // so it is raised to 0; the loop below then adds nothing.
    ItemIdArray.reserve(static_cast<std::size_t>(std::max(0, n)));
    groupItems_.reserve(ItemIdArray.capacity());
    const auto select = action(&PopupAttackConfiguration::selectGroup);
    for (int g = 0; g < n; ++g) {
        const std::string number = std::to_string(g);
        auto item = Popup::createTextButton("Item_" + number, kButtonPicture, "set_" + number, {0, 0}, {0, 0}, {0, 0},
                                            CaptionName, kGroupSize);
        auto mark = UITools::createImage("SelectImage", "popup_elem_btn_471_green.png", 1, {1, 1}, {1, 1}, {0, 0});
        mark->setSize(kGroupSize);
        mark->setVisible(false);
        item->addChild(mark);
        scroller->scroller().add(item);
        ItemIdArray.push_back(g);
        groupItems_.push_back(item);
        ButtonCallback[groupPath(g)] = [select, g] { select(g); };
    }
    UITools::flushScroll(mRootElement, ListScrollerPath, true, kSpacing);
}

// Choosing the same group again also rebuilds its rows from the host, so whatever was typed into
// the old fields is gone.
void PopupAttackConfiguration::selectGroup(int group) {
    for (std::size_t i = 0; i < ItemIdArray.size(); ++i)
        if (auto mark = groupItems_[i]->getChild("SelectImage")) mark->setVisible(ItemIdArray[i] == group);
    updateScrollerConfigInfoContainer(group);
    mCurrentGroup = group;
    UITools::setDisabledAt(mRootElement, AttackPath, false);
}

// --- the unit rows ----------------------------------------------------------------------------------

void PopupAttackConfiguration::clearScrollerConfigInfoContainer() {
    // Each row has two callbacks whose paths both come from its key, so they are erased while the
    // keys are still there.
    for (std::size_t i = 0; i < ItemConfigInfoIdArray.size(); ++i) {
        const int key = ItemConfigInfoIdArray[i];
        TextEditCallback.erase(countEditPath(key));
        TextEditCallback.erase(levelEditPath(key));
        if (rowItems_[i]->isValid()) game().host.ui->remove(rowItems_[i]);
    }
    ItemConfigInfoIdArray.clear();
    rowItems_.clear();
}

void PopupAttackConfiguration::updateScrollerConfigInfoContainer(int group) {
    clearScrollerConfigInfoContainer();
    auto scroller = mRootElement->getChildByPath(InfoScrollerPath);
    const double width = scroller->getSize().x - 20;
    const auto edited = action(&PopupAttackConfiguration::onEdited);
    for (int i = 0; i < static_cast<int>(std::size(Units)); ++i) {
        const UnitRow& unit = Units[i];
        auto row = createUnitRow(unit, group, width);
        scroller->scroller().add(row);
        ItemConfigInfoIdArray.push_back(unit.key);
        rowItems_.push_back(row);
        // Both edits share one handler: the flag says which figure was typed, the position which
        // unit, and the path lets the handler find the field to read.
        for (bool level : {false, true}) {
            const std::string path = level ? levelEditPath(unit.key) : countEditPath(unit.key);
            TextEditCallback[path] = [edited, path, i, level](int code) { edited(path, i, level, code); };
        }
    }
    UITools::flushScroll(mRootElement, InfoScrollerPath, true, kSpacing);
}

host::UIElementPtr PopupAttackConfiguration::createUnitRow(const UnitRow& unit, int group, double width) {
    const int count = developer().dev_confUnitsGetCount(group, unit.type);
    // A stored level is clamped for showing but not written back: a 0 appears as 1, and is saved
    // as 1 only when the row's count is next edited.
    const int level = clampLevel(unit.type, developer().dev_confUnitsGetLevel(group, unit.type));
    auto row = UITools::createEmptyElement("Item_" + std::to_string(unit.key), 1, {width, kRowHeight}, {0, 0}, {0, 0},
                                           {0, 0});
    UITools::TextStyle name{.constrainSize = Vec2{width / 2 - 20, kRowHeight}, .label = "middle"};
    auto nameCell = UITools::createText("UnitName", unit.name, name, 1, {0, 1}, {0, 1}, {20, 0}, false);
    row->addChild(nameCell);
    // In a row 530 wide the name has 20 to 265, the count cell 265 to 387.5 and the level cell
    // 397.5 to 520, so 10 stays free after each cell.
    const Vec2 cellSize{width / 4 - 10, kRowHeight};
    auto cell = [&](const char* cellName, const char* editName, int value, double x) {
        auto box = UITools::createScaledBg(cellName, "popup_txt_bkg_03_blue_%s.png", 1, cellSize, {0, 1}, {0, 1}, {x, 0});
        UITools::TextStyle style{.color = UITools::Color::Gray, .constrainSize = cellSize - Vec2{10, 10}, .label = "middle"};
        const std::string shown = std::to_string(value);
        auto edit = UITools::createTextEdit(editName, "", KeyboardType::ktNumbers, style, 2, {1, 1}, {1, 1}, {0, 0}, true,
                                            MaxChars);
        edit->textEdit().setHolder(shown, UITools::Color::Gray);
        box->addChild(edit);
        row->addChild(box);
    };
    cell("UnitCntText", "UnitCntTextEdit", count, width / 2);
    cell("UnitLevelText", "UnitLevelTextEdit", level, width * 3 / 4);
    return row;
}

// A finished edit with a number: the other figure read again from the host, the level within the
// unit's, one setup. The rows stay as they are, the typed input in its field.
void PopupAttackConfiguration::onEdited(std::string path, int row, bool level, int code) {
    if (code != EditEvents::EVENT_UID_FINISH_EDIT || !mCurrentGroup) return;
    auto edit = mRootElement->getChildByPath(path);
    const auto typed = edit ? UITools::readsAsNumber(edit->textEdit().getText()) : std::nullopt;
    if (!typed || !allowed()) return;
    const int group = *mCurrentGroup;
    const int type = Units[row].type;
    auto& dev = developer();
    // The setup takes both figures at once, so the one not typed is fetched to keep it from being
    // overwritten. Typing level 99 for a unit whose highest is 10 sends 10, while the field still
    // shows 99. A setup that fails leaves only a line in the log.
    const int count = level ? dev.dev_confUnitsGetCount(group, type) : *typed;
    const int setLevel = clampLevel(type, level ? *typed : dev.dev_confUnitsGetLevel(group, type));
    if (!dev.dev_confUnitsSetup(group, type, count, setLevel)) print("cannot save");
}

// --- the commands -----------------------------------------------------------------------------------

void PopupAttackConfiguration::onAdd() {
    if (!allowed()) return;
    const int group = developer().dev_confUnitsAddGroup();
    // The new button has to be listed before selectGroup runs, because that sets the marks by
    // walking the listed groups.
    updateConfigList();
    selectGroup(group);
}

// Without a selection there is nothing to remove: the host is not asked to remove a group of no number.
void PopupAttackConfiguration::onRemove() {
    if (!mCurrentGroup || !allowed()) return;
    developer().dev_confUnitsRemoveGroup(*mCurrentGroup);
    // The selection is dropped before the list is rebuilt, since its number may no longer mean the
    // same group: when the host reports three groups left of four, the buttons are set_0 to set_2,
    // whichever was removed.
    mCurrentGroup.reset();
    updateConfigList();
    clearScrollerConfigInfoContainer();
    UITools::setDisabledAt(mRootElement, AttackPath, true);
}

void PopupAttackConfiguration::onAttack() {
    // The selection is tested first, so that without one nothing happens and no toast appears.
    if (!mCurrentGroup || !allowed()) return;
    game().host.pages->gotoPageFromScriptWithParam(BattleHUD::id, ScreenLayer::Page, InitPageType::tDevDoruVizuForAttack,
                                                   game().host.guest->getLoadedBaseOwnerId(), *mCurrentGroup, 0, "");
}

} // namespace starbase
