/*
 * Runs the intro page inside the simulated host. A test opens the page, advances it in frames of
 * 0.25 s, then reads back picture positions, the logo's alpha and the host's journal. Expected
 * positions are kept once in reference units and multiplied by the page's scale, so one table
 * serves several screen sizes. The later tests follow the ways out of the page, into the tutorial
 * attack or back to the own base, and check that textures and overlays are released on the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/pages/HUDFixture.h"
#include "uikit/ScreenIds.h"
#include "ui/pages/Intro.h"
#include "ui/tutorial/TutorialPanel.h"

using namespace starbase;

namespace {

class IntroTest : public HUDTest {
protected:
    // The screen size has to be set before the page is requested, because the start positions are
    // scaled from it.
    void openIntro(Vec2 screen = {1136, 640}) {
        sim.state.screenSize = screen;
        sim.pages.gotoPageFromScriptWithParam(Intro::id, 10000, 0, "", 0, 0, "");
    }
    std::shared_ptr<Intro> intro() const { return game().state<ScreenRegistry>().find<Intro>(Intro::id); }
    // Children are indexed in drawing order: 0 to 9 are the moving pictures and 10 is the logo. An
    // index past the end throws instead of returning null.
    sim::SimElementPtr child(std::size_t i) const { return sim::asSim(sim.pages.page()->root)->children.at(i); }

    // Each of these must be loaded exactly once while the intro is open and be gone after it has
    // handed over to the battle page.
    static constexpr const char* kAtlases[] = {"intro_0", "intro_1", "intro_2", "popup_0", "helper_0", "hud_0", "hud_1"};
    // start and end of the ten moving pictures, in drawing order, in the reference screen
    struct Path {
        Vec2 start, end;
        bool afterMove;
    };
    static constexpr Path kPaths[] = {
        {{606, 384}, {530, 384}, false},   {{1435, 350}, {787, 350}, false}, {{1506, 507}, {912, 507}, true},
        {{1251, 203}, {266, 203}, true},   {{1258, 520}, {273, 520}, true},  {{1609, 494}, {624, 494}, true},
        {{1883, 507}, {898, 507}, true},   {{1187, 638}, {70, 638}, true},   {{1577, 425}, {180, 425}, true},
        {{2497, 680}, {399, 680}, true},
    };
};

TEST_F(IntroTest, PicturesStartScaledToTheScreen) {
    // The expected scale is the screen divided by a 1024 x 768 reference, each axis on its own:
    // 2048 / 1024 = 2 and 1536 / 768 = 2, while 1136 / 1024 = 1.109375 and 640 / 768 is about
    // 0.833. The second case would catch one factor being used for both axes.
    const struct {
        Vec2 screen, scale;
    } cases[] = {{{2048, 1536}, {2, 2}}, {{1136, 640}, {1.109375, 640.0 / 768}}};
    for (const auto& c : cases) {
        openIntro(c.screen);
        ASSERT_TRUE(sim.pages.page()->root);
        EXPECT_EQ(intro()->mPosScale, c.scale);
        for (std::size_t i = 0; i < std::size(kPaths); ++i) {
            EXPECT_EQ(child(i)->position, kPaths[i].start * c.scale) << i;
            EXPECT_EQ(child(i)->layer, static_cast<int>(i) + 1) << i;
        }
        // The background keeps its width of 1213 on both screens and takes its height from the
        // screen, so its size does not follow the position scale.
        EXPECT_EQ(child(0)->size, Vec2(1213, c.screen.y));
        EXPECT_EQ(child(9)->size.x, 1098);
        EXPECT_EQ(child(10)->name, "IntroLogo");
        EXPECT_EQ(child(10)->alpha, 0);
    }
}

TEST_F(IntroTest, TheBackgroundRestsAtItsEndWhileTheShipsDriftOn) {
    openIntro({2048, 1536});
    std::vector<double> alphas;
    // Collects the logo's alpha after each frame until the progress has passed 1, so the list
    // covers the whole fade-in and fade-out. The loop ends only because the progress may exceed 1.
    while (intro()->mPrcAnim <= 1) {
        sim.frame(0.25);
        alphas.push_back(child(10)->alpha);
    }
    sim.frame(0.25);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(child(i)->position, kPaths[i].end * 2) << i;
    const Vec2 ship = child(3)->position;
    // Ten more seconds: the first two pictures must not move at all, while the ship at index 3
    // keeps going left past its listed end.
    sim.frames(40, 0.25);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(child(i)->position, kPaths[i].end * 2) << i;
    EXPECT_LT(child(3)->position.x, ship.x);
    // A larger value means slower progress. The upper bound leaves room for one frame of growth
    // beyond 300, at 30 per second: 30 * 0.25 = 7.5, so up to 307.5 passes.
    EXPECT_GT(intro()->mPrcAnimSpeed, 299.0);
    EXPECT_LE(intro()->mPrcAnimSpeed, 300.0 + 30 * 0.25);

    // the logo came in and went again, never outside 0..1
    double highest = 0;
    for (double a : alphas) {
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1);
        highest = std::max(highest, a);
    }
    // Exact comparisons are intended: the alpha has to reach a full 1 and finish at a full 0, not
    // merely come close.
    EXPECT_EQ(highest, 1);
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(IntroTest, TheLogoHoldsStillAtHalfway) {
    openIntro();
    sim.frames(12, 0.25); // well into its fade-in
    auto page = intro();
    page->mPrcAnim = 0.5;
    page->mPrcAnimSpeed = 1e18; // the progress does not move
    const double alpha = child(10)->alpha;
    // Without this the comparison below would also pass for a logo that had never appeared.
    ASSERT_GT(alpha, 0);
    sim.frames(3, 0.25);
    EXPECT_EQ(child(10)->alpha, alpha);
}

TEST_F(IntroTest, TheTutorialsIntroStageLeadsToTheTutorialAttack) {
    sim.localization.set(0, "TUTORIAL_INTRO_MAIN_TEXT", "Welcome");
    // The building is recorded before the page opens, and its uid is expected later as the sixth
    // argument of the request for the battle page.
    auto starport = sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btStarPort, {4, 4});
    openIntro();
    EXPECT_TRUE(sim.journal.inOrder({"log: TutorialPanel.create(3)", "log: TutorialPanel.setParent(IntroRoot)",
                                     "log: TutorialPanel.nextStep(): step 1", "MusicManager.unmute()",
                                     "MusicManager.playTemp(\"intro_music\", true)"}));
    for (const char* atlas : kAtlases) EXPECT_EQ(sim.textures.loaded.count(atlas), 1u) << atlas;
    auto box = sim::asSim(sim.pages.page()->root->getChildByPath("TutorialPanel.HelperCon"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->visible);

    // a tap in the first 15 s does nothing
    sim.frames(59, 0.25);
    // 59 frames make 14.75 s, just short of the limit, and the next single frame reaches 15 s and
    // shows the text. The handler is called directly, so it is the page itself that has to ignore
    // the tap.
    intro()->onButtonClicked("TutorialPanel.Button");
    EXPECT_FALSE(box->visible);
    EXPECT_EQ(sim.journal.count("log: TutorialPanel.nextStep(): step 2"), 0u);
    sim.frame(0.25);
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(sim::asSim(box->getChild("MainText"))->textPart->text, "Welcome");

    ASSERT_TRUE(sim.pages.tap("TutorialPanel.Button"));
    EXPECT_TRUE(sim.journal.contains(
        "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, 9, \"\", 0, " + std::to_string(starport->uid) + ", \"\")"));
    EXPECT_TRUE(sim.journal.containsLog("TutorialPanel: removed"));
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/BattleHUD"));
    for (const char* atlas : kAtlases) EXPECT_EQ(sim.textures.loaded.count(atlas), 0u) << atlas;
}

// A new player who skips lands on the own base, which no longer sends them back here.
TEST_F(IntroTest, ASkipOnTheIntroLandsOnTheOwnBaseAndStaysThere) {
    sim.state.tutorialStep = 0;
    sim.state.canSkipTutorial = true;
    openIntro();
    // Marked after opening, so that the test's own request for the intro is not counted as being
    // sent back.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("TutorialPanel.SkipButton"));
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.state.tutorialCompleted);
    sim.frames(4, 0.25);
    EXPECT_TRUE(sim.pages.isOpen(ScreenIds::HUD));
    EXPECT_FALSE(sim.pages.isOpen(Intro::id));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam(\"scripts/ui/Intro\""), 0u);
    EXPECT_FALSE(TutorialPanel::exists());
}

TEST_F(IntroTest, TheZoomGestureDoesNothingHere) {
    openIntro();
    const Vec2 where = child(3)->position;
    const auto mark = sim.journal.mark();
    sim.pages.cameraScaleEvent(0);
    // The journal may hold the event itself and nothing else, which rules out any host call made
    // in answer to it.
    EXPECT_EQ(sim.journal.since(mark), std::vector<std::string>{"onCameraScaleEvent(0)"});
    EXPECT_EQ(child(3)->position, where);
}

// The own base's overlay is still recorded when the first-launch question sends a new player here.
TEST_F(IntroTest, TheFadeEndsCleanlyWithThePreviousPagesOverlayStillRecorded) {
    sim.state.tutorialStep = 0;
    // Holding back the scene load keeps the own base's loading overlay up, so its material is
    // still recorded when the intro takes over.
    sim.scene.loadOnFrame = false;
    openPage();
    EXPECT_EQ(sim.materials.count("loading_0"), 1);
    bool toIntro = false;
    // The check itself opens the intro as a side effect. Its result is carried out through a
    // captured variable so both can be asserted.
    sim.guard("isAttackTutorial", [&] { toIntro = tutorial_checker::isAttackTutorial(); });
    ASSERT_TRUE(toIntro);
    ASSERT_TRUE(sim.pages.isOpen(Intro::id));
    EXPECT_EQ(sim.materials.count("loading_0"), 0); // released by the intro

    sim.pages.pageFadeIn(0); // the host ends the own base's fade here
    // The fade of the earlier page ends after its overlay has already been released, and this must
    // still give one fade-out and leave no loading material behind.
    sim.frame(0.25);
    EXPECT_EQ(sim.journal.count("pageFadeOut(0)"), 1u);
    for (const char* atlas : {"loading_0", "loading_1", "loading_2", "loading_3"}) EXPECT_EQ(sim.materials.count(atlas), 0);
}

} // namespace
