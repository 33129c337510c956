#include "sim/SimAdvisors.h"

#include <cmath>
#include <cstddef>

#include "game/gameapi_event_handler.h"
#include "host/ObjectRecord.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

bool SimAdvisor::isBuildIndefinitely() { return indefinitely_ && isActive() && h_.state.*indefinitely_; }

std::string SimAdvisor::getStoredEnemyId() { return h_.state.storedEnemyId; }

void SimAdvisor::storeEnemyId(const std::string& playerId) {
    h_.journal.call("storeEnemyId", {playerId});
    h_.state.storedEnemyId = playerId;
}

int SimAdvisor::getMaxNumResourceForExchange(int givenRt, int receivedRt) {
    return givenRt == receivedRt ? 0 : h_.state.exchangeLimit;
}

bool SimAdvisor::canExchangeResource(int givenRt, double amount, int receivedRt) {
    const auto& s = h_.state;
    const bool kinds = givenRt >= 0 && givenRt < 2 && receivedRt >= 0 && receivedRt < 2 && givenRt != receivedRt;
    return isActive() && !s.exchangeRefused && kinds && amount > 0 && amount <= s.exchangeLimit &&
           std::ceil(amount) <= static_cast<double>(s.resources[static_cast<std::size_t>(givenRt)]);
}

// The stock is whole: a fraction given is taken whole, and what it buys is rounded to the nearest unit.
void SimAdvisor::exchangeResource(int givenRt, double amount, int receivedRt) {
    h_.journal.call("exchangeResource", {givenRt, amount, receivedRt});
    if (!canExchangeResource(givenRt, amount, receivedRt)) {
        h_.journal.error("exchangeResource: refused");
        return;
    }
    auto& stock = h_.state.resources;
    stock[static_cast<std::size_t>(givenRt)] -= static_cast<long long>(std::ceil(amount));
    stock[static_cast<std::size_t>(receivedRt)] += std::llround(amount * h_.state.exchangeRatio);
}

bool SimHire::active() { return h.state.*hired; }
SimState& SimHire::state() { return h.state; }
double SimHire::timeLeft() { return h.state.*hired ? h.state.advisorTimeLeft[kind] : 0; }
int SimHire::price() { return h.state.advisorPrice[kind]; }
bool SimHire::canBuy() { return !(h.state.*hired) && !h.state.advisorHireRefused[kind] && h.state.crystals >= price(); }

void SimHire::buy() {
    h.journal.call("buyAdvisorTimeForCrystals", {static_cast<int>(kind)});
    if (!canBuy()) {
        h.journal.error("buyAdvisorTimeForCrystals: refused");
        return;
    }
    h.state.crystals -= price();
    h.state.*hired = true;
    h.state.advisorBoughtForCrystals[kind] = true;
    h.state.advisorTimeLeft[kind] = 30 * 24 * 3600;
    const auto k = kind;
    h.gameState.reportEvent("onHireAdvisor", [k](gameapi_event_handler::Handler& e) { e.onHireAdvisor(k); });
}

void SimAdvisors::advance(double dt) {
    auto& s = h_.state;
    if (!s.advisorClock) return;
    bool* hired[4] = {&s.militaryAdvisor, &s.financialAdvisor, &s.tacticalAdvisor, &s.builderAdvisor};
    for (int k = 0; k < 4; ++k) {
        double& left = s.advisorTimeLeft[k];
        if (!*hired[k] || left <= 0) continue;
        left -= dt;
        if (left > 0) continue;
        left = 0;
        *hired[k] = false;
        const auto kind = static_cast<BaseAdvisor::Kind>(k);
        h_.gameState.reportEvent("onFinishAdvisor", [kind](gameapi_event_handler::Handler& e) { e.onFinishAdvisor(kind); });
    }
}

bool SimBuilderAdvisor::isDronWorking() { return h_.state.builderDronWorking; }
int SimBuilderAdvisor::getUpgradesInQueueCount() { return static_cast<int>(h_.state.builderQueue.size()); }

int SimBuilderAdvisor::getQueuedBuildingUID(int index) {
    const auto& q = h_.state.builderQueue;
    return index >= 0 && index < static_cast<int>(q.size()) ? q[static_cast<std::size_t>(index)] : host::kNoUid;
}

} // namespace sim
