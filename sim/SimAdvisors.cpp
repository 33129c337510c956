/*
 * Answers for the player's advisors straight out of SimState, so a change a scenario makes there
 * shows at the next call. SimAdvisorOf passes hire questions to its SimHire, which reaches the
 * hired flag through a member pointer and the time, price and refusal by kind. A bought and a
 * developer's hire both start in SimHire::begin, while an end comes from SimHire::end or, when
 * time runs out, from SimAdvisors::advance. The calls that change an advisor are journalled before
 * they are checked, so a refused one leaves its trace too.
 */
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

// The pointer test must come first, as an advisor built without a switch holds a null member
// pointer. A switch left on counts for nothing while the advisor is not hired.
template <class Base>
bool SimAdvisorOf<Base>::isBuildIndefinitely() { return indefinitely_ && isActive() && h_.state.*indefinitely_; }

template <class Base>
std::string SimAdvisorOf<Base>::getStoredEnemyId() { return h_.state.storedEnemyId; }

template <class Base>
void SimAdvisorOf<Base>::storeEnemyId(const std::string& playerId) {
    h_.journal.call("storeEnemyId", {playerId});
    h_.state.storedEnemyId = playerId;
}

template <class Base>
int SimAdvisorOf<Base>::getMaxNumResourceForExchange(int givenRt, int receivedRt) {
    return givenRt == receivedRt ? 0 : h_.state.exchangeLimit;
}

template <class Base>
bool SimAdvisorOf<Base>::canExchangeResource(int givenRt, double amount, int receivedRt) {
    const auto& s = h_.state;
    // The range check comes before the stock is indexed: the && chain below stops at a bad kind,
    // so a negative givenRt is never cast to an index.
    const bool kinds = givenRt >= 0 && givenRt < 2 && receivedRt >= 0 && receivedRt < 2 && givenRt != receivedRt;
    // The limit is compared with the raw amount, the stock with the amount rounded up: 10.2 needs
    // a limit of at least 10.2 and 11 units in stock.
    return isActive() && !s.exchangeRefused && kinds && amount > 0 && amount <= s.exchangeLimit &&
           std::ceil(amount) <= static_cast<double>(s.resources[static_cast<std::size_t>(givenRt)]);
}

// The stock is whole: a fraction given is taken whole, and what it buys is rounded to the nearest unit.
template <class Base>
void SimAdvisorOf<Base>::exchangeResource(int givenRt, double amount, int receivedRt) {
    h_.journal.call("exchangeResource", {givenRt, amount, receivedRt});
    if (!canExchangeResource(givenRt, amount, receivedRt)) {
        h_.journal.error("exchangeResource: refused");
        return;
    }
    auto& stock = h_.state.resources;
    // The gain is worked out from the amount asked, not from the whole units taken: 10.5 at a
    // ratio of 0.5 takes 11 and gives llround(5.25) = 5.
    stock[static_cast<std::size_t>(givenRt)] -= static_cast<long long>(std::ceil(amount));
    stock[static_cast<std::size_t>(receivedRt)] += std::llround(amount * h_.state.exchangeRatio);
}

bool SimHire::active() { return h.state.*hired; }
SimState& SimHire::state() { return h.state; }
// Time can remain in the state without a hire, and it reads as 0 here until the flag is set.
double SimHire::timeLeft() { return h.state.*hired ? h.state.advisorTimeLeft[kind] : 0; }
int SimHire::price() { return h.state.advisorPrice[kind]; }
// A running hire cannot be bought again or extended; crystals equal to the price are enough.
bool SimHire::canBuy() { return !(h.state.*hired) && !h.state.advisorHireRefused[kind] && h.state.crystals >= price(); }

void SimHire::buy() {
    h.journal.call("buyAdvisorTimeForCrystals", {static_cast<int>(kind)});
    if (!canBuy()) {
        h.journal.error("buyAdvisorTimeForCrystals: refused");
        return;
    }
    h.state.crystals -= price();
    h.state.advisorTimeLeft[kind] = kHireTime;
    begin(true);
}

void SimHire::begin(bool forCrystals) {
    h.state.*hired = true;
    h.state.advisorBoughtForCrystals[kind] = forCrystals;
    // The kind is copied into the lambda rather than reached through this, since the event is
    // delivered after the call has returned.
    const auto k = kind;
    h.gameState.reportEvent("onHireAdvisor", [k](gameapi_event_handler::Handler& e) { e.onHireAdvisor(k); });
}

