// Placement and moving: picking a building up, the move grid over free and occupied ground, setting it
// down, the host's drag helper, other modes and placement previews.

#include <gtest/gtest.h>

#include <functional>

#include "buildings/BuildingFixture.h"
#include "core/BaseObjectHooks.h"
#include "sim/Journal.h"
#include "sim/SimGrid.h"
#include "sim/SimSound.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"

using namespace starbase;

namespace {

TEST_F(base_buildingTest, SelectingOnTheOwnBasePicksTheBuildingUpAndShowsTheMoveGrid) {
    auto b = build({10, 10});
    // Checked first so that the same call answering true after the tap proves that picking up is
    // what freed the cells.
    ASSERT_FALSE(sim.grid.checkEstablishHere({10, 10}, 4));
    sim.world.tap(containerOf(b));
    EXPECT_TRUE(b->isMoving());
    EXPECT_EQ(b->getOriginalPosBeforeMove(), std::optional<Vec2>(Vec2(10, 10)));
    EXPECT_TRUE(sim.journal.contains("releaseCellsWithObject((10, 10), 4)"));
    EXPECT_TRUE(sim.grid.checkEstablishHere({10, 10}, 4)) << "another building may now stand where it stood";
    // The building is lifted one layer above the arrows, which are drawn at up(), so it covers
    // them where they overlap.
    EXPECT_EQ(one("academy_1.png")->layer, up() + 1);

    // one tile per 2 x 2 cells, all free
    ASSERT_EQ(tiles("green"), 4u);
    EXPECT_EQ(tiles("red"), 0u);
    std::vector<Vec2> centres;
    for (const auto& t : sim.sprites.live("ground_rect_green.png")) {
        centres.push_back(t->center);
        // The tiles stay on a fixed layer near the ground, unlike the arrows and the building,
        // which move to the top.
        EXPECT_EQ(t->layer, 15) << "the ground UI layer";
        auto gs = sim.effects.live(t);
        ASSERT_EQ(gs.size(), 1u);
        // The tiles fade in: 0.05 s after the effect was created they are half opaque.
        EXPECT_NEAR(gs.front()->alphaAt(gs.front()->createdAt + 0.05).value_or(-1), 0.5, 1e-9);
    }
    // A tile covers two cells per axis, so the first centre lies at 10 + 0.5 = 10.5 and the next
    // at 12.5. The list also fixes the order, with y running fastest.
    EXPECT_EQ(centres, (std::vector<Vec2>{px({10.5, 10.5}), px({10.5, 12.5}), px({12.5, 10.5}), px({12.5, 12.5})}));

    // the arrows stand next to each side and fly out from the centre
    const std::pair<const char*, Vec2> arrows[] = {
        {"top", {11.5, 8}}, {"left", {8, 11.5}}, {"right", {15, 11.5}}, {"bottom", {11.5, 15}}};
    // The centre of cells 10 to 13 on both axes. An arrow shares one coordinate with it and lies
    // two cells off the footprint on the other: 10 - 2 = 8 before it, 13 + 2 = 15 after it.
    const Vec2 o = px({11.5, 11.5});
    for (const auto& [side, cell] : arrows) {
        auto a = arrow(side, "green");
        ASSERT_TRUE(a) << side;
        EXPECT_EQ(a->layer, up());
        const Vec2 t = px(cell);
        auto gs = sim.effects.live(a);
        ASSERT_EQ(gs.size(), 1u) << side;
        const double at = gs.front()->createdAt;
        // The flight starts 70 percent of the way from the centre to the target, overshoots it by
        // 10 percent at 0.1 s and settles on it at 0.2 s.
        EXPECT_EQ(gs.front()->positionAt(at), std::optional<Vec2>(o + (t - o) * 0.7)) << side;
        EXPECT_EQ(gs.front()->positionAt(at + 0.1), std::optional<Vec2>(t + (t - o) * 0.1)) << side;
        EXPECT_EQ(gs.front()->positionAt(at + 0.2), std::optional<Vec2>(t)) << side;
    }
}

TEST_F(base_buildingTest, TheLargestFootprintHasSixteenTiles) {
    // One tile covers 2 x 2 cells, so sixteen tiles mean a footprint of 8 x 8.
    auto b = build({10, 10}, {}, "headquarters");
    sim.world.tap(containerOf(b));
    EXPECT_EQ(tiles("green"), 16u);
}

TEST_F(base_buildingTest, DraggingRecoloursTheGridOverOccupiedGround) {
    auto other = build({16, 10});
    auto b = build({8, 10});
    sim.world.tap(containerOf(b));
    std::vector<BaseObjectPtr> moved;
    BaseObject::hooks().onObjectPositionChangedCallback = [&](const BaseObjectPtr& o) { moved.push_back(o); };

    // From x 8 to 12 is four cells, and each one reports its own position change. The building now
    // covers x 12 to 15 and touches the other, which starts at 16, without overlapping it: the
    // ground is free and only the right arrow turns red.
    ASSERT_TRUE(sim.world.dragTo({12, 10}));
    EXPECT_EQ(moved.size(), 4u) << "one position change per cell";
    EXPECT_EQ(tiles("green"), 4u);
    EXPECT_TRUE(arrow("right", "red")) << "the strip right of it is taken";
    EXPECT_TRUE(arrow("left", "green"));
    EXPECT_TRUE(b->canEstablishHere());

    const auto mark = sim.journal.mark();
    // Now x 14 to 17 is covered, and columns 16 and 17 belong to the other building, so the right
    // pair of tiles is red and the left pair stays green.
    sim.world.dragTo({14, 10});
    EXPECT_EQ(tiles("red"), 2u);
    EXPECT_EQ(tiles("green"), 2u);
    EXPECT_FALSE(b->canEstablishHere());
    for (const auto& t : sim.sprites.live("ground_rect_red.png"))
        EXPECT_EQ(sim.grid.occupantAt(sim.grid.posToCell(t->center)), containerOf(other)) << "red over the other";
    // The tiles change colour on each cell of a drag, so starting the fade or the arrow flight
    // again would make the grid flicker.
    EXPECT_EQ(countSince(mark, "GameSprite_create"), 0u) << "a recolour is not animated";
    BaseObject::hooks().onObjectPositionChangedCallback.reset();
}

TEST_F(base_buildingTest, SettingDownCommitsTheRecordTheGridTheOutlineAndTheDrones) {
    auto d = drone(1);
    auto b = build({10, 10});
    const auto c = containerOf(b);
    sim.world.tap(c);
    sim.world.dragTo({20, 22});
    // The mark is set while the building is still held, so what is counted from here belongs to
    // setting it down.
    const auto mark = sim.journal.mark();
    sim.world.release();
    // The record is written before the outline is rebuilt and the cells are filled, and the drones
    // hear of the building only when it stands on the grid.
    EXPECT_TRUE(sim.journal.inOrder({util::format("ObjectAPI.setPosition(%d, (20, 22))", {*b->getUID()}),
                                     "doruvizu_border_recreate", "doruvizu_border_show",
                                     "fillCellsWithObject((20, 22), 4, \"academy\")", "log: dron 1 buildEstablished academy"}))
        << sim.journal.dump();
    EXPECT_EQ(recordOf(b)->cell, Vec2(20, 22));
    EXPECT_EQ(sim.grid.occupantAt({23, 25}), c);
    EXPECT_EQ(sim.grid.cellsOf(c), 16);
    // The start cells were freed on picking up and must not be filled again when the building
    // lands elsewhere.
    EXPECT_TRUE(sim.grid.checkEstablishHere({10, 10}, 4));
    EXPECT_FALSE(b->isMoving());
    // Setting down ends the move but not the selection; the two are separate states.
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(tiles("green") + tiles("red"), 0u);
    EXPECT_EQ(one("academy_1.png")->layer, b->getZ());
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"smoke_little"), 0u) << "idle effects are animated sprites";
    EXPECT_EQ(countSince(mark, "createAnimSprite("), 1u) << "the idle effect starts again at the new place";
}

