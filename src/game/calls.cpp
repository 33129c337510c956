// The main module's steps that lower layers reach through GameLogicCalls, and the resource loader's
// content questions that the download manager reaches through its seam.

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "game/GameLogic.h"
#include "game/exports.h"
#include "game/registration.h"
#include "game/script_resource_loader.h"
#include "uikit/DownloadManager.h"

namespace starbase {

namespace registration {

namespace {

// Plain assignments, so running this again sets the same functions. A slot added to the loader
// needs its own line here, or it keeps its default.
void fillContentLoader(DownloadManager::Loader& l) {
    namespace srl = script_resource_loader;
    l.hasResourcesForBuilding = srl::hasResourcesForBuilding;
    l.queueDownloadBuildingResources = srl::queueDownloadBuildingResources;
    l.getBuildingResourcesSize = srl::getBuildingResourcesSize;
    l.hasResourcesForUnit = srl::hasResourcesForUnit;
    l.queueDownloadUnitResources = srl::queueDownloadUnitResources;
    l.wantUnitResourcesDownloadSize = srl::wantUnitResourcesDownloadSize;
    l.clearResourcesListForGettingDownloadSize = srl::clearResourcesListForGettingDownloadSize;
    l.getResourcesDownloadSize = srl::getResourcesDownloadSize;
    l.getAllResourcesSize = srl::getAllResourcesSize;
    l.getDoruVizuResourcesDownloadSize = srl::getDoruVizuResourcesDownloadSize;
    l.queueAllResourcesForDownload = srl::queueAllResourcesForDownload;
    // The one slot filled from the main module instead of the resource loader; it takes the same
    // path as the host's own request.
    l.scriptDownloadNeededResources = GameLogic::scriptDownloadNeededResources;
}

} // namespace

// Writes into the state of the game passed in, so the slots belong to that game. It has to run
// before lower layers call through them.
void registerCalls(Game& game) {
    auto& calls = game.state<GameLogic::Calls>();
    calls.updateAllResourcesBuildings = [] { GameLogic::updateAllResourcesBuildings(); };
    // Asks at the moment of the call, so a later change of battle status is seen.
    calls.isInBattle = [] { return script_resource_loader::isInBattle(); };
    fillContentLoader(game.state<DownloadManager::State>().loader);
}

} // namespace registration

} // namespace starbase
