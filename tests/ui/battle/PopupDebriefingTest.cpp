// The battle result popup over the attack page: its figures and tree by mode, the reveal step by step
// with the stars' moments and the counters' ticks, the skip, the confirmation of the battle's end, the
// troops list's paging, the way out and the tutorial's last hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameLogicHooks.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimBattle.h"
#include "sim/SimGameState.h"
#include "sim/SimSound.h"
#include "support/Allocations.h"
#include "ui/battle/BattleHUDFixture.h"
#include "ui/pages/HUD.h"
#include "ui/battle/PopupDebriefing.h"
#include "ui/pages/HUD.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Each test sets the host's figures in sim.state and sim.gameState, runs fight(), opens the popup
// and then reads it from two sides: popup() gives the object with its figures and reveal step,
// at() the tree the player sees. hostFinished() confirms the battle's end and may come before,
// during or after the opening, so the opening does not call it.
class PopupDebriefingTest : public BattleHUDTest {
protected:
    void SetUp() override {
        BattleHUDTest::SetUp();
        // The texts are chosen to show how the popup joins them: "Damage " carries its own
        // trailing space, giving "Damage 0%", while "Continue" is expected on the button as
        // "CONTINUE".
        for (auto [key, text] : {std::pair{"DEBRIEFING_TOTAL_DAMAGE", "Damage "}, {"MEDALS", "medals"},
                                 {"WAR_POINTS", "war points"}, {"DEBRIEFING_BUTTON_CONTINUE", "Continue"},
                                 {"DEBRIEFING_TROOPS_WATCH_REPLAY", "Watch replay"}})
            sim.localization.set(0, key, text);
        sim.state.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
        // Only the first group is deployed by fight(), so the grenadiers stand for a group that
        // was brought along but must not appear among the expended troops.
        groups({{units::utMarine, 2, 4, 0}, {units::utGrenadier, 1, 2, 0}});
    }
    // The battle on the attack page with two marines deployed, the host's figures as the test sets them.
    void fight(int kind = InitPageType::tDoruVizuForAttack) {
        // The order matters: the page must be open before the battle starts, and the battle must
        // run before units are spawned. The two marines land at (2, 2) and (2, 3).
        openAndShow(kind);
        startBattle();
        for (int i = 0; i < 2; ++i) sim.guard("spawnUnit", [i] { GameLogic::spawnUnit(0, {2, 2.0 + i}); });
    }
    void destroyHeadquarters() {
        // The damage is far beyond any hit points, so one call destroys the building. It needs the
        // battle's objects to exist, so tests call it after fight() and before the popup reads the
        // result.
        for (const auto& o : objects::getObjects())
            if (o->getType() == "headquarters") o->receiveDamage(1e9);
    }
    // The popup as the page opens it, grown in.
    void openResult() {
        // Two frames of 0.1 s carry the popup through its show animation, after which mIsValid
        // holds and it takes input. ASSERT_ macros need a function returning void, so tests fetch
        // popup() themselves afterwards.
        sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
        sim.frames(2, 0.1);
        ASSERT_TRUE(popup());
        ASSERT_TRUE(popup()->mIsValid);
    }
    // The popup is looked up anew at each call. A test that opens it several times must take its
    // reference again after each opening, as the earlier one belongs to a popup that is gone.
    std::shared_ptr<PopupDebriefing> popup() {
        return sim.game().state<ScreenRegistry>().find<PopupDebriefing>(PopupDebriefing::id);
    }
    // An empty path gives the popup's root. The result is null when the popup is not open or has
    // no such child, which lets tests check that an element is absent.
    sim::SimElementPtr at(const std::string& path) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupDebriefing::id) return sim::asSim(path.empty() ? p.root : p.root->getChildByPath(path));
        return nullptr;
    }
    std::string textAt(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // A star counts as lit only at exactly 0.8 alpha; an unlit one stands at 0.1. The popup must
    // be open, since the elements are read without a null check.
    int litStars() const {
        int n = 0;
        for (const char* s : {"StarsContainer.Star1Image", "StarsContainer.Star2Image", "StarsContainer.Star3Image"})
            n += at(s)->alpha == 0.8;
        return n;
    }
    int glows() const {
        int n = 0;
        for (const char* s : {"StarsContainer.Star1Image.GlowImage", "StarsContainer.Star2Image.GlowImage",
                              "StarsContainer.Star3Image.GlowImage"})
            n += at(s)->visible;
        return n;
    }
    // The notification carries no argument, so the new status has to be in place before it is
    // sent.
    void hostFinished() {
        sim.state.status = AttackInfo::sFinished;
        sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    // This needs the button to exist. Missions and tutorial attacks have none, so their tests ask
    // at() for it instead.
    bool replayDisabled() const { return at("WatchReplayButton")->disabled; }
};

// --- figures and tree --------------------------------------------------------------------------------------

TEST_F(PopupDebriefingTest, ItReadsTheResultAtOpeningAndBuildsItsTree) {
    auto& s = sim.state;
    s.attackerLooted[0] = 1200;
    s.attackerLooted[1] = 300;
    // The entries are indexed by the number of stars, from none to three. Three stars here pick
    // the last one, 0, which differs from its neighbours so that a wrong index shows.
    s.attackerTrophiesForStar = {{-4, 8, 16, 0}};
    s.advisorFigures[BaseAdvisor::atTactical].crystalsEarnedOnVictory = 25;
    s.attackerTacticalCrystalsOnVictory = 999; // the attacker's own is not the one read
    fight();
    sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btTitanStorage, 0)->loot[0] = 800;
    // The share is capped at 100, and a full share gives three stars even though this test leaves
    // the headquarters standing.
    s.destroyedPercent = 140; // the host's share past 100
    openResult();
    const auto& p = popup()->mParam;
    EXPECT_EQ(p.damageProgress.real, 100);
    EXPECT_EQ(p.starsCount, 3);
    EXPECT_EQ(p.titan.real, 1200);
    EXPECT_EQ(p.energy.real, 300);
    EXPECT_EQ(p.crystals.real, 25);
    EXPECT_EQ(p.trophies.real, 0) << "the change for three stars";
    // The tag holds the bar's full amount: 1200 looted plus the 800 still in the titan storage
    // make 2000. No energy is left to loot, so its tag is the 300 looted.
    EXPECT_EQ(at("TitanBg")->tag, 2000) << "lootable still and looted";
    EXPECT_EQ(at("EnergyBg")->tag, 300);

    auto root = at("");
    EXPECT_EQ(root->name, "PopupDebriefing");
    EXPECT_EQ(root->size, Vec2(sim.game().state<UITools::State>().RootParam.size.x + 80, 580));
    EXPECT_EQ(at("fonBg")->scaledBgPart->pattern, "battle_popup_bg_%s.png");
    EXPECT_FALSE(at("StarsContainer.TextImage")->visible);
    // The figures are already known, but the tree starts at its state before the reveal: no result
    // picture, a share of 0, dim stars and counters at zero.
    EXPECT_EQ(textAt("StarsContainer.DamageText"), "Damage 0%");
    for (const char* star : {"StarsContainer.Star1Image", "StarsContainer.Star2Image", "StarsContainer.Star3Image"}) {
        EXPECT_DOUBLE_EQ(at(star)->alpha, 0.1) << star;
        EXPECT_FALSE(at(std::string(star) + ".GlowImage")->visible) << star;
    }
    EXPECT_FALSE(at("AntimatterBg")->visible);
    EXPECT_TRUE(at("TrophiesBg")->visible);
    EXPECT_EQ(textAt("TrophiesBg.ValueText"), "0 medals");
    // The 25 crystals are held in mParam, yet their line stays hidden because the trophy change is
    // 0. The skip test, with 20 trophies won, sees it shown.
    EXPECT_FALSE(at("CrystalBg")->visible) << "no trophies won";
    EXPECT_FALSE(at("WarpointsBg")->visible);
    EXPECT_EQ(textAt("ContinueButton.ButtonText"), "CONTINUE");
    EXPECT_EQ(textAt("WatchReplayButton.ButtonText"), "WATCH REPLAY");
    EXPECT_TRUE(at("Scroller._container.ExpendedContainer.Unit_1"));
    EXPECT_EQ(textAt("Scroller._container.ExpendedContainer.Unit_1.CountText"), "2");
    EXPECT_FALSE(at("Scroller._container.ExpendedContainer.Unit_2")) << "no grenadier deployed";
    // Only the last sound is compared, as opening the page and fighting may have played others
    // before it.
    EXPECT_EQ(sim.sound.played.back(), "battle_win");
}

