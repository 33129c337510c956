// The main module's steps that lower layers reach through GameLogicCalls.

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "game/GameLogic.h"
#include "game/registration.h"

namespace registration {

void registerCalls(Game& game) {
    game.state<GameLogic::Calls>().updateAllResourcesBuildings = [] { GameLogic::updateAllResourcesBuildings(); };
}

} // namespace registration
