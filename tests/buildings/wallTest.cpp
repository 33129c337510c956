// Walls: the pictures joined by neighbours and broken toward destroyed ones, the weight on the grid,
// the row picked up and set down as one, chain buying from the preview with its four ends, and the
// editor's trail of copies.

#include <gtest/gtest.h>

#include "buildings/ServiceFixture.h"
#include "buildings/wall.h"
#include "core/BaseObjectHooks.h"
#include "core/ObjectManager.h"
#include "game/exports.h"
#include "sim/SimScene.h"

using namespace starbase;

namespace {

using namespace BuildStates;

class wallTest : public ServiceBuildingFixture {
protected:
    std::shared_ptr<Wall> wall(Vec2 cell, int level = 1) {
        return make<Wall>("wall", cell, [level](sim::SimRecord& r) { r.level = level; });
    }

    // What the wall at the cell shows: its shape ("single", "horizontal", "vertical", "cross"), then
    // its visible break pictures; "" when it shows nothing.
    std::string looks(Vec2 cell) {
        std::string shape, breaks;
        for (const auto& s : sim.sprites.liveAll()) {
            if (!s->visible || (s->center - px(cell)).length() > 1e-9) continue;
            if (s->picture == "wall_left_break.png") breaks += " +left break";
            else if (s->picture == "wall_down_break.png") breaks += " +down break";
            else if (util::startsWith(s->picture, "wall_")) {
                static const char* const kShapes[] = {"", "single", "horizontal", "cross", "vertical"};
                const char k = s->picture[s->picture.size() - 5];
                shape += kShapes[k - '0'];
            }
        }
        return shape + breaks;
    }

    sim::SimRecordPtr recordAt(Vec2 cell) {
        for (const auto& r : sim.gameState.records())
            if (r->typeName == "wall" && r->cell == cell) return r;
        return nullptr;
    }

    // The preview of a wall as the shop makes it: at the cell, selected.
    std::shared_ptr<Wall> preview(Vec2 cell) {
        auto p = std::dynamic_pointer_cast<Wall>(objects::createProxyAt("wall", cell));
        if (p) sim.world.input_selectObject(containerOf(p));
        return p;
    }

