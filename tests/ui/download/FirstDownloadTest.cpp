// The first-download page and the two idle loading panels beside the loading overlay.

#include <gtest/gtest.h>

#include <string>

#include "game/exports.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/SimFixture.h"
#include "ui/pages/ChangeBaseLoading.h"
#include "ui/download/Downloading.h"
#include "ui/download/FirstDownload.h"
#include "uikit/Loading.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Checks three loading displays: the first-download page, the clouds and fog shown on a change of
// base, and the megabyte bar. The page is opened through the host and its overlay driven by
// Loading. The two panels are built under a bare root element and moved on by direct calls, update
// for the clouds and setProgress for the bar. Both panels take a finish callback on creation,
// counted here to show when it runs, and must leave nothing under their parent once destroyed.
class FirstDownloadTest : public SimTest {
protected:
    // Looks the element up from the current page's root at every call, so it stays right after a
    // page switch; a page must be open.
    sim::SimElementPtr pageAt(const std::string& path) const {
        return sim::asSim(sim.pages.page()->root->getChildByPath(path));
    }
};

TEST_F(FirstDownloadTest, ShowsOnlyTheLoadingOverlayWithItsFixedTip) {
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    // Held until the end of the test, where it shows that the old root has become invalid.
    const auto root = sim::asSim(sim.pages.page()->root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "FDRoot");
    EXPECT_TRUE(pageAt("Screen.LoadingContainer")->visible);
    EXPECT_EQ(pageAt("Screen.LoadingContainer.TipsBg.TipText")->textPart->text, "Downloading content...");
    EXPECT_EQ(pageAt("World")->size, Vec2(0, 0));
    EXPECT_EQ(sim.journal.count("request"), 0u); // no base

    // the host drives the overlay; the page leaves events unhandled
    Loading::setProgress(40);
    EXPECT_EQ(pageAt("Screen.LoadingContainer.BarBg.ProgressBanner.ProgressText")->textPart->text, "40%");
    EXPECT_FALSE(sim.pages.page()->screen->onCustomPropEvent("Screen", UIProp::BUTTON, InputEvent::TOUCH, 0));
    // A new screen size must reach three places: the Screen element, the overlay inside it and the
    // root size kept in the UITools state.
    sim.pages.resize({1024, 768});
    EXPECT_EQ(pageAt("Screen")->size, Vec2(1024, 768));
    EXPECT_EQ(pageAt("Screen.LoadingContainer")->size, Vec2(1024, 768));
    EXPECT_EQ(game().state<UITools::State>().RootParam.size, Vec2(1024, 768));
    // a fade's end leaves the overlay in place
    sim.guard("onFadeInDone", [] { onPageFadeInDone(); });
    EXPECT_TRUE(pageAt("Screen.LoadingContainer"));
    EXPECT_EQ(sim.journal.count("pageFadeOut("), 0u);

    // the overlay goes with the page's root
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    EXPECT_FALSE(root->valid);
}

class ChangeBaseLoadingTest : public SimTest {
protected:
    void SetUp() override {
        parent = sim::asSim(UITools::createRoot("Screen", 0, {1136, 640}));
        // Only this picture is given a size of its own, which lets the test tell a size taken from
        // the picture from the 64 x 64 that cloud 2 is reckoned with.
        sim.materials.pictureSizes["cloud_01.png"] = {100, 50};
    }
    sim::SimElementPtr fog() const { return sim::asSim(parent->getChild("FogImage")); }
    sim::SimElementPtr cloud(int n) const { return sim::asSim(fog()->getChild("Cloud_" + std::to_string(n))); }
    sim::SimElementPtr parent;
};

