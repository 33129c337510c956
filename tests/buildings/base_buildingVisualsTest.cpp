// Building visuals: level art with its counted atlases and frame groups, idle effects, scaffolding, the
// plate, the range circle and the target marker.

#include <gtest/gtest.h>

#include <numbers>

#include "buildings/BuildingFixture.h"
#include "core/Game.h"
#include "core/timed.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimSound.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace {

using namespace BuildStates;

// Levels 0 and 1 both draw from `academy_1_0`, so finishing the first build must neither reload
// the atlas nor create the main sprite again. The pointer fetched before `setLevel(1)` is
// therefore the one checked at the end.
TEST_F(base_buildingTest, LevelsZeroAndOneShareTheArtAndOnlyLevelOneHasIdleEffects) {
    auto b = build({10, 10}, [](sim::SimRecord& r) {
        r.level = 0;
        r.upgrading = true;
    });
    EXPECT_TRUE(loaded("academy_1_0"));
    auto sprite = one("academy_1.png");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->visible) << "the first build hides the building under its scaffolding";
    EXPECT_EQ(live(kSmoke1), 0u);

    // Marking after construction leaves the initial load out of the counts, so any loader or
    // sprite call found below comes from the level change.
    const auto mark = sim.journal.mark();
    b->setLevel(1);
    EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 0u);
    EXPECT_EQ(countSince(mark, "resource_loader_unloadResource"), 0u);
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"academy_1.png\""), 0u);
    EXPECT_EQ(live(kSmoke1), 1u);
    // The smoke arrives with the level, but the main sprite is checked for visibility only after
    // the state has left the build.
    b->setState(bsIdle);
    EXPECT_TRUE(sprite->visible);
}

// Follows one building through levels 1, 2 and 3, then adds a second one to show that an atlas is
// unloaded only when its last holder lets go.
TEST_F(base_buildingTest, ALevelChangeSwapsAtlasesSpritesAndFrameGroups) {
    auto b = build({4, 4});
    ASSERT_EQ(live(kSmoke1), 1u);
    auto mark = sim.journal.mark();
    b->setLevel(2);
    // The order matters: the sprite goes before the atlas that holds its picture, and the new
    // atlas is in place before a sprite is made from it. Swapping either pair would leave a sprite
    // without its art.
    EXPECT_TRUE(sim.journal.inOrder({"tools_destroySprite(\"academy_1.png\")",
                                     "resource_loader_unloadResource(rtAtlas, \"academy_1_0\"",
                                     "resource_loader_addAndLoad(rtAtlas, \"academy_2_0\"",
                                     "tools_createSprite(\"academy_2.png\", 1000)"}))
        << sim.journal.dump();
    EXPECT_FALSE(loaded("academy_1_0"));
    EXPECT_TRUE(loaded("academy_2_0"));
    EXPECT_TRUE(loaded("academy_common_0"));
    EXPECT_EQ(live("academy_1.png"), 0u);
    EXPECT_EQ(live("academy_2.png"), 1u);
    EXPECT_EQ(live(kSmoke1), 0u);
    EXPECT_EQ(live(kSmoke2), 1u);
    EXPECT_EQ(live(kFountain), 1u);
    EXPECT_EQ(countSince(mark, "AnimSprite.removeFramesStorage"), 1u) << "the smoke of level 1 is let go";

    // an atlas both levels list is dropped and taken again when nobody else holds it
    mark = sim.journal.mark();
    // Levels 2 and 3 both use the common atlas and the same smoke. The old level is released
    // before the new one is taken, so with a single holder the atlas is unloaded and loaded again
    // rather than kept.
    b->setLevel(3);
    EXPECT_TRUE(sim.journal.inOrder({"resource_loader_unloadResource(rtAtlas, \"academy_common_0\"",
                                     "resource_loader_addAndLoad(rtAtlas, \"academy_common_0\""}));
    EXPECT_TRUE(loaded("academy_common_0"));
    EXPECT_EQ(live(kSmoke2), 1u);

    // ...and stays when another building holds it
    auto other = build({20, 20}, [](sim::SimRecord& r) { r.level = 2; });
    // Both buildings now hold the common atlas, `b` from level 3 and `other` from level 2. Each
    // change releases one hold while the other building keeps its own, so the atlas never loses
    // its last holder and no unload is logged.
    mark = sim.journal.mark();
    b->setLevel(2);
    other->setLevel(3);
    EXPECT_EQ(countSince(mark, "resource_loader_unloadResource(rtAtlas, \"academy_common_0\""), 0u);
}

