// The guest-base page: another player's base with its figures read once at the build, and the way home.

#include <gtest/gtest.h>

#include <string>

#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimUI.h"
#include "ui/pages/GuestHUD.h"
#include "ui/pages/HUDFixture.h"
#include "uikit/ScreenIds.h"

using namespace starbase;

namespace {

// Visits another player's base and checks the figures shown, the banners that switch between
// amount and percent, and the way back to the own page. The fixture fills the guest's data in the
// simulated host, and visit opens the page and runs the frames that load and build it. The page
// reads its figures once, at the build, so a test must change them before visit for the change to
// show. One test holds the loading back on purpose, to see the page before it is built.
class GuestHUDTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        auto& g = sim.state.guest;
        g.name = "Visitor";
        g.rank = 7;
        g.trophies = 4321;
        g.crystals = 1234567;
        g.resources[0] = 2000;
        // 2000 of 5000 gives the 40 % that the tests expect on the first banner.
        g.capacity[0] = 5000;
        g.resources[1] = 300;
        // A capacity of zero makes the share a division by zero unless it is handled; the page
        // must show 0 %.
        g.capacity[1] = 0;
        sim.state.guestScene.push_back({"headquarters", {20, 20}, 4});
    }
    void visit() {
        sim.pages.gotoPageFromScriptWithParam(GuestHUD::id, 10000, InitPageType::tGuestDoruVizu, "p42", -1, -1, "");
        // Two frames, because the page is not built by the opening call alone: the base has to
        // load during a frame.
        sim.frames(2, kFrame);
    }
};

TEST_F(GuestHUDTest, TheVisitedBaseShowsItsFiguresAndTheBannersToggleTheirTextOnly) {
    // Differs from the guest's name, so showing the wrong player would fail the check.
    sim.state.playerName = "Commander";
    visit();
    EXPECT_TRUE(sim.journal.inOrder({"log: requestGuestDoruVizu(p42)", "requestGuestDoruVizu(\"p42\")"}));
    EXPECT_EQ(counter("TitanButton"), "2,000");
    EXPECT_EQ(bar("TitanButton"), 40);
    // The first tap turns the amount into the percent and the second turns it back; the bar stays
    // at 40 throughout.
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
    EXPECT_EQ(counter("TitanButton"), "40%");
    EXPECT_EQ(bar("TitanButton"), 40);
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
    EXPECT_EQ(counter("TitanButton"), "2,000");
    // no capacity: 0 %
    ASSERT_TRUE(sim.pages.tap("Screen.EnergyButton"));
    EXPECT_EQ(counter("EnergyButton"), "0%");
    EXPECT_EQ(bar("EnergyButton"), 0);

    EXPECT_EQ(counter("CrystalsButton"), "1,234,567");
    EXPECT_EQ(bar("CrystalsButton"), 0);
    // the owner's, as the host answers while the guest base is loaded
    EXPECT_EQ(text("Screen.PlayerButton.PlayerNameText"), "Visitor");
    EXPECT_EQ(text("Screen.PlayerButton.PlayerLevelText"), "7");
    EXPECT_EQ(text("Screen.TrophieButton.ValueText"), "4,321");
    auto league = el("Screen.PlayerButton.LeagueBanner.IconImage");
    ASSERT_TRUE(league && league->imagePart);
    EXPECT_EQ(league->imagePart->picture, "");

    // figures are read once: a change on the host shows nothing
    sim.state.guest.resources[0] = 4000;
    sim.frames(5, kFrame);
    EXPECT_EQ(counter("TitanButton"), "2,000");
    // no map-object hooks: a selection does not reach the page
    EXPECT_FALSE(el("Screen.ObjectBaseUIContainer"));
    EXPECT_EQ(el("World")->children.size(), 1u);
}

TEST_F(GuestHUDTest, AShareThatDoesNotDivideShowsItsWholePercent) {
    // 2900 of 5000 is 58 %, but in doubles 0.58 * 100 comes out just under 58, so cutting off the
    // fraction would show 57.
    sim.state.guest.resources[0] = 2900;
    visit();
    EXPECT_EQ(bar("TitanButton"), 58);
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
    EXPECT_EQ(counter("TitanButton"), "58%");
}

TEST_F(GuestHUDTest, TouchesLightTheHighlightAndTheCameraDoesNotBounceThePage) {
    visit();
    auto highlight = el("Screen.HomeButton.AddImage");
    ASSERT_TRUE(highlight);
    ASSERT_TRUE(sim.pages.touch("Screen.HomeButton"));
    EXPECT_TRUE(highlight->visible);
    ASSERT_TRUE(sim.pages.untouch("Screen.HomeButton"));
    EXPECT_FALSE(highlight->visible);
    // Kept before the zoom event and compared five frames later, which gives a bounce time to move
    // the page.
    const Vec2 at = el("Screen")->position;
    sim.pages.cameraScaleEvent(0);
    sim.frames(5, kFrame);
    EXPECT_EQ(el("Screen")->position, at);
}

TEST_F(GuestHUDTest, BeforeTheBuildFramesOnlyAdvanceTheWorld) {
    // Keeps the base loading, so the page stays unbuilt; visit is not used because its two frames
    // are meant to complete the build.
    sim.scene.loadOnFrame = false;
    sim.pages.gotoPageFromScriptWithParam(GuestHUD::id, 10000, InitPageType::tGuestDoruVizu, "p42", -1, -1, "");
    sim.frame(kFrame);
    EXPECT_TRUE(sim.pages.gameUpdatedThisFrame());
    EXPECT_FALSE(el("Screen.TitanButton"));
    // A resize can come before the build, so its handling must not count on the banners being
    // there.
    sim.pages.resize({1000, 600});
    EXPECT_EQ(el("Screen")->size, (Vec2{1000, 600}));
    EXPECT_TRUE(sim.journal.contains("log: onChangeRootSize()"));
}

TEST_F(GuestHUDTest, HomeOpensTheOwnPageWithoutParametersAndTheGuestWorldGoes) {
    sim.state.scene.push_back({"titan_mine", {10, 10}, 1});
    visit();
    // Holding the root keeps the element alive after its page has gone, so that its valid flag can
    // still be read.
    const auto root = sim::asSim(sim.pages.page()->root);
    ASSERT_TRUE(sim.pages.tap("Screen.HomeButton"));
    sim.frames(2, kFrame);
    // The order matters: the guest world is shut down and its page closed before the own page
    // opens and requests its base.
    EXPECT_TRUE(sim.journal.inOrder({"gotoPageFromScript(\"scripts/ui/HUD\", 10000)", "gameShutdown()", "closed(\"scripts/ui/GuestHUD\")",
                                     "opened(\"scripts/ui/HUD\")", "requestOwnDoruVizu()"}));
    EXPECT_FALSE(root->valid);
    EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD);
    // With no parameters the own page falls back to requesting the player's own base.
    EXPECT_FALSE(sim.pages.page()->params.given);
    // the own base and its owner again
    EXPECT_FALSE(sim.state.guestLoaded);
    EXPECT_EQ(text("Screen.ProfileButton.PlayerNameText"), "Commander");
}

} // namespace
