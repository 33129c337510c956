// Troops are hit and die: the defence factor and the shield, the whole-percent hit records, the kinds of
// death with their effects, the art counts after destruction, and the debugging aids.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BaseObjectHooks.h"
#include "host/Device.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimReplay.h"
#include "sim/SimSound.h"
#include "units/UnitsFixture.h"
#include "units/army/catalogue.h"
#include "units/army/space_marine.h"

using namespace starbase;

namespace {

using Kind = sim::SimAffector::Kind;

class base_armyDamageTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>();
    }
    // A troop of the type and level standing at the cell with nothing to attack.
    std::shared_ptr<BaseArmy> standing(const char* typeName, Vec2 cell = {10, 10}, int level = 1) {
        // Created and deployed directly, the troop has no unit id unless a test sets one, so its
        // hits leave no replay record. The level is set before it is deployed.
        auto t = create<BaseArmy>(typeName, cell);
        t->setLevel(level);
        t->deploy(cell);
        return t;
    }
    // Counts the hit records of all units since the mark, so it suits tests where one troop is
    // being hit.
    std::size_t hits(std::size_t mark) const { return countSince(mark, "hitUnit"); }
    static std::vector<sim::SimGameSpritePtr> effectsWith(const std::vector<sim::SimGameSpritePtr>& all, Kind kind) {
        std::vector<sim::SimGameSpritePtr> out;
        for (const auto& gs : all)
            if (gs->has(kind)) out.push_back(gs);
        return out;
    }
    // The effect must drive a SimSprite, as the cast's result is dereferenced at once. The
    // reference stays good while the effect holds its sprite.
    static sim::SimSprite& spriteOf(const sim::SimGameSpritePtr& gs) {
        return *std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite);
    }
};

TEST_F(base_armyDamageTest, DamageGoesThroughTheDefenceFactorThenTheShield) {
    const struct {
        double defence, shield, amount;
        double healthLost, shieldLeft;
        // The exact log lines in order. A hit on a troop without a shield writes none.
        std::vector<std::string> logs;
    } cases[] = {
        {0.8, 0, 50, 40, 0, {}},
        {1, 30, 40, 10, 0, {"BaseArmy:receiveDamage(40) shild: 30", "damage after shild resist 10 shild: 0"}},
        {1, 30, 30, 0, 0, {"BaseArmy:receiveDamage(30) shild: 30", "damage after shild resist 0 shild: 0"}},
        {0.5, 30, 20, 0, 20, {"BaseArmy:receiveDamage(10) shild: 30", "damage after shild resist 0 shild: 20"}},
    };
    // Row four shows the order: 20 * 0.5 = 10 comes off the shield and leaves 20, where the shield
    // taken first would leave 10. In row two 40 meets a shield of 30, so 10 reaches the health.
    int heard = 0;
    // The callback writes to a local counter by reference, so it must be unregistered under the
    // same key before the test returns.
    BaseObject::hooks().onObjectRecievesDamage.registerCallback(CallbackKey(0, "test"), [&](const BaseObjectPtr&) { ++heard; });
    for (const auto& c : cases) {
        // The factor is set before the troop is made and stays until the next case changes it.
        sim.state.corpTroopsDefenseCoef = c.defence;
        auto t = standing("battlecruiser"); // 2000 health
        t->setShild(c.shield);
        const double before = t->getHealth();
        const auto mark = sim.journal.mark();
        heard = 0;
        t->receiveDamage(c.amount);
        EXPECT_DOUBLE_EQ(before - t->getHealth(), c.healthLost);
        EXPECT_DOUBLE_EQ(t->getShild(), c.shieldLeft);
        EXPECT_EQ(logsSince(mark), c.logs);
        EXPECT_EQ(heard, 1) << "the listeners hear of every hit, also one the shield took";
        t->removeSelf();
        sim.world.flush();
    }
    BaseObject::hooks().onObjectRecievesDamage.unRegister(CallbackKey(0, "test"));
}

