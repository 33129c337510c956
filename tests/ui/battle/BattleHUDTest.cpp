// The attack page: the base each page kind asks for, the order of its opening, its controls by phase,
// the search and the opponent kept for later, the troop bar, the wait panel and the tutorial attack.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObjectHooks.h"
#include "core/GameLogicHooks.h"
#include "game/gameapi_event_handler.h"
#include "host/GameTables.h"
#include "sim/SimWorld.h"
#include "support/Allocations.h"
#include "ui/battle/BattleHUD.h"
#include "ui/battle/BattleHUDFixture.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUD.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"

using namespace starbase;

namespace {

using Step = sim::SimScene::Step;

// Drives the attack page through a simulated host and checks what the player would see and what
// the host was asked to do. A test first sets up sim.state and the troop groups, since an opening
// reads them, then opens the page, and then taps controls, deploys units or starts the battle.
// Results are read back from the page's elements and from the journal of host calls. The journal
// grows for the whole test and is matched by parts of entries, so a test that needs only the
// latest calls takes a mark first and counts from there.
constexpr const char* kControls[] = {"ExitButton", "NextButton", "AttackButton", "Checker"};

// --- opening ------------------------------------------------------------------------------------------

TEST_F(BattleHUDTest, EachPageKindAsksForItsBaseAndSetsItsState) {
    // The first five values after the name are the arguments of the opening, in openWith's order;
    // the rest is what the page must log, request and hold afterwards.
    struct Case {
        const char* name;
        int kind;
        std::string text1;
        double number1, number2;
        std::string text2;
        std::string log, request;
        bool mission;
        int missionIndex;
        bool developer;
    };
    // The rows run one after another in the same simulation, so each also shows that the row
    // before left nothing behind: mission index 4 must be -1 again in the next row. In the mission
    // row, number1 (4) becomes the mission index, while number2 (7) is the first argument of the
    // request.
    const Case cases[] = {
        {"an unknown kind", 42, "", 0, 0, "", "type not found (42, , 0, 0, ). call default:  requestDoruVizuForAttack(-1)",
         "requestDoruVizuForAttack(-1)", false, -1, false},
        {"the search", InitPageType::tDoruVizuForAttack, "", 0, -1, "", "requestDoruVizuForAttack(-1, )",
         "requestDoruVizuForAttack(-1, \"\")", false, -1, false},
        {"a mission", InitPageType::tMission, "", 4, 7, "", "requestMission(7, asteroid_belt)",
         "requestMission(7, \"asteroid_belt\")", true, 4, false},
        {"a developer base", InitPageType::tDevDoruVizu, "p1", 0, 0, "", "dev_requestDoruVizu(p1)",
         "dev_requestDoruVizu(\"p1\")", false, -1, true},
        {"a developer mission", InitPageType::tDevMission, "m1", 0, 0, "", "dev_requestMission(m1)",
         "dev_requestMission(\"m1\")", false, -1, true},
        {"a developer attack", InitPageType::tDevDoruVizuForAttack, "p2", 3, 0, "", "dev_requestDoruVizuForAttack(p2, 3)",
         "dev_requestDoruVizuForAttack(\"p2\", 3)", false, -1, true},
        // after a developer opening, a revenge is no longer in developer mode
        {"then a revenge", InitPageType::tDoruVizuForRevenge, "p3", 0, 7, "match9", "requestDoruVizuForRevenge(7, p3, match9)",
         "requestDoruVizuForRevenge(7, \"p3\", \"match9\")", false, -1, false},
        {"the tutorial attack", InitPageType::tTutorialForAttack, "", 0, 7, "", "requestTutorialForAttack(7, tutorial_attack)",
         "requestTutorialForAttack(7, \"tutorial_attack\")", false, -1, false},
    };
    for (const auto& c : cases) {
        // Taken before the opening, because the journal still holds the requests of the earlier
        // rows.
        const auto mark = sim.journal.mark();
        openWith(c.kind, c.text1, c.number1, c.number2, c.text2);
        sim.frames(2, kFrame);
        const auto logs = logsSince(mark);
        EXPECT_NE(std::find(logs.begin(), logs.end(), c.log), logs.end()) << c.name;
        // Exactly one request per opening, even though two frames have run since.
        EXPECT_EQ(countSince(mark, c.request), 1u) << c.name;
        auto p = page();
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->mIsMission, c.mission) << c.name;
        EXPECT_EQ(p->mMissionIndex, c.missionIndex) << c.name;
        EXPECT_EQ(p->mIsDeveloperMode, c.developer) << c.name;
        // The kind is kept as it was passed in, even for 42, which is handled like a default
        // request.
        EXPECT_EQ(p->mGameMoteType, c.kind) << c.name;
    }
    // the tutorial attack without a tutorial running: its own background, and an ordinary attack page
    const auto mark = sim.journal.mark();
    openWith(InitPageType::tTutorialForAttack, "", 0, 7);
    // Checked before any frame runs, so the atlas has to be loaded by the opening itself.
    EXPECT_EQ(countSince(mark, "Material.loadAtlas(\"loading_1\""), 1u);
    sim.frames(2, kFrame);
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(el("Screen.TrophieButton"));
    EXPECT_TRUE(shown("ExitButton"));
    EXPECT_TRUE(shown("AttackButton"));
}

