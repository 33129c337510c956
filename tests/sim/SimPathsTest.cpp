// The simulated path finder: straight walks, searches whose result a test sets, walls on the way, the
// unit update logic's frames, and the map queries of units.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/base_object.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/World.h"
#include "sim/SimPaths.h"
#include "support/StandInFixture.h"

using namespace starbase;

namespace {

// A map object with a path and a unit logic of its own, telling what the host called on it.
class Mover : public BaseObject {
public:
    using BaseObject::BaseObject;
    // The logic is built on the path, so the path has to be made first. With the default speed of
    // 2 cells a second, a frame of 0.5 seconds moves the mover one cell, which is what the step
    // counts in the tests rest on. The default range of 1 lets a walk end in a cell next to the
    // target's footprint.
    void attach(int walker = pathFinder::kDefaulWalker, double speed = 2, double range = 1) {
        path = game().host.pathFinder->createPath({0, 0}, speed, range, walker, _container);
        logic = _container->createUnitUpdateLogic(path);
    }
    // Counts every report whatever its flag says, so walks that fail or stop short are counted
    // here too.
    void onDestinationReached(bool) override { ++arrivals; }
    void updateAnimSprite(double, double angle) override {
        ++frames;
        facing = angle;
    }
    // Called on a change of direction only, while updateAnimSprite gets the angle on each frame;
    // keeping both lets a test tell a turn from a steady heading.
    void onRotationIndexChanged(double angle) override { turns.push_back(angle); }

    host::PathPtr path;
    host::UnitUpdateLogicPtr logic;
    int arrivals = 0;
    int frames = 0;
    double facing = 0;
    std::vector<double> turns;
};

// A building standing on the grid, which may lie in ruins.
class Block : public BaseObject {
public:
    using BaseObject::BaseObject;
    bool isKaput() override { return ruined; }
    bool ruined = false;
};

class SimPathsTest : public StandInTest {
protected:
    void SetUp() override {
        registerStandIn<Mover>("mover");
        registerStandIn<Block>("headquarters");
        registerStandIn<Block>("wall");
    }

    // The position is set after attach, because attach starts the path at {0, 0} whatever cell the
    // test asks for.
    std::shared_ptr<Mover> mover(Vec2 cell, int walker = pathFinder::kDefaulWalker) {
        auto m = create<Mover>("mover");
        m->attach(walker);
        m->path->setPosition(cell);
        return m;
    }
    // A building of that footprint, on the grid as the host keeps it.
    std::shared_ptr<Block> block(const std::string& type, Vec2 cell, int size) {
        auto b = create<Block>(type, cell);
        b->setSize(size);
        // The grid is given the container, not the block itself, so the map queries answer with
        // the container and the tests compare against getContainer().
        sim.grid.occupy(cell, size, b->getContainer());
        return b;
    }
    host::MapGrid& grid() { return *game().host.grid; }
    host::PathFinder& paths() { return *game().host.pathFinder; }
};

TEST_F(SimPathsTest, DistanceAndRangeCountFromTheNearestCellOfTheFootprint) {
    auto hq = block("headquarters", {10, 10}, 4); // cells 10..13
    const struct {
        Vec2 cell;
        double distance;
    } cases[] = {{{9, 11}, 1}, {{15, 12}, 2}, {{12, 5}, 5}, {{7, 6}, 5}, {{11, 11}, 0}, {{14.5, 14}, std::hypot(1.5, 1)}};
    // The distance is measured on each axis to the nearest of cells 10..13 and then combined. {15,
    // 12} is 15 - 13 = 2 away; {7, 6} is 3 and 4 away, which makes 5; a cell inside the footprint
    // gives 0.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(paths().getDistToBuilding(hq->getContainer(), c.cell), c.distance) << c.cell.toString();
        // The range includes its limit: {15, 12} at exactly 2 is in range, and so is {14.5, 14} at
        // about 1.8.
        EXPECT_EQ(paths().buildingInRange(hq->getContainer(), c.cell, 2, true), c.distance <= 2) << c.cell.toString();
    }
}

