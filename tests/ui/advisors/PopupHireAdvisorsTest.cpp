// The hire advisors popup on the own base: its four cards, hired or on offer, the time left refreshed
// twice a second and written only when it changes, the hire for crystals or the shortage, and the cards
// following the host's events except while an advisor's information popup is on top.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "uikit/ScreenIds.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

class PopupHireAdvisorsTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        for (auto [key, text] : {std::pair{"TIMEUNIT_DAY", "d"}, {"ADVISOR_HIRED_TEXT", "Hired"},
                                 {"TACTICAL_ADVISOR", "Tactician"}})
            say(key, text);
        sim.state.crystals = 1000;
        sim.state.advisorClock = false; // the times shown are the ones a test sets
    }
    sim::SimElementPtr open() { return root = openPopup(PopupHireAdvisors::id, false); }
    std::string card(int k) const { return "Body.Item_" + std::to_string(k); }
    bool hired(int k) const { return at(root, card(k) + ".HiredText")->visible && !at(root, card(k) + ".HireButton")->visible; }
    std::string strip(int k, const char* part) const { return textAt(root, card(k) + ".HireInfo.AlignContainer." + part); }
    void hostReports(bool hire, BaseAdvisor::Kind kind) {
        sim.gameState.reportEvent("advisor", [hire, kind](gameapi_event_handler::Handler& e) {
            if (hire) e.onHireAdvisor(kind); else e.onFinishAdvisor(kind);
        });
        sim.frames(1, 0.05);
    }
    sim::SimElementPtr root;
};

TEST_F(PopupHireAdvisorsTest, FourCardsOnOfferForThirtyDaysAtTheirPrices) {
    ASSERT_TRUE(open());
    EXPECT_EQ(root->name, "PopupHireAdvisors");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(hired(k)) << k;
        EXPECT_TRUE(at(root, card(k) + ".InfoButton")->visible) << k;
        EXPECT_EQ(strip(k, "TimeText"), "30d") << k;
    }
    EXPECT_EQ(strip(1, "PriceText"), "100");
    EXPECT_EQ(strip(4, "PriceText"), "250");
    EXPECT_EQ(textAt(root, card(3) + ".NameText"), "Tactician");
    EXPECT_TRUE(sim.journal.contains("Material.loadAtlas(\"advisors_0\""));
}

TEST_F(PopupHireAdvisorsTest, AHostEventOfAKindRefreshesItsOwnCard) {
    ASSERT_TRUE(open());
    sim.state.tacticalAdvisor = true;
    sim.state.advisorTimeLeft[BaseAdvisor::atTactical] = 7200;
    sim.state.militaryAdvisor = true; // no event for it: its card stays
    hostReports(true, BaseAdvisor::atTactical);
    EXPECT_TRUE(hired(3));
    EXPECT_EQ(strip(3, "TimeText"), "2h 00m");
    EXPECT_FALSE(at(root, card(3) + ".HireInfo.AlignContainer.PriceText"));
    EXPECT_FALSE(hired(1));
    // the hire ends while the popup is on top: the offer comes back at the current price
    sim.state.tacticalAdvisor = false;
    sim.state.advisorPrice[BaseAdvisor::atTactical] = 220;
    hostReports(false, BaseAdvisor::atTactical);
    EXPECT_FALSE(hired(3));
    EXPECT_EQ(strip(3, "PriceText"), "220");
}

TEST_F(PopupHireAdvisorsTest, ThirtyDaysLeftShowDaysHoursAndMinutesWrittenOnlyAsTheMinuteChanges) {
    sim.state.militaryAdvisor = true;
    sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] = 30 * 86400;
    ASSERT_TRUE(open());
    const std::string path = card(1) + ".HireInfo.AlignContainer.TimeText";
    EXPECT_EQ(textAt(root, path), "30d 00h 00m");
    const int written = at(root, path)->textPart->changes;
    for (int i = 0; i < 20; ++i) { // ten seconds, twenty looks
        sim.state.advisorTimeLeft[BaseAdvisor::atMilitary] -= 0.5;
        sim.frames(1, 0.5);
    }
    EXPECT_EQ(textAt(root, path), "29d 23h 59m");
    EXPECT_EQ(at(root, path)->textPart->changes, written + 1);
}

TEST_F(PopupHireAdvisorsTest, AHireTakesCrystalsAndTheCardFollowsTheHostsEvent) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(sim.pages.tap(card(2) + ".HireButton"));
    EXPECT_EQ(sim.journal.count("buyAdvisorTimeForCrystals(1)"), 1u);
    EXPECT_EQ(sim.state.crystals, 850);
    // the card changed on the host's report, which came after the call
    EXPECT_TRUE(hired(2));
    EXPECT_EQ(strip(2, "TimeText"), "30d 00h 00m");
}

TEST_F(PopupHireAdvisorsTest, ShortOfCrystalsAsksForThemAndARefusalWithEnoughDoesNothing) {
    sim.state.crystals = 150;
    ASSERT_TRUE(open());
    ASSERT_TRUE(sim.pages.tap(card(3) + ".HireButton")); // 200
    settle();
    ASSERT_TRUE(sim.pages.isOpen("scripts/ui/PopupNoResources"));
    const auto& shortage = buffer().BufferNoResources;
    EXPECT_EQ(shortage.resourcesType, UIBuffer::BufferNoResourcesConst::resTypeCrystal);
    EXPECT_EQ(shortage.resourcesCount, 50);
    EXPECT_EQ(shortage.actionType, UIBuffer::BufferNoResourcesConst::actTypeHireAdvisors);
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupShopListClon::id));
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/PopupNoResources"));
    sim.pages.closePopupFromScript();
    settle();

    sim.state.advisorHireRefused[BaseAdvisor::atMilitary] = true;
    const auto before = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(card(1) + ".HireButton"));
    settle();
    EXPECT_EQ(sim.journal.count("buyAdvisorTimeForCrystals", before), 0u);
    EXPECT_EQ(sim.journal.count("showPopupFromScript", before), 0u);
}

TEST_F(PopupHireAdvisorsTest, WhileAnInformationPopupIsOnTopNoCardChangesAndOnReturnOnlyItsCardIs) {
    // an information popup that comes and goes through the popup stack, as the real one will
    auto log = std::make_shared<std::vector<std::string>>();
    sim.game().state<ScreenRegistry>().add(PopupAdvisorInformation::id, [log] {
        return std::make_shared<TestPopup>("PopupAdvisorInformation", PopupLook{}, log);
    });
    ASSERT_TRUE(open());
    ASSERT_TRUE(sim.pages.tap(card(2) + ".InfoButton"));
    settle();
    EXPECT_EQ(buffer().BufferAdvisorsType.curType, 2);
    ASSERT_TRUE(sim.pages.isOpen(PopupAdvisorInformation::id));
    sim.state.militaryAdvisor = sim.state.financialAdvisor = true;
    hostReports(true, BaseAdvisor::atMilitary);
    hostReports(true, BaseAdvisor::atFinancial);
    EXPECT_FALSE(hired(1));
    EXPECT_FALSE(hired(2));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    ASSERT_FALSE(sim.pages.isOpen(PopupAdvisorInformation::id));
    EXPECT_TRUE(hired(2));
    EXPECT_FALSE(hired(1)); // missed while it did not listen
    // listening again
    hostReports(true, BaseAdvisor::atMilitary);
    EXPECT_TRUE(hired(1));
}

} // namespace
