// The own-base page's object and game event hooks: selection, state changes, moves, damage, the mines'
// events, work that starts, upgrades that complete, advisors, experience and rank, and the refusals of
// wall placement.

#include <initializer_list>
#include <string_view>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "host/BuildingTable.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordResearch.h"
#include "host/RecordUpgrade.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/BuildingBoostUI.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/objects/BuildingProgressUI.h"
#include "ui/pages/HUD.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/objects/ObjectTypes.h"
#include "ui/pages/Profile.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/objects/WorldOverlay.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace {

// Only the state-change hook asks this, before it puts the object bar back; selecting an object
// shows the bar without asking.
bool noPopupOpen() { return game().state<PopupAnimManager::State>().CurrentPopupIndex == 0; }

bool isOneOf(const std::string& type, std::initializer_list<std::string_view> types) {
    for (auto t : types)
        if (type == t) return true;
    return false;
}

// Buildings whose state changes what the base can hold.
bool changesCapacity(const std::string& type) {
    using namespace object_types;
    return isOneOf(type, {Storages[0], Storages[1], Storages[2], Headquarters});
}

// Buildings whose state an achievement counts.
bool changesAchievements(const std::string& type) {
    return isOneOf(type, {"titan_storage", "machine_shop", "heavy_vehicle_factory", "corporate_hq", "headquarters"});
}

// The hooks also fire outside the tutorial, so the step is taken only while a panel exists.
void tutorialStep() {
    if (TutorialPanel::exists()) TutorialPanel::nextStep();
}

// The states of work that a plate measures.
bool isWork(int state) {
    using namespace BuildStates;
    // A state outside this list gets no new progress plate; its old one is still taken down by the
    // state-change hook.
    return state == bsRemoving || state == bsBuilding || state == bsUpgrading || state == bsRepair;
}

} // namespace

// A null object means that the selection was cleared. It is stored like any other, and the buffer
// is written before the panels are touched, so they open with the new selection in place.
void HUD::onSelectedObjectChanged(const BaseObjectPtr& object) {
    game().state<UIBuffer::State>().BufferGameObjects.SelectedGameObject = object;
    if (!object) {
        ObjectBaseUI::hide();
        BuildingBaseUI::hide();
        return;
    }
    if (object->isBuilding()) BuildingBaseUI::show();
    ObjectBaseUI::show();
    // Selecting the command center is a tutorial step in itself, whatever the state of the
    // building.
    if (object->getType() == object_types::CommandCenter) tutorialStep();
}

// Runs for buildings and other objects alike. The old progress plate goes first in every state, so
// a change from one kind of work to another replaces the plate, and a change to idle simply leaves
// none.
void HUD::onObjectStateChanged(const BaseObjectPtr& object, int state) {
    if (!object) return;
    BuildingProgressUI::remove(*object);
    if (state == BuildStates::bsIdle) tutorialStep();
    const bool selected = WorldOverlay::isSelected(*object);
    const bool building = object->isBuilding();
    const std::string type = object->getType();
    if (state == BuildStates::bsRemoved) {
        // The two panels belong to the selection, so removing some other object must leave them
        // open.
        if (selected) {
            ObjectBaseUI::hide();
            BuildingBaseUI::hide();
        }
        // Set for a removed object of any type, while the other states raise the flag only for the
        // listed building types.
        isNeedUpdateAchievement = true;
    } else {
        if (isWork(state)) {
            // The info plate makes way for the progress plate, and the info plates are updated
            // only after both changes, because this work may have altered the upgrading queue.
            BuildingInfoUI::remove(*object);
            BuildingProgressUI::add(object, state);
            BuildingInfoUI::updateAfterChangeUpgradingQueue();
        }
        if (selected) {
            // a popup over the page keeps the bar away; closing the popups brings it back
            if (noPopupOpen()) ObjectBaseUI::show();
            // Unlike the object bar, this panel is shown even while a popup is open.
            if (building) BuildingBaseUI::show();
        }
        if (building && changesCapacity(type)) updateCounterMax();
    }
    if (building && changesAchievements(type)) isNeedUpdateAchievement = true;
    // These counters are refreshed on every state change, removal included, because starting or
    // ending work can occupy drones and spend or return resources.
    updateDrons();
    updateResources(false);
    updateCrystals(false);
}

// The base panel exists once and follows the selected building, so only that building may move it.
// The plates are kept per object and are told of every move, selected or not.
void HUD::onChangePosition(const BaseObjectPtr& object) {
    if (!object) return;
    if (WorldOverlay::isSelected(*object) && object->isBuilding()) BuildingBaseUI::onChangePosition();
    BuildingProgressUI::onChangePosition(*object);
    BuildingHealthUI::onChangePosition(*object);
    BuildingInfoUI::onChangePosition(*object);
    BuildingBoostUI::onChangePosition(*object);
}

