// The tutorial overlay: its step machine over the three lists, the items a step applies, the step timer,
// the computed holes, the hands, the defence step, the skip and the end of the overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/exports.h"
#include "host/Tutorial.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UITools.h"

using namespace starbase;
namespace TS = TutorialScenario;

namespace {

// Drives the tutorial overlay, which is reached through static calls, under a root element made
// for each test. A test picks a list with start(), moves through it by nextStep(), update() or a
// button callback, or hands a single record to fillContent(), then reads the element tree and the
// journal. setStep(n) only sets the position: the following nextStep() shows step n + 1. The
// overlay's state does not belong to the fixture object, so TearDown has to destroy it.
class TutorialPanelTest : public UiTest {
protected:
    void SetUp() override {
        // "A" and "B" are short keys for the records the tests write by hand; the others belong to
        // steps of the battle list.
        for (auto [key, text] : {std::pair{"TUTORIAL_DEPLOY_MARINES_MAIN_TEXT", "Deploy"},
                                 {"TUTORIAL_VIEW_BATTLE_MAIN_TEXT", "Watch"}, {"TUTORIAL_DEBRIEFING_MAIN_TEXT", "Well done"},
                                 {"A", "text A"}, {"B", "text B"}})
            sim.localization.set(0, key, text);
        // The root has to exist before start(), which hangs the overlay under it.
        root_ = UITools::createRoot("Root", 0, {1136, 640});
        start(TutorialPanel::TutorialType::Battle);
    }
    void TearDown() override {
        // The overlay goes before the root it hangs under, and the base fixture is torn down last
        // because the root is removed through the host.
        TutorialPanel::destroy();
        if (root_->isValid()) game().host.ui->remove(root_);
        UiTest::TearDown();
    }
    // Creates the overlay and attaches it to root_, where part() looks for it. Tests also call it
    // to change lists midway, without destroying the overlay of SetUp first.
    void start(int type) {
        TutorialPanel::create(type);
        TutorialPanel::setParent(root_);
    }
    // Paths are relative to the panel under root_. Once the overlay hangs under another parent
    // this finds nothing, so the battle button test has a lookup of its own.
    sim::SimElementPtr part(const std::string& path) const {
        return sim::asSim(root_->getChildByPath("TutorialPanel." + path));
    }
    std::string mainText() const { return part("HelperCon.MainText")->textPart->text; }
    bool boxShown() const { return part("HelperCon")->visible; }
    // A missing part counts as not shown, whereas mainText() and boxShown() need the helper box to
    // exist.
    bool shown(const std::string& path) const { return part(path) && part(path)->visible; }
    // Tells a step without walls (0) from one covered by a single full wall (1) or one that uses
    // more walls around a hole.
    int wallsShown() const {
        int n = 0;
        for (int i = 1; i <= 4; ++i) n += shown("Wall_" + std::to_string(i)) ? 1 : 0;
        return n;
    }
    // The step the next nextStep shows, by its log line.
    int shownByNextStep() {
        // Only lines logged after the mark are searched, so earlier steps do not count. The number
        // is read from just behind the prefix, and 0 means that no step was logged, since steps
        // count from 1.
        const auto mark = sim.journal.mark();
        TutorialPanel::nextStep();
        constexpr std::string_view prefix = "TutorialPanel.nextStep(): step ";
        for (const auto& line : logsSince(mark))
            if (line.starts_with(prefix)) return std::stoi(line.substr(prefix.size()));
        return 0;
    }