// --- the reveal -------------------------------------------------------------------------------------------

TEST_F(PopupDebriefingTest, TheStarsLightAtTheirMomentsAndTheCountersFollowTheCount) {
    struct Case {
        const char* what;
        bool headquarters;
        double percent;
        std::vector<double> litAt; // the shown share as each star lights
    };
    // With the headquarters destroyed, a star lights at the first step of the count, and the
    // others at 50 and 100. With it standing, 60 % gives the 50 star alone, while 100 % still
    // gives three, the last two together at 100.
    const Case cases[] = {
        {"headquarters destroyed, all destroyed", true, 100, {1, 50, 100}},
        {"headquarters standing at 60 %", false, 60, {50}},
        {"nothing destroyed", false, 0, {}},
        {"everything but the headquarters: three stars", false, 100, {50, 100, 100}},
    };
    for (const auto& c : cases) {
        // Going back to the own base closes the previous case's attack page and popup, so each
        // case starts its battle and reveal from the beginning.
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        groups({{units::utMarine, 2, 4, 0}});
        sim.state.attackerLooted[0] = 30;
        fight();
        if (c.headquarters) destroyHeadquarters();
        sim.state.destroyedPercent = c.percent;
        openResult();
        // These 24 frames make 0.48 s, and the result picture must still be hidden at their end.
        sim.frames(24, 0.02); // the start delay
        EXPECT_FALSE(at("StarsContainer.TextImage")->visible) << c.what;
        std::vector<double> litAt;
        int lit = 0;
        bool countersMoved = false;
        double stoppedAt = -1; // the frame the count stopped
        // The limit of 400 frames, 8 s of play, ends the loop if the reveal never finishes; the
        // checks after it then fail instead of the test hanging.
        for (int frame = 0; frame < 400 && popup()->animUpdate != PopupDebriefing::RevealStep::none; ++frame) {
            sim.frame(0.02);
            // One entry is added per newly lit star, so two stars lighting in the same frame
            // record the same share twice, as in {50, 100, 100}.
            for (; lit < litStars(); ++lit) litAt.push_back(popup()->mParam.damageProgress.cur);
            // This is noted before the counters are looked at, so that counters moving in the very
            // frame the count stops would be told apart from those moving one frame later.
            if (stoppedAt < 0 && !popup()->StarsAndDamage.isWaitDamage) stoppedAt = frame;
            if (popup()->mParam.titan.cur > 0 && !countersMoved) {
                countersMoved = true;
                EXPECT_EQ(glows(), 0) << c.what << ": the counters wait for the glow";
                // With nothing destroyed no star lights and there is no glow to wait for, so the
                // counters must start exactly one frame after the count stops.
                if (c.percent == 0) {
                    EXPECT_EQ(frame, stoppedAt + 1) << c.what << ": after the first step";
                }
            }
        }
        EXPECT_TRUE(at("StarsContainer.TextImage")->visible) << c.what;
        EXPECT_EQ(litAt, c.litAt) << c.what;
        EXPECT_EQ(textAt("StarsContainer.DamageText"), "Damage " + numberToString(c.percent) + "%") << c.what;
        EXPECT_TRUE(countersMoved) << c.what;
        EXPECT_EQ(textAt("TitanBg.ValueText"), "30") << c.what;
    }
}

