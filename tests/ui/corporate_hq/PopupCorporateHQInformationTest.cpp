// The corporate headquarters window and its tabs: the flags each opening turns over, the tab-hosting
// contract, the lists, the chat, and the values entered through the value-entry popup.

#include <optional>
#include <string>
#include <vector>

#include "corporation_client/chat.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/Allocations.h"
#include "support/OutsideTimes.h"
#include "support/UiFixture.h"
#include "ui/corporate_hq/PopupCorporateHQInformation.h"
#include "ui/widgets/PopupEnterValue.h"
#include "ui/corporate_hq/CorporateTabChat.h"
#include "ui/corporate_hq/CorporateTabList.h"
#include "ui/corporate_hq/CorporateTabUpgrade.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using HQ = PopupCorporateHQInformation;
// Path of the list's container within the window. Its children are the rows, named "Item_1",
// "Item_2" and so on, so the tests reach a cell by appending ".Item_2.KickButton" to it.
const std::string kRows = "Body.TabContent.ScrollerScaledBg.Scroller._container";

// Drives the window through the simulated host. Elements are looked up by path at each use,
// because switching tabs builds the content anew and an element fetched earlier may belong to a
// tab that has gone. The chat and the UI buffer hold state outside the window, so what one opening
// leaves there is seen by the next.
class CorporateHQTest : public UiTest {
protected:
    void SetUp() override {
        addPage("TestPage");
        openPage();
        sim.frames(2, 0.1);
    }
    // A reference into the game's own state, so a test can write the flags as well as read them,
    // and the next opening starts from what was written.
    UIBuffer::BufferCorpInfoRecord& flags() { return sim.game().state<UIBuffer::State>().BufferCorpInfo; }
    // The role depends on how often this has been called in the test: the first opening gives a
    // president, the second no corporation, the third a plain member. Tests that need a member
    // therefore open and close twice before.
    void openWindow() {
        sim.pages.showPopupFromScript(HQ::id, 15000, true);
        settle();
    }
    void closeTop() {
        sim.pages.closePopupFromScript();
        settle();
    }
    // Null when the window is not open. click() and several tests dereference the result directly,
    // so they need an open window.
    std::shared_ptr<HQ> window() {
        for (const auto& p : sim.pages.popups())
            if (p.id == HQ::id) return std::dynamic_pointer_cast<HQ>(p.screen);
        return nullptr;
    }
    // Null both when the window is closed and when nothing stands at the path, which is why
    // EXPECT_FALSE(at(...)) means that the element is absent, not that it is hidden.
    sim::SimElementPtr at(const std::string& path) {
        for (const auto& p : sim.pages.popups())
            if (p.id == HQ::id && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    std::string textAt(const std::string& path) {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    bool tap(const std::string& path) { return sim.pages.tapIn(HQ::id, path); }
    // Calls the window's handler directly with the path, whereas tap() goes through the host's
    // pages and reports whether the tap was taken.
    void click(const std::string& path) { window()->onButtonClicked(path); }
    // A tab without this list gives 0, the same as an empty list.
    std::size_t rows() {
        auto list = at(kRows);
        return list ? list->children.size() : 0;
    }
    bool listening() { return chat::state().onChatMessage.isRegistered(CorporateTabChat::ListenerKey); }
    // Without a time the message is dated 120 seconds before the simulated clock, which the rows
    // show as "2m ago".
    void say(const std::string& userId, const std::string& body, const std::string& type = "chat",
             std::optional<double> seconds = std::nullopt) {
        sim::SimChatMessage m;
        m.userId = userId;
        m.type = type;
        m.body = body;
        m.seconds = seconds.value_or(sim.state.clockSeconds - 120);
        sim.chat.receive(m);
    }
    // Enters the text in the value-entry popup over the window and sets it.
    void enter(const std::string& text) {
        // A failed ASSERT in a helper leaves the helper alone, not the test that called it, so the
        // caller's later checks still run and may fail as a consequence.
        ASSERT_TRUE(sim.pages.isOpen(PopupEnterValue::id));
        sim.pages.typeText(PopupEnterValue::TextEditPath, text);
        ASSERT_TRUE(sim.pages.tap("Body.SetButton"));
        settle();
        settle();
    }
};

using PopupCorporateHQInformationTest = CorporateHQTest;
using CorporateTabListTest = CorporateHQTest;
using CorporateTabChatTest = CorporateHQTest;
using CorporateTabSettingsTest = CorporateHQTest;

} // namespace

// --- the window -------------------------------------------------------------------------------------

TEST_F(PopupCorporateHQInformationTest, EachOpeningTurnsTheFlagsOver) {
    struct Opening {
        bool corporation, president;
    };
    // The two flags pass through four combinations and the fifth row is the first again. The
    // president flag is also set in the second row, where there is no corporation, so it says
    // nothing without the other flag.
    const Opening cycle[] = {{true, true}, {false, true}, {true, false}, {false, false}, {true, true}};
    for (const auto& o : cycle) {
        openWindow();
        EXPECT_EQ(flags().isHaveCorp, o.corporation);
        EXPECT_EQ(flags().isMaster, o.president);
        EXPECT_EQ(textAt("Head.HeadText"), "Corporate Headquarters");
        if (o.corporation) {
            EXPECT_EQ(window()->currentTab(), "Body.BattlesTabButton");
            // The button of the tab being shown is disabled and carries the selection image.
            EXPECT_TRUE(at("Body.BattlesTabButton")->disabled);
            EXPECT_TRUE(at("Body.BattlesTabButton.SelectImage")->visible);
            EXPECT_EQ(at("Body.UpgradeTabButton")->position.x, 0); // the fourth in the middle
            EXPECT_FALSE(at("Body.AssistScaledBg")->visible);
            EXPECT_EQ(window()->contentSize(), (Vec2{920, 478}));
            EXPECT_EQ(rows(), 3u);
        } else {
            EXPECT_EQ(textAt("Body.ImageScaledBg.Text"), "Create corporation");
            EXPECT_EQ(textAt("Body.ParamScaledBg.CaptionText"), "Join corporation");
            EXPECT_FALSE(at("Body.ParamScaledBg.UpgradeButton")->visible);
            EXPECT_FALSE(at("Body.BattlesTabButton"));
            // Counting from the mark leaves out the opening of the window itself. The three
            // buttons take the tap, yet open no popup and leave the window standing.
            const auto mark = sim.journal.mark();
            for (const char* b : {"Body.ImageScaledBg.CreateButton", "Body.ParamScaledBg.ListButton", "Body.ParamScaledBg.JoinButton"})
                EXPECT_TRUE(tap(b)) << b;
            EXPECT_EQ(sim.journal.count("showPopupFromScript(", mark), 0u);
            EXPECT_TRUE(window());
        }
        closeTop();
    }
    // the create prototype leaves both set: the next opening shows none
    flags().isHaveCorp = true;
    flags().isMaster = true;
    // From both flags set the turn leads to the second row of the cycle, no corporation, so the
    // window is built without tab buttons.
    openWindow();
    EXPECT_FALSE(at("Body.BattlesTabButton"));
}

// The first opening follows the chat listener and the text-edit callback through tab changes and a
// close. The third opening, as a member, checks that controls disabled by a tab are not enabled
// again by what happens later.
TEST_F(PopupCorporateHQInformationTest, TheContractDropsWhatATabLeftAndKeepsDisabledControls) {
    openWindow(); // president
    click("Body.ChatTabButton");
    EXPECT_TRUE(listening());
    window()->updateContent(); // built twice: one listener
    EXPECT_EQ(window()->tables().ItemTextEditEnterCallback.size(), 1u);
    click("Body.SettingsTabButton"); // leaving the chat takes the listener off
    EXPECT_FALSE(listening());
    // Taken as a before value because this tab need not have the list at all. A listener still
    // registered would show as an extra row after the next message.
    const auto built = rows();
    say("p-2", "after");
    EXPECT_EQ(rows(), built);
    EXPECT_FALSE(window()->tables().ItemTextEditEnterCallback.size());
    click("Body.ChatTabButton");
    // The chat state outlives the window, so a listener left registered here would still be called
    // for a window that has closed.
    closeTop(); // closing on CHAT too
    EXPECT_FALSE(listening());

    openWindow(); // none
    closeTop();
    openWindow(); // a member: the disabled controls stay so after the show and after the entry popup
    click("Body.SettingsTabButton");
    EXPECT_TRUE(at("Body.TabContent.AboutInfoCon.EditButton")->disabled);
    EXPECT_EQ(at("Body.TabContent.EntryInfoCon.SetCrystalsButton")->buttonPart->pictures.at(ButtonState::NORMAL).picture, "popup_elem_btn_471_gray.png");
    click("Body.ApplicantsTabButton");
    ASSERT_TRUE(tap(kRows + ".Item_1.VisitButton"));
    EXPECT_TRUE(at(kRows + ".Item_2.UpvoteButton")->disabled);
    click("Body.UpgradeTabButton");
    // The entry popup opens over the window and closes again. An enabling of every control on the
    // way back would undo the disabled state of the current tab's button and of the member's two
    // upgrade buttons.
    ASSERT_TRUE(tap("Body.TabContent.DepositInfoCon.ValueButton"));
    settle();
    enter("7");
    EXPECT_TRUE(at("Body.UpgradeTabButton")->disabled);
    EXPECT_TRUE(at("Body.TabContent.CoreUpgCon.UpgradeButton")->disabled);
    EXPECT_TRUE(at("Body.TabContent.TreasUpgCon.UpgradeButton")->disabled);
}

// --- the list tab ---------------------------------------------------------------------------------------

TEST_F(CorporateTabListTest, SignedFiguresAndTheRowsOfEachKind) {
    struct Case {
        long long value;
        const char* text;
    };
    // The plus sign is put on values above zero, zero stands bare, and the digits are not grouped:
    // 100000 gives "+100000".
    for (const Case c : {Case{100, "+100"}, {-1000, "-1000"}, {0, "0"}, {100000, "+100000"}})
        EXPECT_EQ(CorporateTabList::signedNumber(c.value), c.text);

    openWindow();
    EXPECT_EQ(textAt(kRows + ".Item_3.ResultImage.Text"), "LOST");
    EXPECT_EQ(textAt(kRows + ".Item_3.TitanIcon.Text"), "-100");
    EXPECT_EQ(textAt(kRows + ".Item_1.HonorIcon.Text"), "+10");
    // The image belongs to the resources tab and must not stand while the battles tab is shown;
    // after the click below the same path finds it.
    EXPECT_FALSE(at("Body.TabContent.ResourcesInfoImage"));
    click("Body.ResourcesTabButton");
    ASSERT_TRUE(at("Body.TabContent.ResourcesInfoImage"));
    EXPECT_EQ(at("Body.TabContent.CaptionsCon")->position.y, 50);
    EXPECT_EQ(textAt(kRows + ".Item_1.TitanIcon.Text"), "+100000");
    EXPECT_EQ(textAt(kRows + ".Item_2.EnergyIcon.Text"), "-5");
    EXPECT_EQ(at(kRows + ".Item_1.TitanIcon.IconImage")->imagePart->picture, "popup_star.png");

    click("Body.PerfomanceTabButton");
    // The first row has Visit alone, the second has Visit and Kick. The single button's x serves
    // as the reference: with two buttons, Visit moves to its left and Kick to its right.
    auto alone = at(kRows + ".Item_1.VisitButton");
    auto visit = at(kRows + ".Item_2.VisitButton"), kick = at(kRows + ".Item_2.KickButton");
    ASSERT_TRUE(alone && visit && kick);
    EXPECT_FALSE(at(kRows + ".Item_1.KickButton"));
    EXPECT_LT(visit->position.x, alone->position.x);
    EXPECT_GT(kick->position.x, alone->position.x);

    click("Body.ApplicantsTabButton");
    for (const char* b : {"UpvoteButton", "DownvoteButton"}) {
        EXPECT_TRUE(at(kRows + ".Item_2." + b)->disabled) << b;
        EXPECT_EQ(at(kRows + ".Item_2." + b)->buttonPart->pictures.at(ButtonState::NORMAL).picture, "popup_elem_corp_list_btn_gray.png");
    }
    for (const char* b : {"ApproveButton", "RejectButton"}) EXPECT_FALSE(at(kRows + ".Item_3." + b)->disabled) << b;
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(tap(kRows + ".Item_3.ApproveButton"));
    // Both counts are unsigned, so a sum of 0 means that approving sent no request and opened no
    // popup. The row stays in the list too.
    EXPECT_EQ(sim.journal.count("QVAsync_makeRequest(", mark) + sim.journal.count("showPopupFromScript(", mark), 0u);
    EXPECT_EQ(rows(), 3u);
}

// --- the chat tab ---------------------------------------------------------------------------------------

TEST_F(CorporateTabChatTest, TheAgeOfAMessage) {
    struct Case {
        double age;
        const char* text;
    };
    const double now = sim.state.clockSeconds;
    // Units are cut, not rounded, and lower units stay even when zero: 3600 gives "1h 0m ago".
    // 90061 is 86400 + 3600 + 60 + 1, hence "1d 1h 1m ago" with the last second dropped. An age of
    // -500 is a message ahead of the clock. The function takes the time itself, so the age is
    // subtracted from now.
    for (const Case c : {Case{0, "now"}, {59, "now"}, {60, "1m ago"}, {3599, "59m ago"}, {3600, "1h 0m ago"}, {86399, "23h 59m ago"},
                         {86400, "1d 0h 0m ago"}, {90061, "1d 1h 1m ago"}, {-500, "now"}})
        EXPECT_EQ(convertTimeToChatString(now - c.age), c.text) << c.age;
}

// A time that no integer of seconds holds, or one ahead of the clock, is clamped before it becomes one.
TEST_F(CorporateTabChatTest, TimesOutOfRangeReadAsNowOrTheOldest) {
    const auto times = outsideTimes(sim.state.clockSeconds);
    // Each message carries the name of its case as the body, so a wrong row tells which time
    // caused it. They arrive before the window opens and are listed from the store when the tab is
    // built.
    for (const auto& t : times) say("p", t.name, "chat", t.time);
    openWindow();
    click("Body.ChatTabButton");
    // The list shows 20 rows for 30 messages in the allocation test below, so this also needs
    // outsideTimes to give no more cases than the list holds.
    ASSERT_EQ(rows(), times.size());
    const std::string oldest = std::string(kOldestDays) + "d 15h 30m ago";
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(textAt(kRows + ".Item_" + std::to_string(i + 1) + ".MessageText"),
                  (times[i].oldest ? oldest : "now") + " p > uknown to: " + times[i].name);
}

TEST_F(CorporateTabChatTest, RowsRepliesAndWhatIsSent) {
    say("Player 4", "hi there");
    say("", "event=new_member", "system");
    openWindow();
    click("Body.ChatTabButton");
    ASSERT_EQ(rows(), 2u);
    EXPECT_EQ(textAt(kRows + ".Item_1.MessageText"), "2m ago Player 4 > uknown to: hi there");
    EXPECT_EQ(textAt(kRows + ".Item_2.MessageText"), "2m ago  > uknown to: event=new_member"); // the raw body
    EXPECT_EQ(at(kRows + ".Item_1.FromText")->textPart->color, UITools::getColor(90, 207, 255));
    EXPECT_EQ(at(kRows + ".Item_1.ToText")->textPart->color, UITools::getColor(90, 255, 125));
    EXPECT_EQ(at(kRows + ".Item_1")->size.y, 60);
    auto edit = at(CorporateTabChat::TextEditPath);
    EXPECT_EQ(edit->textEditPart->maxChars, 100);
    EXPECT_EQ(edit->textPart->text, "ENTER YOUR MESSAGE...");

    // One row per text typed. A leading ">Player 4:" is taken off before sending and names the
    // addressee in the row. With nothing after the prefix, nothing is sent. In "a:b>c" the ">" is
    // not at the start, so the text goes out whole.
    struct Case {
        const char* typed;
        std::size_t newRows;
        const char* sent; // nullptr: nothing
        const char* row;
    };
    const Case cases[] = {
        {">Player 4:hello", 1, "hello", "04/02/14 10-35 Player 4 > Player 4: hello"},
        {">Player 4:", 0, nullptr, nullptr},
        {"a:b>c", 1, "a:b>c", "04/02/14 10-35 Player 4: a:b>c"},
    };
    // With the echo off, a new row can come from the tab's own sending alone; with it on, the
    // room's copy would add a second one a frame later.
    sim.chat.echo = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto before = rows();
        const auto sent = sim.chat.sent.size();
        edit->textEditPart->setInputText(c.typed);
        ASSERT_TRUE(tap("Body.TabContent.SendCon.SendButton"));
        EXPECT_EQ(rows(), before + c.newRows);
        ASSERT_EQ(sim.chat.sent.size(), sent + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(sim.chat.sent.back().text, c.sent);
            // The newest row's number equals the row count here because this is the tab's first
            // build and no row has been dropped.
            EXPECT_EQ(textAt(kRows + ".Item_" + std::to_string(rows()) + ".MessageText"), c.row);
            EXPECT_EQ(edit->textEditPart->getText(), "");
        } else {
            EXPECT_EQ(edit->textEditPart->getText(), c.typed); // kept
        }
    }
    // Reply puts the prefix in and starts the edit; the room's echo is one more row
    ASSERT_TRUE(tap(kRows + ".Item_1.ReplyButton"));
    EXPECT_EQ(edit->textEditPart->getText(), ">Player 4:");
    EXPECT_TRUE(edit->textEditPart->editing);
    sim.chat.echo = true;
    edit->textEditPart->setInputText("hello");
    const auto before = rows();
    // The return key sends as the button does. The tab's own row is there at once, the echo after
    // the next frame.
    window()->onCustomPropEvent(CorporateTabChat::TextEditPath, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED, 0);
    EXPECT_EQ(rows(), before + 1);
    sim.frame(0.1);
    EXPECT_EQ(rows(), before + 2);

    // a second build lists the store again, numbered on
    const auto kept = CorporateTabChat::state().MessageArray.size();
    click("Body.SettingsTabButton");
    click("Body.ChatTabButton");
    // The rows are as many as the room's stored messages, but their names go on from the length of
    // MessageArray, which outlives the tab. With kept entries before, the first new row is "Item_"
    // + (kept + 1), so "Item_1" no longer exists.
    EXPECT_EQ(rows(), static_cast<std::size_t>(chat::state().count));
    EXPECT_TRUE(at(kRows + ".Item_" + std::to_string(kept + 1)));
    EXPECT_FALSE(at(kRows + ".Item_1"));
}

TEST_F(CorporateTabChatTest, BuildingTheListAfterManyMessagesAllocatesNothingPerFrame) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int i = 0; i < 30; ++i) say("p-" + std::to_string(i), "line " + std::to_string(i));
    openWindow();
    click("Body.ChatTabButton");
    ASSERT_EQ(rows(), 20u);
    // These frames let the work left over from building the list finish, so the count below covers
    // steady frames alone.
    sim.frames(10, 0.1);
    EXPECT_EQ(Allocations::during([&] { sim.frames(30, 0.1); }), 0u);
}

