// The battle logs over the own base: the two tabs and their rows, the troop strips, the revenge with its
// starport, shield warning and the server's answers, the replay; and the attack news that leads to them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/Allocations.h"
#include "support/OutsideTimes.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/galaxy/PopupEmptyStarport.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/galaxy/PopupNews.h"
#include "ui/battle/PopupShieldLostDialog.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/DownloadManager.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Log = sim::SimMatchLog;
constexpr const char* kRows = PopupEvent::mScrollElementItemPath;

// Most tests fill the host's match logs first and open the popup afterwards, as the rows are built
// at the opening. A test then reads the rows by name, or plays the server by calling the GameLogic
// handlers directly.
class PopupEventTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        say("CORPORATION_NONE", "no corporation");
        // The marker in this text is replaced by the number and its unit, so two hours read as 2h
        // ago.
        say("TIME_AGO", "&time ago");
        say("TIMEUNIT_HOUR", "h");
        openAndShow();
        // A fixed clock makes ages exact. Small times such as 10 or 100 are then decades old and
        // serve only to order the rows.
        sim.state.clockSeconds = 1'700'000'000;
    }

    // A complete record, so a test changes only what it is about. The attacker has a corporation
    // and the defender has none, which lets one log cover both displays depending on the tab. A
    // group holds the unit type, its level and the count.
    static Log log(double time, const std::string& match, bool attackerWin = true, int trophies = 12) {
        Log l;
        l.time = time;
        l.matchId = match;
        l.attackerWin = attackerWin;
        l.trophies = trophies;
        l.attacker = {"p-att", "Orion", 12, 1500, "c-9", "Blue Star"};
        l.defender = {"p-def", "Vega", 9, 1200, "", ""};
        l.groups = {{units::utMarine, 2, 10}};
        l.stars = 2;
        l.destroyed = 55;
        l.grabbed[0] = 12345;
        l.grabbed[1] = 678;
        return l;
    }
    void add(int list, const Log& l) { sim.gameState.matchLogs.add(list, l); }
    // Builds a port and returns the uid that a revenge passes on. With zero troops the port exists
    // but its stored units stay empty, which is the case that leads to the notice.
    host::Uid starport(Vec2 cell, int troops) {
        auto port = build("star_port", cell, [&](sim::SimRecord& r) {
            r.troopCapacity = 50;
            if (troops > 0) {
                r.storedUnits = {units::utMarine};
                r.storedCounts = {troops};
                r.troopsHoused = troops;
            }
        });
        return recordOf(port)->uid;
    }

    void openLogs() {
        sim.pages.showPopupFromScript(PopupEvent::id, 15000);
        sim.frames(10, 0.05);
    }
    // The live popup object, for the fields that the elements do not show, such as the pending
    // revenge.
    std::shared_ptr<PopupEvent> logs() { return sim.game().state<ScreenRegistry>().find<PopupEvent>(PopupEvent::id); }
    // The id defaults to the logs, and the news tests pass their own. An entry without a root is
    // skipped, and null is returned when nothing matches.
    sim::SimElementPtr at(const std::string& path, const char* id = PopupEvent::id) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == id && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }
    // A missing element gives a marker of its own, so it cannot be mistaken for a label that is
    // empty.
    std::string text(const std::string& path, const char* id = PopupEvent::id) const {
        auto e = at(path, id);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // The number is the log's place in the host's list counted from 1, not its place on the
    // screen.
    static std::string row(int n) { return std::string(kRows) + ".Item_" + std::to_string(n); }
    // The names in the order shown, which is how a test checks the sorting.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> out;
        if (auto c = at(kRows))
            for (const auto& r : c->children) out.push_back(r->name);
        return out;
    }
    // The shared state through which one screen hands a value to the next, such as the profile to
    // open or the shop's type.
    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
};

// --- the rows -------------------------------------------------------------------------------------

