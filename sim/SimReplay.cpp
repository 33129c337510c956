/*
 * Keeps a live battle as a list of timed events and plays it back later by making the same things
 * happen through the game logic's replay calls. While recording is on, what the logic sends, the
 * deployments, the walks and the buildings' losses are appended to one battle, stamped with the
 * effects clock. For playback the times are shifted to start at zero and the events queued; once
 * listening has started, advance plays those that are due. Buildings and troops have other ids in
 * the replay, so two maps translate them, the troops' map being filled as deployments play.
 * Loading a scene empties the battle queue, so playBattle has to come after sceneLoaded. Bare
 * records have a queue of their own and are delivered with their ids unchanged.
 */
#include "sim/SimReplay.h"

#include <algorithm>
#include <cmath>

#include "core/base_object.h"
#include "game/exports.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

// The hit case leaves the switch for the final return, so the function returns a value on every
// path.
SimReplay::Event::Kind eventKind(SimReplay::Record::Kind kind) {
    switch (kind) {
    case SimReplay::Record::Kind::target: return SimReplay::Event::Kind::target;
    case SimReplay::Record::Kind::attack: return SimReplay::Event::Kind::attack;
    case SimReplay::Record::Kind::hit: break;
    }
    return SimReplay::Event::Kind::hit;
}

} // namespace

// The log takes every record, in a replay too; the battle takes only those sent while recording is
// on.
void SimReplay::record(Record::Kind kind, int unitId, int value) {
    log.push_back({kind, unitId, value, h_.effects.clock()});
    if (!recording_) return;
    Event e;
    e.kind = eventKind(kind);
    e.time = h_.effects.clock();
    e.unitId = unitId;
    e.value = value;
    battle_.events.push_back(e);
}

// For a scene that is not a live battle the return comes before the resets, which leaves the last
// battle and the log there to be played.
void SimReplay::sceneLoaded(bool liveBattle, std::vector<host::Uid> base) {
    battleQueue_.clear();
    recording_ = liveBattle;
    if (!liveBattle) return;
    battle_ = {};
    battle_.base = std::move(base);
    log.clear();
    lostPercent_.clear();
    destroyed_ = 0;
}

// The unit id is kept because later events name the troop by it; playback ties it to the id the
// troop gets then.
void SimReplay::deployed(int unitType, int level, Vec2 cell, int unitId) {
    if (!recording_) return;
    Event e;
    e.kind = Event::Kind::deploy;
    e.time = h_.effects.clock();
    e.unitId = unitId;
    e.unitType = unitType;
    e.level = level;
    e.cell = cell;
    battle_.events.push_back(e);
}

void SimReplay::walked(int unitId, Vec2 end) {
    if (!recording_ || unitId < 0) return;
    Event e;
    e.kind = Event::Kind::walk;
    e.time = h_.effects.clock();
    e.unitId = unitId;
    e.cell = end;
    battle_.events.push_back(e);
}

// Compares each building's loss with the highest loss already noted and records the difference,
// then works out the destroyed share when more buildings have fallen than before.
void SimReplay::observeBuildings() {
    if (!recording_) return;
    std::size_t fallen = 0;
    // every frame of a battle: walked in place
    for (const auto& c : h_.world.all()) {
        if (c->removed()) continue;
        const auto& obj = c->getScriptObj();
        if (!obj || !obj->isBuilding()) continue;
        const auto uid = obj->getUID();
        const double most = obj->getMaxHealth();
        if (!uid || most <= 0) continue;
        // whole percent, with a hair's room for the rounding of a share that is whole
        const int lost = static_cast<int>(std::clamp(std::floor((most - obj->getHealth()) / most * 100 + 1e-9), 0.0, 100.0));
        int& before = lostPercent_[*uid];
        // A building at 30.4 percent lost gives an event of 30, and at 45.9 percent one of 15
        // more. Repair lowers nothing here, so a building's events add up to its highest loss, at
        // most 100.
        if (lost > before) {
            Event e;
            e.kind = Event::Kind::building;
            e.time = h_.effects.clock();
            e.uid = *uid;
            e.value = lost - before;
            battle_.events.push_back(e);
            before = lost;
        }
        // Walls are left out here and in the count of the base below, so both sides of the share
        // count the same kind of building.
        if (obj->getBuildingGroup() != Building::bgWall && (obj->isKaput() || lost >= 100)) ++fallen;
    }
    if (fallen <= destroyed_) return;
    destroyed_ = fallen;
    std::size_t buildings = 0;
    for (const auto uid : battle_.base)
        if (auto r = h_.gameState.record(uid); r && r->group != Building::bgWall) ++buildings;
    // With 3 of 10 buildings fallen the share is 30. A base without counted buildings keeps its
    // old share, which avoids a division by zero.
    if (buildings) h_.state.destroyedPercent = 100.0 * static_cast<double>(fallen) / static_cast<double>(buildings);
}

// Buildings are paired by their place in the two load orders, so both lists must be in the same
// order; those beyond the shorter list stay unpaired. Events are copied before their times are
// shifted, so the battle can be played again: times 12, 12.5 and 14 become 0, 0.5 and 2.
void SimReplay::playBattle(const Battle& battle, std::vector<host::Uid> base) {
    battleQueue_.clear();
    uidOf_.clear();
    unitOf_.clear();
    for (std::size_t i = 0; i < battle.base.size() && i < base.size(); ++i) uidOf_[battle.base[i]] = base[i];
    if (battle.events.empty()) return;
    const double first = battle.events.front().time;
    for (auto e : battle.events) {
        e.time -= first;
        battleQueue_.push_back(e);
    }
}

