// The corporation side panel on the own-base page: its slide, its content with and without a
// corporation, its tabs, the corporation events it hears, the applications poll and the hint bubble
// with its member actions.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corporation_client/_corporations.h"
#include "corporation_client/corporations.h"
#include "host/GameTables.h"
#include "ui/download/FirstDownload.h"
#include "ui/corporation/PopupCorporationSettings.h"
#include "ui/corporation/PopupSearchCorporations.h"
#include "ui/corporation/PopupJoinCorporation.h"
#include "uikit/PopupAnimManager.h"
#include "ui/corporation/CorpPanelFixture.h"
#include "uikit/UITools.h"

namespace {

// The panel's x at the two ends of its slide. The tests compare them exactly, so a slide has to
// finish by taking the end value itself, not by adding up steps that may land beside it.
constexpr double kOpen = PanelCorporation::Width;
constexpr double kClosed = PanelCorporation::MarkWidth;

// Gives "none" when the request has no such argument, so a missing limit fails with a readable
// value. The argument's number has to be of an integer type: std::to_string of a double 50 would
// give "50.000000".
std::string limitOf(const sim::SimRequest& r) {
    for (const auto& a : r.args)
        if (a.name == "limit") return std::to_string(a.number);
    return "none";
}

} // namespace

// --- the applications poll -----------------------------------------------------------------------------

TEST_F(PanelCorporationTest, ThePollListsACompletedAnswerAndOpensThePopupOnce) {
    // `applications` is what waits on the server, `requests` and `popup` are what the poll makes
    // of it. A failed answer still costs one request, and without a corporation nothing is sent
    // even though three are waiting.
    struct Case {
        const char* what;
        bool member;
        int applications;
        bool fails;
        std::size_t requests;
        bool popup;
    };
    const Case cases[] = {
        {"none waiting", true, 0, false, 1, false},
        {"three waiting", true, 3, false, 1, true},
        {"a failed answer", true, 3, true, 1, false},
        {"no corporation", false, 3, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Member> waiting;
        // Ids and names count from 1 while the list counts from 0: with three applicants list[0]
        // is a1 and list[2] is "Pilot 3".
        for (int i = 1; i <= c.applications; ++i) waiting.push_back(applicant("a" + std::to_string(i), "Pilot " + std::to_string(i)));
        inCorporation(waiting);
        // the client reads the host's id once: between cases the player joins or leaves
        _corporations::setOurCorporationId(c.member ? OptionalText("c1") : std::nullopt);
        if (c.fails) sim.qvAsync.server.failing["invitation_list"] = host::QVProtocolResponse::sFailed;
        // Both marks are taken after the case is set up and just before the poll, so the requests
        // and popups of earlier cases stay out of the counts.
        const auto mark = sim.journal.mark();
        const auto sent = sim.qvAsync.requests.size();
        openAndPoll();
        settlePopups();
        EXPECT_EQ(polls(mark), c.requests);
        // The body does not run when the case sent nothing, so this loop alone would pass without
        // a poll; the count above is what proves that one went out.
        for (auto i = sent; i < sim.qvAsync.requests.size(); ++i) EXPECT_EQ(limitOf(sim.qvAsync.requests[i]), "50");
        EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/corporation/PopupNewApplications\"", mark), c.popup ? 1u : 0u);
        const auto& list = PanelCorporation::Invites::state().InfoArray;
        if (c.popup) {
            // A wrong size ends the test here, before the fixed indexes below could read past the
            // end of the list.
            ASSERT_EQ(list.size(), 3u);
            EXPECT_EQ(list[0].applicationId, "inv-a1");
            EXPECT_EQ(list[2].name, "Pilot 3");
            EXPECT_EQ(list[1].trophie, 100);
            EXPECT_EQ(list[1].warpoint, 3);
            EXPECT_EQ(list[1].level, 7);
        } else {
            EXPECT_TRUE(list.empty());
        }
        EXPECT_EQ(sim.journal.count("GameSound_play(\"error\"", mark), 0u); // the count's notice is kind 0
        // The cases share one server, so a failure set for one must not reach the next.
        sim.qvAsync.server.failing.clear();
        // The popup has to be gone before the next case. While it is open a poll refills the list
        // without a new showPopupFromScript call, and a case expecting one such call would count
        // none.
        PopupAnimManager::hideAll();
        sim.frames(10, kFrame);
    }
}

