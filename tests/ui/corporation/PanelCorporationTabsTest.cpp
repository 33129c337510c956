// The corporation side panel's tabs: the chat with its rows, member bubble and donate grid, the member
// rating, the level bonuses and the war, driven through the panel's dispatch as the page hands it on.

#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "host/GameTables.h"
#include "support/Allocations.h"
#include "support/OutsideTimes.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "ui/corporation/PopupKickFromCorporate.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace {

// kRows is the full path down to the rows, for lookups through panel(). The four below hold the
// paths that taps and handOn take, so the two kinds cannot be swapped.
const std::string kRows = "ContentContainer.Container.ListScaledBg.Scroller._container";
const std::string kList = std::string(PanelCorporation::Path::List);
const std::string kHint = std::string(PanelCorporation::Path::HintBody);
const std::string kContainer = std::string(PanelCorporation::Path::Container);
const std::string kTabs = std::string(PanelCorporation::Path::Content) + ".TabsCon.";

class CorpTabsTest : public CorpPanelTest {
protected:
    void SetUp() override {
        CorpPanelTest::SetUp();
        // The texts keep their placeholders, such as &name and &time, so the expected strings in
        // the tests also check the filling: "&name joined" becomes "Deneb joined".
        for (auto [key, value] : {std::pair{"CORPORATION_PLAYER_REQUESTS_TROOPS", "&name asks for troops"},
                                  {"CORPORATION_PLAYER_JOINED", "&name joined"},
                                  {"CORPORATION_PLAYER_QUIT", "&name left"},
                                  {"CORPORATION_WRITE_A_MESSAGE", "Write..."},
                                  {"TIME_AGO", "&time ago"},
                                  {"NOW", "now"},
                                  {"TIMEUNIT_DAY", "d"},
                                  {"CORPORATION_MANAGER", "Manager"},
                                  {"CORPORATION_TOP_MANAGER", "Top manager"},
                                  {"CORPORATION_PRESIDENT", "President"},
                                  {"LOCKED", "Locked"}})
            sim.localization.set(0, key, value);
    }

    // The player "p-1" president of "c1" with Vega, Rigel and Deneb.
    void withMembers(const std::string& role = "president") {
        // The corporation must exist before its members are reached, since at(0) throws on an
        // empty list. The trophies 900, 500, 300 and 100 are all different, so the ranking has one
        // possible order, and the player comes second instead of at an end.
        inCorporation({}, role);
        auto& members = sim.qvAsync.server.corporations.at(0).members;
        members.at(0).trophies = 500;
        members.push_back(member("p-2", "Vega", "manager", 900));
        members.push_back(member("p-3", "Rigel", "top_manager", 300));
        members.push_back(member("p-4", "Deneb", "manager", 100));
    }
    static Member member(const std::string& id, const std::string& name, const std::string& role, int trophies) {
        Member m = sim::SimCorpServer::member(id, name, role);
        m.trophies = trophies;
        // War points are a tenth of the trophies. The ranking stays the same but the figures
        // differ, so Vega's 900 or 90 tells which value a rating list is showing.
        m.warpoints = trophies / 10;
        return m;
    }
    // Gives the server's own list, not the client's cache. A change made here shows in the panel
    // only after the next member list answer.
    std::vector<Member>& members() { return sim.qvAsync.server.corporations.at(0).members; }

    // A line of the room, sent that many seconds before the clock.
    void say(const std::string& userId, const std::string& name, const std::string& body, double ago = 120,
             const std::string& type = "chat") {
        // A negative age puts the line ahead of the clock: -30 is half a minute in the future.
        sayAt(userId, name, body, sim.state.clockSeconds - ago, type);
    }
    void sayAt(const std::string& userId, const std::string& name, const std::string& body, double seconds,
               const std::string& type = "chat") {
        // The message goes in on the receiving side of the room, so it arrives like a line from
        // anyone and leaves chat.sent untouched.
        sim::SimChatMessage m;
        m.userId = userId;
        m.displayName = name;
        m.type = type;
        m.body = body;
        m.seconds = seconds;
        sim.chat.receive(m);
    }
    // The page and the panel open on the chat tab, the member list answered.
    void openChat() {
        // The page is opened only if there is none yet, so a test can open it, put lines into the
        // room and then call this without losing them. The two frames give the member list request
        // time to be answered.
        if (!hud()) openAndShow();
        openPanel();
        sim.frames(2, kFrame);
    }

