/*
 * Drives the own-base page through the simulated host from its first request to its closing, and
 * checks it by the host's journal and the elements on screen. Opening requests a base, the scene
 * load builds the page, and the end of the fade fills the counters and removes the loading
 * overlay. Tests that need a point in between turn off loadOnFrame, which holds the request until
 * they let it load. Later tests change the host's state first and then call the page's update
 * method or raise an event, since the page shows a change only when told to read it. Frame lengths
 * are chosen to make rolls, countdowns and moves come out at exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseObjectHooks.h"
#include "support/BuildingStandIns.h"
#include "ui/download/FirstDownload.h"
#include "ui/pages/HUD.h"
#include "ui/pages/HUDFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Loading.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Step = sim::SimScene::Step;

// --- page types, load and lifecycle ----------------------------------------------------------------

TEST_F(HUDTest, EachPageTypeAsksForItsBase) {
    // The requests stay pending, so requested() can still be read after each opening and no load
    // adds lines to the journal.
    sim.scene.loadOnFrame = false;
    struct Case {
        std::function<void()> open;
        std::string log;     // written before the request
        std::string request; // the host's journal line
    };
    // The unused start values differ from the used ones, so a mixed-up argument shows in the
    // request. The mission type and 42 have no request of their own and fall back to the own base,
    // logging the values they got; opened without values, the page logs "none" for each.
    const Case cases[] = {
        {[&] { openPageWith(InitPageType::tOwnDoruVizu, "p1", 1, 2, "x"); }, "requestOwnDoruVizu()", "requestOwnDoruVizu()"},
        {[&] { openPageWith(InitPageType::tGuestDoruVizu, "p1", 1, 2, "x"); }, "requestGuestDoruVizu(p1)",
         "requestGuestDoruVizu(\"p1\")"},
        // the second number, then the first string
        {[&] { openPageWith(InitPageType::tDoruVizuForAttack, "p1", 7, 12, "x"); }, "requestDoruVizuForAttack(12, p1)",
         "requestDoruVizuForAttack(12, \"p1\")"},
        {[&] { openPageWith(InitPageType::tDevDoruVizu, "p1", 1, 2, "x"); }, "dev_requestDoruVizu(p1)",
         "dev_requestDoruVizu(\"p1\")"},
        {[&] { openPageWith(InitPageType::tDevMission, "m3", 1, 2, "x"); }, "dev_requestMission(m3)",
         "dev_requestMission(\"m3\")"},
        // the first string, then the first number
        {[&] { openPageWith(InitPageType::tDevDoruVizuForAttack, "p1", 4, 12, "x"); },
         "dev_requestDoruVizuForAttack(p1, 4)", "dev_requestDoruVizuForAttack(\"p1\", 4)"},
        {[&] { openPageWith(InitPageType::tMission, "p1", 1.5, 2, "x"); },
         "type not found (8, p1, 1.5, 2, x). call default:  requestOwnDoruVizu()", "requestOwnDoruVizu()"},
        {[&] { openPageWith(42, "", 0, 0, ""); }, "type not found (42, , 0, 0, ). call default:  requestOwnDoruVizu()",
         "requestOwnDoruVizu()"},
        {[&] { openPage(); }, "type not found (none, none, none, none, none). call default:  requestOwnDoruVizu()",
         "requestOwnDoruVizu()"},
    };
    for (const auto& c : cases) {
        const auto mark = sim.journal.mark();
        c.open();
        const auto lines = sim.journal.since(mark);
        // Keeps the page's log line and the host's line in order. Comparing the whole list shows
        // that the log comes first and that just one request was made.
        std::vector<std::string> asked;
        for (const auto& l : lines)
            if (l.find("request") != std::string::npos) asked.push_back(l);
        EXPECT_EQ(asked, (std::vector<std::string>{"log: " + c.log, c.request})) << c.log;
        EXPECT_EQ(sim.scene.requested(), c.request) << c.log;
    }
}

// A building that tells the log whether the page was built when the host set it up.
class Witness : public stand_in::Building {
public:
    using stand_in::Building::BuildingOf;
    void setupWithAPI() override {
        // find() can return null when no page is open, so the pointer is tested before mIsValid is
        // read.
        auto page = HUD::find();
        print(std::string("set up with the page ") + (page && page->mIsValid ? "built" : "not built"));
    }
};

TEST_F(HUDTest, ALoadBuildsThePageBeforeItsObjectsAndShowsItOnceAfterTheFade) {
    // The scene's headquarters is created as a Witness, whose setup reports from inside the load,
    // a moment the test could not observe from outside.
    registerRow<Witness>("headquarters");
    sim.state.scene = {{"headquarters", {10, 10}, 1}};
    sim.state.resources[0] = 1500;
    sim.scene.loadOnFrame = false;
    openPage();

    // the overlay with its tip and 0 %, before the base was asked for
    ASSERT_TRUE(el("Screen.LoadingContainer"));
    EXPECT_TRUE(el("Screen.LoadingContainer")->visible);
    EXPECT_EQ(text("Screen.LoadingContainer.BarBg.ProgressBanner.ProgressText"), "0%");
    EXPECT_EQ(text("Screen.LoadingContainer.TipsBg.TipText"), UITools::MissingText); // the tip has no translation here
    // The search text stops inside the key, so a tip of any number beginning with 0 matches, and
    // the count still shows that one tip was looked up.
    EXPECT_EQ(sim.journal.count("localization_getString(\"LOADING_TIP_0"), 1u);
    EXPECT_TRUE(sim.journal.inOrder({"localization_getString(\"LOADING_TIP_0", "requestOwnDoruVizu()"}));
    EXPECT_EQ(sim.materials.count("loading_0"), 1);

    // Runs the load by hand without a frame, which separates what the load does from what the fade
    // does.
    sim.scene.loadRequested(Step::afterSceneLoaded);
    EXPECT_EQ(logCount("set up with the page built"), 1u);
    EXPECT_EQ(text("Screen.LoadingContainer.BarBg.ProgressBanner.ProgressText"), "100%");
    // The host already holds 1,500, so the 0 shows that the page has not read the stock yet.
    EXPECT_EQ(counter("TitanButton"), "0"); // counters wait for the fade

    sim.frame(kFrame); // the scene's follow-up asks for the fade
    EXPECT_EQ(sim.journal.count("pageFadeIn(0)"), 1u);
    EXPECT_TRUE(el("Screen.LoadingContainer"));

    sim.frame(kFrame); // the fade is done
    EXPECT_EQ(counter("TitanButton"), "1,500");
    EXPECT_FALSE(el("Screen.LoadingContainer"));
    // The overlay's picture must go with it; a count still at 1 would mean that the material
    // stayed loaded.
    EXPECT_EQ(sim.materials.count("loading_0"), 0);
    for (const char* picture : {"loading_1", "loading_2", "loading_3"}) EXPECT_EQ(sim.materials.count(picture), 0);
    EXPECT_EQ(sim.journal.count("pageFadeOut(0)"), 1u);

    // a second fade end finds no overlay: the after-loading step does not run again
    sim.state.resources[0] = 700;
    sim.pages.pageFadeIn(0);
    sim.frame(kFrame);
    EXPECT_EQ(counter("TitanButton"), "1,500");
    EXPECT_EQ(sim.journal.count("pageFadeOut(0)"), 1u);
}

TEST_F(HUDTest, FramesBeforeTheBuildOnlyAdvanceTheWorld) {
    sim.scene.loadOnFrame = false;
    openPage();
    int fired = 0;
    // Fires once, at 0.05 s. Three such frames would give 3 if it repeated, so 1 shows both that
    // the clock runs and that the timer ended.
    exports::createScriptTimer(0.05, false, [&] { ++fired; });
    sim.pages.cameraScaleEvent(0);
    const auto mark = sim.journal.mark();
    sim.frames(3, 0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(sim.pages.gameUpdatedThisFrame());
    // The mark was set after the zoom event, so an empty journal means that the frames themselves
    // made no host call and wrote no log.
    EXPECT_TRUE(sim.journal.since(mark).empty()) << sim.journal.dump();
    EXPECT_EQ(el("Screen")->position, Vec2(0, 0)); // no bounce before the build
}

TEST_F(HUDTest, ClicksReachTheTutorialFirstAndThenTheirTable) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 3;
    sim.state.resources[0] = 1500;
    openAndShow();
    // The order is part of the check: the panel gets its parent before its step is set, and
    // setting the global step comes before the first step forward.
    EXPECT_TRUE(sim.journal.inOrder({"log: TutorialPanel.create(2)", "log: TutorialPanel.setParent(Screen)",
                                     "log: TutorialPanel.setStepByGlobalStep(3)", "log: TutorialPanel.nextStep(): step 3"}));
    EXPECT_TRUE(el("Screen.TutorialPanel"));
    // the shop step's walls keep the counters out of reach; the step between screens after it has none
    TutorialPanel::nextStep();

    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton"));
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"TutorialPanel.buttonCallback(TitanButton)"});
    // 1,500 of a capacity of 5,000 is 30%, so the tap also reached the counter's own handler after
    // the tutorial heard of it.
    EXPECT_EQ(counter("TitanButton"), "30%");

    // the page's own table holds the plus button: the corporation panel does not hear of it
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("Screen.TitanButton.BtnPlus"));
    // Just one log line is expected: a second one would mean that the tap was passed on after the
    // page's table had handled it.
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"TutorialPanel.buttonCallback(TitanButton.BtnPlus)"});
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupShopList"));
}

TEST_F(HUDTest, TouchesLightTheButtonsHighlight) {
    openAndShow();
    const auto highlight = el("Screen.TitanButton.AddImage");
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(highlight->visible);
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.touch("Screen.TitanButton"));
    EXPECT_TRUE(highlight->visible);
    ASSERT_TRUE(sim.pages.untouch("Screen.TitanButton"));
    EXPECT_FALSE(highlight->visible);
    // Covers both the touch and the release, since the mark was set before them.
    EXPECT_TRUE(logsSince(mark).empty()); // the side panel holds nothing for a button of the page
}

TEST_F(HUDTest, TheTopPopupClosingRereadsTheShieldAndReleasesTheInvitations) {
    // news of an attack: the applications wait for a popup to close
    sim.gameState.matchLogs.add(MatchLogList::ltDefense, true);
    sim.corporation.info->id = "c1"; // a member: the poll asks
    // Holds the load so that a popup can close while the page is open but not yet built.
    sim.scene.loadOnFrame = false;
    openPage();
    auto mark = sim.journal.mark();
    sim.pages.closePopupFromScript(); // before the build: nothing
    // The one line is the host's own record of the call; the page adds nothing to it.
    EXPECT_EQ(sim.journal.since(mark), std::vector<std::string>{"closePopupFromScript()"});

    sim.scene.loadOnFrame = true;
    sim.frames(2, kFrame);
    EXPECT_EQ(text("Screen.TopButtonsGroup.ShieldButton.ValueText"), "none");
    sim.frames(3, kFrame);
    EXPECT_EQ(sim.journal.count(kPoll), 0u); // waits for a closed popup

    sim.state.shieldActive = true;
    sim.state.shieldRemained = 100;
    sim.pages.closePopupFromScript();
    // The page counts a minute longer than the host: 100 + 60 = 160 s, which is two whole minutes.
    // The text is right before the next frame, so the close itself reads the shield.
    EXPECT_EQ(text("Screen.TopButtonsGroup.ShieldButton.ValueText"), "2m");
    sim.frames(2, kFrame);
    sim.pages.closePopupFromScript();
    sim.frames(2, kFrame);
    // Counted over the whole journal: two closes since the page was built still make one poll.
    EXPECT_EQ(sim.journal.count(kPoll), 1u);
}

TEST_F(HUDTest, RootSizeChangesReachTheOverlayAndTheShadow) {
    sim.scene.loadOnFrame = false;
    openPage();
    // Resized while the overlay is up, when the rest of the page is not built yet; both the screen
    // and the overlay must take the new size.
    sim.pages.resize({1024, 768});
    EXPECT_TRUE(sim.journal.containsLog("onChangeRootSize()"));
    EXPECT_EQ(el("Screen")->size, Vec2(1024, 768));
    EXPECT_EQ(el("Screen.LoadingContainer")->size, Vec2(1024, 768));

    sim.scene.loadOnFrame = true;
    sim.frames(2, kFrame);
    // The shadow is 20 larger than the root each way, 1024 + 20 by 768 + 20. It is built after the
    // resize, so it must start from the changed size.
    EXPECT_EQ(el("Screen.HUDShadowImage")->size, Vec2(1044, 788));
    sim.pages.resize({1200, 700});
    EXPECT_EQ(el("Screen.HUDShadowImage")->size, Vec2(1220, 720));
    // The root size is also kept in the shared UITools state, which has to follow the resize.
    EXPECT_EQ(game().state<UITools::State>().RootParam.size, Vec2(1200, 700));
}

TEST_F(HUDTest, WorldOverlaysStandInWorldSpaceInTheirOrder) {
    openAndShow();
    std::vector<std::string> world;
    for (const auto& c : el("World")->children) {
        world.push_back(c->name + " " + std::to_string(c->layer));
        EXPECT_FALSE(c->screenSpace) << c->name;
    }
    // Compares order and layer together. Some containers share a layer, such as -4050 for the base
    // and the progress, so the layer alone does not tell them apart.
    EXPECT_EQ(world, (std::vector<std::string>{"BuildingBaseUIContainer -4050", "BuildingInfoUIContainer -4040",
                                               "BuildingProgressUIContainer -4050", "BuildingHealthUIContainer -4060",
                                               "BuildingBoostUIContainer -4040"}));
    for (const auto& c : el("Screen")->children) EXPECT_TRUE(c->screenSpace) << c->name;
    // The flag is shared state, so building the world overlays must leave it at screen space for
    // whatever is created next.
    EXPECT_TRUE(game().state<UITools::State>().mIsScreenSpace);
}

TEST_F(HUDTest, LeavingThePageTakesOutItsHooksSoTheNextOpeningBuildsOnce) {
    openAndShow();
    ASSERT_TRUE(HUD::find());
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    EXPECT_TRUE(sim.journal.inOrder({"gameShutdown()", "closed(\"scripts/ui/HUD\")"}));
    EXPECT_FALSE(HUD::find());
    // A hook left behind would still be called by the next scene load, after its page has gone.
    EXPECT_TRUE(BaseObject::hooks().onResourcesLoaded.empty());
    // what the old page listened to now reaches nobody
    GUICallbackCenter::onExpChanged();
    GUICallbackCenter::onBuyCrystals();
    sim.pages.cameraScaleEvent(1);

    openAndShow();
    ASSERT_TRUE(el("Screen"));
    // Two panels of this name under the screen would mean that the build ran twice for one
    // opening.
    EXPECT_EQ(std::count_if(el("Screen")->children.begin(), el("Screen")->children.end(),
                            [](const auto& c) { return c->name == "PanelCorporationRoot"; }),
              1);
}

TEST_F(HUDTest, AnAbandonedPagesAfterLoadingStepDoesNotRun) {
    sim.scene.loadOnFrame = false;
    openPage();
    // Leaves while the base is still only requested, so the after-loading step is set up but has
    // not run.
    sim.pages.gotoPageFromScript(FirstDownload::id, 10000);
    // the overlay is still recorded; a later page takes it away as its fade ends
    const auto mark = sim.journal.mark();
    Loading::hide();
    Loading::destroy();
    // No text was looked up, so ending the overlay did not start the step that fills the abandoned
    // page, yet the picture is released all the same.
    EXPECT_EQ(countSince(mark, "localization_getString"), 0u);
    EXPECT_EQ(sim.materials.count("loading_0"), 0);
}

// --- counters ----------------------------------------------------------------------------------------

TEST_F(HUDTest, CountersRollOneStepPerFrame) {
    struct Case {
        const char* what;
        const char* banner;
        long long from, to;
        int steps;
    };
    // The step depends on the distance left: 10 titan takes ten steps of 1, and 5,000 takes five
    // of 1,000. The 234 experience fits 23 steps of 10 and four of 1, which makes 27.
    const Case cases[] = {
        {"titan spent", "TitanButton", 500, 490, 10},
        {"titan gained", "TitanButton", 0, 5000, 5},
        {"experience", "ProfileButton", 0, 234, 27},
    };
    for (const auto& c : cases) {
        const bool titan = std::string(c.banner) == "TitanButton";
        // A fresh state for each case, so no stock or experience carries over from the one before.
        sim.state = sim::SimState{};
        if (titan) sim.state.resources[0] = c.from;
        else sim.state.exp = static_cast<int>(c.from);
        openAndShow();
        sim.frames(3, 0.02); // the load's own roll has settled
        if (titan) {
            sim.state.resources[0] = c.to;
            hud()->updateResources(false);
        } else {
            sim.state.exp = static_cast<int>(c.to);
            hud()->updateExperience(false);
        }
        // Formatted like the counter, which shows "5,000" and not "5000"; the loop compares texts.
        const std::string target = UITools::getNumber(static_cast<double>(c.to));
        int steps = 0;
        // The limit of 100 ends the loop when a counter never arrives, and the count then fails
        // the check below instead of hanging the test.
        for (; steps < 100 && counter(c.banner) != target; ++steps) sim.frame(0.02);
        EXPECT_EQ(steps, c.steps) << c.what;
    }

    // a long frame still makes one step
    sim.state.resources[0] = 500;
    openAndShow();
    sim.state.resources[0] = 490;
    hud()->updateResources(false);
    sim.frame(1);
    // One step of 1 from 500, although the frame lasted a whole second: the roll goes by frames,
    // not by time.
    EXPECT_EQ(counter("TitanButton"), "499");
}

TEST_F(HUDTest, BannersShowNumbersPercentagesAndBars) {
    struct Case {
        const char* what;
        const char* banner;
        std::function<void(sim::SimState&)> set;
        std::string number;
        double bar;
        std::string percent; // after a tap; "" for a banner that takes none
    };
    // Percentages are whole and rounded down: 2,499 of 5,000 is 49.98 and shows 49. The 1,450 case
    // guards the arithmetic: 0.29 times 100 in doubles is just under 29, so dividing first and
    // then rounding down would show 28. Above capacity the value is not cut at 100, and a capacity
    // of 0 gives 0 instead of a division by zero.
    const Case cases[] = {
        {"titan", "TitanButton", [](sim::SimState& s) { s.resources[0] = 2499; }, "2,499", 49, "49%"},
        {"titan, a share that does not divide", "TitanButton", [](sim::SimState& s) { s.resources[0] = 1450; }, "1,450",
         29, "29%"},
        {"over capacity", "TitanButton", [](sim::SimState& s) { s.resources[0] = 6000; }, "6,000", 120, "120%"},
        {"no capacity", "TitanButton",
         [](sim::SimState& s) {
             s.resources[0] = 100;
             s.resourceCapacity[0] = 0;
         },
         "100", 0, "0%"},
        {"energy", "EnergyButton",
         [](sim::SimState& s) {
             s.resources[1] = 1250;
             s.resourceCapacity[1] = 5000;
         },
         "1,250", 25, "25%"},
        {"crystals", "CrystalsButton", [](sim::SimState& s) { s.crystals = 1234; }, "1,234", 0, ""},
        {"no experience to the next rank", "ProfileButton",
         [](sim::SimState& s) {
             s.exp = 0;
             s.expForRankUp = 0;
         },
         "0", 0, "0%"},
    };
    for (const auto& c : cases) {
        sim.state = sim::SimState{};
        c.set(sim.state);
        openAndShow();
        EXPECT_EQ(counter(c.banner), c.number) << c.what;
        EXPECT_EQ(bar(c.banner), c.bar) << c.what;
        // Crystals have no capacity to be a share of, so there is no percentage to switch to.
        if (c.percent.empty()) continue;
        ASSERT_TRUE(sim.pages.tap(std::string("Screen.") + c.banner)) << c.what;
        EXPECT_EQ(counter(c.banner), c.percent) << c.what;
        // A second tap must bring the number back, so the banner switches between the two.
        ASSERT_TRUE(sim.pages.tap(std::string("Screen.") + c.banner)) << c.what;
        EXPECT_EQ(counter(c.banner), c.number) << c.what;
    }
}

TEST_F(HUDTest, OnlyTheCounterThatChangedPulses) {
    openAndShow();
    // Half a second lets the movement of the opening end, so the sizes read next are those at
    // rest.
    sim.frames(10, 0.05);
    auto sizeOf = [&](const char* banner) { return el(std::string("Screen.") + banner + ".Icon")->size; };
    const Vec2 titan = sizeOf("TitanButton"), energy = sizeOf("EnergyButton"), crystals = sizeOf("CrystalsButton");

    sim.state.resources[1] += 100;
    hud()->updateResources(false);
    sim.frame(0.05);
    EXPECT_GT(sizeOf("EnergyButton").x, energy.x);
    EXPECT_EQ(sizeOf("TitanButton"), titan);
    EXPECT_EQ(sizeOf("CrystalsButton"), crystals);

    sim.frames(10, 0.05);
    // The icon must return to exactly its former size; a remainder would add up with each pulse.
    EXPECT_EQ(sizeOf("EnergyButton"), energy);
    sim.state.crystals += 5;
    hud()->updateCrystals(false);
    sim.frame(0.05);
    EXPECT_GT(sizeOf("CrystalsButton").x, crystals.x);
    EXPECT_EQ(sizeOf("EnergyButton"), energy);
}

TEST_F(HUDTest, AfterLoadingTheExperienceRollsWhileTheRestShowAtOnce) {
    sim.state.resources[0] = 1500;
    sim.state.resources[1] = 1200;
    sim.state.crystals = 250;
    sim.state.exp = 2000;
    sim.state.expForRankUp = 5000;
    sim.state.playerName = "";
    sim.state.playerRank = 4;
    sim.state.trophies = 1234;
    sim.state.freeDrons = 1;
    sim.state.drons = 2;
    openAndShow();
    EXPECT_EQ(counter("TitanButton"), "1,500");
    EXPECT_EQ(counter("EnergyButton"), "1,200");
    EXPECT_EQ(counter("CrystalsButton"), "250");
    // The roll has made one step of 1,000 towards 2,000, and the bar follows the number shown,
    // 1,000 of 5,000, not the final one.
    EXPECT_EQ(counter("ProfileButton"), "1,000");
    EXPECT_EQ(bar("ProfileButton"), 20);
    EXPECT_EQ(text("Screen.ProfileButton.PlayerNameText"), UITools::MissingText); // "NAME_FOR_NEW_PLAYER"
    EXPECT_EQ(text("Screen.ProfileButton.PlayerLevelText"), "4");
    EXPECT_EQ(text("Screen.TrophiesButton.ValueText"), "1,234");
    EXPECT_EQ(text("Screen.TopButtonsGroup.DronePodButton.ValueText"), "1/2");
    EXPECT_EQ(text("Screen.TitanButton.MaxText"), "Max: 5,000");
    sim.frame(kFrame);
    EXPECT_EQ(counter("ProfileButton"), "2,000");
}

// The host's shield runs down with its clock: read again a minute on, it has a minute less; run out, it is off.
TEST_F(HUDTest, TheHostsShieldRunsDownWithItsClock) {
    sim.state.shieldActive = true;
    sim.state.shieldRemained = 90;
    openAndShow();
    sim.frames(60, 1);
    // The tolerance covers the two opening frames, which also ran on the host's clock: 90 - 2/30 -
    // 60 is about 29.93.
    EXPECT_NEAR(sim.state.shieldRemained, 30, 0.1);
    sim.pages.closePopupFromScript(); // the page reads the shield again, and counts a minute longer
    // About 30 s left plus the extra minute is about 90 s, shown as one whole minute.
    EXPECT_EQ(text("Screen.TopButtonsGroup.ShieldButton.ValueText"), "1m");
    // One second more than is left, so the shield must have switched off and its time must stop at
    // 0 and not go below.
    sim.frames(31, 1);
    EXPECT_FALSE(sim.state.shieldActive);
    EXPECT_EQ(sim.state.shieldRemained, 0);
}

TEST_F(HUDTest, TheShieldCountsDownAMinuteLongerThanTheHost) {
    sim.state.shieldActive = true;
    sim.state.shieldRemained = 90;
    openAndShow(); // the page counts from 150 s
    const auto value = el("Screen.TopButtonsGroup.ShieldButton.ValueText");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->textPart->text, "2m");
    // Counts the writes to the text, so that writing the same text again on each frame would be
    // noticed.
    const int writes = value->textPart->changes;

    // About 121 s remain after these frames, still two whole minutes. The next second reaches the
    // two-minute mark, and the text changes with a single write.
    sim.frames(29, 1);
    EXPECT_EQ(value->textPart->text, "2m");
    EXPECT_EQ(value->textPart->changes, writes); // only when the text changes
    sim.frame(1);
    EXPECT_EQ(value->textPart->text, "1m");
    EXPECT_EQ(value->textPart->changes, writes + 1);

    sim.state.shieldActive = false; // the host's shield ended at 90 s
    // 30 + 118 = 148 s of the 150 have passed. The page still counts by itself, although the
    // host's shield is off, because nothing made it read the shield again.
    sim.frames(118, 1);
    EXPECT_EQ(value->textPart->text, "1s");
    sim.frame(1);
    EXPECT_EQ(value->textPart->text, ""); // under a second
    sim.frame(1);
    EXPECT_EQ(value->textPart->text, "none");
    sim.frames(5, 1);
    EXPECT_EQ(value->textPart->text, "none");
}

TEST_F(HUDTest, ResourceUpdatesRefreshTheStoragesAndMines) {
    registerRow<stand_in::Mine>("titan_mine");
    registerRow<stand_in::Storage>("titan_storage");
    sim.state.scene = {{"titan_mine", {4, 4}, 1}, {"titan_storage", {8, 8}, 1}};
    openAndShow();
    // Set after the opening, so that refreshes made while loading are not counted.
    const auto mark = sim.journal.mark();
    hud()->updateResources(false);
    std::size_t refreshed = 0;
    // Adds 1 for each matching line, so 2 stands for the one mine and the one storage of the
    // scene.
    for (const auto& l : logsSince(mark)) refreshed += l.ends_with("onRefreshResources");
    EXPECT_EQ(refreshed, 2u);
}

// --- bounce ------------------------------------------------------------------------------------------

// Frames of 1/32 s: steps of 1.875 px and return delays that add up exactly.
constexpr double kBounceFrame = 1.0 / 32;

TEST_F(HUDTest, TwoZoomEventsOfOneKindMakeOneBounceThatReturnsAfterTheLast) {
    openAndShow();
    const auto screen = el("Screen");
    std::vector<double> xs;
    auto step = [&] {
        sim.frame(kBounceFrame);
        xs.push_back(screen->position.x);
    };
    sim.pages.cameraScaleEvent(0);
    step();
    step();
    sim.pages.cameraScaleEvent(0); // the same kind: only the return waits
    for (int i = 0; i < 4; ++i) step();
    // Two steps out, then a third that stops at the limit of -5 instead of going on to -5.625. The
    // second event came after the second frame, and the return starts on the fourth frame after
    // it, with -5 + 1.875 = -3.125.
    EXPECT_EQ(xs, (std::vector<double>{-1.875, -3.75, -5, -5, -5, -3.125}));
    // The screen grows by the offset on both sides, so its centre stays in place while it moves
    // out by 3.125.
    EXPECT_EQ(screen->size, Vec2(1136 + 2 * 3.125, 640 + 2 * 3.125));
    sim.frames(10, kBounceFrame);
    EXPECT_EQ(screen->position, Vec2(0, 0));
    EXPECT_EQ(screen->size, Vec2(1136, 640));
}

TEST_F(HUDTest, AReversalDuringAMoveLandsOnTheRootRectangle) {
    openAndShow();
    const auto screen = el("Screen");
    sim.pages.cameraScaleEvent(0);
    sim.frames(2, kBounceFrame);
    EXPECT_EQ(screen->position, Vec2(-3.75, -3.75));
    // The move back covers only the 3.75 already gone, two frames of 1.875, and not the full 5,
    // which would carry the screen past the root rectangle.
    sim.pages.cameraScaleEvent(1); // back over the distance covered
    sim.frames(2, kBounceFrame);
    EXPECT_EQ(screen->position, Vec2(0, 0));
    EXPECT_EQ(screen->size, Vec2(1136, 640));
    sim.frames(2, kBounceFrame); // the return of the second event begins
    // Landing on the rectangle is not the end: the second event has its own return, which takes
    // the screen out once more before it comes to rest.
    EXPECT_LT(screen->position.x, 0);
    sim.frames(10, kBounceFrame);
    // The position and the size must both be exactly those of the start; an offset left over here
    // would shift the page after each reversal.
    EXPECT_EQ(screen->position, Vec2(0, 0));
    EXPECT_EQ(screen->size, Vec2(1136, 640));
}

} // namespace
