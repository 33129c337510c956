// What the host holds for a scene goes with it: the next scene starts without the last one's troops
// and purchases.

#include <gtest/gtest.h>

#include "sim/SimBattle.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimStore.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

using SimSceneTest = SimTest;

TEST_F(SimSceneTest, TheNextSceneHoldsNoneOfTheLastScenesTroopsOrPurchases) {
    sim.state.mode = DoruVizu::modeAttack;
    sim.scene.loadBase();
    sim.state.unitGroups = {{0, 1, 1, 0}};
    const int troop = sim.battle.spawnUnit(0, {3, 3});
    ASSERT_GT(troop, 0);
    sim.store.buyResource(sim.store.storeItems.at(0).name);
    ASSERT_EQ(sim.store.pendingStorePurchases().size(), 1u);

    sim.scene.loadBase();
    sim.state.unitGroups = {{0, 1, 1, 0}};
    sim.battle.unitKilled(troop); // the last scene's troop, long gone
    EXPECT_EQ(sim.state.unitGroups[0].killed, 0) << "a troop of the last scene counts in this scene's group";
    EXPECT_TRUE(sim.store.pendingStorePurchases().empty());
    EXPECT_FALSE(sim.store.completeStorePurchase());
}

} // namespace