    // Rows are numbered from 1. A missing row gives null, which the tests use to find where a list
    // ends.
    sim::SimElementPtr row(int n, const std::string& below = "") {
        return panel(kRows + ".Item_" + std::to_string(n) + (below.empty() ? "" : "." + below));
    }
    std::size_t rowCount() {
        // Counts the container's children whatever their names, so a stray or doubled element
        // shows up here even when the numbered rows look right.
        auto rows = panel(kRows);
        return rows ? rows->children.size() : 0;
    }
    std::string rowText(int n, const std::string& below) {
        auto e = row(n, below);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    host::Color rowColour(int n, const std::string& below) {
        auto e = row(n, below);
        return e && e->textPart ? e->textPart->color : 0;
    }
    sim::SimElementPtr bubble() { return panel("ContentContainer.Container.HintContainer"); }
    // "1. Vega Manager 900 i": each rating row's rank, name, role and value, and its info button or
    // the own row's highlight.
    std::vector<std::string> ratingRows() {
        std::vector<std::string> out;
        // Stops at the first missing number, so a gap in the numbering cuts the result short. A
        // row that is not the player's ends in " i" for its info button, and the player's own ends
        // in " own" for its highlight.
        for (int k = 1; row(k); ++k)
            out.push_back(rowText(k, "NumText") + " " + rowText(k, "NameText") + " " + rowText(k, "StatusText") + " " +
                          rowText(k, "IconImage.ValueText") + (row(k, "InfoButton") ? " i" : "") + (row(k, "SelectImage") ? " own" : ""));
        return out;
    }
    std::size_t memberRequests(std::size_t mark) const {
        // Only requests journalled after the mark are counted, so earlier ones made while opening
        // do not disturb the figure.
        return sim.journal.count("QVAsync_makeRequest(\"/proto_qv_api/corporation/members_list\")", mark);
    }
};

using PanelCorporationChatTest = CorpTabsTest;
using PanelCorporationRatingTest = CorpTabsTest;
using PanelCorporationBonusTest = CorpTabsTest;
using PanelCorporationWarTest = CorpTabsTest;

} // namespace

// --- the chat tab -----------------------------------------------------------------------------------------

TEST_F(PanelCorporationChatTest, TheStoreBecomesRowsWithoutTheEventsItDoesNotShow) {
    withMembers();
    openAndShow();
    // twenty stored lines: three notices it does not show, one it does
    for (int i = 1; i <= 16; ++i) say(i % 2 ? "p-2" : "p-3", i % 2 ? "Vega" : "Rigel", "line " + std::to_string(i));
    for (const char* body : {"event=reject_invite&amp;corporation_name=X", "event=new_invite_request", "event=war_began"}) serverNotice(body);
    serverNotice("event=new_member&amp;player_name=Deneb");
    // All 20 lines are in the store: 16 chat lines, 3 notices without a row and 1 with one. The 17
    // rows below are therefore the panel's choice, not the result of lines lost on the way.
    ASSERT_EQ(chat::state().count, 20);
    openPanel();
    EXPECT_EQ(rowCount(), 17u);
    EXPECT_TRUE(row(17));
    EXPECT_FALSE(row(18));
    EXPECT_EQ(rowText(1, "Item.FromText"), "Vega:");
    EXPECT_EQ(rowText(1, "Item.MessageText"), "line 1");
    EXPECT_EQ(rowText(1, "Item.TimeText"), "2m ago");
    EXPECT_EQ(rowText(17, "Item.FromText"), "Deneb joined");
    EXPECT_EQ(rowColour(17, "Item.FromText"), UITools::Color::BarRed);
    EXPECT_FALSE(row(17, "Item.MessageText")); // a notice has no body
    // Layers fall by one with each row, as 100 less the row number: 99 for the first and 83 for
    // the seventeenth. Earlier rows therefore lie above later ones.
    EXPECT_EQ(row(1)->layer, 99);
    EXPECT_EQ(row(17)->layer, 83);
    // a row is its sender line, its body and 25 px: both one small line here, 24 px in the simulated font
    EXPECT_EQ(row(1)->size.y, 24 + 24 + 25);
}

TEST_F(PanelCorporationChatTest, ANoticeTypedByAPlayerIsNoRow) {
    withMembers();
    openAndShow();
    sim::SimChatMessage forged;
    forged.userId = "p-2";
    // The type and the body are those of a notice, but the user id is a member's. The sender has
    // to be looked at as well, or any player could make the list say that Nobody has joined.
    forged.type = "system";
    forged.body = "event=new_member&amp;player_name=Nobody";
    sim.chat.receive(forged);
    say("p-2", "Vega", "hi");
    openPanel();
    EXPECT_EQ(rowCount(), 1u);
    EXPECT_EQ(rowText(1, "Item.FromText"), "Vega:");
}

TEST_F(PanelCorporationChatTest, ANoticeTheListDropsLeavesAReaderWhereTheyRead) {
    withMembers();
    openChat();
    auto scroller = tab("ListScaledBg.Scroller");
    ASSERT_TRUE(scroller);
    auto& list = *scroller->scrollerPart;
    // lines until the list outgrows its scroller, by less than a row
    std::size_t n = 0;
    while (list.contentSize().y <= scroller->size.y && n < 50) say("p-2", "Vega", "line " + std::to_string(++n));
    ASSERT_EQ(rowCount(), n);
    ASSERT_GT(list.contentSize().y, scroller->size.y);
    // The whole distance the list can scroll is now shorter than one row. Moving the view by a row
    // height, for a row that was never added, would throw the reader all the way back.
    ASSERT_LT(list.contentSize().y - scroller->size.y, row(static_cast<int>(n))->size.y);
    EXPECT_EQ(list.getScrollPercent(), 0) << "a list that only now overflows stays at its start";
    list.setScrollPercent(100); // the reader goes to the newest line
    // The notice is stored but gets no row, so both the row count and the reader's place at the
    // end must stay as they were.
    serverNotice("event=war_began");
    EXPECT_EQ(rowCount(), n);
    EXPECT_EQ(list.getScrollPercent(), 100);
}

