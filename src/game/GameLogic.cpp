/*
 * Takes the host's events and turns them into steps of the scene, battle and application code.
 * Loading a scene begins a new world, picks the battle or peace resource set and preloads it; once
 * the scene is up, a timer fires a follow-up that sets music, battle preview, camera, border and
 * input by mode. During an attack the host's status changes drive the start, the pausing of units
 * and buildings and the final callback. What has to end with a scene is kept in World, whose
 * destructor removes the frame sprites and the battle-end listener.
 */
#include "game/GameLogic.h"

#include <array>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/anims.h"
#include "core/atlas_manager.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "core/timed.h"
#include "corporation_client/_corporations.h"
#include "corporation_client/chat.h"
#include "game/battle_result.h"
#include "game/gameapi_event_handler.h"
#include "game/saving.h"
#include "host/BaseBorder.h"
#include "host/Battle.h"
#include "host/Device.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/Network.h"
#include "host/RecordUpgrade.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "host/Tutorial.h"
#include "host/UnitTable.h"
#include "host/World.h"
#include "ui/player/PopupSettings.h"
#include "uikit/DownloadManager.h"
#include "uikit/Loading.h"
#include "uikit/Notification.h"
#include "units/base.h"
#include "units/base_army.h"
#include "units/dron.h"