// Follows one opening step by step, then leaves the page and fires the events it listened to. The
// load is held at chosen steps to reach the moment when the page is built and valid but its fade
// is not yet done.
TEST_F(BattleHUDTest, TheControlsActOnlyOnceTheFadeIsDoneAndTheOpeningLeavesNothingBehind) {
    groups({{units::utMarine, 1, 3, 0}});
    // With this off, frames do not load the scene; the test advances the load by hand with
    // loadRequested and continueTo.
    sim.scene.loadOnFrame = false;
    openWith(InitPageType::tDoruVizuForAttack);
    // a resize before the build: the screen layer and the loading overlay
    sim.pages.resize({1000, 600});
    EXPECT_EQ(el("Screen")->size, (Vec2{1000, 600}));
    EXPECT_EQ(el("Screen.LoadingContainer")->size, (Vec2{1000, 600}));
    // Not built yet: at this point only the screen layer and the loading overlay are there to be
    // resized.
    EXPECT_FALSE(el("Screen.HUDShadowImage"));

    sim.scene.loadRequested(Step::afterSceneLoaded);
    ASSERT_TRUE(page() && page()->mIsValid);
    auto mark = sim.journal.mark();
    // The taps land, as the buttons already exist, but they must lead nowhere before the fade is
    // done.
    for (const char* button : {"Screen.ExitButton", "Screen.NextButton", "Screen.AttackButton"}) ASSERT_TRUE(sim.pages.tap(button));
    // The bare name also matches the longer calls that begin with it, such as gotoPageFromScript.
    EXPECT_EQ(countSince(mark, "gotoPage"), 0u);
    EXPECT_EQ(countSince(mark, "goToBattle"), 0u);

    // The rest of the load and one frame finish the fade, and with it come the first troop
    // selection and the scouting caption.
    sim.scene.continueTo(Step::followUp);
    sim.frame(kFrame);
    EXPECT_EQ(sim.journal.count("pageFadeOut(0)"), 1u);
    EXPECT_EQ(sim.journal.count("input_setSpawnUnitIndex(0)"), 1u);
    EXPECT_EQ(text("Screen.TimerBgImage.CaptionText"), "Battle begins in");
    // A second call must change nothing: both counts run from the start of the test and have to
    // stay at 1.
    page()->onFadeInDone();
    EXPECT_EQ(sim.journal.count("pageFadeOut(0)"), 1u);
    EXPECT_EQ(sim.journal.count("input_setSpawnUnitIndex"), 1u);
    mark = sim.journal.mark();
    // The same button that did nothing before the fade now starts the battle, once.
    ASSERT_TRUE(sim.pages.tap("Screen.AttackButton"));
    EXPECT_EQ(countSince(mark, "goToBattle()"), 1u);

    // home; the next scene's load, a damage and a selection find none of the page's listeners
    sim.state.mode = DoruVizu::modeOwn;
    ASSERT_TRUE(sim.pages.tap("Screen.ExitButton"));
    sim.scene.loadRequested();
    sim.frames(2, kFrame);
    ASSERT_EQ(sim.pages.page()->id, ScreenIds::HUD);
    EXPECT_FALSE(BattleHUD::find());
    auto& battle = GameLogic::GameLogicCallbacks();
    EXPECT_FALSE(battle.onSpawnedUnit);
    EXPECT_FALSE(battle.onStartBattle);
    EXPECT_TRUE(battle.onFinishBattle) << "stays until the next page that handles a battle end";
    // Called with the attack page already gone, so the handler that stays behind has to cope with
    // finding no page.
    battle.onFinishBattle();
    EXPECT_EQ(objectHooks().onObjectRecievesDamage.size(), 1u) << "the own page's alone";
    EXPECT_TRUE(game().state<GUICallbackCenter::State>().battleTimerSecondsChangedCallback.empty());
    // The timer, a damage and a tap on the world are sent while another page is open. No
    // expectation follows them; the test only has to get through these calls and two more frames.
    GUICallbackCenter::onBattleTimerSecondsChanged(10);
    const auto& headquarters = sim.scene.created.at(0).record;
    GameLogic::inflictDamageToBuildingByUID(headquarters->uid, 10);
    sim.world.tap(sim.world.containers().back());
    sim.frames(2, kFrame);
}

