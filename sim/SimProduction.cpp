/*
 * Runs the troop queues of starport records and turns elapsed time into stored troops. Calls that
 * take a handle first resolve it to a record, and the queue, the stored lists and the training
 * flag all live on that record. Adding and removing units edit the groups, and retime then derives
 * the remaining, total and percent figures that the getters read back. The training flag is the
 * base's single training slot: startNext gives it out, and code that clears it calls startNext
 * afterwards so that a waiting queue can go on. Finishing and cancelling are done by the record
 * itself, which calls back into the service for that handover.
 */
#include "sim/SimProduction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameapi_event_handler.h"
#include "host/ObjectRecord.h"
#include "sim/Journal.h"
#include "sim/SimAdvisors.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {

using Group = SimProductionGroup;

// The group whose unit trains now: the oldest with a unit left; none when every one is done.
Group* current(SimRecord& r) {
    // Groups with nothing left may stay in the list, so the front group is not necessarily the one
    // in training. The pointer goes into the vector and is void after a push, an erase or a clear.
    for (auto& g : r.productionGroups)
        if (g.left > 0) return &g;
    return nullptr;
}

int unitsLeft(const SimRecord& r) {
    int n = 0;
    for (const auto& g : r.productionGroups) n += g.left;
    return n;
}

bool indefinitely(SimHost& h) { return h.advisors.getMilitaryAdvisor()->isBuildIndefinitely(); }

// A price in a resource the base keeps no stock of is never short and never paid.
long long stockOf(SimHost& h, int rt) { return rt >= 0 && rt < 3 ? h.state.resources[rt] : 0; }
// A negative amount adds to the stock, which is how removeUnitFromProduction gives a price back.
void pay(SimHost& h, int rt, long long amount) {
    if (rt >= 0 && rt < 3) h.state.resources[rt] -= amount;
}

} // namespace

// --- the record's side ---------------------------------------------------------------------------------

int SimRecord::getTotalCapacity() {
    // A capacity set on the record wins over the building table; without one, a record that is not
    // a building or has no table row has no room.
    if (troopCapacity) return *troopCapacity;
    const auto* row = h_.gameState.buildingTable.row(type);
    return kind == Kind::building && row ? static_cast<int>(SimTables::atLevel(row->troopRoom, level)) : 0;
}

// Held at zero, so 50 housed in a capacity of 40 gives 0 and not -10.
int SimRecord::getTotalFreeSpace() { return std::max(0, getTotalCapacity() - troopsHoused); }

int SimRecord::getProductionUnitCount(int queueGroup) {
    if (queueGroup < 0 || queueGroup >= static_cast<int>(productionGroups.size())) return 0;
    return productionGroups[static_cast<std::size_t>(queueGroup)].left;
}

int SimRecord::getStoredUnitType(int index) {
    if (index >= 0 && index < static_cast<int>(storedUnits.size())) return storedUnits[static_cast<std::size_t>(index)];
    h_.journal.error("getStoredUnitType: no stored entry " + std::to_string(index));
    return -1;
}

// Takes up room and reports a troop, but adds nothing to the stored lists; storeTroop is the one
// that does.
void SimRecord::completeTroop(int room) {
    troopsHoused = std::min(getTotalCapacity(), troopsHoused + room);
    h_.gameState.reportEvent("onProductionTroopCompete", [](gameapi_event_handler::Handler& e) { e.onProductionTroopCompete(); });
}

void SimRecord::storeTroop(int ut, int room) {
    // storedUnits and storedCounts run in parallel, and a type without a count stands for one
    // troop, as getStoredUnitCount also reads it. The missing counts are filled in before any is
    // raised: types {4, 7} with no counts become {1, 1}, and storing another 7 makes {1, 2}.
    storedCounts.resize(storedUnits.size(), 1);
    const auto it = std::find(storedUnits.begin(), storedUnits.end(), ut);
    if (it == storedUnits.end()) {
        storedUnits.push_back(ut);
        storedCounts.push_back(1);
    } else {
        ++storedCounts[static_cast<std::size_t>(it - storedUnits.begin())];
    }
    // Only the room is capped, the troop is stored in any case: 38 housed plus 5 in a capacity of
    // 40 gives 40.
    troopsHoused = std::min(getTotalCapacity(), troopsHoused + room);
}

bool SimRecord::canFinishProduction() {
    return refuses.count("canFinishProduction") == 0 && production && h_.state.crystals >= getNumCrystalsForFinishProduction();
}

