// The tesla tower's charge glow, first lightning and chain, with the small lightnings budgeted by the
// memory level.

#include <gtest/gtest.h>

#include <set>

#include "buildings/TowerFixture.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace {

using Kind = sim::SimAffector::Kind;

// Calls the tower's logic directly and inspects the effects it creates, without running a whole
// attack. Each test takes a mark, triggers attackStarted, firstLightning or chainLink, and reads
// the pictures, timings and attached affectors of what was made since. The calls share state:
// firstLightning fills a budget of small lightnings that later chainLink calls spend. Its size
// depends on the memory level.
constexpr const char* kLightning1 = "tesla_razryad_1_000%02d.png";

// The game sprites made since the mark whose sprites show a picture of the prefix.
std::size_t countOf(const std::vector<sim::SimGameSpritePtr>& made, const std::string& prefix) {
    std::size_t n = 0;
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    // Effects whose sprite is not a SimSprite are passed over.
    for (const auto& gs : made)
        if (auto s = std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite); s && s->picture.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(teslaTest, TheChargeGlowShowsSixteenFramesIntoTheAttack) {
    auto tower = build("tesla_tower");
    auto& logic = logicOf(tower);
    const auto mark = sim.effects.mark();
    logic.attackStarted();
    auto made = effectsSince(mark);
    ASSERT_EQ(made.size(), 1u);
    auto glow = made.front();
    auto sprite = spriteOf(glow);
    // The picture is compared as the unexpanded pattern, with the frame number still a
    // placeholder.
    EXPECT_EQ(sprite->picture, "tesla_tower_effect_1_000%02d.png");
    EXPECT_EQ(sprite->center, logic.tower->center);
    EXPECT_EQ(sprite->layer, 1);
    EXPECT_NE(sprite->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0);
    const double now = sim.effects.clock();
    EXPECT_FALSE(sprite->visible);
    // Half a second is frame 15 at 30 frames per second, one short of the sixteenth. No visibility
    // is set by then, so the optional is empty and the sprite's own hidden flag still stands.
    EXPECT_FALSE(glow->visibleAt(now + 0.5).has_value());
    EXPECT_TRUE(*glow->visibleAt(now + 16.0 / 30));
    EXPECT_EQ(first(glow, Kind::updateLayer)->from, 100);
    EXPECT_DOUBLE_EQ(glow->endTime().value(), now + 1.3);
}

TEST_F(teslaTest, TheFirstLightningRunsFromTheTowerToItsTarget) {
    auto tower = build("tesla_tower");
    auto target = troop({14, 10});
    const auto mark = sim.effects.mark();
    logicOf(tower).firstLightning(target);
    auto made = effectsSince(mark);
    // The hit glow is made before the lightning, and the indexes below rely on that order.
    ASSERT_EQ(made.size(), 2u);
    auto glow = made[0];
    auto bolt = made[1];
    const std::string hit = spriteOf(glow)->picture;
    EXPECT_TRUE(hit == "tesla_hit_1_000%02d.png" || hit == "tesla_hit_2_000%02d.png") << hit;
    const double now = sim.effects.clock();
    EXPECT_FALSE(spriteOf(glow)->visible);
    EXPECT_TRUE(*glow->visibleAt(now + 0.1));
    // The glow goes dark at 0.9 s, the same time its ride on the target ends, so it is not left
    // showing where it no longer follows.
    EXPECT_FALSE(*glow->visibleAt(now + 0.9));
    auto ride = first(glow, Kind::followPosition);
    EXPECT_EQ(ride->fromObject.lock(), target->getContainer());
    EXPECT_EQ(ride->fromOffset, target->getEffectsOffset());
    EXPECT_DOUBLE_EQ(ride->t1, 0.9);
    EXPECT_EQ(first(glow, Kind::updateLayer)->from, 102);

    EXPECT_EQ(spriteOf(bolt)->picture, kLightning1);
    auto stretch = first(bolt, Kind::stretch);
    ASSERT_TRUE(stretch);
    EXPECT_EQ(stretch->fromObject.lock(), tower->getContainer());
    // The lightning starts at a point shifted from the tower's container, and only its target end
    // overlaps, by 10. Chain lightnings overlap by 10 at both ends.
    EXPECT_EQ(stretch->fromOffset, Vec2(-5, -35));
    EXPECT_EQ(stretch->fromOverlap, Vec2(0, 0));
    EXPECT_EQ(stretch->toObject.lock(), target->getContainer());
    EXPECT_EQ(stretch->toOffset, target->getEffectsOffset());
    EXPECT_EQ(stretch->toOverlap, Vec2(10, 0));
    EXPECT_EQ(first(bolt, Kind::updateLayer)->from, 101);
    EXPECT_DOUBLE_EQ(bolt->endTime().value(), now + 0.5);

    // the hit glows pick one of their two at random; the lightning is always the first of four
    std::set<std::string> glows;
    // If both glows are equally likely, forty draws miss one of them about twice in 10^12 runs, so
    // the count of 2 below is dependable.
    for (int i = 0; i < 40; ++i) {
        const auto m = sim.effects.mark();
        logicOf(tower).firstLightning(target);
        auto again = effectsSince(m);
        glows.insert(spriteOf(again[0])->picture);
        EXPECT_EQ(spriteOf(again[1])->picture, kLightning1);
    }
    EXPECT_EQ(glows.size(), 2u);
}

// Each case asks for more links than its budget allows: 20 links give 16 lightnings, 10 give 8 and
// 6 give 4. The glows are not held to that budget: there is one for each link at high and medium
// memory, and none at low.
TEST_F(teslaTest, TheChainIsBudgetedByTheMemoryLevel) {
    struct Case {
        PerfLevel::Level memory;
        int links;
        std::size_t lightnings, glows;
    };
    const Case cases[] = {
        {PerfLevel::high, 20, 16, 20},
        {PerfLevel::med, 10, 8, 10},
        {PerfLevel::low, 6, 4, 0},
    };
    auto a = troop({14, 10});
    auto b = troop({15, 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        setMemory(c.memory);
        auto tower = build("tesla_tower");
        auto& logic = logicOf(tower);
        // Fills the budget before the mark, so the first lightning's own effects, which use the
        // same pictures, stay out of the counts.
        logic.firstLightning(a);
        const auto mark = sim.effects.mark();
        // The links go back and forth between the two troops, a to b and then b to a, so two
        // targets serve for a chain of any length.
        for (int i = 0; i < c.links; ++i) logic.chainLink(i % 2 ? b : a, i % 2 ? a : b);
        auto made = effectsSince(mark);
        EXPECT_EQ(countOf(made, "tesla_razryad_1_"), c.lightnings);
        EXPECT_EQ(countOf(made, "tesla_hit_"), c.glows);
        if (c.lightnings > 0) {
            sim::SimGameSpritePtr bolt;
            for (const auto& gs : made)
                if (spriteOf(gs)->picture == kLightning1) bolt = gs;
            ASSERT_TRUE(bolt);
            EXPECT_DOUBLE_EQ(spriteOf(bolt)->scale, 0.45);
            auto stretch = first(bolt, Kind::stretch);
            EXPECT_EQ(stretch->fromOverlap, Vec2(10, 0));
            EXPECT_EQ(stretch->toOverlap, Vec2(10, 0));
            // The updateLayer values step up through the effects: 100 for the charge glow, 101 for
            // the first lightning, 102 for its hit glow, 103 for chain lightnings and 104 for
            // their glows.
            EXPECT_EQ(first(bolt, Kind::updateLayer)->from, 103);
        }
        // a new attack refills the budget
        logic.firstLightning(a);
        const auto again = sim.effects.mark();
        logic.chainLink(a, b);
        EXPECT_EQ(countOf(effectsSince(again), "tesla_razryad_1_"), 1u);
        tower->removeSelf();
        sim.world.flush();
    }
}

// The budget is empty until firstLightning fills it, so the link makes no lightning. The glow does
// not depend on it and still appears.
TEST_F(teslaTest, ALinkBeforeAnyFirstLightningShowsItsGlowAlone) {
    auto tower = build("tesla_tower");
    auto a = troop({14, 10});
    auto b = troop({15, 10});
    const auto mark = sim.effects.mark();
    logicOf(tower).chainLink(a, b);
    auto made = effectsSince(mark);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(spriteOf(made.front())->picture.rfind("tesla_hit_", 0), 0u);
    auto ride = first(made.front(), Kind::followPosition);
    // The glow rides on the link's second troop, the one being hit, not on the one the link comes
    // from.
    EXPECT_EQ(ride->fromObject.lock(), b->getContainer());
    EXPECT_EQ(first(made.front(), Kind::updateLayer)->from, 104);
}

} // namespace
