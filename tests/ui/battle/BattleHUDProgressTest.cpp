// The attack page during the battle: the clock and the automatic end, the end of the battle and the
// result popup's delay, the damage with its stars, the loot and stock counters, the loot banners, the
// fall back through its confirmation and the camera's breathing of the screen layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/base_object.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimBattle.h"
#include "sim/SimGameState.h"
#include "sim/SimSound.h"
#include "sim/SimWorld.h"
#include "support/Allocations.h"
#include "ui/battle/BattleHUDFixture.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/battle/PopupFallBackConfirm.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ResourceIconAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Group = sim::SimState::UnitGroup;

// Plays the host's part during a battle: it inflicts damage, sends timer reports and confirms the
// end, and then reads the page. Calls into the logic go through sim.guard, as calls from the host
// do.
class BattleHUDProgressTest : public BattleHUDTest {
protected:
    void SetUp() override {
        BattleHUDTest::SetUp();
        sim.localization.set(0, "OPPONENT_BASE_REPLAY_DAMAGE", "Damage");
    }
    // The first logic object of the type.
    BaseObjectPtr first(const std::string& type) const {
        // Null when no object of the type stands in the scene; the callers assert or rely on their
        // own scene.
        for (const auto& o : objects::getObjects())
            if (o->getType() == type) return o;
        return nullptr;
    }
    // Works by the object's UID, as the host does. In the scenes here 100 points only damage a
    // storage, while 1e9 destroys any building it is used on.
    void hit(const std::string& type, double points) {
        auto o = first(type);
        ASSERT_TRUE(o) << type;
        const auto uid = *o->getUID();
        sim.guard("inflictDamageToBuildingByUID", [uid, points] { GameLogic::inflictDamageToBuildingByUID(uid, points); });
    }
    // The argument is the number of seconds left. The same report moves the clock and, in a
    // battle, looks for troops that are left.
    void timerReport(double seconds) {
        sim.guard("onBattleTimerSecondsChanged", [seconds] { GUICallbackCenter::onBattleTimerSecondsChanged(seconds); });
    }
    // The host reports the battle finishing once the logic has asked for it.
    void hostFinishes() {
        // The end takes two steps: the logic asks for it, which puts the status at finishing, and
        // only the report below tells the page. The assertion catches a test that skipped the
        // first step.
        ASSERT_EQ(sim.state.status, AttackInfo::sFinishing);
        sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    bool debriefingOpen() const { return sim.pages.isOpen("scripts/ui/PopupDebriefing"); }
    // Six flags in a fixed order: the lit stars left, centre and right, then their shadows in the
    // same order. One star therefore reads true, false, false, false, true, true.
    std::vector<bool> starsShown() const {
        std::vector<bool> shown;
        for (const char* name : {"IconLeftImage", "IconCenterImage", "IconRightImage", "IconLeftShadowImage",
                                 "IconCenterShadowImage", "IconRightShadowImage"})
            shown.push_back(el(std::string("Screen.ProgressBgImage.AlignCon.") + name)->visible);
        return shown;
    }
    // Each loot banner is one child of the shared container, so the number of children is the
    // number of banners.
    std::size_t lootBanners() const { return sim::asSim(BuildingResourceUI::getElem())->children.size(); }
};

// --- the clock and the automatic end -------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, TheClockShowsTheSecondsLeft) {
    openAndShow();
    // 3,725 seconds are 1 hour, 2 minutes and 5 seconds; the hours appear only when there are any.
    for (auto [seconds, shown] : {std::pair{299.0, "04:59"}, {30.0, "00:30"}, {3725.0, "01:02:05"}}) {
        timerReport(seconds);
        EXPECT_EQ(text("Screen.TimerBgImage.TimeText"), shown) << seconds;
    }
}