TEST_F(ChangeBaseLoadingTest, CloudsCloseInAndTheFogComesInOverOneSecond) {
    int finished = 0;
    // An update before create must do nothing, since there is no fog or cloud to move yet.
    ChangeBaseLoading::update(0.5); // idle: nothing runs
    // Creation builds the fog hidden and takes hold of the material; the movement begins with
    // startShow.
    ChangeBaseLoading::create(parent, [&] { ++finished; });
    EXPECT_EQ(sim.materials.count("baseLoading_0"), 1);
    ASSERT_TRUE(fog());
    EXPECT_FALSE(fog()->visible);
    EXPECT_EQ(fog()->layer, 21000);
    EXPECT_EQ(fog()->size, Vec2(1136, 640));
    EXPECT_EQ(fog()->children.size(), 6u);
    EXPECT_EQ(cloud(1)->size, Vec2(200, 100)); // its picture's size x 2
    EXPECT_EQ(cloud(2)->size, Vec2(192, 192)); // 64 x 64 x 3
    EXPECT_EQ(cloud(4)->position, Vec2(-200, -200));

    ChangeBaseLoading::startShow();
    EXPECT_TRUE(fog()->visible);
    EXPECT_EQ(cloud(1)->size, Vec2(800, 400)); // four times at the start
    EXPECT_EQ(cloud(1)->alpha, 0);
    EXPECT_EQ(fog()->alpha, 0);
    ChangeBaseLoading::update(0.5);
    // Halfway the scale has gone from 4 to 2.5, so 200 x 100 becomes 500 x 250.
    EXPECT_EQ(cloud(1)->size, Vec2(500, 250));
    EXPECT_EQ(cloud(1)->alpha, 0.5);
    EXPECT_EQ(fog()->alpha, 0); // until the last quarter second
    ChangeBaseLoading::update(0.375);
    // The time is now 0.875 s. The fog's fade runs from 0.75 to 1, so its alpha is 0.125 / 0.25 =
    // 0.5.
    EXPECT_DOUBLE_EQ(fog()->alpha, 0.5);
    EXPECT_EQ(finished, 0);
    // This brings the time to exactly 1 s, where the callback runs; the further update must not
    // run it again.
    ChangeBaseLoading::update(0.125);
    EXPECT_EQ(finished, 1);
    ChangeBaseLoading::update(1);
    EXPECT_EQ(finished, 1);

    ChangeBaseLoading::startHide();
    // Hiding has no animation to wait for: the callback runs a second time within startHide, and
    // the fog is already invisible.
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(fog()->visible);
    ChangeBaseLoading::destroy();
    EXPECT_EQ(sim.materials.count("baseLoading_0"), 0);
    EXPECT_TRUE(parent->children.empty());
}

// Takes over the parent element built for the cloud tests and looks below the bar panel's own
// background image.
class DownloadingTest : public ChangeBaseLoadingTest {
protected:
    sim::SimElementPtr at(const std::string& path) const {
        return sim::asSim(parent->getChildByPath("DownloadingBgImage." + path));
    }
};

TEST_F(DownloadingTest, TheBarShowsMegabytesOfTheMaximum) {
    Downloading::createAndShow(parent, nullptr);
    EXPECT_EQ(at("BarBg.ProgressBanner.ProgressText")->textPart->text, "0/0Mb");
    EXPECT_EQ(parent->getChild("DownloadingBgImage")->getSize(), Vec2(1136, 640));
    // Without a maximum there is nothing to divide by, so the bar has to stay at 0.
    Downloading::setProgress(10); // no maximum yet
    EXPECT_EQ(at("BarBg.Bar")->barPart->progress, 0);
    Downloading::setProgress(30, 120);
    EXPECT_EQ(at("BarBg.Bar")->barPart->progress, 25);
    EXPECT_EQ(at("BarBg.ProgressBanner.ProgressText")->textPart->text, "30/120Mb");
    // The banner follows the bar's end: a quarter of the 411 wide bar is 102.75, and -205.5 +
    // 102.75 - 8 = -110.75.
    EXPECT_DOUBLE_EQ(at("BarBg.ProgressBanner")->position.x, -205.5 + 411 * 0.25 - 8);
    Downloading::setProgress(60); // the maximum is kept
    EXPECT_EQ(at("BarBg.Bar")->barPart->progress, 50);
    // In doubles 29 / 100 * 100 comes out just below 29, so the exact comparison also fails for a
    // share that is divided first and neither rounded nor corrected.
    Downloading::setProgress(29, 100); // a share that does not divide
    EXPECT_EQ(at("BarBg.Bar")->barPart->progress, 29);
    for (const char* additive : {"BarBg", "BarBg.ProgressBanner"}) EXPECT_TRUE(at(additive)->imagePart->additive);

    int finished = 0;
    Downloading::destroy();
    Downloading::create(parent, [&] { ++finished; });
    // Never shown, the panel must still run its finish callback once when hidden, and take its
    // elements with it.
    Downloading::hideAndDestroy();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(parent->children.empty());
}

} // namespace
