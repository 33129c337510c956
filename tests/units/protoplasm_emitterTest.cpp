// The protoplasm emitter: its choice of a friendly ground troop, its waits, the shield pass around its
// target, its ray and aura, and that none of its effects outlives what it is drawn to.

#include <gtest/gtest.h>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "support/UnitStandIns.h"
#include "units/UnitsFixture.h"
#include "units/army/protoplasm_emitter.h"
#include "units/army/space_marine.h"

using namespace starbase;

namespace {

// The pattern is used as it stands, with its %02d unfilled, as the key under which the live
// sprites are looked up, so it must match the emitter's own text character for character.
constexpr const char* kRay = "protoplasmemmiter_fx_laser_000%02d.png";
constexpr const char* kAura = "Aura_000%02d.png";
constexpr const char* kFind = "ProtoplasmEmitter:findNewTarget()";

class protoplasm_emitterTest : public UnitsTest {
protected:
    // The base fixture is set up first because the lines after it work on its tables and classes.
    // The damage figure is set before any emitter exists; the shield test needs it above zero,
    // since the shield value is compared with the emitter's damage.
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>();
        sim.gameState.unitTable.figures(units::utProtoplasmemitter, 1).dps = 50;
    }
    // The level comes before the deployment, because deploying already starts the first search for
    // a target.
    std::shared_ptr<ProtoplasmEmitter> emitter(Vec2 cell) {
        auto e = create<ProtoplasmEmitter>("protoplasm_emitter");
        e->setLevel(1);
        e->deploy(cell);
        return e;
    }
    std::shared_ptr<SpaceMarine> marine(Vec2 cell) {
        auto m = create<SpaceMarine>("space_marine");
        m->setLevel(1);
        m->deploy(cell);
        return m;
    }
    // A unit of the attacker's side that stays where it is put.
    std::shared_ptr<stand_in::Walker> ally(Vec2 cell, int walker = pathFinder::kDefaulWalker) {
        // Being on the attacker's side makes the unit a friend of the emitter; the walker kind
        // then decides whether it can be chosen as target or only be shielded.
        auto w = create<stand_in::Walker>("test_ground_unit", cell);
        w->enemy = true;
        w->walker = walker;
        return w;
    }
    std::size_t rays() const { return sim.sprites.live(kRay).size(); }
    std::size_t auras() const { return sim.sprites.live(kAura).size(); }
};

TEST_F(protoplasm_emitterTest, WithoutAGroundAllyItSearchesEverySecondAndTakesTheFirstThatComes) {
    auto e = emitter({10, 10});
    ally({12, 10}, pathFinder::kFlyWalker); // flying units are never chosen
    // 50 frames of 0.05 s make 2.5 s, so the searches fall at 0, 1 and 2 s. Stopping halfway to
    // the next one keeps the count of 3 clear of rounding at a full second.
    sim.frames(50, 0.05);
    EXPECT_EQ(logs(kFind), 3u) << "at the deployment and after each second";
    EXPECT_EQ(rays(), 0u);
    EXPECT_FALSE(e->getTarget());

    auto m = marine({14, 10});
    const auto mark = sim.journal.mark();
    // A search is at most one second away, and the limit adds one frame to that. The flight goes
    // to the marine's own cell.
    EXPECT_TRUE(runUntil([&] { return sim.journal.count("Path.gotoPos(\"protoplasm_emitter\", (14, 10))", mark) > 0; }, 1.05));
    EXPECT_EQ(e->getTarget(), m);
}

TEST_F(protoplasm_emitterTest, EveryUnitCloserThanFourCellsToTheTargetIsShieldedWithTheEmittersDamage) {
    auto m = marine({10, 10});
    // Distances from the marine at (10, 10) are 3.9 for the flyer, exactly 4 for the edge unit and
    // 6 for the far one, so the limit is tested from both sides.
    auto flyer = ally({13.9, 10}, pathFinder::kFlyWalker);
    auto edge = ally({10, 14});
    auto far = ally({16, 10});
    auto e = emitter({10, 10});
    ASSERT_TRUE(runUntil([&] { return m->isShildActive(); }));
    const double value = e->getDamage();
    // Without this check a damage of 0 would let the equalities below pass with no shield given at
    // all.
    EXPECT_GT(value, 0);
    EXPECT_DOUBLE_EQ(m->getShild(), value);
    EXPECT_DOUBLE_EQ(flyer->getShild(), value) << "either walker kind";
    EXPECT_DOUBLE_EQ(e->getShild(), value) << "the emitter itself hovers within the circle";
    EXPECT_FALSE(edge->isShildActive()) << "exactly 4 cells away";
    EXPECT_FALSE(far->isShildActive());
    EXPECT_TRUE(e->isMyPatient(m.get()) && e->isMyPatient(flyer.get()));
    EXPECT_FALSE(e->isMyPatient(edge.get()));

    // one ray and one aura, which grows threefold in a second and stays on the marine
    EXPECT_EQ(rays(), 1u);
    EXPECT_EQ(auras(), 1u);
    auto aura = sim.effects.live(sim.sprites.live(kAura).front());
    ASSERT_EQ(aura.size(), 1u);
    EXPECT_TRUE(aura.front()->has(sim::SimAffector::Kind::followPosition));
    EXPECT_EQ(aura.front()->scaleAt(aura.front()->createdAt + 1), Vec2(3, 3));
    auto ray = sim.effects.live(sim.sprites.live(kRay).front());
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_TRUE(ray.front()->has(sim::SimAffector::Kind::stretchSprites));

    // each attack start fills the shields again, whatever is left of them; a unit that left loses its own
    m->setShild(1);
    // The flyer is now about 14 cells from the marine. Its shield is not expected to go at the
    // move itself, but by the time the next attack start has refilled the marine's.
    flyer->setPosition({20, 20});
    ASSERT_TRUE(runUntil([&] { return m->getShild() > 1; }, 1.5)) << "the next attack start";
    EXPECT_DOUBLE_EQ(m->getShild(), value);
    EXPECT_FALSE(flyer->isShildActive());
    EXPECT_EQ(rays(), 1u) << "no second ray while one plays";
}

