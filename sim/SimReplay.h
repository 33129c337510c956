#pragma once
// The replay side of the simulated host's game state: the records a live battle sends, kept in order
// with the effects clock of their sending, and their playback as the host's commands to the troops.

#include <cstddef>
#include <deque>
#include <vector>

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

private:
    SimHost& h_;
    std::deque<Record> queue_;
    bool listening_ = false;
    double start_ = 0;
};

} // namespace sim