// Stops at the first event not yet due, so the queue must be in time order. Each event is copied
// and popped before it plays, since a reference to the front would not outlive the pop.
void SimReplay::advanceBattle(double now) {
    while (!battleQueue_.empty() && battleQueue_.front().time <= now + 1e-9) {
        const Event e = battleQueue_.front();
        battleQueue_.pop_front();
        playEvent(e);
    }
}

// Answers -1 for a troop that no played deployment has tied to a new id.
int SimReplay::replayedUnit(int recorded) const {
    auto it = unitOf_.find(recorded);
    return it == unitOf_.end() ? -1 : it->second;
}

void SimReplay::playEvent(const Event& e) {
    switch (e.kind) {
    case Event::Kind::deploy: {
        // the troop comes as in the battle, from a group of its own; its new unit id stands for the old
        auto& groups = h_.state.unitGroups;
        groups.push_back({e.unitType, e.level, 1, 0});
        const int group = static_cast<int>(groups.size()) - 1;
        h_.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, e.cell); });
        const auto all = h_.world.containers();
        // Looks from the last container back and stops at the first troop with an id. If that id
        // already stands for another recorded troop, the spawn brought no new one and nothing is
        // tied.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const auto& logic = (*it)->unitLogic();
            if (!logic || logic->uid < 0) continue;
            const bool taken = std::any_of(unitOf_.begin(), unitOf_.end(), [&](const auto& m) { return m.second == logic->uid; });
            if (!taken) unitOf_[e.unitId] = logic->uid;
            break;
        }
        return;
    }
    case Event::Kind::walk: {
        // the host moves the path: the same walk to where it stopped in the battle
        const int unit = replayedUnit(e.unitId);
        for (const auto& c : h_.world.containers()) {
            const auto& logic = c->unitLogic();
            if (!logic || logic->uid != unit || !logic->path || logic->path->destroyed) continue;
            logic->path->goal = e.cell;
            logic->path->end = e.cell;
            logic->path->walking = true;
        }
        return;
    }
    case Event::Kind::building: {
        auto it = uidOf_.find(e.uid);
        if (it == uidOf_.end()) {
            h_.journal.error("replay: no building for UID " + std::to_string(e.uid));
            return;
        }
        const host::Uid uid = it->second;
        // The value is the loss since the building's previous event, not its total, so leaving one
        // event out would leave the building too healthy.
        const double points = e.value;
        h_.guard("replay_inflictDamageToBuildingByUID", [&] { GameLogic::replay_inflictDamageToBuildingByUID(uid, points); });
        return;
    }
    case Event::Kind::target:
    case Event::Kind::attack:
    case Event::Kind::hit: break;
    }
    Record r;
    r.kind = e.kind == Event::Kind::target ? Record::Kind::target
             : e.kind == Event::Kind::attack ? Record::Kind::attack
                                             : Record::Kind::hit;
    r.unitId = replayedUnit(e.unitId);
    r.value = e.value;
    // Buildings are looked up first, so a number that is both a building's UID and a troop's id
    // means the building. A recorded -1 passes unchanged, and a number known to neither map
    // becomes -1.
    if (r.kind == Record::Kind::target && e.value >= 0) {
        // a target is a building by its UID or a troop by its unit id
        if (auto b = uidOf_.find(static_cast<host::Uid>(e.value)); b != uidOf_.end()) r.value = static_cast<int>(b->second);
        else r.value = replayedUnit(e.value);
    }
    if (!deliver(r)) h_.journal.error("replay: no troop with unit id " + std::to_string(e.unitId));
}

void SimReplay::play(std::vector<Record> records) {
    queue_.clear();
    if (records.empty()) return;
    const double first = records.front().time;
    for (auto& r : records) {
        r.time -= first;
        queue_.push_back(r);
    }
}

// Both queues count their times from this moment. Listening again after a stop starts the count
// anew, so an event still queued for second 10 waits ten seconds from the new start.
void SimReplay::startListening() {
    listening_ = true;
    start_ = h_.effects.clock();
}

// Due battle events play before due bare records in the same frame.
void SimReplay::advance() {
    if (!listening_) return;
    const double now = h_.effects.clock() - start_;
    advanceBattle(now);
    while (!queue_.empty() && queue_.front().time <= now + 1e-9) {
        const Record r = queue_.front();
        queue_.pop_front();
        if (!deliver(r)) h_.journal.error("replay: no troop with unit id " + std::to_string(r.unitId));
    }
}

// True means the troop was found, whatever came of the guarded call. Only a map object with both
// its unit logic and a script object can match.
bool SimReplay::deliver(const Record& r) {
    for (const auto& c : h_.world.containers()) {
        const auto& logic = c->unitLogic();
        auto obj = c->getScriptObj();
        if (!logic || logic->uid != r.unitId || !obj) continue;
        switch (r.kind) {
        case Record::Kind::target: h_.guard("replay_setTargetByUID", [&] { obj->replay_setTargetByUID(r.value); }); break;
        case Record::Kind::attack: h_.guard("replay_attackTarget", [&] { obj->replay_attackTarget(); }); break;
        case Record::Kind::hit: h_.guard("replay_receiveDamage", [&] { obj->replay_receiveDamage(r.value); }); break;
        }
        return true;
    }
    return false;
}

} // namespace sim