    host::UIElementPtr root_;
};

TEST_F(TutorialPanelTest, TheAttackListWaitsForTheTroopsThenATimeThenATap) {
    TutorialPanel::setStepByGlobalStep(0);
    TutorialPanel::nextStep();
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(mainText(), "Deploy");
    EXPECT_EQ(TutorialPanel::animCurrent(1), TutorialPanel::AnimType::TOUCH);
    EXPECT_EQ(sim.journal.count("setCameraFreeze(true)"), 1u);
    // Step 1 has no time of its own: five seconds pass and the list must not move.
    TutorialPanel::update(5);
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 2")) << "step 1 waits for the troops";

    // Called by hand in place of the troops' arrival. Step 2 hides the box and lasts 2 s, so 1.5 s
    // is too short and the further 0.5 s brings step 3.
    TutorialPanel::nextStep();
    EXPECT_FALSE(boxShown());
    TutorialPanel::update(1.5);
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 3"));
    TutorialPanel::update(0.5);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(mainText(), "Watch");
    ASSERT_TRUE(part("Button")->visible);
    // Step 3 shows the button and waits for it, so this tap leads to step 4. The same button
    // tapped again below must not lead to step 5.
    TutorialPanel::buttonCallback("Screen.TutorialPanel.Button");
    EXPECT_TRUE(sim.journal.containsLog("TutorialPanel.nextStep(): step 4"));
    EXPECT_FALSE(boxShown());
    TutorialPanel::buttonCallback("TutorialPanel.Button");
    EXPECT_FALSE(sim.journal.containsLog("TutorialPanel.nextStep(): step 5")) << "step 4 takes no tap";
}

TEST_F(TutorialPanelTest, ResumingShowsTheLastStepCarryingTheMilestoneAndReportsNothing) {
    struct Case {
        int type, counter, shown;
        std::size_t reports = 0; // a fresh run reports the step's milestone
    };
    // Base step 1 carries milestone 2, so a counter of 2 resumes there silently, while a counter
    // of 1 starts the list afresh on the same step and reports once. A counter that fits no step,
    // such as 9 for the base list, also lands on step 1, without a report.
    const Case cases[] = {
        {TutorialPanel::TutorialType::Base, 2, 1},   {TutorialPanel::TutorialType::Base, 3, 3},
        {TutorialPanel::TutorialType::Base, 4, 11},  {TutorialPanel::TutorialType::Base, 5, 13},
        {TutorialPanel::TutorialType::Base, 6, 21},  {TutorialPanel::TutorialType::Base, 7, 29},
        {TutorialPanel::TutorialType::Base, 1, 1, 1},   {TutorialPanel::TutorialType::Base, 9, 1},
        {TutorialPanel::TutorialType::Battle, 1, 6}, {TutorialPanel::TutorialType::Battle, 3, 1},
    };
    for (const auto& c : cases) {
        // The host's saved step and the panel's position are set from the same counter, as they
        // would be when a saved game is resumed.
        sim.state.tutorialStep = c.counter;
        start(c.type);
        TutorialPanel::setStepByGlobalStep(c.counter);
        // Placed after the setup, so only reports made by the shown step are counted.
        const auto mark = sim.journal.mark();
        EXPECT_EQ(shownByNextStep(), c.shown) << c.type << " at " << c.counter;
        EXPECT_EQ(countSince(mark, "completeCurrentStep"), c.reports) << c.type << " at " << c.counter;
    }
}

TEST_F(TutorialPanelTest, ABattleEndedEarlyStillShowsTheResultStepsAndTheListsEndRemovesTheOverlay) {
    sim.state.tutorialStep = 0;
    // Moves the position on as an early end of the battle would, so the steps in between are
    // passed over and step 5 comes next.
    TutorialPanel::setStep(TS::BattleEnds);
    EXPECT_EQ(shownByNextStep(), 5);
    EXPECT_EQ(sim.journal.count("completeCurrentStep"), 0u);
    TutorialPanel::nextStep();
    EXPECT_EQ(mainText(), "Well done");
    EXPECT_EQ(sim.journal.count("completeCurrentStep(1)"), 1u) << "step 6 reports the finished attack";
    // The report reaches the host's saved counter, so a resumed tutorial would go on from
    // milestone 1.
    EXPECT_EQ(sim.state.tutorialStep, 1);
    TutorialPanel::nextStep(); // step 7 ends the overlay
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_FALSE(root_->getChild("TutorialPanel"));

    start(TutorialPanel::TutorialType::Battle);
    // The battle list has seven steps, so the next call asks for step 8 and finds none.
    TutorialPanel::setStep(7);
    TutorialPanel::nextStep(); // past the list
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_EQ(sim.materials.count("tutorial_0"), 0);
    // The camera must be released even when the list simply runs out; step 1 freezes it, and the
    // player could not move it after the overlay is gone.
    EXPECT_TRUE(sim.journal.inOrder({"log: TutorialPanel.nextStep(): step 8", "setCameraFreeze(false)"}));
}

TEST_F(TutorialPanelTest, TheHelperBoxsTextsStandWhereTheBoxPlacesThem) {
    struct Case {
        const char* path;
        Vec2 anchor, position, constrain;
    };
    const Case cases[] = {
        {"HelperCon.MainText", {0, 0}, {140, 10}, {691 - 150, 130}},
        {"HelperCon.ActionText", {1, 2}, {60, 10}, {1000, 100}},
    };
    // Anchor and align are both compared with the one expected point, as each text is aligned at
    // the same point it is anchored to.
    for (const auto& c : cases) {
        auto e = part(c.path);
        ASSERT_TRUE(e && e->textPart) << c.path;
        EXPECT_EQ(e->anchor, c.anchor) << c.path;
        EXPECT_EQ(e->align, c.anchor) << c.path;
        EXPECT_EQ(e->position, c.position) << c.path;
        EXPECT_EQ(e->textPart->constrainSize, c.constrain) << c.path;
        EXPECT_EQ(e->textPart->size, 20) << c.path << ": the small label";
    }
}

TEST_F(TutorialPanelTest, StepItemsKeepWhatTheyDoNotName) {
    using TS::StepRecord;
    struct Case {
        const char* name;
        StepRecord record;
        bool box;
        const char* main;
        bool mainShown;
    };
    // The rows run in order on one overlay, and each starts from what the row before left, so they
    // cannot be reordered. In the second row the hidden box ignores key "B", and the third, an
    // empty record, therefore shows "text A" again. The empty key in the fourth row hides the text
    // but keeps its string, and it stays hidden until the last row names a key.
    const Case cases[] = {
        {"a box with a text", {.helperPlace = 2, .helperMainText = "A"}, true, "text A", true},
        {"a hidden box keeps its texts", {.isHide = true, .helperMainText = "B"}, false, "text A", true},
        {"shown again with the old text", {}, true, "text A", true},
        {"an empty key hides the text", {.helperMainText = ""}, true, "text A", false},
        {"hidden across a hidden box", {.isHide = true}, false, "text A", false},
        {"an absent text stays hidden when the box shows", {.helperActionText = "B"}, true, "text A", false},
        {"a key shows it again", {.helperMainText = "B"}, true, "text B", true},
    };
    for (const auto& c : cases) {
        TutorialPanel::fillContent(c.record);
        EXPECT_EQ(boxShown(), c.box) << c.name;
        EXPECT_EQ(mainText(), c.main) << c.name;
        EXPECT_EQ(part("HelperCon.MainText")->visible, c.mainShown) << c.name;
    }
    // Only the first row names a place, so the box's place must also have survived the six records
    // after it.
    EXPECT_EQ(part("HelperCon")->align, Vec2(1, 2)) << "the box stayed at the bottom";

    // the hidden steps between screens show nothing that takes a touch
    for (int step : {4, 6, 8, 14, 16, 18, 24, 28, 30}) {
        // Filled before each hidden step, so that there are walls and a hand to clear; without it
        // the checks could pass on an overlay that was already empty.
        TutorialPanel::fillContent(TS::Base()[2]); // step 3: walls and a hand
        // Steps count from 1 and the list from 0: step 4 is entry 3.
        TutorialPanel::fillContent(TS::Base()[static_cast<std::size_t>(step - 1)]);
        EXPECT_EQ(wallsShown(), 0) << step;
        EXPECT_FALSE(shown("Button")) << step;
        EXPECT_EQ(TutorialPanel::animCurrent(1), "") << step;
    }

    // a computed hole keeps the lock button of the step before
    TutorialPanel::fillContent(TS::Base()[10]); // step 11: the lock
    ASSERT_TRUE(shown("Button"));
    // Step 9 computes its hole from the selected building. With nothing selected it logs an error,
    // which the fixture has to be told to expect before it happens.
    expectHostErrors();
    TutorialPanel::fillContent(TS::Base()[8]); // step 9, nothing selected
    // No hole could be computed, so the button and the wall of step 11 stay as they were.
    EXPECT_TRUE(shown("Button"));
    EXPECT_EQ(wallsShown(), 1) << "the full wall of step 11 stays";
    EXPECT_TRUE(sim.journal.containsLog(
        "ERROR: TutorialPanel.confirmBuildContent() 'BufferGameObjects.SelectedGameObject == nil'"));

    // a lock tap where the step has no lock does nothing
    TutorialPanel::fillContent(TS::Base()[3]);
    const auto mark = sim.journal.mark();
    // Step 4 shows no button, but the callback can still be called. It must look at the step
    // itself and not move the list.
    TutorialPanel::buttonCallback("Screen.TutorialPanel.Button");
    EXPECT_EQ(countSince(mark, "log: TutorialPanel.nextStep()"), 0u);
}

TEST_F(TutorialPanelTest, TheStepTimerRunsToItsEndWhateverStepShows) {
    start(TutorialPanel::TutorialType::Intro);
    TutorialPanel::nextStep(); // 15 s
    TutorialPanel::update(10);
    // Moves the position back while the timer has 5 s to go. Neither this nor the record without a
    // delay stops it, so the two ticks of 2.5 s end it, and it shows step 1, the one after the new
    // position.
    TutorialPanel::setStep(0);
    TutorialPanel::fillContent({.helperMainText = "A"}); // no delay: the timer goes on
    auto mark = sim.journal.mark();
    TutorialPanel::update(2.5);
    TutorialPanel::update(2.5); // two ticks in one frame, as from the page and a popup
    EXPECT_EQ(countSince(mark, "log: TutorialPanel.nextStep(): step 1"), 1u);

    // a later delay restarts it
    TutorialPanel::fillContent({.delayTime = 2});
    TutorialPanel::update(1);
    // Given again after 1 s, the delay starts from zero. Had the old time counted, 1 + 1.5 s would
    // have passed the 2 s and moved the list too early.
    TutorialPanel::fillContent({.delayTime = 2});
    mark = sim.journal.mark();
    TutorialPanel::update(1.5);
    EXPECT_EQ(countSince(mark, "log: TutorialPanel.nextStep()"), 0u);
    TutorialPanel::update(0.5);
    EXPECT_EQ(countSince(mark, "log: TutorialPanel.nextStep()"), 1u);

    // a timer that ends the tutorial leaves the hands alone
    start(TutorialPanel::TutorialType::Battle);
    TutorialPanel::nextStep();                  // the tapping hand
    TutorialPanel::setStep(7);
    TutorialPanel::fillContent({.delayTime = 1}); // runs out into the end of the list
    // The same update ends the timer and would move the hand. The end of the list destroys the
    // overlay, so the hand's elements must not be touched afterwards.
    TutorialPanel::update(1);
    EXPECT_FALSE(TutorialPanel::exists());
}

TEST_F(TutorialPanelTest, HandsBounceAndTheTapFadesItsRingToNothing) {
    TutorialPanel::fillContent({.anim = TS::Hand{TutorialPanel::AnimType::TOP_LEFT}});
    auto hand = part("TopLeftHandCon.Hand");
    double lowest = 0, highest = 0;
    // Five seconds at 70 units a second make 350 units, over four full trips of 80 between the two
    // ends, so both ends are reached.
    for (int i = 0; i < 100; ++i) {
        TutorialPanel::update(0.05);
        lowest = std::min(lowest, hand->position.x);
        highest = std::max(highest, hand->position.x);
        EXPECT_EQ(hand->position.y, hand->position.x) << "diagonal";
    }
    // Compared exactly: a tick of 0.05 s moves the hand 3.5 units, which does not divide 20, so
    // the hand must be held at the end and not overshoot it.
    EXPECT_EQ(lowest, -20);
    EXPECT_EQ(highest, 20);
    // the direction stays with the hand from step to step
    const double at = hand->position.x;
    TutorialPanel::fillContent({.anim = TS::Hand{TutorialPanel::AnimType::TOP_LEFT}});
    TutorialPanel::update(0.01);
    // One tick of 0.01 s at 70 units a second. The distance is taken without its sign, as the way
    // the hand is going depends on where the loop stopped.
    EXPECT_NEAR(std::abs(hand->position.x - at), 0.7, 1e-9);

    TutorialPanel::fillContent({.anim = TS::Hand{TutorialPanel::AnimType::TOUCH}});
    auto tapping = part("TouchHandCon.Hand");
    auto ring = part("TouchHandCon.Touch");
    std::vector<double> flashes;
    double before = ring->alpha;
    // Four seconds in small ticks, enough for at least three taps. The ring's alpha only falls
    // between taps, so a rise from one tick to the next marks a flash.
    for (int i = 1; i <= 400; ++i) {
        TutorialPanel::update(0.01);
        EXPECT_GE(ring->alpha, 0);
        EXPECT_GE(tapping->angle, -140);
        EXPECT_LE(tapping->angle, -130);
        if (ring->alpha > before) flashes.push_back(i * 0.01);
        before = ring->alpha;
    }
    ASSERT_GE(flashes.size(), 3u);
    // The margin of 0.03 s is three ticks, which allows for a tap being noticed on the tick after
    // it is due.
    EXPECT_NEAR(flashes[1] - flashes[0], 1.0, 0.03) << "one tap a second";
    // A single long tick carries the fade past its end, so the alpha has to be stopped at 0 and
    // not go below it.
    TutorialPanel::update(0.7);
    EXPECT_EQ(ring->alpha, 0) << "the ring rests at nothing until the next tap";
}

TEST_F(TutorialPanelTest, TheBattleButtonsHoleFollowsItsCorner) {
    // the galaxy map's battle button under the popup root the overlay hangs under
    auto popup = UITools::createRoot("Popup", 0, {1136, 640});
    auto button = popup;
    // Builds the nested path by which the step finds the button: each new element goes into the
    // one before, and the last one, BattleButton, is left in button.
    for (const char* name : {"Body", "MapPanel", "PathScroller", "_container", "Path", "SelectElem", "BattleButton"}) {
        auto next = UITools::createEmptyElement(name, 1, {100, 40}, {0, 0}, {0, 0}, {0, 0});
        button->addChild(next);
        button = next;
    }
    button->setPosition({700, 500});
    const Vec2 corner = button->getGlobalPositionLT();
    TutorialPanel::setParent(popup);
    TutorialPanel::fillContent(TS::Base()[30]); // step 31
    auto inPopup = [&](const std::string& path) { return sim::asSim(popup->getChildByPath("TutorialPanel." + path)); };
    // The overlay places its parts from the middle of the root, while the corner is measured from
    // the left top, so half of 1136 by 640 is taken off. A corner at (700, 500) would give (132,
    // 180), with the first wall at y 190 and the second at 225, 35 apart, and the side walls 110
    // apart.
    const Vec2 p = corner - Vec2{1136, 640} / 2;
    EXPECT_EQ(inPopup("Wall_1")->position, Vec2(0, p.y + 10));
    EXPECT_EQ(inPopup("Wall_2")->position, Vec2(0, p.y + 45));
    EXPECT_EQ(inPopup("Wall_3")->position, Vec2(p.x + 10, p.y + 10));
    EXPECT_EQ(inPopup("Wall_4")->position, Vec2(p.x + 120, p.y + 10));
    EXPECT_EQ(inPopup("Wall_4")->scaledSize, Vec2(1000, 40));
    EXPECT_EQ(TutorialPanel::animCurrent(1), TutorialPanel::AnimType::TOP_LEFT);
    EXPECT_EQ(inPopup("TopLeftHandCon")->position, (p + Vec2{160, 110}));
    // The overlay is taken out of the popup before the popup is removed, so that it does not go
    // with it and TearDown can destroy it.
    TutorialPanel::setParent(nullptr);
    game().host.ui->remove(popup);
}

TEST_F(TutorialPanelTest, SkipEndsTheTutorialAndTheIntroGoesToTheOwnBase) {
    // The host's leave is set before start(), since the skip button is made or left out when the
    // overlay is created.
    sim.state.canSkipTutorial = true;
    sim.state.tutorialStep = 0;
    start(TutorialPanel::TutorialType::Intro);
    ASSERT_TRUE(part("SkipButton"));
    TutorialPanel::nextStep();
    TutorialPanel::buttonCallback("TutorialPanel.SkipButton");
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.state.tutorialCompleted);
    // Skipping the intro leads to the HUD page, and exactly once. The overlay must also have let
    // go of its material by then.
    EXPECT_EQ(sim.journal.count("gotoPageFromScript(\"scripts/ui/HUD\""), 1u);
    EXPECT_EQ(sim.materials.count("tutorial_0"), 0);

    // without the host's leave the button is not there
    sim.state.canSkipTutorial = false;
    start(TutorialPanel::TutorialType::Base);
    EXPECT_FALSE(part("SkipButton"));
    // The callback is called though the button was never made: without the host's leave it must
    // not end the tutorial.
    TutorialPanel::buttonCallback("Screen.TutorialPanel.SkipButton");
    EXPECT_TRUE(TutorialPanel::exists());
}

} // namespace
