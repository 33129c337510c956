#pragma once
// The main module: the face of the game logic towards the host. The host calls these entry points by
// name; each runs to its end on the host's thread, and whatever must happen later is a timer or a
// callback collection. None reports failure.

#include <memory>
#include <optional>
#include <vector>

#include "core/Vec2.h"
#include "core/battle_result.h"
#include "core/callback_collection.h"
#include "core/gameapi_event_handler.h"
#include "core/saving.h"
#include "host/Host.h"
#include "host/ObjectRecord.h"

namespace GameLogic {

// The hook slots that the battle and replay screens fill and empty again when they close.
struct Callbacks {
    HookSlot<> onStartBattle;
    HookSlot<> onFinishBattle;
    HookSlot<> onBattleFinished;
    HookSlot<> onRevengeAccess;
    HookSlot<int> onRevengeDenied; // the host's reason
    HookSlot<int> onSpawnedUnit;   // the host's unit type
};

// The named draw layers of the map.
struct Layers {
    int ground = 0;
    int plates = 0;
    int shadow = 0;
    int groundUI = 0;
    int up = 0;
};

struct State {
    // The layers are asked of the host once, when the module is loaded.
    explicit State(const host::Host& host);
    Callbacks callbacks;
    Layers layers;
    std::optional<std::vector<host::SpritePtr>> baseFrame; // none while the frame is hidden
};

Callbacks& GameLogicCallbacks();
const Layers& ZLayers();
// The key of the automatic battle end on the destroyed-object collection.
CallbackKey battleEndListenerKey();

// --- start-up and content -------------------------------------------------------------------------
std::shared_ptr<gameapi_event_handler::Handler> scriptCreateGameAPIEventHandler();
bool scriptCheckNeedDownloadResources(const host::StarBasePtr& base);
void scriptShowDownloadResourcesConfirmationDialog();
void scriptDownloadNeededResources(const host::StarBasePtr& base);
void scriptOnGotDownloadContentSize(double bytes);

// --- scene loading --------------------------------------------------------------------------------
void scriptUnloadUnneededAndLoad(const host::StarBasePtr& base); // step 1; a new world starts here
void scriptLoadBattleResources(const host::StarBasePtr& base);
void scriptUnloadUnusedResources(const host::StarBasePtr& base);
void onLoadingProgressChanged(double percent);
void onResourcesLoaded();
void onAfterSceneLoaded(); // the follow-up runs on the next timer tick
void onAfterSceneLoadedFractionOfSecondLater();

// --- battle ---------------------------------------------------------------------------------------
void onAttackStatusChanged();
void startAttack();
void battleFinish();
void battleFinished();
void onRevengeAccess();
void onRevengeDenied(int reason);
void spawnUnit(int groupIndex, Vec2 cell);
void spawnUnitWrongPlace();
void spawnUnitEmptyUnitGroups();
void inflictDamageToBuildingByUID(host::Uid uid, double points);
void replay_inflictDamageToBuildingByUID(host::Uid uid, double percentOfMaxHealth);

// --- application ----------------------------------------------------------------------------------
void onAppActivate();
void onAppDeactivate();
void onBeforeShutdownGame();
void onShutdownGame();

// --- chat and server --------------------------------------------------------------------------------
void onChatMessageReceived(const host::ChatMessagePtr& message);
void onChatConnected();
void onChatNotConnected();
void onQVAsyncRequestFinished(int handle, const host::QVProtocolResponsePtr& reply);

// --- others -------------------------------------------------------------------------------------------
void scriptCollectAllResourcesFromMinesByAdvisor();
// Every storage redraws its stock and every mine its fill.
void updateAllResourcesBuildings();
void showBasaFrame();
void hideBasaFrame();

} // namespace GameLogic
