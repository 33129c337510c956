// The ten troop types: their tables on devices of both memory levels, as the factory, the host and the
// resource loader see them, and the float of the four that hover.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Device.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "units/UnitsFixture.h"
#include "units/army/battlecruiser.h"
#include "units/army/buggy.h"
#include "units/army/grenadier.h"
#include "units/army/heavy_robot.h"
#include "units/army/helicopter.h"
#include "units/army/light_robot.h"
#include "units/army/protoplasm_emitter.h"
#include "units/army/raider.h"
#include "units/army/robomine.h"
#include "units/army/space_marine.h"

using namespace starbase;

namespace {

// What one troop type is expected to answer. The initialisers in rows() are positional, so a field
// added or moved here has to be added or moved in all ten of them.
struct Row {
    const char* name;
    int unitType;
    std::function<bool(BaseObject&)> isClass;
    // Serves twice: as the number of atlas lists and as the key of the last one, since levels
    // count from 1.
    int levels;
    AtlasEntry firstAtlas;   // the first page of level 1
    std::size_t firstPages;  // of level 1
    std::size_t lastPages;   // of the last level
    std::vector<std::string> alwaysLoad; // without the shadow atlas
    // Expected at the end of the always-loaded atlases on the high memory level and absent on the
    // low one, where the round picture replaces the type's own shadow.
    std::string shadowAtlas;
    std::string picture;     // of level 1, facing index 1
    std::string shadow;      // of level 1, facing index 1, with the type's own shadows
    double shadowScale;
    // The scale of the round shadow on the low memory level; shadowScale belongs to the type's own
    // shadow on the high one.
    double roundScale;
    int attackFirst, attackFrames;
    double attackFps;
    // Empty means that the sound table has no string under that role, as for the robomine's
    // attack.
    std::optional<std::string> attack;
    bool attackLoop;
    std::optional<std::string> startAttack;
    std::string death;
    std::optional<std::string> bulletBoom;
    // Decides two checks: whether the troop is an air or a ground target, and which path walker it
    // gets. It is separate from hovers: the robomine floats but moves as a ground unit.
    bool flies;
    int layerOffset;
    Vec2 effects;            // from the centre pixel
    Vec2 hud;                // from the centre pixel
    bool cycled;
    bool blood;
    bool hovers;
};

// Casts a pointer, not the reference, so a troop of the wrong class gives false and a failed
// expectation instead of a thrown std::bad_cast.
template <class T>
std::function<bool(BaseObject&)> of() {
    return [](BaseObject& o) { return dynamic_cast<T*>(&o) != nullptr; };
}

// The level 1 picture is not a walking one for every type: the helicopter, the protoplasm emitter
// and the battlecruiser show an attack picture even when they have just been created.
std::vector<Row> rows() {
    return {
        {"space_marine", units::utMarine, of<SpaceMarine>(), 6, {"space_marine_1_0", "textures/units/space_marine"},
         2, 4, {"spacemarine_fx_0"}, "space_marine_shadow", "Space marines_1_move_3_000%02d.png",
         "Space marines_move_shadow_3_000%02d.png", 2, 0.5, 36, 12, 30, "spacemarine_attack", true, std::nullopt,
         "spacemarine_death", std::nullopt, false, 0, {-6, -30}, {0, -40}, true, true, false},
        {"grenadier", units::utGrenadier, of<Grenadier>(), 6, {"grenadier_1_0", "zip/textures/units/grenadier"}, 1, 3,
         {"rocket_fx_0", "ostrel_effects_0", "ostrel_effects_1"}, "grenadier_shadow_0",
         "grenadier_1_move_3_000%02d.png", "grenadier_move_shadow_3_000%02d.png", 1.3, 0.5, 56, 25, 30,
         "grenadier_attack", false, std::nullopt, "grenadier_death", "rocket_hit", false, 0, {-6, -55}, {0, -100},
         false, true, false},
        {"raider", units::utRider, of<Raider>(), 5, {"raider_1_0", "zip/textures/units/raiders"}, 2, 5,
         {"raiders_fx_0", "raiders_fx_1"}, "raider_shadow_0", "riders_1_move_3_000%02d.png",
         "riders_shadow_3_000%02d.png", 1, 0.5, 0, 2, 300, "raiders_attack", true, std::nullopt, "raiders_death",
         std::nullopt, false, 0, {-6, -30}, {0, -100}, true, true, false},
        {"light_robot", units::utLightRobot, of<light_robot::Unit>(), 6,
         {"light_robot_1_0", "zip/textures/units/light_robot"}, 3, 3, {"light_robot_fx_0", "light_robot_fx_1"},
         "light_robot_shadow", "light robots_1_move_3_000%02d.png", "light robots_shadow_move_3_000%02d.png", 2, 0.7,
         33, 31, 18, "lightrobot_attack", false, std::nullopt, "explosion_small", "lightrobot_bullet_boom", false, 0,
         {-3, -35}, {0, -100}, false, false, false},
        {"robomine", units::utRoboMine, of<robomine::Unit>(), 6, {"robomine_1_0", "zip/textures/units/robomine"}, 1, 1,
         {}, "robomine_shadow_0", "robotic mines_1_move_00001.png", "robotic mines_shadow_1_00001.png", 1.3, 0.5, 0,
         1, 30, std::nullopt, false, std::nullopt, "roboticmine_death", std::nullopt, false, 0, {0, -70}, {0, -100},
         true, false, true},
        {"helicopter", units::utHelicopter, of<helicopter::Unit>(), 6,
         {"helicopter_1_0", "zip/textures/units/helicopter"}, 3, 2, {"ostrel_effects_0", "ostrel_effects_1"},
         "helicopter_shadow_0", "helicopter_1_attack_3_000%02d.png", "helicopter_move_shadow_3_000%02d.png", 0.8, 0.8,
         0, 25, 30, "helicopter_attack", false, std::nullopt, "explosion_small", "rocket_hit", true, 0, {0, -100},
         {0, -100}, false, false, true},
        {"buggy", units::utBuggy, of<buggy::Unit>(), 6, {"buggy_1_0", "zip/textures/units/buggy"}, 2, 3,
         {"rocket_fx_0", "ostrel_effects_0", "ostrel_effects_1"}, "buggy_shadow_0", "buggy_1_move_3_000%02d.png",
         "buggy_shadow_move_3_000%02d.png", 1, 0.8, 31, 22, 40, "buggy_attack", false, std::nullopt,
         "explosion_small", "rocket_hit", false, 0, {0, -11}, {0, -100}, false, false, false},
        {"protoplasm_emitter", units::utProtoplasmemitter, of<ProtoplasmEmitter>(), 4,
         {"protoplasm_emitter_1_0", "zip/textures/units/protoplasm_emitter"}, 2, 1,
         {"protoplasm_0", "protoplasmemmiter_fx_0"}, "protoplasm_emitter_shadow",
         "protoplasm_emiter_1_attack_3_000%02d.png", "protoplasm_emiter_shadow_attack_3_000%02d.png", 1, 0.5, 26, 15,
         30, "protoplasm_attack", true, "protoplasm_start_attack", "explosion_small", std::nullopt, true, 0,
         {0, -100}, {0, -200}, true, false, true},
        {"battlecruiser", units::utBattleCruiser, of<Battlecruiser>(), 4,
         {"battlecruiser_1", "zip/textures/units/battlecruiser"}, 1, 1, {"battlecruiser_fx"}, "battlecruiser_shadow",
         "battlecruiser_1_attack_3_000%02d.png", "battlecruiser_shadow_attack_3_000%02d.png", 2, 1, 0, 1, 30,
         "battlecruiser_attack", true, "battlecruiser_start_attack", "explosion_small", std::nullopt, true, 10,
         {0, -200}, {0, -100}, true, false, true},
        {"heavy_robot", units::utHeavyRobot, of<HeavyRobot>(), 4, {"heavy_robot_1_0", "textures/units/heavy_robot"}, 2,
         3, {"heavy_robot_fx_0"}, "heavy_robot_shadow", "Heavy robots_1_move_3_000%02d.png",
         "Heavy robots_shadow_move_3_000%02d.png", 2, 1, 40, 9, 28, "heavyrobot_attack", true, std::nullopt,
         "explosion_small", std::nullopt, false, 0, {-6, -10}, {0, -100}, true, false, false},
    };
}

// Treats a missing role and a role whose value is not a string alike, so an entry of another kind
// counts as no sound. That is why attack_loop is checked by its presence and not through this
// helper.
std::optional<std::string> sound(const SoundTable& t, const char* role) {
    auto it = t.find(role);
    if (it == t.end() || !it->second.isString()) return std::nullopt;
    return it->second.asString();
}

// Keeps the order of the list, so the comparison with alwaysLoad also fixes the order of the
// atlases. Their paths are dropped here and compared just for the first page of level 1.
std::vector<std::string> names(const AtlasList& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name);
    return out;
}

