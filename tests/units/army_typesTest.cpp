// The troop types' own attacks on the sim clock: when each deals its damage and how much, the salvos'
// projectiles that land after their troop has gone, the battlecruiser's beam, the helicopter's crash and
// the robomine's blast.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimReplay.h"
#include "sim/SimSound.h"
#include "units/UnitsFixture.h"
#include "units/army/battlecruiser.h"
#include "units/army/space_marine.h"

using namespace starbase;

namespace {

constexpr double kDt = 0.01;
constexpr double kDamage = 12; // of one attack: 12 per second, one attack a second

class army_typesTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>();
        // Only the figures of level 1 are set, so the tests rely on spawned() using level 1 by
        // default. No favourite target and a factor of 1 keep the damage at 12 whatever building
        // is hit.
        for (int ut = 0; ut < units::numUnitTypes; ++ut) {
            auto& f = sim.gameState.unitTable.figures(ut, 1);
            f.attackSpeed = 1;
            f.dps = kDamage;
            f.splash = 1;
            f.favoriteTarget = Building::bgNone;
            f.favoriteCoef = 1;
        }
    }
    // The health comes from the host's record, looked up by the building's uid, so the building
    // must exist and have one.
    double healthOf(const BaseBuildingPtr& b) { return sim.gameState.record(*b->getUID())->health; }
    std::size_t liveOf(const std::string& mask) const { return sim.sprites.live(mask).size(); }
    // Frames until the troop's first attack starts: the sim time it started at, or a negative time.
    double untilAttack(const std::shared_ptr<BaseArmy>& t, double limit = 5) {
        // The uid in the line tells this troop's attack from those of others on the map. The troop
        // must not be null.
        const std::string started = "unitAttack(" + std::to_string(*t->getUID()) + ")";
        // The journal is looked at before each frame, so an attack begun during the landing is
        // found without moving the clock. The time returned is the clock at the end of the frame
        // that started the attack; callers check for the negative result before they use it.
        for (double now = 0; now < limit; now += kDt) {
            if (sim.journal.count(started)) return sim.effects.clock();
            sim.frame(kDt);
        }
        return -1;
    }
};

// --- damage and its timing -----------------------------------------------------------------------------------

TEST_F(army_typesTest, EachTypeDealsItsAttacksDamageAtTheAttackStartOrWhenItsProjectilesLand) {
    // The number of projectiles depends on the memory level: the grenadier throws its second
    // grenade, 0.1 s after the first, only at the high one.
    sim.state.memLevel = PerfLevel::high;
    const struct {
        int unitType;
        double speed; // of its projectiles, cells per second; none where the damage lands at the start
        // For the buggy 0.3 is the latest case: it fires three or four rockets 0.1 s apart, by a
        // draw this test does not seed.
        double lastLaunch = 0; // the salvo's last projectile leaves this late
    } cases[] = {{units::utMarine, 0},          {units::utLightRobot, 0}, {units::utRider, 0},
                 {units::utHeavyRobot, 0},      {units::utBattleCruiser, 0}, {units::utRoboMine, 0},
                 {units::utBuggy, 10, 0.3},     {units::utGrenadier, 5, 0.1}, {units::utHelicopter, 5, 0.2}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(sim.gameState.unitTable.getUnitTypeName(c.unitType));
        // three rows of three bases on the map
        const double x = 4 + 12 * (i % 3), y = 4 + 12 * (i / 3);
        ++i;
        auto hq = place("headquarters", {x, y}); // centre (x + 1.5, y + 1.5)
        const double before = healthOf(hq);
        auto t = spawned(c.unitType, {x - 1, y + 2});
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->getDamage(), kDamage);
        const double start = untilAttack(t);
        ASSERT_GE(start, 0) << "it attacked";
        if (c.speed == 0) {
            EXPECT_DOUBLE_EQ(before - healthOf(hq), kDamage) << "the whole damage as the attack starts";
        } else {
            EXPECT_EQ(healthOf(hq), before) << "nothing before the first projectile lands";
            // each flies the distance from the troop to the target's centre at its speed; the first leaves
            // at once
            const Vec2 d = t->getCenterPosition() - hq->getCenterPosition();
            const double flight = std::hypot(d.x, d.y) / c.speed;
            std::size_t flights = 0;
            for (const auto& gs : sim.effects.live())
                for (const auto& a : gs->affectors)
                    if (a.affector->isFlight()) {
                        ++flights;
                        // The span from t0 to t1 leaves the launch delay out, so the later
                        // projectiles of a salvo must show the same flight time as the first.
                        EXPECT_NEAR(a.affector->t1 - a.affector->t0, flight, 1e-9);
                    }
            EXPECT_GT(flights, 0u);
            double firstHit = -1;
            // The wait covers the last projectile too: for the buggy it runs 0.35 s past the first
            // one's flight, so the whole salvo has landed before the damage is added up.
            while (sim.effects.clock() < start + flight + c.lastLaunch + 0.05) {
                sim.frame(kDt);
                // The first drop in health is noted once, at the end of a frame. It can thus be up
                // to one frame later than the landing, which is why the check below allows kDt.
                if (firstHit < 0 && healthOf(hq) < before) firstHit = sim.effects.clock();
            }
            EXPECT_NEAR(firstHit - start, flight, kDt + 1e-9) << "the first lands after its flight";
            EXPECT_NEAR(before - healthOf(hq), kDamage, 1e-9) << "the shares add up to the attack's damage";
        }
        // nothing more until the next attack, a second after the first
        const double landed = healthOf(hq);
        while (sim.effects.clock() < start + 0.95) sim.frame(kDt);
        EXPECT_EQ(healthOf(hq), landed);
    }
}