TEST_F(PopupDebriefingTest, ALootOfMillionsTakesFortySixTicks) {
    sim.state.attackerLooted[0] = 1234567;
    fight();
    openResult();
    auto& r = *popup();
    // Counting begins only when the reveal reaches the counters, so the frames spent on the delay,
    // the damage and the stars are left out.
    ASSERT_TRUE(runUntil([&] { return r.animUpdate == PopupDebriefing::RevealStep::stats; }, 5, 0.02));
    int ticks = 0;
    std::string shown = textAt("TitanBg.ValueText");
    // one tick per frame of 0.02 s; a longer frame is one tick too
    for (int frame = 0; frame < 100 && r.animUpdate != PopupDebriefing::RevealStep::none; ++frame) {
        // Frames of 0.5 s and 0.02 s alternate. Were the counter driven by elapsed time, the long
        // frames would carry it further and fewer than 46 changes would be seen.
        sim.frame(frame % 2 ? 0.02 : 0.5);
        if (textAt("TitanBg.ValueText") != shown) ++ticks;
        shown = textAt("TitanBg.ValueText");
    }
    EXPECT_EQ(ticks, 46);
    EXPECT_EQ(shown, "1,234,567");
    // No building is given loot in this test, so the looted amount is the bar's full amount and
    // the bar ends at 100.
    EXPECT_EQ(at("TitanBg.Bar")->barPart->progress, 100);
}