// Runs each of its tests once per memory level. lowMemory() reads the test's parameter and not the
// simulator's state, so it keeps its answer when a test changes the state's level.
class catalogueTest : public UnitsTest, public ::testing::WithParamInterface<PerfLevel::Level> {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>(); // the fixture's stand-in goes
        // Has to be set before a test touches a troop or its tables, because the tables keep the
        // memory level they were first used with.
        sim.state.memLevel = GetParam();
    }
    bool lowMemory() const { return GetParam() == PerfLevel::low; }
};

// Asks each type twice: first through its registered class, with no troop on the map, then through
// a created troop. SCOPED_TRACE adds the type's name to a failure, which would otherwise not tell
// which of the ten rows it came from.
TEST_P(catalogueTest, EveryTypeAnswersItsTables) {
    const Vec2 cell{10, 10};
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // the loader asks the class, without a troop
        const ObjectClass* cls = ObjectManager::getObjectTable(row.name);
        // The asserts guard the dereferences that follow. A failed one leaves the whole test, so
        // the types after it in rows() are not checked in that run.
        ASSERT_NE(cls, nullptr);
        const auto atlases = cls->getUnitAtlases();
        ASSERT_TRUE(atlases.has_value());
        EXPECT_EQ(static_cast<int>(atlases->levels.size()), row.levels);
        // The host's table and the class's atlas lists must agree on the number of levels: a level
        // without a list would leave a troop of that level with no pages of its own to load.
        EXPECT_EQ(sim.gameState.unitTable.getInfo_unitMaxLevel(row.unitType), row.levels) << "a list per host level";
        EXPECT_EQ(atlases->levels.at(1).front(), row.firstAtlas);
        EXPECT_EQ(atlases->levels.at(1).size(), row.firstPages);
        EXPECT_EQ(atlases->levels.at(row.levels).size(), row.lastPages);
        std::vector<std::string> always = row.alwaysLoad;
        // For the grenadier this makes four names on the high memory level, its three effect
        // atlases followed by grenadier_shadow_0, and three on the low one.
        if (!lowMemory()) always.push_back(row.shadowAtlas);
        EXPECT_EQ(names(*atlases->always_load), always);
        const auto sfx = cls->getSFXs();
        ASSERT_TRUE(sfx.has_value());
        EXPECT_EQ(sound(*sfx, "attack"), row.attack);
        EXPECT_EQ(sfx->count("attack_loop") > 0, row.attackLoop);
        EXPECT_EQ(sound(*sfx, "start_attack"), row.startAttack);
        EXPECT_EQ(sound(*sfx, "death"), row.death);
        EXPECT_EQ(sound(*sfx, "bullet_boom"), row.bulletBoom);

        // a troop the host makes
        auto t = create<BaseArmy>(row.name, cell);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(row.isClass(*t));
        EXPECT_EQ(t->getUnitCType(), row.unitType);
        // The level comes before the checks of picture and shadow, as both are expected in their
        // level 1 form.
        t->setLevel(1);
        EXPECT_EQ(picture(t)->picture, row.picture);
        ASSERT_NE(shadowOf(t), nullptr);
        // On the low memory level every type shares one picture, so only the scale still tells a
        // small troop's shadow from a large one's: 0.5 for the marine, 1 for the battlecruiser.
        EXPECT_EQ(shadowOf(t)->picture, lowMemory() ? "unit_round_shadow_%01d.png" : row.shadow);
        EXPECT_EQ(shadowOf(t)->scale, lowMemory() ? row.roundScale : row.shadowScale);
        auto& attack = army::typeTables(row.name)->Animations.Attack->get(1);
        EXPECT_EQ(attack.startFrame, row.attackFirst);
        EXPECT_EQ(attack.numFrames, row.attackFrames);
        EXPECT_EQ(attack.fps, row.attackFps);

        const auto logic = logicOf(t);
        EXPECT_EQ(logic->type, row.flies ? units::ttAir : units::ttGround);
        EXPECT_EQ(pathOf(t)->walker, row.flies ? pathFinder::kFlyWalker : pathFinder::kDefaulWalker);
        EXPECT_EQ(logic->sprites.front().layer, row.layerOffset);
        t->deploy(cell);
        // The troop stands on the very cell whose pixel is subtracted, so only the type's own
        // offset is left. For the grenadier that is (-6, -55) for effects and (0, -100) for the
        // HUD.
        EXPECT_EQ(t->getCenterPositionForEffects() - px(cell), row.effects);
        EXPECT_EQ(t->getPosForHud() - px(cell), row.hud);
        EXPECT_EQ(t->isAttackAnimationCycled(), row.cycled);
        EXPECT_EQ(t->inMeBlood(), row.blood);
        // Looks up the effects on this troop's own body sprite. A type that does not hover must
        // have none at all after it is deployed, not merely no float.
        EXPECT_EQ(sim.effects.live(picture(t)).size(), row.hovers ? 1u : 0u) << "the float on the body";
        // Taken off and flushed before the next type is created on the same cell.
        t->removeSelf();
        sim.world.flush();
    }
}

