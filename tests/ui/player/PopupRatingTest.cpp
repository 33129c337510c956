// The ratings window over the own-base page: the achievements as the host keeps them, the summary of
// completed tiers, a claim with what it changes on the page, and the players tab reached by its path.

#include <string>
#include <vector>

#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimState.h"
#include "support/Allocations.h"
#include "ui/pages/HUDFixture.h"
#include "ui/player/PopupRating.h"

using namespace starbase;

namespace {

// Fills the simulated host with achievements, opens the ratings window over the page and compares
// both with the figures given. The data must be in place first: give replaces the host's rows,
// openRatings then shows page and window, and at, textAt and row find the elements. A claim goes
// from the row's button to the host, and its results are read in the row, the summary and the
// page's counters. Frames are run where something moves or rolls, and left out where a change must
// be immediate.
constexpr const char* kList = "Body.TabContent.ScrollerScaledBg.Scroller._container.";

class PopupRatingTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        // The raider has a description only for tier 2 and the builder only a general one, so both
        // ways of finding the text are used.
        for (auto [key, text] : {std::pair{"ACHIEVEMENT_BUILDER_DESC", "Build &value"},
                                 {"ACHIEVEMENT_RAIDER_DESC_2", "Raid &value bases"}, {"ACHIEVEMENT_RAIDER_HEADER", "Raider"}})
            sim.localization.set(0, key, text);
        sim.state.crystals = 100;
        sim.state.exp = 50;
    }
    // Achievements of these stars: the first has no description of its own; tier t's figures are t+1 times.
    void give(const std::vector<int>& stars, int waitingAt = -1, int waiting = 1) {
        auto& rows = sim.gameState.achievements.rows;
        rows.clear();
        const char* names[] = {"raider", "builder", "hero", "miner"};
        for (std::size_t i = 0; i < stars.size(); ++i) {
            sim::SimAchievement a;
            a.name = names[i % 4];
            a.stars = stars[i];
            a.progress = 1234;
            a.percent = 40;
            // The default of -1 matches no index, so no row then has a reward waiting.
            a.waiting = static_cast<int>(i) == waitingAt ? waiting : 0;
            // The three figures are goal, experience and crystals: the second tier gets 4000, 20
            // and 10.
            for (int t = 0; t < 3; ++t) a.tiers[static_cast<std::size_t>(t)] = {2000 * (t + 1), 10 * (t + 1), 5 * (t + 1)};
            rows.push_back(a);
        }
    }
    void openRatings() {
        openAndShow();
        sim.frames(20, kFrame);
        sim.pages.showPopupFromScript(PopupRating::id, 15000);
        sim.frames(10, kFrame);
    }
    // Gives null when the window is closed or the path finds nothing, which lets the tests assert
    // that an element is absent.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupRating::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    // A missing element or one without text gives a fixed word, so a comparison fails with a
    // message instead of reading through null.
    std::string textAt(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // Row numbers start at 1, while give's index and the host's claim index start at 0.
    std::string row(int n) const { return std::string(kList) + "Item_" + std::to_string(n); }
    std::string summary() const { return textAt("Body.TabContent.InfoScaledBg.BarBgImage.Text"); }
    double summaryBar() const { return at("Body.TabContent.InfoScaledBg.BarBgImage.Bar")->barPart->progress; }
};

