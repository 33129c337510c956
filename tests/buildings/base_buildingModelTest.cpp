// The building model: set-up from the record, the state machine with its hooks, scaffolding and drone
// requests, selection, hit test, HUD answers, removal and proxies.

#include <gtest/gtest.h>

#include "buildings/BuildingFixture.h"
#include "core/BaseObjectHooks.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimPlist.h"
#include "sim/SimSound.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/UnitStandIns.h"

using namespace starbase;

namespace {

using namespace BuildStates;

// The lambda edits the record before the building is set up from it, so the level, health, group
// and running upgrade checked below can only come from the record. Set-up with a running upgrade
// also enters the work state, which is why scaffolding, a drone request and the started-work
// callback are expected without any call to setState.
TEST_F(base_buildingTest, TheHostMakesBindsAndSetsDownABuildingThatMirrorsItsRecord) {
    int startedWork = 0;
    BaseObject::hooks().onBuildingStartedWorkCallback.registerCallback(
        "test", [&](const BaseObjectPtr&) { ++startedWork; });
    auto d = drone(1);
    // The mark comes after the drone is made and before the building, so the one request counted
    // below was caused by set-up itself.
    const auto mark = sim.journal.mark();
    auto b = build({10, 10}, [](sim::SimRecord& r) {
        r.level = 3;
        r.health = 800;
        r.group = Building::bgResources;
        r.upgrading = true;
        r.upgradeRemained = 120;
        r.upgradeTime = 300;
    });
    ASSERT_TRUE(b);
    // The order matters: the record is bound first, then read, and only then is the building set
    // down, which writes its position and fills the grid.
    EXPECT_TRUE(sim.journal.inOrder({"createGameObject(\"academy\")", "log: academy setAPI", "log: academy setupWithAPI",
                                     "log: academy establishHere", "ObjectAPI.setPosition(100, (10, 10))",
                                     "fillCellsWithObject((10, 10), 4, \"academy\")"}))
        << sim.journal.dump();
    EXPECT_EQ(b->getLevel(), 3);
    EXPECT_DOUBLE_EQ(b->getHealth(), 800);
    EXPECT_DOUBLE_EQ(b->getMaxHealth(), 800);
    EXPECT_EQ(b->getBuildingGroup(), Building::bgResources);
    EXPECT_EQ(b->getWorkTimeLeftAndTotal(), std::make_pair(120.0, 300.0));
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(startedWork, 1);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 1u);
    EXPECT_EQ(countSince(mark, "log: dron 1 requestToWork academy"), 1u);
    EXPECT_FALSE(b->isMoving());
    // A size of 4 means 4 x 4 cells, hence 16.
    EXPECT_EQ(sim.grid.cellsOf(containerOf(b)), 16);

    // the record is the truth: health and times are read at every use
    recordOf(b)->health = 500;
    // The test writes straight into the record and calls nothing on the building, so a copy kept
    // from set-up would still answer 800 and 120 here. Only the maximum health stays at 800,
    // because it does not follow the current health down.
    recordOf(b)->upgradeRemained = 60;
    EXPECT_DOUBLE_EQ(b->getHealth(), 500);
    EXPECT_DOUBLE_EQ(b->getMaxHealth(), 800);
    EXPECT_DOUBLE_EQ(b->getWorkTimeLeft(), 60);
    // The record still holds 60 and 300, yet both answers drop to zero: the times count only while
    // the record reports the upgrade as running.
    recordOf(b)->upgrading = false;
    EXPECT_EQ(b->getWorkTimeLeftAndTotal(), std::make_pair(0.0, 0.0));
    // The callback holds a reference to startedWork, so it has to leave the shared hook before
    // that local goes out of scope.
    BaseObject::hooks().onBuildingStartedWorkCallback.unRegister("test");
}

TEST_F(base_buildingTest, ARestingRecordLeavesTheBuildingInitedWithTheIdleButtons) {
    auto d = drone(1);
    const auto mark = sim.journal.mark();
    auto b = build({4, 4});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getState(), bsInited);
    EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"info", "upgrade"}));
    EXPECT_EQ(countSince(mark, "log: dron 1 requestToWork"), 0u);
    EXPECT_EQ(countSince(mark, "tools_createSprite(\"scaffolding"), 0u);
    // With no work in the record, set-up reaches bsInited without running the state hook, so a
    // subclass cannot rely on onStateChanged for its first state.
    EXPECT_EQ(countSince(mark, "log: academy onStateChanged"), 0u);
}

