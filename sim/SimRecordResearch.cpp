// A research building's start of a unit research: the host's checks, the price it takes and the report
// of the start, which comes inside the call, once the call has returned, or when the test says.

#include <algorithm>

#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlayer.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

// The next level exists, the building's level reaches the one it needs, nothing else runs on the
// building, and the stock pays the price.
bool SimRecord::canUnitUpgrade(int ut) {
    if (refuses.count("canUnitUpgrade") || kind != Kind::building || researchingUnit || upgrading) return false;
    auto& units = h_.gameState.unitTable;
    if (ut < 0 || ut >= units::numUnitTypes) return false;
    const int current = getUnitLevel(ut);
    if (current >= units.getInfo_unitMaxLevel(ut)) return false;
    if (level < units.getUnitResearcherLevel(ut, current)) return false;
    return h_.player.getResource(units.getUnitResearchResouceType(ut, current)) >= units.getUnitResearchResouceCount(ut, current);
}

bool SimRecord::startUnitUpgrade(int ut) {
    h_.journal.call("startUnitUpgrade", {uid, ut});
    if (refuses.count("startUnitUpgrade")) return false;
    if (hollow.count("startUnitUpgrade")) return true;
    if (!canUnitUpgrade(ut)) return false;
    auto& units = h_.gameState.unitTable;
    const int current = getUnitLevel(ut);
    const int rt = units.getUnitResearchResouceType(ut, current);
    h_.state.resources[std::clamp(rt, 0, 2)] -= units.getUnitResearchResouceCount(ut, current);
    researchingUnit = ut;
    researchRemained = units.getUnitResearchTime(ut, current);
    researchPercent = 0;
    switch (researchStartReport) {
    case StartReport::insideCall:
        if (auto handler = GameLogic::scriptCreateGameAPIEventHandler()) handler->onUnitUpgradeStarted(uid, ut);
        break;
    case StartReport::afterCall: reportResearchStarted(); break;
    case StartReport::held: break;
    }
    return true;
}

void SimRecord::reportResearchStarted() {
    if (!researchingUnit) return;
    const host::Uid id = uid;
    const int ut = *researchingUnit;
    h_.gameState.reportEvent("onUnitUpgradeStarted", [id, ut](gameapi_event_handler::Handler& e) { e.onUnitUpgradeStarted(id, ut); });
}

} // namespace sim