// --- the settings and upgrade tabs -------------------------------------------------------------------------

TEST_F(CorporateTabSettingsTest, EnteredValuesShowBackOnTopAndStartAt100) {
    openWindow(); // president
    click("Body.SettingsTabButton");
    const std::string fee = "Body.TabContent.EntryInfoCon.CrystalsImage.ValueCon";
    const std::string trophies = "Body.TabContent.EntryInfoCon.TrophiesImage.ValueCon";
    EXPECT_FALSE(at("Body.TabContent.AboutInfoCon.EditButton")->disabled);
    struct Case {
        const char* button;
        const char* value;
        const char* typed; // nullptr: closed without a value
        const char* shows;
    };
    // The rows hold pointers into fee and trophies, so both strings must stay alive and unchanged
    // while the cases run. "00042" uses all five characters that the popup allows and shows as
    // "42".
    const Case cases[] = {
        {"SetCrystalsButton", fee.c_str(), "250", "250"},
        {"SetTrophiesButton", trophies.c_str(), "00042", "42"},
        {"SetCrystalsButton", fee.c_str(), "0", "0"},
        {"SetCrystalsButton", fee.c_str(), "abc", "0"},
        {"SetTrophiesButton", trophies.c_str(), nullptr, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + (c.typed ? c.typed : "close"));
        ASSERT_TRUE(tap(std::string("Body.TabContent.EntryInfoCon.") + c.button));
        settle();
        auto& p = sim.game().state<UIBuffer::State>().BufferSetValuePopup;
        EXPECT_EQ(p.maxChar, 5);
        EXPECT_EQ(p.keyboardType, KeyboardType::ktNumbers);
        // Width and text are read before the value is set, as the check below compares the change
        // in both.
        const double width = at(std::string(c.value))->size.x;
        const std::string before = textAt(std::string(c.value) + ".Text");
        if (c.typed) enter(c.typed);
        else {
            ASSERT_TRUE(sim.pages.tap("CloseButton"));
            settle();
            settle();
        }
        EXPECT_EQ(textAt(std::string(c.value) + ".Text"), c.shows);
        // Each character is worth 10 * 18 / 20 = 9 units of width. Going from "100" to "42" is one
        // character less, so -9; from "250" to "0" it is -18. The sizes are cast to double first
        // because an unsigned difference would wrap below zero.
        EXPECT_EQ(at(std::string(c.value))->size.x - width,
                  10.0 * (static_cast<double>(std::string(c.shows).size()) - static_cast<double>(before.size())) * 18 / 20);
    }
    // Leaving the tab and coming back builds it anew, and both values are back at 100.
    click("Body.UpgradeTabButton");
    click("Body.SettingsTabButton");
    EXPECT_EQ(textAt(fee + ".Text"), "100");
    EXPECT_EQ(textAt(trophies + ".Text"), "100");
}

