// The corporation's popups over the own-base page: the new applications and their answers, the joined
// notice and the application-sent notice.

#include <string>
#include <vector>

#include "ui/corporation/CorpPanelFixture.h"
#include "ui/pages/GuestHUD.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

namespace {

// The trailing dot lets a row path be made by plain joining: kRows + "Item_2.AcceptButton" is the
// accept button of the second row.
const std::string kRows = std::string(PopupNewApplications::RowsPath) + ".";

} // namespace

// Three applications waiting, their popup open.
class PopupNewApplicationsTest : public CorpPanelTest {
protected:
    // The header text goes in before the popup opens, and settlePopups runs the show to its end,
    // so every test of this fixture starts from a popup at rest with three rows.
    void SetUp() override {
        CorpPanelTest::SetUp();
        sim.localization.set(0, "NEW_APPLICTATIONS_HEADER", "New applications");
        inCorporation({applicant("a1", "Vega"), applicant("a2", "Rigel"), applicant("a3", "Deneb")});
        openAndPoll();
        settlePopups();
        ASSERT_TRUE(applicationsPopup());
    }
    sim::SimElementPtr close() { return popupElement(PopupNewApplications::id, "CloseButton"); }
    sim::SimScroller& scroller() {
        return *popupElement(PopupNewApplications::id, PopupNewApplications::ScrollerPath)->scrollerPart;
    }
    // The paths of the answers the server was sent, "accept_invitation inv-a2".
    std::vector<std::string> answers() {
        // Requests are walked in the order they were sent, so comparing the result with a list
        // checks the order of the answers as well as their content. A path counts by its ending
        // alone, and a matching request without an invite_id argument adds nothing.
        std::vector<std::string> out;
        for (const auto& r : sim.qvAsync.requests)
            for (const char* kind : {"accept_invitation", "reject_invitation"})
                if (r.path.ends_with(kind))
                    for (const auto& a : r.args)
                        if (a.name == "invite_id") out.push_back(std::string(kind) + " " + a.text);
        return out;
    }
    // Builds the exact call text that the journal holds for a visit, quotes included. Only the
    // player's id varies, so a change to any other argument of the page call has to be made here
    // too.
    static std::string visit(const std::string& player) {
        return "gotoPageFromScriptWithParam(\"scripts/ui/GuestHUD\", 10000, " + std::to_string(InitPageType::tGuestDoruVizu) +
               ", \"" + player + "\", -1, -1, \"\")";
    }
};

TEST_F(PopupNewApplicationsTest, AnAnsweredRowGoesTheRestKeepTheirNumbersAndTheScroll) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item_1 Vega", "Item_2 Rigel", "Item_3 Deneb"}));
    EXPECT_EQ(popupElement(PopupNewApplications::id, "Head.HeadText")->textPart->text, "New applications");
    // off again once the show has ended
    EXPECT_TRUE(close()->disabled);
    // Disabling and dimming go together: the button is at 0.4 while applications wait and back at
    // 1 once the list is empty.
    EXPECT_EQ(close()->alpha, 0.4);
    const auto row2 = popupElement(PopupNewApplications::id, kRows + "Item_2");
    const auto row3 = popupElement(PopupNewApplications::id, kRows + "Item_3");
    // A row sits its own height plus 5 px below the one before it. Both rows are fetched here,
    // before any answer, so they can still be compared after one has left the list.
    EXPECT_EQ(row3->position.y - row2->position.y, row2->size.y + 5);

    // A position away from the top is needed here, for at 0 a list that wrongly scrolled back
    // would look the same as one that kept its place.
    scroller().position = {0, 40};
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.AcceptButton"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item_1 Vega", "Item_3 Deneb"}));
    // The third row moves up into the place of the second but keeps its name Item_3, so later taps
    // still reach it under the old number. row2 has left the list and only serves as the record of
    // that place.
    EXPECT_EQ(row3->position.y, row2->position.y); // laid out again
    // kept, as far as the shorter list lets a scroller go
    const double most = std::max(0.0, scroller().contentSize().y - scroller().el.size.y);
    EXPECT_EQ(scroller().position, (Vec2{0, std::min(40.0, most)}));
    EXPECT_TRUE(close()->disabled);
    // The handler is called directly because the button is disabled. The popup has to turn the
    // press down itself, or it would close with two applications still unanswered.
    applicationsPopup()->onButtonClicked("CloseButton"); // a tap under way when it went off
    settlePopups();
    EXPECT_TRUE(sim.pages.isOpen(PopupNewApplications::id));

    // The last rows are answered from the bottom up and with different answers, so the list below
    // shows that each request carries its own row's invitation and not simply the first one left.
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.RejectButton"));
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_1.AcceptButton"));
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(close()->disabled);
    EXPECT_EQ(close()->alpha, 1);
    EXPECT_EQ(scroller().position, (Vec2{0, 0})); // the last answer does not scroll back
    EXPECT_EQ(answers(), (std::vector<std::string>{"accept_invitation inv-a2", "reject_invitation inv-a3",
                                                   "accept_invitation inv-a1"}));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(PopupNewApplications::id));
}

TEST_F(PopupNewApplicationsTest, VisitOpensTheApplicantsBaseAndAnswersNothing) {
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.VisitButton"));
    // The id in the call is a3, that of the third row, and no accept or reject goes out with it: a
    // visit leaves the application waiting.
    EXPECT_TRUE(sim.journal.contains(visit("a3"))) << sim.journal.dump();
    EXPECT_TRUE(answers().empty());
}

