// The simulated host's drone side and its 2D debug pass: the drone update logic flies its path straight
// over everything at the path's speed, carries its sprites, reports facings and arrival and stops when
// dead; the debug pass reaches the listening map objects once a frame and keeps what they drew.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/base_object.h"
#include "host/DebugDraw.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/World.h"
#include "host/events.h"
#include "sim/SimDebugDraw.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "support/StandInFixture.h"

using namespace starbase;

namespace {

class Flyer : public BaseObject {
public:
    using BaseObject::BaseObject;
    void attach(double speed) {
        path = game().host.pathFinder->createPath({0, 0}, speed, 0, pathFinder::kCivilianWalker, _container);
        logic = _container->createDronUpdateLogic(path);
    }
    void onDestinationReached(bool) override { ++arrivals; }
    void onRotationIndexChanged(double angle) override { turns.push_back(angle); }
    host::PathPtr path;
    host::UnitUpdateLogicPtr logic;
    int arrivals = 0;
    std::vector<double> turns;
};

class Block : public BaseObject {
public:
    using BaseObject::BaseObject;
};

// Draws one point where it stands while it listens.
class Painter : public BaseObject {
public:
    using BaseObject::BaseObject;
    void listen() {
        registerEvent(events::EVENT_RENDER_DEBUG_DRAW_2D, [](BaseObject& self) {
            auto& draw = *game().host.debugDraw;
            draw.debugDraw_setColor(0, 1, 0, 1);
            draw.debugDraw_setPointSize(4);
            draw.debugDraw_drawPoint2D(game().host.grid->cellToPos(self.getPosition()));
        });
    }
};

class SimDronsTest : public StandInTest {
protected:
    void SetUp() override {
        registerStandIn<Flyer>("dron");
        registerStandIn<Block>("headquarters");
        registerStandIn<Painter>("painter");
    }
};

TEST_F(SimDronsTest, TheDroneLogicFliesStraightOverBuildingsCarryingItsSprites) {
    auto hq = sim.world.spawn("headquarters", {4, 0});
    sim.grid.fillCellsWithObject({4, 0}, 2, hq);
    auto f = create<Flyer>("dron");
    f->attach(5);
    auto body = sim.sprites.make("body.png", 3000);
    auto shadow = sim.sprites.make("shadow.png", 7);
    f->logic->addAnimSprite(body, {0, 0}, 0, false);
    f->logic->addAnimSprite(shadow, {3, 4}, -1, true);
    ASSERT_TRUE(f->path->gotoPos({10, 0}));
    sim.frame(1);
    auto path = std::dynamic_pointer_cast<sim::SimPath>(f->path);
    EXPECT_EQ(path->pos, Vec2(5, 0)) << "five cells a second, through the building";
    const Vec2 at = sim.grid.cellToPos({5, 0});
    EXPECT_EQ(body->center, at);
    EXPECT_EQ(body->layer, sim.grid.toGameLayer(at.y));
    EXPECT_EQ(shadow->center, at + Vec2(3, 4));
    EXPECT_EQ(shadow->layer, 7) << "a shadow keeps its layer";
    sim.frame(1.5);
    EXPECT_EQ(f->arrivals, 1);

    // a flight to where it is reports the arrival at the next step; a dead logic moves nothing more
    ASSERT_TRUE(f->path->gotoPos({10, 0}));
    EXPECT_EQ(f->arrivals, 1);
    sim.frame(0.1);
    EXPECT_EQ(f->arrivals, 2);
    ASSERT_TRUE(f->path->gotoPos({10, 5}));
    sim.frame(0.2);
    EXPECT_EQ(f->turns, std::vector<double>{90}) << "the new facing";
    f->logic->setState(host::DronUpdateLogic::stateDead);
    sim.frame(1);
    EXPECT_EQ(path->pos, Vec2(10, 1));
    EXPECT_EQ(f->arrivals, 2);
}

TEST_F(SimDronsTest, TheDebugPassReachesItsListenersOnceAFrameAndKeepsTheFramesPoints) {
    auto p = create<Painter>("painter", {3, 4});
    auto silent = create<Painter>("painter", {5, 5});
    p->listen();
    sim.frame(0.1);
    ASSERT_EQ(sim.debugDraw.points.size(), 1u);
    EXPECT_EQ(sim.debugDraw.points[0].px, sim.grid.cellToPos({3, 4}));
    EXPECT_EQ(sim.debugDraw.points[0].colour, (sim::SimDebugDraw::Colour{0, 1, 0, 1}));
    EXPECT_EQ(sim.debugDraw.points[0].size, 4);
    EXPECT_TRUE(sim.journal.inOrder({"debugDraw_setColor(0, 1, 0, 1)", "debugDraw_setPointSize(4)",
                                     "debugDraw_drawPoint2D("}));
    sim.frame(0.1);
    EXPECT_EQ(sim.debugDraw.points.size(), 1u) << "the last pass's points only";
    EXPECT_EQ(sim.journal.count("debugDraw_drawPoint2D("), 2u);
}

} // namespace