TEST_F(PopupDebriefingTest, ADefeatShowsItsPictureSoundAndALossCountingDown) {
    sim.state.attackerTrophiesForStar = {{-12, 0, 0, 0}};
    sim.state.advisorFigures[BaseAdvisor::atTactical].crystalsEarnedOnVictory = 40;
    fight();
    // A share of 20 % with the headquarters standing gives no star, so the first trophy entry,
    // -12, applies and the 40 crystals for a victory are not granted.
    sim.state.destroyedPercent = 20;
    openResult();
    EXPECT_EQ(at("StarsContainer.TextImage")->imagePart->picture, "battle_popup_defeat_text_en.png");
    EXPECT_EQ(sim.sound.played.back(), "battle_defeat");
    EXPECT_EQ(popup()->mParam.crystals.real, 0) << "nothing won";
    EXPECT_FALSE(at("CrystalBg")->visible);
    std::vector<std::string> trophies;
    // The condition also records: each time it is asked it stores the trophy text if that changed.
    // From "0 medals" down to "-12 medals" this gives 13 texts.
    runUntil([&] {
        const std::string t = textAt("TrophiesBg.ValueText");
        if (trophies.empty() || trophies.back() != t) trophies.push_back(t);
        return popup()->animUpdate == PopupDebriefing::RevealStep::none;
    }, 10, 0.02);
    ASSERT_EQ(trophies.size(), 13u) << "one a tick, down to the loss";
    EXPECT_EQ(trophies.front(), "0 medals");
    EXPECT_EQ(trophies[1], "-1 medals");
    EXPECT_EQ(trophies.back(), "-12 medals");
}

TEST_F(PopupDebriefingTest, TheSkipShowsTheEndAtOnceAndOnlyWhileTheRevealRuns) {
    sim.state.attackerLooted[0] = 5000;
    sim.state.attackerTrophiesForStar = {{0, 0, 20, 0}};
    fight();
    destroyHeadquarters();
    // The destroyed headquarters and a share past 50 % make two stars, which select the third
    // trophy entry, 20.
    sim.state.destroyedPercent = 70;
    expectHostErrors(); // the press during the show animation is refused
    sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
    // At 0.05 s the popup is still growing in, so the tap is refused; the two longer frames that
    // follow finish the animation.
    sim.frame(0.05);
    EXPECT_FALSE(sim.pages.tap("SkipButton")) << "no input while it grows in";
    sim.frames(2, 0.1);
    ASSERT_TRUE(popup()->mIsValid);
    // The skip is tried before the reveal has shown anything, so the tap has to bring every part
    // to its end: picture, share, stars and counters.
    EXPECT_EQ(popup()->animUpdate, PopupDebriefing::RevealStep::startDelay);
    ASSERT_TRUE(sim.pages.tap("SkipButton"));
    EXPECT_EQ(popup()->animUpdate, PopupDebriefing::RevealStep::none);
    EXPECT_TRUE(at("StarsContainer.TextImage")->visible);
    EXPECT_EQ(textAt("StarsContainer.DamageText"), "Damage 70%");
    EXPECT_EQ(litStars(), 2);
    EXPECT_EQ(glows(), 0);
    EXPECT_EQ(textAt("TitanBg.ValueText"), "5,000");
    EXPECT_EQ(textAt("TrophiesBg.ValueText"), "+20 medals");
    EXPECT_TRUE(at("CrystalBg")->visible);
    // once revealed, a skip changes nothing
    popup()->mParam.titan.real = 1;
    // The titan figure was just changed to 1 behind the popup's back. If this second skip applied
    // the figures again, the text would read "1" instead of "5,000".
    ASSERT_TRUE(sim.pages.tap("SkipButton"));
    EXPECT_EQ(textAt("TitanBg.ValueText"), "5,000");
}

// --- the confirmation -------------------------------------------------------------------------------------