// Puts as much as possible in play before the removal: an upgrade, a selection, a drag in progress
// and a range circle. Whatever teardown forgets then shows up as a difference in the counts.
TEST_F(base_buildingTest, DestroyLeavesEveryCountWhereItWasBeforeConstruction) {
    // The drone is created before the baseline is taken, so what it holds is part of both sides of
    // the final comparison.
    auto d = drone(1);
    const Counts before = counts();
    auto first = build({4, 4}, [](sim::SimRecord& r) {
        r.level = 2;
        r.upgrading = true;
    });
    // Without a range, selecting the building would create no circle, and its cleanup would go
    // untested.
    first->range = 5;
    auto second = build({20, 20});
    sim.world.tap(containerOf(first)); // move grid, arrows and range circle
    sim.world.dragTo({6, 4});
    sim.frames(2, 1.0 / 30);
    EXPECT_GT(counts().groups, before.groups);

    // The building is removed while still selected and held in the drag, with no release first, so
    // destruction itself has to clear the grid, arrows and circle.
    removeNow(first);
    EXPECT_GT(counts().groups, before.groups) << "the second building still holds the explosion frames";
    EXPECT_TRUE(loaded("academy_1_0"));
    EXPECT_FALSE(loaded("academy_2_0"));
    removeNow(second);
    // One frame runs before the comparison, so that anything let go on the next tick is also gone.
    sim.frames(1, 1.0 / 30);
    EXPECT_EQ(counts(), before);
}

// The frame groups are shared: the first building creates them and the second only adds a hold. If
// each made its own, the totals of 8 and 6 below would be 16 and 12.
TEST_F(base_buildingTest, EveryBuildingHoldsTheExplosionAndFireFrames) {
    const auto mark = sim.journal.mark();
    auto a = build({4, 4});
    auto b = build({20, 20});
    EXPECT_EQ(countSince(mark, "createAnimFramesGroup(\"expl_big_1_000%02d.png\", 7, 52, false)"), 1u);
    EXPECT_EQ(countSince(mark, "createAnimFramesGroup(\"building_tlen_3_000%02d.png\", 0, 12, false)"), 1u);
    EXPECT_EQ(countSince(mark, "createAnimFramesGroup(\"expl_"), 8u);
    EXPECT_EQ(countSince(mark, "createAnimFramesGroup(\"building_"), 6u);
    // Both buildings stand at the same level, so their smoke frames are shared too, and removing
    // one must leave the total number of groups unchanged.
    const std::size_t groups = sim.sprites.liveGroups();
    removeNow(a);
    EXPECT_EQ(sim.sprites.liveGroups(), groups) << "the other building holds every one of them";
}

// The mode is set before each build and the building removed after it, so every case starts with
// no sprites left from the one before. The main sprite is checked in each mode to show that only
// the effects depend on it.
TEST_F(base_buildingTest, IdleEffectsPlayOnlyOutsideBattlesAndReplays) {
    const std::pair<DoruVizu::Mode, bool> cases[] = {
        {DoruVizu::modeOwn, true},
        {DoruVizu::modeDeveloper, true},
        {DoruVizu::modeAttack, false},
        {DoruVizu::modeReplay, false},
    };
    for (const auto& [mode, shown] : cases) {
        sim.state.mode = mode;
        auto b = build({4, 4}, [](sim::SimRecord& r) { r.level = 2; });
        EXPECT_EQ(live(kSmoke2) == 1, shown) << mode;
        EXPECT_EQ(live("academy_2.png"), 1u) << mode;
        removeNow(b);
    }
}