TEST_F(BattleHUDProgressTest, TheBattleEndsAtATimerReportWhenNoTroopsAreLeft) {
    const auto marine = units::utMarine, emitter = units::utProtoplasmemitter;
    // The last three numbers of a group are its troops, those deployed and those fallen. {3, 2, 2}
    // has one still to deploy, {3, 3, 2} one still standing, and either keeps the battle going.
    struct Case {
        const char* what;
        std::vector<Group> groups;
        int reinforcements;
        bool reinforcementsSpawned;
        bool ends;
    };
    // Ten spent groups fill the troop bar, and the eleventh still has troops. A check that looked
    // only at the slots of the bar would end this battle too early.
    std::vector<Group> elevenSpent(10, Group{marine, 1, 2, 2, 2});
    elevenSpent.push_back({marine, 1, 3, 1, 0}); // beyond the troop bar, still with troops
    // Protoplasm emitters do not count as troops: two that were never deployed do not hold up the
    // end. Reinforcements hold it up only until they are called in.
    const Case cases[] = {
        {"every troop deployed and fallen", {{marine, 1, 3, 3, 3}, {units::utGrenadier, 1, 2, 2, 2}}, 0, false, true},
        {"a troop still to deploy", {{marine, 1, 3, 2, 2}}, 0, false, false},
        {"a deployed troop standing", {{marine, 1, 3, 3, 2}}, 0, false, false},
        {"only protoplasm emitters", {{emitter, 1, 2, 0, 0}, {emitter, 1, 1, 1, 0}}, 0, false, true},
        {"reinforcements not called in yet", {{marine, 1, 1, 1, 1}}, 2, false, false},
        {"reinforcements called in", {{marine, 1, 1, 1, 1}}, 2, true, true},
        {"no groups at all", {}, 0, false, true},
        {"a group beyond the tenth with troops", elevenSpent, 0, false, false},
    };
    for (const auto& c : cases) {
        // Leaving for the own base and clearing the status gives each row a fresh attack page that
        // starts out scouting again.
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        sim.state.status = 0;
        groups(c.groups);
        sim.state.reinforcements = c.reinforcements;
        sim.state.reinforcementsSpawned = c.reinforcementsSpawned;
        openAndShow();
        // The journal runs through all rows, so the counts are taken from this mark on.
        const auto mark = sim.journal.mark();
        timerReport(20); // scouting: never
        EXPECT_EQ(countSince(mark, "finishBattle"), 0u) << c.what << " while scouting";
        startBattle();
        // The state that ends the battle is already there, but frames alone must not act on it.
        sim.frames(3, kFrame); // nothing but a timer report ends it
        EXPECT_EQ(countSince(mark, "finishBattle"), 0u) << c.what << " before a report";
        timerReport(250);
        // Counted, not just found: a second request for the same end would fail here too.
        EXPECT_EQ(countSince(mark, "finishBattle"), c.ends ? 1u : 0u) << c.what;
        const auto logs = logsSince(mark);
        EXPECT_EQ(std::count(logs.begin(), logs.end(), "no troops, finish battle"), c.ends ? 1 : 0) << c.what;
    }
}

TEST_F(BattleHUDProgressTest, TheHostCountsTheTroopsThatFallAndTheLastOneEndsTheBattleAtTheNextReport) {
    // One marine and none deployed yet, so the spawn below uses up the whole army.
    groups({{units::utMarine, 1, 1, 0}});
    openAndShow();
    startBattle();
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, {2, 2}); });
    auto marine = first("space_marine");
    ASSERT_TRUE(marine);
    const auto mark = sim.journal.mark();
    marine->receiveDamage(1e9);
    // Gives the host time to count the death. The battle still runs then, since the end waits for
    // the next timer report.
    sim.frames(2, kFrame);
    EXPECT_EQ(sim.battle.getUnitNumKilled(0), 1);
    EXPECT_EQ(countSince(mark, "finishBattle"), 0u);
    timerReport(200);
    EXPECT_EQ(countSince(mark, "finishBattle"), 1u);
}

