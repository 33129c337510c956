/*
 * Turns the host's game events into calls on map objects and the interface. Handlers that get a
 * uid mostly look up the object, cast it to the class they need and do nothing when that fails;
 * others pass straight to GUICallbackCenter. The advisor drone is shared through a weak reference
 * in the World: the spawn event sets it, the target event uses it, and the end of the builder
 * advisor may clear it. Attack loading comes as a pair, where the start shows the wait panel and
 * loads battle resources, and the finish hides it and unloads unused ones.
 */
#include "game/gameapi_event_handler.h"

#include <string>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/removable_object.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "game/exports.h"
#include "host/Advisors.h"
#include "host/GameState.h"
#include "host/Production.h"
#include "host/World.h"
#include "ui/battle/BattleHUD.h"
#include "uikit/GUICallbackCenter.h"
#include "units/dron.h"

namespace starbase {

namespace gameapi_event_handler {

namespace {

constexpr const char* kAdvisorDron = "advisor_dron";

// Gives none both for a missing object and for one of another class, so a single check in the
// caller covers both.
template <class T = BaseBuilding>
std::shared_ptr<T> objectAt(host::Uid uid) {
    return std::dynamic_pointer_cast<T>(objects::getObjectByUID(uid));
}

std::string withUid(const char* operation, host::Uid uid) {
    return std::string("Handler:") + operation + "(" + std::to_string(uid) + ")";
}

World& world() { return game().world<World>(); }

// A drone that still exists but is no longer alive counts as none, which lets a new one be spawned
// in its place.
std::shared_ptr<Dron> advisorDron() {
    auto drone = world().advisorDron.lock();
    return drone && drone->isAlive() ? drone : nullptr;
}

void startedWork(const BaseBuildingPtr& building) { BaseObject::hooks().onBuildingStartedWorkCallback.call(building); }

// The attack page's wait panel over its controls, while the page is open.
void showWaitingPanel(bool show) {
    // Attack loading carries on without the panel when the page is not open.
    auto page = BattleHUD::find();
    if (!page) return;
    if (show) page->showWaitingPopup();
    else page->hideWaitingPopup();
}

} // namespace

// Created on the first call and kept in the Game's state, so repeated calls share one handler and
// a new Game gets its own.
std::shared_ptr<Handler> getHandler() {
    auto& s = game().state<State>();
    if (!s.handler) s.handler = std::make_shared<Handler>();
    return s.handler;
}

// --- upgrades ---------------------------------------------------------------------------------------------

void Handler::onUpgradeComplete(host::Uid uid) {
    print(withUid("onUpgradeComplete", uid));
    // The message also appears when the uid belongs to something that is not a BaseBuilding, since
    // the cast fails in the same way.
    if (auto building = objectAt(uid)) building->onUpgradeComplete();
    else print(withUid("onUpgradeComplete", uid) + ", object not found");
}

void Handler::onUpgradeCancel(host::Uid uid) {
    print(withUid("onUpgradeCancel", uid));
    if (auto building = objectAt(uid)) building->onUpgradeCancel();
}

void Handler::onUpgradeStartedFromQueue(host::Uid uid) {
    print(withUid("onUpgradeStartedFromQueue", uid));
    if (auto building = objectAt(uid)) building->onUpgradeStartedFromQueue();
}

// A queued building is put in the upgrading state at once, before its turn comes;
// onUpgradeRemovedFromQueue takes it back to idle.
void Handler::onUpgradeAddedToQueue(host::Uid uid) {
    if (auto building = objectAt(uid)) building->setState(BuildStates::bsUpgrading);
}

void Handler::onUpgradeRemovedFromQueue(host::Uid uid) {
    if (auto building = objectAt(uid)) building->setState(BuildStates::bsIdle);
}

// --- the advisor drone ----------------------------------------------------------------------------------------

void Handler::onSpawnAdvisorDron() {
    // A repeated event must not make a second drone while the first is alive.
    if (advisorDron()) return;
    host::ContainerPtr container = game().host.world->createGameObject(kAdvisorDron);
    BaseObjectPtr made = container ? container->getScriptObj() : nullptr;
    auto drone = std::dynamic_pointer_cast<Dron>(made);
    if (!drone) {
        print("Handler:onSpawnAdvisorDron(), the host made no advisor drone");
        // The host did make an object, but not a Dron, so it is removed rather than left in the
        // world. A non-null made implies a non-null container.
        if (made) container->removeSelf();
        return;
    }
    world().advisorDron = drone;
}

void Handler::onAdvisorDronGainedTarget(host::Uid uid) {
    // the host may name a target before it spawned the drone
    auto drone = advisorDron();
    if (!drone) return;
    if (auto building = objectAt(uid)) drone->requestToWork(building);
}

// --- removals ---------------------------------------------------------------------------------------------------

void Handler::onGarbageRemoved(host::Uid uid) {
    // Garbage and decorations share one class, so the kind is tested too: a garbage event naming a
    // decoration does nothing, and onDecorationSold mirrors this.
    if (auto object = objectAt<RemovableObject>(uid); object && object->isGarbage()) object->onRemoveFinished();
}

void Handler::onDecorationSold(host::Uid uid) {
    if (auto object = objectAt<RemovableObject>(uid); object && object->isDecoration()) object->onRemoveFinished();
}

// --- production, starships and research ---------------------------------------------------------------------------

void Handler::onProductionTroopCompete() { GUICallbackCenter::onProductionTroopCompete(); }
void Handler::onProductionTroopsStart(host::Uid starport) { GUICallbackCenter::onProductionTroopsStart(starport); }
void Handler::onProductionTroopsFinish(host::Uid starport) { GUICallbackCenter::onProductionTroopsFinish(starport); }

void Handler::onStarshipUpgradeStart(host::Uid uid, int) {
    auto building = objectAt(uid);
    if (!building) return;
    building->requestDronToWork();
    startedWork(building);
}

// The interface is told even when the building cannot be found; the cancel undoes the drone
// request made by onStarshipUpgradeStart.
void Handler::onStarshipUpgradeComplete(host::Uid uid, int) {
    GUICallbackCenter::onStarshipUpgradeComplete();
    if (auto building = objectAt(uid)) building->cancelRequestDronToWork();
}

void Handler::onUnitAddedToProduction(host::Uid uid, int, int count) {
    auto building = objectAt(uid);
    // A missing building and a building without a record both end as null here, so one test stops
    // before the production queries.
    const host::ObjectAPIPtr record = building ? building->getAPI() : nullptr;
    if (!record) return;
    // the first production of an idle starport: one group, of the units just added
    auto& production = *game().host.production;
    // The counts must already include the new units. Adding 5 to an idle starport gives one group
    // of 5, and 5 == 5 reports the start of work; if 2 more join that group, 7 != 2 and nothing is
    // reported again. Group 0 is read only once a group is known to exist.
    if (production.getProductionNumUnitGroups(*record) == 1 && production.getProductionUnitCount(*record, 0) == count)
        startedWork(building);
}

void Handler::onUnitUpgradeStarted(host::Uid uid, int) {
    if (auto building = objectAt(uid)) startedWork(building);
}

// --- attack loading --------------------------------------------------------------------------------------------------

void Handler::onLoadingAttackStart() {
    print("Handler:onLoadingAttackStart()");
    showWaitingPanel(true);
    // Set before the load call, so that anything in it that asks for the battle status already
    // gets true.
    script_resource_loader::setInBattleStatus(true);
    GameLogic::scriptLoadBattleResources(game().host.doruVizu->getDoruVizu());
}

void Handler::onLoadingAttackFinish() {
    print("Handler:onLoadingAttackFinish()");
    showWaitingPanel(false);
    // Objects change over before the unload below, so it runs when they have already been told to
    // use the battle atlases.
    for (const auto& object : objects::getObjects()) object->switchToBattleAtlases();
    GameLogic::scriptUnloadUnusedResources(game().host.doruVizu->getDoruVizu());
}

// --- mines ---------------------------------------------------------------------------------------------------------------

void Handler::onMineBoostStarted(host::Uid uid) {
    // A uid that names a building other than a mine is ignored, as the cast to BaseMine gives
    // none.
    if (auto mine = objectAt<BaseMine>(uid)) BaseMine::hooks().onMineBoostStartedCallback(mine);
}

void Handler::onMineBoostFinished(host::Uid uid) {
    if (auto mine = objectAt<BaseMine>(uid)) BaseMine::hooks().onMineBoostFinishedCallback(mine);
}

// --- advisors, the player and the battle -------------------------------------------------------------------------------

void Handler::onHireAdvisor(BaseAdvisor::Kind kind) { GUICallbackCenter::onHireAdvisor(kind); }

void Handler::onFinishAdvisor(BaseAdvisor::Kind kind) {
    // Only the builder advisor has a drone to dismiss, and a drone still working is left in place.
    // The call after these nested tests runs for every kind, whether or not a drone was removed.
    if (kind == BaseAdvisor::atBuilder && !game().host.advisors->getBuilderAdvisor()->isDronWorking())
        if (auto drone = advisorDron()) {
            drone->removeSelf();
            // Cleared at once, so a later spawn event does not depend on when the removed object
            // is really destroyed.
            world().advisorDron.reset();
        }
    GUICallbackCenter::onFinishAdvisor(kind);
}

void Handler::onExpChanged() { GUICallbackCenter::onExpChanged(); }
void Handler::onRankChanged() { GUICallbackCenter::onRankChanged(); }
void Handler::onBattleTimerSecondsChanged(double seconds) { GUICallbackCenter::onBattleTimerSecondsChanged(seconds); }
void Handler::onBuyCrystals() { GUICallbackCenter::onBuyCrystals(); }

} // namespace gameapi_event_handler

} // namespace starbase
