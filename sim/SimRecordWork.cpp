// The commands of a record that start, queue and cancel work and take damage, and the host's side of
// that work. Each command is journalled and answers the record's script: refused, hollow or carried out.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/Journal.h"
#include "sim/SimAdvisors.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimProduction.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {

enum class Script { refuse, hollow, act };

Script scriptOf(const SimRecord& r, const char* command) {
    if (r.refuses.count(command)) return Script::refuse;
    if (r.hollow.count(command)) return Script::hollow;
    return Script::act;
}

} // namespace

bool SimRecord::canUpgrade() { return upgradeAllowed && !upgrading && !queuedUpgrade && level < maxLevel; }

bool SimRecord::canQueueUpgrade() { return queueAllowed && !upgrading && !queuedUpgrade && level < maxLevel; }

bool SimRecord::startUpgrade() {
    h_.journal.call("startUpgrade", {uid});
    const Script s = scriptOf(*this, "startUpgrade");
    if (s != Script::act) return s == Script::hollow;
    if (!canUpgrade()) return false;
    upgrading = true;
    upgradeTime = upgradeRemained = nextUpgradeTime;
    return true;
}

bool SimRecord::queueUpgrade() {
    h_.journal.call("queueUpgrade", {uid});
    const Script s = scriptOf(*this, "queueUpgrade");
    if (s != Script::act) return s == Script::hollow;
    if (!canQueueUpgrade()) return false;
    queuedUpgrade = true;
    h_.state.builderQueue.push_back(uid);
    return true;
}

bool SimRecord::cancelUpgrade() {
    h_.journal.call("cancelUpgrade", {uid});
    const Script s = scriptOf(*this, "cancelUpgrade");
    if (s != Script::act) return s == Script::hollow;
    if (!upgrading) return false;
    upgrading = false;
    upgradeTime = upgradeRemained = 0;
    // A first build that is cancelled leaves nothing on the base; in developer mode the logic takes it
    // off the base itself.
    if (level == 0 && h_.state.mode != DoruVizu::modeDeveloper) h_.gameState.removeRecord(h_.gameState.record(uid));
    return true;
}

bool SimRecord::cancelQueuedUpgrade() {
    h_.journal.call("cancelQueuedUpgrade", {uid});
    const Script s = scriptOf(*this, "cancelQueuedUpgrade");
    if (s != Script::act) return s == Script::hollow;
    const bool had = queuedUpgrade;
    queuedUpgrade = false;
    leaveBuilderQueue();
    return had;
}

bool SimRecord::makeDamage(double amount) {
    h_.journal.call("makeDamage", {uid, amount});
    const Script s = scriptOf(*this, "makeDamage");
    if (s != Script::act) return s == Script::hollow;
    const bool stood = health > 0;
    health = std::max(0.0, health - amount);
    if (h_.state.tracksDestroyedShare) {
        // a building that falls in a battle gives up what it held
        if (stood && health <= 0 && kind == Kind::building)
            for (int rt = resources::rtTitan; rt <= resources::rtAntimatter; ++rt) {
                h_.state.attackerLooted[static_cast<std::size_t>(rt)] += std::llround(getResourceAvailableForLoot(rt));
                loot[rt] = 0;
            }
        h_.state.destroyedPercent = h_.gameState.destroyedShare();
    }
    return true;
}

void SimRecord::cancelUnitUpgrade() {
    h_.journal.call("cancelUnitUpgrade", {uid});
    if (scriptOf(*this, "cancelUnitUpgrade") != Script::act) return;
    researchingUnit.reset();
    researchRemained = 0;
}

double SimRecord::getShipUpgradeTime(int shipIndex) {
    auto it = shipUpgradeTimes.find(shipIndex);
    return it == shipUpgradeTimes.end() ? 0 : it->second;
}

bool SimRecord::cancelShipUpgrade(int shipIndex) {
    h_.journal.call("cancelShipUpgrade", {uid, shipIndex});
    const Script s = scriptOf(*this, "cancelShipUpgrade");
    if (s != Script::act) return s == Script::hollow;
    if (upgradingShip != shipIndex) return false;
    upgradingShip.reset();
    shipUpgradeRemained = 0;
    return true;
}

bool SimRecord::startRemove() {
    h_.journal.call("startRemove", {uid});
    const Script s = scriptOf(*this, "startRemove");
    if (s != Script::act) return s == Script::hollow;
    if (kind == Kind::building || removing) return false;
    removing = true;
    removeRemained = removeTime;
    return true;
}

bool SimRecord::cancelRemove() {
    h_.journal.call("cancelRemove", {uid});
    const Script s = scriptOf(*this, "cancelRemove");
    if (s != Script::act) return s == Script::hollow;
    if (!removing) return false;
    removing = false;
    removeRemained = 0;
    return true;
}

bool SimRecord::sell() {
    h_.journal.call("sell", {uid});
    const Script s = scriptOf(*this, "sell");
    if (s != Script::act) return s == Script::hollow;
    return kind == Kind::decoration && sellAllowed;
}

void SimRecord::setFallen() {
    h_.journal.call("setFallen", {uid});
    fallen = true;
}

void SimRecord::completeRemove() {
    removing = false;
    removeRemained = 0;
}
void SimRecord::leaveBuilderQueue() { std::erase(h_.state.builderQueue, uid); }

void SimRecord::completeUpgrade() {
    if (!upgrading) return;
    upgrading = false;
    upgradeTime = upgradeRemained = 0;
    ++level;
    // the base's headquarters level is its headquarters' own
    if (typeName == "headquarters" && !h_.state.guestLoaded) h_.state.headquartersLevel = level;
}

// An upgrade without time left (its end is on its way, reported by whoever set it so) is not counted.
bool SimRecord::advanceUpgrade(double dt) {
    if (!upgrading || upgradeRemained <= 0) return false;
    upgradeRemained = std::max(0.0, upgradeRemained - dt);
    if (upgradeRemained > 0) return false;
    completeUpgrade();
    return true;
}

void SimGameState::advanceWork(double dt) {
    // reported after the walk: a report may reach the logic at once, and the logic the records
    std::vector<host::Uid> ended;
    settleRemovals();
    for (const auto& r : records_)
        if (r->advanceUpgrade(dt)) ended.push_back(r->uid);
    for (const host::Uid id : ended)
        reportEvent("onUpgradeComplete", [id](gameapi_event_handler::Handler& e) { e.onUpgradeComplete(id); });
    h_.production.advance(dt);
    h_.production.advanceShips(dt);
    h_.advisors.advance(dt);
}

void SimRecord::startQueuedUpgrade() {
    if (!queuedUpgrade) return;
    queuedUpgrade = false;
    leaveBuilderQueue();
    upgrading = true;
    upgradeTime = upgradeRemained = nextUpgradeTime;
}

} // namespace sim
