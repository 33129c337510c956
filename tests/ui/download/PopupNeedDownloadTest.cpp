// The two download popups: the confirmation's sizes, waiting blocks and choices by whether it belongs to
// an action on the page or to another base's loading, and the question for all content.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimState.h"
#include "ui/download/DownloadFixture.h"
#include "ui/download/PopupStartDownload.h"
#include "uikit/DownloadManager.h"
#include "uikit/Loading.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Exercises the two download popups as a player meets them: sizes arrive from the content service,
// buttons are tapped, and the journal shows what the host was asked to do. The confirmation is
// opened by an upgrade check, where a choice leads back to the HUD page, or by another base's
// loading, where the download is started directly. Its two choices wait with pulsing blocks until
// both sizes have come. The question for the full download instead takes its size and its answers'
// callbacks from the UIBuffer state, which must be filled in before it opens.
class PopupNeedDownloadTest : public DownloadTest {
protected:
    // The confirmation of an upgrade (reloading the page) or of another base's loading, with its sizes.
    void openFor(bool reload, std::optional<double> needed, std::optional<double> all) {
        // The way of opening decides what the buttons do later: the upgrade check asks for a page
        // reload, the dialog call for another base does not.
        if (reload) {
            build("gattling_tower", {10, 10}, {}, 4);
            DownloadManager::checkBuildingResources("gattling_tower", 5);
        } else {
            GameLogic::scriptShowDownloadResourcesConfirmationDialog();
        }
        // The show animation has to end first, because sizes that come during it are held back
        // until it is over.
        settle();
        // The needed size must be answered before the full one, as the manager tells them apart by
        // order alone.
        if (needed) sim.content.answerSize(*needed);
        if (all) sim.content.answerSize(*all);
        // The popup takes up new sizes on a frame, not inside the answer.
        sim.frame(0.05);
    }
    double alpha(const std::string& button, int block) const {
        return at("Body." + button + ".WaitCon.Bloc_" + std::to_string(block))->alpha;
    }
};

TEST_F(PopupNeedDownloadTest, SizesShowInMegabytesCutToOneDecimalAndEnableTheirChoiceTogether) {
    openFor(true, 12345678, 250000000);
    EXPECT_EQ(sizeText("NeedContentButton"), "12.3Mb");
    EXPECT_EQ(sizeText("AllContentButton"), "250Mb");
    EXPECT_TRUE(enabled("NeedContentButton"));
    EXPECT_TRUE(enabled("AllContentButton"));
    // Once the sizes are known the waiting blocks give way to the text, and the icon goes from
    // dimmed to full alpha.
    EXPECT_FALSE(at("Body.NeedContentButton.WaitCon")->visible);
    EXPECT_EQ(at("Body.AllContentButton.Icon")->alpha, 1);
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "ERROR"); // no translation here
    EXPECT_EQ(at("Body.NeedContentButton")->buttonPart->pictures.at(ButtonState::DISABLED).picture,
              "popup_download_btn_753_gray.png");
}

TEST_F(PopupNeedDownloadTest, ASmallSizeShowsNoughtAndANoughtSizeLeavesItsChoiceOut) {
    // A needed size of 0 is an answer, so the waiting ends, but there is nothing to fetch and the
    // choice stays off. 99999 is 0.099999 Mb, cut to 0, yet it is more than nothing and its choice
    // is on.
    openFor(true, 0, 99999);
    EXPECT_FALSE(enabled("NeedContentButton"));
    EXPECT_EQ(sizeText("NeedContentButton"), "<hidden>");
    EXPECT_FALSE(at("Body.NeedContentButton.WaitCon")->visible);
    EXPECT_EQ(at("Body.NeedContentButton.Icon")->alpha, 0.6);
    EXPECT_TRUE(enabled("AllContentButton"));
    EXPECT_EQ(sizeText("AllContentButton"), "0Mb");
}

