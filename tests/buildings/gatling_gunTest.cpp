// The gatling tower's hits: the spark on the troop struck, and the odd ricochet.

#include <gtest/gtest.h>

#include "buildings/TowerFixture.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace {

// Calls the tower logic's hit directly and reads the effects made since a mark. A hit on a troop
// copies the spark frames into a sprite at the troop's centre, ten layers above it, and a timed
// affector hides it after 20 frames at 30 per second, about 0.67 s. The ricochet sound is drawn by
// chance, separately from the spark. The frames belong to the tower, so hits work while it is in
// the world.
TEST_F(gatling_gunTest, AHitSparksOnTheTroopsPictureAndEndsWithItsAnimation) {
    auto tower = build("gattling_tower");
    auto target = troop({14, 10});
    const auto mark = sim.effects.mark();
    logicOf(tower).hit(target);
    auto made = effectsSince(mark);
    ASSERT_EQ(made.size(), 1u);
    auto spark = spriteOf(made.front());
    EXPECT_EQ(spark->picture, "spacemarine_hit_000%02d.png");
    EXPECT_EQ(spark->center, target->getSpriteCenterPos());
    EXPECT_EQ(spark->layer, target->getZ() + 10);
    EXPECT_EQ(spark->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0) << "the hit is not additive";
    auto hide = first(made.front(), sim::SimAffector::Kind::visible);
    ASSERT_TRUE(hide);
    EXPECT_DOUBLE_EQ(hide->t0, 20.0 / 30);
    EXPECT_FALSE(hide->flag);
    advance(0.7);
    EXPECT_TRUE(sim.sprites.live("spacemarine_hit_000%02d.png").empty());
}

// At one in twenty, 1000 hits give about 50 ricochets. The bounds of 25 and 75 leave wide room for
// chance, yet a rate of one in ten or one in fifty would fall outside them.
TEST_F(gatling_gunTest, OneHitInTwentyRicochetsWithOrWithoutATarget) {
    auto tower = build("gattling_tower");
    auto target = troop({14, 10});
    auto& logic = logicOf(tower);
    const auto mark = sim.journal.mark();
    for (int i = 0; i < 1000; ++i) logic.hit(target);
    const auto withTarget = countSince(mark, "GameSound_play(\"gun_ricochet\")");
    for (int i = 0; i < 1000; ++i) logic.hit(nullptr);
    const auto ricochets = countSince(mark, "GameSound_play(\"gun_ricochet\")");
    EXPECT_GT(withTarget, 25u);
    EXPECT_LT(withTarget, 75u);
    // The second count includes the first loop's sounds, so the difference is what the hits
    // without a target produced.
    EXPECT_GT(ricochets - withTarget, 25u);
    EXPECT_LT(ricochets - withTarget, 75u);
    // no target, no spark
    EXPECT_EQ(countSince(mark, "GameSprite_createFromAnimSprite"), 1000u);
}

TEST_F(gatling_gunTest, TheSparkFramesAreHeldForTheTowersLife) {
    const auto groups = sim.sprites.liveGroups();
    auto tower = build("gattling_tower");
    EXPECT_GT(sim.sprites.liveGroups(), groups);
    tower->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.sprites.liveGroups(), groups);
    // a hit that comes after the tower is gone draws nothing and breaks nothing
    auto target = troop({14, 10});
    // The shared pointer keeps the tower object usable after its removal, but its spark frames
    // have been released, so the call must return without drawing.
    tower->startHitAnimation(target);
    EXPECT_TRUE(sim.sprites.live("spacemarine_hit_000%02d.png").empty());
}

} // namespace
