// Placed debris: one picture per kind, on the ground layer or at its depth, its footprint and atlas.

#include <gtest/gtest.h>

#include "core/GameLogicHooks.h"
#include "garbage/pregenerated.h"
#include "sim/SimSprites.h"
#include "support/RecordFixture.h"

using namespace starbase;

namespace {

using pregeneratedTest = RecordTest;

// Builds one object of each listed kind on the same cell, compares its sprite with the table row,
// and removes it before the next. The atlas and size checks at the end need no object, as they
// read the type's table.
TEST_F(pregeneratedTest, EachKindDrawsItsPictureOnTheGroundOrAtItsDepth) {
    struct Case {
        const char* type;
        const char* picture;
        bool onGround;
        Vec2 offset;
    };
    const Case cases[] = {
        {"old_tesla", "garbage_old_tesla.png", true, {100, 0}},
        {"old_plasma", "garbage_old_plasma.png", false, {132, 8}},
        {"titan_wagon", "garbage_trolley.png", true, {124, 8}},
    };
    for (const auto& c : cases) {
        auto debris = make<garbage::pregenerated::Object>(c.type, {10, 10});
        ASSERT_TRUE(debris) << c.type;
        auto pictures = sim.sprites.live(c.picture);
        ASSERT_EQ(pictures.size(), 1u) << c.type;
        const int depth = sim.grid.toGameLayer(px(debris->getCenterPosition()).y);
        // Ground kinds share one fixed layer just above groundUI, while the others take theirs
        // from the y of their centre, so it depends on where they stand.
        EXPECT_EQ(pictures[0]->layer, c.onGround ? GameLogic::ZLayers().groundUI + 1 : depth) << c.type;
        EXPECT_EQ(pictures[0]->center, px({10, 10}) + c.offset) << c.type;
        // With its corner at (10, 10), a footprint of 4 x 4 cells ends at (13, 13).
        EXPECT_TRUE(sim.grid.isOccupied({13, 13})) << c.type;
        debris->removeSelf();
        sim.world.flush();
        EXPECT_TRUE(sim.sprites.live(c.picture).empty()) << c.type;
    }
    const auto* row = ObjectManager::getObjectTable("old_generator");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isBuilding);
    EXPECT_EQ(row->getSrcSize("old_generator"), 6);
    EXPECT_EQ(row->getAtlases("old_generator"), (AtlasList{{"garbage_pregen_0", "textures/garbage"}}));
}

} // namespace