// Every unit left is trained at once and stored.
bool SimRecord::finishProduction() {
    // Only Finish::act goes on to the work below. Finish::hollow answers true without training
    // anything here, and any other result answers false.
    if (auto f = beginFinish("finishProduction", canFinishProduction(), getNumCrystalsForFinishProduction()); f != Finish::act) return f == Finish::hollow;
    // Troops go straight to storeTroop, so no event is reported for each one, just the single
    // finish event below.
    for (const auto& g : productionGroups)
        for (int i = 0; i < g.left; ++i) storeTroop(g.type, h_.gameState.unitTable.getUnitPlacesCount(g.type, getUnitLevel(g.type)));
    production = false;
    productionRemained = productionTotal = productionUnitRemained = productionUnitPercent = 0;
    productionGroups.clear();
    // Remembered before the flag is cleared: if this starport was only waiting, it held no
    // training slot to pass on. The queue is emptied before the event and before startNext, so a
    // handler sees the finished state and this record is not picked again.
    const bool wasTraining = training;
    training = false;
    const host::Uid id = uid;
    h_.gameState.reportEvent("onProductionTroopsFinish", [id](gameapi_event_handler::Handler& e) { e.onProductionTroopsFinish(id); });
    if (wasTraining) h_.production.startNext();
    return true;
}

bool SimRecord::cancelUnitProduction() {
    // The call is journalled before any refusal, so refused and hollow calls show up there too.
    h_.journal.call("cancelUnitProduction", {uid});
    if (refuses.count("cancelUnitProduction")) return false;
    if (hollow.count("cancelUnitProduction")) return true;
    if (!production) return false;
    production = training = false;
    productionRemained = productionTotal = 0;
    productionGroups.clear();
    // May be called even if this record was only waiting, since startNext returns at once while
    // another starport trains.
    h_.production.startNext();
    return true;
}

// --- the service -----------------------------------------------------------------------------------------

SimRecord* SimProduction::of(host::ObjectAPI& starport, const char* what) {
    auto r = h_.gameState.record(starport.getUID());
    // A matching uid is not enough, the handle must be the very object the base holds under it.
    // The pointer returned carries no ownership.
    if (r && static_cast<host::ObjectAPI*>(r.get()) == &starport) return r.get();
    h_.journal.error(std::string(what) + ": not a record of the base");
    return nullptr;
}

double SimProduction::getUnitProductionTime(int ut, int level) {
    // Levels below 1 read the figures of level 1.
    return h_.gameState.unitTable.figures(ut, std::max(1, level)).trainingTime;
}

double SimProduction::unitTime(SimRecord& r, int ut) { return getUnitProductionTime(ut, r.getUnitLevel(ut)); }

void SimProduction::retime(SimRecord& r) {
    Group* now = current(r);
    if (!now) return;
    // The unit in training is still counted in its group's left, so its whole time is taken off
    // and its remaining time put in. With 2 left of 3 ordered at 20 s, 5 s to go on the current
    // one, and one more unit of 30 s, rest is 5 - 20 + 40 + 30 = 55 and total is 60 + 30 = 90.
    double rest = r.productionUnitRemained - unitTime(r, now->type), total = 0;
    for (const auto& g : r.productionGroups) {
        rest += g.left * unitTime(r, g.type);
        total += g.ordered * unitTime(r, g.type);
    }
    r.productionRemained = rest;
    // Keeps the total from falling below the remainder when the current unit has more time left
    // than its whole training time now gives.
    r.productionTotal = std::max(total, rest);
    const double t = unitTime(r, now->type);
    // 5 s to go of 20 s gives 75 percent; a unit that takes no time gives 0 instead of a division
    // by zero.
    r.productionUnitPercent = t > 0 ? (t - r.productionUnitRemained) / t * 100 : 0;
}

void SimProduction::startTraining(SimRecord& r) {
    Group* now = current(r);
    if (!now) return;
    r.training = true;
    // Must be set before retime, which builds the queue's figures on it.
    r.productionUnitRemained = unitTime(r, now->type);
    retime(r);
    const host::Uid id = r.uid;
    h_.gameState.reportEvent("onProductionTroopsStart", [id](gameapi_event_handler::Handler& e) { e.onProductionTroopsStart(id); });
}