// --- controls by phase --------------------------------------------------------------------------------

TEST_F(BattleHUDTest, EachPhaseShowsItsControls) {
    // Same order as kControls, since the check pairs the two by index.
    struct Shows {
        bool exit, next, attack, checker;
    };
    struct Case {
        const char* name;
        int kind;
        bool tutorial, advisor, search;
        Shows scouting, battle;
        bool trophies;
    };
    // Each row gives the kind, then tutorial, advisor and search, then the controls while scouting
    // and in battle, then whether the trophies exist. The "no search" row loses only NextButton,
    // the "no advisor" row only the checker.
    const Case cases[] = {
        {"a player", InitPageType::tDoruVizuForAttack, false, true, true, {true, true, true, true}, {true, false, false, false}, true},
        {"no advisor", InitPageType::tDoruVizuForAttack, false, false, true, {true, true, true, false}, {true, false, false, false}, true},
        {"no search", InitPageType::tDoruVizuForAttack, false, true, false, {true, false, true, true}, {true, false, false, false}, true},
        {"a mission", InitPageType::tMission, false, true, true, {true, true, true, false}, {true, false, false, false}, false},
        {"a developer", InitPageType::tDevDoruVizuForAttack, false, true, true, {true, true, true, true}, {true, false, false, false}, true},
        {"the tutorial", InitPageType::tTutorialForAttack, true, true, true, {false, false, false, false}, {false, false, false, false}, false},
    };
    for (const auto& c : cases) {
        sim.state.tutorialActive = c.tutorial;
        sim.state.attackerTacticalAdvisor = c.advisor;
        sim.state.canSearch = c.search;
        // The previous row ended in a battle, so the status is put back before the next opening.
        sim.state.status = 0;
        openAndShow(c.kind);
        auto expect = [&](const Shows& s, const char* phase) {
            const bool want[] = {s.exit, s.next, s.attack, s.checker};
            for (std::size_t i = 0; i < std::size(kControls); ++i)
                EXPECT_EQ(shown(kControls[i]), want[i]) << c.name << ", " << phase << ": " << kControls[i];
            // Tests for existence, not visibility: without trophies the button is not made at all,
            // and that holds in both phases.
            EXPECT_EQ(el("Screen.TrophieButton") != nullptr, c.trophies) << c.name;
        };
        expect(c.scouting, "scouting");
        EXPECT_FALSE(shown("ProgressBgImage")) << c.name;
        if (!c.search) {
            // Without a search there is no gap in the row: the attack button takes the place of
            // the hidden next button.
            EXPECT_EQ(el("Screen.AttackButton")->position, el("Screen.NextButton")->position) << c.name;
        }
        if (!c.tutorial) {
            EXPECT_EQ(text("Screen.ExitButton.ButtonText"), "EXIT") << c.name;
        }

        startBattle();
        expect(c.battle, "battle");
        EXPECT_TRUE(shown("ProgressBgImage")) << c.name;
        EXPECT_EQ(text("Screen.TimerBgImage.CaptionText"), "Battle ends in") << c.name;
        // Hiding a control is not enough. Its entry must also leave the callback table, and in the
        // tutorial that goes for exit too; otherwise exit keeps its entry under the new caption.
        auto& table = page()->ButtonsCallback;
        EXPECT_FALSE(table.count("Screen.NextButton") || table.count("Screen.AttackButton")) << c.name;
        EXPECT_EQ(table.count("Screen.ExitButton"), c.tutorial ? 0u : 1u) << c.name;
        if (!c.tutorial) {
            EXPECT_EQ(text("Screen.ExitButton.ButtonText"), "FALL BACK") << c.name;
        }
    }
}