// --- the end ------------------------------------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, TheResultPopupFollowsTheEndAfterItsDelayOrThePageLeavesAtOnce) {
    // The delay depends on how the battle ended. With no troop deployed there is no result to
    // show, and the page leaves at once.
    struct Case {
        const char* what;
        bool deployed, fallBack;
        int kind;
        double delay;       // of the popup; 0: none
        const char* leaves; // the page switched to at once, or none
    };
    // A battle whose time ran out waits 2 seconds before the popup, a fall back only 0.3. With
    // nothing deployed the kind of the page decides where it goes: an attack to the own base, the
    // developer's page to the editor.
    const Case cases[] = {
        {"the time ran out", true, false, InitPageType::tDoruVizuForAttack, 2, nullptr},
        {"a fall back", true, true, InitPageType::tDoruVizuForAttack, 0.3, nullptr},
        {"nothing deployed", false, true, InitPageType::tDoruVizuForAttack, 0, ScreenIds::HUD},
        {"nothing deployed, developer", false, false, InitPageType::tDevDoruVizu, 0, "scripts/ui/Editor"},
    };
    sim.localization.set(0, "FALLBACK_CONFIRM_HEADER", "Fall back?");
    for (const auto& c : cases) {
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        groups({{units::utMarine, 1, 3, 0}});
        openAndShow(c.kind);
        startBattle();
        if (c.deployed) sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, {2, 2}); });
        sim.pages.clearHistory();
        const auto mark = sim.journal.mark();
        // A fall back goes the player's way, through the exit button and the confirmation.
        // Otherwise the host ends the battle itself, with no request from the page.
        if (c.fallBack) {
            ASSERT_TRUE(sim.pages.tap("Screen.ExitButton")) << c.what;
            sim.frames(3, 0.1);
            ASSERT_TRUE(sim.pages.isOpen(PopupFallBackConfirm::id)) << c.what;
            ASSERT_TRUE(sim.pages.tap("YesButton")) << c.what;
        } else {
            sim.state.status = AttackInfo::sBattle;
            sim.battle.finishBattle(); // the host's time is over
        }
        hostFinishes();
        // Either way there must be exactly one request.
        EXPECT_EQ(countSince(mark, "finishBattle"), 1u) << c.what;
        if (c.leaves) {
            EXPECT_EQ(countSince(mark, std::string("gotoPageFromScript(\"") + c.leaves + "\", 10000)"), 1u)
                << c.what;
            // No popup follows in these rows, so the checks of the delay do not apply.
            continue;
        }
        // Turns the delay into frames of 0.1 s and stops one short: 2 s give 20 - 1 = 19 frames
        // and 0.3 s give 3 - 1 = 2. The added 0.5 rounds, so a product just below a whole number
        // does not lose a frame. Two more frames then pass the moment.
        sim.frames(static_cast<int>(c.delay * 10 + 0.5) - 1, 0.1);
        EXPECT_FALSE(debriefingOpen()) << c.what << " before its time";
        sim.frames(2, 0.1);
        EXPECT_TRUE(debriefingOpen()) << c.what << " after its time";
        EXPECT_EQ(countSince(mark, "showPopupFromScript(\"scripts/ui/PopupDebriefing\", 15000)"), 1u) << c.what;
    }
}

TEST_F(BattleHUDProgressTest, APageLeftDuringTheDelayOpensNothingLater) {
    groups({{units::utMarine, 1, 3, 0}});
    openAndShow();
    startBattle();
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, {2, 2}); });
    sim.battle.finishBattle();
    hostFinishes();
    // Half a second into the delay of 2 seconds, so the popup is still pending when the page is
    // left. The 4 seconds after the switch would be ample for it to open.
    sim.frames(5, 0.1);
    sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
    sim.frames(40, 0.1);
    EXPECT_FALSE(debriefingOpen());
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupDebriefing\""), 0);
}

TEST_F(BattleHUDProgressTest, NoOnFallBackConfirmationRunsNothingAndANoLeftByAnotherOpenerIsCleared) {
    groups({{units::utMarine, 1, 3, 0}});
    openAndShow();
    startBattle();
    bool staleNo = false;
    // Stands for a callback some other dialog left in the buffer. The confirmation reads the
    // buffer at the press, so the page has to clear this entry when it opens the confirmation, or
    // No would run it.
    UIBuffer::load().BufferYesNoDialog.noCallback = [&staleNo] { staleNo = true; };
    ASSERT_TRUE(sim.pages.tap("Screen.ExitButton"));
    sim.frames(3, 0.1);
    ASSERT_TRUE(sim.pages.tap("NoButton"));
    sim.frames(3, 0.1);
    EXPECT_FALSE(sim.pages.isOpen(PopupFallBackConfirm::id));
    EXPECT_FALSE(staleNo);
    EXPECT_EQ(sim.journal.count("finishBattle"), 0);
    // The battle simply goes on after No.
    EXPECT_EQ(sim.state.status, AttackInfo::sBattle);
}