TEST_F(PanelCorporationChatTest, SenderColoursFollowTheMemberListAsItArrives) {
    withMembers();
    openAndShow();
    say("p-1", "Commander", "mine");
    say("p-2", "Vega", "a member's");
    say("p-9", "Old", "gone since");
    // No frame runs between opening and the first checks, so the member list request is still
    // unanswered. The player's own line is green already, as it needs no list, while Vega's is
    // gray until the answer comes.
    clickHandle(); // the rows are drawn before the member list is known
    EXPECT_EQ(rowColour(1, "Item.FromText"), UITools::Color::BarGreen);
    EXPECT_EQ(rowColour(2, "Item.FromText"), UITools::Color::Gray);
    sim.frames(9, kFrame);
    EXPECT_EQ(rowColour(2, "Item.FromText"), UITools::Color::BarBlues);
    EXPECT_EQ(rowColour(2, "Item.TimeText"), UITools::Color::White);
    // Old is not in the answered list, so every part of the row stays gray, while a member's time
    // turns white.
    EXPECT_EQ(rowColour(3, "Item.FromText"), UITools::Color::Gray);
    EXPECT_EQ(rowColour(3, "Item.TimeText"), UITools::Color::Gray);
    EXPECT_EQ(rowColour(3, "Item.MessageText"), UITools::Color::Gray);
    // The tag records whether the sender was found among the members: 0 here, and 1 once Old is
    // back in the list.
    EXPECT_EQ(row(3, "Item.FromText")->tag, 0);

    // Old comes back: a fresh list holding them recolours the row
    members().push_back(member("p-9", "Old", "manager", 10));
    serverNotice("event=new_member&amp;player_name=Old");
    sim.frames(2, kFrame);
    EXPECT_EQ(row(3, "Item.FromText")->tag, 1);
    EXPECT_EQ(rowColour(3, "Item.FromText"), UITools::Color::BarBlues);
    EXPECT_EQ(rowColour(3, "Item.TimeText"), UITools::Color::White);
    EXPECT_EQ(rowColour(3, "Item.MessageText"), UITools::Color::White);
    // The text is checked once more because only the colours may change when a fresh list arrives.
    EXPECT_EQ(rowText(3, "Item.MessageText"), "gone since");
}

TEST_F(PanelCorporationChatTest, ARowOpensTheMemberBubbleOnceAndNotForTheOwnOrAStranger) {
    withMembers();
    openAndShow();
    say("p-1", "Commander", "mine");
    say("p-2", "Vega", "hello");
    say("p-9", "Old", "who?");
    openChat();
    ASSERT_TRUE(sim.pages.tap(std::string(PanelCorporation::Path::List) + ".Item_2"));
    ASSERT_TRUE(bubble());
    EXPECT_EQ(panelState().Hint.id, 2);
    EXPECT_TRUE(panel("ContentContainer.Container.HintContainer.HintScaledBg.KickButton"));
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2")); // again: closed
    EXPECT_FALSE(bubble());
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2"));
    // The bubble is open on row 2 again at this point, so the press on the own row has something
    // to close.
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_1")); // the own row closes it and opens none
    EXPECT_FALSE(bubble());
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_3")); // nor a stranger's
    EXPECT_FALSE(bubble());

    // visit leaves for the member's base; kick asks first, and Yes kicks
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2"));
    handOn(kHint + ".KickButton");
    EXPECT_FALSE(bubble());
    EXPECT_TRUE(sim.pages.isOpen(PopupKickFromCorporate::id));
    // The question and its answer travel through this shared buffer: the panel leaves the name and
    // the callback there. Calling yesCallback stands for pressing Yes in the dialog.
    auto& dialog = game().state<UIBuffer::State>().BufferYesNoDialog;
    EXPECT_EQ(dialog.textParam, "Vega");
    const auto mark = sim.journal.mark();
    dialog.yesCallback();
    EXPECT_EQ(sim.journal.count("QVAsync_makeRequest(\"/proto_qv_api/corporation/kick\")", mark), 1u);
    // the client dropped Vega from its cache at once: the next press offers no bubble
    sim.pages.closePopupFromScript();
    sim.frames(2, kFrame);
    // Vega's line is still in the chat after the kick, but the sender is no longer a member, so
    // the row now acts like a stranger's.
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2"));
    EXPECT_FALSE(bubble());
}

