// The host's side of the records' work: the base's clock counts a running upgrade down and ends it at
// the next level.

#include <gtest/gtest.h>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class SimRecordWorkTest : public SimTest {
protected:
    sim::SimRecordPtr add(int level = 1) {
        auto r = sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btTitanStorage, {0, 0}, level);
        r->maxLevel = 8;
        return r;
    }
};

TEST_F(SimRecordWorkTest, TheBasesClockEndsAStartedUpgradeAtItsTimeAndLeavesOthersAlone) {
    auto started = add(2);
    started->nextUpgradeTime = 3;
    ASSERT_TRUE(started->startUpgrade());
    // an upgrade with no time left is on its way to its end already; an idle record has no work
    auto ending = add(4);
    ending->upgrading = true;
    auto idle = add(5);

    sim.world.gameUpdate(1);
    EXPECT_DOUBLE_EQ(started->getUpgradeRemainedTime(), 2);
    EXPECT_DOUBLE_EQ(started->getUpgradeTime(), 3);
    EXPECT_TRUE(started->isUpgrading());
    sim.world.gameUpdate(2.5); // past its end: ended, not below 0
    EXPECT_FALSE(started->isUpgrading());
    EXPECT_EQ(started->getLevel(), 3);
    EXPECT_DOUBLE_EQ(started->getUpgradeRemainedTime(), 0);
    sim.world.gameUpdate(5);
    EXPECT_EQ(started->getLevel(), 3) << "once";

    EXPECT_TRUE(ending->isUpgrading());
    EXPECT_EQ(ending->getLevel(), 4);
    EXPECT_FALSE(idle->isUpgrading());
    EXPECT_EQ(idle->getLevel(), 5);
}

} // namespace