TEST_F(army_typesTest, TheGrenadierThrowsOneGrenadeWithTheWholeDamageOnADeviceShortOfMemory) {
    sim.state.memLevel = PerfLevel::med;
    auto hq = place("headquarters", {20, 20});
    const double before = healthOf(hq);
    auto t = spawned(units::utGrenadier, {19, 22});
    ASSERT_GE(untilAttack(t), 0);
    EXPECT_EQ(liveOf("rocket_fx_000%02d.png"), 1u);
    // 60 frames are 0.6 s: enough for the grenade to land, and short of the next attack a second
    // after the first, so the damage is that of one attack.
    sim.frames(60, kDt);
    EXPECT_NEAR(before - healthOf(hq), kDamage, 1e-9);
}

TEST_F(army_typesTest, AMarineWithoutAUnitIdShootsButHarmsNothing) {
    auto hq = place("headquarters", {20, 20});
    const double before = healthOf(hq);
    // A troop made by create() has no attack group, from which spawned() gets its unit id. The
    // level and the landing must then be given by hand, in that order.
    auto t = create<BaseArmy>("space_marine", {19, 22});
    t->setLevel(1);
    t->deploy({19, 22});
    sim.frames(300, kDt);
    // Without this check the unchanged health could also mean that the marine never attacked.
    EXPECT_GT(sim.journal.count("tools_createSprite(\"spacemarine_bullet_"), 0u) << "its bullets flew";
    EXPECT_EQ(healthOf(hq), before);
}

// --- projectiles whose troop has gone ----------------------------------------------------------------------

TEST_F(army_typesTest, ARocketInFlightWhenItsTroopGoesStillHitsALiveTargetAndNothingTouchesTheTroop) {
    auto hq = place("headquarters", {20, 20});
    const double before = healthOf(hq);
    auto t = spawned(units::utHelicopter, {17, 22});
    ASSERT_GE(untilAttack(t), 0);
    // All three rocket sprites exist from the start of the attack, though the second and third
    // show only 0.1 and 0.2 s later. The troop is therefore removed while some of its salvo has
    // still to leave.
    ASSERT_EQ(liveOf("lrobot_rckt_000%02d.png"), 3u);
    t->removeSelf();
    sim.world.flush();
    sim.frames(300, kDt);
    EXPECT_NEAR(before - healthOf(hq), kDamage, 1e-9) << "every share arrived";
    EXPECT_EQ(liveOf("lrobot_rckt_000%02d.png"), 0u) << "and the rockets ended";
    EXPECT_EQ(sim.effects.liveCount(), 0u) << "with their explosions";
    // a use of the removed troop's sprites or container would be a host error, which fails the test
}