TEST_F(PanelCorporationChatTest, OnlyAnothersTroopRequestDonatesAndItsGridShowsWhatIsStored) {
    withMembers();
    openAndShow();
    // Cmdr and Vega are equally long, so both sender lines read alike in length and the heights
    // compared below differ by the donate button alone.
    say("p-1", "Cmdr", "REQUEST TROOPS", 60, "request_troops");
    say("p-2", "Vega", "REQUEST TROOPS", 60, "request_troops");
    openChat();
    EXPECT_EQ(rowText(1, "Item.FromText"), "Cmdr asks for troops");
    EXPECT_EQ(rowColour(1, "Item.FromText"), UITools::Color::BarBrown);
    EXPECT_FALSE(row(1, "Item.DonateContainer.DonateButton"));
    ASSERT_TRUE(row(2, "Item.DonateContainer.DonateButton"));
    EXPECT_EQ(row(2, "Item.DonateContainer.BarBg.Bar")->barPart->progress, 50);
    EXPECT_EQ(row(2)->size.y - row(1)->size.y, 50); // the button's room

    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2")); // a member bubble first
    ASSERT_TRUE(panel("ContentContainer.Container.HintContainer.HintScaledBg.VisitButton"));
    // Pressed while the same row's member bubble is open. The grid has to take the bubble's place;
    // treating the press as a second one on the row would only close it.
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2.Item.DonateContainer.DonateButton"));
    auto body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size, (Vec2{535, 245}));
    EXPECT_FALSE(body->getChild("VisitButton"));
    // No starport has been added in this test, so each of the ten troops shows 0 left and is
    // disabled and dimmed.
    for (int k = 1; k <= 10; ++k) {
        auto troop = sim::asSim(body->getChild("Troop_" + std::to_string(k)));
        ASSERT_TRUE(troop) << k;
        EXPECT_EQ(sim::asSim(troop->getChild("LeftText"))->textPart->text, "0 left");
        EXPECT_TRUE(troop->disabled);
        EXPECT_EQ(troop->alpha, 0.4);
    }
    // the grid's icons go with the tab
    EXPECT_TRUE(sim.pages.tap(kTabs + "BonusTabButton"));
    // Icons are registered in a state outside the panel's own elements, so removing the grid is
    // not enough: an entry left in this array would outlive the element it belongs to.
    EXPECT_EQ(game().state<IconsManager::State>().Array.size(), 0u);
}

TEST_F(PanelCorporationChatTest, TheGridCountsTheTroopsOfEveryStarport) {
    withMembers();
    openAndShow();
    // Two starports: one with 4 marines and 2 buggies, the other with 3 marines. The grid must add
    // them up by kind, 4 + 3 = 7 marines and 2 buggies, instead of showing the first or the last
    // building only.
    for (auto [counts, cell] : {std::pair{std::vector<int>{4, 2}, Vec2{4, 4}}, std::pair{std::vector<int>{3}, Vec2{8, 4}}}) {
        auto starport = sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btStarPort, cell);
        starport->storedUnits = {units::utMarine, units::utBuggy};
        // The units and their counts are parallel lists, so the units are cut to the number of
        // counts. The second starport keeps just the marine entry for its single count of 3.
        starport->storedUnits.resize(counts.size());
        starport->storedCounts = counts;
    }
    say("p-2", "Vega", "REQUEST TROOPS", 60, "request_troops");
    openPanel();
    sim.frames(2, kFrame);
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_1.Item.DonateContainer.DonateButton"));
    auto body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
    ASSERT_TRUE(body);
    // Grid cells count from 1 and unit types from 0, hence the + 1 in the lookups below.
    auto troop = [&](int k) { return sim::asSim(body->getChild("Troop_" + std::to_string(k))); };
    EXPECT_EQ(sim::asSim(troop(units::utMarine + 1)->getChild("LeftText"))->textPart->text, "7 left");
    EXPECT_EQ(sim::asSim(troop(units::utBuggy + 1)->getChild("LeftText"))->textPart->text, "2 left");
    EXPECT_EQ(sim::asSim(troop(units::utMarine + 1)->getChildByPath("CountBgImage.Text"))->textPart->text, "99");
    EXPECT_FALSE(troop(units::utMarine + 1)->disabled);
    EXPECT_TRUE(troop(units::utGrenadier + 1)->disabled);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(kHint + ".Troop_" + std::to_string(units::utMarine + 1)));
    EXPECT_EQ(countSince(mark, "GameSound_play("), 0u); // a notice of kind 0: nothing shows, nothing is sent
    EXPECT_EQ(countSince(mark, "chat_sendRoomMessage("), 0u);
    EXPECT_TRUE(bubble());
}