TEST_F(PanelCorporationTest, APollWhileThePopupIsOpenRefillsTheListAndOpensNoSecond) {
    inCorporation({applicant("a1", "Vega"), applicant("a2", "Rigel"), applicant("a3", "Deneb")});
    openAndPoll();
    settlePopups();
    ASSERT_TRUE(applicationsPopup());
    // Taken once the first popup is up, so that its own poll and show do not count against the
    // second poll.
    const auto mark = sim.journal.mark();
    applications().erase(applications().begin()); // a shorter answer replaces the whole list
    // The notice is what starts the second poll; the frames after it give the request time to go
    // out and its answer time to come back.
    serverNotice("event=new_invite_request");
    sim.frames(3, kFrame);
    EXPECT_EQ(polls(mark), 1u);
    const auto& list = PanelCorporation::Invites::state().InfoArray;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Rigel");
    EXPECT_EQ(countSince(mark, "showPopupFromScript("), 0u);
    // The list and the picture part here: InfoArray holds two entries while the popup keeps the
    // three rows it was built with. A row number is then no index into the list, as Item_1 is
    // still Vega while list[0] is Rigel.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Item_1 Vega", "Item_2 Rigel", "Item_3 Deneb"})); // rows stay
}

// --- the slide -----------------------------------------------------------------------------------------

TEST_F(PanelCorporationTest, TheHandleSlidesThePanelOpenAndShutLinearlyEndingExactly) {
    openAndShow();
    EXPECT_EQ(panelX(), kClosed);
    ASSERT_TRUE(panel("MarkButton"));
    EXPECT_FALSE(panel("MarkButton")->visible); // nothing the player sees opens it
    clickHandle();
    EXPECT_EQ(sim.pages.analyticsName, "CorpHUD");
    // The handle is off while the panel moves and comes back on at the end, so a second click
    // cannot turn a slide that is under way.
    EXPECT_TRUE(panel("MarkButton")->disabled);
    ASSERT_TRUE(panel("ContentContainer")); // built as the slide starts
    sim.frame(0.1);
    // The slide covers 381 px in 0.25 s. After 0.1 s it is 0.1 / 0.25 = 0.4 of the way, which is
    // 152.4 px from the closed end.
    EXPECT_NEAR(panelX(), kClosed + 381 * 0.4, 1e-9);
    // The slide's time is now 0.6 s against a length of 0.25 s. Without a stop at the end the same
    // formula would carry the panel to 2.4 times its way.
    sim.frame(0.5); // a frame past the end ends the slide on the spot
    EXPECT_EQ(panelX(), kOpen);
    EXPECT_FALSE(panel("MarkButton")->disabled);

    clickHandle(); // now it closes
    EXPECT_EQ(sim.pages.analyticsName, "HUD");
    // Opening builds the content at the start and closing drops it at the end, so the content is
    // there for as long as the panel is moving.
    EXPECT_TRUE(panel("ContentContainer")); // until the slide's end
    // This frame is exactly as long as the slide, so reaching the end time must already count as
    // finished.
    sim.frame(0.25);
    EXPECT_EQ(panelX(), kClosed);
    EXPECT_FALSE(panel("ContentContainer"));
    clickHandle(); // and opens again
    sim.frame(0.25);
    EXPECT_EQ(panelX(), kOpen);
}

TEST_F(PanelCorporationTest, ForceHideClosesWithinTheCallFromAnyState) {
    // The chat tab is built for a member, and chatListening() then tells whether the tab's end has
    // run.
    inCorporation();
    openAndShow();
    // closed: it stays so, tells the analytics "HUD" and builds nothing
    PanelCorporation::forceHide();
    EXPECT_EQ(panelX(), kClosed);
    EXPECT_EQ(sim.pages.analyticsName, "HUD");
    EXPECT_FALSE(panel("ContentContainer"));
    EXPECT_FALSE(chatListening());

    // mid-opening: closed in the same call, the content and its tab gone
    clickHandle();
    // At 0.1 s of 0.25 s the slide is still under way. No frame runs between the forced close and
    // the checks after it, so the close cannot leave work to a later update.
    sim.frame(0.1);
    PanelCorporation::forceHide();
    EXPECT_EQ(panelX(), kClosed);
    EXPECT_FALSE(panel("ContentContainer"));
    EXPECT_FALSE(chatListening()); // the chat tab was built and has ended
    // once more on the closed panel: the last tab's end runs again, harmlessly
    PanelCorporation::forceHide();
    EXPECT_EQ(panelX(), kClosed);
    EXPECT_FALSE(chatListening());
    // The forced close cut an opening short while the handle was disabled, so it must also have
    // enabled the handle again for this to work.
    openPanel(); // the handle opens it again
}

