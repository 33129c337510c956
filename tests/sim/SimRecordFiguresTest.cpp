// What the simulated records show besides their work: the builder queue, boosts, and the prices that
// finish work now.

#include <gtest/gtest.h>

#include "host/GameTables.h"
#include "sim/SimAdvisors.h"
#include "sim/SimGameState.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

// Tests that work on the records directly, without map objects: they set a record's remaining
// times and prices by hand and read back the figures that the host would show.
class SimRecordFiguresTest : public SimTest {
protected:
    sim::SimRecordPtr add(Building::Type bt, int level = 1) {
        auto r = sim.gameState.addRecord(sim::SimRecord::Kind::building, bt, {0, 0}, level);
        // Leaves levels above the starting ones used here, 1 and 4, for a record to upgrade to.
        r->maxLevel = 8;
        return r;
    }
};

TEST_F(SimRecordFiguresTest, TheBuilderQueueHoldsQueuedUpgradesInTheirOrder) {
    auto a = add(Building::btHeadquarters), b = add(Building::btTitanMine), c = add(Building::btAcademy);
    for (const auto& r : {a, b, c}) ASSERT_TRUE(r->queueUpgrade());
    auto queue = sim.advisors.getBuilderAdvisor();
    ASSERT_EQ(queue->getUpgradesInQueueCount(), 3);
    // Places count from 0, so 1 is the second record queued. Place 3 is just past the end of three
    // and gives kNoUid.
    EXPECT_EQ(queue->getQueuedBuildingUID(1), b->uid);
    EXPECT_EQ(queue->getQueuedBuildingUID(3), host::kNoUid);
    // the first starts, the second is cancelled: the third is all that waits
    a->startQueuedUpgrade();
    ASSERT_TRUE(b->cancelQueuedUpgrade());
    ASSERT_EQ(queue->getUpgradesInQueueCount(), 1);
    // The queue closes its gaps: c moves from place 2 to place 0 once a and b have left.
    EXPECT_EQ(queue->getQueuedBuildingUID(0), c->uid);
}

TEST_F(SimRecordFiguresTest, FinishPricesAreACrystalAMinuteUnlessGiven) {
    auto r = add(Building::btStarPort);
    r->upgradeRemained = 61;
    r->shipUpgradeRemained = 3600;
    r->productionRemained = 0;
    // A minute begun counts in full: 61 seconds cost 2 crystals, 3600 seconds cost 60, and no time
    // left costs nothing.
    EXPECT_EQ(r->getNumCrystalsForFinishUpgrade(), 2);
    EXPECT_EQ(r->getNumCrystalsForFinishShipUpgrade(0), 60);
    EXPECT_EQ(r->getNumCrystalsForFinishProduction(), 0);
    r->finishUpgradeCrystals = 7;
    // The given price replaces the one worked out from the 61 seconds still remaining.
    EXPECT_EQ(r->getNumCrystalsForFinishUpgrade(), 7);
}

TEST_F(SimRecordFiguresTest, ABoostRunsDownWithTheBasesClockAndHasATablePrice) {
    auto mine = add(Building::btTitanMine, 4);
    EXPECT_TRUE(mine->isBoostAvailable());
    EXPECT_FALSE(mine->isBoosting());
    mine->boostRemained = 10;
    sim.world.gameUpdate(4);
    EXPECT_TRUE(mine->isBoosting());
    EXPECT_DOUBLE_EQ(mine->getBoostTimeRemained(), 6);
    // Only 6 seconds are left when 10 pass, so the remainder has to stop at 0 and not go to -4.
    sim.world.gameUpdate(10);
    EXPECT_FALSE(mine->isBoosting());
    EXPECT_DOUBLE_EQ(mine->getBoostTimeRemained(), 0);
    EXPECT_EQ(sim.gameState.mineBoostTable.getInfo_crystalCost(Building::btTitanMine, 4), 20);
    // A building type without a boost price reads as 0.
    EXPECT_EQ(sim.gameState.mineBoostTable.getInfo_crystalCost(Building::btHeadquarters, 4), 0);
}

} // namespace
