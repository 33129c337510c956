// The financial advisor's resource exchange on the own base: its figures read when the show ends, the
// amount chosen in steps of 5 by slider or arrows, one slider at a time, and the exchange the host makes.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/GameStateTypes.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/advisors/PopupExchangeResources.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Both constants are element paths taken from the popup class. The helpers below append "." and a
// child name to them, so one check can run over either direction of the exchange.
constexpr const char* kTitan = PopupExchangeResources::TitanPanel;
constexpr const char* kEnergy = PopupExchangeResources::EnergyPanel;

// Opens the popup with an advisor, a rate and stocks in place, and reads it through paths under
// the root kept in the fixture. In a panel, RightImage shows the amount received and LeftImage
// what it costs.
class PopupExchangeResourcesTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        say("CURRENCY_EXCHANGE_DESCRIPTION", "One for &value");
        sim.state.financialAdvisor = true;
        // A rate of 0.25 means four units paid for each one received. The titan stock of 1,003
        // lies below the limit of 2,000 and so bounds its own way: 1,003 * 0.25 = 250.75, which
        // leaves 250 in steps of 5. The energy stock lies far above, so there the limit of 2,000
        // counts.
        sim.state.exchangeRatio = 0.25;
        sim.state.exchangeLimit = 2000;
        sim.state.resources[resources::rtTitan] = 1003;
        sim.state.resources[resources::rtEnergy] = 100000;
    }
    // The root is kept for the helpers, which read through it; the tests assert the result first,
    // because a null root would be dereferenced further on.
    sim::SimElementPtr open() {
        root = openPopup(PopupExchangeResources::id, false);
        return root;
    }
    std::string value(const char* panel, const char* box) const {
        return textAt(root, std::string(panel) + "." + box + ".Text");
    }
    bool disabled(const char* panel, const char* part) const { return at(root, std::string(panel) + "." + part)->disabled; }
    std::string slider(const char* panel) const { return std::string(panel) + ".SliderImage.Slider"; }
    double knob(const char* panel) const { return at(root, slider(panel))->sliderPart->percent; }
    // The assertion leaves only this helper when it fails. The test goes on, and its later checks
    // then fail as well.
    void press(const char* panel, const char* part) { ASSERT_TRUE(sim.pages.tap(std::string(panel) + "." + part)); }
    sim::SimElementPtr root;
};

TEST_F(PopupExchangeResourcesTest, TheFiguresWaitForTheShowAndTheLimitIsTheStockWhereItIsLess) {
    // Opened by hand with a single short frame, since the check needs the popup before its show
    // has ended. Until then the texts hold the "#0" placeholder.
    sim.pages.showPopupFromScript(PopupExchangeResources::id, 15000);
    sim.frames(1, 0.05);
    root = sim::asSim(sim.pages.popups().back().root);
    EXPECT_EQ(value(kTitan, "RightImage"), "#0");
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.TitanText"), "#0");
    settle();
    EXPECT_EQ(root->name, "PopupExchangeResInfo");
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.AssistText"), "One for 4");
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.TitanText"), "1,003");
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.EnergyText"), "2,000");
    // With nothing chosen there is nothing to take back or convert, so the left arrow and the
    // convert button are off and only the way up is open.
    for (const char* panel : {kTitan, kEnergy}) {
        EXPECT_EQ(value(panel, "LeftImage"), "0") << panel;
        EXPECT_EQ(value(panel, "RightImage"), "0") << panel;
        EXPECT_TRUE(disabled(panel, "SliderImage.LeftButton")) << panel;
        EXPECT_FALSE(disabled(panel, "SliderImage.RightButton")) << panel;
        EXPECT_TRUE(disabled(panel, "ConvertButton")) << panel;
    }
}

TEST_F(PopupExchangeResourcesTest, TheSliderPicksAWholeStepAtOrBelowTheKnobAndTheArrowsMoveByFive) {
    ASSERT_TRUE(open());
    // 1,003 titan at four a unit: at most 250 energy
    sim.pages.slide(slider(kTitan), 100);
    EXPECT_EQ(value(kTitan, "RightImage"), "250");
    EXPECT_EQ(value(kTitan, "LeftImage"), "1,000");
    EXPECT_TRUE(disabled(kTitan, "SliderImage.RightButton"));
    EXPECT_FALSE(disabled(kTitan, "ConvertButton"));
    // 50.9 % of 250 is 127.25, which goes down to the step 125. The picture under the finger stays
    // at the raw 50.9 % and does not jump to the step.
    sim.pages.slide(slider(kTitan), 50.9); // 127.25
    EXPECT_EQ(value(kTitan, "RightImage"), "125");
    EXPECT_EQ(at(root, slider(kTitan) + ".SliderAddImage")->position.x,
              at(root, slider(kTitan))->size.x * 50.9 / 100);
    press(kTitan, "SliderImage.RightButton");
    EXPECT_EQ(value(kTitan, "RightImage"), "130");
    // An arrow does move the knob to the exact share: 130 of 250 is 52 %.
    EXPECT_DOUBLE_EQ(knob(kTitan), 52);
    press(kTitan, "SliderImage.LeftButton");
    press(kTitan, "SliderImage.LeftButton");
    EXPECT_EQ(value(kTitan, "RightImage"), "120");
    EXPECT_EQ(value(kEnergy, "RightImage"), "0"); // the other way is its own
}