TEST_F(BattleHUDTest, ExitLeadsHomeOrToTheEditor) {
    // Both kinds use the same exit button; the kind of the opening alone decides where it leads.
    for (auto [kind, page] : {std::pair{InitPageType::tDoruVizuForAttack, ScreenIds::HUD},
                              {InitPageType::tDevDoruVizuForAttack, Editor::id}}) {
        sim.state.canManageOwnBase = true; // the editor opens only with the right for the base it loads
        openAndShow(kind);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap("Screen.ExitButton"));
        EXPECT_EQ(countSince(mark, "gotoPageFromScript(\"" + std::string(page) + "\", 10000)"), 1u) << page;
        EXPECT_EQ(sim.pages.page()->id, page);
    }
}

TEST_F(BattleHUDTest, TheBannerNamesTheDefenderOrTheMissionWithItsLeague) {
    struct Case {
        int kind;
        int mission;
        std::string caption, name, level, league;
    };
    // The mission index counts from 0 and the level shown from 1, so index 19 reads "20". The
    // league changes between indexes 19 and 20: 19 is still bronze, 20 is silver, and 40 is gold.
    const Case cases[] = {
        {InitPageType::tDoruVizuForAttack, 0, "Attack on", "Orion", "12", ""},
        {InitPageType::tMission, 19, "Mission", "Asteroid belt", "20", "hud_icon_league_bronze.png"},
        {InitPageType::tMission, 20, "Mission", "Asteroid belt", "21", "hud_icon_league_silver.png"},
        {InitPageType::tMission, 40, "Mission", "Asteroid belt", "41", "hud_icon_league_gold.png"},
    };
    for (const auto& c : cases) {
        openAndShow(c.kind, c.mission);
        EXPECT_EQ(text("Screen.PlayerButton.CaptionText"), c.caption) << c.level;
        EXPECT_EQ(text("Screen.PlayerButton.NameText"), c.name) << c.level;
        EXPECT_EQ(text("Screen.PlayerButton.LevelText"), c.level) << c.level;
        EXPECT_EQ(el("Screen.PlayerButton.LeagueBanner.IconImage")->imagePart->picture, c.league) << c.level;
    }
    sim.state.guest.name = "";
    openAndShow();
    EXPECT_EQ(text("Screen.PlayerButton.NameText"), "Newcomer");
    EXPECT_EQ(text("Screen.TrophieButton.ValueText.MinusValueText"), "-12");
    EXPECT_EQ(text("Screen.TrophieButton.ValueText.PlusValueText"), "+24");
    EXPECT_EQ(text("Screen.NextButton.CostAlignCon.Text"), "350");
}