TEST_F(army_typesTest, AProjectileWhoseTargetHasGoneHarmsNothingAndEnds) {
    auto tower = place("gattling_tower", {30, 30});
    auto t = spawned(units::utBuggy, {29, 31});
    ASSERT_GE(untilAttack(t), 0);
    ASSERT_GT(liveOf("lrobot_rckt_000%02d.png"), 0u);
    // The record is fetched while the tower still stands and is held, so its health can be read
    // after the tower has gone.
    const auto record = sim.gameState.record(*tower->getUID());
    const double health = record->health;
    // The buggy goes as well, so that no new salvo starts and only the rockets already made are
    // watched.
    t->removeSelf();
    tower->removeSelf();
    sim.world.flush();
    sim.frames(100, kDt);
    EXPECT_EQ(record->health, health);
    EXPECT_EQ(liveOf("lrobot_rckt_000%02d.png"), 0u);
}

// --- the battlecruiser's beam --------------------------------------------------------------------------------

TEST_F(army_typesTest, TheBattlecruiserHitsInFullAtEachAttackUnderOneBeam) {
    auto hq = place("headquarters", {20, 20});
    const double before = healthOf(hq);
    // The mark is set before the troop lands, so its first attack is among the three counted. The
    // loop ends as the third starts, and since this damage lands at the start, the sum is already
    // 3 * 12 = 36.
    const auto mark = sim.journal.mark();
    auto t = spawned(units::utBattleCruiser, {19, 22});
    ASSERT_GE(untilAttack(t), 0);
    while (countSince(mark, "unitAttack(") < 3) sim.frame(kDt);
    EXPECT_NEAR(before - healthOf(hq), 3 * kDamage, 1e-9);
    EXPECT_EQ(liveOf("battlecruiser_fx_laser_000%02d.png"), 1u) << "one beam through the three attacks";
    EXPECT_EQ(liveOf("battlecruiser_fx_hit_000%02d.png"), 1u);
}

TEST_F(army_typesTest, TheBeamGoesAtTargetLossDeathAndDestructionButStaysAtPause) {
    // Each case ends the attack in its own way through the function, and one frame later the beam
    // and its hit effect must both be gone or both still there.
    const struct {
        const char* what;
        bool stays;
        std::function<void(BaseArmy&, const BaseBuildingPtr&)> end;
    } cases[] = {{"target lost", false, [this](BaseArmy&, const BaseBuildingPtr& b) { destroyBuilding(b); }},
                 {"death", false, [](BaseArmy& t, const BaseBuildingPtr&) { t.receiveDamage(1e9); }},
                 {"destruction", false,
                  [this](BaseArmy& t, const BaseBuildingPtr&) {
                      t.removeSelf();
                      sim.world.flush();
                  }},
                 {"pause", true, [](BaseArmy& t, const BaseBuildingPtr&) { t.pause(); }}};
    double x = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hq = place("headquarters", {x, 4});
        auto t = spawned(units::utBattleCruiser, {x - 1, 6});
        ASSERT_GE(untilAttack(t), 0);
        ASSERT_EQ(liveOf("battlecruiser_fx_laser_000%02d.png"), 1u);
        c.end(*t, hq);
        sim.frame(kDt);
        EXPECT_EQ(liveOf("battlecruiser_fx_laser_000%02d.png"), c.stays ? 1u : 0u);
        EXPECT_EQ(liveOf("battlecruiser_fx_hit_000%02d.png"), c.stays ? 1u : 0u);
        // A paused troop keeps its beam, so it is removed here, and the check after this block
        // then holds for every case.
        if (c.stays) {
            t->removeSelf();
            sim.world.flush();
        }
        EXPECT_EQ(liveOf("battlecruiser_fx_laser_000%02d.png"), 0u);
        x += 12;
    }
}

// --- the helicopter's crash ----------------------------------------------------------------------------------

