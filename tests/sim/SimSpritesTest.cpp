// The simulated host's game sprites, affectors and particle templates, and its grid occupants and weights.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_sprites.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGrid.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

// Fixture for game sprites. It remembers the picture sprite that owning made last, so a test can
// look at what became of it after its game sprite has ended.
class SimSpritesTest : public SimTest {
protected:
    sim::SimEffects& fx() { return sim.effects; }
    // Makes a picture and a game sprite that owns it, cast to the simulated type so a test can ask
    // for its end time and its values at a given time. A second call replaces the remembered
    // sprite.
    std::shared_ptr<sim::SimGameSprite> owning(const std::string& picture) {
        sprite = sim.sprites.tools_createSprite(picture, 1);
        return std::dynamic_pointer_cast<sim::SimGameSprite>(fx().GameSprite_createFromSprite(sprite));
    }
    std::shared_ptr<sim::SimSprite> simSprite() const { return std::dynamic_pointer_cast<sim::SimSprite>(sprite); }
    host::SpritePtr sprite;
};

TEST_F(SimSpritesTest, AGameSpriteEndsWithItsLastFiniteAffectorAndTellsItsListenerOnce) {
    auto gs = owning("puff.png");
    // The alpha affector ends at 0.2 s and the position affector at 0.5 s; the later of the two
    // sets the end of the game sprite.
    gs->addAffectorFromWrapper(fx().createAlphaAffector(0, 0.2, 0, 1));
    gs->addAffectorFromWrapper(fx().createPositionAffector(0.1, 0.5, {0, 0}, {10, 20}));
    int finished = 0;
    game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ++finished; });
    EXPECT_EQ(gs->endTime(), std::optional<double>(0.5));
    // 0.3 is halfway between 0.1 and 0.5, so y is half of 20.
    EXPECT_NEAR(gs->positionAt(0.3).value_or(Vec2()).y, 10, 1e-9);
    EXPECT_EQ(gs->positionAt(0.5), std::optional<Vec2>(Vec2(10, 20)));
    EXPECT_EQ(gs->positionAt(0.05), std::nullopt) << "not yet started";
    // 10 frames of 0.04 s make 0.4 s, still short of 0.5; the 4 frames further down bring it to
    // 0.56 s.
    sim.frames(10, 0.04);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(simSprite()->destroyed);
    sim.frames(4, 0.04);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(simSprite()->destroyed) << "an owned sprite goes with its game sprite";
    // Frames after the end must not call the listener again.
    sim.frames(10, 0.04);
    EXPECT_EQ(finished, 1);
    // removal after the end (from the finish callback, say) is harmless
    fx().GameSprite_remove(gs);
}

TEST_F(SimSpritesTest, AGameSpriteWithoutAffectorsOrWithALoopNeverEnds) {
    auto bare = owning("a.png");
    auto looping = owning("b.png");
    looping->addAffectorFromWrapper(fx().createAlphaAffector(0, 0.1, 0, 1));
    // A round lasts 1 s and the inner affector acts 0.5 s into it. 3.2 s is 0.2 s into its round,
    // so nothing is set yet; 3.7 s is 0.7 s in, so the sprite is hidden. The finite alpha affector
    // has long ended by then, but the loop keeps the game sprite live.
    looping->addAffectorFromWrapper(fx().createLoopAnotherAffector(0, 1, 0, fx().createSetVisibleAffector(0.5, false)));
    // 100 frames of 0.05 s are 5 s, far past the end of the alpha affector at 0.1 s.
    sim.frames(100, 0.05);
    EXPECT_TRUE(bare->live());
    EXPECT_TRUE(looping->live());
    EXPECT_EQ(looping->visibleAt(3.2), std::nullopt);
    EXPECT_EQ(looping->visibleAt(3.7), std::optional<bool>(false));
}

TEST_F(SimSpritesTest, SequencesRunOneAfterTheOtherAndLaterAffectorsWin) {
    auto gs = owning("c.png");
    // The second part's time counts from the end of the first: visible from 0.2 s, hidden from 0.2
    // + 0.3 = 0.5 s. That is why 0.3 s answers true and 0.6 s false.
    gs->addAffectorFromWrapper(fx().createSequenceAffector(fx().createSetVisibleAffector(0.2, true),
                                                           fx().createSetVisibleAffector(0.3, false)));
    gs->addAffectorFromWrapper(fx().createAlphaAffector(0, 1, 0, 1));
    // Between the two alpha affectors the first one's last value holds, so 1.5 s gives 1. From 2 s
    // on this one, added later, takes over: halfway from 1 to 0 at 2.5 s.
    gs->addAffectorFromWrapper(fx().createAlphaAffector(2, 3, 1, 0));
    EXPECT_EQ(gs->visibleAt(0.3), std::optional<bool>(true));
    EXPECT_EQ(gs->visibleAt(0.6), std::optional<bool>(false));
    EXPECT_EQ(gs->alphaAt(1.5), std::optional<double>(1));
    EXPECT_EQ(gs->alphaAt(2.5), std::optional<double>(0.5));
    EXPECT_EQ(gs->endTime(), std::optional<double>(3));
}