void HUD::onRecievesDamage(const BaseObjectPtr& object) { BuildingHealthUI::updateElem(object); }

// Puts up plates for work that runs inside a building rather than on it. A research building
// returns early and never reaches the starport checks; an object without a record, or one that is
// no building, is ignored.
void HUD::onBuildingWorkCallback(const BaseObjectPtr& object) {
    auto record = object ? object->getAPI() : nullptr;
    if (!record || !object->isBuilding()) return;
    const std::string type = object->getType();
    if (object_types::isResearchBuilding(type)) {
        if (record->research().isUnitUpgrading()) BuildingProgressUI::add(object, BuildingProgressUI::Code::research);
        return;
    }
    if (type != object_types::StarPort) return;
    // a starport building a starship while it trains shows the starship
    if (game().host.production->isAnyShipUpgrading(*record)) BuildingProgressUI::add(object, BuildingProgressUI::Code::starship);
    // Keep this check second: when both kinds of work run, add is called for the starship first
    // and for the training after it.
    if (game().host.production->hasProduction(*record)) BuildingProgressUI::add(object, BuildingProgressUI::Code::troopTraining);
}

void HUD::onMineFullResourcesCallback(const BaseMinePtr& mine) { BuildingInfoUI::add(mine); }

void HUD::onMineTakeResourcesCallback(const BaseMinePtr& mine) {
    auto record = mine ? mine->getAPI() : nullptr;
    // A mine with a queued upgrade keeps its info plate after its resources are taken. A mine
    // without a record counts as having no queued upgrade, so its plate goes.
    if (mine && !(record && record->upgrade().hasQueuedUpgrade())) BuildingInfoUI::remove(*mine);
    updateResources(false);
}

void HUD::onMineBoostStartedCallback(const BaseMinePtr& mine) { BuildingBoostUI::add(mine); }

void HUD::onMineBoostFinishedCallback(const BaseMinePtr& mine) {
    if (mine) BuildingBoostUI::remove(*mine);
}

// Only a headquarters unlocks kinds. The levels are compared for equality, so reaching level 4
// marks the kinds that need exactly 4 and not those that needed 3. A kind without a building type
// yields no level, which equals no number, and is skipped.
void HUD::onUpgradeComplete(const BaseObjectPtr& object) {
    auto record = object ? object->getAPI() : nullptr;
    if (!record || object->getType() != object_types::Headquarters) return;
    const int level = record->getLevel();
    // the kinds this level unlocks are new in the shop
    for (const char* kind : Profile::BuildingArray)
        if (Profile::minHeadquartersLevel(kind) == level) Profile::markNew(kind);
    updateShopNewBanner();
}

void HUD::onHireAdvisor(BaseAdvisor::Kind kind) {
    // Of the advisors only the builder affects the drone counter, so the others need no refresh;
    // the same holds when one finishes.
    if (kind == BaseAdvisor::atBuilder) updateDrons();
}

void HUD::onFinishAdvisor(BaseAdvisor::Kind kind) {
    if (kind == BaseAdvisor::atBuilder) updateDrons();
}

void HUD::onNotEnoughDronsCallback() { Notification::add(Notification::Enum::nAllDronesAreBusy); }

// Works out how much is missing for a new building, priced at level 0. With a cost of 500 and a
// stock of 320 the popup is asked for 180. An unknown type name, or one without an id, shows
// nothing.
void HUD::onNotEnoughResourcesToBuildCallback(const std::string& typeName) {
    auto& buffer = UIBuffer::load();
    const auto* entry = buffer.BufferObjectType.find(typeName);
    if (!entry || !entry->id) return;
    auto& h = game().host;
    const int resource = h.building->getInfo_upgradeCostResource(*entry->id, 0);
    const long long cost = h.building->getInfo_upgradeCost(*entry->id, 0);
    const long long stock = h.player->getResource(resource);
    // The stock is read afresh here and may cover the cost by now; without this return the popup
    // would get a shortage of zero or less.
    if (stock >= cost) return;
    // The popup numbers resources one higher than the host does, hence the added 1.
    ObjectBaseFunction::showNoResources(resource + 1, cost - stock, UIBuffer::BufferNoResourcesConst::actTypeCreateBuilding);
}

// The wall placement stops there; nothing is shown.
void HUD::onMaxBuildingCountOfSameTypeReachedCallback(const std::string&) {}

} // namespace starbase