TEST_F(army_typesTest, TheHelicopterCrashesAndItsBlastHurtsEveryBuildingAroundHalfwayThroughTheFall) {
    auto t = spawned(units::utHelicopter, {10, 10});
    auto near = place("wall", {11, 11});  // within twice the splash size of the crash point
    auto far = place("wall", {13, 10});   // three cells off
    // With a splash of 1 the reach is 2 cells. The mine's own cell (8, 11) is 2.24 from the crash
    // and would miss it; the cell (9, 11), at 1.41, brings it in.
    auto other = place("titan_mine", {8, 11}); // cells 8..9: (9, 11) is within reach
    const double nearBefore = healthOf(near), farBefore = healthOf(far), otherBefore = healthOf(other);
    t->pause(); // it stays where it is
    const auto mark = sim.journal.mark();
    const double died = sim.effects.clock();
    t->receiveDamage(1e9);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"explosion_small\")"), 1u);
    // This is half of the fall's 88 / 30 s, about 1.47 s after the death. The loop stops two
    // frames short of it, and the four frames that follow carry the clock past it.
    const double blast = 44.0 / 30;
    while (sim.effects.clock() < died + blast - 2 * kDt) sim.frame(kDt);
    EXPECT_EQ(healthOf(near), nearBefore) << "nothing before the wreck hits the ground";
    sim.frames(4, kDt);
    // The first of the two sounds came with the death, the second comes with the blast.
    EXPECT_EQ(countSince(mark, "GameSound_play(\"explosion_small\")"), 2u);
    EXPECT_DOUBLE_EQ(nearBefore - healthOf(near), kDamage);
    EXPECT_DOUBLE_EQ(otherBefore - healthOf(other), kDamage);
    EXPECT_EQ(healthOf(far), farBefore);
    // the wreck and its shadow fade out and end two seconds after the fall
    EXPECT_GT(liveOf("helicopter_1_dead_000%02d.png"), 0u);
    // The rest is 2.93 + 2 - 1.47 = 3.47 s, which the cast cuts to 346 frames; five more take the
    // clock past the end of the fade.
    sim.frames(static_cast<int>((88.0 / 30 + 2 - blast) / kDt) + 5, kDt);
    EXPECT_EQ(liveOf("helicopter_1_dead_000%02d.png"), 0u);
    EXPECT_EQ(liveOf("helicopter_dead_shadow_000%02d.png"), 0u);
}

TEST_F(army_typesTest, AHelicopterPausedWhileItFallsNeverBlasts) {
    auto t = spawned(units::utHelicopter, {10, 10});
    auto near = place("wall", {11, 11});
    const double before = healthOf(near);
    t->pause();
    t->receiveDamage(1e9);
    // At 0.2 s the wreck is still falling, well before its blast at about 1.47 s.
    sim.frames(20, kDt);
    // The mark comes after the death, so the death's own explosion sound is not counted.
    const auto mark = sim.journal.mark();
    t->pause(); // the battle finishes
    sim.frames(300, kDt);
    EXPECT_EQ(healthOf(near), before);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"explosion_small\")"), 0u);
}

// --- the robomine ------------------------------------------------------------------------------------------

TEST_F(army_typesTest, TheRobomineBlastsRoundItsTargetsFirstCellAndEndsItself) {
    sim.gameState.unitTable.figures(units::utRoboMine, 1).splash = 1.5; // a reach of 3 cells
    auto hq = place("headquarters", {20, 20});   // first cell (20, 20), centre (21.5, 21.5)
    // The two walls tell the blast's middle: round the headquarters' centre it would reach the
    // east wall and miss this one, which is 4.74 cells from there.
    auto west = place("wall", {17, 20});          // 3 cells from the first cell: reached
    auto east = place("wall", {24, 21});          // 2.55 from the centre but 4.1 from the first cell
    const double hqBefore = healthOf(hq), westBefore = healthOf(west), eastBefore = healthOf(east);
    auto t = spawned(units::utRoboMine, {22, 24});
    t->setShild(5);
    ASSERT_GE(untilAttack(t), 0);
    EXPECT_DOUBLE_EQ(hqBefore - healthOf(hq), kDamage);
    EXPECT_DOUBLE_EQ(westBefore - healthOf(west), kDamage);
    EXPECT_EQ(healthOf(east), eastBefore);
    EXPECT_FALSE(t->isAlive()) << "it ends in its blast, past its shield";
    EXPECT_EQ(t->getShild(), 5) << "which stays as it was";
    sim.frames(300, kDt);
    EXPECT_DOUBLE_EQ(hqBefore - healthOf(hq), kDamage) << "one blast only";
}