TEST_F(SimSpritesTest, DestroyingABorrowedSpriteEndsTheGameSpritesUsingIt) {
    auto s = sim.sprites.tools_createSprite("tile.png", 1);
    // The sprite is only borrowed here, so when the game sprite ends the caller still has it and
    // must destroy it.
    auto gs = std::dynamic_pointer_cast<sim::SimGameSprite>(fx().GameSprite_createFromExternallyManagedSprite(s));
    gs->addAffectorFromWrapper(fx().createAlphaAffector(0, 0.1, 0, 1));
    int finished = 0;
    game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ++finished; });
    sim.frames(5, 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<sim::SimSprite>(s)->destroyed) << "the caller keeps its sprite";

    // a real host would read freed memory: the end comes with a host error
    expectHostErrors();
    // It has no affector and so does not end by itself: it is certain to be using the sprite when
    // that is destroyed in the next step.
    auto again = fx().GameSprite_createFromExternallyManagedSprite(s);
    sim.sprites.tools_destroySprite(s);
    EXPECT_TRUE(sim.effects.live(s).empty());
    // Removing a game sprite that already ended with its picture adds no second error, as the
    // journal's single line shows.
    fx().GameSprite_remove(again);
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"tools_destroySprite: tile.png destroyed under a running effect"});
    EXPECT_EQ(sim.effects.destroyedUnderEffect, std::vector<std::string>{"tile.png"});
}

TEST_F(SimSpritesTest, AFrameGroupFreedWhileASpriteShowsItIsAHostError) {
    expectHostErrors();
    // Two groups to compare: the sprite of one is destroyed before its group is freed, the sprite
    // of the other is still there.
    const int shown = sim.sprites.createAnimFramesGroup("shot_%02d.png", 0, 3, false);
    const int gone = sim.sprites.createAnimFramesGroup("spent_%02d.png", 0, 3, false);
    auto showing = sim.sprites.createAnimSprite(shown, 1, {});
    auto destroyed = sim.sprites.createAnimSprite(gone, 1, {});
    sim.sprites.tools_destroySprite(destroyed);
    sim.sprites.removeFramesStorage(gone); // nothing shows it any more
    EXPECT_TRUE(sim.journal.errors().empty());
    // The sprite made from this group still exists, so freeing the frames now is reported, with
    // the group's number and its name format.
    sim.sprites.removeFramesStorage(shown);
    EXPECT_EQ(sim.journal.errors(),
              std::vector<std::string>{"removeFramesStorage: frame group " + std::to_string(shown) +
                                       " freed while shot_%02d.png shows it"});
    EXPECT_EQ(sim.sprites.freedWhileShown, std::vector<std::string>{"shot_%02d.png"});
    sim.sprites.tools_destroySprite(showing);
}

// With the flag set both creators answer null, so a test can put its code in front of a host that
// makes no game sprites.
TEST_F(SimSpritesTest, CreatorsAnswerNoneWhenSwitchedOff) {
    sim.effects.refuseGameSprites = true;
    auto s = sim.sprites.tools_createSprite("x.png", 1);
    EXPECT_EQ(fx().GameSprite_createFromSprite(s), nullptr);
    EXPECT_EQ(fx().GameSprite_createFromExternallyManagedSprite(s), nullptr);
}

TEST_F(SimSpritesTest, ParticleTemplatesAreNamedPoolsOfParticles) {
    // Set before the template is made. It limits how many particles obtain hands out.
    sim.effects.templatePoolSize = 3;
    EXPECT_EQ(fx().GameSpriteTemplate_get("smoke_trails_building"), nullptr);
    auto t = fx().createGameSpriteTemplate("smoke_trails_building", 40);
    // Particles take the materials in the order they were added: the second particle shows the
    // second picture.
    t->addMaterial(sim.materials.get("dark_smoke_01.png"));
    t->addMaterial(sim.materials.get("dark_smoke_02.png"));
    t->addAffectorFromWrapper(fx().createAlphaAffector(0, 1, 1, 0));
    EXPECT_EQ(fx().GameSpriteTemplate_get("smoke_trails_building"), t);
    // obtain answers null once the pool is used up, which ends the loop; without a limit it would
    // not end.
    std::vector<host::GameSpritePtr> particles;
    while (auto p = t->obtain()) particles.push_back(p);
    ASSERT_EQ(particles.size(), 3u);
    auto second = std::dynamic_pointer_cast<sim::SimSprite>(particles[1]->getSprite());
    EXPECT_EQ(second->picture, "dark_smoke_02.png");
    EXPECT_EQ(second->layer, 40);
    // 25 frames of 0.05 s are 1.25 s, past the alpha affector's end at 1 s, so the particle ends
    // and its sprite goes with it.
    sim.frames(25, 0.05);
    EXPECT_TRUE(second->destroyed);
}

