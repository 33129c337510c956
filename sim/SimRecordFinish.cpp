// What a record does when the player pays crystals to finish its work or boost its production, and whether
// debris may be removed now (a starport's production is in SimProduction.cpp). Each finish is journalled,
// paid from the player's crystals, and reported back through the game-event handler as the host reports
// work that ends.

#include <algorithm>
#include <string>

#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlayer.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {

bool allowed(const SimRecord& r, const char* question) { return r.refuses.count(question) == 0; }

} // namespace

void SimGameState::reportEvent(const std::string& what, std::function<void(gameapi_event_handler::Handler&)> event) {
    h_.defer([this, what, event = std::move(event)] {
        h_.guard(what, [&] {
            if (auto handler = GameLogic::scriptCreateGameAPIEventHandler()) event(*handler);
        });
    });
}

// Every finish: journalled, scripted, allowed by its question, then paid.
SimRecord::Finish SimRecord::beginFinish(const char* command, bool allowedNow, int price) {
    h_.journal.call(command, {uid});
    if (refuses.count(command)) return Finish::refused;
    if (hollow.count(command)) return Finish::hollow;
    if (!allowedNow) return Finish::refused;
    h_.state.crystals -= price;
    return Finish::act;
}

bool SimRecord::canFinishUpgrade() {
    return allowed(*this, "canFinishUpgrade") && upgrading && h_.state.crystals >= getNumCrystalsForFinishUpgrade();
}

bool SimRecord::finishUpgrade() {
    if (auto f = beginFinish("finishUpgrade", canFinishUpgrade(), getNumCrystalsForFinishUpgrade()); f != Finish::act) return f == Finish::hollow;
    completeUpgrade();
    const host::Uid id = uid;
    h_.gameState.reportEvent("onUpgradeComplete", [id](gameapi_event_handler::Handler& e) { e.onUpgradeComplete(id); });
    return true;
}

bool SimRecord::canFinishShipUpgrade(int shipIndex) {
    return allowed(*this, "canFinishShipUpgrade") && upgradingShip == shipIndex &&
           h_.state.crystals >= getNumCrystalsForFinishShipUpgrade(shipIndex);
}

bool SimRecord::finishShipUpgrade(int shipIndex) {
    if (auto f = beginFinish("finishShipUpgrade", canFinishShipUpgrade(shipIndex), getNumCrystalsForFinishShipUpgrade(shipIndex)); f != Finish::act) return f == Finish::hollow;
    completeShipUpgrade(shipIndex);
    return true;
}

void SimRecord::completeShipUpgrade(int shipIndex) {
    upgradingShip.reset();
    shipUpgradeRemained = 0;
    ++shipLevels[shipIndex];
    numShips = std::max(numShips, shipIndex + 1); // a ship being built already counts
    const host::Uid id = uid;
    h_.gameState.reportEvent("onStarshipUpgradeComplete", [id, shipIndex](gameapi_event_handler::Handler& e) {
        e.onStarshipUpgradeComplete(id, shipIndex);
    });
}

bool SimRecord::canFinishUnitUpgrade() {
    return allowed(*this, "canFinishUnitUpgrade") && researchingUnit &&
           h_.state.crystals >= getNumCrystalsForFinishUnitUpgrade();
}

// The host reports no event for a research finished early.
bool SimRecord::finishUnitUpgrade() {
    if (auto f = beginFinish("finishUnitUpgrade", canFinishUnitUpgrade(), getNumCrystalsForFinishUnitUpgrade()); f != Finish::act) return f == Finish::hollow;
    h_.state.researchedLevels[*researchingUnit] = getUnitLevel(*researchingUnit) + 1;
    researchingUnit.reset();
    researchRemained = 0;
    return true;
}

bool SimRecord::canBoost() {
    return allowed(*this, "canBoost") && boostAvailable && !isBoosting() &&
           h_.state.crystals >= h_.gameState.mineBoostTable.getInfo_crystalCost(type, level);
}

bool SimRecord::boost() {
    if (auto f = beginFinish("boost", canBoost(), h_.gameState.mineBoostTable.getInfo_crystalCost(type, level)); f != Finish::act) return f == Finish::hollow;
    boostRemained = boostTime;
    const host::Uid id = uid;
    h_.gameState.reportEvent("onMineBoostStarted", [id](gameapi_event_handler::Handler& e) { e.onMineBoostStarted(id); });
    return true;
}

bool SimRecord::canRemove() {
    return allowed(*this, "canRemove") && kind == Kind::garbage && !removing && h_.state.freeDrons > 0 &&
           h_.player.getResource(resourceType) >= resourceCount;
}

int SimRecord::getUnitLevel(int ut) {
    auto it = h_.state.researchedLevels.find(ut);
    return it == h_.state.researchedLevels.end() ? 1 : it->second;
}

} // namespace sim
