// The main module's steps that lower layers reach through GameLogicCalls.

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "game/GameLogic.h"
#include "game/registration.h"
#include "game/script_resource_loader.h"

namespace registration {

void registerCalls(Game& game) {
    auto& calls = game.state<GameLogic::Calls>();
    calls.updateAllResourcesBuildings = [] { GameLogic::updateAllResourcesBuildings(); };
    calls.isInBattle = [] { return script_resource_loader::isInBattle(); };
}

} // namespace registration