TEST_F(base_armyDamageTest, HitsAreRecordedInWholePercentagePoints) {
    auto t = spawned(units::utMarine, {10, 10}); // 45 health at level 1
    ASSERT_EQ(t->getMaxHealth(), 45);
    const int id = *t->getUID();
    auto mark = sim.journal.mark();
    // The percentage left is rounded down, and a record holds the drop between two whole values.
    // 44.8 of 45 is 99.56 %, so 100 falls to 99 and one point is recorded.
    t->receiveDamage(0.2); // 99.56 %
    EXPECT_EQ(countSince(mark, "hitUnit(" + std::to_string(id) + ", 1)"), 1u);
    // 99.11 % is still 99 when rounded down, so this hit costs health but adds no record. The next
    // one reaches 98 and adds the second.
    t->receiveDamage(0.2); // 99.11 %
    EXPECT_EQ(hits(mark), 1u);
    t->receiveDamage(0.2); // 98.67 %
    EXPECT_EQ(hits(mark), 2u);
    // 34.4 of 45 is 76.44 %, and 98 - 76 gives the 22 points.
    t->receiveDamage(10); // 76.44 %
    EXPECT_EQ(countSince(mark, "hitUnit(" + std::to_string(id) + ", 22)"), 1u);

    // the points of a life add up to 100, and a sliver of health is none
    t->receiveDamage(t->getHealth() - 0.00005);
    EXPECT_EQ(t->getHealth(), 0);
    EXPECT_FALSE(t->isAlive());
    int points = 0;
    // Adds up this unit's hits over the whole replay: 1 + 1 + 22 and the last 76 make 100, so
    // rounding loses no points on the way.
    for (const auto& r : sim.gameState.replay.log)
        if (r.kind == sim::SimReplay::Record::Kind::hit && r.unitId == id) points += r.value;
    EXPECT_EQ(points, 100);

    // a unit id of 0 records too; a troop without one records nothing
    auto zero = standing("grenadier", {14, 14});
    // Zero is a real id here and differs from having none, so a check for a missing id must not
    // treat it as empty.
    zero->setUnitID(0);
    mark = sim.journal.mark();
    zero->receiveDamage(5);
    EXPECT_EQ(countSince(mark, "hitUnit(0, "), 1u);
    auto tutorial = standing("grenadier", {16, 16});
    mark = sim.journal.mark();
    tutorial->receiveDamage(5);
    EXPECT_EQ(hits(mark), 0u);
}

TEST_F(base_armyDamageTest, DeathDropsTheCycleAndLaterDamage) {
    // The base gives the grenadier something to attack at once, so there is a running cycle for
    // its death to drop.
    place("headquarters", {20, 20});
    auto t = spawned(units::utGrenadier, {19, 22});
    const int id = *t->getUID();
    ASSERT_EQ(sim.journal.count("unitAttack(" + std::to_string(id) + ")"), 1u);
    auto mark = sim.journal.mark();
    t->receiveDamage(1e6);
    EXPECT_FALSE(t->isAlive());
    EXPECT_EQ(countSince(mark, "UnitUpdateLogic.setState(\"grenadier\", 1)"), 1u);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"grenadier_death\")"), 1u);
    EXPECT_TRUE(sim.journal.containsLog("BaseArmy:onDeath()"));
    // Three seconds would hold about as many attacks at the fixture of one a second or slower
    // types a few less, so a cycle left running has time to show.
    sim.frames(60, 0.05);
    EXPECT_EQ(countSince(mark, "unitAttack"), 0u) << "no cycle of a dead troop";
    // A new mark, so that the records of the deadly hit are not mistaken for records of this later
    // one.
    mark = sim.journal.mark();
    t->receiveDamage(10);
    EXPECT_EQ(countSince(mark, "hitUnit"), 0u);
    EXPECT_EQ(logs("BaseArmy:onDeath()"), 1u) << "it dies once";
    bool listed = false;
    // Death does not take the troop off the list of units. Code that walks the list has to expect
    // dead ones.
    for (const auto& u : units::getUnits()) listed = listed || u == t;
    EXPECT_TRUE(listed) << "until the host removes it";
}