// --- content --------------------------------------------------------------------------------------------

TEST_F(PanelCorporationTest, WithoutACorporationItOffersJoinAndCreateOnlyWithAHeadquarters) {
    sim.localization.set(0, "NEED_HQ_FOR_CORP", "Build a corporate HQ");
    openAndShow();
    openPanel();
    auto frame = panel("ContentContainer.ActionScaledBg");
    ASSERT_TRUE(frame);
    // The single child is the text checked next, so neither the join nor the create button can be
    // there.
    EXPECT_EQ(frame->children.size(), 1u);
    EXPECT_EQ(text("Screen.PanelCorporationRoot.ContentContainer.ActionScaledBg.Text"), "Build a corporate HQ");
    EXPECT_TRUE(panel("ContentContainer.NoCorpImage"));
    EXPECT_FALSE(panel("ContentContainer.CommonInfoCon"));

    sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btCorporateHQ, {6, 6});
    PanelCorporation::forceHide(); // as the content is built at each opening
    struct Case {
        const char* button;
        const char* opens;
    };
    // Each round opens the panel anew, because the button tapped in the round before closed it.
    // The popup is closed at the end of the round for the same reason: the next one starts from
    // the bare page.
    for (const Case c : {Case{"JoinButton", PopupSearchCorporations::id}, Case{"CreateButton", PopupCorporationSettings::id}}) {
        SCOPED_TRACE(c.button);
        openPanel();
        ASSERT_TRUE(sim.pages.tap(std::string("Screen.PanelCorporationRoot.ContentContainer.ActionScaledBg.") + c.button));
        EXPECT_EQ(panelX(), kClosed); // closed first
        EXPECT_TRUE(sim.pages.isOpen(c.opens));
        sim.pages.closePopupFromScript();
        sim.frame(kFrame);
    }
}

TEST_F(PanelCorporationTest, InACorporationItShowsTheHostsFiguresAndOpensOnTheChatTab) {
    inCorporation();
    openAndShow();
    openPanel();
    const std::string info = "Screen.PanelCorporationRoot.ContentContainer.CommonInfoCon.";
    EXPECT_EQ(text(info + "TrophiesCon.Text"), "3456");
    EXPECT_EQ(text(info + "LevelCon.Icon.Text"), "12");
    EXPECT_EQ(text(info + "LevelCon.Bar.Text"), "50%");
    // The bar's progress is in percent, the same 50 as in its text, and not a fraction of 1.
    EXPECT_EQ(el(info + "LevelCon.Bar")->barPart->progress, 50);
    EXPECT_FALSE(panel("ContentContainer.TabsCon.WarTabButton"));
    auto container = panel("ContentContainer.Container");
    ASSERT_TRUE(container);
    // The width is 381 - 19 = 362 px. The height follows the content's own height less 144 px, so
    // it is taken from the live element and not written as a number.
    EXPECT_EQ(container->size, (Vec2{381 - 19, panel("ContentContainer")->size.y - 144}));

    // A selected tab shows two things at once: its button is disabled, so it cannot be tapped
    // again, and its SelectImage is visible. The name passed in must exist, as the button is used
    // without a null check.
    const auto selected = [&](const char* tab) {
        auto button = panel(std::string("ContentContainer.TabsCon.") + tab);
        return button->disabled && button->getChild("SelectImage")->isVisible();
    };
    EXPECT_TRUE(selected("ChatTabButton"));
    EXPECT_TRUE(tab("TextEditCon.TextEdit"));
    EXPECT_TRUE(chatListening());
    ASSERT_TRUE(sim.pages.tap("Screen.PanelCorporationRoot.ContentContainer.TabsCon.BonusTabButton"));
    EXPECT_TRUE(selected("BonusTabButton"));
    EXPECT_FALSE(selected("ChatTabButton"));
    // The old tab ends within the tap itself: no frame runs between the switch and this check.
    EXPECT_FALSE(chatListening());
    EXPECT_TRUE(tab("InfoScaledBg"));
    ASSERT_TRUE(sim.pages.tap("Screen.PanelCorporationRoot.ContentContainer.TabsCon.ChatTabButton"));
    EXPECT_TRUE(chatListening());
    EXPECT_FALSE(tab("InfoScaledBg"));
    EXPECT_NE(panel("ContentContainer.Container"), container); // a fresh container each time

    // settings and the directory open over the open panel
    for (const char* id : {PopupCorporationSettings::id, PopupSearchCorporations::id}) {
        // One side is made a std::string so that the texts are compared. Two char pointers to
        // equal text need not be equal themselves.
        const std::string button = id == std::string(PopupCorporationSettings::id) ? "SettingsButton" : "FindButton";
        ASSERT_TRUE(sim.pages.tap(info + button));
        EXPECT_TRUE(sim.pages.isOpen(id));
        EXPECT_EQ(panelX(), kOpen);
        sim.pages.closePopupFromScript();
        sim.frame(kFrame);
    }
}