    void SetUp() override {
        ServiceBuildingFixture::SetUp();
        sim.state.resources[resources::rtTitan] = 1000;
        auto& hooks = BaseObject::hooks();
        hooks.onNotEnoughDrons = [this] { heard.push_back("no drones"); };
        hooks.onNotEnoughResourcesToBuild = [this](const std::string& t) { heard.push_back("no resources " + t); };
        hooks.onMaxBuildingCountOfSameTypeReached = [this](const std::string& t) { heard.push_back("count limit " + t); };
    }
    std::vector<std::string> heard;
};

TEST_F(wallTest, TheOneWallAtlasAtEveryLevel) {
    const ObjectClass* walls = ObjectManager::getObjectTable("wall");
    ASSERT_TRUE(walls && walls->getNormalModeAtlases && walls->getBattleModeAtlases);
    const AtlasList one{{"walls_0", "textures/builds/civil"}};
    const auto mark = sim.journal.mark();
    for (int level : {1, 11, 12, 20}) {
        EXPECT_EQ(walls->getNormalModeAtlases(level), one) << level;
        EXPECT_EQ(walls->getBattleModeAtlases(level), one) << level;
    }
    EXPECT_TRUE(logsSince(mark).empty()) << sim.journal.dump();
}

TEST_F(wallTest, PicturesJoinTheWallsToTheLeftAndBelow) {
    struct Case {
        const char* name;
        std::vector<Vec2> neighbours;
        const char* looks;
    };
    const Case cases[] = {
        {"alone", {}, "single"},
        {"a wall to the left", {{8, 10}}, "horizontal"},
        {"a wall below", {{10, 12}}, "vertical"},
        {"walls to the left and below", {{8, 10}, {10, 12}}, "cross"},
        {"walls to the right and above only", {{12, 10}, {10, 8}}, "single"},
    };
    for (const auto& c : cases) {
        // the neighbours come after the wall: each one refreshes the wall it joins
        auto w = wall({10, 10});
        std::vector<std::shared_ptr<Wall>> others;
        for (Vec2 n : c.neighbours) others.push_back(wall(n));
        EXPECT_EQ(looks({10, 10}), c.looks) << c.name;
        removeNow(w);
        for (auto& o : others) removeNow(o);
    }
    EXPECT_EQ(sim.sprites.liveCount(), 0u);
}

TEST_F(wallTest, AWallWeightsItsCellsAndADestroyedOneBreaksTheJoin) {
    auto left = wall({8, 10});
    auto right = wall({10, 10});
    EXPECT_EQ(looks({10, 10}), "horizontal");
    EXPECT_EQ(sim.grid.weightAt({8, 10}), 5);
    EXPECT_EQ(sim.grid.weightAt({9, 11}), 5);
    EXPECT_FALSE(sim.grid.isOccupied({8, 10})) << "a wall weights its cells, it does not occupy them";

    sim.state.mode = DoruVizu::modeAttack;
    GameLogic::inflictDamageToBuildingByUID(*left->getUID(), 1e6);
    ASSERT_EQ(left->getState(), bsDestroyed);
    EXPECT_EQ(looks({8, 10}), "");
    EXPECT_EQ(looks({10, 10}), "single +left break");
    EXPECT_EQ(sim.grid.weightAt({8, 10}), 0);
    EXPECT_FALSE(left->getInside(px({8, 10})));

    // taken off the map: its neighbour forgets it
    removeNow(left);
    EXPECT_EQ(looks({10, 10}), "single");
}

// A wall that fell gave up its cells, and something may be built over them since: selected and dragged,
// it stays a ruin where it lies and takes no cells again.
TEST_F(wallTest, AFallenWallStaysWhereItFellAndTakesNoCells) {
    auto fallen = wall({2, 14});
    auto other = wall({20, 20});
    sim.state.mode = DoruVizu::modeAttack;
    GameLogic::inflictDamageToBuildingByUID(*fallen->getUID(), 1e6);
    ASSERT_EQ(fallen->getState(), bsDestroyed);
    sim.state.mode = DoruVizu::modeOwn;
    sim.world.tap(containerOf(fallen));
    EXPECT_FALSE(sim.world.dragTo({20, 20})) << "onto the other wall, whence it would go back to its cells";
    sim.world.release();
    sim.world.tap(nullptr);
    EXPECT_EQ(fallen->getPosition(), Vec2(2, 14));
    EXPECT_FALSE(fallen->isMoving());
    EXPECT_EQ(sim.grid.weightAt({2, 14}), 0);
    EXPECT_EQ(sim.grid.weightAt({20, 20}), 5);
}

// A wall that troops destroyed on a base the editor edits leaves the registry: the palette's wall set on
// its cell is set down like any other, without a word across the host's call, and the fallen wall's
// neighbour shows its break until the new wall joins it.
TEST_F(wallTest, AFallenWallLeavesTheRegistryAndItsCellTakesANewWall) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto fallen = wall({10, 10});
    auto right = wall({12, 10});
    EXPECT_EQ(looks({12, 10}), "horizontal");
    GameLogic::inflictDamageToBuildingByUID(*fallen->getUID(), 1e6);
    ASSERT_EQ(fallen->getState(), bsDestroyed);
    EXPECT_EQ(looks({12, 10}), "single +left break");
    EXPECT_FALSE(Walls::get({10, 10})) << "a fallen wall stands nowhere";

    // the palette's wall, made by the host at the free cell the palette found
    std::shared_ptr<Wall> placed;
    sim.guard("palette", [&] { placed = std::dynamic_pointer_cast<Wall>(objects::createAt("wall", {10, 10})); });
    ASSERT_TRUE(placed) << sim.journal.dump();
    EXPECT_EQ(Walls::get({10, 10}), placed);
    EXPECT_EQ(sim.grid.weightAt({10, 10}), 5);
    EXPECT_EQ(looks({12, 10}), "horizontal");
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();

    // the ruin taken off the map leaves the new wall where it stands
    removeNow(fallen);
    EXPECT_EQ(Walls::get({10, 10}), placed);
    EXPECT_EQ(looks({12, 10}), "horizontal");
}

