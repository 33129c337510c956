#include <gtest/gtest.h>

#include <memory>

#include "buildings/mine/base_mine.h"
#include "ui/objects/BuildingBoostUI.h"
#include "ui/objects/OverlayFixture.h"

using namespace starbase;

namespace {

class BuildingBoostUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
};

TEST_F(BuildingBoostUITest, ABoostShowsOneIconOnTheMineUntilItEnds) {
    auto mine = build<BaseMine>("titan_mine", {10, 10});
    // the host's boost events, as the game-event handler passes them on
    BaseMine::hooks().onMineBoostStartedCallback(mine);
    auto icons = overlay("BuildingBoostUIContainer");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->name, "Icon_0");
    EXPECT_EQ(icons[0]->imagePart->picture, "hud_building_btn_speed.png");
    EXPECT_EQ(icons[0]->mapPoint(), px(mine->getCenterPosition()));

    // started again before it ended: the icon is replaced, not doubled
    BaseMine::hooks().onMineBoostStartedCallback(mine);
    icons = overlay("BuildingBoostUIContainer");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->name, "Icon_1");

    // the mine is moved: the icon goes with it
    select(mine);
    ASSERT_TRUE(sim.world.dragTo({20, 20}));
    EXPECT_EQ(icons[0]->mapPoint(), px(mine->getCenterPosition()));

    BaseMine::hooks().onMineBoostFinishedCallback(mine);
    EXPECT_TRUE(overlay("BuildingBoostUIContainer").empty());
    EXPECT_FALSE(BuildingBoostUI::isExist(*mine));
}

} // namespace
