#include "core/timed.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/Game.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/timed_updater.h"
#include "host/World.h"

namespace starbase {

namespace timed {

namespace {

State& state() { return game().world<State>(); }

// Runs the step when the scope ends, also when a callback raises.
template <class F>
struct AtExit {
    F step;
    ~AtExit() { step(); }
};
template <class F>
AtExit(F) -> AtExit<F>;

std::string describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool anyActive() {
    for (const auto* set : {&state().pending, &state().running})
        for (const auto& t : *set)
            if (t->isActive()) return true;
    return false;
}

} // namespace

// The owner index of the state: a timer is listed under its owner while a set lists it.
struct TimerIndex {
    static void add(State& s, Timed& t) {
        t.ownerSlot_ = Timed::kUnindexed;
        if (t.owner == 0) return;
        auto& list = s.byOwner[t.owner];
        t.ownerSlot_ = list.size();
        list.push_back(&t);
    }
    // Nothing for a timer not listed (the owner's timers were removed, or it was listed by a world gone).
    static void remove(State& s, Timed& t) {
        if (t.ownerSlot_ == Timed::kUnindexed) return;
        const std::size_t slot = t.ownerSlot_;
        t.ownerSlot_ = Timed::kUnindexed;
        auto it = s.byOwner.find(t.owner);
        if (it == s.byOwner.end() || slot >= it->second.size() || it->second[slot] != &t) return;
        auto& list = it->second;
        list[slot] = list.back();
        list[slot]->ownerSlot_ = slot;
        // An emptied list stays for the owner's next timer (a worker restarts its own again and again);
        // the owner's destroy erases it.
        list.pop_back();
    }
    static void removeOwner(State& s, std::uint64_t owner) {
        auto it = s.byOwner.find(owner);
        if (it == s.byOwner.end()) return;
        for (Timed* t : it->second) {
            t->where_ = Timed::Where::none;
            t->ownerSlot_ = Timed::kUnindexed;
        }
        s.byOwner.erase(it);
    }
};

Timed::Timed(double delay_, Callback fn, std::uint64_t ownerSerial)
    : delay(delay_), owner(ownerSerial), _callback(std::move(fn)) {}

void Timed::callback() {
    // The function runs moved out of its timer, so it may give the timer a new one while it runs; it
    // goes back unless it did. A move, unlike a copy, costs a function with large captures nothing.
    if (!_callback) return;
    Callback fn = std::move(_callback);
    AtExit restore{[&] {
        if (!_callback) _callback = std::move(fn);
    }};
    fn(*this);
}

void Timed::update(double seconds) {
    if (elapsed < delay) {
        elapsed += seconds;
        if (elapsed >= delay) {
            AtExit done{[this] { invalidate(); }};
            callback();
        }
    }
}

void LoopedTimed::update(double seconds) {
    if (elapsed < delay) {
        elapsed += seconds;
        if (elapsed >= delay) {
            // missed periods are not caught up; what ran on past the last one carries over. The
            // remainder at once: subtracting a tiny delay step by step may never get below it.
            AtExit done{[this] { elapsed = std::fmod(elapsed, delay); }};
            callback();
        }
    }
}

// Leaves the timer's entry in its vector: the tick skips it and compacts the vectors, so nothing is
// erased while a tick walks them.
void Timed::invalidate() { where_ = Where::none; }

TimedPtr addTimer(TimedPtr t) {
    createTimedUpdaterIfNeeded();
    auto& s = state();
    t->where_ = Timed::Where::pending;
    TimerIndex::add(s, *t);
    s.pending.push_back(t);
    return t;
}

TimedPtr createTimedEvent(double delay, Callback fn, std::uint64_t ownerSerial) {
    return addTimer(std::make_shared<Timed>(delay, std::move(fn), ownerSerial));
}

TimedPtr createLoopedTimedEvent(double delay, Callback fn, std::uint64_t ownerSerial) {
    return addTimer(std::make_shared<LoopedTimed>(delay, std::move(fn), ownerSerial));
}

bool restartTimedEvent(const TimedPtr& timer, double delay) {
    if (!timer || timer->isActive() || timer.use_count() != 1) return false;
    timer->elapsed = 0;
    timer->delay = delay;
    addTimer(timer);
    return true;
}

void removeAllTimedEventsWithObject(std::uint64_t ownerSerial) {
    if (ownerSerial == 0) return;
    TimerIndex::removeOwner(state(), ownerSerial);
}

void createTimedUpdaterIfNeeded() {
    auto& s = state();
    if (auto d = s.driver.lock(); d && d->isAlive()) return;
    s.driver.reset();
    // The driver adopts itself while it is constructed.
    auto container = game().host.world->createGameObject("timed_updater");
    if (!container || !container->getScriptObj()) print("timed: the host made no timer driver");
}

void TimedUpdater::postConstruct() {
    BaseObject::postConstruct();
    if (_container) _container->createTimedEventsUpdater();
    auto& s = state();
    if (auto d = s.driver.lock(); !d || !d->isAlive()) s.driver = shared_from_this();
}

void TimedUpdater::destroy() {
    auto& s = state();
    const bool wasDriver = s.driver.lock().get() == this;
    BaseObject::destroy();
    if (!wasDriver) return;
    s.driver.reset();
    // Removed in the middle of play, it hands the timers to a new driver at once. One removed before
    // its first tick goes with a world that is being torn down; the next world's first timer makes one.
    if (ticked_ && anyActive()) createTimedUpdaterIfNeeded();
}

void TimedUpdater::addNewTimeds() {
    auto& s = state();
    for (auto& t : s.pending) {
        if (t->where_ != Timed::Where::pending) {
            TimerIndex::remove(s, *t);
            continue;
        }
        t->where_ = Timed::Where::running;
        s.running.push_back(std::move(t));
    }
    s.pending.clear();
}

namespace {
constexpr std::size_t kTimersAhead = 8;
} // namespace

bool TimedUpdater::update(double seconds) {
    auto& s = state();
    // Timers advance once per frame: a second driver object, should the host make one, stays idle.
    if (s.driver.lock().get() != this) return true;
    ticked_ = true;
    addNewTimeds();
    // Timers made by a callback go to the pending set and wait for the next tick. A callback that
    // raises does not hold up the others: the first error goes on to the host once the tick is done.
    // One pass: the timers still running close up at the front, in their order, and the ones that
    // ended go at the end; every entry stays a timer meanwhile, for a callback that looks at them.
    std::exception_ptr raised;
    const std::size_t n = s.running.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
#if defined(__GNUC__)
        // Timers lie apart on the heap, and a large base's do not stay in the cache from frame to
        // frame: the ones ahead are fetched while this one runs.
        if (i + kTimersAhead < n) __builtin_prefetch(s.running[i + kTimersAhead].get());
#endif
        Timed* t = s.running[i].get();
        if (t->where_ == Timed::Where::running) {
            try {
                t->update(seconds);
            } catch (...) {
                if (!raised) raised = std::current_exception();
                else print("timed: a timer callback raised: " + describe(std::current_exception()));
            }
        }
        if (t->where_ != Timed::Where::running) {
            TimerIndex::remove(s, *t);
            continue;
        }
        if (kept != i) std::swap(s.running[kept], s.running[i]);
        ++kept;
    }
    s.running.erase(s.running.begin() + static_cast<std::ptrdiff_t>(kept),
                    s.running.begin() + static_cast<std::ptrdiff_t>(n));
    if (raised) std::rethrow_exception(raised);
    return true;
}

} // namespace timed

} // namespace starbase
