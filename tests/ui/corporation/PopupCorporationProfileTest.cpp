// The corporation profile over the own-base page, against the stand-in corporation server: the card and
// its buttons by the player's corporation, the member rows and their bubble, the member actions, and
// the join and the application with their answers.

#include <memory>
#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "support/Allocations.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "ui/corporation/PopupLeaveCorporate.h"
#include "ui/corporation/PopupApplicationSent.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace {

using Profile = PopupCorporationProfile;
constexpr const char* kId = Profile::id;
// These prefixes end in a dot so that a child's name can be appended directly: kCard +
// "JoinButton" is "Body.UpPanel.JoinButton".
const std::string kCard = "Body.UpPanel.";
const std::string kRows = std::string(Profile::RowsPath) + ".";
const std::string kHint = std::string(Profile::HintPath) + ".";

// Each test fills the simulated server, opens the profile through UIBuffer and the popup manager
// as the game would, then advances frames so that replies arrive, and reads the resulting element
// tree. The helpers look elements up again on every call, because a redraw or a closed bubble can
// leave an earlier pointer stale.
class PopupCorporationProfileTest : public CorpPanelTest {
protected:
    using Corporation = sim::SimCorpServer::Corporation;

    // The base set-up runs first, and the texts are added to it. Roles other than the president
    // get no text here, which is why the row tests expect "ERROR" as the status of Rigel and
    // Deneb.
    void SetUp() override {
        CorpPanelTest::SetUp();
        sim.localization.set(0, "CORPORATION_PRESIDENT", "President");
        sim.localization.set(0, "APPLICATION_SENT_DESCRIPTION", "Sent to &corporation");
    }
    // "c2" of 10 members, capacity 30: the president Vega, then p-11 to p-19, top managers first.
    Corporation& other(const std::string& status = "open") {
        // Appends a new corporation on each call without removing an earlier "c2", so a test that
        // calls it in a loop clears the server's list first. The returned reference points into
        // that list and must not be used after the list is cleared or grows again.
        Corporation c;
        c.id = "c2";
        c.name = "Red Dawn";
        c.motto = "Never retreat";
        c.status = status;
        c.capacity = 30;
        // Seven digits, so that the card has to show both thousands separators: "1,234,567".
        c.trophies = 1234567;
        c.wins = 42;
        c.level = 7;
        c.logoBg = 5;
        c.logoBgColor = "3";
        c.logoFgColor = "12"; // no palette entry
        c.members.push_back(sim::SimCorpServer::member("p-10", "Vega", "president"));
        // Nine members join the president to make ten. p-11 and p-12 are top managers and p-13 to
        // p-19 are managers, so Item_2 in the profile is p-11.
        for (int i = 11; i <= 19; ++i)
            c.members.push_back(sim::SimCorpServer::member("p-" + std::to_string(i), "M" + std::to_string(i),
                                                           i <= 12 ? "top_manager" : "manager"));
        sim.qvAsync.server.corporations.push_back(c);
        return sim.qvAsync.server.corporations.back();
    }
    // The player in "c1" in that role with two more members: Rigel a top manager, Deneb a manager.
    void ownCorporation(const std::string& role) {
        // The role goes to the player. The two extra members are then added to the server's first
        // corporation, so this relies on inCorporation() leaving the player's own corporation at
        // index 0.
        inCorporation({}, role);
        auto& members = sim.qvAsync.server.corporations.at(0).members;
        members.push_back(sim::SimCorpServer::member("p-2", "Rigel", "top_manager"));
        members.push_back(sim::SimCorpServer::member("p-3", "Deneb", "manager"));
    }
    // The profile takes its corporation from the shared buffer, so the id has to be written before
    // the popup is shown. An empty id opens the player's own corporation.
    void openProfile(const std::string& corporationId) {
        UIBuffer::load().BufferCorpInfo.profileId = corporationId;
        sim.pages.showPopupFromScript(kId, 15000);
        settlePopups();
        sim.frames(3, kFrame); // the information, then the members
    }
    // Gives the live screen object for checks on its fields, or null when the popup is not open.
    // Callers dereference it directly, so they must use it only while the profile is showing.
    std::shared_ptr<Profile> profile() {
        for (const auto& p : sim.pages.popups())
            if (p.id == kId) return std::dynamic_pointer_cast<Profile>(p.screen);
        return nullptr;
    }
    sim::SimElementPtr at(const std::string& path) { return popupElement(kId, path); }
    std::string shown(const std::string& path) {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // The names come out in the order of this list, not in their order on the screen, so the
    // expected lists in the tests have to keep the same order.
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (const char* b : {"JoinButton", "SendButton", "LeaveButton", "ReportButton", "SettingButton"})
            if (at(kCard + b)) out.push_back(b);
        return out;
    }
    // Joins element name, member name and role into one string per row, such as "Item_1 Commander
    // President". An absent list gives no rows, but each row found must have both text children,
    // as they are dereferenced unchecked.
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        auto list = at(Profile::RowsPath);
        for (const auto& row : list ? list->children : std::vector<sim::SimElementPtr>{})
            out.push_back(row->name + " " + sim::asSim(row->getChild("NameText"))->textPart->text + " " +
                          sim::asSim(row->getChild("StatusText"))->textPart->text);
        return out;
    }
    // Counts over the whole test, since the request log is not cleared here. The leading slash
    // makes the last path segment match in full, and each match adds 1 through the bool.
    std::size_t sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : sim.qvAsync.requests) n += r.path.ends_with("/" + path);
        return n;
    }
    // The bubble's buttons, "VisitButton" or "PromoteButton (off)", top to bottom.
    std::vector<std::string> bubble() {
        // A closed bubble gives an empty list. A button that is present but disabled carries "
        // (off)", so one comparison covers which buttons exist, their order and their state.
        std::vector<std::string> out;
        auto panel = at(Profile::HintPath);
        if (!panel) return out;
        for (const auto& b : panel->children) out.push_back(b->name + (b->disabled ? " (off)" : ""));
        return out;
    }
};