TEST_F(base_buildingTest, ReleasedOverTakenGroundTheBuildingGoesBackWhereItWas) {
    auto other = build({16, 10});
    auto b = build({10, 10});
    sim.world.tap(containerOf(b));
    // Here it covers x 15 to 18 and y 11 to 14 and so overlaps the other building at x 16 to 19
    // and y 10 to 13.
    sim.world.dragTo({15, 11});
    const auto mark = sim.journal.mark();
    // The saved start cell is used as the fallback, because it was free when the move began. The
    // footprint is filled there again, so the building does not end up without cells.
    sim.world.release();
    EXPECT_EQ(b->getPosition(), Vec2(10, 10));
    EXPECT_EQ(sim.grid.occupantAt({10, 10}), containerOf(b));
    EXPECT_EQ(sim.grid.occupantAt({16, 10}), containerOf(other));
    EXPECT_EQ(countSince(mark, "doruvizu_border_recreate"), 0u) << "back on its start cell: no outline rebuild";
}

TEST_F(base_buildingTest, DeselectingDuringADragLeavesTheBuildingOnTheGridAtAValidCell) {
    auto other = build({16, 10});
    struct Case {
        Vec2 dragTo;
        Vec2 endsAt;
    };
    const Case cases[] = {{{10, 20}, {10, 20}}, {{15, 10}, {10, 10}}};
    for (const auto& c : cases) {
        auto b = build({10, 10});
        sim.world.tap(containerOf(b));
        sim.world.dragTo(c.dragTo);
        // The tap on nothing comes with no release before it, so the deselection has to settle the
        // drag. At (10, 20) the ground is free and the building stays; at (15, 10) it would
        // overlap x 16 to 18 and goes back to (10, 10).
        sim.world.tap(nullptr);
        EXPECT_FALSE(b->isSelected());
        EXPECT_FALSE(b->isMoving());
        EXPECT_EQ(b->getPosition(), c.endsAt);
        EXPECT_EQ(recordOf(b)->cell, c.endsAt);
        EXPECT_EQ(sim.grid.cellsOf(containerOf(b)), 16);
        EXPECT_EQ(sim.grid.cellsOf(containerOf(other)), 16);
        removeNow(b);
    }
    // selecting another object deselects the first the same way
    auto a = build({10, 10});
    auto b = build({24, 24});
    sim.world.tap(containerOf(a));
    // From x 12 it reaches to 15 and just touches the other building at 16, so the cell is valid
    // and the building is left there.
    sim.world.dragTo({12, 10});
    sim.world.tap(containerOf(b));
    EXPECT_EQ(sim.grid.occupantAt({12, 10}), containerOf(a));
    EXPECT_TRUE(b->isMoving() && b->isSelected());
}