TEST_F(base_buildingTest, AQueuedUpgradeAtSetUpWorksLikeARunningOne) {
    auto d = drone(1);
    // Only the queued flag is set, not the running one, and it alone is enough to put the building
    // in the work state.
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.queuedUpgrade = true; });
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(live("scaffolding_2x2_bg.png"), 1u);
    EXPECT_TRUE(sim.journal.containsLog("dron 1 requestToWork academy"));
    // a queued upgrade has no time of its own until the host starts it
    EXPECT_DOUBLE_EQ(b->getWorkTimeLeft(), 0);
}

TEST_F(base_buildingTest, WorkStatesShowScaffoldingAndAskTheDronesInTurnUntilOneAccepts) {
    // The second argument makes this drone refuse. The drones are asked in the order they were
    // made, so 1 refuses, 2 accepts and 3 is not reached.
    auto busy = drone(1, false);
    auto taker = drone(2);
    auto spare = drone(3);
    auto b = build({4, 4});
    std::vector<int> seen;
    // The callback captures b and seen by reference and sits in a shared hook, so it is reset at
    // the end of the test.
    BaseObject::hooks().onObjectStateChangedCallback = [&](const BaseObjectPtr& o, int s) {
        EXPECT_EQ(o, b);
        seen.push_back(s);
    };

    auto mark = sim.journal.mark();
    // The exact list proves two things: drone 3 gets no request once drone 2 has accepted, and the
    // requests go out before the onStateChanged hook runs.
    b->setState(bsUpgrading);
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"dron 1 requestToWork academy", "dron 2 requestToWork academy",
                                                         "academy onStateChanged 3"}));
    EXPECT_EQ(live("scaffolding_2x2_shadow.png") + live("scaffolding_2x2_bg.png") + live("scaffolding_2x2_fg.png"), 3u);

    // the same state again leaves and enters it again
    mark = sim.journal.mark();
    // Setting the same state is not a no-op. Leaving it destroys all three scaffolding sprites and
    // cancels with the drones, drone 3 included although it was never asked; entering it builds
    // and asks anew. The live count of 1 shows that the old pieces do not pile up.
    b->setState(bsUpgrading);
    EXPECT_EQ(countSince(mark, "tools_destroySprite(\"scaffolding"), 3u);
    EXPECT_EQ(countSince(mark, "log: dron 3 cancelRequestToWork academy"), 1u);
    EXPECT_EQ(countSince(mark, "log: dron 2 requestToWork academy"), 1u);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 1u);

    // work ends: scaffolding goes and every drone is released
    mark = sim.journal.mark();
    b->setState(bsIdle);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 0u);
    // The cancel goes to each drone whether it refused, accepted or was never asked, so a drone
    // has to cope with a cancel for work it does not have.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(countSince(mark, util::format("log: dron %d cancelRequestToWork academy", {n})), 1u);
    EXPECT_EQ(countSince(mark, "log: dron 2 requestToWork"), 0u);
    EXPECT_EQ(seen, (std::vector<int>{bsUpgrading, bsUpgrading, bsIdle}));
    EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"info", "upgrade"}));
    BaseObject::hooks().onObjectStateChangedCallback.reset();
}

TEST_F(base_buildingTest, WithEveryDroneBusyTheWorkStateStillShowsItsScaffolding) {
    auto busy = drone(1, false);
    auto b = build({4, 4});
    b->setState(bsUpgrading);
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 1u);
    EXPECT_EQ(b->getHudButtons(), (std::vector<std::string>{"cancel", "finish_now"}));
}

// Units are told for bsDestroyed as well as bsRemoved, while the drones are let go on bsRemoved
// and bsIdle work endings but not here for the others, since these buildings start from bsInited
// and had no work to leave.
TEST_F(base_buildingTest, DestroyedAndRemovedTellTheUnitsButOnlyRemovedReleasesTheDrones) {
    struct Case {
        int state;
        bool unitsTold;
        bool dronesReleased;
    };
    const Case cases[] = {
        {bsDestroyed, true, false},
        {bsRemoved, true, true},
        {bsIdle, false, false},
        {bsRepair, false, false},
    };
    auto d = drone(1);
    auto unit = create<stand_in::Unit>("space_marine");
    for (const auto& c : cases) {
        auto b = build({4, 4});
        // Taken after the building is made, and the counts are read before removeNow, so neither
        // set-up nor the clean-up removal can add lines to a case.
        const auto mark = sim.journal.mark();
        b->setState(c.state);
        EXPECT_EQ(countSince(mark, "log: space_marine onBuildingDestroyed academy") == 1, c.unitsTold) << c.state;
        EXPECT_EQ(countSince(mark, "log: dron 1 cancelRequestToWork") == 1, c.dronesReleased) << c.state;
        // Each case needs the same cells, so the building of the last one has to be gone before
        // the next is made.
        removeNow(b);
    }
}

