// The builder drone and the advisor drone on a base of the game's own buildings: jobs, take-off, the weld
// cycle at the middles of the sides, the flight home and the parking turn, the battle start.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "buildings/ServiceFixture.h"
#include "core/ObjectManager.h"
#include "game/GameLogic.h"
#include "sim/SimPaths.h"
#include "units/dron.h"

using namespace starbase;

namespace {

// Sets up a base where the real Dron class stands behind the name "dron". The helpers read the
// drone through the simulator, by its path, body sprite and journal lines, since most of what it
// does shows only there.
class dronTest : public ServiceBuildingFixture {
protected:
    void SetUp() override {
        ServiceBuildingFixture::SetUp();
        sim.state.mode = DoruVizu::modeDeveloper; // no idle visit before the first job
        // Registered before a test calls pod(), since the tests look for the drone as soon as the
        // pod is made.
        ObjectManager::registerClass("dron", ObjectManager::classRow<Dron>());
    }

    std::shared_ptr<DronPod> pod(Vec2 cell = {20, 20}) { return make<DronPod>("dron_pod", cell); }
    // Ignores the pod and returns the first drone in the world, so it fits tests with a single
    // pod. Null when there is none.
    std::shared_ptr<Dron> droneOf(const std::shared_ptr<DronPod>&) {
        auto c = firstOf("dron");
        return c ? std::dynamic_pointer_cast<Dron>(c->getScriptObj()) : nullptr;
    }
    // A building whose record shows an upgrade with that much time left.
    BaseBuildingPtr working(const char* type, Vec2 cell, double left) {
        // The record is filled in while the building is being made, so it is already at work when
        // it appears and offers its job without a setState() from the test.
        return make<BaseBuilding>(type, cell, [left](sim::SimRecord& r) {
            r.level = 1;
            r.upgrading = true;
            r.upgradeRemained = left;
            r.upgradeTime = 600;
        });
    }
    sim::SimPathPtr pathOf(const std::shared_ptr<BaseObject>& o) const {
        auto c = sim.world.find(o.get());
        return c && c->unitLogic() ? c->unitLogic()->path : nullptr;
    }
    // The first carried sprite that is not a shadow. Null once the drone has left the world, so a
    // test that needs the body after a removal must fetch it before.
    std::shared_ptr<sim::SimSprite> bodyOf(const std::shared_ptr<Dron>& d) const {
        auto c = sim.world.find(d.get());
        if (c && c->unitLogic())
            for (const auto& carried : c->unitLogic()->sprites)
                if (!carried.shadow) return std::dynamic_pointer_cast<sim::SimSprite>(carried.sprite);
        return nullptr;
    }
    // The direction whose mask the body shows ("dron_1_move_N_%d.png").
    int direction(const std::shared_ptr<Dron>& d) const {
        // Reads the single digit behind "move_": "dron_1_move_8_%d.png" gives 8. A mask without
        // "move_" gives 0, which is no direction.
        const std::string mask = sim.sprites.groupMask(bodyOf(d)->frameGroup);
        const auto at = mask.find("move_");
        return at == std::string::npos ? 0 : mask[at + 5] - '0';
    }
    sim::SimRecordPtr record(const BaseBuildingPtr& b) {
        return std::dynamic_pointer_cast<sim::SimRecord>(b->getAPI());
    }
};

TEST_F(dronTest, ABuildingStartingWorkGetsTheDroneWhichWeldsWhileWorkIsLeftAndFliesHome) {
    auto home = pod();
    auto drone = droneOf(home);
    ASSERT_TRUE(drone);
    EXPECT_TRUE(drone->isParked());
    EXPECT_EQ(pathOf(drone)->pos, home->getCenterPosition());

    auto academy = make<BaseBuilding>("academy", {6, 6});
    ASSERT_TRUE(academy);
    const auto mark = sim.journal.mark();
    // The record is changed before setState(), so the drone finds work left when the new state
    // calls for it.
    record(academy)->upgrading = true;
    record(academy)->upgradeRemained = 60;
    academy->setState(BuildStates::bsUpgrading);
    // take-off: from the pod's take-off cell, after the half-second glide
    EXPECT_FALSE(drone->isParked());
    EXPECT_EQ(pathOf(drone)->pos, Vec2(21, 22)) << "the pod's corner cell plus (1, 2)";
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"dron\", \"academy\")"), 0u);
    // 26 frames of 0.02 are 0.52 seconds, just past the glide of half a second; the flight must
    // not be ordered before that.
    sim.frames(26, 0.02);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"dron\", \"academy\")"), 1u);

    // welding: the spark comes at the arrival and the next weld spot is flown to 1.9 s later
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    const auto welding = sim.journal.mark();
    // The two waits follow each other: nothing for 1.85 seconds, then a flight within the next
    // 0.1, which encloses the 1.9 seconds of a weld.
    EXPECT_FALSE(runUntil([&] { return countSince(welding, "Path.gotoPos(\"dron\"") > 0; }, 1.85));
    EXPECT_TRUE(runUntil([&] { return countSince(welding, "Path.gotoPos(\"dron\"") > 0; }, 0.1));
    EXPECT_TRUE(sim.sprites.live("dron_welding_%02d.png").empty()) << "the spark goes with the cycle";

    // the work is over: after the next weld it flies home and parks, and the pod glows again
    record(academy)->upgradeRemained = 0;
    const auto over = sim.journal.mark();
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }));
    EXPECT_EQ(countSince(over, "Path.gotoTarget(\"dron\", \"dron_pod\")"), 1u);
    EXPECT_EQ(countSince(over, "Path.gotoPos(\"dron\""), 0u);
    EXPECT_EQ(pathOf(drone)->pos, home->getCenterPosition());
    EXPECT_TRUE(one("dron_pod_glow_normal.png")->visible);
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();
}