// Without the host's settling, a building deselected while picked up stays where it was dragged with
// its footprint free.
TEST_F(base_buildingTest, PlainDeselectionEndsTheMoveWithoutSettingDown) {
    auto b = build({10, 10});
    // The flag is set directly, past the world's input, so none of the host's settling takes part
    // in this test.
    b->setSelected(true);
    b->setPosition({14, 10});
    b->setSelected(false);
    EXPECT_FALSE(b->isMoving());
    EXPECT_EQ(b->getPosition(), Vec2(14, 10));
    // Picking up released the cells and nobody called establishHere, so the count is zero. Whoever
    // drives the selection by hand must set the building down first.
    EXPECT_EQ(sim.grid.cellsOf(containerOf(b)), 0);
    EXPECT_FALSE(sim.journal.contains("doruvizu_border_recreate"));
}

TEST_F(base_buildingTest, ArrowAnimationsLeaveTheBuildingWhenTheyEnd) {
    auto b = build({10, 10});
    sim.world.tap(containerOf(b));
    // Ten frames of 1/30 s last a third of a second, longer than the 0.2 s flight of the arrows,
    // so their animations have ended by now.
    sim.frames(10, 1.0 / 30);
    auto mark = sim.journal.mark();
    sim.world.tap(nullptr);
    // the idle smoke is rebuilt on setting down; the finished arrow animations were forgotten
    EXPECT_EQ(countSince(mark, "GameSprite_remove"), 1u);

    // This time no frame passes before the deselection, so four arrow animations are still running
    // and are removed along with the idle smoke: 4 + 1 = 5.
    sim.world.tap(containerOf(b));
    mark = sim.journal.mark();
    sim.world.tap(nullptr);
    EXPECT_EQ(countSince(mark, "GameSprite_remove"), 5u) << "running ones are removed with the grid";
    EXPECT_EQ(sim.effects.liveCount(), 1u) << "only the idle smoke runs";
}

