// The advisor information popup on the own base: the figures' lines of each kind, the level bar, how the
// advisor was hired and its time left, the offer while not hired, the hire, and the whole popup following
// any advisor's hire or finish.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/gameapi_event_handler.h"
#include "host/GameStateTypes.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "support/UiFixture.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/advisors/PopupAdvisorInformation.h"
#include "ui/advisors/PopupHireAdvisors.h"
#include "ui/shop/PopupShopListClon.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Kinds = UIBuffer::BufferAdvisorsTypeRecord;

// Opens the popup for one kind of advisor at a time and compares its texts and visible parts with
// the simulated host state that a test has set.
class PopupAdvisorInformationTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        // Short texts with the placeholders left in, so an expected string shows just the figures:
        // "p=&value/&resources" becomes "p=19/0". The info lists have gaps on purpose, with no
        // second military item.
        for (auto [key, text] :
             {std::pair{"TIMEUNIT_DAY", "d"}, {"LEVEL", "Level"}, {"YES", "yes"}, {"FINANCE_ADVISOR", "Banker"},
              {"MILITARY_ADVISOR_STAT_1", "m=&value"}, {"BUSINESS_ADVISOR_STAT_1", "x=&value"},
              {"BUSINESS_ADVISOR_STAT_2", "p=&value/&resources"}, {"BUSINESS_ADVISOR_STAT_3", "g=&value/&resources"},
              {"TACTICAL_ADVISOR_STAT_1", "c=&value"}, {"TACTICAL_ADVISOR_STAT_2", "l=&value"},
              {"TACTICAL_ADVISOR_STAT_3", "s=&value"}, {"TACTICAL_ADVISOR_STAT_4", "r=&value"},
              {"BUILDING_ADVISOR_STAT_1", "d=&value"}, {"BUILDING_ADVISOR_STAT_2", "t=&value"},
              {"BUILDING_ADVISOR_STAT_3", "k=&value"}, {"BUSINESS_ADVISOR_INFO_LIST_1", "b1"},
              {"BUSINESS_ADVISOR_INFO_LIST_6", "b6"}, {"MILITARY_ADVISOR_INFO_LIST_1", "m1"},
              {"MILITARY_ADVISOR_INFO_LIST_3", "m3"}, {"MILITARY_ADVISOR_INFO_LIST_4", "m4"}})
            say(key, text);
        // Enough for the finance advisor's price of 150; the test of the shortfall lowers it.
        sim.state.crystals = 1000;
        sim.state.advisorClock = false; // the times shown are the ones a test sets
    }
    // The popup takes its kind from the buffer, so this is set before opening. The root is kept
    // because shown and textOf read from it.
    sim::SimElementPtr open(int kind) {
        buffer().BufferAdvisorsType.curType = kind;
        return root = openPopup(PopupAdvisorInformation::id, false);
    }
    // The element must exist: this tells hidden from visible, not missing from present.
    bool shown(const std::string& path) const { return at(root, "Body." + path)->visible; }
    std::string textOf(const std::string& path) const { return textAt(root, "Body." + path); }
    // Sends only the event and changes no advisor state, so a test can report one kind after
    // changing another. The frame afterwards gives the popup time to follow.
    void hostReports(bool hire, BaseAdvisor::Kind kind) {
        sim.gameState.reportEvent("advisor", [hire, kind](gameapi_event_handler::Handler& e) {
            if (hire) e.onHireAdvisor(kind); else e.onFinishAdvisor(kind);
        });
        sim.frames(1, 0.05);
    }
    sim::SimState::AdvisorFigures& figures(BaseAdvisor::Kind kind) { return sim.state.advisorFigures[kind]; }
    sim::SimElementPtr root;
};