TEST_F(base_buildingTest, ADestroyedBuildingIsHiddenAndNeverHit) {
    auto b = build({4, 4});
    auto sprite = one("academy_1.png");
    ASSERT_TRUE(sprite);
    // The point is copied while the building still stands, so the same spot is tried before and
    // after destruction and only the state can change the answer.
    const Vec2 inside = sprite->center;
    EXPECT_TRUE(b->getInside(inside));
    b->setState(bsDestroyed);
    EXPECT_TRUE(b->isKaput());
    EXPECT_TRUE(b->isStateDestroyed());
    EXPECT_FALSE(sprite->visible);
    EXPECT_FALSE(b->getInside(inside));
}

TEST_F(base_buildingTest, TheHitBoxStartsAtTheMaterialOffsetAndIncludesItsEdges) {
    // This offset moves the hit box alone; the sprite centre checked below is the same as in the
    // tests without an offset.
    sim.sprites.materialOffsets["academy_1.png"] = {10, 20};
    auto b = build({4, 4});
    auto sprite = one("academy_1.png");
    ASSERT_TRUE(sprite);
    // centre at the anchor's pixel plus the offset, picture 120 x 100
    EXPECT_EQ(sprite->center, px({4, 4}) + Vec2(0, -30));
    // Half of 120 x 100 taken from the centre gives the picture's top left corner, and the offset
    // of (10, 20) is added to it, so the box starts at centre + (-50, -30). It keeps the full 120
    // x 100 from there, so its far edge lies at centre + (70, 70), which still counts as inside,
    // while half a pixel beyond does not.
    const Vec2 corner = sprite->center - Vec2(60, 50) + Vec2(10, 20);
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {corner, true},
        {corner + Vec2(120, 100), true},
        {corner + Vec2(60, 50), true},
        {corner - Vec2(0.5, 0), false},
        {corner + Vec2(120.5, 0), false},
        {corner + Vec2(0, 100.5), false},
    };
    for (const auto& c : cases) EXPECT_EQ(b->getInside(c.point), c.inside) << c.point.toString();
}

TEST_F(base_buildingTest, WithoutAMainSpriteNothingIsHit) {
    registerBuilding("machine_shop", [] {
        BuildingConfig c = config();
        // Without a name format there is no main sprite, and the hit test has no picture to
        // measure against, so it must answer false even for a point over the building's own cells.
        c.spriteNameFormat.reset();
        return c;
    });
    auto b = build({4, 4}, {}, "machine_shop");
    EXPECT_FALSE(b->getInside(px({5, 5})));
}

TEST_F(base_buildingTest, HudAnchorAndButtonsFollowTheState) {
    auto b = build({10, 10});
    // The middle of cells 10 to 13 is 10 + (4 - 1) / 2 = 11.5 on both axes, and the anchor sits
    // 100 pixels above that point.
    EXPECT_EQ(b->getPosForHud(), px({11.5, 11.5}) + Vec2(0, -100));
    const std::vector<std::string> idle{"info", "upgrade"};
    const std::vector<std::string> work{"cancel", "finish_now"};
    const std::pair<int, std::vector<std::string>> cases[] = {
        {bsInited, idle}, {bsBuilding, work}, {bsIdle, idle},      {bsUpgrading, work},
        {bsRepair, idle}, {bsRemoving, idle}, {bsRemoved, idle},
    };
    for (const auto& [state, buttons] : cases) {
        // One building walks through all the states, so the buttons must depend on the current
        // state alone and nothing may linger from the one before. Only bsBuilding and bsUpgrading
        // offer cancel and finish; even bsRepair answers the idle pair.
        b->setState(state);
        EXPECT_EQ(b->getHudButtons(), buttons) << state;
    }
}