TEST_F(wallTest, SelectingTheRowTakesTheVerticalAxisFirst) {
    auto w = wall({10, 10});
    auto right = wall({12, 10});
    auto below = wall({10, 12});
    auto further = wall({10, 14});
    sim.world.tap(containerOf(w));
    EXPECT_EQ(w->getHudButtons(), (std::vector<std::string>{"info", "select_row", "upgrade"}));
    int stateHooks = 0;
    BaseObject::hooks().onObjectStateChangedCallback = [&](const BaseObjectPtr& o, int) { stateHooks += o == w; };

    w->selectRow();
    EXPECT_TRUE(w->isRowSelected());
    EXPECT_EQ(stateHooks, 1);
    EXPECT_TRUE(w->getHudButtons().empty());
    // the move squares cover the row: the wall and the two below it, not the one to the right
    EXPECT_EQ(tiles("green"), 3u);
    EXPECT_TRUE(below->isMoving());
    EXPECT_TRUE(further->isMoving());
    EXPECT_FALSE(right->isMoving());
    EXPECT_TRUE(w->getInside(px({10, 14})));
    EXPECT_EQ(sim.grid.weightAt({10, 14}), 0) << "a row picked up frees its cells";

    sim.world.tap(nullptr);
    EXPECT_FALSE(w->isRowSelected());
    EXPECT_EQ(sim.grid.weightAt({10, 14}), 5);
}

TEST_F(wallTest, ARowMovedAlongItsAxisSetsDownItsLeadingWallFirst) {
    auto a = wall({10, 10});
    auto b = wall({12, 10});
    auto c = wall({14, 10});
    sim.world.tap(containerOf(a));
    a->selectRow();
    ASSERT_TRUE(sim.world.dragTo({12, 10}));
    EXPECT_EQ(looks({16, 10}), "horizontal") << "the row shows joined where it is dragged";
    const auto mark = sim.journal.mark();
    sim.world.release();

    auto moved = [&](const std::shared_ptr<Wall>& w, Vec2 cell) {
        return util::format("ObjectAPI.setPosition(%d, %s)", {*w->getUID(), cell.toString()});
    };
    EXPECT_TRUE(sim.journal.inOrder({moved(c, {16, 10}), moved(b, {14, 10}), moved(a, {12, 10})})) << sim.journal.dump();
    EXPECT_EQ(countSince(mark, "ObjectAPI.setPosition"), 3u);
    for (Vec2 cell : {Vec2(12, 10), Vec2(14, 10), Vec2(16, 10)}) {
        EXPECT_TRUE(recordAt(cell)) << cell.toString();
        EXPECT_EQ(sim.grid.weightAt(cell), 5) << cell.toString();
    }
    EXPECT_EQ(sim.grid.weightAt({10, 10}), 0);
    EXPECT_EQ(looks({12, 10}), "single");
    EXPECT_EQ(looks({16, 10}), "horizontal");

    // dragged away and back onto its own cells: each wall is set down in place
    ASSERT_TRUE(sim.world.dragTo({14, 10}));
    ASSERT_TRUE(sim.world.dragTo({12, 10}));
    const auto back = sim.journal.mark();
    sim.world.release();
    EXPECT_TRUE(sim.journal.inOrder({moved(a, {12, 10})}));
    EXPECT_EQ(countSince(back, "ObjectAPI.setPosition"), 3u);
    for (Vec2 cell : {Vec2(12, 10), Vec2(14, 10), Vec2(16, 10)}) EXPECT_EQ(sim.grid.weightAt(cell), 5) << cell.toString();
}

// A wall set down after a drag stays selected without being picked up; its row selected then is picked
// up with it, so that leaving the selection sets the whole row down and any wall of it can be picked up again.
TEST_F(wallTest, ARowSelectedAfterADragIsSetDownWhenTheSelectionGoes) {
    auto a = wall({10, 20});
    auto b = wall({12, 20});
    auto c = wall({14, 20});
    sim.world.tap(containerOf(b));
    ASSERT_TRUE(sim.world.dragTo({12, 24}));
    ASSERT_TRUE(sim.world.dragTo({12, 20}));
    sim.world.release();
    ASSERT_FALSE(b->isMoving());
    b->selectRow();
    sim.world.tap(nullptr);
    for (const auto& w : {a, b, c}) {
        EXPECT_FALSE(w->isMoving()) << w->getPosition().toString();
        EXPECT_FALSE(w->getOriginalPosBeforeMove()) << w->getPosition().toString();
        EXPECT_EQ(sim.grid.weightAt(w->getPosition()), 5) << w->getPosition().toString();
    }
    // picked up again: before, "already saved original pos before move!" reached the host
    sim.world.tap(containerOf(a));
    EXPECT_TRUE(a->isMoving());
    sim.world.tap(nullptr);
}