// --- the search and the opponent kept for later ---------------------------------------------------------

TEST_F(BattleHUDTest, TheSearchNeedsItsPriceInTitan) {
    sim.localization.set(0, "NOTIFICATION_NEED_RES_FOR_SEACH_ANOTHER_BASE", "Not enough titan");
    // One short of the price of 350 that the next button shows; the exact amount is enough further
    // down.
    sim.state.attackerResources[0] = 349;
    openAndShow();
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.NextButton"));
    sim.frame(kFrame);
    // A refused search must leave the page open and answer only with the error sound and the
    // notification.
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam"), 0u);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"error\")"), 1u);
    EXPECT_EQ(text("Screen.NotificationBg.Text"), "Not enough titan");
    // Kept to compare with at the end: a paid search has to give a new page, not refresh this one.
    const auto opened = page();

    sim.state.attackerResources[0] = 350;
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.NextButton"));
    // The same arguments as the search row in the table of openings: no texts, then 0 and -1.
    EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, 2, \"\", 0, -1, \"\")"), 1u);
    sim.frames(2, kFrame);
    EXPECT_NE(page(), opened) << "a new opening";
}

// The checker mirrors storedEnemyId: checked when it holds this defender's id, "p-77", and clear
// when it holds "None". A tap stores the id, the next one puts "None" back.
TEST_F(BattleHUDTest, TheCheckerKeepsTheDefenderForLaterWhileTheAdvisorIsHired) {
    sim.state.storedEnemyId = "p-77";
    openAndShow();
    auto checker = el("Screen.Checker");
    EXPECT_TRUE(checker->buttonPart->checked);
    sim.state.storedEnemyId = "None";
    openAndShow();
    // Looked up again, because the second opening builds its own elements.
    checker = el("Screen.Checker");
    EXPECT_FALSE(checker->buttonPart->checked);

    ASSERT_TRUE(sim.pages.tap("Screen.Checker"));
    EXPECT_TRUE(sim.journal.contains("storeEnemyId(\"p-77\")"));
    ASSERT_TRUE(sim.pages.tap("Screen.Checker"));
    EXPECT_EQ(sim.state.storedEnemyId, "None");
    // Taken away while the page is open, so the tap itself has to check for the advisor; the look
    // at opening time is not enough.
    sim.state.attackerTacticalAdvisor = false;
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.Checker"));
    EXPECT_EQ(countSince(mark, "storeEnemyId"), 0u);
}

// --- troop bar -------------------------------------------------------------------------------------------

TEST_F(BattleHUDTest, WithoutGroupsEverySlotIsDisabledAndNothingIsSelected) {
    openAndShow();
    // Slots are numbered from 1 and all of them exist without groups; only their count and icon
    // are hidden.
    for (int k = 1; k <= BattleHUD::SlotCount; ++k) {
        EXPECT_TRUE(el(slot(k))->disabled) << k;
        EXPECT_FALSE(el(slot(k, "CountText"))->visible) << k;
        EXPECT_FALSE(el(slot(k, "IconImage"))->visible) << k;
    }
    EXPECT_FALSE(sim.journal.contains("input_setSpawnUnitIndex"));
    EXPECT_EQ(page()->Tab.currentTabName, "");
}

