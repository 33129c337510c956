#pragma once
// The replay side of the simulated host's game state: the records a live battle sends, kept in order
// with the effects clock of their sending, and their playback as the host's commands to the troops.

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

#include "host/ObjectRecord.h"
#include "host/Vec2.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimReplay {
public:
    explicit SimReplay(SimHost& h) : h_(h) {}

    struct Record {
        enum class Kind { target, attack, hit };
        Kind kind = Kind::attack;
        int unitId = -1;
        int value = 0; // target: the target's UID (-1 none); hit: the percentage points
        double time = 0;
        bool operator==(const Record& o) const { return kind == o.kind && unitId == o.unitId && value == o.value; }
    };

    // --- what the logic sends -------------------------------------------------------------------------
    void record(Record::Kind kind, int unitId, int value);
    std::vector<Record> log; // in the order sent

    // --- playback ---------------------------------------------------------------------------------------
    // The records play once the listener runs, each when as much time has passed since the listener's
    // start as passed between the first record and it.
    void play(std::vector<Record> records);
    void startListening();
    void stopListening() { listening_ = false; }
    // Delivers the records whose time has come; the world calls it every frame.
    void advance();
    // One command to the troop of that unit id; false when no map object has it.
    bool deliver(const Record& r);
    std::size_t pending() const { return queue_.size(); }

    // --- the battle's record -------------------------------------------------------------------------
    // What the host keeps of a live battle to play it back: the troops deployed, their records above,
    // their walks, and each building's health loss in whole percent, with the effects clock of each.
    struct Event {
        enum class Kind { deploy, walk, target, attack, hit, building };
        Kind kind = Kind::deploy;
        double time = 0;
        int unitId = -1;     // the troop's; a building's event: none
        int value = 0;       // target: its UID or unit id (-1 none); hit, building: the points
        int unitType = 0;    // deploy
        int level = 1;       // deploy
        Vec2 cell;           // deploy: where; walk: where the walk stops
        host::Uid uid = 0;   // building: whose health
    };
    struct Battle {
        std::vector<Event> events;   // in the order they happened
        std::vector<host::Uid> base; // the base's buildings in load order, by which a replay finds them
    };
    // A base loads: an attack base starts a new record of its battle (base: its buildings' UIDs in load
    // order), any other mode stops recording and keeps the last battle's record.
    void sceneLoaded(bool liveBattle, std::vector<host::Uid> base);
    void deployed(int unitType, int level, Vec2 cell, int unitId);
    void walked(int unitId, Vec2 end);
    // Each frame of a live battle: the buildings' whole-percent losses since the last frame, and the
    // destroyed share once a building has fallen.
    void observeBuildings();
    const Battle& battle() const { return battle_; }
    bool recording() const { return recording_; }
    // A replay base plays the record through the troops' replay entries and
    // replay_inflictDamageToBuildingByUID, from the start of the replay listener; the base is the replay
    // scene's buildings in load order.
    void playBattle(const Battle& battle, std::vector<host::Uid> base);
    std::size_t battlePending() const { return battleQueue_.size(); }

private:
    void advanceBattle(double now);
    void playEvent(const Event& e);
    int replayedUnit(int recorded) const;

    SimHost& h_;
    std::deque<Record> queue_;
    bool listening_ = false;
    double start_ = 0;

    Battle battle_;
    bool recording_ = false;
    std::map<host::Uid, int> lostPercent_; // by building, in a live battle
    std::size_t destroyed_ = 0;
    // playback of a battle
    std::deque<Event> battleQueue_;
    std::map<host::Uid, host::Uid> uidOf_; // the recorded building's UID -> the replayed one's
    std::map<int, int> unitOf_;            // the recorded troop's unit id -> the replayed one's
};

} // namespace sim