// A press for a wall no longer selected picks up no row: before, its row stayed up, and the next tap on
// one of its walls reached the host as "already saved original pos before move!".
TEST_F(wallTest, AWallNoLongerSelectedPicksUpNoRow) {
    auto a = wall({10, 30});
    auto b = wall({12, 30});
    sim.world.tap(containerOf(a));
    sim.world.tap(nullptr);
    a->selectRow();
    EXPECT_FALSE(a->isRowSelected());
    EXPECT_FALSE(b->isMoving());
    sim.world.tap(containerOf(b));
    EXPECT_TRUE(b->isMoving());
    sim.world.tap(nullptr);
}

// A row dragged in the editor against the map's edge has walls held back on it: it is not set down
// there, where two walls would share a cell ("cannot establish, another wall!"), but goes back.
TEST_F(wallTest, ARowDraggedAgainstTheMapsEdgeGoesBack) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto a = wall({10, 30});
    auto b = wall({10, 32});
    auto c = wall({10, 34});
    sim.world.tap(containerOf(a));
    a->selectRow();
    ASSERT_TRUE(sim.world.dragTo({10, sim.state.mapHeight - 2.0}));
    sim.world.release();
    EXPECT_EQ(a->getPosition(), Vec2(10, 30));
    EXPECT_EQ(b->getPosition(), Vec2(10, 32));
    EXPECT_EQ(c->getPosition(), Vec2(10, 34));
    sim.world.tap(nullptr);
    for (const auto& w : {a, b, c}) EXPECT_EQ(sim.grid.weightAt(w->getPosition()), 5) << w->getPosition().toString();
}

// A row dragged in the editor moves as one and is set down on release, as on the own base: the editor's
// trail of copies and its replacing are a single wall's. Dragged where another wall stands, it goes back.
TEST_F(wallTest, ARowDraggedInTheEditorIsSetDownAsOne) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto a = wall({10, 10}, 2);
    auto b = wall({12, 10}, 2);
    auto c = wall({14, 10}, 2);
    auto other = wall({14, 14}, 2);
    sim.world.tap(containerOf(a));
    a->selectRow();
    // before, the editor's step set the row down at the leader's first new cell, onto the other wall:
    // "cannot establish, another wall!"
    ASSERT_TRUE(sim.world.dragTo({10, 14}));
    sim.world.release();
    EXPECT_TRUE(other->isAlive());
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    EXPECT_EQ(c->getPosition(), Vec2(14, 10));

    ASSERT_TRUE(sim.world.dragTo({10, 20}));
    sim.world.release();
    EXPECT_EQ(sim.journal.count("dev_buildingCreate"), 0u) << "no copies left behind";
    for (Vec2 cell : {Vec2(10, 20), Vec2(12, 20), Vec2(14, 20)}) {
        EXPECT_TRUE(recordAt(cell)) << cell.toString();
        EXPECT_EQ(sim.grid.weightAt(cell), 5) << cell.toString();
    }
    sim.world.tap(nullptr);
    for (const auto& w : {a, b, c}) EXPECT_FALSE(w->isMoving()) << w->getPosition().toString();
}

TEST_F(wallTest, ARefusedCommitLeavesRecordAndMapInStep) {
    expectHostErrors();
    auto w = wall({10, 10});
    sim.grid.occupy({14, 10}, 2);
    sim.world.tap(containerOf(w));
    ASSERT_TRUE(sim.world.dragTo({14, 10}));
    ASSERT_FALSE(w->canEstablishHere());
    const auto mark = sim.journal.mark();
    // a host that sets it down without asking
    sim.guard("establishHere", [&] { w->establishHere(); });
    EXPECT_EQ(sim.journal.errors().back(), "establishHere: cannot establish, another building!");
    EXPECT_EQ(countSince(mark, "ObjectAPI.setPosition"), 0u);
    EXPECT_EQ(recordAt({10, 10})->cell, Vec2(10, 10));
    EXPECT_EQ(sim.grid.weightAt({14, 10}), 0);

    // the host's own input puts it back where its move began
    sim.world.release();
    EXPECT_EQ(w->getPosition(), Vec2(10, 10));
    EXPECT_EQ(sim.grid.weightAt({10, 10}), 5);
}