TEST_F(PopupAdvisorInformationTest, EachKindsFiguresAsItsLines) {
    struct Case {
        const char* what;
        int kind;
        // A function pointer, so each setter works only on the state passed to it.
        void (*set)(sim::SimState&);
        const char* lines;
    };
    // The exchange line is the inverse of the ratio: 0.5 gives 2, 0.4 gives 2.5, and the 0.25 set
    // before each case gives the 4 seen where a case leaves it alone. A ratio of 0 has no inverse
    // and is shown as 0. Percentages lose their fraction toward zero, so the military -12.7
    // becomes -12 and not -13.
    const Case cases[] = {
        {"half a unit per unit", Kinds::Finance, [](sim::SimState& s) { s.exchangeRatio = 0.5; }, "x=2\np=0/0\ng=0/0"},
        {"a fraction kept", Kinds::Finance, [](sim::SimState& s) { s.exchangeRatio = 0.4; }, "x=2.5\np=0/0\ng=0/0"},
        {"fourteen digits", Kinds::Finance, [](sim::SimState& s) { s.exchangeRatio = 3; }, "x=0.33333333333333\np=0/0\ng=0/0"},
        {"protection and mining cut toward zero", Kinds::Finance,
         [](sim::SimState& s) {
             // What is left of 1 counts as protected: 1 - 0.8 times 100 falls just below 20 in
             // floating point and is cut to 19. Mining counts what is above 1, so 1.255 gives 25.
             s.advisorFigures[BaseAdvisor::atFinancial].resourceProtectionRatio = 0.8; // 19.999...
             s.advisorFigures[BaseAdvisor::atFinancial].miningRatio = 1.255;
         },
         "x=4\np=19/0\ng=25/0"},
        {"a quarter protected", Kinds::Finance,
         [](sim::SimState& s) { s.advisorFigures[BaseAdvisor::atFinancial].resourceProtectionRatio = 0.75; },
         "x=4\np=25/0\ng=0/0"},
        {"no exchange at all gives no infinite figure", Kinds::Finance, [](sim::SimState& s) { s.exchangeRatio = 0; },
         "x=0\np=0/0\ng=0/0"},
        {"military", Kinds::Military,
         [](sim::SimState& s) { s.advisorFigures[BaseAdvisor::atMilitary].unitsBuildTimeModifier = -12.7; }, "m=-12"},
        {"tactical", Kinds::Tactical,
         [](sim::SimState& s) {
             // The crystals keep their fraction, while the others are whole percentages: 1.25 is
             // 25 above 1, 0.9 is just under 10 below it and is cut to 9, and 33.9 becomes 33.
             auto& f = s.advisorFigures[BaseAdvisor::atTactical];
             f.crystalsEarnedOnVictory = 2.5;
             f.lootIncreaseCoeff = 1.25;
             f.matchSearchCostCoeff = 0.9;
             f.reviveUnitsPercent = 33.9;
         },
         "c=2.5\nl=25\ns=9\nr=33"},
        {"the builder's first line whatever its drone does", Kinds::Building,
         [](sim::SimState& s) {
             // The drone is set to work to show that the first line doesn't depend on it. The
             // coefficients are cut as above: 0.9 gives 9, but 0.95 lands just over 5 and gives 5.
             s.builderDronWorking = true;
             s.advisorFigures[BaseAdvisor::atBuilder].upgradeTimeDecreaseCoeff = 0.9;
             s.advisorFigures[BaseAdvisor::atBuilder].upgradeCostDecreaseCoeff = 0.95;
         },
         "d=yes\nt=9\nk=5"},
    };
    for (const Case& c : cases) {
        // Clears the figures of every kind, so nothing set by an earlier case shows up in a later
        // one; the case's own setter has to run after this.
        for (auto& f : sim.state.advisorFigures) f = {};
        sim.state.exchangeRatio = 0.25;
        c.set(sim.state);
        // Called on the class without opening a popup, so the lines are checked apart from the
        // layout.
        EXPECT_EQ(PopupAdvisorInformation::GetAdvisorStats(c.kind), c.lines) << c.what;
    }
}

TEST_F(PopupAdvisorInformationTest, HiredForCrystalsShowsLevelBarFiguresAndTimeLeft) {
    sim.state.financialAdvisor = true;
    // This flag chooses the crystals title; the contract test leaves it unset and gets the
    // contract title and text.
    sim.state.advisorBoughtForCrystals[BaseAdvisor::atFinancial] = true;
    sim.state.advisorLevel[BaseAdvisor::atFinancial] = 2;
    sim.state.advisorTimeLeft[BaseAdvisor::atFinancial] = 7200;
    sim.state.exchangeRatio = 0.5;
    ASSERT_TRUE(open(Kinds::Finance));
    EXPECT_EQ(root->name, "PopupAdvisorInfo");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Banker");
    EXPECT_EQ(textOf("AdvisorScaledBg.LevelText"), "Level 2");
    // The bar counts to 100, so it carries the same whole number as the percent text below.
    EXPECT_EQ(at(root, "Body.AdvisorScaledBg.LevelBar")->barPart->progress, 66);
    EXPECT_EQ(textOf("AdvisorScaledBg.PercentText"), "66%");
    EXPECT_FALSE(shown("AdvisorScaledBg.HireHeaderText"));
    // Only the first item and its line break are compared.
    EXPECT_EQ(textOf("InfoScaledBg.InfoText").substr(0, 3), "b1\n");
    EXPECT_EQ(textOf("StatsScaledBg.StatsText"), "x=2\np=0/0\ng=0/0");
    EXPECT_TRUE(shown("StatsScaledBg.StatsText"));
    EXPECT_FALSE(shown("StatsScaledBg.NotHiredText"));
    EXPECT_TRUE(shown("HireScaledBg.CrystalsTitle"));
    EXPECT_FALSE(shown("HireScaledBg.ContractTitle"));
    // 7200 s are two hours; from an hour up the minutes are padded to two digits and the seconds
    // are left out.
    EXPECT_EQ(textOf("HireScaledBg.TimeBox.AlignContainer.TimeText"), "2h 00m");
    for (const char* offer : {"HireScaledBg.HireTitle", "HireScaledBg.OfferStrip", "HireScaledBg.HireButton"})
        EXPECT_FALSE(shown(offer)) << offer;
}