TEST_F(PanelCorporationChatTest, SentLinesShowOnlyWhenTheRoomDeliversThem) {
    withMembers();
    openChat();
    auto edit = panel("ContentContainer.Container.TextEditCon.TextEdit");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->textEditPart->maxChars, 100);
    // The gray "Write..." is a hint, not input: getText() stays empty while it shows, and it comes
    // back once a sent line has been cleared.
    EXPECT_EQ(edit->textPart->color, UITools::Color::Gray);
    EXPECT_EQ(edit->textPart->text, "Write...");
    handOn(kContainer + ".SendButton"); // an empty line sends nothing
    EXPECT_TRUE(sim.chat.sent.empty());

    edit->textEditPart->setInputText("hello there");
    handOn(kContainer + ".SendButton");
    ASSERT_EQ(sim.chat.sent.size(), 1u);
    EXPECT_EQ(sim.chat.sent[0].text, "hello there");
    EXPECT_EQ(edit->textEditPart->getText(), "");
    EXPECT_EQ(edit->textPart->text, "Write...");
    // Sending alone draws nothing. The row comes from the room's delivery one frame later; drawing
    // it on sending too would show the line twice.
    EXPECT_EQ(rowCount(), 0u); // not yet
    sim.frame(kFrame);
    ASSERT_EQ(rowCount(), 1u);
    EXPECT_EQ(rowText(1, "Item.MessageText"), "hello there");
    EXPECT_EQ(rowColour(1, "Item.FromText"), UITools::Color::BarGreen);
}

TEST_F(PanelCorporationChatTest, TimesMoveOnlyWhenALineArrives) {
    withMembers();
    openAndShow();
    say("p-2", "Vega", "early", 120);
    openChat();
    EXPECT_EQ(rowText(1, "Item.TimeText"), "2m ago");
    // The clock moves ten minutes on without any new line. Thirty frames later the row still reads
    // 2m, so the age is not worked out per frame.
    sim.state.clockSeconds += 600;
    sim.frames(30, kFrame);
    EXPECT_EQ(rowText(1, "Item.TimeText"), "2m ago");
    say("p-3", "Rigel", "later", -30); // a clock ahead of ours reads as now
    // The arrival of Rigel's line refreshes the older rows as well: 120 + 600 = 720 seconds, which
    // is 12 minutes.
    EXPECT_EQ(rowText(1, "Item.TimeText"), "12m ago");
    EXPECT_EQ(rowText(2, "Item.TimeText"), "now");
}

// A time that no integer of seconds holds, or one ahead of the clock, is clamped before it becomes one.
TEST_F(PanelCorporationChatTest, TimesOutOfRangeReadAsNowOrTheOldest) {
    withMembers();
    openAndShow();
    // In C++ converting a double to an integer type that cannot hold it is undefined, so clamping
    // after the conversion would come too late. Each line carries the name of its case as its
    // text, which ties every row to its expected time.
    const auto times = outsideTimes(sim.state.clockSeconds);
    for (const auto& t : times) sayAt("p-2", "Vega", t.name, t.time);
    openChat();
    // None of the lines may be dropped for its odd time, or the rows below would be matched with
    // the wrong cases.
    ASSERT_EQ(rowCount(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        EXPECT_EQ(rowText(n, "Item.MessageText"), times[i].name);
        EXPECT_EQ(rowText(n, "Item.TimeText"), times[i].oldest ? std::string(kOldestDays) + "d ago" : "now") << times[i].name;
    }
}

TEST_F(PanelCorporationChatTest, OneMemberRequestAtATimeAndOneThatCouldNotGoOutIsNoneUnderWay) {
    withMembers();
    openChat();
    // With the answer held back the first request stays under way, so the second notice must not
    // send another: one request for two notices.
    sim.qvAsync.server.held.insert("members_list");
    const auto mark = sim.journal.mark();
    serverNotice("event=new_member&amp;player_name=A");
    serverNotice("event=member_leave&amp;player_name=B");
    EXPECT_EQ(memberRequests(mark), 1u);
    sim.qvAsync.server.held.clear();
    sim.frames(2, kFrame);
    EXPECT_FALSE(panelState().isWaitMemberListResponse);

    // a failed answer also ends the wait
    sim.qvAsync.server.failing["members_list"] = host::QVProtocolResponse::sFailed;
    serverNotice("event=new_member&amp;player_name=C");
    sim.frames(2, kFrame);
    EXPECT_FALSE(panelState().isWaitMemberListResponse);
    // The row of the first notice, "A joined", keeps its colour through the failed answer.
    EXPECT_EQ(rowColour(1, "Item.FromText"), UITools::Color::BarRed);

    // a request the host refused leaves nothing under way, so the next may go
    sim.qvAsync.refuse = true;
    serverNotice("event=new_member&amp;player_name=D");
    EXPECT_FALSE(panelState().isWaitMemberListResponse);
    sim.qvAsync.refuse = false;
    sim.qvAsync.server.failing.clear();
    const auto again = sim.journal.mark();
    serverNotice("event=new_member&amp;player_name=E");
    EXPECT_EQ(memberRequests(again), 1u);
}

TEST_F(PanelCorporationChatTest, AKickWhileTheChatIsShownClosesThePanelAndTouchesNoRemovedRow) {
    withMembers();
    openAndShow();
    say("p-2", "Vega", "hello");
    openChat();
    ASSERT_EQ(rowCount(), 1u);
    serverNotice("event=you_kicked");
    // The panel is back at the position where only its handle shows, its content is gone and it no
    // longer listens to the chat.
    EXPECT_EQ(panelX(), PanelCorporation::MarkWidth);
    EXPECT_FALSE(panel("ContentContainer"));
    EXPECT_FALSE(chatListening());
    // A listener left behind would now try to add a row to a list that has been removed, which is
    // why the journal is checked for errors at the end.
    say("p-2", "Vega", "after"); // nothing hears it now
    sim.frames(3, kFrame);
    EXPECT_TRUE(sim.journal.errors().empty());
}

// --- the rating tab ------------------------------------------------------------------------------------

TEST_F(PanelCorporationRatingTest, OpeningRanksByTrophiesUnderTheBannerUntilTheAnswer) {
    withMembers();
    openChat();
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(kTabs + "RatingTabButton"));
    // Trophies are the sub-tab selected on opening, and the selected button is the disabled one.
    EXPECT_TRUE(tab("TabsCon.TrophieTabButton")->disabled);
    EXPECT_TRUE(tab("TabsCon.TrophieTabButton.SelectImage")->visible);
    EXPECT_TRUE(tab("ListScaledBg.WaitPanel"));
    // The list stays empty under the banner even though the chat tab has already fetched the
    // members; it is filled from the answer to its own request.
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_EQ(memberRequests(mark), 1u);
    sim.frames(2, kFrame);
    EXPECT_EQ(ratingRows(), (std::vector<std::string>{"1. Vega Manager 900 i", "2. Commander President 500 own",
                                                      "3. Rigel Top manager 300 i", "4. Deneb Manager 100 i"}));
    EXPECT_FALSE(tab("ListScaledBg.WaitPanel"));
    EXPECT_EQ(row(2, "SelectImage")->alpha, 0.7);

    // the selected sub-tab again asks nothing; another empties the list and asks anew
    const auto again = sim.journal.mark();
    // The button of the selected sub-tab is disabled, but a press handed on all the same must
    // neither ask again nor empty the list.
    handOn(kContainer + ".TabsCon.TrophieTabButton");
    EXPECT_EQ(memberRequests(again), 0u);
    handOn(kContainer + ".TabsCon.WarpointTabButton");
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_EQ(memberRequests(again), 1u);
    EXPECT_FALSE(tab("TabsCon.TrophieTabButton")->disabled);
    sim.frames(2, kFrame);
    // 90 instead of 900 shows that the list now reads the war points.
    EXPECT_EQ(ratingRows().front(), "1. Vega Manager 90 i");
}

