#include "core/timed.h"

#include <cmath>

#include "core/Game.h"
#include "core/log.h"
#include "host/World.h"

namespace timed {

namespace {
State& state() { return game().timed(); }
} // namespace

Timed::Timed(double delay_, Callback fn, const void* owner) : delay(delay_), _callback(std::move(fn)), obj(owner) {}

void Timed::callback() {
    if (_callback) _callback(*this);
}

void Timed::update(double seconds) {
    if (elapsed < delay) {
        elapsed += seconds;
        if (elapsed >= delay) {
            callback();
            invalidate();
        }
    }
}

void LoopedTimed::update(double seconds) {
    if (elapsed < delay) {
        elapsed += seconds;
        if (elapsed >= delay) {
            callback();
            // missed periods are not caught up; what ran on past the last one carries over. The
            // remainder at once: subtracting a tiny delay step by step may never get below it.
            elapsed = std::fmod(elapsed, delay);
        }
    }
}

// Leaves the timer's entry in its vector: the tick skips it and compacts the vectors, so nothing is
// erased while a tick walks them.
void Timed::invalidate() { where_ = Where::none; }

TimedPtr addTimer(TimedPtr t) {
    createTimedUpdaterIfNeeded();
    t->where_ = Timed::Where::pending;
    state().pending.push_back(t);
    return t;
}

TimedPtr createTimedEvent(double delay, Callback fn, const void* owner) {
    return addTimer(std::make_shared<Timed>(delay, std::move(fn), owner));
}

TimedPtr createLoopedTimedEvent(double delay, Callback fn, const void* owner) {
    return addTimer(std::make_shared<LoopedTimed>(delay, std::move(fn), owner));
}

void removeAllTimedEventsWithObject(const void* owner) {
    if (!owner) return;
    auto& s = state();
    for (auto* set : {&s.pending, &s.running})
        for (auto& t : *set)
            if (t->obj == owner) t->where_ = Timed::Where::none;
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

void TimedUpdater::addNewTimeds() {
    auto& s = state();
    for (auto& t : s.pending) {
        if (t->where_ != Timed::Where::pending) continue;
        t->where_ = Timed::Where::running;
        s.running.push_back(std::move(t));
    }
    s.pending.clear();
}

bool TimedUpdater::update(double seconds) {
    auto& s = state();
    // Timers advance once per frame: a second driver object, should the host make one, stays idle.
    if (s.driver.lock().get() != this) return true;
    addNewTimeds();
    // Timers made by a callback go to the pending set and wait for the next tick.
    const std::size_t n = s.running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timed* t = s.running[i].get();
        if (t->where_ != Timed::Where::running) continue;
        t->update(seconds);
    }
    std::erase_if(s.running, [](const TimedPtr& t) { return t->where_ != Timed::Where::running; });
    return true;
}

} // namespace timed