TEST_F(PanelCorporationTest, TheFixedPathsReachTheirTabsAndTheTextEditTheChat) {
    inCorporation();
    openAndShow();
    openPanel();
    const std::string c = "Screen.PanelCorporationRoot.ContentContainer.Container.";
    sim.chat.echo = false;
    tab("TextEditCon.TextEdit")->textEdit().setInputText("hello");
    handOn(c + "SendButton");
    handOn(c + "RequestButton"); // no control has it, but the path is the chat tab's
    tab("TextEditCon.TextEdit")->textEdit().setInputText("again");
    // Return pressed in the text edit must send the line just as the send button does. The event
    // goes straight to the page's handler, which finds the chat by the edit's full path.
    hud()->onCustomPropEvent(c + "TextEditCon.TextEdit", UIProp::TEXT_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED, 0);
    // The entries follow the order of the calls: the button's text, the troop request, then the
    // text sent with Return.
    ASSERT_EQ(sim.chat.sent.size(), 3u);
    EXPECT_EQ(sim.chat.sent[0].text, "hello");
    EXPECT_EQ(sim.chat.sent[1].type, "request_troops");
    EXPECT_EQ(sim.chat.sent[2].text, "again");

    handOn("Screen.PanelCorporationRoot.ContentContainer.TabsCon.RatingTabButton");
    // This TabsCon lies inside Container and belongs to the rating tab, unlike the outer one a
    // line above. The rating tab must therefore be chosen first, or the path would lead to
    // nothing.
    handOn(c + "TabsCon.TroopTabButton");
    EXPECT_TRUE(tab("TabsCon.TroopTabButton")->disabled);
    handOn("Screen.PanelCorporationRoot.ContentContainer.TabsCon.WarTabButton"); // no button, but the path is there
    EXPECT_TRUE(tab("DeclareScaledBg"));
    // Declaring swaps the war tab's body within the call: DeclareScaledBg goes and InfoScaledBg
    // takes its place.
    handOn(c + "DeclareScaledBg.DeclareButton");
    EXPECT_TRUE(tab("InfoScaledBg"));
    EXPECT_FALSE(tab("DeclareScaledBg"));
}

// --- the corporation events ------------------------------------------------------------------------------

TEST_F(PanelCorporationTest, TheEventsToastCloseAndPoll) {
    // One application has to be waiting, as a poll that finds none opens no popup.
    inCorporation({applicant("a1", "Vega")});
    openAndShow();
    const auto mark = sim.journal.mark();
    serverNotice("event=new_invite_request");
    sim.frames(3, kFrame);
    EXPECT_EQ(polls(mark), 1u);
    EXPECT_TRUE(sim.pages.isOpen(PopupNewApplications::id));
    PopupAnimManager::hideAll();
    sim.frames(10, kFrame);

    // The panel must be open here, or the closing that the kick causes could not be told from a
    // panel that was closed anyway.
    openPanel();
    serverNotice("event=you_kicked");
    EXPECT_EQ(toast(), "You were kicked");
    EXPECT_EQ(panelX(), kClosed); // at once
    EXPECT_FALSE(panel("ContentContainer"));

    // The notice is a query string whose ampersand is written as an XML entity and whose plus
    // stands for a space. Both must be undone for the toast to read "Red Moon".
    serverNotice("event=reject_invite&amp;corporation_name=Red+Moon");
    EXPECT_EQ(toast(), "Red Moon said no");
    serverNotice("event=you_new_president");
    EXPECT_EQ(toast(), "You lead now");
}