TEST_F(base_buildingTest, EffectsBelowTheDevicePerformanceAreLeftOutWhenTheConfigurationIsBuilt) {
    // the first entry needs a medium device: without it the whole list shows nothing
    registerBuilding("headquarters", [] {
        BuildingConfig c = config(8);
        auto& idle = base_building::getTables()->IddleAnimations;
        // Only the first entry passes a performance level; the second leaves it to the default. On
        // a low device the second disappears as well, which is why the `low` case expects 0 for
        // both pictures.
        c.vfxs = LevelList<IdleEffectList>{
            {1, {idle.create(idle.smoke[3], {}, {}, false, 0, 0, 0, 0, false, std::nullopt, PerfLevel::med),
                 idle.create(idle.smoke[1], {}, {}, false, 0, 0, 0, 0, false)}}};
        return c;
    });
    struct Case {
        PerfLevel::Level perf;
        std::size_t big, little;
    };
    const Case cases[] = {{PerfLevel::low, 0, 0}, {PerfLevel::med, 1, 1}, {PerfLevel::high, 1, 1}};
    for (const auto& c : cases) {
        sim.state.perfLevel = c.perf;
        // The builder function has to run again for the new device level to count, since the
        // effect list is put together inside it.
        base_building::rebuildConfigs();
        auto b = build({4, 4}, {}, "headquarters");
        EXPECT_EQ(live("smoke_big_000%02d.png"), c.big) << c.perf;
        EXPECT_EQ(live(kSmoke1), c.little) << c.perf;
        removeNow(b);
    }
    // the configuration keeps what the device level was when it was built
    sim.state.perfLevel = PerfLevel::low;
    auto b = build({4, 4}, {}, "headquarters");
    EXPECT_EQ(live("smoke_big_000%02d.png"), 1u);
}

// Level 2 has one effect of each sort: smoke that plays without a break and a fountain that
// blinks. Both come from configuration records, and the test reads back the effect objects made
// for them.
TEST_F(base_buildingTest, IdleEffectsAreAnimatedByTheHostPerRecord) {
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.level = 2; });
    auto smoke = one(kSmoke2);
    auto fountain = one(kFountain);
    ASSERT_TRUE(smoke && fountain);
    const int z = b->getZ();
    EXPECT_EQ(smoke->layer, z + 1);
    // The two offsets add up to (6, -24) from the building's cell. At level 1 the smoke keeps (10,
    // 0) but takes (-8, -22) as its second part.
    EXPECT_EQ(smoke->center, px({4, 4}) + Vec2(10, 0) + Vec2(-4, -24));
    EXPECT_EQ(fountain->center, px({4, 4}) + Vec2(-10, 0) + Vec2(0, -37));
    EXPECT_DOUBLE_EQ(fountain->scale, 0.8);

    // a continuous effect just plays on
    auto playing = effectOf(smoke);
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->updatable && playing->continuous && playing->affectors.empty());

    // a blinking one shows from its start for its visible time, every period; the spark look adds a
    // random scale and rotation, the jitter a random position
    auto blinking = effectOf(fountain);
    ASSERT_TRUE(blinking);
    EXPECT_FALSE(blinking->continuous);
    EXPECT_TRUE(blinking->has(sim::SimAffector::Kind::randomScale));
    EXPECT_TRUE(blinking->has(sim::SimAffector::Kind::randomRotate));
    EXPECT_TRUE(blinking->has(sim::SimAffector::Kind::randomPosition));
    const double t = blinking->createdAt;
    // Before the first blink the effect gives no visibility at all, whereas between blinks it
    // gives false. The probes at 0.6 and 2.6 fall at the same point of two successive blinks, 2
    // seconds apart, and 0.9 falls after the first has ended.
    EXPECT_EQ(blinking->visibleAt(t + 0.4), std::nullopt) << "nothing before the first blink";
    EXPECT_EQ(blinking->visibleAt(t + 0.6), std::optional<bool>(true));
    EXPECT_EQ(blinking->visibleAt(t + 0.9), std::optional<bool>(false));
    EXPECT_EQ(blinking->visibleAt(t + 2.6), std::optional<bool>(true));
    EXPECT_FALSE(blinking->endTime().has_value()) << "it blinks for ever";

    // Thirty frames make one second; the bound of 0.9 leaves room for rounding and for a frame of
    // delay at the start.
    sim.frames(30, 1.0 / 30);
    EXPECT_TRUE(playing->live() && blinking->live());
    EXPECT_GT(smoke->animTime, 0.9);
}

