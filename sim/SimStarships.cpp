// The starports' starships in the simulated host, and the starship table.

#include <algorithm>
#include <string>

#include "game/gameapi_event_handler.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlayer.h"
#include "sim/SimProduction.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

// steps is indexed by the level a ship has before the step, so entry 0 is the building of a new
// ship and entry 2 takes a ship from level 2 upwards.
SimStarportTable::SimStarportTable(SimHost& h) : steps(SimTables::get().ships), h_(h) {}

// The limit belongs to the starport's building row and goes by the starport's level. Without such
// a row it is 0, which leaves canShipBuild no room for a ship.
int SimStarportTable::getInfo_shipsMaxCount(int starportLevel) {
    const auto* row = h_.gameState.buildingTable.row(Building::btStarPort);
    return row ? static_cast<int>(SimTables::atLevel(row->shipsMaxCount, starportLevel)) : 0;
}

// A level outside the table is journalled under the caller's name and answered with blank_. That
// spare entry is reset on each such call, because the result is a mutable reference and an earlier
// caller may have written to it.
SimShipStep& SimStarportTable::step(const char* what, int shipLevel) {
    if (shipLevel >= 0 && shipLevel < static_cast<int>(steps.size())) return steps[static_cast<std::size_t>(shipLevel)];
    h_.journal.error(std::string(what) + ": no starship level " + std::to_string(shipLevel));
    blank_ = {};
    return blank_;
}

double SimProduction::getStarPortShipUpgradeTime(int shipLevel) {
    return h_.gameState.starportTable.step("getStarPortShipUpgradeTime", shipLevel).time;
}

// This and the queries below resolve the starport to its record through of(), with their own name
// for the lookup. Without a record they answer a neutral value: 0, false, or -1 where a ship index
// is asked for.
int SimProduction::getNumShips(host::ObjectAPI& starport) {
    auto* r = of(starport, "getNumShips");
    return r ? r->getNumShips() : 0;
}
int SimProduction::getShipLevel(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "getShipLevel");
    return r ? r->getShipLevel(shipIndex) : 0;
}
bool SimProduction::isShipUpgrading(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "isShipUpgrading");
    // upgradingShip is optional, and an empty one equals no index, so an idle starport answers
    // false even for index -1.
    return r && r->upgradingShip == shipIndex;
}
bool SimProduction::isAnyShipUpgrading(host::ObjectAPI& starport) {
    auto* r = of(starport, "isAnyShipUpgrading");
    return r && r->isAnyShipUpgrading();
}
int SimProduction::getUpgradingShipIndex(host::ObjectAPI& starport) {
    auto* r = of(starport, "getUpgradingShipIndex");
    return r ? r->getUpgradingShipIndex() : -1;
}
double SimProduction::getShipUpgradeRemainedTime(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "getShipUpgradeRemainedTime");
    // Only the ship being upgraded has time left; another ship of the same starport gets 0.
    return r && r->upgradingShip == shipIndex ? r->shipUpgradeRemained : 0;
}
double SimProduction::getShipUpgradeTime(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "getShipUpgradeTime");
    return r ? r->getShipUpgradeTime(shipIndex) : 0;
}
double SimProduction::getAnyShipUpgradeRemainedTime(host::ObjectAPI& starport) {
    auto* r = of(starport, "getAnyShipUpgradeRemainedTime");
    return r ? r->getAnyShipUpgradeRemainedTime() : 0;
}
double SimProduction::getAnyShipUpgradePercent(host::ObjectAPI& starport) {
    auto* r = of(starport, "getAnyShipUpgradePercent");
    return r ? r->getAnyShipUpgradePercent() : 0;
}
int SimProduction::getNumCrystalsForFinishShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "getNumCrystalsForFinishShipUpgrade");
    return r ? r->getNumCrystalsForFinishShipUpgrade(shipIndex) : 0;
}
bool SimProduction::canFinishShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "canFinishShipUpgrade");
    return r && r->canFinishShipUpgrade(shipIndex);
}
bool SimProduction::finishShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "finishShipUpgrade");
    return r && r->finishShipUpgrade(shipIndex);
}
bool SimProduction::cancelShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "cancelShipUpgrade");
    return r && r->cancelShipUpgrade(shipIndex);
}