void SimProduction::endTraining(SimRecord& r) {
    // Both flags must be down before startNext runs: a training flag still set would make it
    // return without starting anyone, and the production flag marks a queue as ready to start. The
    // finish event thus comes before the next starport's start event.
    r.production = r.training = false;
    r.productionRemained = r.productionTotal = r.productionUnitRemained = r.productionUnitPercent = 0;
    r.productionGroups.clear();
    const host::Uid id = r.uid;
    h_.gameState.reportEvent("onProductionTroopsFinish", [id](gameapi_event_handler::Handler& e) { e.onProductionTroopsFinish(id); });
    startNext();
}

void SimProduction::startNext() {
    // The first pass has to cover every starport before anything starts; otherwise a waiting
    // starport early in the list would start while a later one is training.
    const int count = h_.gameState.recordCount(SimRecord::Kind::building, Building::btStarPort);
    for (int i = 0; i < count; ++i)
        if (h_.gameState.recordAt(SimRecord::Kind::building, Building::btStarPort, i)->training) return;
    for (int i = 0; i < count; ++i) {
        auto r = h_.gameState.recordAt(SimRecord::Kind::building, Building::btStarPort, i);
        if (r->production && current(*r)) {
            startTraining(*r);
            return;
        }
    }
}

void SimProduction::advance(double dt) {
    const int count = h_.gameState.recordCount(SimRecord::Kind::building, Building::btStarPort);
    for (int i = 0; i < count; ++i) {
        auto r = h_.gameState.recordAt(SimRecord::Kind::building, Building::btStarPort, i);
        if (!r->training || !r->production || !current(*r)) continue;
        // Time beyond the end of a unit carries over to the next. With 3 s to go, a step of 10 s
        // and further units of 5 s, the count goes to -7, then -2, then 3: two troops are done and
        // the third has 3 s left.
        r->productionUnitRemained -= dt;
        while (r->productionUnitRemained <= 0) {
            Group* done = current(*r);
            if (!done) break;
            --done->left;
            // storeTroop already takes up the room, so the event is reported directly;
            // completeTroop would count the room a second time.
            r->storeTroop(done->type, h_.gameState.unitTable.getUnitPlacesCount(done->type, r->getUnitLevel(done->type)));
            h_.gameState.reportEvent("onProductionTroopCompete", [](gameapi_event_handler::Handler& e) { e.onProductionTroopCompete(); });
            // Looked up afresh after the event. The finished group stays in the list with none
            // left, so its ordered units still count in productionTotal.
            Group* next = current(*r);
            if (!next) break;
            r->productionUnitRemained += unitTime(*r, next->type);
        }
        // Time left over when the queue runs out is dropped; the next starport starts with its
        // first unit's whole time.
        if (!current(*r)) endTraining(*r);
        else retime(*r);
        // Also keeps a starport just started by endTraining from using up the same dt.
        return; // one starport trains at a time
    }
}

// --- room and stored troops ------------------------------------------------------------------------------

int SimProduction::getTotalCapacity(host::ObjectAPI& starport) {
    // For a foreign handle the error is already in the journal, so this and the getters below just
    // give a neutral answer: 0, false or -1.
    auto* r = of(starport, "getTotalCapacity");
    return r ? r->getTotalCapacity() : 0;
}

int SimProduction::getTotalFreeSpace(host::ObjectAPI& starport) {
    auto* r = of(starport, "getTotalFreeSpace");
    return r ? r->getTotalFreeSpace() : 0;
}

int SimProduction::getNumStoredUnitGroups(host::ObjectAPI& starport) {
    auto* r = of(starport, "getNumStoredUnitGroups");
    return r ? static_cast<int>(r->storedUnits.size()) : 0;
}

int SimProduction::getStoredUnitType(host::ObjectAPI& starport, int index) {
    auto* r = of(starport, "getStoredUnitType");
    return r ? r->getStoredUnitType(index) : -1;
}

int SimProduction::getStoredUnitIndex(host::ObjectAPI& starport, int ut) {
    auto* r = of(starport, "getStoredUnitIndex");
    if (!r) return -1;
    // A type that is not stored is an ordinary answer of -1, with no journal error, unlike an
    // index out of range.
    const auto it = std::find(r->storedUnits.begin(), r->storedUnits.end(), ut);
    return it == r->storedUnits.end() ? -1 : static_cast<int>(it - r->storedUnits.begin());
}