// During a drag the existing effect sprite is moved; on release it is replaced by a new one. Both
// must stand at the same offset from the new cell, or the smoke would jump when the building is
// set down.
TEST_F(base_buildingTest, SettingDownRebuildsTheIdleEffectsAtTheNewPlace) {
    auto b = build({4, 4});
    sim.world.tap(containerOf(b));
    sim.world.dragTo({8, 4});
    auto smoke = one(kSmoke1);
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->center, px({8, 4}) + Vec2(10, 0) + Vec2(-8, -22)) << "the effect moves along while dragged";
    EXPECT_EQ(smoke->layer, b->getZ() + 1) << "and keeps above the building";
    sim.world.release();
    auto rebuilt = one(kSmoke1);
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, smoke);
    EXPECT_EQ(rebuilt->center, px({8, 4}) + Vec2(10, 0) + Vec2(-8, -22));
}

// A first build (level 0) shows a single head picture above the hidden building. An upgrade wraps
// the visible building in layers: shadow at -2, background at -1, foreground at +1.
TEST_F(base_buildingTest, ScaffoldingByFootprintAndWork) {
    registerSized("command_center", 6);
    struct Case {
        const char* type;
        int level;
        std::vector<std::pair<std::string, int>> pictures; // picture, layer from the depth layer
        Vec2 offset;
        bool mainVisible;
    };
    // For each footprint the upgrade offset is the first-build offset plus (70, -45), for example
    // {60, -25} and {130, -70} for the 4x4 art.
    const Case cases[] = {
        {"headquarters", 0, {{"scaffolding_4x4_head.png", 2}}, {60, -25}, false},
        {"headquarters", 2, {{"scaffolding_4x4_shadow.png", -2}, {"scaffolding_4x4_bg.png", -1}, {"scaffolding_4x4_fg.png", 1}}, {130, -70}, true},
        {"command_center", 0, {{"scaffolding_3x3_head.png", 2}}, {130, -25}, false},
        {"command_center", 1, {{"scaffolding_3x3_shadow.png", -2}, {"scaffolding_3x3_bg.png", -1}, {"scaffolding_3x3_fg.png", 1}}, {200, -70}, true},
        {kType, 0, {{"scaffolding_2x2_head.png", 2}}, {200, -25}, false},
        {kType, 3, {{"scaffolding_2x2_shadow.png", -2}, {"scaffolding_2x2_bg.png", -1}, {"scaffolding_2x2_fg.png", 1}}, {270, -70}, true},
    };
    for (const auto& c : cases) {
        const int level = c.level;
        auto b = build({10, 10}, [level](sim::SimRecord& r) {
            r.level = level;
            r.upgrading = true;
        }, c.type);
        ASSERT_TRUE(b) << c.type;
        const Vec2 centre = px(b->getCenterPosition()) + c.offset;
        for (const auto& [picture, layer] : c.pictures) {
            auto s = one(picture);
            ASSERT_TRUE(s) << picture;
            EXPECT_EQ(s->center, centre) << picture;
            EXPECT_EQ(s->layer, b->getZ() + layer) << picture;
        }
        // Level 0 has no picture of its own and uses that of level 1, hence the lower bound of 1
        // in the name.
        EXPECT_EQ(one(util::format("academy_%d.png", {std::max(1, c.level)}))->visible, c.mainVisible) << c.type;
        // Only the first build makes a sound. The list is cleared at the end of each pass, so the
        // count belongs to this case alone.
        EXPECT_EQ(sim.sound.played.size(), c.level == 0 ? 1u : 0u) << c.type;
        removeNow(b);
        sim.sound.played.clear();
        for (const auto& [picture, layer] : c.pictures) EXPECT_EQ(live(picture), 0u) << picture;
    }
}

// Art and offsets exist for two to four big cells only: a one-big-cell building keeps its main sprite
// during its first build, and the build sound and the drone request stay.
TEST_F(base_buildingTest, AOneBigCellBuildingHasNoScaffoldingButStaysInView) {
    // A size of 2 cells is one big cell; size 6, used for the command center above, gives the 3x3
    // art.
    registerSized("dron_pod", 2);
    auto d = drone(1);
    const auto mark = sim.journal.mark();
    auto b = build({10, 10}, [](sim::SimRecord& r) {
        r.level = 0;
        r.upgrading = true;
    }, "dron_pod");
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"scaffolding"), 0u);
    EXPECT_TRUE(one("academy_1.png")->visible);
    EXPECT_EQ(sim.sound.played, (std::vector<std::string>{"building_build_begin"}));
    EXPECT_TRUE(sim.journal.containsLog("dron 1 requestToWork dron_pod"));
    // Repeats the check for an upgrade at level 1, which would use other pictures than the first
    // build. The mark is not renewed, so the count covers both.
    b->setLevel(1);
    b->setState(bsUpgrading);
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"scaffolding"), 0u);
}