// --- damage and stars -------------------------------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, TheDamageBannerShowsTheShareAndTheStarsAndPlaysTheirSoundOnAChange) {
    sim.state.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}, {"energy_storage", {24, 16}, 1}};
    openAndShow();
    EXPECT_EQ(starsShown(), std::vector<bool>(6, false)) << "scouting hides all six";
    startBattle();
    EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), "Damage: 0%");
    // In a battle without stars the three shadows stand in for the lit ones.
    EXPECT_EQ(starsShown(), (std::vector<bool>{false, false, false, true, true, true}));
    auto& played = sim.sound.played;
    // Cleared so that sounds from the start of the battle do not enter the counts below.
    played.clear();
    // The host's share is already 45 %, but only a destroyed building makes the page read it.
    sim.state.destroyedPercent = 45;
    hit("titan_storage", 100); // a building hit, not destroyed: no damage update
    EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), "Damage: 0%");

    struct Step {
        const char* what;
        const char* destroyed;
        double percent;
        std::string shown;
        std::vector<bool> stars;
        // A running total: the last row repeats the 2, because the stars did not change and so no
        // sound was played.
        int sounds; // "stars" played so far
    };
    // Half the base gives the first star and the headquarters the second. At 66.5 % the text also
    // shows that the fraction is kept.
    const Step steps[] = {
        {"a storage falls: one star", "titan_storage", 50, "Damage: 50%", {true, false, false, false, true, true}, 1},
        {"the headquarters: two", "headquarters", 66.5, "Damage: 66.5%", {true, true, false, false, false, true}, 2},
        {"the same two stars again", "energy_storage", 66.5, "Damage: 66.5%", {true, true, false, false, false, true}, 2},
    };
    for (const auto& s : steps) {
        sim.state.destroyedPercent = s.percent;
        hit(s.destroyed, 1e9);
        EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), s.shown) << s.what;
        EXPECT_EQ(starsShown(), s.stars) << s.what;
        EXPECT_EQ(std::count(played.begin(), played.end(), "stars"), s.sounds) << s.what;
    }
    // 100 %: three stars, whatever the headquarters (the stars are the host's share, the text the given one)
    sim.state.destroyedPercent = 100;
    // Called directly with the host's share set to match. The third star comes with 100 %.
    page()->updateDamageProgress(100);
    EXPECT_EQ(std::count(played.begin(), played.end(), "stars"), 3);
    EXPECT_EQ(starsShown(), (std::vector<bool>{true, true, true, false, false, false}));
    const double star = el("Screen.ProgressBgImage.AlignCon.IconLeftImage")->size.x;
    // The container is as wide as three stars less 10, so the pictures sit closer than side by
    // side.
    EXPECT_EQ(el("Screen.ProgressBgImage.AlignCon")->size.x, 3 * star - 10);
    // A negative value hides lit stars and shadows alike, although the host's share still stands
    // at 100; the text prints the value as it is given.
    page()->updateDamageProgress(-1);
    EXPECT_EQ(starsShown(), std::vector<bool>(6, false));
    EXPECT_EQ(text("Screen.ProgressBgImage.DamageText"), "Damage: -1%");
}