TEST_F(PopupAdvisorInformationTest, HiredByContractAndATopLevelOfNothingShowsTheBarEmpty) {
    sim.state.militaryAdvisor = true;
    sim.state.advisorLevel[BaseAdvisor::atMilitary] = 1;
    // A top level of 0 would make the level's share a division by zero, and the popup has to show
    // 0 instead.
    sim.state.advisorMaxLevel[BaseAdvisor::atMilitary] = 0;
    sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] = 600;
    ASSERT_TRUE(open(Kinds::Military));
    EXPECT_TRUE(shown("HireScaledBg.ContractTitle"));
    EXPECT_TRUE(shown("HireScaledBg.ContractText"));
    EXPECT_FALSE(shown("HireScaledBg.CrystalsTitle"));
    EXPECT_EQ(at(root, "Body.AdvisorScaledBg.LevelBar")->barPart->progress, 0);
    EXPECT_EQ(textOf("AdvisorScaledBg.PercentText"), "0%");
    // The list goes on past the missing item to the third and fourth, without an empty line for
    // the gap.
    EXPECT_EQ(textOf("InfoScaledBg.InfoText"), "m1\nm3\nm4"); // no second item
}

TEST_F(PopupAdvisorInformationTest, UnderAnHourTheTimeIsRewrittenAboutOnceASecond) {
    sim.state.tacticalAdvisor = true;
    sim.state.advisorTimeLeft[BaseAdvisor::atTactical] = 125;
    ASSERT_TRUE(open(Kinds::Tactical));
    const std::string path = "Body.HireScaledBg.TimeBox.AlignContainer.TimeText";
    EXPECT_EQ(textAt(root, path), "2m 05s");
    // Counted after opening, so the first writing of the text isn't part of the difference.
    const int written = at(root, path)->textPart->changes;
    for (int i = 0; i < 8; ++i) { // four seconds, eight looks
        sim.state.advisorTimeLeft[BaseAdvisor::atTactical] -= 0.5;
        sim.frames(1, 0.5);
    }
    // Eight looks take 4 s off the 125, which leaves 121 s or 2m 01s. Only four writes are
    // expected, one for every second look, so the text isn't set again on each frame.
    EXPECT_EQ(textAt(root, path), "2m 01s");
    EXPECT_EQ(at(root, path)->textPart->changes, written + 4);
}

TEST_F(PopupAdvisorInformationTest, AHireThatRunsOutEndsOnTheHostsReport) {
    sim.state.militaryAdvisor = true;
    // One second is left and the clock is still off, so the popup opens on a hired advisor however
    // many frames the opening takes.
    sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] = 1;
    ASSERT_TRUE(open(Kinds::Military));
    EXPECT_TRUE(shown("StatsScaledBg.StatsText"));
    sim.state.advisorClock = true; // the last second runs out
    // Runs 2 s, past the single second left. The test neither clears the hire nor sends an event;
    // both come from the simulated host.
    sim.frames(4, 0.5);
    EXPECT_FALSE(sim.state.militaryAdvisor);
    EXPECT_TRUE(shown("StatsScaledBg.NotHiredText"));
    EXPECT_TRUE(shown("HireScaledBg.HireButton"));
}

