/*
 * Takes a battle from its start through deployment and clock to its finishing status, with the
 * figures kept in SimState. startBattle turns the status to battle, which advanceClock needs
 * before it counts, and time running out leads to finishBattle. spawnUnit gives each troop an id
 * that ties together the replay's records, the caller's later calls and the group that unitKilled
 * credits. That link from id to group lives in this class and has to be dropped whenever the
 * groups or the scene go.
 */
#include "sim/SimBattle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

int SimBattle::getStatus() { return h_.state.status; }
double SimBattle::getDestroyedPercent() { return h_.state.destroyedPercent; }
int SimBattle::getAttackerTrophies() { return h_.state.attackerTrophies; }
int SimBattle::getAttackerHeadquartersLevel() { return h_.state.attackerHeadquartersLevel; }
int SimBattle::getAttackerMinTrophies() { return h_.state.attackerMinTrophies; }
int SimBattle::getAttackerMaxTrophies() { return h_.state.attackerMaxTrophies; }
int SimBattle::getAttackerResources(int rt) { return SimState::byResource(h_.state.attackerResources, rt); }
double SimBattle::getAvailableResource(int rt) { return h_.gameState.lootable(rt); }
// What the attacker held plus the loot so far: 1000 held and 250 looted give 1250. The storage
// capacity does not limit the sum.
double SimBattle::getResultResource(int rt) {
    return static_cast<double>(SimState::byResource(h_.state.attackerResources, rt)) +
           SimState::byResource(h_.state.attackerLooted, rt);
}
double SimBattle::getAttackerResourcesCapacity(int rt) {
    return static_cast<double>(SimState::byResource(h_.state.attackerCapacity, rt));
}
double SimBattle::getAttackerCrystals() { return static_cast<double>(h_.state.attackerCrystals); }
// the loot is what the fallen buildings gave up
double SimBattle::getLoot(int rt) { return SimState::byResource(h_.state.attackerLooted, rt); }
double SimBattle::getLootedResource(int rt) { return SimState::byResource(h_.state.attackerLooted, rt); }
int SimBattle::getAttackerTrophiesForStar(int stars) {
    const auto& s = h_.state;
    // This range check also guards the index into the table below.
    if (stars < 0 || stars > 3) return 0;
    if (s.attackerTrophiesForStar) return (*s.attackerTrophiesForStar)[static_cast<std::size_t>(stars)];
    // Multiplying before dividing keeps the whole-number shares close: a maximum of 32 gives 10,
    // 21 and 32 for one, two and three stars, where 32 / 3 * 3 would end at 30.
    return stars == 0 ? s.attackerMinTrophies : s.attackerMaxTrophies * stars / 3;
}
std::string SimBattle::getFinishedMatchId() { return h_.state.finishedMatchId; }
host::MatchLogPtr SimBattle::getBattleMatchLog() { return h_.gameState.battleLog; }
std::string SimBattle::getAttackerName() { return h_.state.attackerName; }
bool SimBattle::canSearchOtherDoruVizuForAttack() { return h_.state.canSearch; }
double SimBattle::getAttackDisplayRemainedTime() { return h_.state.attackDisplayRemainedTime; }

int SimBattle::getSearchCost(int hqLevel) {
    const auto it = h_.state.searchCost.find(hqLevel);
    return it == h_.state.searchCost.end() ? 0 : it->second;
}
bool SimBattle::inBattle() { return h_.state.inBattle; }

void SimBattle::finishBattle() {
    h_.journal.call("finishBattle");
    // Only a running battle moves on to finishing, so a repeated or early call is journalled and
    // changes nothing. The inBattle flag is left as it is.
    if (h_.state.status == AttackInfo::sBattle) h_.state.status = AttackInfo::sFinishing;
}

void SimBattle::startBattle() {
    h_.guard("onLoadingAttackStart", [] { GameLogic::scriptCreateGameAPIEventHandler()->onLoadingAttackStart(); });
    h_.guard("onLoadingAttackFinish", [] { GameLogic::scriptCreateGameAPIEventHandler()->onLoadingAttackFinish(); });
    h_.state.tracksDestroyedShare = true;
    h_.state.status = AttackInfo::sBattle;
    h_.state.inBattle = true;
    // The logic is told last, so that getStatus and inBattle already answer for the running battle
    // when it asks.
    h_.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
}

void SimBattle::startPreview() { h_.journal.call("startPreview"); }
void SimBattle::goToBattle() { h_.journal.call("goToBattle"); }
void SimBattle::setupReplayListener() {
    h_.journal.call("setupReplayListener");
    h_.gameState.replay.startListening();
}

void SimBattle::setReplaySpeed(int speed) {
    h_.journal.call("setReplaySpeed", {speed});
    h_.state.replaySpeed = speed;
}

void SimBattle::shutdownReplayListener() {
    h_.journal.call("shutdownReplayListener");
    h_.gameState.replay.stopListening();
}

void SimBattle::unitTarget(int unitId, int targetUid) {
    h_.journal.call("unitTarget", {unitId, targetUid});
    h_.gameState.replay.record(SimReplay::Record::Kind::target, unitId, targetUid);
}

void SimBattle::unitAttack(int unitId) {
    h_.journal.call("unitAttack", {unitId});
    // An attack has no second value, so the record carries 0 where a target's uid or a hit's
    // points would stand.
    h_.gameState.replay.record(SimReplay::Record::Kind::attack, unitId, 0);
}