TEST_F(PopupNeedDownloadTest, WithoutSizesBothWaitWithPulsingBlocksAndCloseStillWorks) {
    openFor(true, std::nullopt, std::nullopt);
    EXPECT_FALSE(enabled("NeedContentButton"));
    EXPECT_FALSE(enabled("AllContentButton"));
    std::vector<double> seen;
    // 60 frames of 0.05 s make 3 s, long enough for the first block to fall and rise again.
    for (int i = 0; i < 60; ++i) {
        sim.frame(0.05);
        for (int b = 1; b <= 5; ++b) {
            const double a = alpha("AllContentButton", b);
            // The small allowance takes up rounding in the stepped alpha values.
            EXPECT_GE(a, 0.2 - 1e-9);
            EXPECT_LE(a, 1 + 1e-9);
        }
        seen.push_back(alpha("NeedContentButton", 1));
    }
    // the first block falls from 1 to 0.2 and rises again
    EXPECT_NEAR(*std::min_element(seen.begin(), seen.end()), 0.2, 1e-9);
    // A block that fell and stayed low would pass the minimum test, so the last sample must also
    // be well up again.
    EXPECT_GT(seen.back(), 0.5);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(sim.pages.isOpen(kPopup));
}

TEST_F(PopupNeedDownloadTest, ARefreshDuringTheShowAnimationWaitsForItsEnd) {
    build("gattling_tower", {10, 10}, {}, 4);
    DownloadManager::checkBuildingResources("gattling_tower", 5);
    // Both answers come without settling first, so the popup is still in its show animation and
    // must keep the sizes for later.
    sim.content.answerSize(3000000);
    sim.content.answerSize(4000000);
    sim.frame(0.05);
    EXPECT_FALSE(sizeShown("NeedContentButton")) << "still growing in";
    settle();
    EXPECT_EQ(sizeText("NeedContentButton"), "3Mb");
    EXPECT_TRUE(enabled("NeedContentButton"));
}

TEST_F(PopupNeedDownloadTest, TheChoicesByWhetherThePageReloads) {
    // One row for each button and way of opening. A row with closes set expects no page switch at
    // all; the others expect exactly one, which takes the popup away with the old page.
    struct Case {
        const char* what;
        bool reload;
        const char* path;
        std::vector<std::string> inOrder; // journal lines, in this order
        bool stepCleared, closes;
    };
    const Case cases[] = {
        {"close, on the page", true, "CloseButton", {}, false, true},
        {"close, another base", false, "CloseButton", {"gotoPageFromScript(\"scripts/ui/HUD\", 10000)"}, true, false},
        {"needed, on the page", true, "Body.NeedContentButton",
         {"perf_manager_wantZip(\"zip.tower.5\")", "RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
          "gotoPageFromScript(\"scripts/ui/HUD\", 10000)"},
         true, false},
        {"needed, another base", false, "Body.NeedContentButton", {"perf_manager_queryContent()"}, false, true},
        // every missing package is queued before the action's own and the reload
        {"all, on the page", true, "Body.AllContentButton",
         {"perf_manager_wantZip(\"zip.textures.builds\")", "perf_manager_wantZip(\"zip.tower.5\")",
          "gotoPageFromScript(\"scripts/ui/HUD\", 10000)"},
         true, false},
        {"all, another base", false, "Body.AllContentButton",
         {"perf_manager_wantZip(\"zip.textures.builds\")", "perf_manager_queryContent()"}, false, true},
    };
    for (const auto& c : cases) {
        openFor(c.reload, 1000000, 2000000);
        // Serves as a marker: if the choice empties the loading's finish callback, the test sees
        // it missing right after the tap.
        Loading::state().mFinishCallback = [] {};
        const auto mark = sim.journal.mark();
        // inside one callback of the host, so that a page switch waits until it has been looked at
        bool tapped = false, cleared = false;
        sim.guard("test", [&] {
            tapped = sim.pages.tap(c.path);
            // Has to be read before the callback of the host ends, since a page switch carried out
            // afterwards could set or clear it as well.
            cleared = !Loading::state().mFinishCallback;
        });
        ASSERT_TRUE(tapped) << c.what;
        settle();
        std::vector<std::string> since = sim.journal.since(mark);
        // Where the search for the next line starts. Moving it past each match makes the order
        // count, while other lines may stand in between.
        std::size_t from = 0;
        for (const auto& line : c.inOrder) {
            // Matches the beginning of a journal line, so an expected text may leave off its end.
            auto it = std::find_if(since.begin() + static_cast<long>(from), since.end(),
                                   [&](const std::string& l) { return l.rfind(line, 0) == 0; });
            EXPECT_NE(it, since.end()) << c.what << ": " << line;
            // A line that was not found leaves the start where it was, so the remaining ones are
            // still looked for.
            if (it != since.end()) from = static_cast<std::size_t>(it - since.begin()) + 1;
        }
        EXPECT_EQ(cleared, c.stepCleared) << c.what;
        EXPECT_EQ(sim.pages.isOpen(kPopup), false) << c.what;
        EXPECT_EQ(countSince(mark, "gotoPageFromScript"), c.closes ? 0u : 1u) << c.what;
        settle();
        settle();
        // Packages queued by this row must not be carried over into the next one.
        sim.content.wanted.clear();
    }
}