TEST_F(base_buildingTest, ScaffoldingFollowsADrag) {
    auto b = build({10, 10}, [](sim::SimRecord& r) { r.upgrading = true; });
    auto fg = one("scaffolding_2x2_fg.png");
    ASSERT_TRUE(fg);
    // Centre and layer are copied before the drag because `fg` is the live sprite and changes
    // along with the building.
    const Vec2 at = fg->center;
    const int layer = fg->layer;
    sim.world.tap(containerOf(b));
    sim.world.dragTo({12, 13});
    // where the art of a building set up at the new place stands
    EXPECT_EQ(fg->center, px(b->getCenterPosition()) + Vec2(270, -70));
    // Depth depends on the cell, so the layer must be derived again from the moved building and
    // not just the position.
    EXPECT_EQ(fg->layer, b->getZ() + 1);
    EXPECT_NE(fg->center, at);
    EXPECT_NE(fg->layer, layer);
}

TEST_F(base_buildingTest, HidingLeavesThePlateInView) {
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.upgrading = true; });
    auto plate = one("plate_2.png");
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->layer, 1) << "the ground layer";
    // The plate is centred on the footprint: a building 4 cells wide at cell 4 covers 4 to 7,
    // whose middle is 5.5.
    EXPECT_EQ(plate->center, px({5.5, 5.5}));
    b->setVisible(false);
    EXPECT_FALSE(one("academy_1.png")->visible);
    EXPECT_FALSE(one("scaffolding_2x2_fg.png")->visible);
    EXPECT_FALSE(one(kSmoke1)->visible);
    EXPECT_TRUE(plate->visible);
}

// The plate stays on the ground while the building is lifted, so it is hidden for the drag and
// moved only when the building is set down.
TEST_F(base_buildingTest, ThePlateIsScaledByLevelHiddenWhileDraggedAndShownWhenSetDown) {
    registerBuilding(kType, [] {
        BuildingConfig c = config();
        c.plateScales = LevelList<double>{{1, 0.9}, {2, 1.1}};
        return c;
    });
    auto b = build({4, 4});
    auto plate = one("plate_2.png");
    ASSERT_TRUE(plate);
    EXPECT_DOUBLE_EQ(plate->scale, 0.9);
    sim.world.tap(containerOf(b));
    sim.world.dragTo({6, 6});
    EXPECT_FALSE(plate->visible);
    sim.world.release();
    EXPECT_TRUE(plate->visible);
    EXPECT_EQ(plate->center, px({7.5, 7.5}));
    b->setLevel(2);
    // The plate is fetched again because a level change makes a new one; the earlier pointer no
    // longer stands for the plate in view.
    EXPECT_DOUBLE_EQ(one("plate_2.png")->scale, 1.1);
    // walls stand on no plate
    registerSized("wall", 2);
    auto wall = build({20, 20}, {}, "wall");
    EXPECT_EQ(live("plate_1.png"), 0u);
}

// The level changes between `dragTo` and `release`, so the plate is created while the building is
// in the air. It must start hidden, or it would appear under a building not yet set down.
TEST_F(base_buildingTest, ALevelChangeDuringADragKeepsThePlateHiddenUntilSetDown) {
    auto b = build({4, 4});
    sim.world.tap(containerOf(b));
    sim.world.dragTo({8, 4});
    b->setLevel(2); // new art, and with it a new plate
    auto plate = one("plate_2.png");
    ASSERT_TRUE(plate);
    EXPECT_FALSE(plate->visible);
    sim.world.release();
    EXPECT_TRUE(plate->visible);
    EXPECT_EQ(plate->center, px({9.5, 5.5}));
}