// Every case reopens the profile over the same main page. The reply is held back first, so that
// both the placeholder card and the filled one are checked.
TEST_F(PopupCorporationProfileTest, TheCardAndItsButtonsByThePlayersCorporation) {
    struct Case {
        const char* own; // "" none, "c1" another, "c2" this one
        const char* status;
        std::vector<std::string> expected;
    };
    // The five cases cover the join button by status for a player without a corporation, no join
    // button at all for a member of another one, and leave and settings in place of report for the
    // player's own.
    const Case cases[] = {
        {"", "open", {"JoinButton", "ReportButton"}},
        {"", "by_request", {"SendButton", "ReportButton"}},
        {"", "locked", {"ReportButton"}},
        {"c1", "open", {"ReportButton"}},
        {"c2", "open", {"LeaveButton", "SettingButton"}},
    };
    openAndShow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + c.status);
        // other() only appends, so without this the "c2" of the previous case, with its old
        // status, would still be in the list.
        sim.qvAsync.server.corporations.clear();
        other(c.status);
        // *c.own is the first character of the string, so "" yields nullopt, meaning no
        // corporation, and not an optional holding an empty id.
        _corporations::setOurCorporationId(*c.own ? OptionalText{c.own} : std::nullopt);
        UIBuffer::load().BufferCorpInfo.profileId = "c2";
        // With the "get" answer held, the popup finishes its show animation still without data,
        // which is the only moment when the level 99 and "#wait..." placeholders can be read.
        sim.qvAsync.server.held.insert("get");
        sim.pages.showPopupFromScript(kId, 15000);
        settlePopups();
        EXPECT_EQ(shown(kCard + "NameImageBg.LevelImage.Text"), "99");
        EXPECT_EQ(shown(kCard + "MemberImageBg.Text"), "#wait...");
        // Lifting the hold lets the reply through. The frames that follow are needed for the
        // information and then for the member list requested after it.
        sim.qvAsync.server.held.clear();
        sim.frames(3, kFrame);
        EXPECT_EQ(buttons(), c.expected);
        EXPECT_EQ(shown(kCard + "NameImageBg.Text"), "Red Dawn");
        EXPECT_EQ(shown(kCard + "NameImageBg.LevelImage.Text"), "7");
        EXPECT_EQ(shown(kCard + "MemberImageBg.Text"), "10/30");
        EXPECT_EQ(shown(kCard + "TrophiesImageBg.Text"), "1,234,567");
        EXPECT_EQ(shown(kCard + "MottoText"), "Never retreat");
        EXPECT_FALSE(at(kCard + "WaitPanel"));
        EXPECT_EQ(rowNames().size(), 10u);
        // The row button's picture tells the two uses apart: green in the player's own
        // corporation, where it opens the bubble, and blue in a foreign one, where it goes
        // straight to the visit.
        const std::string button = at(kRows + "Item_1.Button")->buttonPart->pictures.at(ButtonState::NORMAL).picture;
        EXPECT_EQ(button, std::string(c.own) == "c2" ? "popup_elem_join_corp_btn_green.png" : "popup_elem_join_corp_btn_blue.png");
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settlePopups();
        // Closing empties the shared id, so a later opening that forgot to set it would show the
        // player's own corporation and not the last one viewed.
        EXPECT_EQ(UIBuffer::load().BufferCorpInfo.profileId, "");
    }
}

