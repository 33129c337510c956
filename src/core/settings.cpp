/*
 * Answers mode and memory-level questions by asking the host afresh on each call; nothing is
 * cached here, so a changed mode or level shows at the next call.
 */
#include "core/settings.h"

#include "core/Game.h"
#include "host/Device.h"
#include "host/GameState.h"

namespace starbase {

namespace settings {

bool isBattleMode() {
    const auto mode = game().host.doruVizu->getMode();
    return mode == DoruVizu::modeAttack || mode == DoruVizu::modeReplay;
}

bool buildingMode() { return !isBattleMode(); }

bool isPerfLow() { return game().host.device->perf_manager_getMemLevel() == PerfLevel::low; }
bool isPerfHigh() { return game().host.device->perf_manager_getMemLevel() == PerfLevel::high; }

} // namespace settings

} // namespace starbase
