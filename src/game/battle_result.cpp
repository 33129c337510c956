#include "game/battle_result.h"

#include "core/Game.h"
#include "core/log.h"
#include "host/GameState.h"

namespace GameLogic {

void onBuildingDestroyed(const BaseObjectPtr&) {
    auto& state = *game().host.doruVizu;
    if (state.getDestroyedPercent() < 100 || state.getStatus() != AttackInfo::sBattle) return;
    print("onBuildingDestroyed  all buildings destroyed");
    state.finishBattle();
}

} // namespace GameLogic