TEST_F(PopupNeedDownloadTest, TheFullDownloadQuestionShowsTheSizeAndRunsOnlyTheYesItWasGiven) {
    // The marker &value in the translated text is where the size goes.
    sim.localization.set(0, "DOWNLOAD_FULL_CONTENT_DESCRIPTION", "Download &value Mb?");
    auto& ui = sim.game().state<UIBuffer::State>();
    // 123456789 is 123.456789 Mb, which is cut, not rounded, to 123.4; rounding would show 123.5.
    ui.PopupSettings.mFullDownloadSize = 123456789;
    int yes = 0;
    ui.BufferYesNoDialog.yesCallback = [&yes] { ++yes; };
    // The No answer is left empty on purpose: tapping it must just close the popup.
    ui.BufferYesNoDialog.noCallback = nullptr;
    sim.pages.showPopupFromScript(PopupStartDownload::id, 15000);
    settle();
    auto text = [&](const std::string& path) {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupStartDownload::id) return sim::asSim(p.root->getChildByPath(path))->textPart->text;
        return std::string("<none>");
    };
    EXPECT_EQ(text("Body.Bkg.StartText"), "Download 123.4 Mb?");
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    settle();
    EXPECT_FALSE(sim.pages.isOpen(PopupStartDownload::id));
    EXPECT_EQ(yes, 0);

    // Opened again with the same callback still in the buffer: the earlier No must not have run
    // it, and this Yes runs it once.
    sim.pages.showPopupFromScript(PopupStartDownload::id, 15000);
    settle();
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    settle();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(sim.pages.isOpen(PopupStartDownload::id));
}

// Both confirmations carry the wide close button; the question's answers are captioned in "ButtonText".
TEST_F(PopupNeedDownloadTest, TheConfirmationsHaveTheWideCloseButtonAndTheQuestionItsAnswerTexts) {
    sim.localization.set(0, "YES", "yes");
    sim.localization.set(0, "NO", "no");
    // Needs no tower on the base, as the check goes by type and level alone.
    DownloadManager::checkBuildingResources("gattling_tower", 5);
    sim.pages.showPopupFromScript(PopupStartDownload::id, 15000);
    settle();
    auto element = [&](const char* popup, const std::string& path) {
        for (const auto& p : sim.pages.popups())
            if (p.id == popup) return sim::asSim(p.root->getChildByPath(path));
        // An empty pointer for a popup that is not open makes the assertion below fail before
        // anything is read from it.
        return sim::SimElementPtr{};
    };
    for (const char* popup : {kPopup, PopupStartDownload::id}) {
        SCOPED_TRACE(popup);
        ASSERT_TRUE(element(popup, "CloseButton"));
        EXPECT_EQ(element(popup, "CloseButton")->size, (Vec2{127, 67}));
    }
    // The translations are set in lower case while the captions are expected in capitals, so
    // showing the translation as it stands would fail here.
    for (auto [button, caption] : {std::pair{"YesButton", "YES"}, {"NoButton", "NO"}}) {
        auto text = element(PopupStartDownload::id, std::string(button) + ".ButtonText");
        ASSERT_TRUE(text) << button;
        EXPECT_EQ(text->textPart->text, caption);
    }
}

} // namespace
