// Troops attack: the cycle's record and sound, area damage, the shared rocket shot and hit explosion, and
// shots that land after their troop has gone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimSound.h"
#include "units/UnitsFixture.h"
#include "units/army/battlecruiser.h"
#include "units/army/grenadier.h"
#include "units/army/heavy_robot.h"
#include "units/army/space_marine.h"
#include "units/targets.h"

using namespace starbase;

namespace {

// A troop of a real type that fires the shared rocket at its target, which the rocket hurts on landing.
template <class Base>
class Shooter : public Base {
public:
    using Base::Base;
    // The aim holds the building through a shared pointer made from the current target. A target
    // that is not a building fires nothing, because the cast then gives null.
    void onStartedAttack() override {
        auto building = std::dynamic_pointer_cast<BaseBuilding>(this->getTarget());
        if (building) this->shootRocket(*Base::tables()->RocketCfg, std::make_shared<TargetBuilding>(building));
    }
    // The damage is read from the troop here, as the hit is applied, and not stored when the shot
    // leaves. The target is hurt before the base handler runs.
    void onApplyDamage(const std::shared_ptr<BaseTarget>& aim) override {
        aim->applyDamage(this->getDamage());
        BaseArmy::onApplyDamage(aim);
    }
};

class base_armyAttackTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>();
        // One attack a second for each type at level 1, which is what the cycle counts and waiting
        // times below are built on. Other levels keep the figures of the tables.
        for (int ut = 0; ut < units::numUnitTypes; ++ut) sim.gameState.unitTable.figures(ut, 1).attackSpeed = 1;
    }
    // Builds the journal text of a call, so unitAttack with id 7 gives "unitAttack(7)". The
    // closing bracket keeps id 7 from matching id 70.
    std::string call(const std::string& name, int id) const { return name + "(" + std::to_string(id) + ")"; }
    // The game sprites showing pictures of the mask.
    std::vector<sim::SimGameSpritePtr> effectsOf(const std::string& mask) const {
        // Goes from the live sprites of the mask to the game sprites that drive them, so a picture
        // without a game sprite is left out. The shared pointers returned keep an effect readable
        // after it has ended.
        std::vector<sim::SimGameSpritePtr> out;
        for (const auto& sprite : sim.sprites.live(mask))
            for (const auto& gs : sim.effects.live(sprite)) out.push_back(gs);
        return out;
    }
    // Gives the first affector of the kind, or null, so callers assert before they read it. The
    // pointer belongs to the game sprite and must not outlive it.
    static const sim::SimAffector* affector(const sim::SimGameSprite& gs, sim::SimAffector::Kind kind) {
        for (const auto& a : gs.affectors)
            if (a.affector->kind == kind) return a.affector.get();
        return nullptr;
    }
    // Reads the health from the game state's record, found by the building's id, and not from the
    // building object. The building must therefore still have both an id and a record.
    double healthOf(const BaseBuildingPtr& b) { return sim.gameState.record(*b->getUID())->health; }
};