// Covers two ways to have no art: a configuration with no atlas list at all, and a list that ends
// before the requested level. Each logs its own message.
TEST_F(base_buildingTest, MissingArtIsReportedAndNothingIsLoaded) {
    registerBuilding("machine_shop", [] {
        BuildingConfig c = config();
        c.atlases.reset();
        addSmoke(c);
        return c;
    });
    const auto mark = sim.journal.mark();
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.level = 4; }, "machine_shop");
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:loadAtlases(): no atlases for machine_shop, level 4"));
    EXPECT_TRUE(sim.journal.containsLog("not found level 4"));
    EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 0u);
    // a level index past the list loads nothing either
    auto other = build({20, 20}, [](sim::SimRecord& r) { r.level = 9; });
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:loadAtlases(): academy has no atlases for level 9"));
    removeNow(other);
    // The removed building never took an atlas, so its teardown must not release one. The mark
    // dates from before both builds, so the count covers the whole test.
    EXPECT_EQ(countSince(mark, "resource_loader_unloadResource"), 0u);
}

TEST_F(base_buildingTest, TheRangeCircleGrowsInOnSelectionAndGoesWithIt) {
    auto b = build({10, 10});
    b->range = 5;
    sim.world.tap(containerOf(b));
    auto circle = one(kRangePicture);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->layer, up() + 1);
    EXPECT_TRUE(circle->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    EXPECT_EQ(circle->center, px({11.5, 11.5}));
    // the outline runs through the cells 5 away along both axes of the skewed grid
    EXPECT_NEAR(rangeOutlineMiss(*circle, {11.5, 11.5}, 5), 0, 1e-12);
    // The final scale depends on the range, so the growth is checked relative to it: from 0.7 of
    // that size to full size in 0.15 seconds, with the alpha at one half midway, at 0.075.
    const double s = circle->scale;
    auto gs = effectOf(circle);
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->scaleAt(gs->createdAt), Vec2(0.7, 0.7) * s);
    EXPECT_EQ(gs->scaleAt(gs->createdAt + 0.15), Vec2(s, s));
    EXPECT_EQ(gs->alphaAt(gs->createdAt + 0.075), std::optional<double>(0.5));
    EXPECT_EQ(gs->endTime(), std::optional<double>(gs->createdAt + 0.15));

    // Moving the building two cells moves the centre from 11.5 to 13.5 while the outline still
    // fits a range of 5, so the drag shifts the circle without resizing it.
    sim.world.dragTo({12, 10});
    EXPECT_EQ(circle->center, px({13.5, 11.5}));
    EXPECT_NEAR(rangeOutlineMiss(*circle, {13.5, 11.5}, 5), 0, 1e-12);
    sim.world.tap(nullptr);
    EXPECT_EQ(live(kRangePicture), 0u);
}

// The result tells whether a circle is showing, not whether one was created: the second call in a
// row still returns true although it adds no sprite.
TEST_F(base_buildingTest, NoRangeCircleInBattleOrWithoutRange) {
    auto b = build({10, 10});
    EXPECT_FALSE(b->showRange());
    b->range = 4;
    sim.state.inBattle = true;
    EXPECT_FALSE(b->showRange());
    sim.state.inBattle = false;
    EXPECT_TRUE(b->showRange());
    EXPECT_TRUE(b->showRange());
    EXPECT_EQ(live("tower_range.png"), 1u) << "one circle at a time";
}