// Groups past the tenth get no slot, no entry in UnitsArray and no icon.
TEST_F(BattleHUDTest, TwelveGroupsFillTheTenSlots) {
    std::vector<sim::SimState::UnitGroup> twelve;
    // Varies type, level and count so that a mixed-up slot shows. For g = 4 the level is 1 + 4 % 3
    // = 2 and the count 2 + 4 = 6, so slot 5 must read "x6".
    for (int g = 0; g < 12; ++g) twelve.push_back({g % units::numUnitTypes, 1 + g % 3, 2 + g, 0});
    groups(twelve);
    openAndShow();
    ASSERT_EQ(page()->UnitsArray.size(), 10u);
    for (int k = 1; k <= BattleHUD::SlotCount; ++k) {
        const auto& g = twelve[static_cast<std::size_t>(k - 1)];
        EXPECT_FALSE(el(slot(k))->disabled) << k;
        EXPECT_EQ(text(slot(k, "CountText")), "x" + std::to_string(g.count)) << k;
        auto icon = el(slot(k, "IconImage"));
        EXPECT_EQ(icon->imagePart->picture,
                  "icon_" + sim.gameState.unitTable.getUnitName(g.type) + "_" + std::to_string(g.level) + ".png") << k;
        EXPECT_EQ(icon->scale, 0.35) << k;
    }
    // Ten and not twelve: the two groups left over must not cost an icon.
    EXPECT_EQ(sim.journal.count("Material_create(\"icon_"), 10u);
    EXPECT_EQ(sim.journal.count("input_setSpawnUnitIndex"), 1u);
    EXPECT_TRUE(el(slot(1, "SelectImage"))->visible);
}

// The icons stay with IconsManager under the page's root name after the page is left, so the next
// opening can use them without making them again.
TEST_F(BattleHUDTest, LeavingThePageKeepsTheTroopBarsIcons) {
    groups({{units::utMarine, 2, 4, 0}, {units::utGrenadier, 1, 2, 0}});
    const std::string icons[] = {"icon_" + sim.gameState.unitTable.getUnitName(units::utMarine) + "_2.png",
                                 "icon_" + sim.gameState.unitTable.getUnitName(units::utGrenadier) + "_1.png"};
    // The journal is not marked between the rounds, so the count of 2 after the second opening
    // proves that it created nothing new.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openAndShow();
        sim.pages.gotoPageFromScript(ScreenIds::HUD, 10000);
        sim.frames(2, kFrame);
        for (const auto& icon : icons) {
            const auto& held = sim.game().state<IconsManager::State>().Array;
            // An assertion, because at() on the next line throws for a missing key.
            ASSERT_TRUE(held.count(icon)) << icon;
            EXPECT_TRUE(held.at(icon).owners.count(BattleHUD::RootName)) << icon;
        }
        EXPECT_FALSE(sim.journal.contains("Material_release(\"icon_"));
        EXPECT_EQ(sim.journal.count("Material_create(\"icon_"), 2u) << "made once, kept for the next opening";
    }
}

// The host counts groups from 0 and the slots count from 1, so slot 2 is index 1. The first group
// has a count of 0, which makes slot 2 the first choice.
TEST_F(BattleHUDTest, TheFirstSelectionSkipsAnEmptyGroupAndASelectionAsksTheHostOnce) {
    groups({{units::utMarine, 1, 0, 0}, {units::utGrenadier, 1, 3, 0}, {units::utRider, 1, 1, 0}});
    openAndShow();
    // A group that starts at 0 keeps its slot enabled, unlike one that is used up by deploying,
    // which is disabled further down.
    EXPECT_FALSE(el(slot(1))->disabled);
    EXPECT_EQ(text(slot(1, "CountText")), "x0");
    EXPECT_TRUE(sim.journal.contains("input_setSpawnUnitIndex(1)"));
    EXPECT_TRUE(el(slot(2, "SelectImage"))->visible);

    ASSERT_TRUE(sim.pages.tap(slot(2)));
    // Slot 2 is already selected, so tapping it again must not reach the host; the count is still
    // that of the first selection.
    EXPECT_EQ(sim.journal.count("input_setSpawnUnitIndex"), 1u);
    ASSERT_TRUE(sim.pages.tap(slot(3)));
    EXPECT_TRUE(sim.journal.contains("input_setSpawnUnitIndex(2)"));
    EXPECT_FALSE(el(slot(2, "SelectImage"))->visible);
    EXPECT_TRUE(el(slot(3, "SelectImage"))->visible);

    // the last rider: its slot goes grey and keeps the mark; the next tap finds the group spent
    sim.localization.set(0, "NOTIFICATION_TROOPS_DEPLOYED", "All troops deployed");
    sim.world.tapToDeploy({2, 2});
    EXPECT_EQ(text(slot(3, "CountText")), "x0");
    EXPECT_TRUE(el(slot(3))->disabled);
    EXPECT_TRUE(el(slot(3, "SelectImage"))->visible);
    EXPECT_EQ(page()->Tab.currentTabName, slot(3));
    const auto mark = sim.journal.mark();
    sim.world.tapToDeploy({2, 3});
    sim.frame(kFrame);
    // The spent group is noticed before the host is asked, so the tap gives a notification and no
    // spawn call.
    EXPECT_EQ(countSince(mark, "spawnUnit("), 0u);
    EXPECT_EQ(text("Screen.NotificationBg.Text"), "All troops deployed");
}