TEST_F(PopupDebriefingTest, WatchReplayWaitsForTheHostsConfirmation) {
    struct Case {
        const char* what;
        int when; // 0 before the opening, 1 during the show, 2 after it, 3 never
    };
    for (const Case c : {Case{"before the opening", 0}, {"during the show animation", 1}, {"after it", 2}, {"never", 3}}) {
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        groups({{units::utMarine, 2, 4, 0}});
        fight();
        // This refers to the host's own log, so whatever is added to it later is what the popup
        // finds when it builds its list again.
        auto& saved = sim.gameState.battleLog->saved;
        saved.clear();
        if (c.when == 0) hostFinished();
        sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
        // The popup registers for the confirmation only if the battle has not finished by the time
        // it opens; otherwise there is nothing to wait for.
        EXPECT_EQ(bool(GameLogic::GameLogicCallbacks().onBattleFinished), c.when != 0) << c.what;
        // the finished battle's log: two grenadiers came back
        saved.push_back({units::utGrenadier, 1, 2});
        // The confirmation comes in the middle of the show animation. The popup has to remember it
        // and build the list again only once it is shown, which the checks after the next frames
        // confirm.
        if (c.when == 1) {
            sim.frame(0.05);
            hostFinished();
            EXPECT_FALSE(at("Scroller._container.ReviveContainer")) << c.what << ": not before it is shown";
        }
        sim.frames(3, 0.1);
        ASSERT_TRUE(popup()->mIsValid) << c.what;
        if (c.when == 2) {
            EXPECT_TRUE(replayDisabled()) << c.what;
            hostFinished();
        }
        EXPECT_EQ(replayDisabled(), c.when == 3) << c.what;
        EXPECT_EQ(popup()->mIsBattleFinished, c.when != 3) << c.what;
        // The grenadiers were logged only after the opening, so their container can come only from
        // a second build. A battle finished before the opening gets no second build and shows
        // none.
        EXPECT_EQ(bool(at("Scroller._container.ReviveContainer")), c.when == 1 || c.when == 2) << c.what
            << ": the list built again from the finished battle";
        if (c.when == 3) {
            ASSERT_TRUE(sim.pages.tap("ContinueButton"));
            sim.frames(2, kFrame);
            EXPECT_TRUE(sim.pages.page() && sim.pages.page()->id == ScreenIds::HUD) << c.what;
            // Leaving without a confirmation must also drop the callback, or a late one would call
            // into a popup that no longer exists.
            EXPECT_FALSE(GameLogic::GameLogicCallbacks().onBattleFinished) << "emptied by its destroy";
        }
    }
}

// --- the troops list --------------------------------------------------------------------------------------

TEST_F(PopupDebriefingTest, WithSavedTroopsTheListPagesBackAndForth) {
    // The second group has nobody saved, so it gets no tile, while the grenadiers alone are enough
    // to give the list its second page.
    sim.gameState.battleLog->saved = {{units::utGrenadier, 1, 2}, {units::utRider, 1, 0}};
    fight();
    openResult();
    auto& r = *popup();
    auto percent = [&] { return UITools::getScrollPercent(at(""), "Scroller"); };
    EXPECT_EQ(r.mScrollerAnimInfo.maxPercent, 100);
    EXPECT_TRUE(at("Scroller._container.ReviveContainer.Unit_1"));
    EXPECT_FALSE(at("Scroller._container.ReviveContainer.Unit_2")) << "a group with none saved";
    sim.frames(29, 0.1);
    EXPECT_EQ(percent(), 0) << "at rest for 3 s";
    // This is the 30th frame, completing 3 s of rest. It already counts as the first of the
    // slide's five frames of 20 % each, so four more reach 100.
    sim.frame(0.1);
    EXPECT_TRUE(r.mScrollerAnimInfo.isAnim);
    // The list refuses touches while it slides by itself and takes them again at the end.
    EXPECT_TRUE(at("Scroller")->disabled);
    sim.frames(4, 0.1);
    EXPECT_NEAR(percent(), 100, 1e-9) << "half a second for 100 %";
    EXPECT_FALSE(r.mScrollerAnimInfo.isAnim);
    EXPECT_FALSE(at("Scroller")->disabled);
    sim.frames(30, 0.1);
    sim.frames(5, 0.1);
    EXPECT_NEAR(percent(), 0, 1e-9) << "and back";

    // a touch: automatic sliding is over; only a drag beyond 1 % from the resting end moves it
    ASSERT_TRUE(sim.pages.event("Scroller", UIProp::SCROLLER, SliderInputEvent::TOUCH));
    // These 4 s are longer than the 3 s rest, so a list still sliding by itself would have moved.
    sim.frames(40, 0.1);
    EXPECT_EQ(percent(), 0);
    // Half a percent stays under the 1 % threshold and starts nothing; the 2 % set afterwards
    // passes it, and the list slides on to the far end.
    UITools::setScrollPercent(at(""), "Scroller", 0.5);
    ASSERT_TRUE(sim.pages.event("Scroller", UIProp::SCROLLER, SliderInputEvent::SLIDE));
    EXPECT_FALSE(r.mScrollerAnimInfo.isAnim);
    UITools::setScrollPercent(at(""), "Scroller", 2);
    ASSERT_TRUE(sim.pages.event("Scroller", UIProp::SCROLLER, SliderInputEvent::SLIDE));
    EXPECT_TRUE(r.mScrollerAnimInfo.isAnim);
    sim.frames(6, 0.1);
    EXPECT_NEAR(percent(), 100, 1e-9);
}