TEST_F(base_buildingTest, OutsideOwnAndDeveloperModesSelectionStartsNoMove) {
    for (auto mode : {DoruVizu::modeAttack, DoruVizu::modeReplay}) {
        // The mode is changed before the building is made, so both set-up and selection happen in
        // it.
        sim.state.mode = mode;
        auto b = build({10, 10});
        sim.world.tap(containerOf(b));
        EXPECT_FALSE(b->isMoving()) << mode;
        EXPECT_EQ(tiles("green") + tiles("red"), 0u);
        EXPECT_FALSE(b->canDrag());
        EXPECT_FALSE(sim.world.dragTo({12, 12}));
        // Selection released nothing here, because cells are given up only at the start of a move.
        EXPECT_EQ(sim.grid.cellsOf(containerOf(b)), 16);
        b->setPosition({12, 10}); // the building still follows its position
        EXPECT_EQ(one("academy_1.png")->center, px({12, 10}) + Vec2(0, -30));
        sim.world.tap(nullptr);
        // Frees the cells at (10, 10) for the building of the next mode.
        removeNow(b);
    }
}

TEST_F(base_buildingTest, TheDeveloperModeCommitsTheDeveloperPosition) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto b = build({10, 10});
    sim.world.tap(containerOf(b));
    sim.world.dragTo({12, 12});
    sim.world.release();
    // The mode picks the record command: developers write through dev_setPosition, players through
    // setPosition. Both end in the same cell of the record.
    EXPECT_TRUE(sim.journal.contains(util::format("ObjectAPI.dev_setPosition(%d, (12, 12))", {*b->getUID()})));
    EXPECT_EQ(recordOf(b)->cell, Vec2(12, 12));
}

TEST_F(base_buildingTest, APreviewMovesWithItsGridButNeverTakesTheGround) {
    auto p = std::dynamic_pointer_cast<stand_in::Building>(objects::createProxyAt(kType, {6, 6}));
    ASSERT_TRUE(p);
    EXPECT_EQ(one("academy_1.png")->layer, up() + 1) << "a preview is drawn on top";
    sim.world.input_selectObject(p->getContainer());
    EXPECT_TRUE(sim.sound.played.empty()) << "a preview plays no selection sound";
    EXPECT_TRUE(p->isMoving());
    EXPECT_EQ(tiles("green"), 4u);
    EXPECT_TRUE(arrow("top", "green"));
    sim.world.dragTo({10, 10});
    EXPECT_TRUE(p->canEstablishHere());
    // All three ways that would set a real building down are tried on free ground: the direct
    // call, the release and the deselection. None of them may fill cells for a preview.
    p->establishHere();
    sim.world.release();
    sim.world.input_unselectObject();
    EXPECT_EQ(sim.grid.cellsOf(p->getContainer()), 0);
    EXPECT_FALSE(sim.journal.contains("fillCellsWithObject((10, 10)"));
}