int SimProduction::getStoredUnitCount(host::ObjectAPI& starport, int index) {
    auto* r = of(starport, "getStoredUnitCount");
    if (!r) return 0;
    if (index < 0 || index >= static_cast<int>(r->storedUnits.size())) {
        h_.journal.error("getStoredUnitCount: no stored entry " + std::to_string(index));
        return 0;
    }
    const auto i = static_cast<std::size_t>(index);
    return i < r->storedCounts.size() ? r->storedCounts[i] : 1;
}

// --- the queue -----------------------------------------------------------------------------------------

bool SimProduction::hasProduction(host::ObjectAPI& starport) {
    auto* r = of(starport, "hasProduction");
    return r && r->production;
}

bool SimProduction::isProductionInProgress(host::ObjectAPI& starport) {
    auto* r = of(starport, "isProductionInProgress");
    // A queue waiting for its turn has production set but not training.
    return r && r->production && r->training;
}

int SimProduction::getProductionNumUnitGroups(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionNumUnitGroups");
    // Finished groups still in the list are counted, so a group index may name one with no units
    // left.
    return r ? static_cast<int>(r->productionGroups.size()) : 0;
}

int SimProduction::getProductionUnitType(host::ObjectAPI& starport, int group) {
    auto* r = of(starport, "getProductionUnitType");
    if (!r || group < 0 || group >= static_cast<int>(r->productionGroups.size())) return -1;
    return r->productionGroups[static_cast<std::size_t>(group)].type;
}

int SimProduction::getProductionUnitCount(host::ObjectAPI& starport, int group) {
    auto* r = of(starport, "getProductionUnitCount");
    return r ? r->getProductionUnitCount(group) : 0;
}

int SimProduction::getProductionUnitCountMax(host::ObjectAPI& starport, int group) {
    auto* r = of(starport, "getProductionUnitCountMax");
    if (!r || group < 0 || group >= static_cast<int>(r->productionGroups.size())) return 0;
    return r->productionGroups[static_cast<std::size_t>(group)].ordered;
}

// The host's own limits: the room left with the queue counted, the price, no starship in the works.
bool SimProduction::canAddUnitToProduction(host::ObjectAPI& starport, int ut, int count) {
    auto* r = of(starport, "canAddUnitToProduction");
    if (!r || count <= 0 || r->refuses.count("canAddUnitToProduction") || r->upgradingShip) return false;
    auto& units = h_.gameState.unitTable;
    int queued = 0;
    // Units still queued hold their room in advance. With 20 free and 3 queued units of 4 places,
    // 8 remain: 2 more of that size fit exactly, 3 are refused.
    for (const auto& g : r->productionGroups) queued += g.left * units.getUnitPlacesCount(g.type, r->getUnitLevel(g.type));
    const int level = r->getUnitLevel(ut);
    if (r->getTotalFreeSpace() - queued < count * units.getUnitPlacesCount(ut, level)) return false;
    // The count is widened first so that the product is worked out in long long.
    return stockOf(h_, units.getUnitResourceType(ut, level)) >= static_cast<long long>(count) * units.getUnitResourceCount(ut, level);
}

bool SimProduction::addUnitToProduction(host::ObjectAPI& starport, int ut, int count) {
    auto* r = of(starport, "addUnitToProduction");
    if (!r) return false;
    h_.journal.call("addUnitToProduction", {r->uid, ut, count});
    if (r->refuses.count("addUnitToProduction")) return false;
    if (r->hollow.count("addUnitToProduction")) return true;
    if (!canAddUnitToProduction(starport, ut, count)) return false;
    auto& units = h_.gameState.unitTable;
    const int level = r->getUnitLevel(ut);
    pay(h_, units.getUnitResourceType(ut, level), static_cast<long long>(count) * units.getUnitResourceCount(ut, level));
    auto& groups = r->productionGroups;
    // Only the last group can take the units, which keeps the training order: adding A to a queue
    // of A, B makes a third group, adding B enlarges the second.
    if (!groups.empty() && groups.back().type == ut) {
        groups.back().left += count;
        groups.back().ordered += count;
    } else {
        groups.push_back({ut, count, count});
    }
    r->production = true;
    // Starts this queue if the slot is free and does nothing if a starport already trains, so the
    // start event can come before the added event.
    startNext();
    // a queue waiting for another starport shows its first unit's whole time
    if (!r->training && groups.size() == 1 && groups.front().left == count) r->productionUnitRemained = unitTime(*r, ut);
    // Needed even when training was under way, since the new units lengthen both the remaining and
    // the total time.
    retime(*r);
    const host::Uid id = r->uid;
    h_.gameState.reportEvent("onUnitAddedToProduction",
                             [id, ut, count](gameapi_event_handler::Handler& e) { e.onUnitAddedToProduction(id, ut, count); });
    return true;
}