TEST_F(base_armyDamageTest, EachKindOfDeathShowsItsEffects) {
    const struct {
        const char* type;
        PerfLevel::Level memory;
        std::size_t explosions; // of the average and small rows
        bool decal;
        bool blood;
    } cases[] = {{"space_marine", PerfLevel::high, 0, false, true},
                 {"grenadier", PerfLevel::low, 0, false, true},
                 {"buggy", PerfLevel::high, 11, true, false},
                 {"buggy", PerfLevel::low, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.memory == PerfLevel::low ? " low" : " high"));
        sim.state.memLevel = c.memory;
        auto t = standing(c.type);
        // The picture and shadow are kept from before the death, so that their fades can be told
        // by the sprite itself and their visibility read afterwards.
        const auto body = picture(t), shadow = shadowOf(t);
        // No frames run in this loop, so effects of earlier cases can still be live. What the
        // death made is the difference between this list and the later one.
        const auto before = sim.effects.live();
        t->receiveDamage(1e6);
        std::vector<sim::SimGameSpritePtr> made;
        for (const auto& gs : sim.effects.live())
            if (std::find(before.begin(), before.end(), gs) == before.end()) made.push_back(gs);

        std::size_t explosions = 0, decals = 0, splashes = 0, fades = 0;
        for (const auto& gs : made) {
            const auto& s = spriteOf(gs);
            if (util::startsWith(s.picture, "expl_")) {
                ++explosions;
                // The explosions exist from the moment of death but stay transparent, and their
                // animation is restarted so that it is seen from its beginning.
                EXPECT_EQ(s.alpha, 0) << "shown at its delay";
                EXPECT_TRUE(gs->has(Kind::restartAnimation));
                EXPECT_EQ(s.layer, base_object::getZ({10, 10}) + 1);
            } else if (util::startsWith(s.picture, "GarbageDecals")) {
                ++decals;
                // The wreck's decal lies 256 layers under the troop's own depth, while the
                // explosions lie one above it.
                EXPECT_EQ(s.layer, base_object::getZ({10, 10}) - 256);
                // Still fully opaque after two seconds and ended after four. A missing alpha
                // becomes -1 and fails the comparison.
                EXPECT_DOUBLE_EQ(gs->alphaAt(gs->createdAt + 2).value_or(-1), 1);
                EXPECT_EQ(gs->endTime(), gs->createdAt + 4);
            } else if (util::startsWith(s.picture, "blood_splash_")) {
                ++splashes;
                EXPECT_EQ(s.layer, GameLogic::ZLayers().ground);
                EXPECT_FALSE(s.flags & anims::flags::SPRITE_FLAG_ANIM_LOOP) << "plays once";
                EXPECT_EQ(s.center, px({10, 10}) + Vec2(0, -10));
                EXPECT_EQ(gs->endTime(), gs->createdAt + 4);
            } else if (gs->sprite == body || gs->sprite == shadow) {
                ++fades;
                // These fades drive sprites that belong to the troop, so the effect must not own
                // them. They are fully transparent within half a second.
                EXPECT_FALSE(gs->owned);
                EXPECT_DOUBLE_EQ(gs->alphaAt(gs->createdAt + 0.5).value_or(-1), 0);
            }
        }
        EXPECT_EQ(explosions, c.explosions);
        EXPECT_EQ(decals, c.decal ? 1u : 0u);
        EXPECT_EQ(splashes, c.blood ? 1u : 0u);
        EXPECT_EQ(fades, c.decal ? 2u : 0u) << "the picture and shadow fade where a wreck is left";
        // Where no wreck is left, the picture and shadow are hidden at once and do not fade.
        if (c.blood || c.memory == PerfLevel::low) {
            EXPECT_FALSE(body->visible);
            EXPECT_FALSE(shadow->visible);
        }
        t->removeSelf();
        sim.world.flush();
    }
}

TEST_F(base_armyDamageTest, TheSmallExplosionsSpreadAndWaitTheirTurn) {
    auto t = standing("light_robot");
    t->receiveDamage(1e6);
    std::vector<double> delays;
    for (const auto& gs : sim.effects.live())
        if (util::startsWith(spriteOf(gs).picture, "expl_small_")) {
            for (const auto& a : gs->affectors)
                if (a.affector->kind == Kind::alpha) delays.push_back(a.affector->t0);
        }
    // The delays alternate between 0.2 and 0.1 in the order the ten explosions are made, so a
    // change in that order fails here too.
    EXPECT_EQ(delays, (std::vector<double>{0.2, 0.1, 0.2, 0.1, 0.2, 0.1, 0.2, 0.1, 0.2, 0.1}));
}

// Whatever a troop's life and death loaded goes with it once its effects have played, on devices of both
// memory levels.
class base_armyDamageArtTest : public UnitsTest, public ::testing::WithParamInterface<PerfLevel::Level> {};

