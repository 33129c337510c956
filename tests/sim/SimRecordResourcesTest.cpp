// The simulated base's resources: mines produce up to their capacity, a collection moves what the
// storages have room for, and every storage holds the share of the stock that its capacity gives.

#include <gtest/gtest.h>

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

} // namespace