bool SimProduction::removeUnitFromProduction(host::ObjectAPI& starport, int ut, int count) {
    auto* r = of(starport, "removeUnitFromProduction");
    if (!r) return false;
    h_.journal.call("removeUnitFromProduction", {r->uid, ut, count});
    if (r->refuses.count("removeUnitFromProduction")) return false;
    if (r->hollow.count("removeUnitFromProduction")) return true;
    auto& groups = r->productionGroups;
    // Searches from the back, so the newest group of the type gives up its units first and the one
    // in training is reached last. One call touches one group: removing 5 of A from A 2, B 1, A 3
    // takes 3 from the last group and leaves the first alone.
    auto it = std::find_if(groups.rbegin(), groups.rend(), [ut](const Group& g) { return g.type == ut && g.left > 0; });
    if (it == groups.rend() || count <= 0) return false;
    // Asked before left changes, because current would skip the group once it is empty.
    const bool inTraining = &*it == current(*r);
    const int taken = std::min(count, it->left);
    it->left -= taken;
    // Removed units leave the order as well: 2 left of 5 ordered, less 1, gives 1 left of 4.
    it->ordered = std::max(it->left, it->ordered - taken);
    const bool emptied = it->left == 0;
    auto& units = h_.gameState.unitTable;
    const int level = r->getUnitLevel(ut);
    // Refunds the units actually taken, not the count asked for, at the price of the unit's
    // present level.
    pay(h_, units.getUnitResourceType(ut, level), -static_cast<long long>(taken) * units.getUnitResourceCount(ut, level));
    const bool keep = indefinitely(h_);
    // The base of a reverse iterator lies one past its element, so stepping on once gives the
    // forward iterator to the group itself. With indefinite building on, the empty group keeps its
    // place. The iterator is not used after this.
    if (emptied && !keep) groups.erase(std::next(it).base());
    // Counts units instead of testing for an empty list, since groups with none left may still be
    // in it.
    if (unitsLeft(*r) == 0) {
        // A training starport has to report its end and pass the slot on; a waiting one just drops
        // its queue.
        if (r->training) endTraining(*r);
        else {
            r->production = false;
            groups.clear();
        }
        return true;
    }
    // the unit in training was the one taken: the next starts from its whole time
    if (inTraining && emptied)
        if (const auto* next = current(*r)) r->productionUnitRemained = unitTime(*r, next->type);
    retime(*r);
    return true;
}

bool SimProduction::cancelUnitProduction(host::ObjectAPI& starport) {
    auto* r = of(starport, "cancelUnitProduction");
    return r && r->cancelUnitProduction();
}

double SimProduction::getProductionRemainedTime(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionRemainedTime");
    // This and the other time getters return figures stored by retime and advance, so a change to
    // the queue shows up only once those are refreshed.
    return r ? r->productionRemained : 0;
}

double SimProduction::getProductionTotalTime(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionTotalTime");
    return r ? r->productionTotal : 0;
}

int SimProduction::getProductionCurrentUnitType(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionCurrentUnitType");
    // Also names a type for a queue that is still waiting: the unit that will train first.
    const Group* now = r ? current(*r) : nullptr;
    return now ? now->type : -1;
}

double SimProduction::getProductionCurrentUnitRemainedTime(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionCurrentUnitRemainedTime");
    return r ? r->productionUnitRemained : 0;
}

double SimProduction::getProductionCurrentUnitPercent(host::ObjectAPI& starport) {
    auto* r = of(starport, "getProductionCurrentUnitPercent");
    return r ? r->productionUnitPercent : 0;
}

int SimProduction::getNumCrystalsForFinishProduction(host::ObjectAPI& starport) {
    auto* r = of(starport, "getNumCrystalsForFinishProduction");
    return r ? r->getNumCrystalsForFinishProduction() : 0;
}

bool SimProduction::canFinishProduction(host::ObjectAPI& starport) {
    auto* r = of(starport, "canFinishProduction");
    return r && r->canFinishProduction();
}

bool SimProduction::finishProduction(host::ObjectAPI& starport) {
    auto* r = of(starport, "finishProduction");
    // The record checks again whether it may finish, so callers need not ask canFinishProduction
    // first.
    return r && r->finishProduction();
}

} // namespace sim