// Two groups of one type each count down from their own figures, and a frame touches no slot.
TEST_F(BattleHUDTest, EverySlotOfTheDeployedTypeCountsItsOwnGroup) {
    // Slots 1 and 3 hold the same type with different levels and counts, so a deployment matched
    // by type alone would take from the wrong one.
    groups({{units::utMarine, 1, 2, 0}, {units::utGrenadier, 1, 2, 0}, {units::utMarine, 2, 1, 0}});
    openAndShow();
    // Counts the writes to the slot's text, which also reveals a refresh that writes the same
    // figure again.
    auto changes = [&](int k) { return el(slot(k, "CountText"))->textPart->changes; };
    const int before[] = {changes(1), changes(2), changes(3)};
    sim.frames(5, kFrame);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(changes(k), before[k - 1]) << "a frame touches slot " << k;

    ASSERT_TRUE(sim.pages.tap(slot(3)));
    // Slot 3 is selected, so its group goes from 1 to 0 while slot 1 stays at 2. The later
    // deployment from slot 1 takes that to 1 and leaves slot 3 at 0.
    sim.world.tapToDeploy({2, 2});
    EXPECT_EQ(text(slot(1, "CountText")), "x2");
    EXPECT_EQ(text(slot(3, "CountText")), "x0");
    EXPECT_TRUE(el(slot(3))->disabled);
    EXPECT_FALSE(el(slot(1))->disabled);
    EXPECT_EQ(changes(2), before[1]) << "a slot of another type is not refreshed";
    ASSERT_TRUE(sim.pages.tap(slot(1)));
    sim.world.tapToDeploy({2, 4});
    EXPECT_EQ(text(slot(1, "CountText")), "x1");
    EXPECT_EQ(text(slot(3, "CountText")), "x0");
}

// Once built, the page's frames, scouting and in battle, make nothing on the heap.
TEST_F(BattleHUDTest, SteadyFramesOfTheOpenPageAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    std::vector<sim::SimState::UnitGroup> twelve;
    for (int g = 0; g < 12; ++g) twelve.push_back({g % units::numUnitTypes, 1, 5, 0});
    groups(twelve);
    openAndShow();
    // Ten frames run uncounted first, so that work left over from the opening does not fall into
    // the measured sixty. The same is done after the battle starts.
    sim.frames(10, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u) << "scouting";
    startBattle();
    sim.frames(10, kFrame);
    EXPECT_EQ(Allocations::during([&] { sim.frames(60, kFrame); }), 0u) << "in battle";
}

// --- the wait panel and the tutorial attack ------------------------------------------------------------

