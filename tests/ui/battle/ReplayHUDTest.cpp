// The replay page: its request whatever the kind, the header, the speed steps told to the host, the
// blinking mark, the damage with its stars and no sound, the result at once at the end, and the way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base_object.h"
#include "core/objects.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimSound.h"
#include "support/Allocations.h"
#include "ui/battle/ReplayHUDFixture.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

using Group = sim::SimState::UnitGroup;

// Returns the first object of that type in the order of getObjects, or null when there is none, so
// a caller checks the result before using it.
BaseObjectPtr first(const std::string& type) {
    for (const auto& o : objects::getObjects())
        if (o->getType() == type) return o;
    return nullptr;
}

TEST_F(ReplayHUDTest, EveryKindAsksForTheReplayOfItsSecondTextAndTheHeaderNamesBothSides) {
    // The attack kind is included to show that this page asks for a replay even when opened with a
    // kind meant for something else.
    for (int kind : {static_cast<int>(InitPageType::tDoruVizuForReplay), static_cast<int>(InitPageType::tDoruVizuForAttack)}) {
        const auto mark = sim.journal.mark();
        // The match id differs from pass to pass, so a request left over from the earlier kind
        // cannot satisfy the count.
        openAndShow(kind, "m-" + std::to_string(kind));
        EXPECT_EQ(countSince(mark, "requestDoruVizuForReplay(\"m-" + std::to_string(kind) + "\")"), 1u) << kind;
        EXPECT_EQ(countSince(mark, "requestDoruVizuForAttack"), 0u) << kind;
        EXPECT_EQ(page()->mMatchId, "m-" + std::to_string(kind));
    }
    EXPECT_EQ(text("Screen.NameBg.VersusIcon.LeftNameText"), "Orion");
    EXPECT_EQ(text("Screen.NameBg.VersusIcon.RightNameText"), "Vega");
    EXPECT_EQ(text("Screen.NameBg.VersusIcon.LeftTitleText"), "Defender");
    EXPECT_EQ(text("Screen.ExitButton.ButtonText"), "EXIT");
    EXPECT_TRUE(el("Screen.NameBg.LeftImage.BannerImage.IconImage")->imagePart->additive);
    EXPECT_EQ(el("World")->children.size(), 1u) << "the health bars alone under World";

    // The names are emptied before another opening, because the header is checked straight after
    // the page has been set up. Both sides fall back to the same new player name.
    sim.state.guest.name = "";
    sim.state.attackerName = "";
    openAndShow();
    EXPECT_EQ(text("Screen.NameBg.VersusIcon.LeftNameText"), "Newcomer");
    EXPECT_EQ(text("Screen.NameBg.VersusIcon.RightNameText"), "Newcomer");
}

TEST_F(ReplayHUDTest, TheSpeedStartsAt1xOnEveryOpeningAndThreeTapsTellTheHost2Then4Then1) {
    // The second pass is the real check of the reset: the first one ends with the speed at 2x, and
    // the new page must still begin at 1x and tell the host so.
    for (int opening = 0; opening < 2; ++opening) {
        const auto mark = sim.journal.mark();
        openAndShow();
        EXPECT_EQ(countSince(mark, "setReplaySpeed(1)"), 1u) << "the set-up's step";
        EXPECT_EQ(el("Screen.SpeedButton.IconImage")->imagePart->picture, "hud_time_1x.png");
        // The steps run 1, 2, 4 and back to 1. A fresh mark before each tap keeps the set-up's own
        // setReplaySpeed(1) out of the count for the last step.
        for (auto [speed, picture] : {std::pair{2, "hud_time_2x.png"}, {4, "hud_time_4x.png"}, {1, "hud_time_1x.png"}}) {
            const auto tap = sim.journal.mark();
            ASSERT_TRUE(sim.pages.tap("Screen.SpeedButton"));
            EXPECT_EQ(countSince(tap, "setReplaySpeed(" + std::to_string(speed) + ")"), 1u) << speed;
            EXPECT_EQ(sim.state.replaySpeed, speed);
            EXPECT_EQ(el("Screen.SpeedButton.IconImage")->imagePart->picture, picture);
        }
        ASSERT_TRUE(sim.pages.tap("Screen.SpeedButton")); // this opening leaves the speed at 2x
    }
}

TEST_F(ReplayHUDTest, TheMarkShowsForTheFirstSecondAndHidesForTheNext) {
    openAndShow();
    EXPECT_TRUE(el("Screen.ReplayTextImage")->visible);
    sim.frames(20, 0.04); // 0.8 s and the opening's frames
    EXPECT_TRUE(el("Screen.ReplayTextImage")->visible);
    // Six more frames bring the added time to 26 x 0.04 = 1.04 s, just past the change at one
    // second.
    sim.frames(6, 0.04);
    EXPECT_FALSE(el("Screen.ReplayTextImage")->visible) << "past the first second";
    // At 46 x 0.04 = 1.84 s the mark is still hidden; the last six frames reach 2.08 s and bring
    // it back.
    sim.frames(20, 0.04);
    EXPECT_FALSE(el("Screen.ReplayTextImage")->visible);
    sim.frames(6, 0.04);
    EXPECT_TRUE(el("Screen.ReplayTextImage")->visible) << "past the second";
}