TEST_F(PopupAdvisorInformationTest, NotHiredShowsTheOfferAndOnlyTheWarningAndAnyKindsEventRefreshes) {
    // Above a thousand, so that the separator in "1,250" is checked too.
    sim.state.advisorPrice[BaseAdvisor::atBuilder] = 1250;
    ASSERT_TRUE(open(Kinds::Building));
    EXPECT_FALSE(shown("StatsScaledBg.StatsText"));
    EXPECT_TRUE(shown("StatsScaledBg.NotHiredText"));
    EXPECT_TRUE(shown("AdvisorScaledBg.HireHeaderText"));
    for (const char* hired : {"AdvisorScaledBg.LevelText", "AdvisorScaledBg.LevelBar", "HireScaledBg.CrystalsTitle",
                              "HireScaledBg.ContractTitle", "HireScaledBg.TimeLabel", "HireScaledBg.TimeBox"})
        EXPECT_FALSE(shown(hired)) << hired;
    EXPECT_EQ(textOf("HireScaledBg.OfferStrip.DaysText"), "30d");
    EXPECT_EQ(textOf("HireScaledBg.OfferStrip.PriceText"), "1,250");
    EXPECT_TRUE(shown("HireScaledBg.HireButton"));

    // the host hires it and reports another kind: the popup follows all the same
    sim.state.builderAdvisor = true;
    // Exactly three days, so hours and minutes appear as padded zeros instead of being dropped.
    sim.state.advisorTimeLeft[BaseAdvisor::atBuilder] = 3 * 86400;
    hostReports(true, BaseAdvisor::atMilitary);
    EXPECT_TRUE(shown("StatsScaledBg.StatsText"));
    EXPECT_FALSE(shown("StatsScaledBg.NotHiredText"));
    EXPECT_FALSE(shown("HireScaledBg.HireButton"));
    EXPECT_EQ(textOf("HireScaledBg.TimeBox.AlignContainer.TimeText"), "3d 00h 00m");
    // The same in the other direction: the builder's hire is ended but the tactical advisor's
    // finish is reported.
    sim.state.builderAdvisor = false;
    hostReports(false, BaseAdvisor::atTactical);
    EXPECT_TRUE(shown("StatsScaledBg.NotHiredText"));
    EXPECT_TRUE(shown("HireScaledBg.HireButton"));
}

TEST_F(PopupAdvisorInformationTest, TheHireTakesCrystalsOrAsksForTheShortfall) {
    // Takes 150 from the 1000 of SetUp, which leaves the 850 checked below.
    ASSERT_TRUE(open(Kinds::Finance)); // 150
    ASSERT_TRUE(sim.pages.tap("Body.HireScaledBg.HireButton"));
    EXPECT_EQ(sim.journal.count("buyAdvisorTimeForCrystals(1)"), 1u);
    EXPECT_EQ(sim.state.crystals, 850);
    EXPECT_TRUE(shown("HireScaledBg.CrystalsTitle")); // on the host's report
    // Closes the first popup and lets its animation end, so the second opening starts without it.
    sim.pages.closePopupFromScript();
    settle();

    // Too little for the price of 200: the hire is not made, and the shortage popup asks for the
    // missing 200 - 100 = 100.
    sim.state.crystals = 100;
    ASSERT_TRUE(open(Kinds::Tactical)); // 200
    ASSERT_TRUE(sim.pages.tap("Body.HireScaledBg.HireButton"));
    settle();
    ASSERT_TRUE(sim.pages.isOpen("scripts/ui/PopupNoResources"));
    // The popup that asks for more gets its resource, amount and purpose through this buffer.
    const auto& shortage = buffer().BufferNoResources;
    EXPECT_EQ(shortage.resourcesType, UIBuffer::BufferNoResourcesConst::resTypeCrystal);
    EXPECT_EQ(shortage.resourcesCount, 100);
    EXPECT_EQ(shortage.actionType, UIBuffer::BufferNoResourcesConst::actTypeHireAdvisors);
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupShopListClon::id));
}

TEST_F(PopupAdvisorInformationTest, OpenedFromACardItDescribesThatKindAndTheCardFollowsOnReturn) {
    ASSERT_TRUE(openPopup(PopupHireAdvisors::id, false));
    // The kind isn't set by the test here: the card's button has to put it in the buffer before
    // the popup opens.
    ASSERT_TRUE(sim.pages.tap("Body.Item_2.InfoButton"));
    settle();
    ASSERT_TRUE(sim.pages.isOpen(PopupAdvisorInformation::id));
    // This popup wasn't opened through open, so root is still empty and is taken from the top of
    // the stack for shown and textAt.
    root = sim::asSim(sim.pages.popups().back().root);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Banker");
    ASSERT_TRUE(sim.pages.tap("Body.HireScaledBg.HireButton"));
    EXPECT_TRUE(shown("HireScaledBg.CrystalsTitle"));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    ASSERT_FALSE(sim.pages.isOpen(PopupAdvisorInformation::id));
    // After the close root belongs to a popup that is gone, so the card is looked up from the
    // popup now on top.
    auto hire = sim::asSim(sim.pages.popups().back().root);
    EXPECT_TRUE(at(hire, "Body.Item_2.HiredText")->visible);
}

} // namespace