TEST_P(base_armyDamageArtTest, AfterDestroyEveryArtCountIsBackWhereItStarted) {
    sim.state.memLevel = GetParam();
    realClass<SpaceMarine>();
    place("headquarters", {20, 20});
    // Both counts are taken once, with the base standing, and not for each type. Art left behind
    // by one type would therefore show in the types after it as well.
    const std::size_t groups = sim.sprites.liveGroups();
    const std::size_t textures = sim.textures.loaded.size();
    for (const std::string& name : army::typeNames()) {
        SCOPED_TRACE(name);
        const int ut = sim.gameState.unitTable.getUnitTypeByName(name);
        const int top = sim.gameState.unitTable.getInfo_unitMaxLevel(ut);
        sim.gameState.unitTable.figures(ut, top).dps = 0; // the base keeps its health and shows no fire
        auto t = spawned(ut, {16, 21}, top);
        ASSERT_NE(t, nullptr);
        // Two seconds from four cells away, so that the art and sounds of walking and attacking
        // are loaded before the death.
        sim.frames(40, 0.05); // walks up and attacks
        t->receiveDamage(1e9); // dies in its effects
        // Removed before a single frame has run, so the death's effects still need art while their
        // troop is already going. Freeing it then would show up in freedWhileShown.
        t->removeSelf();       // and the host takes it away at once
        sim.world.flush();
        // Five seconds outlast the longest death effects checked above, which end after four.
        sim.frames(100, 0.05);
        EXPECT_EQ(sim.sprites.liveGroups(), groups);
        EXPECT_EQ(sim.textures.loaded.size(), textures);
        EXPECT_TRUE(sim.sprites.freedWhileShown.empty());
        EXPECT_EQ(sim.effects.liveCount(), 0u);
        // Looks at the sounds of the earlier types too, as the list of sound objects is not
        // cleared between types.
        for (const auto& sound : sim.sound.objects) EXPECT_TRUE(sound->removed) << sound->name;
    }
}

// Runs the suite once for each memory level and names the runs low and high, so a failure tells
// which one it was.
INSTANTIATE_TEST_SUITE_P(MemoryLevels, base_armyDamageArtTest, ::testing::Values(PerfLevel::low, PerfLevel::high),
                         [](const auto& p) { return p.param == PerfLevel::low ? "low" : "high"; });

// --- debugging aids ---------------------------------------------------------------------------------------

TEST_F(base_armyDamageTest, TheDebuggingAidsKillReviveAndSpawn) {
    auto weak = standing("grenadier", {8, 8});         // 20 health
    auto strong = standing("battlecruiser", {12, 8}, 4); // 3050 health
    base_army::murder(weak);
    base_army::murder(strong);
    EXPECT_FALSE(weak->isAlive());
    EXPECT_TRUE(strong->isAlive()) << "a thousand through the defence and the shield";
    // 3050 - 1000 leaves 2050, enough to live through the second thousand dealt further down.
    EXPECT_EQ(strong->getMaxHealth() - strong->getHealth(), 1000);
    auto mark = sim.journal.mark();
    // Murdering a dead troop replays its effects without a second onDeath, which is why the log
    // count below is still one.
    base_army::murder(weak);
    EXPECT_GT(countSince(mark, "createAnimSprite"), 0u) << "a dead one shows its death again";

    // a second call drops the first one's kills before scheduling its own
    base_army::murderAll();
    base_army::murderAll();
    // The kills of murderAll are scheduled, so frames must pass before they land. One round brings
    // the loss to 2000, where two would have made it 3000 and left 50.
    sim.frames(50, 0.05);
    EXPECT_EQ(strong->getMaxHealth() - strong->getHealth(), 2000) << "murdered once more, not twice";
    EXPECT_EQ(logs("BaseArmy:onDeath()"), 1u);

    base_army::reviveAll();
    EXPECT_TRUE(weak->isAlive());
    EXPECT_EQ(weak->getHealth(), weak->getMaxHealth());
    // The death hid the picture, so reviving has to bring back its full opacity as well as the
    // health.
    EXPECT_EQ(picture(weak)->alpha, 1);

    auto made = base_army::spawn("buggy", 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLevel(), 2);
    // The troop appears at a varying place around (22, 22), so the test checks a distance of at
    // most 22.5 and not a position.
    EXPECT_LE(util::getDistance(made->getPosition(), Vec2(22, 22)), 15 * 1.5);
    EXPECT_FALSE(made->getUID().has_value()) << "it records nothing";
    // A type that is not a troop gives null, so callers have to check the result before using it.
    EXPECT_EQ(base_army::spawn("wall"), nullptr);
}

} // namespace