TEST_F(BattleHUDTest, TheWaitPanelCoversTheControlsUntilTheBattleBringsBackExit) {
    auto& handler = *gameapi_event_handler::getHandler();
    handler.onLoadingAttackStart(); // no page: nothing to cover
    openAndShow();
    handler.onLoadingAttackStart();
    EXPECT_TRUE(shown("PreparePanel"));
    for (const char* control : kControls) EXPECT_FALSE(shown(control)) << control;
    handler.onLoadingAttackFinish();
    EXPECT_FALSE(shown("PreparePanel"));
    // Closing the panel does not bring the controls back. They stay hidden until the battle
    // starts, and then only exit returns.
    for (const char* control : kControls) EXPECT_FALSE(shown(control)) << control;
    startBattle();
    EXPECT_TRUE(shown("ExitButton"));
    EXPECT_FALSE(el("Screen.ExitButton.AddImage")->visible);
    for (const char* control : {"NextButton", "AttackButton", "Checker"}) EXPECT_FALSE(shown(control)) << control;
}

TEST_F(BattleHUDTest, TheWaitPanelWaitsForTheBuild) {
    sim.scene.loadOnFrame = false;
    openWith(InitPageType::tDoruVizuForAttack);
    // Called before the panel exists: both calls have to pass without building it, and the panel
    // made later must start hidden.
    page()->showWaitingPopup();
    page()->hideWaitingPopup();
    EXPECT_FALSE(el("Screen.PreparePanel"));
    sim.scene.loadRequested(Step::resourcesLoaded);
    EXPECT_FALSE(shown("PreparePanel"));
    // The same call as before the build, now with a panel to show.
    page()->showWaitingPopup();
    EXPECT_TRUE(shown("PreparePanel"));
}

// Covers the tutorial attack from the overlay's creation to the end of its deploy step. The
// overlay moves on when the last heavy robot is deployed, and a further spawn event must not move
// it again.
TEST_F(BattleHUDTest, TheTutorialAttackHostsTheOverlayAndItsHeavyRobotsEndTheDeployStep) {
    // Set before the opening, which decides from them whether to create the overlay and at which
    // step it starts.
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 0;
    // Gives a group of marines on purpose: the page must end up with the tutorial's heavy robots
    // instead.
    groups({{units::utMarine, 1, 5, 0}});
    openWith(InitPageType::tTutorialForAttack, "", 0, 7);
    sim.frames(2, kFrame);
    EXPECT_TRUE(sim.journal.inOrder({"log: TutorialPanel.create(1)", "log: TutorialPanel.setParent(Screen)",
                                     "log: TutorialPanel.setStepByGlobalStep(0)", "log: TutorialPanel.nextStep(): step 1"}));
    ASSERT_TRUE(TutorialPanel::exists());
    for (const char* control : kControls) EXPECT_FALSE(shown(control)) << control;
    EXPECT_FALSE(el("Screen.TrophieButton"));
    // the main module gave the tutorial its one group of heavy robots
    ASSERT_EQ(page()->UnitsArray.size(), 1u);
    EXPECT_EQ(page()->UnitsArray[0].unitType, units::utHeavyRobot);

    // Drops the current selection first. Tapping a slot that is already selected does not ask the
    // host, and the order checked below needs that call after the overlay's callback.
    page()->SelectTab("", 0);
    ASSERT_TRUE(sim.pages.tap(slot(1)));
    EXPECT_TRUE(sim.journal.inOrder({"log: TutorialPanel.buttonCallback(UnitsCon.Wall_1.Button)", "input_setSpawnUnitIndex(0)"}));

    // Read once before the loop, so that the deployments cannot shift its bound.
    const int robots = page()->UnitsArray[0].unitCnt;
    // Each robot gets its own spot, with the second coordinate running 2, 3, 4 and so on.
    for (int i = 0; i < robots; ++i) sim.world.tapToDeploy({2, 2.0 + i});
    EXPECT_EQ(text(slot(1, "CountText")), "x0");
    EXPECT_EQ(sim.journal.count("log: TutorialPanel.nextStep(): step 2"), 1u);
    GameLogic::GameLogicCallbacks().onSpawnedUnit(units::utHeavyRobot); // the slot stays at 0
    // Two in all: step 1 from the opening and step 2 from the last robot. The extra spawn event
    // adds none.
    EXPECT_EQ(sim.journal.count("log: TutorialPanel.nextStep()"), 2u);
}

} // namespace