// The booster flag sits in the upgrade tab's state, which outlives the tab and the window, so it
// holds across tab changes, closings and a change of role. The deposit does not: the 120 entered
// is back at 100 once the booster is enabled.
TEST_F(CorporateTabSettingsTest, TheBoosterStaysOnForTheRunAndTheDepositStartsAt100) {
    openWindow();
    click("Body.UpgradeTabButton");
    EXPECT_EQ(textAt("Body.TabContent.BoosterEnabCon.Text"), "Quantum booster disabled!");
    ASSERT_TRUE(tap("Body.TabContent.DepositInfoCon.ValueButton"));
    settle();
    enter("00120");
    EXPECT_EQ(textAt("Body.TabContent.DepositInfoCon.ValueCon.Text"), "120");
    ASSERT_TRUE(tap("Body.TabContent.BoosterEnabCon.EnableButton"));
    EXPECT_TRUE(CorporateTabUpgrade::state().IsQuantumBooster);
    EXPECT_FALSE(at("Body.TabContent.BoosterEnabCon.EnableButton"));
    EXPECT_EQ(textAt("Body.TabContent.BoosterEnabCon.TimeCon.Text"), "3d 24h 60m");
    EXPECT_EQ(textAt("Body.TabContent.DepositInfoCon.ValueCon.Text"), "100");
    click("Body.BattlesTabButton");
    click("Body.UpgradeTabButton");
    EXPECT_FALSE(at("Body.TabContent.BoosterEnabCon.EnableButton"));
    closeTop();
    openWindow(); // none
    closeTop();
    openWindow(); // a member: the booster is still on, the upgrades are off
    click("Body.UpgradeTabButton");
    EXPECT_FALSE(at("Body.TabContent.BoosterEnabCon.EnableButton"));
    EXPECT_TRUE(at("Body.TabContent.CoreUpgCon.UpgradeButton")->disabled);
    EXPECT_TRUE(at("Body.TabContent.TreasUpgCon.UpgradeButton")->disabled);
}