TEST_F(PanelCorporationRatingTest, ActionsRebuildTheListFromTheCacheAtOnce) {
    withMembers();
    openChat();
    ASSERT_TRUE(sim.pages.tap(kTabs + "RatingTabButton"));
    sim.frames(2, kFrame);
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_4.InfoButton"));
    ASSERT_TRUE(bubble());
    handOn(kHint + ".PromoteButton");
    EXPECT_FALSE(bubble());
    // No frame has run since the press, so the new role can only come from the client's cache, not
    // from a server answer.
    EXPECT_EQ(ratingRows().back(), "4. Deneb Top manager 100 i");

    ASSERT_TRUE(sim.pages.tap(kList + ".Item_1.InfoButton"));
    handOn(kHint + ".KickButton");
    EXPECT_TRUE(sim.pages.isOpen(PopupKickFromCorporate::id));
    auto& dialog = game().state<UIBuffer::State>().BufferYesNoDialog;
    EXPECT_EQ(dialog.textParam, "Vega");
    dialog.yesCallback();
    // With Vega gone the ranks close up from 1, and Deneb keeps the promotion made before.
    EXPECT_EQ(ratingRows(), (std::vector<std::string>{"1. Commander President 500 own", "2. Rigel Top manager 300 i",
                                                      "3. Deneb Top manager 100 i"}));
    sim.pages.closePopupFromScript();
    sim.frames(2, kFrame);
    // a row's own tap only closes the bubble
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2.InfoButton"));
    ASSERT_TRUE(sim.pages.tap(kList + ".Item_2"));
    EXPECT_FALSE(bubble());
}