TEST_F(ReplayHUDTest, HalfTheBaseWithTheHeadquartersStandingShowsOneStarWithoutASound) {
    openAndShow();
    EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), "Damage: 0%");
    EXPECT_FALSE(el("Screen.ProgressBgImage.AlignCon.IconLeftImage")->visible);
    // Sounds played while the page opened are dropped, so the count at the end covers the star
    // alone.
    sim.sound.played.clear();
    // The share is in place before the damage is reported, because the texts are read right after
    // that call with no frame run in between.
    sim.state.destroyedPercent = 50;
    // The storage is destroyed and the headquarters left standing, so 50 percent is worth one star
    // and not two.
    auto storage = first("titan_storage");
    ASSERT_TRUE(storage);
    const auto uid = *storage->getUID();
    sim.guard("replay_inflictDamageToBuildingByUID", [uid] { GameLogic::replay_inflictDamageToBuildingByUID(uid, 100); });
    EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), "Damage: 50%");
    // On this page the stars exist from the start and are switched by visibility, while the result
    // popup builds just the elements it needs. That is why visible is read here and not whether
    // the element is there.
    std::vector<bool> shown;
    for (const char* name : {"IconLeftImage", "IconCenterImage", "IconRightImage"})
        shown.push_back(el(std::string("Screen.ProgressBgImage.AlignCon.") + name)->visible);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(std::count(sim.sound.played.begin(), sim.sound.played.end(), "stars"), 0);
}

TEST_F(ReplayHUDTest, SteadyFramesAllocateNothingWhileTheMarkBlinks) {
    openAndShow();
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // A few frames run first, so that work done once after opening falls outside the counted
    // stretch.
    sim.frames(10, kFrame);
    const bool before = el("Screen.ReplayTextImage")->visible;
    // The 40 frames must carry the mark over one change. Another frame count or length could cover
    // none or two, and the comparison below would fail although nothing was allocated.
    EXPECT_EQ(Allocations::during([&] { sim.frames(40, kFrame); }), 0u) << "over a flip of the mark";
    EXPECT_NE(el("Screen.ReplayTextImage")->visible, before);
}

TEST_F(ReplayHUDTest, TheClockShowsTheHostsSecondsAndNeverEndsTheReplay) {
    // 95 seconds are 1 minute and 35 seconds, hence "01:35". The value is set before the opening
    // because the page shows it without waiting for a tick from the host.
    sim.state.attackDisplayRemainedTime = 95;
    openAndShow();
    EXPECT_EQ(text("Screen.TimerBgImage.TimeText"), "01:35") << "run once after loading";
    const auto mark = sim.journal.mark();
    // Zero is the value that could be taken for the end of the battle. The clock shows it and
    // finishBattle is not called; a replay ends through the host's status, as hostFinishes does
    // it.
    sim.guard("onBattleTimerSecondsChanged", [] { GUICallbackCenter::onBattleTimerSecondsChanged(0); });
    EXPECT_EQ(text("Screen.TimerBgImage.TimeText"), "00:00");
    EXPECT_EQ(countSince(mark, "finishBattle"), 0u);
}

TEST_F(ReplayHUDTest, TheEndOpensTheResultAtOnceWithOrWithoutUnitsDeployed) {
    // With no units spawned there are no troops to list, and the result must open all the same.
    for (int spawned : {0, 3}) {
        // The pass before left the status at sFinishing, so it is cleared before the next page
        // opens.
        sim.state.status = 0;
        sim.state.unitGroups = {Group{units::utMarine, 1, 3, spawned}};
        openAndShow();
        hostFinishes();
        EXPECT_TRUE(sim.pages.isOpen(kResult)) << spawned;
        // No frames run between the finish and these checks, so a popup opened after a delay would
        // fail here.
        EXPECT_EQ(sim.pages.popups().back().layer, 15000);
    }
}

TEST_F(ReplayHUDTest, ExitGoesHomeAndTheClosedPageHearsNothing) {
    for (int kind : {static_cast<int>(InitPageType::tDoruVizuForReplay), static_cast<int>(InitPageType::tDevDoruVizuForAttack)}) {
        sim.state.status = 0;
        openAndShow(kind);
        ASSERT_TRUE(sim.pages.tap("Screen.ExitButton"));
        EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD) << kind;
        sim.frames(2, kFrame);
        // the end slot stays set, but the page it names has gone
        hostFinishes();
        // The clock's slot is fired as well as the end's, so both ways the host could reach the
        // closed page are tried.
        sim.guard("onBattleTimerSecondsChanged", [] { GUICallbackCenter::onBattleTimerSecondsChanged(3); });
        EXPECT_FALSE(sim.pages.isOpen(kResult));
    }
}

} // namespace