namespace starbase {

namespace GameLogic {

namespace {

constexpr const char* kReplyHandlerName = "onQVAsyncRequestFinished";
constexpr double kFollowUpDelay = 0.0001;

// Border colours, opaque 0xFFRRGGBB: red (255, 67, 67) in battle, light blue (178, 229, 250) otherwise.
constexpr std::uint32_t kBorderRed = 0xFFFF4343;
constexpr std::uint32_t kBorderBlue = 0xFFB2E5FA;
constexpr double kBattleBorderWidth = 30;
constexpr double kPeaceBorderWidth = 2;

constexpr const char* kMusicOwnBase = "base_01";
constexpr const char* kMusicOtherModes = "thinking";
constexpr const char* kMusicBattle = "battle_01";

// The four workers of the own base and their start cells.
const std::array<std::pair<const char*, Vec2>, 4> kCivilians = {{
    {"civilian_0", {0, 0}},
    {"civilian_1", {10, 0}},
    {"civilian_2", {10, 10}},
    {"civilian_3", {0, 10}},
}};

constexpr const char* kBaseFramePicture = "ground_rect_green.png";
constexpr int kBaseFrameLayer = 3000;

World& world() { return game().world<World>(); }
host::Host& hostServices() { return game().host; }
DoruVizu::Mode mode() { return game().host.doruVizu->getMode(); }

// A null from the lookup and an object of another class both come out as null, so callers need a
// single test.
template <class T>
std::shared_ptr<T> registeredAs(host::Uid uid) {
    return std::dynamic_pointer_cast<T>(objects::getObjectByUID(uid));
}

// Stops at the first object of the headquarters type; if there is none, the camera is left alone.
void centerCameraOnHeadquarters() {
    for (const auto& object : objects::getObjects())
        if (object->isType(ObjectManager::typeId("headquarters"))) {
            objects::centerMapOnObject(object);
            return;
        }
}

void createCivilians() {
    auto& world = *hostServices().world;
    for (const auto& [typeName, cell] : kCivilians) {
        host::ContainerPtr container = world.createGameObject(typeName);
        auto worker = container ? std::dynamic_pointer_cast<BaseArmy>(container->getScriptObj()) : nullptr;
        // A worker that could not be created, or whose script object is no BaseArmy, is skipped,
        // and the rest still appear.
        if (!worker) continue;
        worker->setLevel(1);
        worker->deploy(cell);
    }
}

// Only the battle branch calls show; in the other modes the border is recreated and set up without
// it.
void setupBorder(DoruVizu::Mode m) {
    auto& border = *hostServices().border;
    border.doruvizu_border_recreate();
    if (m == DoruVizu::modeAttack || m == DoruVizu::modeReplay) {
        border.doruvizu_border_setup(kBattleBorderWidth, kBorderRed, kBorderRed);
        border.doruvizu_border_show();
    } else {
        border.doruvizu_border_setup(kPeaceBorderWidth, kBorderBlue, kBorderBlue);
    }
}

} // namespace

World::~World() {
    if (baseFrame) anims::destroyAllSprites(*baseFrame);
    // Only a world that registered the listener takes it off. The hooks are looked up with a call
    // that may give null, and then there is nothing left to unregister from.
    if (listensForBattleEnd)
        if (auto* hooks = game().findState<BaseObjectHooks>()) hooks->onObjectDestroyed.unRegister(battleEndListenerKey());
}

// Registration and removal both take the key from here, so the two cannot drift apart.
CallbackKey battleEndListenerKey() { return CallbackKey("GameLogic:onBuildingDestroyed"); }

// --- start-up and content -------------------------------------------------------------------------

std::shared_ptr<gameapi_event_handler::Handler> scriptCreateGameAPIEventHandler() {
    return gameapi_event_handler::getHandler();
}

bool scriptCheckNeedDownloadResources(const host::StarBasePtr& base) {
    return script_resource_loader::checkNeedDownloadResources(base);
}

void scriptShowDownloadResourcesConfirmationDialog() {
    if (DownloadManager::isLoaded()) DownloadManager::checkAnotherBaseResources();
}

void scriptDownloadNeededResources(const host::StarBasePtr& base) {
    script_resource_loader::downloadNeededResources(base);
}

void scriptOnGotDownloadContentSize(double bytes) { script_resource_loader::onGotDownloadResourcesSize(bytes); }

// --- scene loading --------------------------------------------------------------------------------

void scriptUnloadUnneededAndLoad(const host::StarBasePtr& base) {
    // what belonged to the scene before goes with its world: a follow-up still waiting among it
    game().beginWorld();
    auto& h = hostServices();
    // A replay and the tutorial are computed as battle sets; any other scene as a peace set, whatever
    // the scene before it was.
    script_resource_loader::setInBattleStatus(mode() == DoruVizu::modeReplay || h.tutorial->isActive());
    // Comes after the status is set, because the resource set handled here is computed for battle
    // or for peace.
    script_resource_loader::retainUnloadAndPreload(base);
}

void scriptLoadBattleResources(const host::StarBasePtr& base) { script_resource_loader::preloadResources(base); }

void scriptUnloadUnusedResources(const host::StarBasePtr& base) {
    // The base's retains are added before the unload, so that what this base still needs does not
    // count as unused.
    script_resource_loader::addRetains(base);
    script_resource_loader::unloadPreloadedResources();
}

void onLoadingProgressChanged(double percent) { Loading::setProgress(percent); }

void onResourcesLoaded() {
    // Set before the hooks run, so that a request sent by one of them already has its reply
    // handler named.
    hostServices().qvAsync->QVAsync_setScriptHandlerName(kReplyHandlerName);
    BaseObject::hooks().onResourcesLoaded.call();
}

void onAfterSceneLoaded() {
    Loading::setProgress(100);
    // Deferred, so that it runs once every object of the scene is bound: on the first timer tick.
    timed::createTimedEvent(kFollowUpDelay, [](timed::Timed&) { onAfterSceneLoadedFractionOfSecondLater(); });
}

void onAfterSceneLoadedFractionOfSecondLater() {
    auto& h = hostServices();
    const DoruVizu::Mode m = mode();
    const bool tutorial = h.tutorial->isActive();

    // The tutorial attack is fought with given troops: the groups are cleared first, so that the
    // heavy robots do not stand beside groups from before.
    if (tutorial && m == DoruVizu::modeAttack) {
        h.battle->clearUnitGroups();
        h.battle->addUnitGroupTutorial(units::utHeavyRobot, 1, 4, false);
    }
    h.music->playTemp(m == DoruVizu::modeOwn ? kMusicOwnBase : kMusicOtherModes, true);
    if (m == DoruVizu::modeAttack || m == DoruVizu::modeReplay) h.battle->startPreview();
    if (m == DoruVizu::modeAttack) {
        // Only an attack scene registers this listener. A replay shares the preview and the border
        // with an attack, but its end is not triggered from here.
        BaseObject::hooks().onObjectDestroyed.registerCallback(
            battleEndListenerKey(), [](const BaseObjectPtr& building) { onBuildingDestroyed(building); });
        // Noted on the world so that its destructor unregisters the listener; without the flag
        // nothing here would take it off again.
        world().listensForBattleEnd = true;
    }
    // A replay does not wait in the preview started above: it goes straight on to the battle, and
    // BaseArmy is told through a flag that the troops are being replayed.
    if (m == DoruVizu::modeReplay) {
        h.battle->goToBattle();
        h.battle->setupReplayListener();
        BaseArmy::msIsReplayMode() = true;
    }
    Loading::hideAndDestroy();
    centerCameraOnHeadquarters();
    // Workers appear on the own base only, and from the medium performance level up; weaker
    // devices go without them.
    if (m == DoruVizu::modeOwn && h.device->perf_manager_getPerfLevel() >= PerfLevel::med) createCivilians();
    setupBorder(m);
    // Comes last, so that the player's input meets a scene whose troops, camera and border are
    // already in place.
    h.world->gameStartListenInput();
}

// --- battle ---------------------------------------------------------------------------------------

void onAttackStatusChanged() {
    // Three statuses lead to a step each; a change to another status passes without effect.
    switch (hostServices().battle->getStatus()) {
    case AttackInfo::sBattle: startAttack(); break;
    case AttackInfo::sFinishing: battleFinish(); break;
    case AttackInfo::sFinished: battleFinished(); break;
    default: break;
    }
}

void startAttack() {
    auto& h = hostServices();
    GameLogicCallbacks().onStartBattle();
    for (const auto& drone : Dron::drons()) drone->goToHome();
    // The wide border of the preparation phase, 30 across, is hidden and then set up again at
    // width 2, still red. There is no show call here.
    h.border->doruvizu_border_hide();
    h.border->doruvizu_border_setup(kPeaceBorderWidth, kBorderRed, kBorderRed);
    h.music->playTemp(kMusicBattle, true);
}

void battleFinish() {
    GameLogicCallbacks().onFinishBattle();
    for (const auto& unit : units::getUnits()) unit->pause();
    // Units were paused from their own list, so this pass takes buildings only. An object that
    // reports itself a building but is no BaseBuilding is dropped by the cast.
    for (const auto& object : objects::getObjects())
        if (object->isBuilding())
            if (auto building = std::dynamic_pointer_cast<BaseBuilding>(object)) building->pause();
}

void battleFinished() { GameLogicCallbacks().onBattleFinished(); }

void onRevengeAccess() { GameLogicCallbacks().onRevengeAccess(); }
void onRevengeDenied(int reason) { GameLogicCallbacks().onRevengeDenied(reason); }

void spawnUnit(int groupIndex, Vec2 cell) {
    auto& h = hostServices();
    const int unitId = h.battle->spawnUnit(groupIndex, cell);
    // A negative id means that the host deployed nothing, so no object is made and the spawn
    // callback is not called.
    if (unitId < 0) return;
    const int unitType = h.battle->getUnitType(groupIndex);
    const int level = h.battle->getUnitLevel(groupIndex);
    const std::string typeName = h.units->getUnitTypeName(unitType);
    host::ContainerPtr container = h.world->createGameObject(typeName);
    auto unit = container ? std::dynamic_pointer_cast<BaseArmy>(container->getScriptObj()) : nullptr;
    if (unit) {
        // Level and unit id are set before deploy, so that the troop enters the map with both in
        // place.
        unit->setLevel(level);
        unit->setUnitID(unitId);
        unit->deploy(cell);
    } else {
        print("GameLogic.spawnUnit: no troop object for " + typeName);
    }
    // The host counted the deployment either way.
    GameLogicCallbacks().onSpawnedUnit(unitType);
}

void spawnUnitWrongPlace() { Notification::add(Notification::Enum::nSpawnUnitWrongPlace); }
void spawnUnitEmptyUnitGroups() { Notification::add(Notification::Enum::nSpawnUnitEmtyUnitGroups); }

// The amount is in points here, while the replay variant below takes a percentage of full health.
// In both, a uid that leads to no building is ignored.
void inflictDamageToBuildingByUID(host::Uid uid, double points) {
    if (auto building = registeredAs<BaseBuilding>(uid)) building->receiveDamage(points);
}

void replay_inflictDamageToBuildingByUID(host::Uid uid, double percentOfMaxHealth) {
    if (auto building = registeredAs<BaseBuilding>(uid)) building->replay_receiveDamage(percentOfMaxHealth);
}

// --- application ----------------------------------------------------------------------------------

void onLanguageChanged() { PopupSettings::reloadStrings(); }

void onAppActivate() { CancelLocalNotification(); }

void onAppDeactivate() {
    // Local notifications are scheduled from the own base only; on leaving the application in
    // another mode, those already pending are left untouched.
    if (mode() != DoruVizu::modeOwn) return;
    // Cancelling first keeps repeated deactivations from piling up the same notifications.
    CancelLocalNotification();
    ScheduleLocalNotification();
}

void onBeforeShutdownGame() {
    auto& h = hostServices();
    // Scheduling comes first, before the reply handler, the atlases and the replay listener are
    // dealt with below.
    if (mode() == DoruVizu::modeOwn) {
        CancelLocalNotification();
        ScheduleLocalNotification();
    }
    h.qvAsync->QVAsync_setScriptHandlerName("");
    atlas_manager::setStateUnloadingMap();
    h.battle->shutdownReplayListener();
}

void onShutdownGame() { objects::clear(); }

// --- chat and server --------------------------------------------------------------------------------

void onChatMessageReceived(const host::ChatMessagePtr& message) { chat::onChatMessageReceived(message); }
void onChatConnected() { chat::onChatConnectedEvent(); }
void onChatNotConnected() { chat::onChatNotConnectedEvent(); }

void onQVAsyncRequestFinished(int handle, const host::QVProtocolResponsePtr& reply) {
    _corporations::onRequestFinished(handle, reply);
}

// --- others -------------------------------------------------------------------------------------------

void scriptCollectAllResourcesFromMinesByAdvisor() {
    auto& state = *hostServices().doruVizu;
    // Antimatter generators are not collected by the advisor.
    for (int bt : {Building::btTitanMine, Building::btEnergyGenerator}) {
        for (int i = 0, n = state.getBuildingsCount(bt); i < n; ++i) {
            // The host's record leads to the game object by uid. A record without a registered
            // mine is passed over, and so is a mine being upgraded, whose resources stay where
            // they are. The count is read once per building type, before its loop starts.
            host::ObjectAPIPtr record = state.getBuildingAtIndex(bt, i);
            if (!record) continue;
            auto mine = registeredAs<BaseMine>(record->getUID());
            if (!mine || !mine->getAPI() || mine->getAPI()->upgrade().isUpgrading()) continue;
            mine->takeResources();
        }
    }
}

void showBasaFrame() {
    // Takes down a frame already on show, so that its sprites are not lost when baseFrame is
    // assigned below.
    hideBasaFrame();
    auto& h = hostServices();
    const Vec2 size = h.grid->getMapSize();
    std::vector<host::SpritePtr> sprites;
    for (int x = 0; x < static_cast<int>(size.x); ++x)
        for (int y = 0; y < static_cast<int>(size.y); ++y) {
            const Vec2 cell(x, y);
            // The whole map is scanned and only base cells get a picture, so the frame follows the
            // shape of the base. On a map of 40 by 40 cells, 1600 are tested.
            if (!h.grid->map_isBaseCell(cell)) continue;
            host::SpritePtr sprite = h.sprites->tools_createSprite(kBaseFramePicture, kBaseFrameLayer);
            if (!sprite) continue;
            sprite->setScale1(0.5);
            sprite->setAlpha(0.5);
            sprite->setPosFromCenter(h.grid->cellToPos(cell));
            sprites.push_back(std::move(sprite));
        }
    // Stored even when no sprite could be made: a set optional means that the frame is shown, not
    // that it holds sprites.
    world().baseFrame = std::move(sprites);
}

void hideBasaFrame() {
    auto& frame = world().baseFrame;
    if (!frame) return;
    anims::destroyAllSprites(*frame);
    // Marks the frame as hidden, so that a further call and the world's destructor both skip
    // sprites already destroyed.
    frame.reset();
}

} // namespace GameLogic

} // namespace starbase
