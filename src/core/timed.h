#pragma once
// One-shot and repeating timers, advanced by one hidden map object of type "timed_updater".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/BaseObjectPtr.h"

namespace starbase {

namespace timed {

class Timed;
using TimedPtr = std::shared_ptr<Timed>;
using Callback = std::function<void(Timed&)>;

class Timed {
public:
    // Use createTimedEvent; a timer enters the pending set when it is made.
    Timed(double delay, Callback fn, std::uint64_t ownerSerial);
    virtual ~Timed() = default;

    double elapsed = 0;
    double delay = 0;

private:
    // Beside the times, so that the tick reads one place of each timer.
    enum class Where : unsigned char { none, pending, running };
    Where where_ = Where::none;
    static constexpr std::size_t kUnindexed = std::numeric_limits<std::size_t>::max();
    std::size_t ownerSlot_ = kUnindexed; // its place among its owner's timers

public:
    std::uint64_t owner = 0; // the owner's serial number (0: none), only used to remove timers per owner
    Callback _callback;

    void callback();
    virtual void update(double seconds);
    void invalidate(); // drops the timer from both sets
    double getTimeLeft() const { return delay - elapsed; }
    double getTimeElapsed() const { return elapsed; }
    bool isActive() const { return where_ != Where::none; }

private:
    friend struct State;
    friend class TimedUpdater; // core/timed_updater.h
    friend TimedPtr addTimer(TimedPtr);
    friend void removeAllTimedEventsWithObject(std::uint64_t ownerSerial);
    friend struct TimerIndex;
};

class LoopedTimed : public Timed {
public:
    using Timed::Timed;
    void update(double seconds) override;
};

// The owner is the serial number of the logic object the timer serves (BaseObject::getSerial), or 0.
TimedPtr createTimedEvent(double delay, Callback fn, std::uint64_t ownerSerial = 0);
TimedPtr createLoopedTimedEvent(double delay, Callback fn, std::uint64_t ownerSerial = 0);
// Runs a one-shot timer that has ended (or was dropped) once more, with a new delay, so a timer that
// serves again and again costs no new one. False, doing nothing, while it is active or while the driver
// still lists it: only the caller may hold it then.
bool restartTimedEvent(const TimedPtr& timer, double delay);
// Drops every pending and running timer of the owner; none (0) as the owner does nothing.
void removeAllTimedEventsWithObject(std::uint64_t ownerSerial);
void createTimedUpdaterIfNeeded();

// The timers of the current world and their driver: the world's part, which goes with it.
struct State {
    std::vector<TimedPtr> pending;
    std::vector<TimedPtr> running;
    // The timers of each owner that a set still lists, so that removing an owner's timers costs what
    // it removes. A timer leaves its owner's list when it leaves the sets.
    std::unordered_map<std::uint64_t, std::vector<Timed*>> byOwner;
    // Forgotten when the driver is destroyed with its world, and made again on next use.
    std::weak_ptr<BaseObject> driver;
};

} // namespace timed

} // namespace starbase