TEST_F(PopupDebriefingTest, TheListBuiltAgainAtTheConfirmationStartsTowardTheSavedTroops) {
    struct Case {
        const char* what;
        bool savedBefore; // the ending battle's log holds the saved troops already
        int frames;       // of 0.1 s before the host confirms
        bool touched;     // a finger took the list first
    };
    // Frame counts follow the list's cycle: it rests through frame 29, slides out in frames 30 to
    // 34, rests, and slides back in frames 64 to 68. So 31 falls in the slide out, 36 in the rest
    // at the far end and 67 in the slide back.
    const Case cases[] = {
        {"saved troops only in the finished battle's log", false, 10, false},
        {"resting on the saved troops", true, 36, false},
        {"sliding back from them", true, 67, false},
        {"sliding toward them", true, 31, false},
        {"taken over by a finger", true, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        auto& saved = sim.gameState.battleLog->saved;
        saved.clear();
        if (c.savedBefore) saved.push_back({units::utGrenadier, 1, 2});
        fight();
        openResult();
        auto& r = *popup();
        auto percent = [&] { return UITools::getScrollPercent(at(""), "Scroller"); };
        if (c.touched) {
            ASSERT_TRUE(sim.pages.event("Scroller", UIProp::SCROLLER, SliderInputEvent::TOUCH));
        }
        sim.frames(c.frames, 0.1);
        // In every case the finished log now holds the grenadiers, so the second build has saved
        // troops to show even where the first had none.
        saved = {{units::utGrenadier, 1, 2}};
        hostFinished();
        ASSERT_TRUE(at("Scroller._container.ReviveContainer"));
        EXPECT_EQ(percent(), 0) << "the list built again stands at its start";
        // Position and direction must both be reset. A direction kept from the slide back would
        // send the first slide away from the saved troops.
        EXPECT_EQ(r.mScrollerAnimInfo.direct, 1);
        EXPECT_FALSE(at("Scroller")->disabled) << "it takes touches";
        // The rest starts over at the second build: 29 frames without movement, then six that
        // cover the five of the slide. Time already rested before the confirmation must not
        // shorten it.
        sim.frames(29, 0.1);
        EXPECT_EQ(percent(), 0) << "at rest for 3 s";
        sim.frames(6, 0.1);
        // Building the list again does not turn automatic sliding back on once a finger has taken
        // the list over.
        if (c.touched) {
            EXPECT_EQ(percent(), 0) << "a touched list moves only when dragged";
            continue;
        }
        EXPECT_NEAR(percent(), 100, 1e-9) << "its first slide goes to the saved troops";
        sim.frames(35, 0.1);
        EXPECT_NEAR(percent(), 0, 1e-9) << "and back";
    }
}

TEST_F(PopupDebriefingTest, WithoutSavedTroopsTheListIsOnePageThatNeverSlides) {
    // An invalid log is ignored even though it lists two grenadiers, so the list holds only the
    // expended troops.
    sim.gameState.battleLog->valid = false;
    sim.gameState.battleLog->saved = {{units::utGrenadier, 1, 2}};
    fight();
    openResult();
    EXPECT_FALSE(at("Scroller._container.ReviveContainer"));
    EXPECT_TRUE(at("Scroller")->disabled);
    EXPECT_FALSE(popup()->mScrollerAnimInfo.isAuto);
    // Ten seconds is more than three times the rest before a slide, so any automatic movement
    // would have started by then.
    sim.frames(100, 0.1);
    EXPECT_FALSE(popup()->mScrollerAnimInfo.isAnim);
}

// --- modes and the way out ------------------------------------------------------------------------------

TEST_F(PopupDebriefingTest, ContinueAndWatchReplayLeadOnByMode) {
    struct Case {
        const char* what;
        int kind;
        // True where Continue is the only button. It then stands in the middle at x 0 instead of
        // at -128 beside the replay button, and the trophies line is hidden too.
        bool alone;
        const char* continuesTo;
    };
    const Case cases[] = {
        {"a search", InitPageType::tDoruVizuForAttack, false, "scripts/ui/HUD"},
        {"a mission", InitPageType::tMission, true, "scripts/ui/HUD"},
        {"developer mode", InitPageType::tDevDoruVizu, false, "scripts/ui/Editor"},
    };
    for (const auto& c : cases) {
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        groups({{units::utMarine, 2, 4, 0}});
        fight(c.kind);
        hostFinished();
        openResult();
        EXPECT_EQ(!at("WatchReplayButton"), c.alone) << c.what;
        EXPECT_EQ(at("TrophiesBg")->visible, !c.alone) << c.what;
        EXPECT_EQ(at("ContinueButton")->position.x, c.alone ? 0 : -128) << c.what;
        // The loop itself has just gone to the own base, so only journal entries after this mark
        // are counted as the button's doing.
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap("ContinueButton")) << c.what;
        EXPECT_EQ(countSince(mark, std::string("gotoPageFromScript(\"") + c.continuesTo + "\", 10000)"), 1u) << c.what;
        sim.frames(2, kFrame);
    }
    fight();
    // The match id is set before the battle is reported finished and the popup opened, and must
    // arrive unchanged as the replay page's last parameter.
    sim.state.finishedMatchId = "match-77";
    hostFinished();
    openResult();
    ASSERT_TRUE(sim.pages.tap("WatchReplayButton"));
    EXPECT_TRUE(sim.journal.contains(
        "gotoPageFromScriptWithParam(\"scripts/ui/ReplayHUD\", 10000, " + std::to_string(InitPageType::tDoruVizuForReplay) +
        ", \"\", -1, -1, \"match-77\")"));
}