// A preview never fills cells, so nothing it does may free the cells of a building it was dragged over.
TEST_F(base_buildingTest, APreviewDraggedOverABuildingLeavesItsCellsAlone) {
    // This building fills (10, 10) to (13, 13), exactly the square the preview is dragged onto
    // below.
    auto standing = build({10, 10});
    const auto c = containerOf(standing);
    sim.world.tap(nullptr);
    for (bool reselect : {false, true}) {
        auto p = objects::createProxyAt(kType, {20, 20});
        ASSERT_TRUE(p);
        sim.world.input_selectObject(p->getContainer());
        sim.world.dragTo({10, 10});
        sim.world.tap(nullptr); // a tap elsewhere
        // Selecting again starts a new move right on top of the standing building. For a real
        // building that start releases the cells under it, which for a preview would be someone
        // else's.
        if (reselect) sim.world.input_selectObject(p->getContainer());
        EXPECT_EQ(sim.grid.cellsOf(c), 16) << "reselected " << reselect;
        objects::createProxyAt(kType, {30, 30}); // the next purchase replaces the preview
        // The replaced preview goes away during a frame, so its own clean-up has run before the
        // cells are checked again.
        sim.frame(1.0 / 30);
        EXPECT_FALSE(p->isAlive());
        EXPECT_EQ(sim.grid.cellsOf(c), 16) << "reselected " << reselect;
        EXPECT_FALSE(sim.grid.checkEstablishHere({10, 10}, 4)) << "reselected " << reselect;
        EXPECT_EQ(sim.grid.occupantAt({13, 13}), c);
    }
    EXPECT_FALSE(sim.journal.contains("releaseCellsWithObject((10, 10)"));
}

// Only what establishHere filled is released, once, wherever the building stands by then.
TEST_F(base_buildingTest, ABuildingReleasesExactlyTheFootprintItFilled) {
    auto other = build({16, 10});
    const auto otherCells = containerOf(other);
    struct Case {
        const char* how;
        DoruVizu::Mode mode;
        std::function<void(stand_in::Building&)> move;
        const char* released; // the release asked of the host on removal, or none
    };
    const Case cases[] = {
        // the tutorial's calls: picked up, moved onto the other, deselected without a flag
        {"put down off the grid", DoruVizu::modeOwn,
         [](stand_in::Building& b) {
             // Picking up gives the cells at (10, 10) back and nothing fills new ones, so removal
             // has nothing to release, although the building stands on the cells of the other one
             // by then.
             b.setSelected(true);
             b.setPosition({16, 10});
             b.setSelected();
         },
         nullptr},
        {"set down elsewhere", DoruVizu::modeOwn,
         [](stand_in::Building& b) {
             b.setSelected(true);
             b.setPosition({20, 22});
             // Filling at (20, 22) makes this the footprint to release later; the one at (10, 10)
             // went when the move began.
             b.establishHere();
             b.setSelected();
         },
         "releaseCellsWithObject((20, 22), 4)"},
        // outside a move the building follows its position but its footprint stays where it was filled
        {"moved in an attack", DoruVizu::modeAttack, [](stand_in::Building& b) { b.setPosition({16, 10}); },
         "releaseCellsWithObject((10, 10), 4)"},
    };
    for (const auto& k : cases) {
        sim.state.mode = k.mode;
        auto b = build({10, 10});
        // Clears any selection the world still holds, so that the calls of the case alone drive
        // the building.
        sim.world.tap(nullptr);
        k.move(*b);
        const auto mark = sim.journal.mark();
        removeNow(b);
        // The pointer b keeps the object usable after its removal. The count below covers both
        // calls, so a second release would show up as 2.
        b->destroy(); // a second destroy releases nothing more
        EXPECT_EQ(countSince(mark, "releaseCellsWithObject"), k.released ? 1u : 0u) << k.how;
        if (k.released) {
            EXPECT_TRUE(sim.journal.contains(k.released)) << k.how;
        }
        // A release made at the building's current position instead of its filled one would take
        // cells from the other building in the first and last case.
        EXPECT_EQ(sim.grid.cellsOf(otherCells), 16) << k.how;
        EXPECT_TRUE(sim.grid.checkEstablishHere({10, 10}, 4)) << k.how;
    }
}

TEST_F(base_buildingTest, TwoMoveStartsWithoutAnEndAreAProgrammingError) {
    auto b = build({10, 10});
    b->startMove();
    try {
        // A second start would overwrite the saved cell with the dragged one, and the building
        // could no longer go back to where it stood. It throws instead.
        b->startMove();
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "already saved original pos before move!");
    }
    // Ending the move clears the saved cell, and that is what lets the next start succeed.
    b->endMove();
    EXPECT_NO_THROW(b->startMove());
}

} // namespace
