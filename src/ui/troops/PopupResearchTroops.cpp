/*
 * Builds and runs a troop research popup whose units, title and options come from the data row in
 * member_. The build step makes the tabs, bars and warnings once and then selects the first tab.
 * Selecting a tab stores its index, from which the stats, the upgrade panel and the upgrade button
 * each work out the unit. Levels and prices are read from the host at each use, so nothing here
 * has to be kept in step with it. The upgrade button leaves the decision to the host and explains
 * a refusal afterwards.
 */
#include "ui/troops/PopupResearchTroops.h"

#include <algorithm>
#include <map>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/RecordResearch.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "ui/objects/BuildingProgressUI.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/objects/ObjectTypes.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

// This box is hidden, but its size still sets the width of the tab row.
constexpr const char* kAssistBox = "Body.AssistScaledBg";
constexpr double kTabsNarrower = 100;
constexpr double kBarsMiddle = 125;   // the middle row of bars
constexpr double kLevelWarningHeight = 74;

// The three bars: the unit's figure each compares, its icon and caption and its colour. The third's icon
// is the training price's resource.
struct BarRow {
    // The rows are walked by three methods, so a new bar needs only a row here and an element at
    // its path. A null icon means that updateUpgrade sets it for each unit.
    const char* path;
    const char* icon;
    const char* captionKey;
    host::Color colour;
    double (*figure)(host::UnitTable&, int ut, int level);
};
const BarRow kBars[] = {
    {IPC::Row1, "icon_dps.png", "DPS", UITools::Color::BarRed,
     [](host::UnitTable& u, int ut, int level) { return u.getUnitDPS(ut, level); }},
    {IPC::Row2, "icon_hitpoints.png", "HITPOINTS", UITools::Color::BarGreen,
     [](host::UnitTable& u, int ut, int level) { return u.getUnitHealth(ut, level); }},
    {IPC::Row3, nullptr, "TRAINING_COST", UITools::Color::BarYellow,
     [](host::UnitTable& u, int ut, int level) { return static_cast<double>(u.getUnitResourceCount(ut, level)); }},
};

// What the research controls hide or show together.
const char* const kControls[] = {IPC::TimeBox, IPC::CostBox, IPC::UpgradeText, IPC::UpgradeButton};

// A kind without a word gives an empty text, and the map is not changed by the lookup.
std::string wordOf(const std::map<int, std::string>& words, int kind) {
    auto it = words.find(kind);
    return it == words.end() ? "" : it->second;
}

host::UIElementPtr redText(const std::string& name, const char* label, Vec2 constrain) {
    UITools::TextStyle style{.color = UITools::getColor(255, 0, 0), .constrainSize = constrain, .label = label};
    return UITools::createText(name, "#warning", style, 2, {1, 1}, {1, 1}, {0, 0});
}

} // namespace

// Positions count from 1, as Tab.currentUnitIndex does; the unit itself is at position - 1 in
// member_.units.
std::string PopupResearchTroops::tabPath(int position) {
    return "Body.TabContainer.Tab_" + std::to_string(position) + ".UnitEnableButton";
}

// Null when nothing is selected, so callers have to check it.
host::ObjectAPIPtr PopupResearchTroops::record() const {
    auto selected = selectedObject();
    return selected ? selected->getAPI() : nullptr;
}

// Gives 0 when nothing is selected or the selection is not a BaseBuilding. In updateUpgrade a
// level of 0 locks each unit that needs level 1 or more.
int PopupResearchTroops::buildingLevel() const {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(selectedObject());
    return building ? building->getLevel() : 0;
}

// Without a record the unit counts as level 0, the same as one not researched yet.
int PopupResearchTroops::unitLevel(int ut) const {
    auto r = record();
    return r ? r->research().getUnitLevel(ut) : 0;
}