TEST_F(PopupDebriefingTest, ATutorialAttackCarriesTheOverlayToItsLastHintAndClosesItOnContinue) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 0;
    openWith(InitPageType::tTutorialForAttack, "", 0, 7);
    sim.frames(2, kFrame);
    ASSERT_TRUE(TutorialPanel::exists());
    startBattle();
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, {2, 2}); });
    const auto mark = sim.journal.mark();
    sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
    // The overlay moves on twice: one step as the popup opens and another once it has grown in.
    // Only then is it checked to hang on the popup's root.
    EXPECT_EQ(sim.game().state<TutorialPanel::State>().overlay->mTutorialStep, TutorialPanel::BattleEnds + 1) << "at opening";
    EXPECT_FALSE(at("WatchReplayButton"));
    EXPECT_FALSE(at("TrophiesBg")->visible);
    sim.frames(3, 0.1);
    EXPECT_EQ(sim.game().state<TutorialPanel::State>().overlay->mTutorialStep, TutorialPanel::BattleEnds + 2) << "when shown";
    EXPECT_EQ(sim.game().state<TutorialPanel::State>().overlay->mRootElement->getParent(), at("")) << "on the popup";
    ASSERT_TRUE(sim.pages.tap("ContinueButton"));
    // This is checked with no frame run after the tap, so the overlay has to be closed within the
    // tap itself.
    EXPECT_FALSE(TutorialPanel::exists()) << "gone before the own base opens";
    EXPECT_EQ(countSince(mark, "gotoPageFromScript(\"scripts/ui/HUD\", 10000)"), 1u);
}

TEST_F(PopupDebriefingTest, SteadyFramesOfTheRevealedPopupAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    sim.gameState.battleLog->saved = {{units::utGrenadier, 1, 2}};
    fight();
    hostFinished();
    openResult();
    // The skip ends the reveal and five frames let it settle. The 25 frames together last 0.5 s,
    // well within the list's 3 s rest, so no slide starts while allocations are counted.
    ASSERT_TRUE(sim.pages.tap("SkipButton"));
    sim.frames(5, 0.02);
    EXPECT_EQ(Allocations::during([&] { sim.frames(20, 0.02); }), 0u);
}

} // namespace