TEST_F(base_buildingTest, ALevelChangeRunsItsHookOnceAndTheSameLevelNothing) {
    auto b = build({4, 4});
    auto mark = sim.journal.mark();
    b->setLevel(2);
    EXPECT_EQ(countSince(mark, "log: academy onLevelChanged 2"), 1u);
    mark = sim.journal.mark();
    // The second call must leave the journal completely empty, not just free of hook lines, so an
    // unchanged level has to return before it touches sprites or the host.
    b->setLevel(2);
    EXPECT_TRUE(logsSince(mark).empty());
    EXPECT_EQ(sim.journal.since(mark).size(), 0u);
    // The index is the level before the current one: 2 - 1 = 1.
    EXPECT_EQ(b->getPreviousLevelResourceIndex(), 1);
}

TEST_F(base_buildingTest, SelectionPlaysTheSoundAndTellsTheHookAndDeselectionTellsNone) {
    auto b = build({4, 4});
    std::vector<BaseObjectPtr> selected;
    BaseObject::hooks().onSelectedObjectChangedCallback = [&](const BaseObjectPtr& o) { selected.push_back(o); };
    sim.world.tap(containerOf(b));
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(sim.sound.played, (std::vector<std::string>{"academy_select"}));
    // Calling it with no argument deselects, and the hook then receives a null object rather than
    // the building that lost the selection. Listeners must accept null.
    b->setSelected(); // the tutorial's call, without a flag
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(selected, (std::vector<BaseObjectPtr>{b, nullptr}));
    BaseObject::hooks().onSelectedObjectChangedCallback.reset();
}

TEST_F(base_buildingTest, DeveloperRemovalTakesTheRecordOffTheBaseAndClearsTheSelection) {
    sim.state.mode = DoruVizu::modeDeveloper;
    auto b = build({4, 4});
    // The uid is copied now because the record that holds it is taken away by the removal.
    const host::Uid uid = *b->getUID();
    std::vector<BaseObjectPtr> selected;
    sim.world.tap(containerOf(b));
    // Installed after the tap, so the selection itself is not recorded and the single null below
    // comes from the removal.
    BaseObject::hooks().onSelectedObjectChangedCallback = [&](const BaseObjectPtr& o) { selected.push_back(o); };
    removeNow(b);
    // In developer mode the record goes first, while the building is still there to name it; the
    // container is asked to go next and the object is destroyed last.
    EXPECT_TRUE(sim.journal.inOrder({util::format("dev_buildingRemove(%d)", {uid}), "removeSelf(\"academy\")",
                                     "destroy(\"academy\")"}));
    EXPECT_EQ(selected, (std::vector<BaseObjectPtr>{nullptr}));
    EXPECT_EQ(sim.gameState.record(uid), nullptr);
    EXPECT_FALSE(b->isAlive());
    EXPECT_EQ(objects::getObjectByUID(uid), nullptr);
    BaseObject::hooks().onSelectedObjectChangedCallback.reset();
}

TEST_F(base_buildingTest, OwnBaseRemovalLeavesTheRecordToTheHost) {
    auto b = build({4, 4});
    const host::Uid uid = *b->getUID();
    // The same removal as above, but in the default mode: the building frees its cells and leaves
    // the record alone, because on the own base the host decides about it.
    removeNow(b);
    EXPECT_FALSE(sim.journal.contains("dev_buildingRemove"));
    EXPECT_NE(sim.gameState.record(uid), nullptr);
    // the footprint is free again
    EXPECT_EQ(sim.grid.cellsOf(containerOf(b)), 0);
    EXPECT_TRUE(sim.grid.checkEstablishHere({4, 4}, 4));
}

TEST_F(base_buildingTest, ASavedSceneEntrySetsTheBuildingDownAtItsCellAndLevel) {
    auto b = create<stand_in::Building>(kType);
    auto entry = sim::SimPlistElem::makeDict();
    entry->addInt("x", 6);
    entry->addInt("y", 8);
    entry->addInt("level", 2);
    // The record is bound at cell (0, 0), so the position and level checked below can only come
    // from the saved entry. It is bound before initWithPlistElem, which sets the building down and
    // needs a record to write to.
    b->setAPI(sim.gameState.addRecord(sim::SimRecord::Kind::building, sim.gameState.buildingTable.getTypeByName(kType),
                                      {0, 0}));
    b->initWithPlistElem(entry);
    EXPECT_EQ(b->getPosition(), Vec2(6, 8));
    EXPECT_EQ(b->getLevel(), 2);
    EXPECT_FALSE(b->isMoving());
    // Cell (9, 11) is the far corner of a size 4 footprint at (6, 8), so the whole square was
    // filled and not just its anchor.
    EXPECT_EQ(sim.grid.occupantAt({9, 11}), containerOf(b));
}