TEST_F(wallTest, ChainBuyingStopsAtEachOfItsEnds) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Vec2 at;
        std::vector<std::string> heard;
        bool bought;
        bool previewStays;
    };
    const Case cases[] = {
        {"no free drone", [&] { sim.state.freeDrons = 0; }, {10, 10}, {"no drones"}, false, true},
        {"no resources", [&] { sim.state.resources[resources::rtTitan] = 49; }, {10, 10}, {"no resources wall"}, false, true},
        {"no next cell", [&] { sim.grid.occupy({2, 0}, 2), sim.grid.occupy({0, 2}, 2); }, {0, 0}, {}, true, false},
        {"the count limit",
         [&] {
             for (int i = 0; i < 24; ++i) sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btWall, {40, 40});
         },
         {10, 10},
         {"count limit wall"},
         true,
         false},
    };
    for (const auto& c : cases) {
        sim.world.teardownWorld();
        sim.gameState.clearBase();
        sim.grid.clear();
        sim.state.freeDrons = 1;
        sim.state.resources[resources::rtTitan] = 1000;
        c.prepare();
        heard.clear();
        auto p = preview(c.at);
        ASSERT_TRUE(p) << c.name;
        const auto mark = sim.journal.mark();
        p->doBuy();
        sim.world.flush();
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(countSince(mark, "createBuilding") == 1, c.bought) << c.name;
        EXPECT_EQ(p->isAlive(), c.previewStays) << c.name;
        if (c.previewStays) {
            EXPECT_EQ(p->getPosition(), c.at) << c.name;
            EXPECT_EQ(sim.world.input_getSelectedObject(), containerOf(p)) << c.name << ": selected again";
        } else {
            EXPECT_FALSE(sim.world.input_getSelectedObject()) << c.name;
        }
    }
}

TEST_F(wallTest, ChainBuyingGoesOnInTheDirectionOfTheLastTwoPurchases) {
    sim.grid.occupy({14, 10}, 2); // another building
    auto p = preview({10, 10});
    p->doBuy();
    EXPECT_EQ(p->getPosition(), Vec2(12, 10)) << "the first free neighbour";
    p->doBuy();
    EXPECT_EQ(p->getPosition(), Vec2(14, 10)) << "on along the line, even onto a cell it cannot be set down on";
    EXPECT_FALSE(p->canEstablishHere());
    EXPECT_TRUE(recordAt({10, 10}));
    EXPECT_TRUE(recordAt({12, 10}));
    EXPECT_EQ(sim.world.input_getSelectedObject(), containerOf(p));
    EXPECT_EQ(looks({12, 10}), "horizontal");
    EXPECT_EQ(Walls::getDirection(), Vec2(2, 0));
}

TEST_F(wallTest, TheRegistryTakesTheMapWidthOfEachScene) {
    auto load = [&](int width, std::vector<sim::SimState::SceneObject> objects) {
        sim.state.mapWidth = width;
        sim.state.scene = std::move(objects);
        sim.scene.loadBase();
    };
    load(20, {{"wall", {2, 2}, 1}});
    load(44, {{"wall", {28, 10}, 1}, {"wall", {30, 10}, 1}});
    EXPECT_EQ(looks({30, 10}), "horizontal");
}

TEST_F(wallTest, DraggingASelectedWallInTheEditorLeavesCopiesOfItsLevel) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto w = wall({10, 10}, 3);
    sim.world.tap(containerOf(w));
    ASSERT_TRUE(sim.world.dragTo({14, 10}));
    sim.world.release();
    EXPECT_EQ(sim.journal.count("dev_buildingCreate"), 2u);
    for (Vec2 cell : {Vec2(10, 10), Vec2(12, 10)}) {
        auto copy = recordAt(cell);
        ASSERT_TRUE(copy) << cell.toString();
        EXPECT_EQ(copy->level, 3) << cell.toString();
    }
    EXPECT_EQ(recordAt({14, 10})->uid, *w->getUID());
    EXPECT_EQ(looks({14, 10}), "horizontal");
}

TEST_F(wallTest, AWallDraggedOntoAnotherInTheEditorReplacesIt) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto w = wall({10, 10}, 2);
    auto other = wall({14, 10});
    sim.world.tap(containerOf(w));
    ASSERT_TRUE(sim.world.dragTo({14, 10}));
    sim.world.release();
    sim.world.flush();
    EXPECT_EQ(sim.journal.count("dev_buildingRemove"), 1u);
    EXPECT_FALSE(other->isAlive());
    EXPECT_EQ(recordAt({14, 10})->uid, *w->getUID()) << "set down in the place of the one it replaced";
    EXPECT_EQ(sim.grid.weightAt({14, 10}), 5);
    EXPECT_TRUE(recordAt({10, 10})) << "the copy of the first step";
    EXPECT_FALSE(recordAt({12, 10})) << "no copy where the replacing step began";
}

} // namespace