// The conditions that building and upgrading share: one ship step at a time, none while the
// starport produces, a high enough starport level, a free drone and the price in stock. A stock
// equal to the price is enough. The ship count, the top level and the refusal switches are left to
// the callers.
bool SimProduction::stepAllowed(SimRecord& r, int shipLevel) {
    auto& table = h_.gameState.starportTable;
    if (r.upgradingShip || r.production || r.level < table.getInfo_shipUpgradeMinStarPortLevel(shipLevel)) return false;
    if (!h_.player.hasFreeDronsWithAdvisor()) return false;
    return h_.player.getResource(table.getInfo_shipUpgradeResourceType(shipLevel)) >= table.getInfo_shipUpgradeResourceCount(shipLevel);
}

bool SimProduction::canShipBuild(host::ObjectAPI& starport) {
    auto* r = of(starport, "canShipBuild");
    if (!r || r->refuses.count("canShipBuild")) return false;
    // The comparison is strict: with a limit of 2, a starport holding 2 ships builds no third.
    // Step 0 is the one that creates a ship.
    return r->numShips < h_.gameState.starportTable.getInfo_shipsMaxCount(r->level) && stepAllowed(*r, 0);
}

bool SimProduction::canShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "canShipUpgrade");
    if (!r || r->refuses.count("canShipUpgrade") || shipIndex < 0 || shipIndex >= r->numShips) return false;
    const int level = r->getShipLevel(shipIndex);
    // The ship's current level is also the index of its next step, so it has to stay below the top
    // level before stepAllowed looks that step up.
    return level < h_.gameState.starportTable.getInfo_shipMaxLevel() && stepAllowed(*r, level);
}

// A negative shipIndex builds a new ship, another one upgrades that ship. The call is journalled
// before the checks, so a refused attempt shows up in the journal too.
bool SimProduction::startShipUpgrade(host::ObjectAPI& starport, int shipIndex) {
    auto* r = of(starport, "startShipUpgrade");
    if (!r) return false;
    h_.journal.call("startShipUpgrade", {r->uid, shipIndex});
    if (r->refuses.count("startShipUpgrade")) return false;
    // A hollow call claims success and changes nothing: no price is taken, no upgrade runs and no
    // event is reported.
    if (r->hollow.count("startShipUpgrade")) return true;
    if (shipIndex < 0 ? !canShipBuild(starport) : !canShipUpgrade(starport, shipIndex)) return false;
    // The count grows only after the checks have passed. With 2 ships the new one gets index 2 and
    // the count becomes 3.
    const int index = shipIndex < 0 ? r->numShips++ : shipIndex;
    const int level = r->getShipLevel(index);
    auto& step = h_.gameState.starportTable.step("startShipUpgrade", level);
    // The clamp keeps the index inside the three stocks whatever resource number the step holds.
    h_.state.resources[std::clamp(step.resource, 0, 2)] -= step.price;
    r->shipLevels[index] = level;
    r->upgradingShip = index;
    // The whole time is kept for each ship, while the remainder belongs to the starport, as only
    // one of its ships upgrades at once.
    r->shipUpgradeTimes[index] = r->shipUpgradeRemained = step.time;
    r->shipUpgradePercent = 0;
    // The lambda takes the id and index by value, so it does not depend on the record. The event
    // comes last, when price, level and times are already set.
    const host::Uid id = r->uid;
    h_.gameState.reportEvent("onStarshipUpgradeStart",
                             [id, index](gameapi_event_handler::Handler& e) { e.onStarshipUpgradeStart(id, index); });
    return true;
}

// A ship without time left (its end on its way, reported by whoever set it so) is not counted.
void SimProduction::advanceShips(double dt) {
    const int count = h_.gameState.recordCount(SimRecord::Kind::building, Building::btStarPort);
    for (int i = 0; i < count; ++i) {
        auto r = h_.gameState.recordAt(SimRecord::Kind::building, Building::btStarPort, i);
        if (!r->upgradingShip || r->shipUpgradeRemained <= 0) continue;
        const int index = *r->upgradingShip;
        // Stopping at 0 lets a long frame end the upgrade: 0.3 seconds left and a dt of 0.5 give
        // 0, and the ship completes in this same pass.
        r->shipUpgradeRemained = std::max(0.0, r->shipUpgradeRemained - dt);
        const double total = r->getShipUpgradeTime(index);
        // With a total of 60 seconds and 45 left this gives 25 percent. A total of 0 would divide
        // by zero, so it counts as 0 percent.
        r->shipUpgradePercent = total > 0 ? (total - r->shipUpgradeRemained) / total * 100 : 0;
        if (r->shipUpgradeRemained <= 0) r->completeShipUpgrade(index);
    }
}

} // namespace sim
