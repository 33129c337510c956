/*
 * Checks the timed module by stepping a simulated world frame by frame and recording the frame on
 * which callbacks fire. Timers come from createTimedEvent or createLoopedTimedEvent, and a game
 * object named timed_updater, created on demand, drives them while sim.frame runs. The fixture
 * counts frames in tick, and noteTick stores that count from inside a callback, so many
 * expectations are plain lists of frame numbers. The cases cover firing times, removal by owner,
 * callbacks that throw or alter timers, and timers whose driver or world goes away.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/base_object.h"
#include "core/objects.h"
#include "core/timed.h"
#include "sim/Journal.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class timedTest : public SimTest {
protected:
    int tick = 0;
    // Counts before stepping, so a callback that runs inside the first frame sees tick 1. A direct
    // call to sim.frame would leave the recorded numbers behind.
    void frame(double dt) {
        ++tick;
        sim.frame(dt);
    }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // A callback that notes the tick it fired on.
    timed::Callback noteTick(std::vector<int>& ticks) {
        // The vector is captured by reference and must outlive the timer. The tick is read when
        // the timer fires, not when it is made.
        return [this, &ticks](timed::Timed&) { ticks.push_back(tick); };
    }
};

TEST_F(timedTest, OneShotFiresOnceOnTheTickThatReachesItsDelayInEveryMode) {
    for (const auto mode : {DoruVizu::modeOwn, DoruVizu::modeAttack, DoruVizu::modeReplay, DoruVizu::modeDeveloper}) {
        SCOPED_TRACE(mode);
        sim.world.teardownWorld();
        sim.state.mode = mode;
        tick = 0;
        std::vector<int> fired;
        auto t = timed::createTimedEvent(1.0, noteTick(fired));
        // Three frames reach only 0.9 and the fourth reaches 1.2, hence tick 4. The other four
        // frames would expose a second firing.
        frames(8, 0.3);
        EXPECT_EQ(fired, std::vector<int>{4}); // elapsed 1.2
        EXPECT_FALSE(t->isActive());
    }
}

TEST_F(timedTest, LoopedTimerFiresAtMostOncePerTickAndCarriesTheRest) {
    std::vector<int> fired;
    auto longTick = timed::createLoopedTimedEvent(1.0, noteTick(fired));
    // One frame spans two whole periods, yet the callback runs once: 2.5 leaves 0.5 after both
    // periods are taken off, and the missed firing is not made up later.
    frame(2.5);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_NEAR(longTick->getTimeElapsed(), 0.5, 1e-9);
    EXPECT_NEAR(longTick->getTimeLeft(), 0.5, 1e-9);
    // This timer writes to the same vector, so it has to stop before the next case begins.
    longTick->invalidate();

    fired.clear();
    tick = 0;
    timed::createLoopedTimedEvent(1.0, noteTick(fired));
    frames(10, 0.4);
    // With steps of 0.4 the timer fires at 1.2 and keeps 0.2, then fires at 1.0 two frames later.
    // Dropping the remainder would give 3, 6, 9 instead.
    EXPECT_EQ(fired, (std::vector<int>{3, 5, 8, 10}));

    // a period far below the frame's length: still one firing and a remainder below the period
    int tiny = 0;
    // In double arithmetic 0.016 - 1e-20 is still 0.016, so taking the period off repeatedly would
    // never bring the elapsed time below it.
    auto fast = timed::createLoopedTimedEvent(1e-20, [&](timed::Timed&) { ++tiny; });
    frames(2, 0.016);
    EXPECT_EQ(tiny, 2);
    EXPECT_LT(fast->getTimeElapsed(), 1e-20);
}

TEST_F(timedTest, TimerMadeDuringATickWaitsForTheNext) {
    std::vector<int> fired;
    // The inner delay is far shorter than any frame here, so only the rule that new timers wait
    // for the next tick keeps it from firing in frame 1.
    timed::createTimedEvent(0.5, [&](timed::Timed&) { timed::createTimedEvent(1e-6, noteTick(fired)); });
    frame(0.5);
    EXPECT_TRUE(fired.empty());
    frame(0.01);
    EXPECT_EQ(fired, std::vector<int>{2});
}

TEST_F(timedTest, RemovalByOwnerTakesPendingAndRunningTimersAndNoOthers) {
    int mine = 0, theirs = 0;
    const std::uint64_t ownerA = 101, ownerB = 102; // serial numbers
    auto running = timed::createTimedEvent(1.0, [&](timed::Timed&) { ++mine; }, ownerA);
    auto other = timed::createTimedEvent(1.0, [&](timed::Timed&) { ++theirs; }, ownerB);
    auto ownerless = timed::createTimedEvent(1.0, [&](timed::Timed&) { ++theirs; });
    frame(0.5); // the first two are running now
    // Made after the frame, so no tick has seen it yet; removal has to find timers in this state
    // as well as running ones.
    auto pending = timed::createTimedEvent(0.1, [&](timed::Timed&) { ++mine; }, ownerA);

    timed::removeAllTimedEventsWithObject(ownerA);
    timed::removeAllTimedEventsWithObject(0); // none as the owner: nothing
    EXPECT_FALSE(running->isActive());
    EXPECT_FALSE(pending->isActive());
    EXPECT_TRUE(other->isActive());
    EXPECT_TRUE(ownerless->isActive());
    // The survivors go from 0.5 to 2.0 and pass their delay of 1.0, so each adds one to theirs.
    frames(3, 0.5);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 2);
}

TEST_F(timedTest, AnOwnersTimerThatEndedAndRunsAgainIsStillRemovedWithItsOwner) {
    const std::uint64_t owner = 101; // a serial number
    int fired = 0;
    timed::TimedPtr once = timed::createTimedEvent(0.1, [&](timed::Timed&) { ++fired; }, owner);
    auto looped = timed::createLoopedTimedEvent(0.5, [&](timed::Timed&) { ++fired; }, owner);
    // The first frame fires the one-shot and the second gives the driver time to let go of it,
    // which a restart needs. The looped timer has reached only 0.2.
    frames(2, 0.1);
    ASSERT_EQ(fired, 1);
    ASSERT_TRUE(timed::restartTimedEvent(once, 0.1));
    timed::removeAllTimedEventsWithObject(owner);
    EXPECT_FALSE(once->isActive());
    EXPECT_FALSE(looped->isActive());
    // A full second would pass both delays, so an unchanged count shows that neither timer
    // survived the removal.
    frames(10, 0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(timedTest, TimerRemovedDuringATickBeforeItsTurnDoesNotFire) {
    const std::uint64_t owner = 101;
    int late = 0;
    // made first, so it runs first in the tick
    timed::createTimedEvent(0.5, [&](timed::Timed&) { timed::removeAllTimedEventsWithObject(owner); });
    timed::createTimedEvent(0.5, [&](timed::Timed&) { ++late; }, owner);
    // Both timers are due in the first frame. The second frame shows that the removed one was not
    // merely put off.
    frames(2, 0.5);
    EXPECT_EQ(late, 0);
}

TEST_F(timedTest, DelayOfZeroOrLessNeverFiresButStaysUntilRemoved) {
    const std::uint64_t owner = 101;
    int fired = 0;
    auto zero = timed::createTimedEvent(0, [&](timed::Timed&) { ++fired; }, owner);
    auto negative = timed::createLoopedTimedEvent(-1, [&](timed::Timed&) { ++fired; }, owner);
    // Five seconds pass without a firing, even for the looped timer with a negative period, and
    // neither timer ends by itself.
    frames(5, 1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(zero->isActive());
    EXPECT_TRUE(negative->isActive());
    timed::removeAllTimedEventsWithObject(owner);
    EXPECT_FALSE(zero->isActive());
    EXPECT_FALSE(negative->isActive());
}

TEST_F(timedTest, CallbackMayMakeANewTimerWithTheSameOwner) {
    const std::uint64_t owner = 101;
    int second = 0;
    // The new timer is added under the same owner while the driver is still handling the old one.
    // It fires in frame 2, and frame 3 would show a repeat.
    timed::createTimedEvent(
        0.5, [&](timed::Timed&) { timed::createTimedEvent(0.5, [&](timed::Timed&) { ++second; }, owner); }, owner);
    frames(3, 0.5);
    EXPECT_EQ(second, 1);
}

TEST_F(timedTest, OneDriverMadeOnFirstUseAndAgainAfterItsWorldWent) {
    EXPECT_EQ(sim.world.count("timed_updater"), 0u);
    timed::createTimedEvent(5, [](timed::Timed&) {});
    timed::createLoopedTimedEvent(5, [](timed::Timed&) {});
    EXPECT_EQ(sim.journal.count("createGameObject(\"timed_updater\")"), 1u);
    EXPECT_TRUE(sim.journal.contains("createTimedEventsUpdater(\"timed_updater\")"));

    sim.world.teardownWorld();
    EXPECT_EQ(sim.world.count("timed_updater"), 0u);
    int fired = 0;
    timed::createTimedEvent(0.5, [&](timed::Timed&) { ++fired; });
    // The journal keeps its entries across the teardown, so the count covers both creations: one
    // in the old world and one in the new.
    EXPECT_EQ(sim.journal.count("createGameObject(\"timed_updater\")"), 2u);
    frame(0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(timedTest, SecondDriverObjectStaysIdle) {
    std::vector<int> fired;
    timed::createTimedEvent(1.0, noteTick(fired));
    sim.world.spawn("timed_updater", {}); // as a scene might hold one
    EXPECT_EQ(sim.world.count("timed_updater"), 2u);
    // If both objects advanced the timer, it would gain 0.6 per frame and fire on tick 2 instead
    // of tick 4.
    frames(5, 0.3);
    EXPECT_EQ(fired, std::vector<int>{4});
}

TEST_F(timedTest, ARaisingCallbackEndsItsTimerAndHoldsUpNoOther) {
    expectHostErrors(); // it checks the host's refusals itself
    std::vector<std::string> fired;
    auto note = [&](std::string name) { return [&fired, name](timed::Timed&) { fired.push_back(name); }; };
    auto raising = [&](std::string name) {
        return [&fired, name](timed::Timed&) {
            fired.push_back(name);
            throw std::runtime_error(name + " failed");
        };
    };
    auto oneShot = timed::createTimedEvent(0.5, raising("one-shot"));
    int loops = 0;
    auto looped = timed::createLoopedTimedEvent(1.0, [&](timed::Timed&) {
        fired.push_back("looped");
        // Only the first firing throws, so the later frames can show that a looped timer goes on
        // after an error, whereas a one-shot ends.
        if (++loops == 1) throw std::runtime_error("looped failed");
    });
    auto second = timed::createTimedEvent(0.5, raising("second"));
    auto after = timed::createTimedEvent(0.5, note("after"));
    auto later = timed::createTimedEvent(1.0, note("later"));

    frame(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"one-shot", "second", "after"}));
    EXPECT_FALSE(oneShot->isActive());
    EXPECT_FALSE(second->isActive());
    // the first error reaches the host as it escapes the tick; the next ones go to the log
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"update: one-shot failed"});
    EXPECT_TRUE(sim.journal.containsLog("timed: a timer callback raised: second failed"));

    fired.clear();
    // The looped timer fires at 1.0 and 2.0, and its throw at 1.0 does not stop later from firing
    // in the same frame. At 2.5 it holds 0.5 again.
    frames(4, 0.5); // 1.0, 1.5, 2.0, 2.5
    EXPECT_EQ(fired, (std::vector<std::string>{"looped", "later", "looped"}));
    EXPECT_TRUE(looped->isActive());
    EXPECT_NEAR(looped->getTimeElapsed(), 0.5, 1e-9) << "it keeps its period";
    EXPECT_EQ(sim.journal.errors().size(), 2u);
    EXPECT_EQ(sim.journal.errors().back(), "update: looped failed");
}

TEST_F(timedTest, ARaisingTimerDoesNotHoldUpTheSceneFollowUp) {
    expectHostErrors(); // it checks the host's refusals itself
    // made in the world being loaded: a timer of the world before would go with it
    sim.scene.loadBase(sim::SimScene::Step::unloadAndPreload);
    timed::createTimedEvent(1e-6, [](timed::Timed&) { throw std::runtime_error("boom"); });
    sim.scene.continueTo(sim::SimScene::Step::afterSceneLoaded);
    // Taken just before the last step, so that gameStartListenInput calls made earlier in the load
    // are not counted.
    const auto mark = sim.journal.mark();
    sim.scene.continueTo(sim::SimScene::Step::followUp); // its first tick
    EXPECT_EQ(sim.journal.count("gameStartListenInput", mark), 1u);
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"update: boom"});
}

TEST_F(timedTest, ACallbackMayGiveItsOwnTimerANewFunction) {
    std::vector<std::string> heard;
    auto t = timed::createLoopedTimedEvent(0.5, [&heard, text = std::string(64, 'a')](timed::Timed& self) {
        // The assignment replaces the function that is running, so its captures must be kept alive
        // until it returns. At 64 characters the text normally lies on the heap, where a read
        // after destruction is more likely to show.
        self._callback = [&heard](timed::Timed&) { heard.push_back("replacement"); };
        heard.push_back(text.substr(0, 3)); // read after the replacement
    });
    frames(2, 0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"aaa", "replacement"}));
    t->invalidate();
}

TEST_F(timedTest, TimersGoOnWhenTheirDriverIsRemovedWithEveryObject) {
    std::vector<int> fired;
    timed::createLoopedTimedEvent(1.0, noteTick(fired));
    frame(0.5);
    for (const auto& object : objects::getObjects()) object->removeSelf();
    frame(0.5); // the driver goes at the end of this frame
    EXPECT_EQ(fired, std::vector<int>{2});
    // The loop fired at 1.0 on tick 2, so ticks 4 and 6 show that no frame was lost or counted
    // twice when a new driver took over.
    frames(4, 0.5);
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(sim.world.count("timed_updater"), 1u);
    EXPECT_EQ(sim.journal.count("createGameObject(\"timed_updater\")"), 2u);
}

TEST_F(timedTest, AnEndedTimerRunsAgainOnceTheDriverHasLetGoOfIt) {
    std::vector<int> fired;
    timed::TimedPtr t = timed::createTimedEvent(0.5, noteTick(fired));
    EXPECT_FALSE(timed::restartTimedEvent(t, 1.0)) << "still pending";
    frame(0.5);
    EXPECT_EQ(fired, std::vector<int>{1});
    ASSERT_TRUE(timed::restartTimedEvent(t, 1.0)) << "ended, and held by nobody else";
    EXPECT_TRUE(t->isActive());
    EXPECT_FALSE(timed::restartTimedEvent(t, 1.0)) << "running again";
    // The restart counts from zero with the new delay: 0.4, 0.8, 1.2, so it fires on tick 4.
    frames(3, 0.4);
    EXPECT_EQ(fired, (std::vector<int>{1, 4}));

    // from its own callback it is still held by the driver; a dropped one waits until the driver lets go
    bool again = true;
    timed::TimedPtr self;
    // The callback refers to self by reference because the pointer is assigned only after the
    // timer is made. As again starts out true, a false value proves that the callback ran and was
    // refused.
    self = timed::createTimedEvent(0.1, [&](timed::Timed&) { again = timed::restartTimedEvent(self, 0.1); });
    frame(0.1);
    EXPECT_FALSE(again);
    const std::uint64_t owner = 101; // a serial number
    timed::TimedPtr dropped = timed::createTimedEvent(1.0, noteTick(fired), owner);
    timed::removeAllTimedEventsWithObject(owner);
    EXPECT_FALSE(timed::restartTimedEvent(dropped, 1.0));
    // This frame lets the driver drop the removed timer; only then is the restart accepted, and it
    // fires one frame later.
    frame(0.1);
    EXPECT_TRUE(timed::restartTimedEvent(dropped, 0.1));
    frame(0.1);
    EXPECT_EQ(fired.back(), tick);
}

} // namespace
