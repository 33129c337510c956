/*
 * Takes the loading overlay through its life: created under a parent element, fed with percents or
 * download sizes, then hidden and destroyed. What the player would see is read from the element
 * tree by path, while the tip key, the download flag and the finish step come from the shared
 * Loading state. That state holds one overlay at a time, so a new one replaces the last. Calls
 * that arrive before an overlay exists, or after it or its parent has gone, must not touch a dead
 * element.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/SimFixture.h"
#include "uikit/Loading.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Needs no page: a root and a plain parent element are enough to hang the overlay on.
class LoadingTest : public SimTest {
protected:
    void SetUp() override {
        // The overlay is later expected to have this same size, 1136 x 640.
        UITools::createRoot("PageRoot", 0, {1136, 640});
        parent = sim::asSim(game().host.ui->create("Screen", true));
    }
    sim::SimElementPtr at(const std::string& path) const { return sim::asSim(parent->getChildByPath(path)); }
    std::string progressText() const {
        auto t = at("LoadingContainer.BarBg.ProgressBanner.ProgressText");
        return t ? t->textPart->text : "<none>";
    }
    double bannerX() const { return at("LoadingContainer.BarBg.ProgressBanner")->position.x; }
    std::string tipText() const { return at("LoadingContainer.TipsBg.TipText")->textPart->text; }

    sim::SimElementPtr parent;
};

TEST_F(LoadingTest, AnOverlayTakesItsTipAndBackgroundFromTheSeededGenerator) {
    sim.localization.set(0, "LOADING_TIP_001", "first tip");
    std::set<std::string> tips;
    // If the 23 tips are equally likely, 200 draws miss one of them in only about 0.3 % of runs.
    for (int i = 0; i < 200; ++i) {
        Loading::createAndShow(parent, nullptr);
        // Collects keys instead of shown texts, because only the first tip is given a text here.
        tips.insert(Loading::state().mTipIDS);
    }
    // one overlay at a time: each new one took the last one's place and atlases
    EXPECT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(sim.materials.count("loading_0"), 1);
    EXPECT_EQ(tips.size(), 23u);
    EXPECT_TRUE(tips.count("LOADING_TIP_001") && tips.count("LOADING_TIP_023"));
    // The last tip drawn may be one without a text, so the expected value goes through the same
    // lookup.
    EXPECT_EQ(tipText(), UITools::getString(Loading::state().mTipIDS));
    EXPECT_TRUE(at("LoadingContainer")->visible);
    EXPECT_EQ(at("LoadingContainer")->layer, 10000);
    EXPECT_EQ(at("LoadingContainer")->size, Vec2(1136, 640));
    EXPECT_EQ(progressText(), "0%");

    // a background number given wins
    Loading::create(parent, nullptr, 1);
    EXPECT_EQ(sim.materials.count("loading_1"), 1);
    EXPECT_FALSE(at("LoadingContainer")->visible); // created hidden
    // Has to give back the atlas of the replaced overlay as well as that of the current one.
    Loading::destroy();
    EXPECT_EQ(sim.materials.count("loading_0"), 0);
    EXPECT_EQ(sim.materials.count("loading_1"), 0);
    EXPECT_TRUE(parent->children.empty());
}

TEST_F(LoadingTest, TheBarShowsThePercentAsReceivedWithTheBannerAtItsEnd) {
    Loading::createAndShow(parent, nullptr);
    // The bar is 411 wide and centred on 0, so it starts at -205.5. The banner stands 8 to the
    // left of the filled end: 37 % gives -205.5 + 152.07 - 8 = -61.43. At 1 % the same sum gives
    // -209.39, which is held at -205.5.
    const struct {
        double percent;
        std::string text;
        double bannerX; // the banner's left edge, from the centre of the bar
    } cases[] = {
        {0, "0%", -205.5},         // at the bar's left end
        {1, "1%", -205.5},         // not left of it
        {37, "37%", -205.5 + 411 * 0.37 - 8},
        {37.5, "37.5%", -205.5 + 411 * 0.375 - 8},
        {100, "100%", 205.5 - 8}, // 8 to the left of the right end
    };
    for (const auto& c : cases) {
        Loading::setProgress(c.percent);
        EXPECT_EQ(progressText(), c.text);
        EXPECT_EQ(at("LoadingContainer.BarBg.Bar")->barPart->progress, c.percent);
        EXPECT_DOUBLE_EQ(bannerX(), c.bannerX) << c.text;
        EXPECT_EQ(at("LoadingContainer.BarBg.ProgressBanner")->position.y, -12);
    }
}

TEST_F(LoadingTest, DownloadModeShowsMegabytesAndGivesTheTipBack) {
    sim.localization.set(0, "DOWNLOADING_TIP", "downloading");
    Loading::createAndShow(parent, nullptr);
    const std::string tip = tipText();
    // Megabytes are millions of bytes, cut and not rounded to one decimal: 123.456789 shows as
    // 123.4.
    Loading::startDownloading(123456789);
    EXPECT_EQ(tipText(), "downloading");
    EXPECT_EQ(progressText(), "0Mb/123.4Mb");
    // Half of the total is 61.728 million bytes, shown as 61.7. The banner follows the percent as
    // it does outside download mode.
    Loading::setDownloadProgress(50);
    EXPECT_EQ(progressText(), "61.7Mb/123.4Mb");
    EXPECT_DOUBLE_EQ(bannerX(), -205.5 + 411 * 0.5 - 8);
    // Brings back the tip that was shown before the download and starts the bar again from 0 %.
    Loading::finishDownloading();
    EXPECT_EQ(tipText(), tip);
    EXPECT_EQ(progressText(), "0%");
    EXPECT_FALSE(Loading::state().isDownloading);
}

TEST_F(LoadingTest, TheIdleSweepRisesFromZeroAndStartsAgain) {
    Loading::createAndShow(parent, nullptr);
    // The calls add up from one check to the next, since the counter is never reset between them.
    auto barAfter = [&](int calls) {
        for (int i = 0; i < calls; ++i) Loading::update();
        return at("LoadingContainer.BarBg.Bar")->barPart->progress;
    };
    // Eight calls move the counter by 1, and the bar shows the counter less 20, kept within 0 to
    // 100. So 160 calls give 20 and an empty bar, 40 more give 25 and 5 %.
    EXPECT_EQ(barAfter(160), 0);  // counter 20
    EXPECT_EQ(barAfter(40), 5);   // 25
    EXPECT_EQ(barAfter(760), 100); // 120, held at 100
    // 160 of these calls take the counter from 120 to 140, and the extra one pushes it past the
    // end.
    EXPECT_EQ(barAfter(161), 0);  // past 140 it starts from 0
}

TEST_F(LoadingTest, WithoutAnOverlayNothingChanges) {
    // Anything the calls below did to the host would appear in the journal after this mark.
    const auto mark = sim.journal.mark();
    Loading::setProgress(50);
    Loading::changeSize({100, 100});
    Loading::setTipText("x");
    Loading::update();
    Loading::setDownloadProgress(10);
    EXPECT_TRUE(sim.journal.since(mark).empty());

    Loading::createAndShow(parent, nullptr);
    Loading::changeSize({800, 600});
    EXPECT_EQ(at("LoadingContainer")->size, Vec2(800, 600));
    // Kept from before the destroy, because the path no longer leads to the element afterwards.
    auto root = at("LoadingContainer");
    Loading::destroy();
    Loading::changeSize({100, 100});
    Loading::setProgress(20);
    EXPECT_FALSE(root->valid);
}

TEST_F(LoadingTest, HideRunsTheStepAndKeepsIt) {
    int ran = 0;
    Loading::createAndShow(parent, [&] { ++ran; });
    Loading::hide();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(at("LoadingContainer")->visible);
    EXPECT_TRUE(Loading::state().mFinishCallback);
    // hidden and destroyed again after its page's tree went: no element is used twice
    game().host.ui->remove(parent);
    Loading::hide();
    Loading::destroy();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(sim.materials.count("loading_0"), 0);
}

TEST_F(LoadingTest, HideAndDestroyOnlyAsksForTheFade) {
    Loading::createAndShow(parent, nullptr);
    // Set after the overlay is shown, so that only what the next call does is compared.
    const auto mark = sim.journal.mark();
    Loading::hideAndDestroy();
    EXPECT_EQ(sim.journal.since(mark), std::vector<std::string>{"pageFadeIn(0)"});
    // The overlay is still in the tree: this call only requests the fade and removes nothing
    // itself.
    EXPECT_TRUE(at("LoadingContainer"));
}

} // namespace
