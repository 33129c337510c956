// The kick and leave confirmations over the own-base page with its corporation side panel: the shared
// confirmation look, the opener's callbacks of the kick, and the leave request with its answer, which
// acts also after its popup has gone.

#include <memory>
#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/objects/PopupCancelDialog.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/UIBuffer.h"

namespace {

// Adds the confirmation texts and a record of callbacks to the panel fixture. A test writes what
// the opener would into the shared dialog buffer, opens a popup by its id, taps an answer, and
// reads the outcome from events, from the requests or from the popups still open.
class ConfirmationTest : public CorpPanelTest {
protected:
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();

    // The kick text holds the tag twice, so a replacement that stops at the first one would show.
    void SetUp() override {
        CorpPanelTest::SetUp();
        sim.localization.set(0, "CONFIRM_HEADER", "Are you sure?");
        sim.localization.set(0, "CONFIRM_KICKING_PLAYER_DESCRIPTION", "Kick &name? &name cannot come back soon.");
        sim.localization.set(0, "CONFIRM_LEAVING_CORPORATION_DESCRIPTION", "Leave the corporation?");
    }
    void open(const char* id) {
        sim.pages.showPopupFromScript(id, 15000);
        settlePopups();
    }
    bool isOpen(const char* id) const { return sim.pages.isOpen(id); }
    // Counts over the whole test, failed requests included; each matching path adds 1.
    std::size_t leaves() const {
        std::size_t n = 0;
        for (const auto& r : sim.qvAsync.requests) n += r.path.ends_with("/leave");
        return n;
    }
    // What an opener writes just before it opens the kick confirmation.
    void writeKick(const std::string& name) {
        // The popup takes its name and callbacks from this buffer, so it has to be filled before
        // open(). The callback records whether the popup still stood when it ran, which tells the
        // order of callback and close.
        auto& d = UIBuffer::load().BufferYesNoDialog;
        d.textParam = name;
        d.yesCallback = [this] { events->push_back(isOpen(PopupKickFromCorporate::id) ? "yes while open" : "yes after"); };
    }
};

using PopupKickFromCorporateTest = ConfirmationTest;
using PopupLeaveCorporateTest = ConfirmationTest;

TEST_F(PopupKickFromCorporateTest, TheThreeConfirmationsShareOneLook) {
    writeKick("Vega");
    for (const char* id : {PopupKickFromCorporate::id, PopupLeaveCorporate::id, PopupCancelDialog::id}) {
        SCOPED_TRACE(id);
        open(id);
        auto yes = popupElement(id, "YesButton");
        auto no = popupElement(id, "NoButton");
        ASSERT_TRUE(yes && no);
        // The popup opened last is at the back of the list.
        EXPECT_EQ(sim.pages.popups().back().root->getSize(), (Vec2{610, 388}));
        EXPECT_EQ(yes->buttonPart->pictures.at(ButtonState::NORMAL).picture, "popup_elem_btn_471_blue.png");
        EXPECT_EQ(no->buttonPart->pictures.at(ButtonState::NORMAL).picture, "popup_elem_btn_471_red.png");
        EXPECT_LT(yes->position.x, 0);
        EXPECT_GT(no->position.x, 0);
        EXPECT_TRUE(popupElement(id, "Body.Bkg.StartText"));
        EXPECT_TRUE(popupElement(id, "CloseButton"));
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settlePopups();
        EXPECT_FALSE(isOpen(id));
    }
    EXPECT_TRUE(events->empty()); // a close answers nothing
}

TEST_F(PopupKickFromCorporateTest, YesRunsTheOpenersKickOnceBeforeTheCloseAndNoNever) {
    writeKick("Vega");
    open(PopupKickFromCorporate::id);
    EXPECT_EQ(popupElement(PopupKickFromCorporate::id, "Head.HeadText")->textPart->text, "Are you sure?");
    EXPECT_EQ(popupElement(PopupKickFromCorporate::id, "Body.Bkg.StartText")->textPart->text,
              "Kick Vega? Vega cannot come back soon.");
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    settlePopups();
    EXPECT_FALSE(isOpen(PopupKickFromCorporate::id));
    // One entry means that the callback ran once, and its text that it ran before the popup
    // closed; the other order would have given "yes after".
    EXPECT_EQ(*events, std::vector<std::string>{"yes while open"});

    // a name with the tag's own letters is put in literally
    writeKick("&name Jr.");
    // Set apart because writeKick fills in the name and the yes callback alone.
    UIBuffer::load().BufferYesNoDialog.noCallback = [this] { events->push_back("no"); };
    open(PopupKickFromCorporate::id);
    // The inserted name is not searched again. A second pass over "Kick &name Jr.?" would find the
    // tag inside the name and replace it once more.
    EXPECT_EQ(popupElement(PopupKickFromCorporate::id, "Body.Bkg.StartText")->textPart->text,
              "Kick &name Jr.? &name Jr. cannot come back soon.");
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    settlePopups();
    EXPECT_FALSE(isOpen(PopupKickFromCorporate::id));
    // The first entry is left from the earlier popup. Only "no" has been added, so the second
    // popup's yes callback did not run.
    EXPECT_EQ(*events, (std::vector<std::string>{"yes while open", "no"}));
}

TEST_F(PopupLeaveCorporateTest, AFailedLeaveKeepsThePopupAndTheMembership) {
    inCorporation({}, "manager");
    openAndShow();
    // The server answers the leave request with a failure until the entry is cleared, so the first
    // press fails and the second goes through.
    sim.qvAsync.server.failing["leave"] = host::QVProtocolResponse::sFailed;
    open(PopupLeaveCorporate::id);
    EXPECT_EQ(popupElement(PopupLeaveCorporate::id, "Body.Bkg.StartText")->textPart->text, "Leave the corporation?");
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_TRUE(isOpen(PopupLeaveCorporate::id)); // it waits, unchanged
    sim.frames(5, kFrame);
    EXPECT_TRUE(isOpen(PopupLeaveCorporate::id));
    EXPECT_EQ(corporations::getOurCorporationId(), OptionalText{"c1"});
    sim.qvAsync.server.failing.clear();
    ASSERT_TRUE(sim.pages.tap("YesButton")); // and may be pressed again
    sim.frames(12, kFrame);
    // One request for the failed press and one for the repeated one.
    EXPECT_EQ(leaves(), 2u);
    EXPECT_FALSE(corporations::getOurCorporationId());
    EXPECT_TRUE(sim.pages.popups().empty());
}

// The first round leaves the popup open until the answer comes, the second closes it while the
// answer is still held. Both must end alike, so handling the answer must not depend on the popup
// being there.
TEST_F(PopupLeaveCorporateTest, ACompletedLeaveClosesEveryPopupAndThePanelAlsoAfterItsPopupHasGone) {
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst);
        inCorporation({}, "manager");
        // On the second round the page is already open and the first leave has cleared the id, so
        // the membership is set directly.
        _corporations::setOurCorporationId(OptionalText{"c1"});
        if (!hud()) openAndShow();
        openPanel();
        open(PopupJoinCorporation::id); // any popup below it
        open(PopupLeaveCorporate::id);
        // Holding the answer back gives the test time to close the popup between the request and
        // its reply.
        sim.qvAsync.server.held.insert("leave");
        ASSERT_TRUE(sim.pages.tap("YesButton"));
        if (closedFirst) {
            ASSERT_TRUE(sim.pages.tap("CloseButton"));
            settlePopups();
            ASSERT_FALSE(isOpen(PopupLeaveCorporate::id));
        }
        // Nothing below the confirmation closes before the server has answered.
        EXPECT_TRUE(isOpen(PopupJoinCorporation::id));
        const std::string toastBefore = toast();
        sim.qvAsync.server.held.clear();
        // Enough frames for the released answer, the closing of the popups and the panel's slide
        // back to its handle.
        sim.frames(20, kFrame);
        EXPECT_TRUE(sim.pages.popups().empty());
        EXPECT_EQ(panelX(), PanelCorporation::MarkWidth);
        EXPECT_FALSE(corporations::getOurCorporationId());
        EXPECT_EQ(sim.corporation.info->id, "");
        EXPECT_EQ(toast(), toastBefore); // a kind-0 toast shows nothing
    }
}

} // namespace
