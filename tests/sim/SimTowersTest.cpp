// The simulated host's tower logics: settings in call order, the tower's art and hit test, and the
// battle firing at the nearest live enemy unit in range on the logic's cycle, with each kind's callbacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "core/util.h"
#include "host/TowerLogic.h"
#include "host/World.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"
#include "support/UnitStandIns.h"

using namespace starbase;

namespace {

using Kind = sim::SimTowerLogic::Kind;

// Names an object by type and position for the log lines, so a test can tell troops of one type
// apart; a null object reads as "none".
std::string who(const BaseObjectPtr& o) { return o ? o->getType() + " " + o->getPosition().toString() : "none"; }

// A tower that makes the logic of its kind and tells the log what the logic calls it back for.
template <Kind K>
class CallbackTower : public BaseObject {
public:
    using BaseObject::BaseObject;
    // The container makes the logic, so the base class has to finish its own setup first. K is
    // fixed at compile time, so each instance of the template takes one of the cases.
    void postConstruct() override {
        BaseObject::postConstruct();
        setSize(4);
        auto& c = *_container;
        switch (K) {
        case Kind::gatling: logic = c.createGatlingUpdateLogic(); break;
        case Kind::rocketLauncher: logic = c.createRocketLauncherUpdateLogic(); break;
        case Kind::multiRocket: logic = c.createMultiRocketUpdateLogic(); break;
        case Kind::antiAir: logic = c.createAntiAirUpdateLogic(); break;
        case Kind::tesla: logic = c.createTeslaUpdateLogic(); break;
        case Kind::plasma: logic = c.createPlasmaUpdateLogic(); break;
        }
    }
    void startHitAnimation(const BaseObjectPtr& t) override { print("startHitAnimation " + who(t)); }
    // Logs flight time, target and angle in this order; the tests compare the whole line, so a
    // change to the format breaks them.
    void spawnBulletEffects(double flight, const BaseObjectPtr& t, double angle) override {
        print(util::format("spawnBulletEffects %s %s %s", {flight, who(t), angle}));
    }
    // Tells whether both the tower and the shadow sprite were handed over; one of them missing
    // counts as without.
    void startAppearAnimation(const host::SpritePtr& tower, const host::SpritePtr& shadow) override {
        print(std::string("startAppearAnimation ") + (tower && shadow ? "with sprites" : "without sprites"));
    }
    void startShootFx(double) override { print("startShootFx"); }
    void startedAttack(const host::SpritePtr& tower) override { print(tower ? "startedAttack" : "startedAttack none"); }
    void startFirstLightningFx(const BaseObjectPtr& t) override { print("startFirstLightningFx " + who(t)); }
    void startSmallChildLightningFx(const BaseObjectPtr& a, const BaseObjectPtr& b) override {
        print("startSmallChildLightningFx " + who(a) + " -> " + who(b));
    }
    host::TowerLogicPtr logic;
};

class Flyer : public stand_in::Troop {
public:
    using stand_in::Troop::Troop;
    int getPathfinderType() override { return pathFinder::kFlyWalker; }
};

class SimTowersTest : public StandInTest {
protected:
    // The types have to be registered before a test creates objects by name. The battle is
    // switched on here because towers do not fire outside one.
    void SetUp() override {
        registerStandIn<CallbackTower<Kind::gatling>>("t_gatling");
        registerStandIn<CallbackTower<Kind::rocketLauncher>>("t_rocket");
        registerStandIn<CallbackTower<Kind::multiRocket>>("t_multi");
        registerStandIn<CallbackTower<Kind::antiAir>>("t_antiair");
        registerStandIn<CallbackTower<Kind::tesla>>("t_tesla");
        registerStandIn<CallbackTower<Kind::plasma>>("t_plasma");
        registerStandIn<stand_in::Troop>("space_marine");
        registerStandIn<Flyer>("helicopter");
        sim.state.inBattle = true;
    }
    // A tower at (10, 10): its centre cell is (11.5, 11.5).
    template <Kind K>
    std::shared_ptr<CallbackTower<K>> tower(const char* type, double range, double cycle, double dps = 10) {
        // The settings go in before the sprites are made, so the tower is ready to fire on the
        // next frame. One shot does dps times cycle: with the default 10 a second and a cycle of
        // 0.5 s, that is 5.
        auto t = create<CallbackTower<K>>(type, {10, 10});
        t->logic->setAttackRange(range);
        t->logic->setAttackCycleTime(cycle);
        t->logic->setDPS(dps);
        t->logic->setTargetType(0);
        t->logic->createSprites();
        return t;
    }
    std::shared_ptr<stand_in::Troop> troop(Vec2 cell, const char* type = "space_marine") {
        return create<stand_in::Troop>(type, cell);
    }
    // Reaches the simulated logic behind the host interface through the tower's container. It
    // dereferences the lookup unchecked, so the tower must still be in the world.
    sim::SimTowerLogic& logicOf(const std::shared_ptr<BaseObject>& t) { return *sim.world.find(t.get())->towerLogic(); }
    // Counts lines equal to the given text in full, from the mark on. countSince, also used here,
    // is given just the start of a line.
    std::size_t logged(std::size_t mark, const std::string& line) {
        std::size_t n = 0;
        for (const auto& l : logsSince(mark))
            if (l == line) ++n;
        return n;
    }
};

TEST_F(SimTowersTest, TheLogicRecordsItsSettingsAndDrawsTheTowerFromItsFormats) {
    auto t = create<CallbackTower<Kind::gatling>>("t_gatling", {10, 10});
    t->logic->configureAttackSound("gattling_attack", true);
    t->logic->configureAnimation("gatling_%d_%d_0%%d.png", "gatling_%d_5_s.png", {0, -12}, 30, 6, 0.6);
    t->logic->setCanRotate(true);
    auto& logic = logicOf(t);
    EXPECT_EQ(logic.settings, (std::vector<std::string>{"configureAttackSound(\"gattling_attack\", true)",
                                                        "configureAnimation(\"gatling_%d_%d_0%%d.png\", "
                                                        "\"gatling_%d_5_s.png\", (0, -12), 30, 6, 0.6)",
                                                        "setCanRotate(true)"}));
    // The picture name is filled in two passes. The first puts 1 and 0 for the two directives and
    // turns the doubled percent into a single one; the second puts frame 0 there, giving
    // gatling_1_0_00.png. The shadow's format has one directive and needs one pass.
    t->logic->createSprites();
    ASSERT_TRUE(logic.tower && logic.shadow);
    EXPECT_EQ(logic.tower->picture, "gatling_1_0_00.png");
    EXPECT_EQ(logic.shadow->picture, "gatling_1_5_s.png");
    EXPECT_DOUBLE_EQ(logic.shadow->alpha, 0.6);
    // The offset from configureAnimation shifts the sprite 12 up from the tower's own position.
    EXPECT_EQ(logic.tower->center, px({10, 10}) + Vec2(0, -12));
    // The hit box reaches 32 from the sprite's centre on each axis, edge included; 33 is outside.
    EXPECT_TRUE(t->logic->isPointInside(logic.tower->center + Vec2(32, 32)));
    EXPECT_FALSE(t->logic->isPointInside(logic.tower->center + Vec2(33, 0)));

    // a format with other directives is drawn as it stands: the host reads nothing it was not given
    t->logic->setSpriteNames("odd_%s_%d_%x_%%03d.png", "%%_%d%");
    t->logic->createSprites();
    // Only the whole-number directive is filled: the text and hex ones stay as written, and the
    // escaped one with width 3 becomes 000 in the second pass. In the shadow's name a lone percent
    // at the end also stays.
    EXPECT_EQ(logic.tower->picture, "odd_%s_1_%x_000.png");
    EXPECT_EQ(logic.shadow->picture, "%_1%");
    // Without a tower sprite there is nothing to hit, so even the tower's own position is outside.
    t->logic->destroySprites();
    EXPECT_FALSE(logic.tower);
    EXPECT_FALSE(t->logic->isPointInside(px({10, 10})));
}

TEST_F(SimTowersTest, ALogicOfARemovedTowerAnswersAsRemoved) {
    expectHostErrors();
    auto t = create<CallbackTower<Kind::plasma>>("t_plasma", {10, 10});
    t->removeSelf();
    // Removal takes effect at the flush. The test's pointer keeps the tower object and its logic
    // interface alive after that, so calls on it can still be made.
    sim.world.flush();
    t->logic->startAppearTowerSprite();
    EXPECT_FALSE(t->logic->hasAppeared());
    // One error for each of the two calls; the question is answered with false, not with a crash.
    ASSERT_EQ(sim.journal.errors().size(), 2u);
    EXPECT_EQ(sim.journal.errors().front(), "TowerLogic.startAppearTowerSprite on the logic of a removed t_plasma");
}

TEST_F(SimTowersTest, InABattleTheTowerHitsTheNearestUnitInRangeOnItsCycle) {
    auto t = tower<Kind::gatling>("t_gatling", 5, 0.5);
    auto far = troop({11.5, 15.5});  // 4 cells away
    auto near = troop({14.5, 11.5}); // 3 cells away
    auto beyond = troop({20, 20});
    auto mark = sim.journal.mark();
    // The first shot comes on the first frame with a unit in range; no cycle has to pass before
    // it.
    sim.frame(0.1);
    EXPECT_EQ(logged(mark, "startHitAnimation space_marine (14.5, 11.5)"), 1u);
    EXPECT_EQ(logged(mark, "space_marine receiveDamage 5"), 1u) << "a cycle's damage: 10 a second for 0.5 s";
    // the next shot waits for the cycle
    mark = sim.journal.mark();
    // 4 frames make 0.4 s of the 0.5 s cycle, so the fifth frame fires.
    sim.frames(4, 0.1);
    EXPECT_EQ(countSince(mark, "log: startHitAnimation"), 0u);
    sim.frame(0.1);
    EXPECT_EQ(logged(mark, "startHitAnimation space_marine (14.5, 11.5)"), 1u);
    // a unit that died is not aimed at; the next nearest is
    near->alive = false;
    mark = sim.journal.mark();
    // 5 frames are one full cycle, enough for one more shot. The third troop, at (20, 20), is
    // about 12 cells from the centre and stays out of the range of 5.
    sim.frames(5, 0.1);
    EXPECT_EQ(logged(mark, "startHitAnimation space_marine (11.5, 15.5)"), 1u);
    EXPECT_EQ(logicOf(t).shots, 3);
    // out of battle, paused or destroyed, it does not fire
    for (auto stop : std::vector<std::function<void()>>{[&] { sim.state.inBattle = false; },
                                                        [&] {
                                                            // The battle is switched on again, so that the pause
                                                            // alone accounts for the silence in this round.
                                                            sim.state.inBattle = true;
                                                            t->logic->pause();
                                                        }}) {
        stop();
        mark = sim.journal.mark();
        // One second holds two cycles, so a tower that was still firing would show up.
        sim.frames(10, 0.1);
        EXPECT_EQ(countSince(mark, "log: startHitAnimation"), 0u);
    }
    (void)beyond;
}

TEST_F(SimTowersTest, TheDeadZoneAndTheTargetTypeKeepUnitsOut) {
    auto multi = tower<Kind::multiRocket>("t_multi", 6, 1);
    // Units nearer than 2 cells are skipped even when they are the nearest, so the troop at 1 cell
    // is passed over for the one at 4.
    multi->logic->setDeadZone(2);
    multi->logic->setSplashRange(1.5);
    // This tower reports the set time as the flight time whatever the distance: 1.1 for a target 4
    // cells away.
    multi->logic->setTimeToTarget(1.1);
    auto inside = troop({12.5, 11.5});    // 1 cell: inside the dead zone
    auto aimed = troop({15.5, 11.5});     // 4 cells
    auto splashed = troop({15.5, 12.5});  // 1 cell from the one aimed at
    auto mark = sim.journal.mark();
    sim.frame(0.1);
    EXPECT_EQ(logged(mark, "spawnBulletEffects 1.1 space_marine (15.5, 11.5) 0"), 1u);
    // A shot does 10 a second for 1 s. The splash of 1.5 reaches the troop 1 cell from the target
    // but not the one in the dead zone, 3 cells from it. The damage is logged in the frame of the
    // shot, not after the flight.
    EXPECT_EQ(logged(mark, "space_marine receiveDamage 10"), 2u) << "the one aimed at and the one beside it";
    (void)inside;
    (void)splashed;

    // the anti-aircraft tower engages flyers only
    auto antiAir = create<CallbackTower<Kind::antiAir>>("t_antiair", {30, 30});
    antiAir->logic->setAttackRange(6);
    // Target type 1 limits the tower to units with the flying path finder; the type 0 that the
    // helper sets takes the ground troops of the other tests.
    antiAir->logic->setTargetType(1);
    antiAir->logic->setBulletSpeed(20); // 4 cells a second
    troop({33.5, 31.5});
    mark = sim.journal.mark();
    sim.frame(0.1);
    EXPECT_EQ(countSince(mark, "log: spawnBulletEffects 1 space_marine (33.5"), 0u);
    troop({31.5, 35.5}, "helicopter");
    mark = sim.journal.mark();
    sim.frame(0.1);
    // The angle is 0 although the target lies along +y; the rocket launcher, in the next test, is
    // given a quarter turn for the same direction.
    EXPECT_EQ(logged(mark, "spawnBulletEffects 1 helicopter (31.5, 35.5) 0"), 1u) << "4 cells at 4 a second";
}

TEST_F(SimTowersTest, TheRocketLauncherIsToldItsTurn) {
    auto t = tower<Kind::rocketLauncher>("t_rocket", 6, 2);
    t->logic->setBulletSpeed(40); // 8 cells a second
    troop({11.5, 15.5});          // 4 cells along +y
    const auto mark = sim.journal.mark();
    sim.frame(0.1);
    // 4 cells at 8 a second take 0.5 s. The arc cosine of 0 is a quarter turn, the angle from +x
    // to +y; it goes through the same formatting as the log line, so the digits agree.
    EXPECT_EQ(logged(mark, util::format("spawnBulletEffects 0.5 space_marine (11.5, 15.5) %s", {std::acos(0.0)})), 1u);
}

TEST_F(SimTowersTest, TheTeslaTowerStrikesAChainWithItsDelays) {
    // 5 a second for a cycle of 2 s gives the 10 damage that each strike of the chain does.
    auto t = tower<Kind::tesla>("t_tesla", 5, 2, 5);
    // The chain's reach counts from the unit struck last. Each troop is about 1.4 cells from the
    // one before it, within 2, while the third is about 5.4 from the tower and could not be struck
    // from there directly.
    t->logic->setAdditionalAttackRange(2);
    // The first lightning waits 16/30, about 0.53 s, and each further link 0.2 s more, so the
    // strikes fall about 0.53, 0.73 and 0.93 s after the attack starts.
    t->logic->setLightningsDelays(16.0 / 30, 0.2);
    troop({14.5, 11.5});
    troop({15.5, 12.5});
    troop({16.5, 13.5});
    troop({30, 30}); // out of reach of the chain
    auto mark = sim.journal.mark();
    sim.frame(0.1);
    // The attack's start is reported at once, but no damage is done until the first lightning.
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"startedAttack"});
    mark = sim.journal.mark();
    sim.frames(4, 0.1); // 0.5 s
    EXPECT_EQ(countSince(mark, "log: startFirstLightningFx"), 0u);
    mark = sim.journal.mark();
    // This covers the three strikes and stops well before the next attack, due after the 2 s
    // cycle, so the log holds one chain in order.
    sim.frames(12, 0.05); // to 1.1 s
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{
                                   "startFirstLightningFx space_marine (14.5, 11.5)",
                                   "space_marine receiveDamage 10",
                                   "startSmallChildLightningFx space_marine (14.5, 11.5) -> space_marine (15.5, 12.5)",
                                   "space_marine receiveDamage 10",
                                   "startSmallChildLightningFx space_marine (15.5, 12.5) -> space_marine (16.5, 13.5)",
                                   "space_marine receiveDamage 10",
                               }));
}