TEST_F(PanelCorporationTest, AnAcceptanceTellsTheHostAndOpensTheJoinedNotice) {
    openAndShow();
    serverNotice("event=accept_invite&amp;corporation_id=c2&amp;corporation_name=Red+Moon");
    EXPECT_EQ(sim.corporation.joins, 1);
    // The host has to hear of the join before the notice is asked for; both calls in the other
    // order would fail here.
    EXPECT_TRUE(sim.journal.inOrder({"onJoinCorporation()", "showPopupFromScript(\"scripts/ui/corporation/PopupJoinCorporation\""}));
    settlePopups();
    EXPECT_EQ(popupElement(PopupJoinCorporation::id, "Head.HeadText")->textPart->text, "Welcome to Red Moon");
}

TEST_F(PanelCorporationTest, AfterThePageHasGoneNoHandlerRuns) {
    inCorporation({applicant("a1", "Vega")});
    openAndShow();
    openPanel();
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    sim.frame(kFrame);
    // the open tab ended with the page
    EXPECT_FALSE(chatListening());
    // Taken after the page change, so that sounds or popups of the change itself do not count.
    // `joins` needs no mark, since nothing was accepted earlier in this test.
    const auto mark = sim.journal.mark();
    // One notice for each event the tests above react to, so a handler that outlived its page
    // would leave a trace in one of the counts below.
    for (const char* body : {"event=you_kicked", "event=reject_invite&amp;corporation_name=X", "event=you_new_president",
                             "event=new_invite_request", "event=accept_invite&amp;corporation_id=c2&amp;corporation_name=X"})
        serverNotice(body);
    sim.frames(3, kFrame);
    EXPECT_EQ(polls(mark), 0u);
    EXPECT_EQ(countSince(mark, "GameSound_play("), 0u);
    EXPECT_EQ(countSince(mark, "showPopupFromScript("), 0u);
    EXPECT_EQ(sim.corporation.joins, 0);
}

// --- the hint bubble and the member actions ----------------------------------------------------------------

namespace {

// The bubble's buttons, "VisitButton" or "PromoteButton off", in their order from the top.
std::vector<std::string> buttonsOf(const sim::SimElementPtr& body) {
    // Looks at direct children only and sorts a copy of the pointers by y, as the order of the
    // children need not be their order on screen.
    std::vector<std::string> out;
    std::vector<sim::SimElementPtr> buttons;
    for (const auto& c : body->children)
        if (c->name.ends_with("Button")) buttons.push_back(c);
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a->position.y < b->position.y; });
    for (const auto& b : buttons) out.push_back(b->name + (b->disabled ? " off" : ""));
    return out;
}

} // namespace

TEST_F(PanelCorporationTest, TheMemberBubbleFollowsTheOwnRole) {
    struct Case {
        const char* own;
        int member;
        std::vector<std::string> buttons;
        double height;
    };
    using P = corpPosition::Position;
    // The height is 22 px plus 44 px for each button: 66 for one, 110 for two, 198 for four. A
    // president gets four buttons and a top manager two, and a move that does not fit the member's
    // rank stays listed but off. An empty or unknown own position is treated like a manager's and
    // leaves the visit alone.
    const Case cases[] = {
        {"president", P::top_manager, {"VisitButton", "PromoteButton off", "DemoteButton", "KickButton"}, 198},
        {"president", P::manager, {"VisitButton", "PromoteButton", "DemoteButton off", "KickButton"}, 198},
        {"top_manager", P::manager, {"VisitButton", "PromoteButton"}, 110},
        {"top_manager", P::top_manager, {"VisitButton", "PromoteButton off"}, 110},
        {"top_manager", P::president, {"VisitButton", "PromoteButton off"}, 110},
        {"manager", P::manager, {"VisitButton"}, 66},
        {"", P::top_manager, {"VisitButton"}, 66},
        {"admiral", P::manager, {"VisitButton"}, 66},
    };
    inCorporation();
    openAndShow();
    openPanel();
    auto& hint = panelState().Hint;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " on " + std::to_string(c.member));
        sim.corporation.info->position = c.own;
        // The id given to show() is handed on to the filler. Here it is the member's position
        // itself, so no list of members is needed to look one up.
        hint.contentCreator = [](const host::UIElementPtr& body, int id) {
            PanelCorporation::Hint::memberActionHint(body, id);
            return true;
        };
        // Showing the id that is already open closes the bubble, and the second and third cases
        // both use `manager`. Without this the third would find no bubble.
        PanelCorporation::Hint::hide();
        PanelCorporation::Hint::setGlobalPosition({200, 300});
        PanelCorporation::Hint::show(c.member);
        auto body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->size, (Vec2{130, c.height}));
        EXPECT_EQ(buttonsOf(body), c.buttons);
        for (const auto& b : body->children) {
            if (b->name.ends_with("Button")) {
                // A button's y is measured from the middle of the body, so in a 198 px body it may
                // lie at most 99 px to either side.
                EXPECT_LE(std::abs(b->position.y), c.height / 2) << b->name;
            }
        }
    }
    // the builder registers no actions: the tabs do
    EXPECT_TRUE(panelState().ListButtonsCallback.empty());
}

