// The simulated base's resources: mines produce up to their capacity, a collection moves what the
// storages have room for, and every storage holds the share of the stock that its capacity gives.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPlayer.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class SimRecordResourcesTest : public SimTest {
protected:
    sim::SimRecordPtr add(Building::Type bt, int level = 1) {
        return sim.gameState.addRecord(sim::SimRecord::Kind::building, bt, {0, 0}, level);
    }
};

TEST_F(SimRecordResourcesTest, MinesProduceUpToTheirCapacityAndNotWhileUpgrading) {
    auto mine = add(Building::btTitanMine, 2);
    // the table's figures at the record's level
    EXPECT_EQ(mine->getResourceType(), resources::rtTitan);
    EXPECT_DOUBLE_EQ(mine->getCapacity(), 1000);
    mine->perHour = 3600;
    mine->boostFactor = 2;
    sim.world.gameUpdate(10.5);
    EXPECT_DOUBLE_EQ(mine->collected, 21);
    EXPECT_DOUBLE_EQ(mine->getCollected(), 21);
    sim.world.gameUpdate(0.25);
    EXPECT_DOUBLE_EQ(mine->getCollected(), 21) << "whole units only";
    sim.world.gameUpdate(3600);
    EXPECT_DOUBLE_EQ(mine->getCollected(), 1000);
    mine->collected = 0;
    mine->upgrading = true;
    sim.world.gameUpdate(100);
    EXPECT_DOUBLE_EQ(mine->collected, 0);
    // a level past the table reads its last figure
    EXPECT_DOUBLE_EQ(add(Building::btTitanMine, 40)->getCapacity(), 12000);
}

TEST_F(SimRecordResourcesTest, ACollectionMovesWhatTheStoragesHaveRoomFor) {
    auto small = add(Building::btTitanStorage);
    small->capacity = 1000;
    auto big = add(Building::btTitanStorage);
    big->capacity = 3000;
    auto hq = add(Building::btHeadquarters);
    hq->capacity = 0;
    sim.state.resources[resources::rtTitan] = 3500;
    EXPECT_EQ(sim.player.getResourceCapacity(resources::rtTitan), 4000);
    EXPECT_DOUBLE_EQ(small->getResource(resources::rtTitan), 875);
    EXPECT_DOUBLE_EQ(big->getResource(resources::rtTitan), 2625);
    EXPECT_DOUBLE_EQ(big->getFreeSpace(resources::rtTitan), 375);
    EXPECT_DOUBLE_EQ(big->getResource(resources::rtEnergy), 0) << "it stores no energy";
    EXPECT_TRUE(hq->canStoreResource(resources::rtEnergy));

    auto mine = add(Building::btTitanMine);
    mine->collected = 800;
    mine->collectResources();
    EXPECT_EQ(sim.player.getResource(resources::rtTitan), 4000);
    EXPECT_DOUBLE_EQ(mine->collected, 300);
    mine->collectResources();
    EXPECT_DOUBLE_EQ(mine->collected, 300);
    EXPECT_EQ(sim.journal.count("collectResources"), 2u);
    // a refused collection moves nothing
    sim.state.resources[resources::rtTitan] = 0;
    mine->refuses = {"collectResources"};
    mine->collectResources();
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 0);

    big->addResource(resources::rtTitan, 250);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 250);
    // a base without storages of a resource has the state's capacity
    sim.state.resourceCapacity[resources::rtAntimatter] = 700;
    EXPECT_EQ(sim.player.getResourceCapacity(resources::rtAntimatter), 700);
    EXPECT_EQ(sim.player.getResourceCapacity(7), 0);
}

// The base's capacity is summed once for all the storages' shares; every change of a storage, written
// by the host or straight into its record, is in the next answer.
TEST_F(SimRecordResourcesTest, TheCapacityFollowsEveryChangeOfAStorage) {
    const auto tableAt = [](int level) {
        return sim::SimTables::atLevel(sim::SimTables::get().buildings[Building::btTitanStorage].capacity, level);
    };
    ASSERT_NE(tableAt(1), tableAt(3));
    struct Case {
        const char* change;
        std::function<void(sim::SimRecord& other, const sim::SimRecordPtr& storage)> apply;
        double capacity;
    };
    const std::vector<Case> cases = {
        {"its own capacity", [](auto&, const auto& r) { r->capacity = 500.0; }, 1000 + 500},
        {"another's own capacity", [](auto& other, const auto&) { other.capacity = 2000.0; }, 2000 + tableAt(1)},
        {"level", [](auto&, const auto& r) { r->level = 3; }, 1000 + tableAt(3)},
        {"level step", [](auto&, const auto& r) { ++r->level; }, 1000 + tableAt(2)},
        {"stores nothing", [](auto&, const auto& r) { r->stores = std::set<int>{}; }, 1000},
        {"removed", [this](auto&, const auto& r) { sim.gameState.removeRecord(r); }, 1000},
        {"one more", [this](auto&, const auto&) { add(Building::btTitanStorage)->capacity = 250.0; }, 1000 + tableAt(1) + 250},
    };
    for (const auto& c : cases) {
        sim.gameState.clearBase();
        auto other = add(Building::btTitanStorage);
        other->capacity = 1000.0;
        auto storage = add(Building::btTitanStorage);
        ASSERT_DOUBLE_EQ(sim.gameState.resourceCapacity(resources::rtTitan), 1000 + tableAt(1)) << c.change;
        c.apply(*other, storage);
        EXPECT_DOUBLE_EQ(sim.gameState.resourceCapacity(resources::rtTitan), c.capacity) << c.change;
    }
}

} // namespace