TEST_F(dronTest, AnOfferNoDroneTakesIsDropped) {
    auto home = pod();
    auto drone = droneOf(home);
    const auto mark = sim.journal.mark();
    // The first building takes the only drone, so the second one's offer finds nobody free. Its 60
    // seconds of work are still open when the drone parks, yet it is not visited.
    auto first = working("academy", {6, 6}, 1);
    auto second = working("titan_mine", {14, 4}, 60);
    ASSERT_TRUE(first && second);
    record(first)->upgradeRemained = 0;
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }));
    sim.frames(10, 0.05);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"dron\", \"academy\")"), 1u);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"dron\", \"titan_mine\")"), 0u) << "nothing offers it again";
}

TEST_F(dronTest, TheWeldCycleShowsTheSparkWhileTheDroneHoldsASide) {
    auto home = pod();
    auto drone = droneOf(home);
    working("academy", {6, 6}, 600);
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    auto spark = sim.sprites.live("dron_welding_%02d.png").front();
    auto gs = sim.effects.live(spark);
    ASSERT_EQ(gs.size(), 1u);
    // Times are counted from the effect's creation, and visibleAt() answers for a moment without
    // running frames. Three flashes fit into one weld, the last one over by 1.85, before the next
    // flight at 1.9.
    const double start = gs.front()->createdAt;
    const struct {
        double at;
        bool shown;
    } cases[] = {{0.2, true}, {0.55, false}, {0.8, true}, {1.2, false}, {1.5, true}, {1.85, false}};
    for (const auto& c : cases) EXPECT_EQ(gs.front()->visibleAt(start + c.at), c.shown) << c.at;
}

