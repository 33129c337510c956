/*
 * Checks the confirm and cancel buttons that float over a building being placed. A preview made
 * with create() has no record yet, so selecting it brings up the buttons, while a selected real
 * building brings up the object bar. The tests drag the preview, tap the buttons by their element
 * path, run one frame and then read the world, the journal and the selection. The page has to be
 * open before a selection is made, which SetUp sees to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "core/objects.h"
#include "sim/SimPages.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/tutorial/TutorialPanel.h"

using namespace starbase;

namespace {

class BuildingBaseUITest : public OverlayTest {
protected:
    static constexpr const char* kWidget = "World.BuildingBaseUIContainer";
    static constexpr const char* kButtons = "World.BuildingBaseUIContainer.ButtonsContainer";

    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
    sim::SimElementPtr button(const std::string& name) const { return el(std::string(kButtons) + "." + name); }
    bool shown(const std::string& path) const {
        auto e = el(path);
        return e && e->shownOnScreen();
    }
};

TEST_F(BuildingBaseUITest, ConfirmWaitsForAFreePlaceAndThenBuys) {
    sim.state.resources[0] = 900;
    build("headquarters", {10, 10});
    // the player picks a storage from the shop: a preview over the headquarters
    auto preview = create<BaseBuilding>("titan_storage", {11, 11});
    // The preview at {11, 11} overlaps the headquarters at {10, 10}, so both confirm buttons start
    // disabled while both cancel buttons stay usable.
    select(preview);
    EXPECT_TRUE(shown(kButtons));
    EXPECT_FALSE(shown(std::string(kWidget) + ".TitleImage"));
    EXPECT_EQ(el(kWidget)->mapPoint({1, 2}), preview->getPosForHud());
    for (const char* name : {"ConfirmButton", "ConfirmEmptyButton"}) EXPECT_TRUE(button(name)->disabled) << name;
    for (const char* name : {"CancelButton", "CancelEmptyButton"}) EXPECT_FALSE(button(name)->disabled) << name;
    EXPECT_EQ(button("ConfirmButton")->buttonPart->pictures.at(ButtonState::DISABLED).picture,
              "hud_building_btn_confirm_grey.png");
    EXPECT_EQ(button("ConfirmEmptyButton")->size, Vec2(144, 144));
    // the preview has no record: no bar
    EXPECT_FALSE(ObjectBaseUI::isVisible());

    ASSERT_TRUE(sim.world.dragTo({30, 30}));
    EXPECT_FALSE(button("ConfirmButton")->disabled);
    EXPECT_FALSE(button("ConfirmEmptyButton")->disabled);
    // Checked again after the drag, because the widget has to follow the preview and not stay
    // where it was first shown.
    EXPECT_EQ(el(kWidget)->mapPoint({1, 2}), preview->getPosForHud());

    // The mark is taken after the drag and before the tap, so the count below covers only what the
    // confirmation itself causes.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(std::string(kButtons) + ".ConfirmEmptyButton"));
    sim.frame(0.05);
    EXPECT_EQ(countSince(mark, "createBuilding"), 1u);
    EXPECT_TRUE(sim.journal.inOrder({"createBuilding", "doruvizu_border_recreate"}));
    EXPECT_EQ(sim.world.count("titan_storage"), 1u); // the preview is gone, the building stands
    auto bought = WorldOverlay::selected();
    ASSERT_TRUE(bought);
    // Position alone could not tell the bought building from the preview, as both stand at {30,
    // 30}; the proxy flag does.
    EXPECT_FALSE(bought->isProxy());
    EXPECT_EQ(bought->getPosition(), Vec2(30, 30));
    // a real building selected: the widget shows no buttons, the bar shows
    EXPECT_FALSE(shown(kButtons));
    EXPECT_TRUE(ObjectBaseUI::isVisible());
}

TEST_F(BuildingBaseUITest, CancelRemovesThePreview) {
    auto preview = create<BaseBuilding>("titan_storage", {30, 30});
    select(preview);
    ASSERT_TRUE(sim.pages.tap(std::string(kButtons) + ".CancelButton"));
    sim.frame(0.05);
    EXPECT_FALSE(shown(kWidget));
    EXPECT_EQ(sim.world.count("titan_storage"), 0u);
}

TEST_F(BuildingBaseUITest, CancelTakesNoTapsWhileATutorialRunsAndDoesAgainAfterIt) {
    auto preview = create<BaseBuilding>("titan_storage", {30, 30});
    // The tutorial has to exist before the selection, since the disabled state is read right after
    // select().
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    select(preview);
    EXPECT_TRUE(button("CancelButton")->disabled);
    EXPECT_FALSE(button("CancelEmptyButton")->disabled); // the tutorial's walls cover it
    TutorialPanel::destroy();
    // The buttons are shown again once the tutorial is gone, and only then is the cancel button
    // expected to take taps.
    BuildingBaseUI::show();
    EXPECT_FALSE(button("CancelButton")->disabled);
}

} // namespace