// Background 5 becomes the two-digit name corp_logo_bkg_05.png. Layer 1 takes the background and
// its colour, layer 2 the foreground colour and layer 3 the shape. other() sets no shape, and
// picture 01 is expected for it.
TEST_F(PopupCorporationProfileTest, TheLogoIsDrawnByTheModelWithItsIcons) {
    openAndShow();
    other();
    openProfile("c2");
    const std::string logo = kCard + "LogosContainer.";
    EXPECT_EQ(at(logo + "Layer1Image")->imagePart->picture, "corp_logo_bkg_05.png");
    EXPECT_EQ(at(logo + "Layer1Image")->imagePart->color, 0xFFFFFF57u); // palette 3
    EXPECT_EQ(at(logo + "Layer2Image")->imagePart->color, 0xFFFFFFFFu); // 12: untinted
    EXPECT_EQ(at(logo + "Layer3Image")->imagePart->picture, "corp_logo_shape_01.png");
    EXPECT_EQ(at(logo + "FrameImage")->imagePart->picture, "corp_logo_frame.png");
    EXPECT_EQ(at(kCard + "LogosContainer")->size, Profile::LogoSize);
    EXPECT_TRUE(sim.journal.contains("Material_create(\"corp_logo_bkg_05.png\", \"textures/ui/icons/corp_logo\")"));
}

// Covers an answer that fails and one that arrives after the popup has closed. The member list is
// requested only after the information has come, so a "members_list" count of zero shows that
// neither answer was acted on.
TEST_F(PopupCorporationProfileTest, AnUnfinishedAnswerKeepsTheBannerAndALateOneChangesNothing) {
    openAndShow();
    other();
    sim.qvAsync.server.failing["get"] = host::QVProtocolResponse::sConnectionError;
    openProfile("c2");
    EXPECT_EQ(shown(kCard + "NameImageBg.Text"), "#wait...");
    EXPECT_TRUE(at(kCard + "WaitPanel"));
    // The count runs over the whole test, so the same zero at the end also covers the second half.
    EXPECT_EQ(sent("members_list"), 0u);
    EXPECT_TRUE(buttons().empty());
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();

    sim.qvAsync.server.failing.clear();
    // Holding the reply across the close leaves the request pending when its popup is gone.
    // Releasing it afterwards delivers the answer to a profile that no longer shows.
    sim.qvAsync.server.held.insert("get");
    openProfile("c2");
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    sim.qvAsync.server.held.clear();
    sim.frames(3, kFrame);
    EXPECT_EQ(sent("members_list"), 0u);
}

