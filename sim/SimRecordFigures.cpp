// What a record shows the player besides its work and resources: the prices that finish its work now,
// its starships' levels, its boost, its removal price and its loot; and the builder advisor's queue and
// the boost prices of the host's tables.

#include <algorithm>
#include <cmath>

#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

namespace sim {

namespace {

// One crystal for each minute of the work left, a minute begun counting whole.
int perMinuteLeft(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) / 60)); }

} // namespace

int SimRecord::getNumCrystalsForFinishUpgrade() {
    return finishUpgradeCrystals.value_or(perMinuteLeft(upgradeRemained));
}
int SimRecord::getNumCrystalsForFinishShipUpgrade(int) { return finishShipCrystals.value_or(perMinuteLeft(shipUpgradeRemained)); }
int SimRecord::getNumCrystalsForFinishProduction() {
    return finishProductionCrystals.value_or(perMinuteLeft(productionRemained));
}
int SimRecord::getNumCrystalsForFinishUnitUpgrade() {
    return finishResearchCrystals.value_or(perMinuteLeft(researchRemained));
}

int SimRecord::getShipLevel(int shipIndex) {
    auto it = shipLevels.find(shipIndex);
    return it == shipLevels.end() ? 0 : it->second;
}

double SimRecord::getResourceAvailableForLoot(int rt) {
    if (auto it = loot.find(rt); it != loot.end()) return it->second;
    if (h_.state.mode != DoruVizu::modeAttack) return 0;
    if (resourceType == rt) return collected;
    return canStoreResource(rt) ? getResource(rt) : 0;
}

int SimMineBoostTable::getInfo_crystalCost(int bt, int level) {
    const auto& rows = SimTables::get().buildings;
    if (bt < 0 || bt >= static_cast<int>(rows.size())) return 0;
    return static_cast<int>(SimTables::atLevel(rows[static_cast<std::size_t>(bt)].boostCrystals, level));
}

} // namespace sim