TEST_F(base_armyAttackTest, EachCycleIsRecordedAndSoundedAsTheTypeSays) {
    const struct {
        int unitType;
        const char* attack;      // none for a silent type
        bool loops;
        const char* startAttack; // played once before the loop
        std::size_t cycles = 3;  // in the first two seconds
    } cases[] = {{units::utGrenadier, "grenadier_attack", false, nullptr},
                 {units::utMarine, "spacemarine_attack", true, nullptr},
                 {units::utBattleCruiser, "battlecruiser_attack", true, "battlecruiser_start_attack"},
                 {units::utRoboMine, nullptr, false, nullptr, 1}}; // it ends in its first blast
    place("headquarters", {20, 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(sim.gameState.unitTable.getUnitTypeName(c.unitType));
        // Marked before the spawn, because a troop in range attacks while it is being spawned and
        // that first attack has to be counted.
        const auto mark = sim.journal.mark();
        auto t = spawned(c.unitType, {19, 22}); // in range at once
        ASSERT_NE(t, nullptr);
        const int id = *t->getUID();
        EXPECT_EQ(countSince(mark, call("unitAttack", id)), 1u);
        // 41 frames of 0.05 make 2.05 seconds, so the attacks at 1 and 2 seconds join the one at
        // the spawn: three in all. The extra frame keeps the last one clear of rounding at exactly
        // 2 seconds.
        sim.frames(41, 0.05); // two more cycles of the host's second
        EXPECT_EQ(countSince(mark, call("unitAttack", id)), c.cycles);
        if (!c.attack) {
            EXPECT_EQ(countSince(mark, "GameSound_create"), 0u);
        } else if (!c.loops) {
            // A sound that does not loop is played anew with each cycle, so its count follows the
            // attacks, while a looping one is created once and left running.
            EXPECT_EQ(countSince(mark, std::string("GameSound_play(\"") + c.attack + "\")"), c.cycles);
        } else {
            EXPECT_EQ(countSince(mark, std::string("GameSound_create(\"") + c.attack + "\")"), 1u) << "one per target";
            EXPECT_EQ(sim.sound.playing(c.attack), 1u);
            EXPECT_TRUE(sim.sound.objects.back()->looping);
            EXPECT_EQ(countSince(mark, std::string("GameSound_play(\"") + (c.startAttack ? c.startAttack : "") + "\")"),
                      c.startAttack ? 1u : 0u);
        }
        // The removal is flushed before the sound is looked at, and the troop is gone before the
        // next type spawns beside the same base.
        t->removeSelf();
        sim.world.flush();
        if (c.attack) {
            EXPECT_EQ(sim.sound.playing(c.attack), 0u) << "the loop goes with the troop";
        }
    }
}

TEST_F(base_armyAttackTest, TheLoopStopsWhenTheTargetIsLostAtPauseAndAtDeath) {
    const struct {
        const char* what;
        // Each way to end takes both the troop and its building, since the loop can be stopped
        // from either side.
        std::function<void(BaseArmy&, const BaseBuildingPtr&)> end;
    } cases[] = {{"target lost", [this](BaseArmy&, const BaseBuildingPtr& b) { destroyBuilding(b); }},
                 {"pause", [](BaseArmy& t, const BaseBuildingPtr&) { t.pause(); }},
                 {"death", [](BaseArmy& t, const BaseBuildingPtr&) { t.receiveDamage(1e6); }}};
    // The bases stand at x = 4, 14 and 24. Pause and death leave their building in place, so the
    // next case needs ground of its own.
    double x = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hq = place("headquarters", {x, 4});
        auto t = spawned(units::utMarine, {x - 1, 5});
        // The loop has to be running first, or the zero expected after the end would prove
        // nothing.
        ASSERT_EQ(sim.sound.playing("spacemarine_attack"), 1u);
        // Marked after the loop has started, so that its own creation does not count as a new loop
        // below.
        const auto mark = sim.journal.mark();
        c.end(*t, hq);
        EXPECT_EQ(sim.sound.playing("spacemarine_attack"), 0u);
        EXPECT_EQ(countSince(mark, "GameSound_remove(\"spacemarine_attack\")"), 1u);
        // 1.5 seconds is longer than the one-second cycle, so a cycle that was still running would
        // have had time to start the sound again.
        sim.frames(30, 0.05);
        EXPECT_EQ(countSince(mark, "GameSound_create"), 0u) << "no new loop without a new target";
        x += 10;
    }
}

TEST_F(base_armyAttackTest, AreaDamageReachesEveryBuildingWithinTwiceTheAreaOnce) {
    // the grenadier's favourite group is the defence, with a factor 1.5 from the host's tables
    auto t = spawned(units::utGrenadier, {2, 2});
    auto tower = place("gattling_tower", {21, 20}); // cells 21..22
    auto hq = place("headquarters", {16, 16});      // its corner cell (19, 19) is within 2 of (20, 20)
    auto wall = place("wall", {20, 22});
    auto mine = place("titan_mine", {26, 20});
    // No frames run between these readings and the blast, so the differences come from the one
    // call to applyAreaDamage.
    const double towerBefore = healthOf(tower), hqBefore = healthOf(hq), wallBefore = healthOf(wall),
                 mineBefore = healthOf(mine);
    // Area 1 reaches 2 cells from (20, 20). The base's corner is about 1.41 away, the wall's cell
    // lies at exactly 2 and the mine at 6. The tower takes 10 * 1.5 = 15, the others in reach the
    // plain 10.
    t->applyAreaDamage({20, 20}, 1, 10);
    EXPECT_EQ(towerBefore - healthOf(tower), 15) << "the favourite group";
    EXPECT_EQ(hqBefore - healthOf(hq), 10) << "once, though it covers several points";
    EXPECT_EQ(wallBefore - healthOf(wall), 10) << "walls too";
    EXPECT_EQ(mineBefore, healthOf(mine)) << "beyond twice the area";
}