// The own row must stay disabled not only after the first build but also after another popup has
// been opened above and closed again, since returning to the profile could otherwise enable every
// button.
TEST_F(PopupCorporationProfileTest, TheOwnCorporationsRowsOpenTheBubbleAndTheOwnRowStaysOff) {
    ownCorporation("president");
    openAndShow();
    openProfile(""); // the own corporation
    // Only the president's text is localized in SetUp, so the other two roles show "ERROR". The
    // player comes first as "Commander".
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Item_1 Commander President", "Item_2 Rigel ERROR", "Item_3 Deneb ERROR"}));
    EXPECT_TRUE(at(kRows + "Item_1.Button")->disabled);
    EXPECT_TRUE(at(kRows + "Item_1.SelectImage"));
    EXPECT_FALSE(at(kRows + "Item_2.SelectImage"));
    const auto row2 = at(kRows + "Item_2");
    // Rows are stacked by their own height plus the spacing, so the distance between two
    // neighbouring tops is exactly that sum.
    EXPECT_EQ(at(kRows + "Item_3")->position.y - row2->position.y, row2->size.y + Profile::RowSpacing);
    // still off once a popup above has closed
    ASSERT_TRUE(sim.pages.tap(kCard + "SettingButton"));
    settlePopups();
    // The settings popup is now the top one, so the "CloseButton" tapped next belongs to it, and
    // the profile below stays open for the checks that follow.
    EXPECT_TRUE(sim.pages.isOpen(PopupCorporationSettings::id));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settlePopups();
    EXPECT_TRUE(at(kRows + "Item_1.Button")->disabled);
    ASSERT_TRUE(sim.pages.tap(kCard + "LeaveButton"));
    settlePopups();
    EXPECT_TRUE(sim.pages.isOpen(PopupLeaveCorporate::id));
}

// A president may promote, demote and kick, but promotion is off for a top manager and demotion is
// off for a manager. A top manager sees only visit and promote, and a manager only visit.
TEST_F(PopupCorporationProfileTest, TheBubbleByTheOwnAndTheMembersPosition) {
    struct Case {
        const char* own;
        int row; // 2: Rigel, a top manager; 3: Deneb, a manager
        std::vector<std::string> buttons;
        double height;
    };
    // The heights fit 22 plus 44 for each button: four buttons give 22 + 176 = 198, two give 110
    // and one gives 66. Disabled buttons take up their place too.
    const Case cases[] = {
        {"president", 2, {"VisitButton", "PromoteButton (off)", "DemoteButton", "KickButton"}, 198},
        {"president", 3, {"VisitButton", "PromoteButton", "DemoteButton (off)", "KickButton"}, 198},
        {"top_manager", 2, {"VisitButton", "PromoteButton (off)"}, 110},
        {"top_manager", 3, {"VisitButton", "PromoteButton"}, 110},
        {"manager", 3, {"VisitButton"}, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + std::to_string(c.row));
        ownCorporation(c.own);
        // The main page is opened in the first pass only, after the player's corporation has been
        // set up. Later passes reuse it and just open the profile again.
        if (!hud()) openAndShow();
        openProfile("c1");
        ASSERT_TRUE(sim.pages.tap(kRows + "Item_" + std::to_string(c.row) + ".Button"));
        EXPECT_EQ(bubble(), c.buttons);
        EXPECT_EQ(at(Profile::HintPath)->size.y, c.height);
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settlePopups();
    }
}

// Hint.id holds the number of the row whose bubble is open, 3 for Item_3, and -1 when there is
// none. The state and the element tree are checked together so that they cannot drift apart.
TEST_F(PopupCorporationProfileTest, TheSameInfoClosesTheBubbleAnotherMovesItASlideClosesIt) {
    ownCorporation("president");
    openAndShow();
    openProfile("c1");
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    const double first = at("Body.HintContainer")->position.y;
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    EXPECT_FALSE(at("Body.HintContainer"));
    // The second tap closed the bubble, so it is opened again here. The tap on Item_3 then has to
    // move an open bubble, not merely open a new one.
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.Button"));
    ASSERT_TRUE(at("Body.HintContainer"));
    EXPECT_GT(at("Body.HintContainer")->position.y, first);
    EXPECT_EQ(profile()->Hint.id, 3);
    ASSERT_TRUE(sim.pages.event(Profile::ScrollerPath, UIProp::SCROLLER, SliderInputEvent::SLIDE));
    EXPECT_FALSE(at("Body.HintContainer"));
    EXPECT_EQ(profile()->Hint.id, -1);
}