TEST_F(PanelCorporationRatingTest, LateEarlierAndFailedAnswersNeverDoubleOrStrayRows) {
    withMembers();
    openChat();
    sim.qvAsync.server.held.insert("members_list");
    ASSERT_TRUE(sim.pages.tap(kTabs + "RatingTabButton"));
    // Two requests are now open, one from each sub-tab, and both are released together. Four rows
    // are right; if both answers were added there would be eight.
    handOn(kContainer + ".TabsCon.TroopTabButton"); // the trophies' answer is still to come
    sim.qvAsync.server.held.clear();
    sim.frames(3, kFrame);
    EXPECT_EQ(rowCount(), 4u) << "the earlier answer is dropped, not added";

    // a failed list is asked again three times, two seconds apart, then the banner stays
    sim.qvAsync.server.failing["members_list"] = host::QVProtocolResponse::sFailed;
    const auto mark = sim.journal.mark();
    handOn(kContainer + ".TabsCon.WarpointTabButton");
    sim.frames(2, kFrame);
    EXPECT_EQ(memberRequests(mark), 1u);
    sim.frames(60, kFrame);
    // The first request plus one repeat.
    EXPECT_EQ(memberRequests(mark), 2u);
    sim.frames(300, kFrame);
    // The first request plus three repeats make four, and the long run of frames shows that no
    // fifth follows.
    EXPECT_EQ(memberRequests(mark), 4u);
    EXPECT_TRUE(tab("ListScaledBg.WaitPanel"));

    // an answer after the tab closed changes nothing
    sim.qvAsync.server.failing.clear();
    sim.qvAsync.server.held.insert("members_list");
    // The request goes out and its answer is held until the tab is gone. The late answer must find
    // neither rows to fill nor a banner to remove, so the stored banner is expected to be empty.
    handOn(kContainer + ".TabsCon.TrophieTabButton");
    ASSERT_TRUE(sim.pages.tap(kTabs + "BonusTabButton"));
    sim.qvAsync.server.held.clear();
    sim.frames(3, kFrame);
    EXPECT_FALSE(tab("TabsCon.TrophieTabButton"));
    EXPECT_FALSE(panelState().ratingWaitPanel);
    EXPECT_TRUE(sim.journal.errors().empty());
}

TEST_F(PanelCorporationRatingTest, AFilledListsFrameAllocatesNothing) {
    // Without the counting build the result would say nothing, so the test is skipped instead of
    // passing.
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    withMembers();
    // The numbers 5 to 59 give 55 more members, 59 with the first four.
    for (int i = 5; i < 60; ++i) members().push_back(member("p-" + std::to_string(i), "Pilot " + std::to_string(i), "manager", i));
    openChat();
    ASSERT_TRUE(sim.pages.tap(kTabs + "RatingTabButton"));
    // The answer must have come and the rows been built before the count starts, since that work
    // does allocate. What is measured is 30 frames in which nothing changes.
    sim.frames(3, kFrame);
    ASSERT_EQ(rowCount(), 59u);
    EXPECT_EQ(Allocations::during([&] { sim.frames(30, kFrame); }), 0u);
}

// --- the bonus tab -------------------------------------------------------------------------------------

TEST_F(PanelCorporationBonusTest, TheListFollowsTheCorporationLevel) {
    sim.localization.set(0, "CORPORATION_BONUS_TITAN_PRODUCTION", "Titan +&value%");
    sim.localization.set(0, "CORPORATION_BONUS_TITAN_PRODUCTION_DESCRIPTION", "Mines make &value% more titan");
    struct Case {
        int level;
        std::size_t rows;
        int divider; // its list row, 0 for none
    };
    // The table has 33 bonuses, and a divider between reached and locked ones makes 34 rows. At
    // level 0 the divider comes first; at 50 it is row 17, after 16 reached bonuses; at 99 all are
    // reached and there is none.
    for (const Case c : {Case{0, 34, 1}, Case{3, 34, 2}, Case{50, 34, 17}, Case{99, 33, 0}}) {
        SCOPED_TRACE(c.level);
        withMembers();
        sim.corporation.info->level = c.level;
        openChat();
        ASSERT_TRUE(sim.pages.tap(kTabs + "BonusTabButton"));
        EXPECT_EQ(rowCount(), c.rows);
        for (std::size_t n = 1; n <= c.rows; ++n) {
            const bool divider = static_cast<int>(n) == c.divider;
            EXPECT_EQ(static_cast<bool>(row(static_cast<int>(n), "DividerImage")), divider) << n;
            if (!divider) {
                // Only rows below the divider carry the level they need. With no divider, as at
                // level 99, nothing is locked; without the check for 0 every row would count as
                // lying below it.
                const bool locked = c.divider != 0 && static_cast<int>(n) > c.divider;
                EXPECT_EQ(static_cast<bool>(row(static_cast<int>(n), "RowImage.LevelImage")), locked) << n;
            }
        }
        if (c.level == 50) {
            // The first row under the divider is the 17th bonus, which needs level 51, one more
            // than the corporation has.
            EXPECT_EQ(rowText(18, "RowImage.LevelImage.Text"), "51");
            ASSERT_TRUE(sim.pages.tap(kList + ".Item_19.InfoButton"));
            // List row 19 is bonus 18, as the divider takes one place, and the id counts from 0,
            // which gives 17.
            EXPECT_EQ(panelState().Hint.id, 17); // table row 18
            auto body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
            EXPECT_EQ(body->size, (Vec2{250, 100}));
            EXPECT_EQ(sim::asSim(body->getChild("TipText"))->textPart->text, "Mines make 15% more titan");
            EXPECT_EQ(rowText(19, "RowImage.NameText"), "Titan +15%");
            ASSERT_TRUE(sim.pages.tap(kList + ".Item_19.InfoButton")); // anew, not closed
            EXPECT_TRUE(bubble());
            ASSERT_TRUE(sim.pages.tap(kList + ".Item_19"));
            EXPECT_FALSE(bubble());
            ASSERT_TRUE(sim.pages.tap(kList + ".Item_19.InfoButton"));
            // A slide of the list closes the bubble, which would otherwise stay where it was while
            // its row moved away.
            hud()->onCustomPropEvent(std::string(PanelCorporation::Path::Container) + ".ListScaledBg.Scroller", UIProp::SCROLLER,
                                     SliderInputEvent::SLIDE, 0);
            EXPECT_FALSE(bubble());
        }
        // The panel is put away so that the next case opens it anew and builds the list for its
        // own level.
        PanelCorporation::forceHide();
    }
}