// Their shadows are the same round picture three times over, or their own directional ones.
TEST_P(catalogueTest, TheShadowsOfTheMemoryLevel) {
    // Compares the table entries as pointers: on the low memory level walking, attacking and
    // stopping share a single animation object with the round shadow, while on the high one
    // walking and attacking have separate ones.
    auto t = create<Grenadier>("grenadier", {10, 10});
    const auto& a = t->tables()->Animations;
    if (lowMemory()) {
        EXPECT_EQ(a.WalkShadow, a.AttackShadow);
        EXPECT_EQ(a.WalkShadow, a.WalkToStopShadow);
        EXPECT_EQ(a.WalkShadow, t->tables()->RoundShadow);
        EXPECT_EQ(a.WalkShadow->offset, Vec2());
        // Marked after the troop was created, so the count covers just what setLevel(1) makes. One
        // creation for three table entries shows that the shared object is loaded once.
        const auto mark = sim.journal.mark();
        t->setLevel(1);
        EXPECT_EQ(countSince(mark, "createAnimFramesGroup(\"unit_round_shadow_%01d.png\", 0, 0"), 1u)
            << "one picture, counted three times";
        t->setLevel(2);
        t->deploy({10, 10});
        // A frame is run after the deployment so that the shadow is read from a troop that is
        // already being updated, not just from its initial state.
        sim.frame(0.1);
        EXPECT_EQ(shadowOf(t)->picture, "unit_round_shadow_%01d.png") << "at every facing and animation";
    } else {
        // The type's own shadows have to follow the body, so they carry an offset, (4, -16) for
        // the grenadier's walk. The round one is expected at (0, 0).
        EXPECT_NE(a.WalkShadow, a.AttackShadow);
        EXPECT_EQ(a.WalkShadow->offset, Vec2(4, -16)) << "the body's offset";
        EXPECT_EQ(t->tables()->RoundShadow, nullptr);
    }
    // the helicopter's crash shadow is listed only while it is the type's own, and loaded with each level
    const std::size_t groups = sim.sprites.liveGroups();
    auto heli = create<helicopter::Unit>("helicopter", {12, 12});
    const auto& list = heli->tables()->Animations.list;
    // The crash shadow is looked up by pointer in the list of the type's animations. Being left
    // out of that list on the low memory level must not keep it from being loaded, which the mask
    // check below covers on both levels.
    const bool listed = std::find(list.begin(), list.end(), heli->tables()->FallShadow) != list.end();
    EXPECT_EQ(listed, !lowMemory());
    // Goes straight to level 2 without level 1 before it, so the form found below was loaded by
    // this call.
    heli->setLevel(2);
    EXPECT_EQ(sim.sprites.groupMask(heli->tables()->FallShadow->get(2).getFrameStorageId(1).value_or(-1)),
              "helicopter_dead_shadow_000%02d.png");
    heli->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.sprites.liveGroups(), groups) << "every level form released with the troop";
}