// Neither the time left nor the bought flag is touched here. Callers zero the time themselves, and
// wasAdvisorBoughtForCrystals asks for an active hire first, so an old flag does not show.
void SimHire::end() {
    h.state.*hired = false;
    const auto k = kind;
    h.gameState.reportEvent("onFinishAdvisor", [k](gameapi_event_handler::Handler& e) { e.onFinishAdvisor(k); });
}

// --- a developer's switches ---------------------------------------------------------------------------

template <class Base>
void SimAdvisorOf<Base>::dev_buyAdvisor(bool fullTime) {
    h_.journal.call("dev_buyAdvisor", {static_cast<int>(kind()), fullTime});
    if (hire_.active()) return;
    // With fullTime false, 500 seconds left stay 500, while 0 or less becomes the full 2,592,000.
    if (fullTime || state().advisorTimeLeft[kind()] <= 0) state().advisorTimeLeft[kind()] = SimHire::kHireTime;
    hire_.begin(false);
}

template <class Base>
void SimAdvisorOf<Base>::dev_disableAdvisor() {
    h_.journal.call("dev_disableAdvisor", {static_cast<int>(kind())});
    // An advisor not at work keeps its stored time and reports no finish.
    if (!hire_.active()) return;
    state().advisorTimeLeft[kind()] = 0;
    hire_.end();
}

template <class Base>
void SimAdvisorOf<Base>::dev_setLevel(int level) {
    h_.journal.call("dev_setLevel", {static_cast<int>(kind()), level});
    state().advisorLevel[kind()] = level;
}

template <class Base>
void SimAdvisorOf<Base>::dev_setExperience(int experience) {
    h_.journal.call("dev_setExperience", {static_cast<int>(kind()), experience});
    state().advisorExperience[kind()] = experience;
}

template <class Base>
void SimAdvisorOf<Base>::dev_setActiveTimeLeft(int seconds) {
    h_.journal.call("dev_setActiveTimeLeft", {static_cast<int>(kind()), seconds});
    state().advisorTimeLeft[kind()] = seconds;
}

template <class Base>
void SimAdvisorOf<Base>::dev_clearAdvisor() {
    h_.journal.call("dev_clearAdvisor", {static_cast<int>(kind())});
    auto& s = state();
    const std::size_t k = kind();
    s.advisorLevel[k] = 1;
    s.advisorExperience[k] = 0;
    s.advisorTimeLeft[k] = 0;
    s.advisorBoughtForCrystals[k] = false;
    // An idle advisor is reset without a finish event; only a running hire reports its end.
    if (hire_.active()) hire_.end();
}

// The template's longer methods are defined in this .cpp, so each base in use has to be
// instantiated here or its users will not link.
template class SimAdvisorOf<host::Advisor>;
template class SimAdvisorOf<host::BuilderAdvisor>;

void SimAdvisors::advance(double dt) {
    auto& s = h_.state;
    if (!s.advisorClock) return;
    // The order must follow the values of BaseAdvisor::Kind, because k picks the flag, indexes the
    // time left and is cast to the reported kind. The attacker's tactical flag is not among them,
    // so the clock does not end that hire.
    bool* hired[4] = {&s.militaryAdvisor, &s.financialAdvisor, &s.tacticalAdvisor, &s.builderAdvisor};
    for (int k = 0; k < 4; ++k) {
        double& left = s.advisorTimeLeft[k];
        if (!*hired[k] || left <= 0) continue;
        left -= dt;
        if (left > 0) continue;
        // A frame may overshoot: 0.5 seconds left less a dt of 1 gives -0.5, which is put back to
        // 0. With the flag cleared too, the next frame skips this kind and the finish is reported
        // once.
        left = 0;
        *hired[k] = false;
        const auto kind = static_cast<BaseAdvisor::Kind>(k);
        h_.gameState.reportEvent("onFinishAdvisor", [kind](gameapi_event_handler::Handler& e) { e.onFinishAdvisor(kind); });
    }
}

bool SimBuilderAdvisor::isDronWorking() { return h_.state.builderDronWorking; }
int SimBuilderAdvisor::getUpgradesInQueueCount() { return static_cast<int>(h_.state.builderQueue.size()); }

// An index outside the queue, negative ones included, gives kNoUid rather than an error.
int SimBuilderAdvisor::getQueuedBuildingUID(int index) {
    const auto& q = h_.state.builderQueue;
    return index >= 0 && index < static_cast<int>(q.size()) ? q[static_cast<std::size_t>(index)] : host::kNoUid;
}

} // namespace sim