TEST_F(PopupRatingTest, TheSummaryCountsTheStars) {
    struct Case {
        std::vector<int> stars;
        const char* text;
        double percent;
    };
    // Each achievement has three tiers: 1 + 0 + 3 + 2 = 6 stars of 4 * 3 = 12, or 50 %. An empty
    // list is still shown out of 3.
    const Case cases[] = {{{1, 0, 3, 2}, "6/12", 50}, {{}, "0/3", 0}, {{3}, "3/3", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        give(c.stars);
        openRatings();
        EXPECT_EQ(summary(), c.text);
        EXPECT_EQ(summaryBar(), c.percent);
        EXPECT_FALSE(at(row(static_cast<int>(c.stars.size()) + 1)));
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(10, kFrame);
    }
}

TEST_F(PopupRatingTest, ARowsStarsTextsAndBar) {
    give({1, 0, 3, 2});
    openRatings();
    // one star, no description of its own: the tier's, tier 2
    EXPECT_EQ(textAt(row(1) + ".CaptionText"), "Raider");
    EXPECT_EQ(textAt(row(1) + ".DescriptionText"), "Raid 4,000 bases");
    EXPECT_TRUE(at(row(1) + ".Star1Image")->visible);
    EXPECT_FALSE(at(row(1) + ".Star2Image")->visible);
    // No stars yet, so the first tier's goal of 2000 goes into the builder's general description.
    EXPECT_EQ(textAt(row(2) + ".DescriptionText"), "Build 2,000");
    EXPECT_EQ(textAt(row(2) + ".BarBgImage.Text"), "1,234/2,000");
    EXPECT_EQ(at(row(2) + ".BarBgImage.Bar")->barPart->progress, 40);
    // three stars: a full bar without asking the host, and the last tier's figures
    EXPECT_EQ(sim.gameState.achievements.percentsAsked, 3);
    EXPECT_EQ(at(row(3) + ".BarBgImage.Bar")->barPart->progress, 100);
    EXPECT_TRUE(at(row(3) + ".Star3Image")->visible);
    EXPECT_EQ(textAt(row(3) + ".ExpValueText"), "30");
    EXPECT_EQ(textAt(row(3) + ".CrystalValueText"), "15");
    EXPECT_FALSE(at(row(3) + ".ClaimButton")->visible);
    // the tab cannot be pressed, the list's slider only shows
    EXPECT_TRUE(at(PopupRating::AchievementsTab)->disabled);
    EXPECT_TRUE(at(PopupRating::AchievementsTab + std::string(".SelectImage"))->visible);
    EXPECT_TRUE(at(RatingsTabAchievements::SliderPath)->disabled);
}

TEST_F(PopupRatingTest, AClaim) {
    give({1, 0, 3, 2}, 0);
    openRatings();
    EXPECT_EQ(text("Screen.RightButtonsGroup.ButtonTop.NewBannerImage.NewText"), "1");
    ASSERT_TRUE(at(row(1) + ".ClaimButton")->visible);
    // The button stands in place of the bar while a reward waits; the claim swaps them back.
    ASSERT_FALSE(at(row(1) + ".BarBgImage")->visible);
    ASSERT_TRUE(sim.pages.tap(row(1) + ".ClaimButton"));
    EXPECT_TRUE(sim.journal.contains("AchievementsHelper.claimReward(0)"));
    EXPECT_EQ(counter("CrystalsButton"), "110"); // at once: tier 2's 10
    // Read before any frame has run: 50 + 20 = 70 is reached only by rolling.
    EXPECT_NE(counter("ProfileButton"), "70");   // the experience rolls on
    sim.frames(30, kFrame);
    EXPECT_EQ(counter("ProfileButton"), "70");
    EXPECT_FALSE(el("Screen.RightButtonsGroup.ButtonTop.NewBannerImage")->visible);
    EXPECT_EQ(summary(), "7/12");
    EXPECT_TRUE(at(row(1) + ".Star2Image")->visible);
    EXPECT_FALSE(at(row(1) + ".ClaimButton")->visible);
    EXPECT_TRUE(at(row(1) + ".BarBgImage")->visible);
}

TEST_F(PopupRatingTest, AClaimThatLeavesATierWaitingKeepsTheButton) {
    // Two tiers wait on the second row and a claim takes one, so its stars go from 1 to 2 and a
    // reward remains.
    give({0, 1}, 1, 2);
    openRatings();
    ASSERT_TRUE(sim.pages.tap(row(2) + ".ClaimButton"));
    EXPECT_TRUE(at(row(2) + ".ClaimButton")->visible);
    EXPECT_FALSE(at(row(2) + ".BarBgImage")->visible);
    EXPECT_EQ(summary(), "2/6");
}

TEST_F(PopupRatingTest, ThePlayersTabByItsPath) {
    give({1});
    openRatings();
    auto window = sim.game().state<ScreenRegistry>().find<PopupRating>(PopupRating::id);
    ASSERT_TRUE(window);
    window->onButtonClicked(PopupRating::PlayersTab);
    // Both tabs name their rows Item_n, so the missing claim button, not a missing row, shows that
    // the list has changed.
    EXPECT_FALSE(at(row(1) + ".ClaimButton")); // the achievements have gone
    EXPECT_TRUE(at(row(2) + ".SelectImage"));
    EXPECT_FALSE(at(row(1) + ".SelectImage"));
    EXPECT_EQ(textAt(row(2) + ".PlayerText"), "Player 2");
    EXPECT_EQ(textAt(row(2) + ".CorporationText"), "NONE");
    EXPECT_EQ(textAt(row(1) + ".CorporationText"), "Corporation 1");
    EXPECT_FALSE(at(PopupRating::AchievementsTab)->disabled);

    // WHERE AM I: to the end at 120 % a second
    auto list = at(RatingsTabPlayers::ScrollerPath);
    ASSERT_TRUE(sim.pages.tap("Body.TabContent.MeButton"));
    sim.frame(0.5);
    EXPECT_EQ(list->scrollerPart->getScrollPercent(), 60);
    sim.frame(0.5);
    // Another 60 % would make 120; the scroll stops at 100 and the next frame leaves it there.
    EXPECT_EQ(list->scrollerPart->getScrollPercent(), 100);
    sim.frame(0.5);
    EXPECT_EQ(list->scrollerPart->getScrollPercent(), 100);
}

// Built, the list asks nothing of a steady frame.
TEST_F(PopupRatingTest, SteadyFramesWithTheListOpenAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    give({1, 0, 3, 2, 1, 0, 2, 3}, 2);
    openRatings();
    // Lets the opening finish outside the count, which covers only the 60 frames after it.
    sim.frames(10, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u);
}

} // namespace