TEST_F(PopupExchangeResourcesTest, ATouchedSliderLocksTheOther) {
    ASSERT_TRUE(open());
    // The lock and the highlight picture last from the touch to the release.
    sim.pages.event(slider(kTitan), UIProp::SLIDER, SliderInputEvent::TOUCH);
    EXPECT_TRUE(at(root, slider(kEnergy))->disabled);
    EXPECT_TRUE(at(root, slider(kTitan) + ".SliderAddImage")->visible);
    sim.pages.event(slider(kTitan), UIProp::SLIDER, SliderInputEvent::UNTOUCH);
    EXPECT_FALSE(at(root, slider(kEnergy))->disabled);
    EXPECT_FALSE(at(root, slider(kTitan) + ".SliderAddImage")->visible);
}

TEST_F(PopupExchangeResourcesTest, AFullConversionReadsTheNewLimitsWithNothingChosen) {
    ASSERT_TRUE(open());
    sim.pages.slide(slider(kTitan), 100);
    press(kTitan, "ConvertButton");
    // 250 energy cost 1,000 titan, so 3 remain. The popup reads the new stock and resets the
    // choice and the knob to 0.
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 3);
    EXPECT_EQ(sim.state.resources[resources::rtEnergy], 100250);
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.TitanText"), "3");
    EXPECT_EQ(value(kTitan, "RightImage"), "0");
    EXPECT_EQ(knob(kTitan), 0);
    // three titan buy nothing: every control of the way is off
    for (const char* part : {"SliderImage.LeftButton", "SliderImage.RightButton", "ConvertButton"})
        EXPECT_TRUE(disabled(kTitan, part)) << part;
    sim.pages.slide(slider(kTitan), 100);
    EXPECT_EQ(value(kTitan, "RightImage"), "0");
    // the page's counters follow at once
    EXPECT_EQ(counter("EnergyButton"), "100,250");
}

TEST_F(PopupExchangeResourcesTest, ARefusedExchangeChangesNothing) {
    ASSERT_TRUE(open());
    press(kEnergy, "SliderImage.RightButton");
    // The step of 5 titan costs 5 / 0.25 = 20 energy. The refused call leaves no journal entry,
    // and the choice stays as it was.
    sim.state.exchangeRefused = true;
    press(kEnergy, "ConvertButton");
    EXPECT_EQ(sim.journal.count("exchangeResource"), 0u);
    EXPECT_EQ(sim.state.resources[resources::rtEnergy], 100000);
    EXPECT_EQ(value(kEnergy, "RightImage"), "5");
    EXPECT_EQ(value(kEnergy, "LeftImage"), "20");
}

TEST_F(PopupExchangeResourcesTest, ARateThatIsNoWholeNumberIsShownRoundedAndCostsUnrounded) {
    // 1 / 0.3 is 3.33, shown as 3. Ten energy cost 33.33 titan, and 34 are taken; at the rounded
    // rate it would have been 30.
    sim.state.exchangeRatio = 0.3;
    ASSERT_TRUE(open());
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.AssistText"), "One for 3");
    press(kTitan, "SliderImage.RightButton");
    press(kTitan, "SliderImage.RightButton"); // 10 energy for 33.3 titan
    press(kTitan, "ConvertButton");
    ASSERT_EQ(sim.journal.count("exchangeResource"), 1u);
    EXPECT_EQ(sim.state.resources[resources::rtTitan], 1003 - 34); // the host takes the fraction whole
    EXPECT_EQ(sim.state.resources[resources::rtEnergy], 100010);
}

TEST_F(PopupExchangeResourcesTest, AHostWithoutARateOffersNothing) {
    // A rate of 0 has no reciprocal, so the text must fall back to 0 and no step can be chosen.
    sim.state.exchangeRatio = 0;
    ASSERT_TRUE(open());
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.AssistText"), "One for 0");
    for (const char* panel : {kTitan, kEnergy}) EXPECT_TRUE(disabled(panel, "SliderImage.RightButton")) << panel;
}

} // namespace