TEST_F(dronTest, TheWeldSpotsAreTheMiddlesOfTheFootprintsSides) {
    // The middle is the corner plus half the size, the far side the corner plus size less one. For
    // size 4 at (10, 10) that gives 12 and 13; for size 2 both are 11, so two of the four spots
    // coincide and the set holds three.
    struct Case {
        int size;
        std::set<std::string> cells;
    };
    // at (10, 10): a footprint of two has one middle cell twice, an odd one middles between cells
    const Case cases[] = {
        {4, {"(12, 10)", "(12, 13)", "(10, 12)", "(13, 12)"}},
        {2, {"(11, 10)", "(11, 11)", "(10, 11)"}},
        {3, {"(11.5, 10)", "(11.5, 12)", "(10, 11.5)", "(12, 11.5)"}},
    };
    auto home = pod({30, 30});
    droneOf(home);
    for (const auto& c : cases) {
        // Registers the same type again with the next size, captured by value since the class may
        // ask for its configuration later.
        registerBuilding(kType, [size = c.size] { return config(size); });
        auto building = working(kType, {10, 10}, 6000);
        ASSERT_EQ(building->getSize(), c.size);
        const auto mark = sim.journal.mark();
        // Thirty seconds, enough for the drone to go round all the sides, and far less than the
        // 6000 seconds of work.
        sim.frames(600, 0.05);
        std::set<std::string> seen;
        const std::string prefix = "Path.gotoPos(\"dron\", ";
        for (const auto& line : sim.journal.since(mark))
            if (line.rfind(prefix, 0) == 0) seen.insert(line.substr(prefix.size(), line.size() - prefix.size() - 1));
        EXPECT_EQ(seen, c.cells) << c.size;
        removeNow(building);
    }
}

// The sectors are 45 degrees wide and start at 66.5: index 1 runs from there to below 111.5, where
// 2 begins, and 8 ends just below 66.5. Angles wrap, so 180 and -180 agree. A hair under 66.5 is
// the hard case: that tiny negative difference plus 360 rounds to 360 itself, and 360 / 45 would
// be a ninth sector.
TEST_F(dronTest, TheDronesOwnDirectionIndex) {
    const struct {
        double angle;
        int index;
    } cases[] = {{90, 1}, {66.5, 1}, {66.4, 8}, {0, 7}, {180, 3}, {-180, 3}, {-90, 5}, {111.5, 2}, {21.5, 8},
                 // a hair below the first sector's edge: the last sector, never one past it
                 {std::nextafter(66.5, 0.0), 8}};
    for (const auto& c : cases) EXPECT_EQ(Dron::getRotationIndex(c.angle), c.index) << c.angle;
}

TEST_F(dronTest, ParkingTurnsTheDroneDownTheMapByHalves) {
    auto home = pod({20, 20});
    auto drone = droneOf(home);
    auto academy = working("academy", {6, 6}, 1);
    ASSERT_TRUE(runUntil([&] { return !drone->isParked(); }));
    record(academy)->upgradeRemained = 0;
    // the flight home runs up and right across the cells: direction 8
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }, 30, 0.01));
    // Starts with the direction at the moment of parking and adds one only when it changes. The
    // distance to direction 1 shrinks 7, 4, 2, 1, 0; with steps longer than 0.01 a short-lived
    // direction could be missed.
    std::vector<int> shown{direction(drone)};
    for (int i = 0; i < 25; ++i) {
        sim.frame(0.01);
        if (direction(drone) != shown.back()) shown.push_back(direction(drone));
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 5, 3, 2, 1}));
}

TEST_F(dronTest, EveryDroneGoesHomeAtBattleStartAndStaysParked) {
    auto home = pod();
    auto drone = droneOf(home);
    working("academy", {6, 6}, 6000);
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    // Mode and battle flag are set before startAttack(), so the drones are called home in a world
    // that is already at battle.
    sim.state.mode = DoruVizu::modeAttack;
    sim.state.inBattle = true;
    GameLogic::startAttack();
    EXPECT_TRUE(sim.sprites.live("dron_welding_%02d.png").empty());
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }));
    const auto mark = sim.journal.mark();
    sim.frames(200, 0.05);
    EXPECT_TRUE(drone->isParked()) << "although the academy still has work";
    // The shortened name matches both gotoPos and gotoTarget, so no flight of either kind may be
    // ordered in these ten seconds.
    EXPECT_EQ(countSince(mark, "Path.goto"), 0u);
}

