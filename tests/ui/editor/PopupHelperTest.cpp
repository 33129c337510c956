// The developer launcher over the own base: its seven rows each open their screen, at their layer and
// by their call, over the launcher, which comes back on top; its list scrolls a little and the
// indicator beside it follows and never takes a drag.

#include <string>

#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUDFixture.h"
#include "ui/editor/PopupHelper.h"

using namespace starbase;

namespace {

// SetUp leaves the launcher open and fully shown over the own base. The tests then tap its rows
// and compare which popup lies on top before and after.
class PopupHelperTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        openAndShow();
        sim.pages.showPopupFromScript(PopupHelper::id, 15000);
        sim.frames(10, kFrame);
    }
    // Finds the launcher by its id, so it can be read while another popup lies above it. The
    // result is null when it is not open.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupHelper::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    // The last popup in the list is the one on top, and an empty string means that none is open.
    std::string topPopup() const { return sim.pages.popups().empty() ? "" : sim.pages.popups().back().id; }
};

TEST_F(PopupHelperTest, EveryRowOpensItsScreenOverTheLauncher) {
    struct Case {
        int row;
        const char* text;
        const char* call;
    };
    const Case cases[] = {
        {2, "Attack Configuration", "showPopupFromScript(\"scripts/ui/PopupAttackConfiguration\", 15000)"},
        {3, "DoruVizu Select", "showPopupFromScript(\"scripts/ui/PopupDoruVizuSelect\", 15000)"},
        {4, "Login", "showPopupFromScript(\"scripts/ui/PopupLogin\", 15000)"},
        {5, "Friends", "showPopupFromScript(\"scripts/ui/PopupFriends\", 15000)"},
        {6, "Helps", "showPopupFromScript(\"scripts/ui/PopupHelpTopics\", 15000)"},
        {7, "News", "showPopupFromScript(\"scripts/ui/PopupNews\", 15000)"},
        {1, "Editor", "gotoPageFromScript(\"scripts/ui/Editor\", 10000)"}, // last: it leaves the own base
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string item = std::string(PopupHelper::ScrollerPath) + "._container.Item_" + std::to_string(c.row);
        ASSERT_TRUE(at(item));
        EXPECT_EQ(at(item + ".PopupNameText")->textPart->text, c.text);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(PopupHelper::buttonPath(c.row)));
        EXPECT_EQ(countSince(mark, c.call), 1u);
        // The two counts add up to one, so a row that opened its own screen and also a second one
        // would fail.
        EXPECT_EQ(countSince(mark, "showPopupFromScript") + countSince(mark, "gotoPage"), 1u);
        sim.frames(10, kFrame);
        // The editor is a page and not a popup, so the checks below on the launcher staying
        // beneath do not apply to it.
        if (c.row == 1) break;
        EXPECT_TRUE(sim.pages.isOpen(PopupHelper::id)) << "the launcher stays beneath";
        EXPECT_NE(topPopup(), PopupHelper::id);
        // Closed by the call and not by a button, so the step does not depend on how each screen
        // lays out its close button.
        sim.pages.closePopupFromScript();
        sim.frames(10, kFrame);
        EXPECT_EQ(topPopup(), PopupHelper::id);
    }
    EXPECT_EQ(sim.pages.page()->id, Editor::id);
    // These frames give the new page time to send its request for the base.
    sim.frames(2, kFrame);
    EXPECT_TRUE(sim.journal.contains("dev_requestDoruVizu(\"\")")) << "the default developer base";
}

TEST_F(PopupHelperTest, TheListScrollsALittleAndTheIndicatorOnlyShows) {
    auto scroller = at(PopupHelper::ScrollerPath);
    ASSERT_TRUE(scroller);
    EXPECT_DOUBLE_EQ(scroller->size.y, 547);
    // Seven rows of 80 with six gaps of 5 make 590, against a visible height of 547. That leaves
    // 43 to scroll.
    EXPECT_DOUBLE_EQ(scroller->scrollerPart->contentSize().y, 7 * 80 + 6 * 5);
    auto slider = at(PopupHelper::SliderPath);
    ASSERT_TRUE(slider);

    // also once a popup opened from a row has closed above it
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Disabled keeps the slider from taking a drag, while the scroller can still set its
        // percent.
        EXPECT_TRUE(slider->disabled);
        // The round ends at 40, so the first scroll of the next round is a real change again.
        for (double percent : {100.0, 40.0}) {
            ASSERT_TRUE(sim.pages.scroll(PopupHelper::ScrollerPath, percent));
            EXPECT_DOUBLE_EQ(slider->sliderPart->percent, percent);
        }
        // Any row that opens a popup would serve. The launcher must be back on top before the
        // second round scrolls it.
        ASSERT_TRUE(sim.pages.tap(PopupHelper::buttonPath(4)));
        sim.frames(10, kFrame);
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(10, kFrame);
        ASSERT_EQ(topPopup(), PopupHelper::id);
    }
}

} // namespace