TEST_F(SimPathsTest, AWallBetweenBlocksAShotThatCannotGoOverIt) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto wall = block("wall", {8, 11}, 1);
    EXPECT_TRUE(paths().buildingInRange(hq->getContainer(), {6, 11}, 5, true));
    // The target is near enough, 10 - 6 = 4 cells against a range of 5. Only the last argument
    // differs from the call above: with false, the wall in cell {8, 11} on the straight line stops
    // the shot.
    EXPECT_FALSE(paths().buildingInRange(hq->getContainer(), {6, 11}, 5, false));
    // From row 13 the nearest cell is {10, 13}, so the line never touches the wall's row 11.
    EXPECT_TRUE(paths().buildingInRange(hq->getContainer(), {6, 13}, 5, false)) << "beside the wall";
    EXPECT_TRUE(paths().buildingInRange(wall->getContainer(), {6, 11}, 2, false)) << "the wall itself";
    // The grid still holds the wall; the query has to ask isKaput each time for this change to
    // count.
    wall->ruined = true;
    EXPECT_TRUE(paths().buildingInRange(hq->getContainer(), {6, 11}, 5, false)) << "a fallen wall";
}

TEST_F(SimPathsTest, MapQueriesOfCells) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto wall = create<Block>("wall", {5, 5});
    // Weight alone is enough to make a cell not empty and to name its object, without a call to
    // occupy.
    sim.grid.fillCellsWithWeight({5, 5}, 1, 100, wall->getContainer());
    EXPECT_TRUE(grid().map_isEmptyCell({9, 9}));
    EXPECT_FALSE(grid().map_isEmptyCell({12, 11}));
    EXPECT_FALSE(grid().map_isEmptyCell({5, 5})) << "weighted";
    EXPECT_FALSE(grid().map_isEmptyCell({-1, 3})) << "off the map";
    EXPECT_EQ(paths().pathFinder_getObjectAt(12, 13), hq->getContainer());
    // Fractions are rounded down to the cell; rounding up would give {13, 14}, which lies outside
    // the footprint.
    EXPECT_EQ(paths().pathFinder_getObjectAt(12.5, 13.5), hq->getContainer());
    EXPECT_EQ(paths().pathFinder_getObjectAt(5, 5), wall->getContainer());
    EXPECT_EQ(paths().pathFinder_getObjectAt(9, 9), nullptr);
}

TEST_F(SimPathsTest, AWalkGoesToTheNearestCellInRangeOneStepAFrame) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto m = mover({2, 11});
    // The nearest cell within range 1 of the footprint is {9, 11}, so the walk is 7 cells long and
    // takes 7 frames of 0.5 seconds: one below, then six more.
    m->path->gotoTarget(hq->getContainer());
    EXPECT_EQ(m->path->getResult(), 1);
    EXPECT_FALSE(m->path->isFinished());
    sim.frame(0.5); // 2 cells a second
    EXPECT_EQ(m->path->getPosition(), Vec2(3, 11));
    EXPECT_DOUBLE_EQ(m->facing, 0) << "along +x";
    EXPECT_TRUE(m->turns.empty()) << "it faced that way already";
    sim.frames(6, 0.5);
    EXPECT_EQ(m->path->getPosition(), Vec2(9, 11));
    EXPECT_EQ(m->arrivals, 1);
    EXPECT_TRUE(m->path->isFinished());
    EXPECT_EQ(m->frames, 7);
    sim.frame(0.5);
    EXPECT_EQ(m->arrivals, 1) << "arrival is reported once";
    EXPECT_EQ(m->frames, 8) << "the sprites are updated while the logic runs";

    // a walk along -y turns the walker
    m->path->gotoPos({9, 5});
    // The mover faced 0 degrees until now, so this first step brings exactly one turn.
    sim.frame(0.5);
    EXPECT_DOUBLE_EQ(m->facing, -90);
    EXPECT_EQ(m->turns, std::vector<double>{-90.0});
}

TEST_F(SimPathsTest, AWalkerAlreadyInRangeIsFinishedAtOnce) {
    auto hq = block("headquarters", {10, 10}, 4);
    // {9, 12} is one cell from the footprint's edge at x = 10, just inside the range of 1.
    auto m = mover({9, 12});
    m->path->gotoTarget(hq->getContainer());
    EXPECT_TRUE(m->path->isFinished());
    m->path->gotoPos({9, 12});
    EXPECT_TRUE(m->path->isFinished());
    // The logic keeps running for a while here, to show that it doesn't report an arrival late for
    // a walk that never had to start.
    sim.frames(3, 0.5);
    EXPECT_EQ(m->arrivals, 0) << "the caller saw it finished";
}