// --- the war tab -------------------------------------------------------------------------------------------

TEST_F(PanelCorporationWarTest, RowsKeepTheirGapsAndShrinkTheRestOfAShortList) {
    struct Case {
        double list;
        std::vector<double> tops;
    };
    // The 360 is four rows of 89 px and 2 px at either end. At 480 an even gap would be (480 -
    // 360) / 5 = 24, but the first two stay at 36, which leaves 48 px for the other three, 16
    // each. The last row then ends at 373 + 89 = 462, and 16 + 2 more make 480.
    const Case cases[] = {
        {560, {2 + 40, 42 + 89 + 40, 171 + 89 + 40, 300 + 89 + 40}}, // (560 - 360) / 5 = 40 each
        {480, {2 + 36, 38 + 89 + 36, 163 + 89 + 16, 268 + 89 + 16}}, // 24 apart would do: 36, 36, then (480 - 432) / 3
    };
    // Exact comparison of doubles works here because all the tops in these cases are whole
    // numbers.
    for (const auto& c : cases) EXPECT_EQ(PanelCorporation::War::rowTops(c.list), c.tops) << c.list;
}

TEST_F(PanelCorporationWarTest, PeaceThenDeclaredWarWithItsRowsAndBubbles) {
    sim.localization.set(0, "CORPORATION_WARS_WON", "won &value");
    sim.localization.set(0, "CORPORATION_WIN_STREAK", "streak &value");
    withMembers();
    openChat();
    handOn(kTabs + "WarTabButton");
    auto stat = tab("StatScaledBg");
    ASSERT_TRUE(stat);
    EXPECT_EQ(sim::asSim(stat->getChild("Text"))->textPart->text, "won 9999\nstreak 9999");
    const double h = panel("ContentContainer.Container")->size.y;
    // The height left over once the three boxes of 64, 218 and 205 px and 20 px of spacing are
    // taken off. The top and bottom boxes get half each, so a container of 607 px leaves 100 and
    // makes the top one 64 + 50 = 114.
    const double e = h - (64 + 218 + 205) - 20;
    EXPECT_EQ(stat->size.y, 64 + e / 2);
    EXPECT_EQ(tab("DeclareScaledBg")->size.y, 205 + e / 2);
    EXPECT_EQ(sim::asSim(tab("ImageScaledBg")->getChild("Text"))->textPart->text, "#Image");

    handOn(kContainer + ".DeclareScaledBg.DeclareButton");
    EXPECT_TRUE(panelState().IsWar);
    EXPECT_EQ(sim::asSim(tab("InfoScaledBg.TimerBg")->getChild("Text"))->textPart->text, "#9d_23h_55m");
    // The war list is 89 px shorter than its container, and that reduced height is what its rows
    // are spread over.
    const auto tops = PanelCorporation::War::rowTops(h - 89);
    for (int i = 1; i <= 4; ++i) {
        auto r = tab("ListScaledBg.Item_" + std::to_string(i));
        ASSERT_TRUE(r);
        // Items count from 1 and the tops from 0.
        EXPECT_EQ(r->position.y, tops[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(sim::asSim(r->getChild("NameText"))->textPart->text, "Corporate " + std::to_string(i));
    }
    EXPECT_EQ(sim::asSim(tab("ListScaledBg.Item_1.TitleImage.Text"))->textPart->color, UITools::Color::BarBrown);

    handOn(kContainer + ".ListScaledBg.Item_2.InfoButton");
    auto body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size, (Vec2{351, 260}));
    EXPECT_EQ(sim::asSim(body->getChild("Line4Text"))->textPart->color, UITools::Color::BarBrown);
    handOn(kHint + ".CorpProfileButton");
    EXPECT_TRUE(bubble()); // it stays
    handOn(kHint + ".ContributionButton");
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/corporation/PopupContributions"));
    EXPECT_TRUE(bubble());
    handOn(kContainer + ".ListScaledBg.Item_1.InfoButton");
    // Pressing another row's button while a bubble is open replaces it. The heights tell the two
    // apart: 260 for the second row and 235 for the first.
    EXPECT_EQ(panel("ContentContainer.Container.HintContainer.HintScaledBg")->size, (Vec2{351, 235}));
}