void SimBattle::hitUnit(int unitId, int points) {
    h_.journal.call("hitUnit", {unitId, points});
    // A hit without positive points is flagged in the journal but still recorded.
    if (points <= 0) h_.journal.error("hitUnit: " + std::to_string(points) + " points");
    h_.gameState.replay.record(SimReplay::Record::Kind::hit, unitId, points);
}

// Returns the new troop's id, or -1 for an unknown group or one used up: a group of 3 gives three
// ids, and the fourth call fails without changing the group.
int SimBattle::spawnUnit(int groupIndex, Vec2 cell) {
    h_.journal.call("spawnUnit", {groupIndex, cell});
    auto& groups = h_.state.unitGroups;
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return -1;
    auto& g = groups[static_cast<std::size_t>(groupIndex)];
    if (g.spawned >= g.count) return -1;
    ++g.spawned;
    groupOfUnit_[nextUnitId_] = groupIndex;
    // The replay must get the same id the caller receives, so the counter moves on only in the
    // return below. It is not reset with the groups or the scene, so a late report about an old
    // troop cannot match a new one.
    h_.gameState.replay.deployed(g.type, g.level, cell, nextUnitId_);
    return nextUnitId_++;
}

double SimBattle::getCorpBonus_troopsDamageCoef() { return h_.state.corpTroopsDamageCoef; }
double SimBattle::getCorpBonus_troopsDefenseCoef() { return h_.state.corpTroopsDefenseCoef; }
double SimBattle::getCorpBonus_buildingsDamageCoef() { return h_.state.corpBuildingsDamageCoef; }

namespace {
// The pointer leads into the state's vector, so use it at once and do not keep it past a change to
// the groups. Callers turn null into 0.
const SimState::UnitGroup* groupAt(const SimState& s, int group) {
    if (group < 0 || group >= static_cast<int>(s.unitGroups.size())) return nullptr;
    return &s.unitGroups[static_cast<std::size_t>(group)];
}
} // namespace

int SimBattle::getNumUnits() { return static_cast<int>(h_.state.unitGroups.size()); }

int SimBattle::getUnitType(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->type : 0;
}

// An unknown group is looked up as type 0, so its name is whatever the unit table gives for that.
std::string SimBattle::getUnitStringType(int group) { return h_.gameState.unitTable.getUnitTypeName(getUnitType(group)); }

int SimBattle::getUnitLevel(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->level : 0;
}

int SimBattle::getUnitCount(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->count : 0;
}

int SimBattle::getUnitNumSpawned(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->spawned : 0;
}

int SimBattle::getUnitNumKilled(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->killed : 0;
}

// The id is forgotten once counted, so a second report of the same death, or of an id not deployed
// here, adds nothing.
void SimBattle::unitKilled(int unitId) {
    const auto it = groupOfUnit_.find(unitId);
    if (it == groupOfUnit_.end()) return;
    auto& groups = h_.state.unitGroups;
    // The state's groups can be replaced from outside while ids are still held, so the index is
    // checked against the present size.
    if (it->second < static_cast<int>(groups.size())) ++groups[static_cast<std::size_t>(it->second)].killed;
    groupOfUnit_.erase(it);
}

namespace {
void reportClock(SimHost& h, double seconds) {
    h.guard("onBattleTimerSecondsChanged",
            [seconds] { GameLogic::scriptCreateGameAPIEventHandler()->onBattleTimerSecondsChanged(seconds); });
}
} // namespace

void SimBattle::startClock(double seconds) {
    h_.state.attackDisplayRemainedTime = seconds;
    // The logic hears seconds rounded up: a start at 90.5 is reported as 91.
    reportClock(h_, std::ceil(seconds));
}

void SimBattle::advanceClock(double dt) {
    auto& s = h_.state;
    // Outside a battle, or with no time set, the clock rests; a battle without a time limit is
    // therefore not finished from here.
    if (s.status != AttackInfo::sBattle || s.attackDisplayRemainedTime <= 0) return;
    const double before = std::ceil(s.attackDisplayRemainedTime);
    s.attackDisplayRemainedTime = std::max(0.0, s.attackDisplayRemainedTime - dt);
    const double now = std::ceil(s.attackDisplayRemainedTime);
    // From 10.2 to 10.1 both round up to 11 and nothing is sent; on to 9.9 it sends 10. A long
    // frame sends one report only: 5.5 less 3 gives 2.5, heard as 3.
    if (now != before) reportClock(h_, now);
    // The status is tested again because the report of 0 has just run the logic, which may have
    // finished the battle itself.
    if (s.attackDisplayRemainedTime <= 0 && s.status == AttackInfo::sBattle) finishBattle();
}

int SimBattle::getNumReinforcements() { return h_.state.reinforcements; }
bool SimBattle::isReinforcementsSpawned() { return h_.state.reinforcementsSpawned; }

// Groups and ids are cleared together, as the ids map to positions in the vector and would
// otherwise credit deaths to groups added later.
void SimBattle::clearUnitGroups() {
    h_.journal.call("clearUnitGroups");
    h_.state.unitGroups.clear();
    groupOfUnit_.clear();
}

// Only the links from ids to groups go; the groups and their counts stay in the state.
void SimBattle::sceneEnded() { groupOfUnit_.clear(); }

// With a = 5 and b = 2 the new group has five units at level 2. The flag goes no further than the
// journal.
void SimBattle::addUnitGroupTutorial(int ut, int a, int b, bool flag) {
    h_.journal.call("addUnitGroupTutorial", {ut, a, b, flag});
    // what the numbers mean is the host's: here a group of a units at level b
    h_.state.unitGroups.push_back({ut, b, a, 0});
}

} // namespace sim