TEST_F(protoplasm_emitterTest, ATargetThatDiesIsGivenUpAndAnotherChosen) {
    auto m = marine({10, 10});
    // Two cells from the marine, this unit is a patient at first and the next target later. Its
    // shield is asserted before the death, so that the later drop means something.
    auto next = ally({10, 12});
    auto e = emitter({10, 10});
    ASSERT_TRUE(runUntil([&] { return rays() == 1u; }));
    ASSERT_TRUE(next->isShildActive());
    // The hit has to go through the shield as well as the health, hence the large number.
    m->receiveDamage(100000);
    const auto mark = sim.journal.mark();
    // The wait ends as the new flight begins, before a ray or aura is drawn to the new target.
    // That is why both counts are 0 here although the emitter has a target again.
    ASSERT_TRUE(runUntil([&] { return sim.journal.count("Path.gotoPos(\"protoplasm_emitter\", (10, 12))", mark) > 0; }, 3));
    EXPECT_EQ(rays(), 0u);
    EXPECT_EQ(auras(), 0u);
    EXPECT_FALSE(next->isShildActive()) << "the shields drop with the target";
    EXPECT_EQ(e->getTarget(), next);
}

TEST_F(protoplasm_emitterTest, APatientOrTargetLeavingTheMapIsSkippedAndNoEffectOutlivesIt) {
    auto m = marine({10, 10});
    auto patient = ally({11, 10});
    auto next = marine({12, 12});
    auto e = emitter({10, 10});
    ASSERT_TRUE(runUntil([&] { return rays() == 1u && patient->isShildActive(); }));
    patient->removeSelf();
    // Each removal gets its own frame, so the emitter first runs with a patient gone and its
    // target still there, and only then with the target gone too.
    sim.frame(0.05);
    m->removeSelf();
    sim.frame(0.05);
    EXPECT_EQ(rays(), 0u) << "the ray to a unit that has gone goes at once";
    EXPECT_EQ(auras(), 0u);
    EXPECT_TRUE(sim.effects.reachingGone().empty());
    ASSERT_TRUE(runUntil([&] { return e->getTarget() == next; }, 3));
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();

    // the emitter's own removal takes its ray, aura and hover with it
    ASSERT_TRUE(runUntil([&] { return rays() == 1u; }));
    e->removeSelf();
    sim.frame(0.05);
    // Both counts are unsigned, so a sum of 0 means that each is 0.
    EXPECT_EQ(rays() + auras(), 0u);
    EXPECT_TRUE(sim.effects.reachingGone().empty());
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();
}

TEST_F(protoplasm_emitterTest, AUnitAnotherEmitterShieldsIsWaitedForASecond) {
    auto m = marine({10, 10});
    auto first = emitter({10, 10});
    ASSERT_TRUE(runUntil([&] { return m->isShildActive(); }));
    // Both emitters log the same type name and the same cell, so the first one's flight must lie
    // before the mark or it would be taken for the second's.
    const auto mark = sim.journal.mark();
    auto second = emitter({20, 10});
    const std::string flight = "Path.gotoPos(\"protoplasm_emitter\", (10, 10))";
    // The two limits bracket the one second wait: no flight within 0.95 s, then one within the
    // next 0.1 s.
    EXPECT_FALSE(runUntil([&] { return sim.journal.count(flight, mark) > 0; }, 0.95));
    EXPECT_TRUE(runUntil([&] { return sim.journal.count(flight, mark) > 0; }, 0.1)) << "then it flies there";

    // paused while it waits: nothing runs after the pause
    auto third = emitter({25, 10});
    const auto paused = sim.journal.mark();
    third->pause();
    // 40 frames of 0.05 s are 2 s, twice the wait, so a timer left running by the pause would
    // show. The mark lies after the second emitter's flight, which has the same text.
    sim.frames(40, 0.05);
    EXPECT_EQ(sim.journal.count("Path.gotoPos(\"protoplasm_emitter\", (10, 10))", paused), 0u);
}

TEST_F(protoplasm_emitterTest, InAReplayTheTargetIsTheRegisteredUnitOfTheId) {
    auto m = spawned<BaseArmy>(units::utMarine, {10, 10});
    // The id is optional and is dereferenced below, so the test stops here if the unit or its id
    // is absent.
    ASSERT_TRUE(m && m->getUID());
    auto e = emitter({12, 12});
    // The flag is static and shared by the army units, so it is put back at the end for the tests
    // that follow. The checks in between are EXPECTs, which do not leave the function when they
    // fail.
    BaseArmy::msIsReplayMode() = true;
    e->replay_setTargetByUID(*m->getUID());
    EXPECT_EQ(e->getTarget(), m);
    EXPECT_TRUE(e->hasTargetInRange()) << "any target set is in range in a replay";
    e->replay_setTargetByUID(host::kNoUid);
    EXPECT_FALSE(e->getTarget());
    // The target is already empty at this point; an id with no unit registered must leave it so.
    e->replay_setTargetByUID(9999);
    EXPECT_FALSE(e->getTarget());
    BaseArmy::msIsReplayMode() = false;
}

} // namespace