// The order matters: the root comes first because the other steps find their elements in it, and
// the first tab is selected last because that fills the stats, bars and warnings made before. With
// no units no tab is selected, and the index checks in the update methods then return early.
void PopupResearchTroops::build(Vec2) {
    mRootElement = IPC::Create(member_.rootName);
    setText(IPC::HeadText, UITools::getFormatedString("TRAINING_BUILDING_TROOPS_HEADER",
                                                      {{"&trainingbuilding", UITools::getString(member_.nameKey)}}));
    setVisible(kAssistBox, false);
    addTabs();
    if (auto area = mRootElement->getChildByPath(IPC::PictureArea)) {
        setVisible(IPC::Picture, false);
        setText(IPC::PictureText, UITools::getString("STATIC_PARAMETERS"));
        // The stats list takes the place of the picture hidden above and fills the same area.
        area->addChild(IPC::createTroopsStats(area->getSize()));
    }
    addParamRows();
    addWarnings();
    ButtonCallback["CloseButton"] = action(&PopupResearchTroops::onCloseButton);
    ButtonCallback[IPC::UpgradeButton] = action(&PopupResearchTroops::upgradeUnit);
    if (!member_.units.empty()) SelectTab(tabPath(1), 1);
}

void PopupResearchTroops::addTabs() {
    auto& units = *game().host.units;
    std::vector<IPC::TroopTabRecord> records;
    records.reserve(member_.units.size());
    // The tab records get at least level 1 here, while updateUpgrade compares with the level as it
    // is.
    const int building = std::max(buildingLevel(), 1);
    for (std::size_t i = 0; i < member_.units.size(); ++i) {
        const int t = member_.units[i];
        IPC::TroopTabRecord r;
        r.id = static_cast<int>(i) + 1;
        r.name = units.getUnitName(t);
        r.maxLevel = units.getInfo_unitMaxLevel(t);
        r.curLevel = unitLevel(t);
        r.buildingCurLevel = building;
        r.buildingNeedLevel = units.getUnitResearcherLevel(t, 0);
        // A unit at level 0 is shown with its level 1 icon, so the name ends in _1.png. The name
        // is built before the record is moved into the list.
        r.texName = "icon_" + r.name + "_" + std::to_string(std::max(r.curLevel, 1)) + ".png";
        IconsManager::load(member_.rootName, r.texName, IconsManager::IconType::UNIT);
        records.push_back(std::move(r));
    }
    auto assist = mRootElement->getChildByPath(kAssistBox);
    const Vec2 size = assist ? assist->getSize() - Vec2{kTabsNarrower, 0} : Vec2{};
    if (auto body = mRootElement->getChild("Body")) body->addChild(IPC::createTroopsTabButtons(size, records));
    // Path and position are copied into each callback, since the loop variable is gone by the time
    // a tab is clicked.
    for (int i = 1; i <= static_cast<int>(records.size()); ++i)
        ButtonCallback[tabPath(i)] = [select = action(&PopupResearchTroops::SelectTab), path = tabPath(i), i] { select(path, i); };
}

void PopupResearchTroops::addParamRows() {
    setText(std::string(IPC::ParamArea) + ".CaptionText", UITools::getString("UPGRADE_PARAMETERS"));
    for (const auto& bar : kBars) {
        auto row = mRootElement->getChildByPath(bar.path);
        if (!row) continue;
        if (auto icon = row->getChild(IPC::RowIcon); icon && bar.icon) icon->image().setMaterial(bar.icon, true);
        if (auto caption = row->getChild(IPC::RowCaption)) caption->text().change(UITools::getString(bar.captionKey) + ":");
        IPC::setBarColor(mRootElement, bar.path, bar.colour);
    }
}

// Both warnings start hidden and updateUpgrade shows at most one: the large one for a locked unit,
// the boxed one when the next level needs a higher building. Both texts have the same name, so the
// box also keeps their paths apart.
void PopupResearchTroops::addWarnings() {
    auto area = mRootElement->getChildByPath(IPC::ParamArea);
    if (!area) return;
    const Vec2 size = area->getSize();
    auto large = redText("WarningText", "big", {size.x - 40, size.y / 2});
    // The offset is counted from the middle of the area, so half its height is taken off: in an
    // area 300 high it is 125 - 150 = -25.
    large->setPosition({0, kBarsMiddle - size.y / 2});
    large->setVisible(false);
    area->addChild(large);
    auto box = UITools::createEmptyElement("UpgardeWarningContainer", 1, {size.x, kLevelWarningHeight}, {1, 2}, {1, 2}, {0, 0});
    box->addChild(redText("WarningText", "middle", {size.x - 20, kLevelWarningHeight}));
    box->setVisible(false);
    area->addChild(box);
}