TEST_F(PopupEventTest, OneDefenceHidesTheListSliderTwoShowIt) {
    add(MatchLogList::ltDefense, log(100, "m1"));
    openLogs();
    EXPECT_EQ(logs()->currentTab(), PopupEvent::DefenceTab);
    EXPECT_FALSE(at(PopupEvent::ListSliderPath)->visible);
    EXPECT_TRUE(at(std::string(PopupEvent::DefenceTab) + ".SelectImage")->visible);
    // The chosen tab is disabled, so it cannot be tapped a second time.
    EXPECT_TRUE(at(PopupEvent::DefenceTab)->disabled);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, 0.05);

    // Added while the popup is closed, and the next opening picks it up.
    add(MatchLogList::ltDefense, log(200, "m2"));
    openLogs();
    EXPECT_TRUE(at(PopupEvent::ListSliderPath)->visible);
}

TEST_F(PopupEventTest, RowsRunNewestFirstEachNamedByItsHostIndex) {
    // The host's indices 1 to 4 get the times 100, 101, 102 and 101. Newest first gives Item_3,
    // then Item_2 and Item_4, which share a time and keep the host's order, and Item_1 last.
    for (int i = 0; i < 3; ++i) add(MatchLogList::ltAttack, log(100 + i, "m" + std::to_string(i)));
    add(MatchLogList::ltAttack, log(101, "m-same")); // one time with the second: the host's order
    openLogs();
    EXPECT_EQ(logs()->currentTab(), PopupEvent::AttackTab) << "no defence";
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Item_3", "Item_2", "Item_4", "Item_1"}));
    EXPECT_EQ(logs()->mScrollerItemCnt, 4);
}

