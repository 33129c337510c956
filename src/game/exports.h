#pragma once
// The export table: everything the host may call in the game logic. A host includes this header and
// the service interfaces of host/, and of the logic only the headers of the three classes the table
// hands out, where it calls them: map objects reach the host as BaseObject (core/base_object.h) and
// every operation the host calls on one is a virtual of it (the host never casts down); pages and
// popups reach it as Screen (uikit/Screen.h), made by identifier through createScreen; the game events
// go to the one Handler (game/gameapi_event_handler.h). The table only names them, so a file that calls
// none of their operations does not depend on them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class Game;
class Screen;
using ScreenPtr = std::shared_ptr<Screen>;
namespace gameapi_event_handler {
class Handler;
} // namespace gameapi_event_handler

// The current Game: the one function here that the host defines (the logic keeps no state outside the
// Game), answering the Game it made from the moment it has made it until it has destroyed it.
Game& game();

namespace exports {

using GamePtr = std::unique_ptr<Game, void (*)(Game*)>;

// Makes the Game with every class and screen registered. The host makes it current before its first
// call into the logic and destroys it while it is still current.
GamePtr createGame(const host::Host& services, std::uint32_t seed);

// A fresh page or popup for an identifier "scripts/ui/X"; none for an identifier no screen has.
ScreenPtr createScreen(const std::string& id);
// Whether a screen answers the identifier, without making one.
bool isScreen(const std::string& id);

// The page the host keeps under the popups of the current page, from the first popup on, at this layer.
inline constexpr const char* PopupBackgroundId = "scripts/ui/PopupBackground";
inline constexpr int PopupBackgroundLayer = 14000;

// A play script's timer, made the way the logic makes its own: it belongs to the current world and is
// advanced by the timer driver. fired runs each time it fires.
void createScriptTimer(double delay, bool looped, std::function<void()> fired);

} // namespace exports

// --- start-up -----------------------------------------------------------------------------------------
namespace init {
// Once, before any map object exists.
void run();
} // namespace init

namespace tutorial_checker {
// A new player on the own base goes to the intro page first: true when that switch was asked for.
bool isAttackTutorial();
} // namespace tutorial_checker

// --- the main module: none reports failure ----------------------------------------------------------
namespace GameLogic {

std::shared_ptr<gameapi_event_handler::Handler> scriptCreateGameAPIEventHandler();

// content
bool scriptCheckNeedDownloadResources(const host::StarBasePtr& base);
void scriptShowDownloadResourcesConfirmationDialog();
void scriptDownloadNeededResources(const host::StarBasePtr& base);
void scriptOnGotDownloadContentSize(double bytes);

// scene loading, in this order
void scriptUnloadUnneededAndLoad(const host::StarBasePtr& base); // step 1; a new world starts here
void scriptLoadBattleResources(const host::StarBasePtr& base);
void scriptUnloadUnusedResources(const host::StarBasePtr& base);
void onLoadingProgressChanged(double percent);
void onResourcesLoaded();
void onAfterSceneLoaded(); // the follow-up runs on the next timer tick

// battle
void onAttackStatusChanged();
void onRevengeAccess();
void onRevengeDenied(int reason);
void spawnUnit(int groupIndex, Vec2 cell);
void spawnUnitWrongPlace();
void spawnUnitEmptyUnitGroups();
void inflictDamageToBuildingByUID(host::Uid uid, double points);
void replay_inflictDamageToBuildingByUID(host::Uid uid, double percentOfMaxHealth);

// battle result, read from the host and the registry at every call (the stars are the core's rule)
bool isHeadquartersDestroyed();
int getStarsEarned(); // 0..3
bool isWinningBattle();
double getMaxWinTrophies();
double getMaxLoseTrophies(); // 0 or negative
double getTrophiesEarned();
double getResourceEarnedPercent(); // the loot share by the two headquarters levels

// the host's texts changed (another language, new texts): the logic takes its words again
void onLanguageChanged();

// application and shutdown
void onAppActivate();
void onAppDeactivate();
void onBeforeShutdownGame();
void onShutdownGame();

// saving: the scene dictionary and the profile dictionary
void saveScene(const host::PlistElemPtr& root);
void onSaveProfile(const host::PlistElemPtr& root);
void onLoadProfile(const host::PlistElemPtr& root);

// chat and server
void onChatMessageReceived(const host::ChatMessagePtr& message);
void onChatConnected();
void onChatNotConnected();
void onQVAsyncRequestFinished(int handle, const host::QVProtocolResponsePtr& reply);

// others
void scriptCollectAllResourcesFromMinesByAdvisor();
void showBasaFrame();
void hideBasaFrame();

} // namespace GameLogic

// --- the object factory -------------------------------------------------------------------------------
namespace ObjectManager {
// Builds the logic object of a map object and registers it with its type name. An unknown type name is
// logged and answers none.
BaseObjectPtr ScriptCreateGameObject(const std::string& typeName, const host::ContainerPtr& container);
// The 56 type names the host, the saved scene and the logic share.
const std::vector<std::string>& typeNames();
} // namespace ObjectManager

// --- per frame, besides the screens and the map objects ------------------------------------------------
namespace PopupAnimManager {
void onUpdate(double dt);
} // namespace PopupAnimManager
namespace Notification {
void onUpdate(double dt);
} // namespace Notification

// --- global entries the current page answers -------------------------------------------------------
// The camera's zoom gesture, 0 or 1; a page without an answer of its own ignores it.
void onCameraScaleEvent(int event);
// The host's fade-in of the current page has ended.
void onPageFadeInDone();

// --- the developer editor: level files and test units, on the open editor page -------------------------
// Only the host calls these; with no editor page open each logs a line and does nothing. A level name
// that could leave the levels folder is refused with a line and a toast.
namespace editor {
void spawnUnits();        // twelve test units, or every unit removed when there is any
void showSaveNameInput(); // the name field; its finished edit saves under the name typed
void showLoadScroller();  // the level list, or closed when shown
void saveMap(const std::optional<std::string>& name); // none: under the current level name
void loadMap(const std::string& name);
void removeFile(const std::string& name);
// The host's answer to a developer's base search: the player id found, to the open base selection
// (the second value is not read). With no selection open it is dropped with a line.
void onDoruVizuFound(const std::string& playerId, int second);
} // namespace editor

// --- the UI callback hub, called by the host directly ----------------------------------------------------
namespace GUICallbackCenter {
void onServerMaintenace();
void onDoruVizuUnderAttack();
void onPlayerNameSetup(int code);
void onChangedAccountServiceStatus();
} // namespace GUICallbackCenter

} // namespace starbase