void PopupResearchTroops::SelectTab(const std::string& path, int index) {
    // When swapTab returns false the index and the shown figures stay as they are.
    if (!swapTab(path)) return;
    // Stored before the refresh, because both update methods read the unit from it.
    Tab.currentUnitIndex = index;
    updateInfo();
}

void PopupResearchTroops::updateInfo() {
    updateStats();
    updateUpgrade();
}

void PopupResearchTroops::updateStats() {
    if (Tab.currentUnitIndex < 1 || Tab.currentUnitIndex > static_cast<int>(member_.units.size())) return;
    const int t = member_.units[static_cast<std::size_t>(Tab.currentUnitIndex - 1)];
    // The row's option picks the level: the researched one, or level 1 whatever has been
    // researched.
    const int L = member_.statsAtResearchedLevel ? unitLevel(t) : 1;
    auto& units = *game().host.units;
    const auto& words = UIBuffer::load().BufferTroopsStatsDesc;
    std::string area;
    // Type 0 gives the first word, 1 the second and 2 both with a slash between; another value
    // leaves the text empty.
    switch (units.getUnitTargetType(t, L)) {
    case 0: area = wordOf(words.DmgArea, 1); break;
    case 1: area = wordOf(words.DmgArea, 2); break;
    case 2: area = wordOf(words.DmgArea, 1) + "/" + wordOf(words.DmgArea, 2); break;
    default: break;
    }
    const std::pair<const char*, std::string> values[] = {
        {"speed", numberToString(units.getUnitSpeed(t, L))},
        {"range", numberToString(units.getUnitRange(t, L))},
        {"target", wordOf(words.Target, units.getUnitFavoriteTarget(t, L) + 1)},
        {"dmgType", wordOf(words.DmgType, 1)},
        {"dmgArea", area},
        {"sow", UITools::getString(units.getUnitShootOverWall(t, L) ? "YES" : "NO")},
        {"room", numberToString(units.getUnitPlacesCount(t, L))},
    };
    for (const auto& [tag, value] : values) setText(std::string(IPC::StatsList) + "." + tag + ".Value", value);
}

// The same elements serve each tab, so every branch sets visibility both ways; otherwise a locked
// unit's hidden bars would stay hidden on the next tab.
void PopupResearchTroops::updateUpgrade() {
    if (Tab.currentUnitIndex < 1 || Tab.currentUnitIndex > static_cast<int>(member_.units.size())) return;
    const int t = member_.units[static_cast<std::size_t>(Tab.currentUnitIndex - 1)];
    auto& units = *game().host.units;
    const int cur = unitLevel(t);
    const int max = units.getInfo_unitMaxLevel(t);
    // Held at the top level: 3 of 5 gives 4, while 5 of 5 stays 5 and the bars then show a gain of
    // 0.
    const int next = std::min(cur + 1, max);
    const int B = buildingLevel();
    const int unlockLevel = units.getUnitResearcherLevel(t, 0);
    const std::string displayName = UITools::getString(units.getUnitName(t), true);
    const std::string buildingName = UITools::getString(member_.nameKey);
    const auto levelRequired = [&](int level) {
        return UITools::getFormatedString("TRAINING_BUILDING_LEVEL_REQUIRED", {{"&level", level}, {"&trainingbuilding", buildingName}});
    };

    // A building below the unlock level hides bars and controls and leaves only the large warning.
    // The level box is hidden as well, since the tab shown before may have left it open.
    if (B < unlockLevel) {
        for (const auto& bar : kBars) setVisible(bar.path, false);
        for (const char* control : kControls) setVisible(control, false);
        setVisible(LevelWarningBox, false);
        setText(LockWarning, levelRequired(unlockLevel));
        setVisible(LockWarning, true);
        return;
    }
    setVisible(LockWarning, false);
    for (const auto& bar : kBars) {
        setVisible(bar.path, true);
        // With 20 now, 25 at the next level and 50 at the top, the bar gets 50 percent for the
        // next level and 40 for the current one, and the text reads 20 [+5].
        const double v = bar.figure(units, t, cur), vn = bar.figure(units, t, next), vm = bar.figure(units, t, max);
        // a figure that is 0 at the top level fills nothing rather than dividing by it
        IPC::setBarProgress(mRootElement, bar.path, UITools::wholePercent(vn, vm), UITools::wholePercent(v, vm));
        setText(std::string(bar.path) + "." + IPC::RowValue, numberToString(v) + " [+" + numberToString(vn - v) + "]");
    }
    const int trainedIn = units.getUnitResourceType(t, cur);
    // Only resources 0 and 1 change the icon here.
    if (trainedIn == 0 || trainedIn == 1) {
        if (auto icon = mRootElement->getChildByPath(std::string(IPC::Row3) + "." + IPC::RowIcon))
            icon->image().setMaterial(object_types::priceIcon(trainedIn), true);
    }

    // The lookup uses the current level: at level 2 it gives the building level needed to reach
    // level 3.
    const int researchLevel = units.getUnitResearcherLevel(t, cur);
    if (cur < max && researchLevel <= B) {
        for (const char* control : kControls) setVisible(control, true);
        // Comes after the loop that shows the button, so that its extra image is hidden even then.
        setVisible(std::string(IPC::UpgradeButton) + ".AddImage", false);
        setVisible(LevelWarningBox, false);
        // the price's icon alone: the units of one building may be researched in different resources
        const int paidIn = units.getUnitResearchResouceType(t, cur);
        setVisible(IPC::TitanIcon, paidIn == 0);
        setVisible(IPC::EnergyIcon, paidIn == 1);
        IPC::updateAligmentContainer(mRootElement, IPC::TimeAlign, UITools::getTimeStringWithLetter(units.getUnitResearchTime(t, cur)));
        IPC::updateAligmentContainer(mRootElement, IPC::CostAlign, UITools::getNumber(units.getUnitResearchResouceCount(t, cur)));
        setText(IPC::UpgradeText, UITools::getFormatedString("UPGRADE_UNIT_TO_LEVEL", {{"&unit", displayName}, {"&level", next}}));
        return;
    }
    // Reached at the top level or when the building is too low. If the next level needs building
    // level 4 and the building has 3, the box appears and asks for 4; with a high enough building
    // it stays hidden.
    for (const char* control : kControls) setVisible(control, false);
    setVisible(LevelWarningBox, B < researchLevel);
    if (B < researchLevel) setText(LevelWarning, levelRequired(researchLevel));
}