// Changes the device's level after the tables exist and expects the very same object back. In the
// low run the state then says high, yet RoundShadow is still set, because the tables were built
// for low.
TEST_P(catalogueTest, TheTablesKeepTheMemoryLevelOfTheirFirstUse) {
    const auto before = army::typeTables("buggy");
    sim.state.memLevel = lowMemory() ? PerfLevel::high : PerfLevel::low;
    EXPECT_EQ(army::typeTables("buggy"), before);
    EXPECT_EQ(before->RoundShadow != nullptr, lowMemory());
    EXPECT_EQ(army::typeTables("wall"), nullptr) << "no troop type";
}

// The last argument names the runs, so a failure report ends in "low" or "high" instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(MemoryLevels, catalogueTest, ::testing::Values(PerfLevel::low, PerfLevel::high),
                         [](const auto& p) { return p.param == PerfLevel::low ? "low" : "high"; });

// --- hovering ---------------------------------------------------------------------------------------------

class catalogueHoverTest : public UnitsTest {};

// Follows the float through a troop's life: made with the first level, moved to the new body with
// the second, gone on pause, and on death gone for all but the helicopter. The effects are looked
// up by body sprite, so troops of earlier rounds do not disturb the counts.
TEST_F(catalogueHoverTest, TheFourHoveringTypesFloatWhileTheyLive) {
    const struct {
        const char* name;
        double k, height;
        bool floatsWhenDead; // the helicopter's crash takes it down with the hidden body
    } cases[] = {{"battlecruiser", 3, -200, false},
                 {"helicopter", 2, -100, true},
                 {"protoplasm_emitter", 2, -100, false},
                 {"robomine", 2, -50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = create<BaseArmy>(c.name, {10, 10});
        t->setLevel(1);
        auto floats = sim.effects.live(picture(t));
        ASSERT_EQ(floats.size(), 1u);
        ASSERT_EQ(floats[0]->affectors.size(), 1u);
        const auto& a = *floats[0]->affectors[0].affector;
        EXPECT_EQ(a.kind, sim::SimAffector::Kind::floating);
        // The affector takes the type's factor in from, and its height together with a fixed 20 in
        // fromV: for the battlecruiser 3 and (-200, 20).
        EXPECT_EQ(a.from, c.k);
        EXPECT_EQ(a.fromV, Vec2(c.height, 20));
        EXPECT_FALSE(floats[0]->endTime().has_value()) << "endless";
        // If the effect owned the sprite, replacing or pausing the float could take the troop's
        // body with it.
        EXPECT_FALSE(floats[0]->owned) << "the body stays the troop's";

        // a new level floats its new body; the old float goes first
        const auto old = floats[0];
        t->setLevel(2);
        EXPECT_TRUE(old->removed);
        EXPECT_EQ(sim.effects.live(picture(t)).size(), 1u);

        // pause takes it down
        t->pause();
        EXPECT_TRUE(sim.effects.live(picture(t)).empty());

        // death, on a troop that floats again
        auto d = create<BaseArmy>(c.name, {12, 12});
        d->setLevel(1);
        // Fetched before the damage, because the check is about the sprite that floated in life,
        // whatever picture the troop shows once it is dead.
        auto body = picture(d);
        d->receiveDamage(1e9);
        std::size_t floating = 0;
        // Dying may put other effects on the same body, so only those with a floating affector are
        // counted.
        for (const auto& gs : sim.effects.live(body))
            if (gs->has(sim::SimAffector::Kind::floating)) ++floating;
        EXPECT_EQ(floating, c.floatsWhenDead ? 1u : 0u);
    }
    // the battlecruiser takes its float down before it goes
    auto b = create<Battlecruiser>("battlecruiser", {14, 14});
    b->setLevel(1);
    // Marked after setLevel(1), so the one GameSprite_remove expected belongs to the removal and
    // not to the creation of the float.
    const auto mark = sim.journal.mark();
    b->removeSelf();
    sim.world.flush();
    EXPECT_EQ(countSince(mark, "GameSprite_remove"), 1u);
}

} // namespace