// The popup's root is shifted by hand to bring row 2 close to each screen edge in turn. The bubble
// must then be clamped to lie 2 pixels inside the screen.
TEST_F(PopupCorporationProfileTest, ABubbleNearTheScreensEdgeIsKeptTwoPixelsInside) {
    ownCorporation("president");
    openAndShow();
    openProfile("c1");
    auto root = sim::asSim(sim.pages.popups().back().root);
    const double rest = root->position.y;
    const double screen = game().state<UITools::State>().RootParam.size.y;
    // the popup moved so that the row lies at the screen's bottom edge: the bubble's bottom comes up;
    // at its top edge: its top comes down
    for (bool low : {true, false}) {
        SCOPED_TRACE(low);
        // Back to rest before measuring. The box read below must belong to the unshifted popup, or
        // the second pass would add its shift to that of the first.
        root->position.y = rest;
        const auto box = at(kRows + "Item_2.Button")->screenBox();
        // The shift is the wanted centre minus the current one. On a screen 720 high with the
        // row's centre at 300, the low case aims at 710 and moves the root by 410, and the other
        // aims at 10 and moves it by -290.
        root->position.y = rest + (low ? screen - 10 : 10) - (box.first.y + box.second.y) / 2;
        ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
        auto panel = at(Profile::HintPath);
        const double top = panel->getGlobalPositionLT().y;
        if (low) EXPECT_NEAR(top + panel->size.y, screen - 2, 1e-6);
        else EXPECT_NEAR(top, 2, 1e-6);
        // A second tap on the same row closes the bubble, so the next pass opens a fresh one at
        // the new position.
        ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    }
    root->position.y = rest;
}

// Promotion and demotion change the cached list at once, without any frames being advanced. A kick
// removes the row when the confirmation closes, even though the server has not replied yet.
TEST_F(PopupCorporationProfileTest, PromoteAndDemoteRedrawAtOnceAndAKickedMemberGoesWithTheConfirmation) {
    ownCorporation("president");
    openAndShow();
    openProfile("c1");
    auto& scroller = *at(Profile::ScrollerPath)->scrollerPart;
    scroller.position = {0, 0};
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.Button"));
    ASSERT_TRUE(sim.pages.tap(kHint + "PromoteButton"));
    // The label reads "ERROR" for both roles, so it cannot show the change. The next check
    // therefore reads the position from MembersId, where index 2 is the third row.
    EXPECT_EQ(rowNames()[2], "Item_3 Deneb ERROR");
    EXPECT_EQ(profile()->MembersId[2].position, corpPosition::top_manager); // from the cache, at once
    EXPECT_FALSE(at("Body.HintContainer"));
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_3.Button"));
    ASSERT_TRUE(sim.pages.tap(kHint + "DemoteButton"));
    EXPECT_EQ(profile()->MembersId[2].position, corpPosition::manager);

    sim.localization.set(0, "CONFIRM_KICKING_PLAYER_DESCRIPTION", "Kick &name?");
    // The kick's answer is withheld to the end of the test, so the row's disappearance can come
    // only from the client's own update.
    sim.qvAsync.server.held.insert("kick");
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    ASSERT_TRUE(sim.pages.tap(kHint + "KickButton"));
    EXPECT_FALSE(at("Body.HintContainer"));
    settlePopups();
    ASSERT_TRUE(sim.pages.isOpen(PopupKickFromCorporate::id));
    EXPECT_EQ(popupElement(PopupKickFromCorporate::id, "Body.Bkg.StartText")->textPart->text, "Kick Rigel?");
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    settlePopups();
    EXPECT_FALSE(sim.pages.isOpen(PopupKickFromCorporate::id));
    EXPECT_EQ(rowNames().size(), 2u); // gone before the server's answer
    // The flag must be down again once the row has gone, or the profile would still count the list
    // as waiting for an update.
    EXPECT_FALSE(profile()->isNeedUpdateMemberList);
    EXPECT_EQ(sent("kick"), 1u);
}