// The marker is six sprites, each with an effect that fades it in and out and takes the sprite
// along when it ends. A repeat within a second is ignored, and outside attacks the call does
// nothing.
TEST_F(base_buildingTest, TheTargetMarkerPlaysAtMostOncePerSecondInAttacks) {
    sim.state.mode = DoruVizu::modeAttack;
    auto b = build({10, 10});
    const Vec2 c = px({11.5, 11.5});
    b->showTargetFx();
    const char* pictures[] = {"target_back.png",    "target_circle1.png", "target_arrow_1.png",
                              "target_arrow_2.png", "target_arrow_3.png", "target_arrow_4.png"};
    for (const char* p : pictures) {
        auto s = one(p);
        ASSERT_TRUE(s) << p;
        EXPECT_EQ(s->layer, up());
        EXPECT_TRUE(s->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
        auto gs = effectOf(s);
        ASSERT_TRUE(gs) << p;
        EXPECT_TRUE(gs->owned);
        // The alpha is one half at 0.05 seconds on the way in and again at 1.1 on the way out. The
        // fallback of -1 makes a missing alpha fail the check instead of reading an empty
        // optional.
        EXPECT_NEAR(gs->alphaAt(gs->createdAt + 0.05).value_or(-1), 0.5, 1e-9);
        EXPECT_NEAR(gs->alphaAt(gs->createdAt + 1.1).value_or(-1), 0.5, 1e-9);
    }
    EXPECT_EQ(effectOf(one("target_arrow_1.png"))->positionAt(0), std::optional<Vec2>(c + Vec2(0, -50)));
    EXPECT_EQ(effectOf(one("target_arrow_4.png"))->positionAt(0.3), std::optional<Vec2>(c));
    EXPECT_TRUE(effectOf(one("target_circle1.png"))->has(sim::SimAffector::Kind::rotation));

    b->showTargetFx();
    EXPECT_EQ(live("target_back.png"), 1u);
    // Thirty-three frames are 1.1 seconds: past the one-second limit, but with the first marker
    // only half faded. That is why two markers are live after the next call.
    sim.frames(33, 1.0 / 30); // past one second
    b->showTargetFx();
    EXPECT_EQ(live("target_back.png"), 2u);
    // At 38 frames, about 1.27 seconds, the first marker is over, while the second is only 5
    // frames old and stays.
    sim.frames(5, 1.0 / 30); // the first marker has ended and its sprites went with it
    EXPECT_EQ(live("target_back.png"), 1u);

    sim.state.mode = DoruVizu::modeOwn;
    auto own = build({20, 20});
    // The one marker still counted is the second from the attack; a building in the player's own
    // mode adds none.
    own->showTargetFx();
    EXPECT_EQ(live("target_back.png"), 1u);
}

TEST_F(base_buildingTest, ABuildingTakesItsTimersWithItWhenDestroyed) {
    sim.state.mode = DoruVizu::modeAttack;
    auto b = build({10, 10});
    auto pendingTimers = [&] {
        std::size_t n = 0;
        // Timers are counted in both sets, since a new one may still be pending. Only active ones
        // count, so a cancelled timer that has not yet been dropped from its set is ignored.
        for (const auto* set : {&game().world<timed::State>().pending, &game().world<timed::State>().running})
            for (const auto& t : *set) n += t->isActive() ? 1u : 0u;
        return n;
    };
    const auto before = pendingTimers();
    b->showTargetFx();
    EXPECT_EQ(pendingTimers(), before + 1);
    removeNow(b);
    EXPECT_EQ(pendingTimers(), before);
    // Forty frames run past the one-second limit, so a timer that outlived the building would fire
    // here and reach a destroyed object.
    sim.frames(40, 1.0 / 30);
}

// With effect objects refused, nothing animates or ends a sprite. Lasting sprites must then appear
// in their final state at once, while the marker, which relies on its effect to remove it, must
// not appear at all.
TEST_F(base_buildingTest, WithoutEffectObjectsTheSpritesStillStand) {
    sim.effects.refuseGameSprites = true;
    auto b = build({10, 10}, [](sim::SimRecord& r) { r.level = 2; });
    b->range = 3;
    EXPECT_EQ(live(kFountain), 1u) << "the idle sprite stays, unanimated";
    sim.world.tap(containerOf(b));
    auto circle = one(kRangePicture);
    ASSERT_TRUE(circle);
    // The outline fits the range at once, so the circle has its full scale and not the 0.7 it
    // would normally grow from.
    EXPECT_NEAR(rangeOutlineMiss(*circle, b->getCenterPosition(), 3), 0, 1e-12);
    EXPECT_DOUBLE_EQ(circle->alpha, 1);
    auto top = one("ground_arrow_top_green.png");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->center, px({11.5, 8})) << "the arrow stands at its place without the fly-out";
    for (const auto& tile : sim.sprites.live("ground_rect_green.png")) EXPECT_DOUBLE_EQ(tile->alpha, 1);

    sim.state.mode = DoruVizu::modeAttack;
    b->showTargetFx();
    EXPECT_EQ(live("target_back.png"), 0u) << "a marker piece nothing would end is not placed";
}

} // namespace