// A building without a record answers what a proxy answers and never reads one.
TEST_F(base_buildingTest, AProxyAnswersItsOwnValues) {
    auto p = std::dynamic_pointer_cast<stand_in::Building>(objects::createProxyAt(kType, {6, 6}));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isProxy());
    EXPECT_EQ(p->getLevel(), 1);
    EXPECT_DOUBLE_EQ(p->getHealth(), 250);
    EXPECT_EQ(p->getWorkTimeLeftAndTotal(), std::make_pair(0.0, 0.0));
    // The end value of the enumeration stands for having no group, so code that indexes by group
    // has to check for it first.
    EXPECT_EQ(p->getBuildingGroup(), Building::numBuildingGroups);
    // Called without a record, set-up reports the lack and returns instead of reading through a
    // null pointer.
    p->setupWithAPI();
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:setupWithAPI(): no record for academy"));
    sim.state.mode = DoruVizu::modeDeveloper;
    // Even in developer mode a proxy sends no removal to the host, as there is no record behind
    // it.
    p->gameAPIRemoveBuilding();
    EXPECT_FALSE(sim.journal.contains("dev_buildingRemove"));
}

TEST_F(base_buildingTest, AClassWithoutConfigurationWarnsAndKeepsOneCell) {
    registerStandIn<stand_in::Building>("corporate_hq", true);
    // A type registered without configuration still gives a usable object: the lack is logged and
    // the size falls back to 1, so footprint code never meets a zero.
    auto b = create<stand_in::Building>("corporate_hq", {3, 3});
    ASSERT_TRUE(b);
    EXPECT_TRUE(sim.journal.containsLog("WARNING: BaseBuilding:getSrcConfigs() - no configs for type: corporate_hq"));
    EXPECT_EQ(b->getSize(), 1);
    EXPECT_EQ(b->getSrcSize(), 1);
}

TEST_F(base_buildingTest, TheClassAnswersItsSizeAtlasesAndSoundsWithoutAnObject) {
    const ObjectClass* cls = ObjectManager::getObjectTable(kType);
    ASSERT_TRUE(cls);
    EXPECT_TRUE(cls->isBuilding);
    EXPECT_EQ(cls->getSrcSize(kType), 4);
    EXPECT_EQ(objects::getObjSizeByType(kType), 4);
    // In normal mode the level's own atlas is joined by the common one, while battle mode at level
    // 1 loads just the level's atlas.
    EXPECT_EQ(*cls->getNormalModeAtlases(2), (AtlasList{{"academy_2", kFolder}, {"academy_common", kFolder}}));
    EXPECT_EQ(*cls->getBattleModeAtlases(1), (AtlasList{{"academy_1", kFolder}}));
    EXPECT_EQ(cls->getSFXs()->at("destroy").asString(), "building_destroy");
    // a missing level answers an empty list and reports it
    EXPECT_TRUE(cls->getNormalModeAtlases(7)->empty());
    EXPECT_TRUE(sim.journal.containsLog("DEBUG ERROR: BaseBuilding:getAtlases - no atlases for level 7 exists!"));
}

TEST_F(base_buildingTest, RandomFreePlacesLieOnEvenFreeCells) {
    sim.state.mapWidth = 12;
    sim.state.mapHeight = 12;
    // The choice is random, so one draw would prove little. On a 12 x 12 map the last start that
    // fits a size 4 footprint is 12 - 4 = 8, which covers cells 8 to 11.
    for (int i = 0; i < 20; ++i) {
        auto cell = base_building::findRandomEmptySpaceOnMapForBuilding(kType);
        ASSERT_TRUE(cell);
        EXPECT_EQ(static_cast<int>(cell->x) % 2, 0);
        EXPECT_GE(cell->x, 2);
        EXPECT_LE(cell->x, 8);
        EXPECT_TRUE(sim.grid.checkEstablishHere(*cell, 4));
    }
    // With all 144 cells taken there is no place left, and the search has to end with an empty
    // answer instead of trying on forever.
    sim.grid.occupy({0, 0}, 12);
    EXPECT_FALSE(base_building::findRandomEmptySpaceOnMap(4));
    EXPECT_FALSE(base_building::findRandomEmptySpaceOnMapForBuilding("no_such_type"));
}

} // namespace