TEST_F(BattleHUDProgressTest, TheSelectionShowsTheBuildingsBarAndDropsThePreviousOne) {
    sim.state.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
    openAndShow();
    startBattle();
    auto storage = first("titan_storage");
    auto headquarters = first("headquarters");
    // Damaged first, so that a bar exists which the later change of selection can remove.
    hit("titan_storage", 100);
    ASSERT_TRUE(BuildingHealthUI::isExist(*storage)) << "a damaged building's bar";
    // A weak reference: it must be locked to be compared, and reads as empty once nothing is
    // selected.
    auto& selected = UIBuffer::load().BufferGameObjects.SelectedGameObject;
    sim.world.input_selectObject(storage->getContainer());
    EXPECT_EQ(selected.lock(), storage);
    EXPECT_TRUE(el("World.BuildingBaseUIContainer")->visible);
    sim.world.input_selectObject(headquarters->getContainer()); // another: the storage's bar goes
    EXPECT_EQ(selected.lock(), headquarters);
    // Choosing another building drops the bar of the one before, even though the storage is still
    // damaged.
    EXPECT_FALSE(BuildingHealthUI::isExist(*storage));
    sim.world.input_unselectObject();
    EXPECT_FALSE(selected.lock());
    EXPECT_FALSE(el("World.BuildingBaseUIContainer")->visible);
}

// --- the counters ---------------------------------------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, TheCountersShowLootStockAndCrystalsAtThePhaseUpdate) {
    auto& s = sim.state;
    s.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
    // Index 0 is titan and index 1 energy. A capacity of 100 makes 57 titan also 57 %, and the
    // energy stock is set above its capacity on purpose.
    s.attackerCapacity[0] = 100;
    s.attackerCapacity[1] = 6000;
    s.attackerResources[0] = 57;
    s.attackerResources[1] = 9000; // above the capacity
    s.attackerCrystals = 1250;
    openAndShow();
    // The loot is put on the storage's record before the battle starts, because the counters are
    // read when the phase changes.
    sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btTitanStorage, 0)->loot[0] = 1234;
    startBattle();
    EXPECT_EQ(text("Screen.AddTitanButton.ValueText"), "+1,234");
    EXPECT_EQ(text("Screen.AddEnergyButton.ValueText"), "0");
    EXPECT_EQ(counter("TitanButton"), "57");
    EXPECT_EQ(bar("TitanButton"), 57);
    EXPECT_EQ(counter("EnergyButton"), "6,000") << "the stock stops at the capacity";
    // Filled from the capped stock, 6,000 of 6,000, so the bar does not run past its end.
    EXPECT_EQ(bar("EnergyButton"), 100);
    EXPECT_EQ(text("Screen.EnergyButton.MaxText"), "Max: 6,000");
    EXPECT_EQ(counter("CrystalsButton"), "1,250");
    EXPECT_EQ(bar("CrystalsButton"), 0) << "the crystals' bar stays empty";

    // the toggle: the percentage, then the number again
    for (const char* shown : {"57%", "57"}) {
        ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
        EXPECT_EQ(counter("TitanButton"), shown);
    }
    // The percentage is taken from the capped value as well; 9,000 of 6,000 would read 150 %.
    ASSERT_TRUE(sim.pages.tap("Screen.EnergyButton"));
    EXPECT_EQ(counter("EnergyButton"), "100%");
}

TEST_F(BattleHUDProgressTest, WithoutACapacityTheBarIsEmptyAndReadsNoPercent) {
    // With no capacity the stock of 500 is capped to 0, and the percentage must come out as 0
    // without a division by zero.
    sim.state.attackerCapacity[0] = 0;
    sim.state.attackerResources[0] = 500;
    openAndShow();
    EXPECT_EQ(bar("TitanButton"), 0);
    EXPECT_EQ(counter("TitanButton"), "0");
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
    EXPECT_EQ(counter("TitanButton"), "0%");
    // a player without crystals: 0 of 0 fills nothing
    EXPECT_EQ(counter("CrystalsButton"), "0");
    EXPECT_EQ(bar("CrystalsButton"), 0);
}