// Success closes the popups, marks the building if the row asks for it and rolls the counters. On
// a refusal the popup stays, and the stock is compared with the price to choose between the
// missing resources window and the general notice.
void PopupResearchTroops::upgradeUnit() {
    if (Tab.currentUnitIndex < 1 || Tab.currentUnitIndex > static_cast<int>(member_.units.size())) return;
    auto r = record();
    if (!r) return;
    const int t = member_.units[static_cast<std::size_t>(Tab.currentUnitIndex - 1)];
    auto& h = game().host;
    if (r->research().canUnitUpgrade(t)) {
        // a start the host turns down after all leaves everything as it was
        if (!r->research().startUnitUpgrade(t)) {
            Notification::add(0);
            return;
        }
        PopupAnimManager::hideAll();
        // The selection is fetched again and checked, since the mark needs the object and not its
        // record.
        if (member_.marksAtOnce) {
            if (auto selected = selectedObject()) BuildingProgressUI::add(selected, BuildingProgressUI::Code::research);
        }
        GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::rolled,
                                              .crystals = GUICallbackCenter::Counter::rolled});
        return;
    }
    const int cur = unitLevel(t);
    const int type = h.units->getUnitResearchResouceType(t, cur);
    const long long cost = h.units->getUnitResearchResouceCount(t, cur);
    const long long stock = h.player->getResource(type);
    // With a cost of 500 and a stock of 320 the window is asked for 180. It numbers resources one
    // higher than the host, hence type + 1.
    if (stock < cost) {
        ObjectBaseFunction::showNoResources(type + 1, cost - stock, Const::actTypeHireUnits);
        return;
    }
    // The price could be paid, so the refusal had another reason and only the general notice is
    // left.
    Notification::add(0);
}

// A path that finds no element is skipped without a sign, here and in setVisible, so a layout may
// lack a part; a misspelt path shows only as text that never changes.
void PopupResearchTroops::setText(const std::string& path, const std::string& text) {
    if (auto e = mRootElement->getChildByPath(path)) e->text().change(text);
}

void PopupResearchTroops::setVisible(const std::string& path, bool visible) {
    if (auto e = mRootElement->getChildByPath(path)) e->setVisible(visible);
}

} // namespace starbase
