// The tutorial overlay's attack list: its steps' texts, wait and tap, the resume at a milestone, the step
// the result popup sets, and the end of the list.

#include <gtest/gtest.h>

#include <string>

#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/TutorialPanel.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

class TutorialPanelTest : public UiTest {
protected:
    void SetUp() override {
        for (auto [key, text] : {std::pair{"TUTORIAL_DEPLOY_MARINES_MAIN_TEXT", "Deploy"},
                                 {"TUTORIAL_VIEW_BATTLE_MAIN_TEXT", "Watch"}, {"TUTORIAL_DEBRIEFING_MAIN_TEXT", "Well done"}})
            sim.localization.set(0, key, text);
        root_ = UITools::createRoot("Root", 0, {1136, 640});
        TutorialPanel::create(TutorialPanel::TutorialType::Battle);
        TutorialPanel::setParent(root_);
    }
    // The overlay goes before the root it hangs on, and the root is removed only if it is still
    // valid. The base teardown comes last because this code still uses the game.
    void TearDown() override {
        TutorialPanel::destroy();
        if (root_->isValid()) game().host.ui->remove(root_);
        UiTest::TearDown();
    }
    sim::SimElementPtr part(const std::string& path) const {
        return sim::asSim(root_->getChildByPath("TutorialPanel." + path));
    }
    // Reads the element without a null check, so the overlay must exist and be attached to root_.
    std::string mainText() const { return part("AssistBox.MainText")->textPart->text; }
    bool boxShown() const { return part("AssistBox")->visible; }

    host::UIElementPtr root_;
};

TEST_F(TutorialPanelTest, TheAttackListWaitsForTheTroopsThenATimeThenATap) {
    // Only sets the position; the nextStep after it is what shows step 1.
    TutorialPanel::setStepByGlobalStep(0);
    TutorialPanel::nextStep();
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(mainText(), "Deploy");
    TutorialPanel::update(5);
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 2")) << "step 1 waits for the troops";

    // Stands for the troops being deployed. Step 2 keeps the box hidden and runs on time: 1.5 s is
    // too little, and the further 0.5 s makes the 2 s that bring step 3.
    TutorialPanel::nextStep();
    EXPECT_FALSE(boxShown());
    TutorialPanel::update(1.5);
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 3"));
    TutorialPanel::update(0.5);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(mainText(), "Watch");
    ASSERT_TRUE(part("Button")->visible);
    TutorialPanel::buttonCallback("Screen.TutorialPanel.Button");
    EXPECT_TRUE(sim.journal.containsLog("TutorialPanel.nextStep(): step 4"));
    EXPECT_FALSE(boxShown());
    // The same tap that moved step 3 on is repeated, to show that the step and not the button
    // decides whether it counts.
    TutorialPanel::buttonCallback("Screen.TutorialPanel.Button");
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 5")) << "step 4 takes no tap";
}

TEST_F(TutorialPanelTest, TheResultStepsFollowTheStepTheyAreSetToAndTheListsEndRemovesTheOverlay) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and work on
        // the overlay through its static calls.
        void (*position)();
        int shown; // the step the next nextStep shows
    };
    // A position is the step before the one shown. A milestone that no step carries leaves the
    // list at its start, so step 1 comes next.
    const Case cases[] = {
        {"the battle's end", [] { TutorialPanel::setStep(TutorialPanel::BattleEnds); }, 5},
        {"the milestone of the attack", [] { TutorialPanel::setStepByGlobalStep(TutorialPanel::FinishAttack); }, 6},
        {"a milestone no step carries", [] { TutorialPanel::setStepByGlobalStep(3); }, 1},
    };
    for (const auto& c : cases) {
        // A new overlay for each case keeps the position reached by the case before from deciding
        // this one.
        TutorialPanel::create(TutorialPanel::TutorialType::Battle);
        TutorialPanel::setParent(root_);
        c.position();
        // The journal runs on through all cases, so only lines after the mark are counted.
        const auto mark = sim.journal.mark();
        TutorialPanel::nextStep();
        EXPECT_EQ(countSince(mark, "log: TutorialPanel.nextStep(): step " + std::to_string(c.shown)), 1u) << c.name;
    }
    // From 5 the next call shows step 6 with its text, and the one after it reaches 7.
    TutorialPanel::setStep(5);
    TutorialPanel::nextStep();
    EXPECT_EQ(mainText(), "Well done");
    TutorialPanel::nextStep(); // step 7 ends the overlay
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_FALSE(root_->getChild("TutorialPanel"));

    TutorialPanel::create(TutorialPanel::TutorialType::Battle);
    // This overlay has no parent, so the end of the list is also reached without an element tree.
    TutorialPanel::setStep(7);
    TutorialPanel::nextStep(); // past the list
    EXPECT_FALSE(TutorialPanel::exists());
}

} // namespace