// A poll that refills the list while the popup is open: each row still answers the applicant it shows.
TEST_F(PopupNewApplicationsTest, RowsKeepTheirApplicantsWhenAPollRefillsTheList) {
    // The server's list now holds one applicant who is in none of the open rows. A row that looked
    // up its applicant by position in the refilled list would find a9 or nothing at all.
    applications() = {applicant("a9", "Altair")};
    serverNotice("event=new_invite_request");
    sim.frames(3, kFrame);
    // Proves that the refill has really happened before the rows are pressed; with the old three
    // entries still in place the rest of the test would pass without showing anything.
    ASSERT_EQ(PanelCorporation::Invites::state().InfoArray.size(), 1u);
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.RejectButton"));
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.AcceptButton"));
    EXPECT_EQ(answers(), (std::vector<std::string>{"reject_invitation inv-a2", "accept_invitation inv-a3"}));
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_1.VisitButton"));
    EXPECT_TRUE(sim.journal.contains(visit("a1")));
}

TEST_F(PopupNewApplicationsTest, AScrollMovesTheSlider) {
    // Nine more, b4 to b12, join the three from SetUp, which gives the twelve rows expected below.
    for (int i = 4; i <= 12; ++i) applications().push_back(applicant("b" + std::to_string(i), "P"));
    // a popup of many rows: a fresh one
    PopupAnimManager::hideAll();
    // The frames let the hidden popup go before the notice arrives, so that the notice opens a new
    // one built from all twelve applications.
    sim.frames(10, kFrame);
    serverNotice("event=new_invite_request");
    sim.frames(3, kFrame);
    settlePopups();
    ASSERT_EQ(rows().size(), 12u);
    // The scroller and the slider share one scale: a scroll to 50 percent must put the slider at
    // 50, give or take rounding.
    ASSERT_TRUE(sim.pages.scroll(PopupNewApplications::ScrollerPath, 50));
    auto slider = popupElement(PopupNewApplications::id, PopupNewApplications::SliderPath);
    EXPECT_NEAR(slider->sliderPart->percent, 50, 1e-9);
}

// --- the notices ------------------------------------------------------------------------------------------

TEST_F(CorporationNoticesTest, TheAcceptedNoticeShiftsOlderPopupsOnceAndShowsTheHostsName) {
    openAndShow();
    sim.pages.showPopupFromScript(PopupApplicationSent::id, 15000, true);
    settlePopups();
    // Looks the popup up again on each call, because the second half of the test closes the first
    // one and opens another. A pointer kept from the start would belong to the closed popup.
    const auto olderRoot = [&] {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupApplicationSent::id) return sim::asSim(p.root);
        return sim::SimElementPtr{};
    };
    serverNotice("event=accept_invite&amp;corporation_id=c2&amp;corporation_name=Red+Moon");
    settlePopups();
    EXPECT_LT(olderRoot()->alphaRate, 1); // aside
    // The flag set by the first opening is what the second half relies on: with it on, opening the
    // joined notice no longer moves the older popup aside.
    EXPECT_TRUE(game().state<UIBuffer::State>().BufferIsOpenWithoutShift.PopupJoinCorporation);
    PopupAnimManager::hideAll();
    sim.frames(12, kFrame);

    // the next opening, as from the profile, leaves it where it is; a name holding the placeholder stays
    sim.corporation.info->name = "&corporation Fleet";
    sim.pages.showPopupFromScript(PopupApplicationSent::id, 15000, true);
    settlePopups();
    sim.pages.showPopupFromScript(PopupJoinCorporation::id, 15000, true);
    settlePopups();
    // A rate of 1 means untouched, against the value below 1 after the first opening.
    EXPECT_EQ(olderRoot()->alphaRate, 1);
    // The name put in place of &corporation contains &corporation itself. The filling must not
    // look again at text it has just inserted, or the name would be replaced within itself.
    EXPECT_EQ(popupElement(PopupJoinCorporation::id, "Head.HeadText")->textPart->text, "Welcome to &corporation Fleet");
    ASSERT_TRUE(sim.pages.tap("Body.GloryButton"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(PopupJoinCorporation::id));
}

TEST_F(CorporationNoticesTest, TheSentNoticeNamesTheSavedCorporationAndCloses) {
    sim.localization.set(0, "APPLICATION_SENT_DESCRIPTION", "Sent to &corporation");
    openAndShow();
    // Each button gets an opening of its own, so either one is shown to close the popup without
    // help from the other.
    for (const char* button : {"CloseButton", "YesButton"}) {
        SCOPED_TRACE(button);
        // The corporation's name reaches the popup through this shared buffer and not as an
        // argument of the opening call, so it has to be set before the popup is shown.
        game().state<UIBuffer::State>().BufferCorpInfo.savedCorpName = "Blue Star";
        sim.pages.showPopupFromScript(PopupApplicationSent::id, 15000, true);
        settlePopups();
        EXPECT_EQ(popupElement(PopupApplicationSent::id, "Body.Bkg.StartText")->textPart->text, "Sent to Blue Star");
        EXPECT_TRUE(popupElement(PopupApplicationSent::id, "Body.Bkg.AssistPanel"));
        ASSERT_TRUE(sim.pages.tap(button));
        settlePopups();
        EXPECT_FALSE(sim.pages.isOpen(PopupApplicationSent::id));
    }
}
