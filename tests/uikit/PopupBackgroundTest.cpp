// The dimmed background under the popups: its grid, its strength and the base's draw limits.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"

namespace {

// Opens and closes popups in the simulated host and reads back the shared background's response:
// the alpha of its picture, the length of its grid lines and the layer limits sent to the
// renderer. The tests step time by hand with sim.frame, so the strength can be checked in the
// middle of a fade. One test drives a PopupBackground directly, without the page stack, to call it
// before its creation and after its destruction.
class PopupBackgroundTest : public UiTest {
protected:
    void SetUp() override {
        addPage("TestPage");
        addPopup("A", Vec2{610, 388});
        addPopup("B", Vec2{400, 300});
        addPopup("Full", {{400, 300}, std::nullopt, true});
        openPage();
    }
    sim::SimElementPtr part(const std::string& path) { return sim::asSim(backgroundRoot()->getChildByPath(path)); }
    double pictureAlpha() { return part("BackgroundScaledBg")->alpha; }
    // Counts calls since the test began, so the tests compare running totals: hiding the base and
    // showing it again makes 2.
    int thresholdCalls() { return static_cast<int>(sim.journal.count("RenderHelper.setLayerThresholds")); }
};

TEST_F(PopupBackgroundTest, TheGridIsCentredOnTheScreen) {
    EXPECT_FALSE(backgroundRoot()); // made with the first popup
    addPage("Still");
    open("Still"); // a screen that is no Popup over the page: nothing animates, so the background stays at rest
    ASSERT_TRUE(backgroundRoot());
    auto vertical = part("VecCon");
    auto horizontal = part("HorCon");
    ASSERT_EQ(vertical->children.size(), 11u);
    ASSERT_EQ(horizontal->children.size(), 16u);
    EXPECT_EQ(part("VecCon.VerLine_1")->position, Vec2(68, 0));
    EXPECT_EQ(part("VecCon.VerLine_11")->position, Vec2(1068, 0));
    EXPECT_EQ(part("VecCon.VerLine_1")->size, Vec2(6, 640));
    EXPECT_EQ(part("HorCon.HorLine_1")->position, Vec2(0, 20));
    EXPECT_EQ(part("HorCon.HorLine_16")->position, Vec2(0, 620));
    EXPECT_EQ(part("HorCon.HorLine_1")->size, Vec2(1136, 6));
    EXPECT_DOUBLE_EQ(part("HorCon.HorLine_3")->alpha, 0.1);
    EXPECT_TRUE(part("HorCon.HorLine_3")->imagePart->nearest);
    EXPECT_EQ(part("BackgroundScaledBg")->imagePart->picture, "hud_popup_bg.png");
    EXPECT_EQ(part("BackgroundScaledBg")->size, Vec2(1136, 640));

    // at rest nothing shows and the lines are at 1 % of their length
    EXPECT_EQ(pictureAlpha(), 0);
    // Each container shrinks only along its lines: 640 becomes 6.4 here while the width stays
    // 1136.
    EXPECT_EQ(vertical->scaledSize, Vec2(1136, 6.4));
    EXPECT_EQ(horizontal->scaledSize, Vec2(11.36, 640));
}

TEST_F(PopupBackgroundTest, ItFollowsTheFirstPopupOnly) {
    open("A");
    // The strength is already 0.005 before a frame has run. It then gains 5 per second, so 0.1 s
    // brings it to 0.505, and the picture's alpha is 0.8 times that.
    EXPECT_NEAR(pictureAlpha(), 0.8 * 0.005, 1e-9);
    sim.frame(0.1);
    EXPECT_NEAR(pictureAlpha(), 0.8 * 0.505, 1e-9);
    EXPECT_NEAR(part("VecCon")->scaledSize.y, 640 * 0.505, 1e-9);
    sim.frame(0.1);
    const double atRest = pictureAlpha();
    EXPECT_NEAR(atRest, 0.8 * 1.005, 1e-9); // the last step runs past 1

    open("B");
    settle();
    EXPECT_EQ(pictureAlpha(), atRest);
    sim.pages.tap("CloseButton");
    settle();
    EXPECT_EQ(pictureAlpha(), atRest);

    // A is the last popup, so this close does start the fade: 0.495 after 0.1 s, then exactly 0
    // rather than the -0.005 the steps add up to.
    sim.pages.tap("CloseButton");
    sim.frame(0.1);
    EXPECT_NEAR(pictureAlpha(), 0.8 * (1 - 0.505), 1e-9);
    sim.frame(0.1);
    EXPECT_EQ(pictureAlpha(), 0);
    EXPECT_EQ(part("HorCon")->scaledSize, Vec2(11.36, 640));
    EXPECT_EQ(thresholdCalls(), 0); // at 0.8 the base is never hidden
}

TEST_F(PopupBackgroundTest, FullOpacityHidesTheBasePast95Percent) {
    open("Full");
    // Three steps of 0.25 on top of 0.005 give 0.755, still under the limit of 0.95; the fourth
    // passes it.
    sim.frames(3, 0.05);
    EXPECT_EQ(thresholdCalls(), 0); // 0.755
    sim.frame(0.05);
    EXPECT_EQ(thresholdCalls(), 1); // 1.005
    EXPECT_TRUE(sim.journal.contains("RenderHelper.setLayerThresholds(14000, 2147483647)"));
    EXPECT_TRUE(sim.journal.containsLog("setDisabledBaseVisible1: 14000, 2147483647"));
    sim.frames(3, 0.05);
    EXPECT_EQ(thresholdCalls(), 1); // no change, no call

    sim.pages.tap("CloseButton"); // starts at 0.995: still hidden
    EXPECT_EQ(thresholdCalls(), 1);
    // One step down from 0.995 gives 0.745, under 0.95, so the lower layer limit is lifted.
    sim.frame(0.05);
    EXPECT_EQ(thresholdCalls(), 2);
    EXPECT_TRUE(sim.journal.contains("RenderHelper.setLayerThresholds(-2147483647, 2147483647)"));
    EXPECT_TRUE(sim.journal.containsLog("setDisabledBaseVisible2: -2147483647, 2147483647"));
    EXPECT_EQ(sim.render.minLayer, -2147483647);
}

// The base must not stay hidden when its background is destroyed without a fade. The three calls
// are hide, show again and hide by the new background.
TEST_F(PopupBackgroundTest, ThePageGoingAwayLetsTheBaseBeDrawnAgain) {
    open("Full");
    settle();
    EXPECT_EQ(sim.render.minLayer, 14000);
    openPage(); // the popup, the background and the page go; a new background comes
    EXPECT_EQ(sim.render.minLayer, -2147483647);
    open("Full");
    settle();
    EXPECT_EQ(sim.render.minLayer, 14000); // the new background hides the base again
    EXPECT_EQ(thresholdCalls(), 3);
}

TEST_F(PopupBackgroundTest, StrengthBeforeCreateOrAfterDestroyChangesNothing) {
    auto bg = std::make_shared<PopupBackground>();
    // Full opacity set before onCreate is kept: the first setAlpha(1) after it hides the base.
    bg->setFullOpacity(true);
    bg->setAlpha(1);
    EXPECT_EQ(thresholdCalls(), 0);
    bg->onCreate({1136, 640}, {});
    bg->setAlpha(1);
    EXPECT_EQ(thresholdCalls(), 1);
    // Destroying at full strength must restore the limits itself, which is the second call.
    bg->onDestroy();
    EXPECT_EQ(thresholdCalls(), 2);
    EXPECT_FALSE(bg->mIsValid);
    bg->setAlpha(1);
    EXPECT_EQ(thresholdCalls(), 2);
}

TEST_F(PopupBackgroundTest, ItLoadsTheHudAtlasesWhileAHudPageIsLoadedButNotOpen) {
    addPage("HUD", [](TestPage& p, Vec2) { p.mIsValid = true; });
    addPage("Galaxy");
    openPage("HUD"); // open and built: the page has the atlases itself
    EXPECT_EQ(sim.materials.count("hud_0"), 0);
    open("A");
    EXPECT_EQ(sim.materials.count("hud_0"), 0);
    openPage("Galaxy");
    open("A");
    EXPECT_TRUE(sim.journal.containsLog(" *** PopupBackground.onCreate() Loading HUD atlases"));
    EXPECT_EQ(sim.materials.count("hud_0"), 1);
    EXPECT_EQ(sim.materials.count("hud_1"), 1);
    // Opening the page again destroys the background, which gives up its atlases. The next one
    // loads them anew, so loads reaches 2 while the count held is 1.
    openPage("Galaxy");
    EXPECT_EQ(sim.materials.count("hud_0"), 0);
    open("A");
    EXPECT_EQ(sim.materials.count("hud_0"), 1);
    EXPECT_EQ(sim.materials.loads("hud_0"), 2);
    openPage("HUD");
    open("A");
    EXPECT_EQ(sim.materials.count("hud_0"), 0);
}

} // namespace