TEST_F(base_armyAttackTest, TheSharedRocketFliesToItsAimAndHitsWhenItLands) {
    // The shooting class has to be registered under the type's name before the spawn, which
    // creates the troop from that name.
    ObjectManager::registerClass("heavy_robot", base_army::classRow<Shooter<HeavyRobot>>());
    auto hq = place("headquarters", {20, 20});
    const double before = healthOf(hq);
    auto t = spawned(units::utHeavyRobot, {18, 21}); // 2 cells: in range of the heavy robot
    // This list holds on to the rocket, so its sprite and layer can still be compared with those
    // of the hit after it has landed.
    const auto rockets = effectsOf("heavyrobot_fx_bullet_000%02d.png");
    ASSERT_EQ(rockets.size(), 1u);
    const auto& rocket = *rockets[0];
    const auto* path = affector(rocket, sim::SimAffector::Kind::trajectory);
    ASSERT_NE(path, nullptr);
    // The base covers four cells a side, so its middle is (21.5, 21.5). The way is hypot(3.5,
    // 0.5), about 3.54 cells, and at 20 cells a second takes about 0.18 seconds.
    EXPECT_NEAR(path->t1, std::hypot(21.5 - 18, 21.5 - 21) / 20, 1e-9) << "flight time by the rocket's speed";
    EXPECT_EQ(path->from, -150) << "the arc";
    EXPECT_EQ(path->fromV, px({18, 21}) + Vec2(-6, -10)) << "from the troop with its effects offset";
    // The landing point may lie up to 12.5 from the middle on each axis, so the test checks bounds
    // and not an exact place.
    const Vec2 aim = path->toV - px({21.5, 21.5});
    EXPECT_TRUE(std::abs(aim.x) <= 12.5 && std::abs(aim.y) <= 12.5) << aim.toString();
    const auto* turn = affector(rocket, sim::SimAffector::Kind::rotateOnTrajectory);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->from, 90);
    EXPECT_EQ(turn->fromV, px({18, 21}) + Vec2(-6, -10));
    const auto* layer = affector(rocket, sim::SimAffector::Kind::updateLayer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->from, 100);
    EXPECT_EQ(std::dynamic_pointer_cast<sim::SimSprite>(rocket.sprite)->layer, t->getZ());
    EXPECT_EQ(healthOf(hq), before) << "nothing until it lands";

    // Four frames make 0.2 seconds, just past the flight of about 0.18 and well before the next
    // attack at one second, so exactly one rocket's damage is seen.
    sim.frames(4, 0.05);
    EXPECT_EQ(before - healthOf(hq), t->getDamage());
    const auto hits = effectsOf("heavyrobot_fx_hit_0_000%02d.png");
    ASSERT_EQ(hits.size(), 1u);
    auto hit = std::dynamic_pointer_cast<sim::SimSprite>(hits[0]->sprite);
    EXPECT_EQ(hit->layer, std::dynamic_pointer_cast<sim::SimSprite>(rocket.sprite)->layer + 1);
    EXPECT_TRUE(hit->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    // 40 / 30 is about 1.33 seconds. The tolerance is slightly more than one frame of 0.05, as the
    // landing is noticed at a frame's step. An effect without an end time falls back to 0 and
    // fails.
    EXPECT_NEAR(hits[0]->endTime().value_or(0) - sim.effects.clock(), 40.0 / 30, 0.06) << "it ends with its frames";
}

TEST_F(base_armyAttackTest, AShotThatLandsAfterItsTroopHasGoneHarmsNothingAndPlaysOut) {
    ObjectManager::registerClass("heavy_robot", base_army::classRow<Shooter<HeavyRobot>>());
    ObjectManager::registerClass("grenadier", base_army::classRow<Shooter<Grenadier>>());
    auto hq = place("headquarters", {20, 20});
    // Counted with the base in place and before the first troop, so what remains at the end must
    // be the base's art alone.
    const std::size_t groups = sim.sprites.liveGroups();
    const double before = healthOf(hq);
    auto t = spawned(units::utHeavyRobot, {10, 21});
    sim.frames(200, 0.05); // walks up and fires
    const double afterFirst = healthOf(hq);
    // Shows that these rockets do hurt the base, without which the unchanged health further down
    // would mean nothing.
    ASSERT_LT(afterFirst, before);
    // the troop goes while its latest rocket flies
    for (int i = 0; i < 40 && effectsOf("heavyrobot_fx_bullet_000%02d.png").empty(); ++i) sim.frame(0.05);
    ASSERT_FALSE(effectsOf("heavyrobot_fx_bullet_000%02d.png").empty());
    const double inFlight = healthOf(hq);
    const auto mark = sim.journal.mark();
    t->removeSelf();
    sim.world.flush();
    // Three seconds cover the rest of the flight and the 1.33 seconds of the hit, so the counts
    // below are taken when both are over.
    sim.frames(60, 0.05);
    EXPECT_EQ(healthOf(hq), inFlight) << "no harm from a troop that has gone";
    EXPECT_EQ(countSince(mark, "createAnimSprite"), 1u) << "its hit still shows";
    EXPECT_TRUE(sim.sprites.freedWhileShown.empty()) << "its frames stayed while it showed";
    EXPECT_EQ(sim.effects.liveCount(), 0u);
    EXPECT_EQ(sim.sprites.liveGroups(), groups) << "and went when it ended";

    // a building gone before the grenade lands takes nothing, and the grenade still ends
    auto tower = place("gattling_tower", {30, 30}); // the grenadier's favourite
    auto g = spawned(units::utGrenadier, {28, 30});
    ASSERT_FALSE(effectsOf("rocket_fx_000%02d.png").empty());
    const host::Uid towerUid = *tower->getUID();
    // Fetched while the tower still stands, because its health is read through this record after
    // the building has been removed.
    const auto record = sim.gameState.record(towerUid);
    ASSERT_NE(record, nullptr);
    const double towerHealth = record->health;
    tower->removeSelf();
    sim.world.flush();
    sim.frames(30, 0.05);
    EXPECT_EQ(record->health, towerHealth);
    EXPECT_TRUE(effectsOf("rocket_fx_000%02d.png").empty());
    // With the tower already gone, removing the grenadier leaves just the base, so the group count
    // must return to the one taken at the start.
    g->removeSelf();
    sim.world.flush();
    sim.frames(30, 0.05);
    EXPECT_EQ(sim.sprites.liveGroups(), groups);
}

} // namespace