TEST_F(PanelCorporationTest, TheBubbleStaysOnScreenTogglesAndGoesWithAFalseFiller) {
    inCorporation();
    sim.corporation.info->position = "president";
    openAndShow();
    openPanel();
    auto& hint = panelState().Hint;
    // The content is built before the answer is given, so for 99 there is already something in the
    // bubble that has to be removed again.
    hint.contentCreator = [](const host::UIElementPtr& body, int id) {
        PanelCorporation::Hint::memberActionHint(body, id);
        return id != 99;
    };
    const double screenHeight = game().state<UITools::State>().RootParam.size.y;
    // A president's bubble on a manager is 198 px high. Centred on a row 20 px above the bottom
    // edge it would reach 79 px past the screen, so the body has to move up while the arrow stays
    // on the row.
    const double rowY = screenHeight - 20; // a row near the bottom
    PanelCorporation::Hint::setGlobalPosition({150, rowY});
    PanelCorporation::Hint::show(corpPosition::manager);
    auto bubble = panel("ContentContainer.Container.HintContainer");
    ASSERT_TRUE(bubble);
    auto body = sim::asSim(bubble->getChild("HintScaledBg"));
    auto arrow = sim::asSim(bubble->getChild("ArrowImage"));
    EXPECT_NEAR(body->getGlobalPositionLT().y + body->size.y, screenHeight - 2, 1e-9);
    EXPECT_NEAR(arrow->getGlobalPositionLT().y + arrow->size.y / 2, rowY, 1e-9); // the arrow on the row
    EXPECT_NEAR(arrow->getGlobalPositionLT().x, 150, 1e-9);
    EXPECT_EQ(bubble->layer, 350);

    // near the top the body comes down to 2 px
    PanelCorporation::Hint::hide();
    // Centred on y = 10 the same body would start at 10 - 99 = -89.
    PanelCorporation::Hint::setGlobalPosition({150, 10});
    PanelCorporation::Hint::show(corpPosition::manager);
    // Looked up again because the hide dropped the earlier bubble, and the old pointer would still
    // show the old place.
    body = panel("ContentContainer.Container.HintContainer.HintScaledBg");
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->getGlobalPositionLT().y, 2, 1e-9);

    // the open id again closes it; a tap on the content too
    PanelCorporation::Hint::show(corpPosition::manager);
    EXPECT_FALSE(PanelCorporation::Hint::isShow());
    // -1 stands for no bubble, which is why the next show of the same id opens one and does not
    // count as a second tap.
    EXPECT_EQ(hint.id, -1);
    PanelCorporation::Hint::show(corpPosition::manager);
    ASSERT_TRUE(sim.pages.tap("Screen.PanelCorporationRoot.ContentContainer"));
    EXPECT_FALSE(PanelCorporation::Hint::isShow());
    // a filler answering false leaves no bubble
    PanelCorporation::Hint::show(99);
    EXPECT_FALSE(PanelCorporation::Hint::isShow());
    EXPECT_FALSE(panel("ContentContainer.Container.HintContainer"));
    // The id is back at -1 as after a hide, and not left at the 99 that was asked for.
    EXPECT_EQ(hint.id, -1);
}
