#include "core/settings.h"

#include "core/Game.h"
#include "host/GameState.h"

namespace settings {

bool isBattleMode() {
    const auto mode = game().host.doruVizu->getMode();
    return mode == DoruVizu::modeAttack || mode == DoruVizu::modeReplay;
}

bool buildingMode() { return !isBattleMode(); }

} // namespace settings