TEST_F(SimPathsTest, ASearchTheTestSetsFailsOrRunsOutOfTime) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto m = mover({1, 11});
    // Each gotoTarget takes the next result from this list: 0 finds nothing, 2 runs out of time.
    // Once the list is used up, a search gives 1 again.
    sim.paths.nextResults = {0, 2};
    m->path->gotoTarget(hq->getContainer());
    EXPECT_EQ(m->path->getResult(), 0);
    EXPECT_FALSE(m->path->isFinished()) << "a search that found nothing is never finished";
    sim.frame(0.5);
    EXPECT_EQ(m->arrivals, 1) << "the failure is reported as an arrival";
    EXPECT_EQ(m->path->getPosition(), Vec2(1, 11));

    m->path->gotoTarget(hq->getContainer()); // runs out of time half way
    EXPECT_EQ(m->path->getResult(), 2);
    // The goal cell is {9, 11}, 8 cells away, so half the way ends at {5, 11} after 4 frames. The
    // other 6 frames show that the walker stays there and the arrival is not repeated.
    sim.frames(10, 0.5);
    EXPECT_EQ(m->path->getPosition(), Vec2(5, 11));
    EXPECT_EQ(m->arrivals, 2);
    EXPECT_FALSE(m->path->isFinished());

    m->path->gotoTarget(hq->getContainer()); // then ok again
    EXPECT_EQ(m->path->getResult(), 1);
}

TEST_F(SimPathsTest, AGroundWalkerStopsAtAWallOnItsLine) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto wall = block("wall", {6, 11}, 1);
    auto m = mover({1, 11});
    m->path->gotoTarget(hq->getContainer());
    sim.frames(10, 0.5);
    EXPECT_EQ(m->arrivals, 1);
    EXPECT_TRUE(m->path->meetsAnObstacle());
    EXPECT_EQ(m->path->getObstacle(), wall->getContainer());
    EXPECT_FALSE(m->path->isFinished());
    const Vec2 at = m->path->getPosition();
    // The wall fills cell 6, so being within 1 of it and still short of it puts x between 5 and 6.
    EXPECT_LT(at.x, 6);
    EXPECT_TRUE(paths().buildingInRange(wall->getContainer(), at, 1, true)) << "it can hit the wall from there";

    // the wall as the goal is no obstacle; a fallen wall neither; a flier passes over walls
    m->path->gotoTarget(wall->getContainer());
    // The walker stopped within range of the wall, so with the wall as its goal there is nothing
    // left to walk.
    EXPECT_TRUE(m->path->isFinished());
    wall->ruined = true;
    m->path->gotoTarget(hq->getContainer());
    EXPECT_FALSE(m->path->meetsAnObstacle());
    // The wall has to stand again before the flier sets off, or its passing would prove nothing.
    wall->ruined = false;
    auto flier = mover({1, 11}, pathFinder::kFlyWalker);
    flier->path->gotoTarget(hq->getContainer());
    // The flier needs 8 frames from x = 1 to x = 9; the rest are spare.
    sim.frames(10, 0.5);
    EXPECT_FALSE(flier->path->meetsAnObstacle());
    EXPECT_EQ(flier->path->getPosition(), Vec2(9, 11));
}

TEST_F(SimPathsTest, ADeadLogicStopsTheWalk) {
    auto hq = block("headquarters", {10, 10}, 4);
    auto m = mover({1, 11});
    m->path->gotoTarget(hq->getContainer());
    sim.frame(0.5);
    m->logic->setState(host::UnitUpdateLogic::stateDead);
    // One frame has already been counted, so the test compares with the count at death instead of
    // with 0.
    const int frames = m->frames;
    sim.frames(10, 0.5);
    EXPECT_EQ(m->path->getPosition(), Vec2(2, 11));
    EXPECT_EQ(m->frames, frames);
    // Death ends the walk without an arrival report, unlike a failed search.
    EXPECT_EQ(m->arrivals, 0);
    // The journal writes the state as its number, and stateDead appears as 1.
    EXPECT_TRUE(sim.journal.contains("UnitUpdateLogic.setState(\"mover\", 1)"));
}

TEST_F(SimPathsTest, ADestroyedPathIsNoLongerUsed) {
    auto m = mover({1, 11});
    m->path->destroy();
    m->path->gotoPos({5, 5});
    // An assertion that ends the test, because the next line reads the first error and needs it to
    // exist.
    ASSERT_EQ(sim.journal.errors().size(), 1u);
    EXPECT_EQ(sim.journal.errors()[0], "Path.gotoPos on destroyed path of mover");
    sim.journal.clear();
}

} // namespace