// --- replays ----------------------------------------------------------------------------------------------

TEST_F(army_typesTest, InAReplayTheShotsFlyButHarmNothingAndTheRobomineWaitsForItsRecordedHit) {
    using Record = sim::SimReplay::Record;
    auto hq = place("headquarters", {20, 20});
    // the live battle's records of a buggy and a robomine
    auto buggy = spawned(units::utBuggy, {19, 22});
    auto mine = spawned(units::utRoboMine, {24, 22});
    ASSERT_GE(untilAttack(mine), 0);
    ASSERT_FALSE(mine->isAlive());
    sim.frames(50, kDt);
    // The log is copied, so what the second battle does to the replay leaves these records as they
    // are.
    std::vector<Record> log = sim.gameState.replay.log;
    // The headquarters has been hit in the live battle, so the replay is measured against its
    // health now and not its full health.
    const double health = healthOf(hq);
    buggy->removeSelf();
    sim.world.flush();

    // The mode is set before the second pair is made, so both troops are in a replay from their
    // landing on.
    BaseArmy::msIsReplayMode() = true;
    sim.gameState.replay.startListening();
    auto buggyAgain = spawned(units::utBuggy, {19, 22});
    auto mineAgain = spawned(units::utRoboMine, {24, 22});
    std::vector<Record> played, hit;
    for (Record r : log) {
        // The records carry the unit ids of the first pair, which mean nothing to the second. Only
        // two troops fought, so an id that is not the buggy's is the robomine's.
        r.unitId = r.unitId == *buggy->getUID() ? *buggyAgain->getUID() : *mineAgain->getUID();
        (r.kind == Record::Kind::hit && r.unitId == *mineAgain->getUID() ? hit : played).push_back(r);
    }
    ASSERT_EQ(hit.size(), 1u) << "the robomine's end was recorded";
    EXPECT_EQ(hit[0].value, 100);
    // The robomine's hit is held back at first. Its blast is then seen to leave it alive, and the
    // hit played later is the one thing that ends it.
    sim.gameState.replay.play(played);
    std::size_t flying = 0;
    for (int i = 0; i < 100; ++i) {
        sim.frame(kDt);
        // Rockets come and go during this second, so the highest count is kept; three is the
        // smallest salvo of a buggy.
        flying = std::max(flying, liveOf("lrobot_rckt_000%02d.png"));
    }
    EXPECT_GE(flying, 3u) << "the rockets flew";
    EXPECT_EQ(healthOf(hq), health) << "and the blast and the rockets harmed nothing";
    EXPECT_TRUE(mineAgain->isAlive()) << "the blast does not end it in a replay";
    sim.gameState.replay.play(hit);
    sim.frames(5, kDt);
    EXPECT_FALSE(mineAgain->isAlive()) << "its recorded hit does";
}

// --- the hover of the destroyed ---------------------------------------------------------------------------

TEST_F(army_typesTest, AHoveringTroopTakesItsFloatDownBeforeItsBodyGoes) {
    for (const char* name : {"helicopter", "robomine", "battlecruiser"}) {
        SCOPED_TRACE(name);
        // The float must come down on both ways out: removed while alive, and removed after death.
        for (bool dead : {false, true}) {
            auto t = create<BaseArmy>(name, {10, 10});
            t->setLevel(1);
            if (dead) {
                t->receiveDamage(1e9);
                sim.frames(400, kDt); // its death's own effects play out
            }
            t->removeSelf();
            sim.world.flush();
            sim.frames(400, kDt);
            EXPECT_TRUE(sim.effects.destroyedUnderEffect.empty()) << (dead ? "dead" : "alive");
            // A failed check does not stop the loop, so the list is emptied to keep one troop's
            // failure from showing again under the next.
            sim.effects.destroyedUnderEffect.clear();
        }
    }
}

} // namespace