// A time that no integer of seconds holds, or one ahead of the clock, is clamped before it becomes one,
// and the rows run by age: those of now first in the host's order, then the oldest.
TEST_F(PopupEventTest, TimesOutOfRangeReadAsNowOrTheOldest) {
    say("NOW", "now");
    say("TIMEUNIT_DAY", "d");
    std::vector<std::string> expected;
    // The expected lines are collected in the order of this table while the popup sorts by age, so
    // the table has to list the times that read as now before the oldest ones.
    for (const auto& t : outsideTimes(sim.state.clockSeconds)) {
        Log l = log(t.time, t.name);
        // The defence tab shows the attacker, so this name identifies each row in the comparison.
        l.attacker.name = t.name;
        add(MatchLogList::ltDefense, l);
        expected.push_back(std::string(t.name) + ": " + (t.oldest ? std::string(kOldestDays) + "d ago" : "now"));
    }
    openLogs();
    std::vector<std::string> shown;
    // Walks the rows as displayed and not by number, since the order is part of what is compared.
    for (const auto& name : rowNames()) {
        const std::string r = std::string(kRows) + "." + name;
        shown.push_back(text(r + ".NameText") + ": " + text(r + ".TimeText"));
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(PopupEventTest, ARowAsEachTabShowsIt) {
    // 7200 seconds before the fixed clock, which the row gives as two hours.
    add(MatchLogList::ltDefense, log(1'700'000'000 - 7200, "lost", true, 12));
    add(MatchLogList::ltDefense, log(50, "held", false, 0));
    add(MatchLogList::ltAttack, log(60, "won", true, 12));
    add(MatchLogList::ltAttack, log(70, "draw", false, 0));
    openLogs();
    // the defence tab: the attacker is the opponent
    EXPECT_EQ(text(row(1) + ".NameText"), "Orion");
    EXPECT_EQ(text(row(1) + ".LevelText"), "12");
    EXPECT_EQ(text(row(1) + ".TimeText"), "2h ago");
    EXPECT_EQ(text(row(1) + ".ClanAlignCon.Text"), "Blue Star");
    EXPECT_TRUE(at(row(1) + ".ClanButton"));
    // A lost defence shows its trophies with a minus. Zero is written without a sign.
    EXPECT_EQ(text(row(1) + ".ResultHonorAlignCon.Text"), "-12");
    EXPECT_EQ(text(row(2) + ".ResultHonorAlignCon.Text"), "0");
    // The picture takes the player's side, so an attacker's win is a loss on this tab.
    EXPECT_EQ(at(row(1) + ".ResultTypeImage")->imagePart->picture, "popup_elem_event_log_lose.png");
    EXPECT_EQ(at(row(2) + ".ResultTypeImage")->imagePart->picture, "popup_elem_event_log_win.png");
    EXPECT_EQ(text(row(1) + ".TitanIconImage.TitanText"), "12,345");
    EXPECT_EQ(text(row(1) + ".ResultTypeImage.AlignContainer.Text"), "55%");
    // The star icons are nested in one another, which is why the paths grow. With two stars the
    // second is lit and the third is a shadow.
    EXPECT_EQ(at(row(1) + ".ResultTypeImage.AlignContainer.Icon1Image.Icon2Image")->imagePart->picture, "icon_star_small.png");
    EXPECT_EQ(at(row(1) + ".ResultTypeImage.AlignContainer.Icon1Image.Icon2Image.Icon3Image")->imagePart->picture,
              "icon_star_shadow_small.png");
    EXPECT_TRUE(at(row(1) + ".ReplayButton"));
    EXPECT_FALSE(at(row(1) + ".RevengeButton")) << "revenge is closed for it";

    ASSERT_TRUE(sim.pages.tap(PopupEvent::AttackTab));
    // On the attack tab the opponent is the defender. He has no corporation, so the placeholder
    // text is shown and there is no button to a profile.
    EXPECT_EQ(text(row(1) + ".NameText"), "Vega");
    EXPECT_EQ(text(row(1) + ".ClanAlignCon.Text"), "no corporation");
    EXPECT_FALSE(at(row(1) + ".ClanButton"));
    // The same 12 trophies are a gain here and carry no minus.
    EXPECT_EQ(text(row(1) + ".ResultHonorAlignCon.Text"), "12");
    EXPECT_EQ(text(row(2) + ".ResultHonorAlignCon.Text"), "0");
    EXPECT_TRUE(at(std::string(PopupEvent::AttackTab) + ".SelectImage")->visible);
    EXPECT_FALSE(at(std::string(PopupEvent::DefenceTab) + ".SelectImage")->visible);
    EXPECT_FALSE(at(PopupEvent::DefenceTab)->disabled);
}

// The button needs three things together: the defence tab, a win by the attacker and the host's
// permission. Each of the last three cases takes one of them away.
TEST_F(PopupEventTest, RevengeOnlyOnALostDefenceWhileTheHostAllowsIt) {
    struct Case {
        int list;
        bool attackerWin, canRevenge, button;
    };
    const Case cases[] = {{MatchLogList::ltDefense, true, true, true},
                          {MatchLogList::ltDefense, true, false, false},
                          {MatchLogList::ltDefense, false, true, false},
                          {MatchLogList::ltAttack, true, true, false}};
    for (const auto& c : cases) {
        auto l = log(10, "m", c.attackerWin);
        l.revengeOpen = c.canRevenge;
        add(c.list, l);
    }
    openLogs();
    // The first three cases are the defence list in the order added, so case n - 1 is row Item_n.
    // The fourth is alone in the attack list and is checked after the change of tab.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(at(row(n) + ".RevengeButton") != nullptr, cases[n - 1].button) << n;
    ASSERT_TRUE(sim.pages.tap(PopupEvent::AttackTab));
    EXPECT_FALSE(at(row(1) + ".RevengeButton"));
}

TEST_F(PopupEventTest, TroopStripsNarrowToFourGroupsAndScrollPastThem) {
    auto four = log(20, "four");
    // The second group has level 0, for which there is no picture of its own, so the row shows
    // that of level 1.
    four.groups = {{0, 1, 3}, {1, 0, 4}, {2, 1, 1}, {3, 1, 2}};
    auto five = log(10, "five");
    five.groups = {{0, 1, 3}, {1, 1, 4}, {2, 1, 1}, {3, 1, 2}, {4, 2, 6}};
    add(MatchLogList::ltAttack, four);
    add(MatchLogList::ltAttack, five);
    openLogs();
    auto narrow = at(row(1) + ".Scroller");
    // Up to four groups the strip is as wide as its icons, 4 * 80 = 320, and needs no bar.
    EXPECT_EQ(narrow->size.x, 4 * 80);
    EXPECT_FALSE(at(row(1) + ".SliderContainer"));
    EXPECT_EQ(narrow->layer, 5 * 1 + 20);
    EXPECT_EQ(at(row(1) + ".Scroller._container.Item_2.Icon")->imagePart->picture, "icon_grenadier_1.png") << "level 0";
    EXPECT_EQ(text(row(1) + ".Scroller._container.Item_2.Text"), "x4");
    auto wide = at(row(2) + ".Scroller");
    EXPECT_EQ(wide->size.x, 407);
    EXPECT_EQ(wide->position.y, narrow->position.y - 5);
    ASSERT_TRUE(at(row(2) + ".SliderContainer"));
    // The popup keeps a map from each strip's path to its bar, and this link is how a scroll finds
    // the slider to move.
    EXPECT_EQ(logs()->ItemSlideLink.at(row(2) + ".Scroller"), row(2) + ".SliderContainer.Slider");
    // the strip's slide moves its own bar, not the list's
    at(row(2) + ".Scroller")->scrollerPart->container()->size = {480, 80};
    // The container was just made 480 wide against a strip of 407, so there is a distance to
    // scroll. The strip's own bar follows to 60 while the list's slider stays at 0.
    ASSERT_TRUE(sim.pages.scroll(row(2) + ".Scroller", 60));
    EXPECT_NEAR(at(row(2) + ".SliderContainer.Slider")->sliderPart->percent, 60, 1e-9);
    EXPECT_EQ(at(std::string(PopupEvent::ListSliderPath) + ".Slider")->sliderPart->percent, 0);
}

TEST_F(PopupEventTest, BothListsEmptyGiveTheAttackTabEmpty) {
    openLogs();
    // With no defence to show, the popup starts on the attack tab even if that is empty too.
    EXPECT_EQ(logs()->currentTab(), PopupEvent::AttackTab);
    EXPECT_TRUE(rowNames().empty());
    EXPECT_FALSE(at(PopupEvent::ListSliderPath)->visible);
}

// --- replay and revenge ---------------------------------------------------------------------------

TEST_F(PopupEventTest, ReplayGoesToTheReplayPageWithTheMatchAfterTheLayerReset) {
    add(MatchLogList::ltDefense, log(10, "m-77"));
    openLogs();
    ASSERT_TRUE(sim.pages.tap(row(1) + ".ReplayButton"));
    // The layer thresholds are opened to the full range before the page switch, and inOrder fails
    // if the two calls are swapped. A replay has no player and no starport to name, so only the
    // match id is filled in.
    EXPECT_TRUE(sim.journal.inOrder({"RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
                                     "gotoPageFromScriptWithParam(\"scripts/ui/ReplayHUD\", 10000, " +
                                         std::to_string(InitPageType::tDoruVizuForReplay) + ", \"\", -1, -1, \"m-77\")"}));
}

TEST_F(PopupEventTest, TheCorporationButtonOpensItsProfile) {
    add(MatchLogList::ltDefense, log(10, "m"));
    openLogs();
    ASSERT_TRUE(sim.pages.tap(row(1) + ".ClanButton"));
    sim.frames(5, 0.05);
    // The profile popup learns which corporation to show from this shared field, here the
    // attacker's c-9.
    EXPECT_EQ(buffer().BufferCorpInfo.profileId, "c-9");
    EXPECT_TRUE(sim.pages.isOpen(PopupCorporationProfile::id));
}

TEST_F(PopupEventTest, RevengeTakesTheFirstOfTheFullestStarportsAndSwitchesOnAccess) {
    auto l = log(10, "m-5");
    l.revengeOpen = true;
    add(MatchLogList::ltDefense, l);
    // Ports of 4, 10 and 10 troops. The second has the most, and the third only equals it, so the
    // choice stays with the second.
    starport({6, 30}, 4);
    const host::Uid first = starport({12, 30}, 10);
    starport({18, 30}, 10);
    openLogs();
    // Already chosen at the opening, before any tap.
    EXPECT_EQ(logs()->selectUID, first);
    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    // The tap only asks the server. The page changes when the answer arrives, which the handler
    // below plays.
    EXPECT_TRUE(sim.journal.contains("requestRevengeAbility(\"p-att\", \"m-5\")"));
    const auto mark = sim.journal.mark();
    GameLogic::onRevengeAccess();
    EXPECT_TRUE(sim.journal.inOrder({"RenderHelper.setLayerThresholds(-2147483647, 2147483647)",
                                     "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, " +
                                         std::to_string(InitPageType::tDoruVizuForRevenge) + ", \"p-att\", 0, " +
                                         std::to_string(first) + ", \"m-5\")"}));
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 1u);
}

TEST_F(PopupEventTest, RevengeWithoutTroopsOpensTheEmptyStarportNotice) {
    auto l = log(10, "m");
    l.revengeOpen = true;
    add(MatchLogList::ltDefense, l);
    // The port is there but houses nobody, so having a starport is not enough.
    starport({6, 30}, 0);
    openLogs();
    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    sim.frames(5, 0.05);
    EXPECT_TRUE(sim.pages.isOpen(PopupEmptyStarport::id));
    EXPECT_FALSE(sim.journal.contains("requestRevengeAbility"));
}

TEST_F(PopupEventTest, UnderAShieldTheRequestWaitsForTheWarningsYesAndItsClose) {
    auto l = log(10, "m");
    l.revengeOpen = true;
    add(MatchLogList::ltDefense, l);
    starport({6, 30}, 10);
    sim.state.shieldActive = true;
    // An hour is far more than the frames below use up, so the shield is still active at the
    // second tap.
    sim.state.shieldRemained = 3600; // it runs down with the frames
    openLogs();
    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    sim.frames(10, 0.05);
    ASSERT_TRUE(sim.pages.isOpen(PopupShieldLostDialog::id));
    EXPECT_FALSE(buffer().BufferIsHideWithoutShift.PopupShieldLostDialog);
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    sim.frames(10, 0.05);
    // The first round must leave nothing pending, or the request would appear twice in the count
    // at the end.
    EXPECT_FALSE(sim.journal.contains("requestRevengeAbility")) << "No sends nothing";

    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    sim.frames(10, 0.05);
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_FALSE(sim.journal.contains("requestRevengeAbility")) << "not while the warning is closing";
    sim.frames(10, 0.05);
    EXPECT_FALSE(sim.pages.isOpen(PopupShieldLostDialog::id));
    // Yes only notes the wish, and the request goes out when the warning has closed. The count
    // covers the whole test, so it also shows that the first round sent nothing.
    EXPECT_EQ(sim.journal.count("requestRevengeAbility(\"p-att\", \"m\")"), 1u);
}

TEST_F(PopupEventTest, ARefusalToastsAndClearsAndLateOrUnaskedAnswersDoNothing) {
    auto l = log(10, "m");
    l.revengeOpen = true;
    add(MatchLogList::ltDefense, l);
    starport({6, 30}, 10);
    openLogs();
    // This mark stays in use through the refusal below, so the zero counts cover both calls of
    // onRevengeAccess.
    auto mark = sim.journal.mark();
    GameLogic::onRevengeAccess(); // nothing asked: no revenge on nobody
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);

    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    GameLogic::onRevengeDenied(3);
    // A pending revenge is held in these two ids. Once they are empty, a later access answer has
    // nobody to attack and is dropped.
    EXPECT_TRUE(logs()->mRevengePlayerId.empty());
    EXPECT_TRUE(logs()->mRevengeMatchId.empty());
    EXPECT_TRUE(sim.journal.contains("GameSound_play(\"error\")"));
    GameLogic::onRevengeAccess();
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u) << "the refusal cleared the request";

    // Asked again so that a request is pending when the popup closes. The answers after that must
    // find nothing to act on.
    ASSERT_TRUE(sim.pages.tap(row(1) + ".RevengeButton"));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, 0.05);
    // A new mark is needed because the refusal above has already played the error sound.
    mark = sim.journal.mark();
    GameLogic::onRevengeAccess();
    GameLogic::onRevengeDenied(1);
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
    EXPECT_EQ(countSince(mark, "GameSound_play"), 0u);
}