TEST_F(dronTest, TheAdvisorDroneWorksOnlyWhileItHasATarget) {
    auto container = sim.world.createGameObject("advisor_dron");
    auto advisor = std::dynamic_pointer_cast<AdvisorDron>(container ? container->getScriptObj() : nullptr);
    ASSERT_TRUE(advisor);
    auto path = pathOf(advisor);
    EXPECT_EQ(path->pos, Vec2(20, 30));
    auto academy = make<BaseBuilding>("academy", {6, 6});
    // The record changes without setState(), so the job reaches the advisor only through the calls
    // of requestToWork() below.
    record(academy)->upgrading = true;
    record(academy)->upgradeRemained = 1;
    const auto mark = sim.journal.mark();
    EXPECT_FALSE(advisor->requestToWork(nullptr));
    EXPECT_TRUE(advisor->requestToWork(academy));
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"advisor_dron\", \"academy\")"), 1u) << "no take-off glide";
    // The work ends while the advisor is still on its way; it welds one cycle all the same and
    // stops after it.
    record(academy)->upgradeRemained = 0;
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    ASSERT_TRUE(runUntil([&] { return sim.sprites.live("dron_welding_%02d.png").empty(); }));
    const auto idle = sim.journal.mark();
    sim.frames(100, 0.05);
    EXPECT_EQ(countSince(idle, "Path.goto"), 0u) << "it hovers where the job ended";
    // This drone was created without a pod, and being sent home orders no flight.
    advisor->goToHome();
    EXPECT_EQ(countSince(idle, "Path.goto"), 0u);
}

TEST_F(dronTest, AJobWhoseWeldSpotsCannotBeReachedEndsAfterOneTryAtEach) {
    auto home = pod();
    auto drone = droneOf(home);
    working("academy", {6, 6}, 6000);
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    // Makes the next four path requests fail, one for each side. The flight home is the fifth
    // request and succeeds again, so the drone can park.
    sim.paths.nextResults = {0, 0, 0, 0};
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }));
    EXPECT_EQ(countSince(mark, "Path.gotoPos(\"dron\""), 4u);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"dron\", \"dron_pod\")"), 1u) << "home";
}

TEST_F(dronTest, ABuildingThatLeavesTheMapSendsItsDroneHome) {
    auto home = pod();
    auto drone = droneOf(home);
    auto academy = working("academy", {6, 6}, 6000);
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    removeNow(academy);
    // Checked before another frame runs: the spark must go with the building and not at the end of
    // its weld.
    EXPECT_TRUE(sim.sprites.live("dron_welding_%02d.png").empty());
    ASSERT_TRUE(runUntil([&] { return drone->isParked(); }));
    EXPECT_EQ(pathOf(drone)->pos, home->getCenterPosition());
}

TEST_F(dronTest, ARemovedDroneStopsItsLogicAndTakesItsEffectsWithIt) {
    auto home = pod();
    auto drone = droneOf(home);
    working("academy", {6, 6}, 6000);
    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live("dron_welding_%02d.png").empty(); }));
    // Logic and body are fetched while the world still knows the drone; afterwards the helpers
    // would find nothing to check.
    auto logic = sim.world.find(drone.get())->unitLogic();
    auto body = bodyOf(drone);
    drone->removeSelf();
    sim.frame(0.02);
    EXPECT_EQ(logic->state, host::DronUpdateLogic::stateDead);
    EXPECT_TRUE(body->destroyed);
    EXPECT_TRUE(sim.sprites.live("dron_welding_%02d.png").empty());
    EXPECT_TRUE(sim.effects.live(body).empty());
    // The list of drones is static and outlives a single one, so a removed drone has to leave it
    // or later jobs could be offered to it.
    EXPECT_TRUE(Dron::drons().empty());
}

} // namespace
