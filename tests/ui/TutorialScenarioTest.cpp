// The base tutorial walked on the own-base page from the first milestone to its end: the milestones in
// order, the defence step's marines, the select and banner steps over real buildings, and the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "core/objects.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "ui/OverlayFixture.h"
#include "ui/TutorialPanel.h"
#include "units/base_army.h"

using namespace starbase;

namespace {

class TutorialScenarioTest : public OverlayTest {
protected:
    // Gives 0 without an overlay as well as for a fresh one, so the tests ask exists() separately.
    static int step() {
        const auto& o = game().state<TutorialPanel::State>().overlay;
        return o ? o->mTutorialStep : 0;
    }
    // Leaves out the dead, so a fallen marine doesn't count even while it is still in the object
    // list.
    std::vector<std::shared_ptr<BaseArmy>> marines() const {
        std::vector<std::shared_ptr<BaseArmy>> out;
        for (const auto& o : objects::getObjects())
            if (o && o->getType() == "space_marine" && o->isAlive()) out.push_back(std::dynamic_pointer_cast<BaseArmy>(o));
        return out;
    }
    sim::SimElementPtr overlayPart(const std::string& path) const { return el("Screen.TutorialPanel." + path); }
};

TEST_F(TutorialScenarioTest, ABaseRunReportsEachMilestoneOnceInOrderAndEndsTheOverlay) {
    // The saved milestone has to be set before the page opens, since it decides the step the
    // overlay starts on: 1 gives step 1 here, and 4 gives step 11 in the skip test.
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 1;
    openAndShow();
    ASSERT_TRUE(TutorialPanel::exists());
    ASSERT_EQ(step(), 1);
    // Both buildings must stand before the loop, as step 2 puts a banner on the headquarters and
    // step 22 cuts its hole over the command centre.
    build("headquarters", {20, 20});
    build("command_center", {30, 12});
    expectHostErrors(); // the confirm steps run here without a building being placed

    int guard = 0;
    // Allows 99 passes, so a step that never moves on ends in the failed exists() check below
    // instead of a hang.
    while (TutorialPanel::exists() && ++guard < 100) {
        const int now = step();
        if (now == 1 || now == 21) {
            sim.frames(31, kFrame); // their 1 s timer
        } else if (now == 2 || now == 11) {
            ASSERT_TRUE(overlayPart("Button")->visible) << now;
            ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.Button")) << now;
        } else if (now == 12) {
            sim.frames(50, kFrame); // both marines land
            auto landed = marines();
            ASSERT_EQ(landed.size(), 2u);
            // After the first death 40 frames pass, more than the 33 that are enough after the
            // second, so staying on step 12 shows that the wait doesn't begin while one marine
            // lives.
            landed[0]->receiveDamage(1e9);
            sim.frames(40, kFrame);
            EXPECT_EQ(step(), 12) << "a marine still lives";
            landed[1]->receiveDamage(1e9);
            // 25 frames are still short of the 1 s, and 8 more take it past.
            sim.frames(25, kFrame);
            EXPECT_EQ(step(), 12) << "the step comes 1 s after the last one falls";
            sim.frames(8, kFrame);
            EXPECT_EQ(step(), 13);
        } else {
            // The remaining steps wait for something the player does, which this call replaces.
            TutorialPanel::nextStep();
        }
        // Looks at the step just reached, not at the one handled in this pass.
        if (step() == 2) {
            EXPECT_TRUE(overlayPart("BuildingsBanner.Banner_1")) << "the headquarters' banner";
        }
        if (step() == 22) {
            EXPECT_TRUE(overlayPart("Wall_4")->visible) << "the hole over the command centre";
            EXPECT_EQ(TutorialPanel::animCurrent(1), TutorialPanel::AnimType::BOTTOM_LEFT);
        }
    }
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.journal.inOrder({"completeCurrentStep(2)", "completeCurrentStep(3)", "completeCurrentStep(4)",
                                     "completeCurrentStep(5)", "completeCurrentStep(6)", "completeCurrentStep(7)",
                                     "setCompleted(true)"}));
    // Together with the order above, six calls for the milestones 2 to 7 mean that none was
    // reported twice.
    EXPECT_EQ(sim.journal.count("completeCurrentStep"), 6u);
    EXPECT_EQ(sim.state.tutorialStep, 7);
    EXPECT_TRUE(sim.state.tutorialCompleted);
    EXPECT_FALSE(sim.state.cameraFrozen);
    EXPECT_EQ(sim.materials.count("tutorial_0"), 0);
    EXPECT_FALSE(el("Screen.TutorialPanel"));
    for (const auto& e : sim.journal.errors())
        EXPECT_NE(e.find("confirmBuildContent"), std::string::npos) << "only the confirm steps' log lines: " << e;

    // a new loading starts from the start values
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    // A reference into the overlay, so destroy has to stay after its last use.
    const auto& fresh = *game().state<TutorialPanel::State>().overlay;
    EXPECT_EQ(fresh.mTutorialStep, 0);
    EXPECT_EQ(fresh.directions, (std::array<int, TutorialPanel::HandCount>{1, 1, -1, -1, -1, -1, 1}));
    EXPECT_FALSE(fresh.mIsDelay);
    TutorialPanel::destroy();
}

TEST_F(TutorialScenarioTest, ASkipDuringTheDefenceStepLandsNoMarine) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 4;
    sim.state.canSkipTutorial = true;
    openAndShow();
    ASSERT_EQ(step(), 11);
    ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.Button"));
    ASSERT_EQ(step(), 12);
    // No frames have run since step 12 began, so the skip comes before the landings.
    ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.SkipButton"));
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.pages.isOpen(HUD::id)) << "the own base stays";
    // In the full run both marines are down within 50 frames, so 90 without one shows that the
    // landing was dropped and not just late.
    sim.frames(90, kFrame);
    EXPECT_TRUE(marines().empty());
}

} // namespace