// --- cost -----------------------------------------------------------------------------------------

TEST_F(PopupEventTest, AnOpenLogsFrameAllocatesNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "counted in the sanitizer build";
    for (int i = 0; i < 20; ++i) add(MatchLogList::ltDefense, log(i, "m"));
    openLogs();
    // Fetched before the measuring starts, so the lookup is not part of the count.
    auto popup = logs();
    EXPECT_EQ(Allocations::during([&] {
                  // Calls the popup's own update and not a whole simulated frame, so the
                  // allocations of other systems are not counted.
                  for (int i = 0; i < 30; ++i) popup->onUpdate(0.05);
              }),
              0u);
}

// --- the news -------------------------------------------------------------------------------------

class PopupNewsTest : public PopupEventTest {};

TEST_F(PopupNewsTest, TheNewestDefencesLossLeadsToTheLogsAndTheShields) {
    // The later of the two defences decides what the box shows: -12, not -4 and not their sum.
    add(MatchLogList::ltDefense, log(10, "old", true, 4));
    add(MatchLogList::ltDefense, log(20, "new", true, 12));
    sim.pages.showPopupFromScript(PopupNews::id, 15000);
    sim.frames(10, 0.05);
    EXPECT_EQ(text("Body.AssistScaledBg.EventsButton.TrophieImageBg.Text", PopupNews::id), "-12");

    ASSERT_TRUE(sim.pages.tap(PopupNews::EventsButtonPath));
    sim.frames(10, 0.05);
    EXPECT_TRUE(sim.pages.isOpen(PopupEvent::id));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(10, 0.05);
    EXPECT_FALSE(sim.pages.isOpen(PopupEvent::id));
    // The logs were opened over the news, so closing them uncovers it again.
    ASSERT_TRUE(sim.pages.isOpen(PopupNews::id));

    // Set to another type first, so that finding the protection type after the tap proves that the
    // button wrote it.
    buffer().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stResources;
    ASSERT_TRUE(sim.pages.tap(PopupNews::ShieldButtonPath));
    // Checked before any frame runs. The type has to be in place when the shop opens.
    EXPECT_EQ(buffer().BufferShopType.currentType, UIBuffer::BufferShopTypeRecord::stProtection);
    sim.frames(10, 0.05);
    EXPECT_TRUE(sim.pages.isOpen(PopupShopList::id));
}

TEST_F(PopupNewsTest, WithoutADefenceTheBoxShowsNothingLost) {
    sim.pages.showPopupFromScript(PopupNews::id, 15000);
    sim.frames(10, 0.05);
    // No defence reads as a plain zero, not as an empty label.
    EXPECT_EQ(text("Body.AssistScaledBg.EventsButton.TrophieImageBg.Text", PopupNews::id), "0");
}

} // namespace
