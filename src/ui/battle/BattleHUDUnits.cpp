// The attack page's troop bar: a slot for each of the first ten attack groups, the one selected telling
// the host which group the next tap on the map deploys from, and each slot counting down as its troops
// go in.

#include <algorithm>

#include "core/Game.h"
#include "host/Battle.h"
#include "host/GameTables.h"
#include "host/UIElement.h"
#include "host/UnitTable.h"
#include "host/World.h"
#include "ui/battle/BattleHUD.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/IconsManager.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

// The touch wall and the button inside it share this size, so the button covers its wall
// completely.
constexpr Vec2 kSlotSize{115, 117};
constexpr double kBarHeight = 114;
constexpr double kIconScale = 0.35;

host::Battle& battle() { return *game().host.battle; }

// The path doubles as the tab's name in Tab.currentTabName, so it must keep to the element names
// that buildUnitsContainer gives.
std::string slotPath(int slot) { return "Screen.UnitsCon.Wall_" + std::to_string(slot) + ".Button"; }
std::string countText(int left) { return "x" + std::to_string(left); }

} // namespace

// Each slot is a touch wall around a button that carries the selection image, the count and the
// icon. The handles go into slots_, from which the update methods reach the elements directly;
// SelectTab finds its image by path instead, so renaming an element here breaks the highlight.
void BattleHUD::buildUnitsContainer() {
    const double width = mRootElement->getSize().x;
    auto bar = UITools::createEmptyElement("UnitsCon", 1, {width, kBarHeight}, {1, 2}, {1, 2}, {0, 0});
    const double column = width / SlotCount;
    for (int k = 1; k <= SlotCount; ++k) {
        // Slots are centred in equal columns: with ten slots on a page 1000 wide a column is 100,
        // so slot 1 sits at x 50 and slot 10 at 950.
        auto wall = UITools::createTouchWall("Wall_" + std::to_string(k), 1, kSlotSize, {1, 1}, {0, 1},
                                             {(k - 0.5) * column, 0});
        auto button = UITools::createButton("Button", "hud_object_btn_blue.png", 1, kSlotSize, {1, 1}, {1, 1}, {0, 0});
        button->button().setStatePicture(ButtonState::DISABLED, "hud_object_btn_gray.png", {0, 0}, {1, 1},
                                         UITools::Color::WhiteRGB);
        auto select = UITools::createImage("SelectImage", "hud_object_btn_select.png", 3, {1, 1}, {1, 1}, {0, 0});
        select->image().setBlendAdditive(true);
        select->setAlpha(0.6, true);
        select->setVisible(false);
        UITools::TextStyle small;
        small.label = "small";
        auto count = UITools::createText("CountText", "#x0", small, 4, {2, 0}, {2, 0}, {-8, 6});
        auto icon = UITools::createImage("IconImage", "hud_notif_bkg.png", 2, {1, 1}, {1, 1}, {0, 0});
        button->addChild(select);
        button->addChild(count);
        button->addChild(icon);
        wall->addChild(button);
        bar->addChild(wall);
        slots_[static_cast<std::size_t>(k - 1)] = {button, select, count, icon};
    }
    mRootElement->addChild(bar);
}

// Entries are pushed in group order, so index i of UnitsArray stands for group i and slot i + 1;
// updateUnit and onSpawnedUnit rely on this. Slots past the last group are disabled with count and
// icon hidden, and get no entry.
void BattleHUD::updateUnitsContainer() {
    UnitsArray.clear();
    auto& b = battle();
    const int n = b.getNumUnits();
    UnitsArray.reserve(static_cast<std::size_t>(std::clamp(n, 0, SlotCount)));
    for (int k = 1; k <= SlotCount; ++k) {
        const SlotElements& e = slots_[static_cast<std::size_t>(k - 1)];
        if (!e.button) continue;
        if (k > n) {
            UITools::setDisabled(e.button, true);
            e.count->setVisible(false);
            e.icon->setVisible(false);
            continue;
        }
        const int group = k - 1;
        // The count starts as the whole group; updateUnit later takes off what has been spawned.
        const Slot slot{b.getUnitType(group), b.getUnitCount(group)};
        UnitsArray.push_back(slot);
        UITools::setDisabled(e.button, false);
        e.count->setVisible(true);
        e.count->text().change(countText(slot.unitCnt));
        const std::string icon = "icon_" + game().host.units->getUnitName(slot.unitType) + "_" +
                                 std::to_string(b.getUnitLevel(group)) + ".png";
        IconsManager::load(RootName, icon, IconsManager::IconType::UNIT);
        e.icon->setVisible(true);
        e.icon->image().setMaterial(icon, true);
        e.icon->setScale(kIconScale);
    }
    // Without groups no slot may stay highlighted, and the empty path clears the mark.
    if (n == 0) SelectTab("", 0);
}

// Takes the first slot with troops left: counts of 0, 4 and 7 select slot 2. When all are spent,
// the highlight is cleared.
void BattleHUD::selectEnabledUnit() {
    for (std::size_t i = 0; i < UnitsArray.size(); ++i) {
        if (UnitsArray[i].unitCnt <= 0) continue;
        const int slot = static_cast<int>(i) + 1;
        SelectTab(slotPath(slot), slot);
        return;
    }
    SelectTab("", 0);
}

void BattleHUD::SelectTab(const std::string& path, int slot) {
    // Choosing the current tab again ends here, so the host is not told a second time.
    if (path == Tab.currentTabName) return;
    const auto root = pathRoot();
    auto mark = [&root](const std::string& button, bool shown) {
        if (button.empty() || !root) return;
        if (auto image = root->getChildByPath(button + ".SelectImage")) image->setVisible(shown);
    };
    mark(Tab.currentTabName, false);
    Tab.currentTabName = path;
    mark(path, true);
    // Slots count from 1 and the host's groups from 0. Slot 0 means no selection and sends
    // nothing, so the host keeps the index it was last given.
    if (slot > 0) game().host.world->input_setSpawnUnitIndex(slot - 1);
}

void BattleHUD::selectSlot(int slot) { SelectTab(slotPath(slot), slot); }

// Every slot of the type counts down, each from its own group: two groups of one type each have a slot.
void BattleHUD::onSpawnedUnit(int unitType) {
    for (std::size_t i = 0; i < UnitsArray.size(); ++i)
        if (UnitsArray[i].unitType == unitType) updateUnit(static_cast<int>(i) + 1);
}

// The count is worked out afresh from the host rather than lowered by one, so repeated calls do no
// harm: a group of 12 with 5 spawned shows x7 however often this runs.
void BattleHUD::updateUnit(int slot) {
    if (slot < 1 || slot > static_cast<int>(UnitsArray.size())) return;
    const int group = slot - 1;
    Slot& s = UnitsArray[static_cast<std::size_t>(group)];
    // Kept from before the recount so that only the change from some to none moves the tutorial
    // on; a later call finds 0 here and does not.
    const int was = s.unitCnt;
    s.unitCnt = battle().getUnitCount(group) - battle().getUnitNumSpawned(group);
    const SlotElements& e = slots_[static_cast<std::size_t>(group)];
    if (e.count) e.count->text().change(countText(s.unitCnt));
    if (s.unitCnt > 0) return;
    if (e.button) UITools::setDisabled(e.button, true);
    // The tutorial's deploy step ends once, when the heavy robots run out.
    if (was > 0 && s.unitType == units::utHeavyRobot && TutorialPanel::exists()) TutorialPanel::nextStep();
}

} // namespace starbase