// The first three frames are enough for the join to be answered and counted. The twenty after them
// let the open popups hide, and only then does the joined popup appear.
TEST_F(PopupCorporationProfileTest, AnAcceptedJoinClosesEveryPopupThenShowsTheJoinedPopup) {
    openAndShow();
    other();
    openProfile("c2");
    ASSERT_TRUE(sim.pages.tap(kCard + "JoinButton"));
    sim.frames(3, kFrame);
    EXPECT_EQ(sim.corporation.joins, 1);
    sim.frames(20, kFrame);
    EXPECT_FALSE(sim.pages.isOpen(kId));
    EXPECT_TRUE(sim.pages.isOpen(PopupJoinCorporation::id));
    EXPECT_EQ(corporations::getOurCorporationId(), OptionalText{"c2"});
}

// An application can be filed through either button, and both ways must end the same: the profile
// closed, the application popup open, no join counted and the player still without a corporation.
TEST_F(PopupCorporationProfileTest, AFiledApplicationClosesTheProfileAndNamesTheCorporation) {
    for (bool joinButton : {false, true}) {
        SCOPED_TRACE(joinButton);
        sim.qvAsync.server.corporations.clear();
        other(joinButton ? "open" : "by_request");
        _corporations::setOurCorporationId(std::nullopt);
        if (!hud()) openAndShow();
        // The profile is loaded while the status is still "open" in the second pass, so that it
        // draws JoinButton. Only afterwards does the server's copy switch to "by_request".
        openProfile("c2");
        // a join answered with an application (Mend): the corporation decided meanwhile
        if (joinButton) sim.qvAsync.server.corporations.back().status = "by_request";
        ASSERT_TRUE(sim.pages.tap(kCard + (joinButton ? "JoinButton" : "SendButton")));
        sim.frames(20, kFrame);
        EXPECT_FALSE(sim.pages.isOpen(kId));
        EXPECT_FALSE(sim.pages.isOpen(PopupJoinCorporation::id));
        EXPECT_TRUE(sim.pages.isOpen(PopupApplicationSent::id));
        EXPECT_EQ(UIBuffer::load().BufferCorpInfo.savedCorpName, "Red Dawn");
        EXPECT_EQ(sim.corporation.joins, 0);
        EXPECT_FALSE(corporations::getOurCorporationId());
        // Clears the application popup and lets its hiding run out, so that the next pass starts
        // over the bare page.
        PopupAnimManager::hideAll();
        sim.frames(20, kFrame);
    }
}

// After a failed join the profile stays the only popup, and it must still work: report and visit
// are tried on that same opening.
TEST_F(PopupCorporationProfileTest, AFailedJoinChangesNothingAndReportAndVisitGoToTheHost) {
    openAndShow();
    other();
    openProfile("c2");
    sim.qvAsync.server.failing["join_corporation"] = host::QVProtocolResponse::sFailed;
    ASSERT_TRUE(sim.pages.tap(kCard + "JoinButton"));
    sim.frames(10, kFrame);
    EXPECT_TRUE(sim.pages.isOpen(kId));
    EXPECT_EQ(sim.pages.popups().size(), 1u);

    ASSERT_TRUE(sim.pages.tap(kCard + "ReportButton"));
    EXPECT_TRUE(sim.journal.contains("sendCorporationReportEmail(\"c2\", \"Red Dawn\", \"Never retreat\")"));
    // In a foreign corporation a row tap opens no bubble but goes straight to the visit. Item_1 is
    // the president p-10, so Item_2 carries "p-11".
    ASSERT_TRUE(sim.pages.tap(kRows + "Item_2.Button"));
    EXPECT_TRUE(sim.journal.contains("gotoPageFromScriptWithParam(\"scripts/ui/GuestHUD\", 10000, " +
                                     std::to_string(InitPageType::tGuestDoruVizu) + ", \"p-11\", -1, -1, \"\")"));
}

// The profile updates on every frame, so a string or list rebuilt each time would show up here as
// a count above zero.
TEST_F(PopupCorporationProfileTest, SteadyFramesOfTheBuiltProfileAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    ownCorporation("president");
    openAndShow();
    openProfile("c1");
    ASSERT_EQ(rowNames().size(), 3u);
    // A warm-up of 60 frames lets one-time work such as late replies, animations and growing
    // buffers finish before the next 60 are counted.
    sim.frames(60, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u);
}

} // namespace