using SimGridTest = SimTest;

TEST_F(SimGridTest, TheGridKeepsOccupantsAndWeights) {
    auto a = sim.world.createGameObject("timed_updater");
    // An object of size 2 at (4, 4) takes the cells 4 and 5 on both axes. One release below frees
    // them although they were filled twice.
    sim.grid.fillCellsWithObject({4, 4}, 2, a);
    sim.grid.fillCellsWithObject({4, 4}, 2, a); // idempotent
    EXPECT_EQ(sim.grid.map_getObjectAt({5, 5}), a);
    // A square of size 2 at (3, 3) reaches (4, 4), which is taken.
    EXPECT_FALSE(sim.grid.checkEstablishHere({3, 3}, 2));
    // Three cells wide and one high, this covers x 2 to 4 in row 5 and meets the object at (4, 5).
    // One row further, in row 6, the same shape fits.
    EXPECT_FALSE(sim.grid.checkEstablishHereVec2({2, 5}, {3, 1}));
    EXPECT_TRUE(sim.grid.checkEstablishHereVec2({2, 6}, {3, 1}));
    // It would need x 42 to 44, but the last column is 43.
    EXPECT_FALSE(sim.grid.checkEstablishHereVec2({42, 0}, {3, 1})) << "off the map";
    sim.grid.releaseCellsWithObject({4, 4}, 2);
    EXPECT_EQ(sim.grid.map_getObjectAt({5, 5}), nullptr);

    sim.grid.fillCellsWithWeight({8, 8}, 2, 5, a);
    EXPECT_EQ(sim.grid.map_getObjectAt({9, 9}), a) << "a weight names its object too";
    EXPECT_EQ(sim.grid.weightAt({9, 9}), 5);
    // A weight blocks building just as an occupant does, until it is released.
    EXPECT_FALSE(sim.grid.checkEstablishHere({8, 8}, 1));
    sim.grid.releaseCellsWithWeight({8, 8}, 2);
    EXPECT_TRUE(sim.grid.checkEstablishHere({8, 8}, 2));
}

// A real map's projection: cells are rhombi, not squares, and the cell axes are skewed on screen.
TEST_F(SimGridTest, CellsAreSkewedRhombiAndConvertExactlyBothWays) {
    const Vec2 cell = sim.grid.getCellSizes();
    EXPECT_NE(cell.x, cell.y);
    const Vec2 alongX = sim.grid.scaleCellToMap({1, 0}), alongY = sim.grid.scaleCellToMap({0, 1});
    EXPECT_NE(alongX.y, 0) << "the x axis is not horizontal";
    EXPECT_NE(alongY.x, 0) << "the y axis is not vertical";
    // a cell's rhombus spans the cell size
    EXPECT_EQ(sim.grid.cellToPos({1, 0}).x - sim.grid.cellToPos({0, 1}).x, cell.x);
    // From corner (0, 0) to the opposite corner (1, 1) the rhombus spans its full height; the
    // check before it takes the other two corners for the width.
    EXPECT_EQ(sim.grid.cellToPos({1, 1}).y - sim.grid.cellToPos({0, 0}).y, cell.y);
    // Corners of the map, fractions of a cell and a point off the map: the conversion neither
    // rounds nor clamps.
    for (Vec2 c : {Vec2(0, 0), Vec2(43, 0), Vec2(0, 43), Vec2(11.5, 8), Vec2(21.25, 21.75), Vec2(-2, 50)}) {
        EXPECT_EQ(sim.grid.posToCell(sim.grid.cellToPos(c)), c) << c.toString();
        // Moving by (3, -2) cells gives the same shift on screen from any of these cells, and
        // scaleCellToMap gives that shift directly.
        EXPECT_EQ(sim.grid.cellToPos(c + Vec2(3, -2)) - sim.grid.cellToPos(c), sim.grid.scaleCellToMap({3, -2})) << c.toString();
    }
    // cellToPos includes the map's origin and scaleCellToMap does not, so swapping them would
    // shift what is drawn.
    EXPECT_NE(sim.grid.cellToPos({3, -2}), sim.grid.scaleCellToMap({3, -2})) << "a delta is not a position";
}

} // namespace