TEST_F(BattleHUDProgressTest, ABuildingThatFallsRollsTheCountersOneStepPerTickAndPulsesTheIcons) {
    auto& s = sim.state;
    s.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
    s.attackerCapacity[0] = 100000;
    openAndShow();
    sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btTitanStorage, 0)->loot[0] = 1234;
    sim.state.tracksDestroyedShare = true;
    startBattle();
    EXPECT_EQ(text("Screen.AddTitanButton.ValueText"), "+1,234");
    EXPECT_EQ(counter("TitanButton"), "1,000");
    hit("titan_storage", 1e9); // the host moves its loot to the attacker
    // The real values change at once: the loot falls from 1,234 to 0 and the stock rises from
    // 1,000 to 2,234. Only the numbers on screen roll towards them.
    EXPECT_EQ(page()->mAddTitan.real, 0);
    EXPECT_EQ(page()->mTitan.real, 2234);
    EXPECT_EQ(sim.game().state<ResourceIconAnimManager::State>().Array.count("AddTitanButton.Icon"), 1u);
    EXPECT_EQ(sim.game().state<ResourceIconAnimManager::State>().Array.count("TitanButton.Icon"), 1u);
    // a long frame is one tick: each counter one step
    sim.frame(1.0);
    EXPECT_EQ(text("Screen.AddTitanButton.ValueText"), "+234");
    EXPECT_EQ(counter("TitanButton"), "2,000");
    // Half a tick changes nothing; the second 0.01 s completes it, and the stock goes from 2,000
    // to 2,100.
    sim.frame(0.01); // a tick gathers 0.02 s
    EXPECT_EQ(counter("TitanButton"), "2,000");
    sim.frame(0.01);
    EXPECT_EQ(counter("TitanButton"), "2,100");
    // Sixty ticks are more than the remaining 134 needs, and the counters must stop exactly at the
    // real values.
    sim.frames(60, 0.02);
    EXPECT_EQ(text("Screen.AddTitanButton.ValueText"), "0");
    EXPECT_EQ(counter("TitanButton"), "2,234");
}

// --- loot banners -----------------------------------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, LootBannersStandOverTheLootTypesOnlyWithTheAdvisor) {
    auto& s = sim.state;
    s.scene = {{"headquarters", {16, 16}, 2}, {"titan_mine", {8, 16}, 1}, {"energy_storage", {24, 16}, 1},
               {"gattling_tower", {8, 8}, 1}};
    // The same scene is opened twice, first without the advisor and then with it. Of its four
    // buildings three get a banner.
    for (bool advisor : {false, true}) {
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        s.attackerTacticalAdvisor = advisor;
        openAndShow();
        EXPECT_EQ(lootBanners(), advisor ? 3u : 0u) << advisor;
    }
    // a record the host holds without a logic object gets none
    sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btTitanStorage, {30, 30});
    startBattle();
    EXPECT_EQ(lootBanners(), 3u);
}

TEST_F(BattleHUDProgressTest, SteadyBattleFramesAllocateNothing) {
    auto& s = sim.state;
    s.scene = {{"headquarters", {16, 16}, 2}, {"titan_mine", {8, 16}, 1}, {"energy_storage", {24, 16}, 1}};
    openAndShow();
    startBattle();
    // Without a counting build the number would be 0 whatever the page does, so the test is
    // skipped and not passed.
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // The first frames may still allocate while things settle; only the twenty after them are
    // measured.
    sim.frames(10, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(20, kFrame); }), 0u);
}

// --- the camera --------------------------------------------------------------------------------------------------

TEST_F(BattleHUDProgressTest, ACameraEventBreathesThePageScreenAndTheRestoreSnapsItBack) {
    openAndShow();
    auto screen = el("Screen");
    // The place and size the screen must return to, as UITools holds them for the root.
    const auto& root = sim.game().state<UITools::State>().RootParam;
    const Vec2 pos = screen->position, size = screen->size;
    sim.guard("onCameraScaleEvent", [] { onCameraScaleEvent(0); });
    sim.frame(0.05); // 3 px out
    // The screen grows by 3 on every side: the corner moves out by 3 and the size grows by 6,
    // which keeps the centre where it was.
    EXPECT_EQ(screen->position, pos - Vec2(3, 3));
    EXPECT_EQ(screen->size, size + Vec2(6, 6));
    // One second is enough for the breathing to end. The comparison is exact, so a remainder left
    // by the animation steps would fail.
    sim.frames(20, 0.05);
    EXPECT_EQ(screen->position, root.pos);
    EXPECT_EQ(screen->size, root.size);
}

} // namespace