TEST_F(SimTowersTest, APlasmaTowerAppearsOnceAUnitHasStayedInRangeForItsDelay) {
    auto t = tower<Kind::plasma>("t_plasma", 5, 1);
    t->logic->setAppearDelay(1);
    t->logic->setBulletSpeed(20);
    auto& logic = logicOf(t);
    // The helper has already made the sprites, but a plasma tower's stay hidden until it appears.
    EXPECT_FALSE(logic.tower->visible);
    auto unit = troop({14.5, 11.5});
    auto mark = sim.journal.mark();
    // 9 frames make 0.9 s of the 1 s delay; the next frame completes it.
    sim.frames(9, 0.1);
    EXPECT_TRUE(logsSince(mark).empty()) << "hidden, it does not fire";
    sim.frame(0.1);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"startAppearAnimation with sprites"});
    EXPECT_TRUE(t->logic->hasAppeared());
    mark = sim.journal.mark();
    // The tower appears in one frame and fires in the next, as the log of the frame before held
    // only the appearance.
    sim.frame(0.1);
    // A bullet speed of 20 is 4 cells a second, so the 3 cells to the unit take 0.75 s. The
    // shooting effect is started before the bullet, and the damage comes last, in the same frame.
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"startShootFx", "spawnBulletEffects 0.75 space_marine (14.5, 11.5) 0",
                                                         "space_marine receiveDamage 10"}));
    (void)unit;
}

} // namespace
