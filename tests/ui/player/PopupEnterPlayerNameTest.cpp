// The name entry on the own-base page: a submission with the host's verdict as it arrives later, the
// wait banner, the toasts and the one way out, an accepted name.

#include <string>

#include "sim/Journal.h"
#include "sim/SimPlayer.h"
#include "sim/SimState.h"
#include "ui/pages/HUDFixture.h"
#include "ui/player/PopupEnterPlayerName.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

constexpr const char* kEdit = PopupEnterPlayerName::TextEditPath;

class PopupEnterPlayerNameTest : public HUDTest {
protected:
    // The popup is opened only after the page has run for a while, and the last ten frames let it
    // finish appearing before a test touches it.
    void SetUp() override {
        HUDTest::SetUp();
        sim.localization.set(0, "PLAYER_NAME_ALREADY_EXIST", "That name is taken");
        openAndShow();
        sim.frames(20, kFrame); // the page's own name check is over
        sim.pages.showPopupFromScript(PopupEnterPlayerName::id, 15000);
        sim.frames(10, kFrame);
    }
    // Gives null both when the popup is closed and when the path does not exist, so tests use it
    // to check that something is absent. Where the popup should still be open, they check that
    // separately.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupEnterPlayerName::id) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    bool open() const { return sim.pages.isOpen(PopupEnterPlayerName::id); }
    std::string toast() const { return text("Screen.NotificationBg.Text"); }
    // One entry is expected while a verdict is awaited and none once it has arrived; a leftover
    // would react to a later answer.
    std::size_t listeners() { return sim.game().state<GUICallbackCenter::State>().playerNameSetupCallback.size(); }
};

TEST_F(PopupEnterPlayerNameTest, TheFieldStartsWithTheNameAndTakesSixteen) {
    EXPECT_EQ(at(kEdit)->textEditPart->text, "Commander");
    EXPECT_EQ(at(kEdit)->textPart->text, "Commander");
    EXPECT_EQ(at(kEdit)->textEditPart->maxChars, 16);
    EXPECT_TRUE(at(kEdit)->textEditPart->editing);
    EXPECT_FALSE(at("CloseImage")->buttonPart); // a picture, no way out
    EXPECT_EQ(at("CloseImage")->alpha, 0.4);
    // Seventeen letters are typed and the last, Q, is cut off by the limit of 16.
    ASSERT_TRUE(sim.pages.typeText(kEdit, "ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(at(kEdit)->textEditPart->text, "ABCDEFGHIJKLMNOP");
}

TEST_F(PopupEnterPlayerNameTest, AnEmptyTextSendsNothing) {
    ASSERT_TRUE(sim.pages.typeText(kEdit, ""));
    // Marked after the typing, so only the effects of the two ways to submit, the button and
    // Return, are counted.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupEnterPlayerName::SetPath));
    ASSERT_TRUE(sim.pages.returnPressed(kEdit));
    EXPECT_EQ(countSince(mark, "setPlayerName"), 0u);
    EXPECT_FALSE(at("Body.WaitPanel"));
    EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 0u);
    EXPECT_TRUE(open());
}

TEST_F(PopupEnterPlayerNameTest, TheVerdicts) {
    struct Case {
        int code;
        bool toast;
    };
    // Code 1 refuses with a toast and the error sound, 5 refuses silently and 0 accepts. The
    // accepting case has to come last, because it closes the popup that the others reuse.
    for (const Case c : {Case{1, true}, Case{5, false}, Case{0, false}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(sim.pages.typeText(kEdit, "Nova "));
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(PopupEnterPlayerName::SetPath));
        sim.frames(3, kFrame);
        // Return while the verdict is awaited: still one banner and one request
        ASSERT_TRUE(sim.pages.returnPressed(kEdit));
        EXPECT_EQ(countSince(mark, "setPlayerName(\"Nova \")"), 1u); // as typed
        auto body = at("Body");
        int banners = 0;
        // The children are counted by name because a lookup by path yields a single element and
        // would not reveal a second banner.
        for (const auto& child : body->children) banners += child->name == "WaitPanel";
        EXPECT_EQ(banners, 1);
        EXPECT_EQ(listeners(), 1u);

        sim.player.answerPlayerName(c.code);
        sim.frame(kFrame);
        EXPECT_FALSE(at("Body.WaitPanel"));
        EXPECT_EQ(listeners(), 0u);
        EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), c.toast ? 1u : 0u);
        if (c.toast) {
            EXPECT_EQ(toast(), "That name is taken");
        }
        // After a refusal the popup stays open with the typed text kept, and editing is started
        // again exactly once so the player can correct it.
        if (c.code != 0) {
            EXPECT_TRUE(open());
            EXPECT_EQ(at(kEdit)->textEditPart->text, "Nova ");
            EXPECT_EQ(countSince(mark, "textEdit.startEdit"), 1u);
            EXPECT_EQ(countSince(mark, "root_checkGameCenter"), 0u);
            continue;
        }
        // Closing takes some frames. Only then is the popup gone, the new name shown on the page
        // below and the follow-up account check requested once.
        sim.frames(10, kFrame);
        EXPECT_FALSE(open());
        EXPECT_EQ(text("Screen.ProfileButton.PlayerNameText"), "Nova ");
        EXPECT_EQ(countSince(mark, "root_checkGameCenter()"), 1u);
    }
}

} // namespace
