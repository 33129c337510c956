// The hire troops screen: its tabs and the tab it opens on, the unit cards' availability, the room,
// the strip of the queue, adding and cancelling units, the countdowns, the hold while another starport
// trains, finish now and the tutorial's steps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "support/Allocations.h"
#include "ui/troops/HireTroopsFixture.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

// --- tabs and the tab it opens on ----------------------------------------------------------------------

TEST_F(HireTroopsTest, TabsFollowTheStarportsWithTheBuildMoreTabInTheFirstFreeSlot) {
    struct Case {
        int starports;
        int tabs;      // starport tabs shown
        bool buildMore;
    };
    // each case adds starports to the base
    int have = 0;
    // The counts must rise from case to case, because starports are only added. The sixth starport
    // gets no tab: five slots are the limit, and they leave no place for the build-more tab.
    for (const Case& c : {Case{1, 1, true}, Case{3, 3, true}, Case{5, 5, false}, Case{6, 5, false}}) {
        for (; have < c.starports; ++have) ASSERT_TRUE(starport());
        ASSERT_TRUE(open()) << c.starports;
        // Walks all slots, not just the expected ones, so a tab too many fails as well.
        for (int n = 1; n <= PopupHireTroops::Slots; ++n)
            EXPECT_EQ(at(PopupHireTroops::tabPath(n)) != nullptr, n <= c.tabs) << c.starports << " starports, tab " << n;
        auto more = at(PopupHireTroops::NewTabPath);
        EXPECT_EQ(more != nullptr, c.buildMore) << c.starports;
        if (more) {
            // Tabs are 178 apart, so after three starports the build-more tab lies 534 to the
            // right of the first tab, in the fourth slot.
            EXPECT_EQ(more->position.x, at(PopupHireTroops::tabPath(1))->position.x + c.tabs * 178) << c.starports;
        }
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        // The popup needs these frames to slide out before root() turns null.
        sim.frames(6, kStep);
        EXPECT_FALSE(root());
    }
}

TEST_F(HireTroopsTest, ItOpensOnTheSelectedStarportsTabElseOnTheFirst) {
    researchers();
    ASSERT_TRUE(starport());
    const auto second = starport(), third = starport();
    const auto centre = building("command_center");
    struct Case {
        sim::SimRecordPtr selected;
        int tab;
    };
    // The starport cases are separated by selections that are not starports. Tab 1 after tab 3
    // shows that the tab is chosen anew at each opening and not kept from the last one.
    for (const Case& c : {Case{third, 3}, Case{centre, 1}, Case{second, 2}, Case{nullptr, 1}}) {
        ASSERT_TRUE(open(c.selected));
        EXPECT_EQ(screen()->currentStarportIndex(), c.tab);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(at(PopupHireTroops::tabPath(n) + ".SelectImage")->visible, n == c.tab) << c.tab;
            // The current tab is marked and disabled together, so exactly one of the three is in
            // that state.
            EXPECT_EQ(at(PopupHireTroops::tabPath(n))->disabled, n == c.tab) << c.tab;
        }
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

// A command centre's button on a base without a starport: an empty starport, never asked for.
TEST_F(HireTroopsTest, WithoutAStarportTheScreenShowsAnEmptyOne) {
    // With the research buildings in place the card's refusal has to come from the missing room
    // and not from a missing academy.
    researchers();
    ASSERT_TRUE(open(building("command_center")));
    EXPECT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 0/0");
    EXPECT_TRUE(strip().empty());
    EXPECT_TRUE(at(PopupHireTroops::FinishButtonPath)->disabled);
    EXPECT_EQ(refusal(units::utMarine), "No room");
}

// --- cards and room --------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, ACardTellsTheFirstReasonItCannotBeTrained) {
    struct Case {
        const char* name;
        int academy;  // its level; 0: none
        bool ship;    // the starport builds a starship
        int free;
        const char* says;
    };
    // The first two rows have a ship in works as well, so the academy's reason has to win over it.
    // From the third row on the academy is high enough and the next reason comes through.
    const Case cases[] = {
        {"no academy, a ship in works", 0, true, 50, "Build the Academy"},
        {"the academy too low", 1, true, 50, "Academy level 2"},
        {"a ship in works", 5, true, 50, "Ship in works"},
        {"a full starport", 5, false, 1, "No room"},
        {"available", 5, false, 50, ""},
    };
    for (const auto& c : cases) {
        // Removes the last case's academy and starport; otherwise the row without an academy would
        // still find one.
        sim.gameState.clearBase();
        if (c.academy > 0) {
            ASSERT_TRUE(building("academy", c.academy));
        }
        // The free room is turned into housed troops: free 1 gives 49 of 50, one short of the 2 a
        // raider needs.
        auto port = starport(50, 50 - c.free);
        if (c.ship) {
            // Index 0 already counts as a ship in works, while the value a fresh record holds does
            // not.
            port->upgradingShip = 0;
        }
        ASSERT_TRUE(open(port)) << c.name;
        // raiders need a room of 2 and the academy's level 2
        EXPECT_EQ(refusal(units::utRider), c.says) << c.name;
        // The enable button and the cover exclude each other: the button shows just when there is
        // no reason to refuse.
        EXPECT_EQ(shown(card(units::utRider) + ".UnitEnableButton"), std::string(c.says).empty()) << c.name;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

TEST_F(HireTroopsTest, TheRoomCountsTheQueueAtItsFirstLevelAndTheBarTheStoredTroops) {
    researchers();
    auto port = starport(20, 12);
    sim.state.researchedLevels[units::utLightRobot] = 3; // the queue counts level 1's room whatever
    queue(port, units::utLightRobot, 2);                  // room 3 each
    ASSERT_TRUE(open(port));
    // 12 housed and two robots of 3 each make 18 of 20.
    EXPECT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 18/20");
    // The bar leaves the queue out: 12 of 20 is 60 percent, where 18 would give 90.
    EXPECT_EQ(at(PopupHireTroops::tabPath(1) + ".BarBg.Bar")->barPart->progress, 60);
    for (int ut = 0; ut < PopupHireTroops::UnitTypes; ++ut) {
        // 20 - 18 leaves 2 places, so each unit that needs 2 or fewer at level 1 is still on
        // offer.
        const bool fits = sim.gameState.unitTable.getUnitPlacesCount(ut, 1) <= 2;
        EXPECT_EQ(refusal(ut), fits ? "" : "No room") << "unit type " << ut;
    }
}

TEST_F(HireTroopsTest, AStarportOfNoCapacityShowsAnEmptyBar) {
    researchers();
    // With no capacity there is nothing to divide the housed troops by; the bar has to read 0.
    ASSERT_TRUE(open(starport(0, 0))) << sim.journal.dump();
    EXPECT_EQ(at(PopupHireTroops::tabPath(1) + ".BarBg.Bar")->barPart->progress, 0);
}

TEST_F(HireTroopsTest, ACardShowsItsStoredTroopsAndItsFiguresAtTheResearchedLevel) {
    researchers();
    sim.state.researchedLevels[units::utMarine] = 2;
    auto port = starport(50, 5);
    // The two lists run in parallel, type and count at the same index. The grenadiers come first,
    // so the marine's x2 has to be looked up by type and not by position.
    port->storedUnits = {units::utGrenadier, units::utMarine};
    port->storedCounts = {3, 2};
    ASSERT_TRUE(open(port));
    EXPECT_EQ(textAt(card(units::utMarine) + ".AvailableBanner.Text"), "x2");
    EXPECT_EQ(textAt(card(units::utGrenadier) + ".AvailableBanner.Text"), "x3");
    EXPECT_FALSE(shown(card(units::utRider) + ".AvailableBanner"));
    EXPECT_EQ(at(card(units::utMarine) + ".UnitImage")->imagePart->picture, "icon_space_marine_2.png");
    // The price goes with the researched level: 40 at level 2, against the 25 a marine costs in
    // the tests that research nothing.
    EXPECT_EQ(textAt(card(units::utMarine) + ".PriceBanner.CostText"), "40");
    // Three cards, one for each resource a unit can be paid in here: titan, energy and crystals.
    EXPECT_EQ(at(card(units::utMarine) + ".PriceBanner.IconImage")->imagePart->picture, "icon_titan.png");
    EXPECT_EQ(at(card(units::utLightRobot) + ".PriceBanner.IconImage")->imagePart->picture, "icon_energy.png");
    EXPECT_EQ(at(card(units::utHeavyRobot) + ".PriceBanner.IconImage")->imagePart->picture, "popup_star.png");
    EXPECT_EQ(textAt(card(units::utMarine) + ".TimeBanner.TimeText"), "20s");
}

// --- events --------------------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, AnotherStarportsStartOrAFinishWhileOneStillTrainsChangesNothing) {
    researchers();
    auto first = starport(), second = starport();
    ASSERT_TRUE(open(first));
    ASSERT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 0/50");
    // Changed behind the screen's back, so the room text works as a probe: it stays 0/50 until
    // something makes the screen read the record again.
    first->troopsHoused = 10; // read again only by a refresh
    queue(second, units::utMarine, 1);
    sim.frames(2, kStep); // the second starport's start
    EXPECT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 0/50");
    // With the other starport marked as training, even a finish reported for the starport on show
    // is passed over.
    second->production = true;
    GUICallbackCenter::onProductionTroopsFinish(first->uid);
    EXPECT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 0/50");
    // A start of the starport on show does refresh, and the 10 housed troops appear at last.
    GUICallbackCenter::onProductionTroopsStart(first->uid);
    EXPECT_EQ(textAt(PopupHireTroops::RoomTextPath), "Room: 10/50");
}

// --- the strip --------------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, TheStripShowsTheNewestGroupFirstAndHidesAnEmptiedOne) {
    researchers();
    auto port = starport();
    queue(port, units::utMarine, 3);
    queue(port, units::utGrenadier, 2);
    ASSERT_TRUE(open(port));
    // The grenadiers were queued last, so their 2 comes before the marines' 3.
    EXPECT_EQ(strip(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(at(item(1) + ".Image")->imagePart->picture, "icon_grenadier_1.png");

    // Set directly on the record, the group stays in the queue with nothing left, and the strip
    // still shows it. The marines are therefore item 2 when the tap comes, and that tap brings the
    // refresh.
    port->productionGroups[1].left = 0; // the grenadiers are done
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::cancelPath(2)));
    EXPECT_EQ(strip(), (std::vector<std::string>{"2"})) << "one marine taken, the emptied group hidden";

    // With both flags on, items read left/total and finished groups come back into the strip,
    // since they will be trained again.
    sim.state.militaryAdvisor = sim.state.buildIndefinitely = true;
    port->productionGroups.push_back({units::utRider, 0, 5});
    // Before this tap the strip holds one item, the marines. Of 3 queued two have now been
    // cancelled, which leaves "1/1", behind the new raiders and the grenadiers that are done.
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::cancelPath(1)));
    EXPECT_EQ(strip(), (std::vector<std::string>{"0/5", "0/2", "1/1"})) << "building indefinitely";
}

TEST_F(HireTroopsTest, CancelTakesExactlyOneUnitOfTheItemsType) {
    researchers();
    auto port = starport();
    queue(port, units::utMarine, 3);
    ASSERT_TRUE(open(port));
    const auto titan = sim.state.resources[resources::rtTitan];
    // The mark leaves out the calls made while setting up, so the count covers this one tap.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::cancelPath(1)));
    EXPECT_EQ(sim.journal.count("removeUnitFromProduction(" + std::to_string(port->uid) + ", 0, 1)", mark), 1u);
    EXPECT_EQ(strip(), (std::vector<std::string>{"2"}));
    // The full price of one marine at its first level comes back.
    EXPECT_EQ(sim.state.resources[resources::rtTitan], titan + 25);
}

TEST_F(HireTroopsTest, ASixthGroupShowsTheSliderAndScrollsToTheStartAndFiveOrFewerHideIt) {
    researchers();
    auto port = starport(200);
    // Neighbours differ in type so that they do not merge: five units make five groups, the newest
    // being a marine.
    const int types[] = {units::utMarine, units::utGrenadier, units::utMarine, units::utGrenadier, units::utMarine};
    for (int t : types) queue(port, t, 1);
    ASSERT_TRUE(open(port));
    auto slider = at(PopupHireTroops::SliderContainerPath);
    EXPECT_FALSE(slider->visible);
    // The window holds five items less the gap after the last: 488 = 5 * 98 - 2.
    EXPECT_EQ(at(PopupHireTroops::ScrollerPath)->size.x, 5 * PopupHireTroops::ItemStep - 2); // the window's 488

    // The newest group is of marines, so a grenadier cannot merge and opens the sixth group.
    ASSERT_TRUE(touch(units::utGrenadier));
    sim.frame(kStep);
    ASSERT_TRUE(untouch(units::utGrenadier));
    EXPECT_EQ(strip().size(), 6u);
    EXPECT_TRUE(slider->visible);
    auto scroller = at(PopupHireTroops::ScrollerPath);
    EXPECT_EQ(scroller->scroller().getScrollPercent(), 0);

    // a unit merged into the newest group, in view: the strip stays where the player put it
    scroller->scroller().setScrollPosition({60, 0});
    // Now the newest group is of grenadiers; the second one joins it, the number of items stays at
    // six, and so the position must stay at 60.
    ASSERT_TRUE(touch(units::utGrenadier));
    sim.frame(kStep);
    ASSERT_TRUE(untouch(units::utGrenadier));
    EXPECT_EQ(strip().front(), "2");
    EXPECT_EQ(scroller->scroller().getScrollPosition().x, 60);

    // a merged unit whose item is out of view is brought into it
    scroller->scroller().setScrollPosition({100, 0});
    // That group holds a single unit, so cancelling it empties the group and takes the strip back
    // to five items.
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::cancelPath(6))); // the oldest marine: five groups left
    EXPECT_EQ(strip().size(), 5u);
    EXPECT_FALSE(slider->visible);
}

TEST_F(HireTroopsTest, MoreThanTenGroupsShowTheTenNewest) {
    researchers();
    auto port = starport(200);
    // Group g holds g + 1 units, so a count tells which group an item shows. Of the counts 1 to 12
    // the ten newest are 12 down to 3, and the two oldest groups drop out.
    for (int g = 0; g < 12; ++g) queue(port, g % 2 ? units::utGrenadier : units::utMarine, g + 1);
    ASSERT_TRUE(open(port));
    const auto shown = strip();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "12");
    EXPECT_EQ(shown.back(), "3");
}

// --- adding ---------------------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, HoldingACardAddsAtItsRhythm) {
    researchers();
    struct Case {
        const char* name;
        int frames; // held for, in frames of 0.05 s
        int added;
    };
    // The three cases pin the rhythm: nothing before a frame has passed, one unit within the first
    // 0.2 s, and 18 over 3 s.
    for (const Case& c : {Case{"3 s", 60, 18}, Case{"0.2 s", 4, 1}, Case{"released before the next frame", 0, 0}}) {
        // A new starport for each case keeps the sums apart, and its room of 1000 keeps a full
        // starport from ending the hold.
        auto port = starport(1000);
        ASSERT_TRUE(open(port)) << c.name;
        ASSERT_TRUE(touch(units::utMarine)) << c.name;
        sim.frames(c.frames, kStep);
        ASSERT_TRUE(untouch(units::utMarine)) << c.name;
        // Half a second more after the release; a hold that went on would push the sum over the
        // expected one.
        sim.frames(10, kStep);
        EXPECT_EQ(units(port), c.added) << c.name;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

TEST_F(HireTroopsTest, AHoldShortOfTitanAsksOnceForOneUnitsShortfallAndStops) {
    researchers();
    auto port = starport();
    sim.state.resources[resources::rtTitan] = 60; // two marines of 25 and 10 over
    ASSERT_TRUE(open(port));
    ASSERT_TRUE(touch(units::utMarine));
    // Two seconds of holding, far longer than two units take, so a hold that did not stop would
    // ask again and the popup would be counted more than once.
    sim.frames(40, kStep);
    EXPECT_EQ(units(port), 2);
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupNoResources\", 15000)"), 1u);
    const auto& asked = sim.game().state<UIBuffer::State>().BufferNoResources;
    EXPECT_EQ(asked.resourcesType, Const::resTypeTitan);
    // Two marines use 50 of the 60 titan; the third costs 25 with 10 at hand, so 15 are missing.
    // The price of the whole queue does not come into it.
    EXPECT_EQ(asked.resourcesCount, 15);
    EXPECT_EQ(asked.actionType, Const::actTypeHireUnits);
}

TEST_F(HireTroopsTest, AHoldEndsWhenTheStarportFills) {
    researchers();
    auto port = starport(3);
    ASSERT_TRUE(open(port));
    ASSERT_TRUE(touch(units::utMarine));
    sim.frames(40, kStep);
    EXPECT_EQ(units(port), 3);
    EXPECT_EQ(refusal(units::utMarine), "No room");
    // Three marines of one place each fill the starport. Just three calls reach the host although
    // the finger stays down for 2 s, so the screen stops by itself.
    EXPECT_EQ(sim.journal.count("addUnitToProduction(" + std::to_string(port->uid) + ", 0, 1)"), 3u);
}

// --- times, hold and finish now ------------------------------------------------------------------------------

TEST_F(HireTroopsTest, TheQueuesTimeCountsDownByWholeSeconds) {
    researchers();
    auto port = starport();
    queue(port, units::utMarine, 5);
    ASSERT_TRUE(open(port));
    port->productionRemained = 95.2;
    port->productionUnitRemained = 15.2;
    ASSERT_TRUE(touch(units::utGrenadier)); // a refresh reads the times again
    sim.frame(kStep);
    ASSERT_TRUE(untouch(units::utGrenadier));
    // The record is written again after the grenadier was added, so the frame that added it does
    // not blur the figures; the start event then makes the screen read them.
    port->productionRemained = 95.2 + 25; // the grenadier's time
    port->productionUnitRemained = 15.2;
    GUICallbackCenter::onProductionTroopsStart(port->uid);
    const auto box = [&] { return textAt(PopupHireTroops::TimeTextPath); };
    const auto time = [](double s) { return "Left:\n" + UITools::getTimeStringWithLetter(s); };
    // Part seconds round up: 95.2 + 25 = 120.2 shows as 121, and the 15.2 of the unit in training
    // as 16.
    EXPECT_EQ(box(), time(121));
    EXPECT_EQ(textAt(item(2) + ".TimeImage.TimeText"), UITools::getTimeStringWithLetter(16)) << "the marines train";
    // Only the group in training has a time of its own; the grenadiers wait behind it.
    EXPECT_FALSE(shown(item(1) + ".TimeImage"));
    port->productionRemained = 95.2;
    GUICallbackCenter::onProductionTroopsStart(port->uid);
    EXPECT_EQ(box(), time(96));
    sim.frames(4, kStep);
    // Four frames take 0.2 s off 95.2 and reach 95. Another 20 frames are one second, which gives
    // 94.
    EXPECT_EQ(box(), time(95));
    sim.frames(20, kStep);
    EXPECT_EQ(box(), time(94));
}

TEST_F(HireTroopsTest, AQueueWaitingForAnotherStarportShowsTheHoldAndNamesIt) {
    researchers();
    auto first = starport(), second = starport(), third = starport();
    // The first queue to be filled is the one that trains, so the order of these three calls
    // decides who waits for whom.
    queue(second, units::utMarine, 2); // trains
    queue(first, units::utGrenadier, 1);
    queue(third, units::utMarine, 1);
    struct Case {
        sim::SimRecordPtr tab;
        const char* waitsFor;
    };
    // One case lies after the training starport and one before it. Both must name Port 2, so the
    // name comes from the starport that trains and not from the neighbouring tab.
    for (const Case& c : {Case{third, "Waits for Port 2"}, Case{first, "Waits for Port 2"}}) {
        ASSERT_TRUE(open(c.tab));
        EXPECT_EQ(textAt(PopupHireTroops::TimeTextPath), "On hold");
        EXPECT_EQ(at(PopupHireTroops::TimeTextPath)->textPart->color, UITools::Color::BarBrown);
        EXPECT_EQ(at(item(1) + ".TimeImage")->imagePart->picture, "icon_sand_glass.png");
        EXPECT_EQ(textAt(item(1) + ".TimeImage.TimeText"), "hold");
        EXPECT_EQ(textAt("Body.FinishScaledBg.WaitingText"), c.waitsFor);
        EXPECT_TRUE(shown("Body.FinishScaledBg.WaitingText"));
        // The waiting text takes the place of the finish button: while a queue is on hold there is
        // nothing to finish.
        EXPECT_FALSE(shown(PopupHireTroops::FinishButtonPath));
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

TEST_F(HireTroopsTest, TheWaitingQueueTakesItsTimesWhenItsStarportStarts) {
    researchers();
    auto first = starport(), second = starport();
    queue(first, units::utMarine, 1); // trains: 20 s
    queue(second, units::utGrenadier, 2);
    ASSERT_TRUE(open(second));
    sim.frames(10, kStep);
    EXPECT_EQ(textAt(PopupHireTroops::TimeTextPath), "On hold");
    EXPECT_EQ(textAt("Body.FinishScaledBg.WaitingText"), "Waits for Port 1");
    // 400 frames are the marine's 20 s, and the 10 frames before give half a second to spare. The
    // screen stays open throughout, so it has to notice the start by itself.
    sim.frames(400, kStep); // the marine is trained, the second starport starts
    EXPECT_EQ(at(PopupHireTroops::TimeTextPath)->textPart->color, UITools::Color::White);
    // rfind from position 0 checks only the beginning of the text; the time after it depends on
    // the frame the training started in.
    EXPECT_EQ(textAt(PopupHireTroops::TimeTextPath).rfind("Left:\n", 0), 0u);
    EXPECT_TRUE(shown(PopupHireTroops::FinishButtonPath));
    EXPECT_FALSE(at(PopupHireTroops::FinishButtonPath)->disabled);
    EXPECT_FALSE(shown("Body.FinishScaledBg.WaitingText"));
}

TEST_F(HireTroopsTest, FinishNowTrainsTheQueueOrAsksForTheMissingCrystals) {
    researchers();
    auto port = starport();
    queue(port, units::utMarine, 2);
    port->finishProductionCrystals = 40;
    sim.state.crystals = 25;
    ASSERT_TRUE(open(port));
    EXPECT_EQ(textAt("Body.FinishScaledBg.FinishCostAlignCon.Text"), "40");
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::FinishButtonPath));
    const auto& asked = sim.game().state<UIBuffer::State>().BufferNoResources;
    EXPECT_EQ(asked.resourcesType, Const::resTypeCrystal);
    // The price is 40 and 25 are at hand, so the popup is asked for the 15 missing and not for the
    // whole price.
    EXPECT_EQ(asked.resourcesCount, 15);
    EXPECT_EQ(asked.actionType, Const::actTypeHireUnits);
    sim.frames(6, kStep);
    // The shortage popup lies on top and takes this tap, leaving the hire troops screen open below
    // for the second try.
    ASSERT_TRUE(sim.pages.tap("CloseButton")); // the shortage popup
    sim.frames(6, kStep);

    sim.state.crystals = 100;
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::FinishButtonPath));
    // The queue is emptied at once and its two marines move to the stored troops, where the card
    // counts them; 100 - 40 leaves 60 crystals.
    EXPECT_TRUE(strip().empty());
    EXPECT_EQ(textAt(card(units::utMarine) + ".AvailableBanner.Text"), "x2");
    EXPECT_EQ(sim.state.crystals, 60);
    EXPECT_TRUE(at(PopupHireTroops::FinishButtonPath)->disabled);
}

TEST_F(HireTroopsTest, ANegativePriceShowsNothingToPay) {
    researchers();
    auto port = starport();
    queue(port, units::utMarine, 1);
    port->finishProductionCrystals = -5;
    ASSERT_TRUE(open(port));
    // The record's -5 is cut off at 0 before it is shown.
    EXPECT_EQ(textAt("Body.FinishScaledBg.FinishCostAlignCon.Text"), "0");
}

// --- the tutorial ------------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, TheTutorialAdvancesAtOpeningSlideInFullStarportQueueDoneAndClose) {
    researchers();
    // Room for two marines only, so that a short hold fills the starport and brings up that step.
    auto port = starport(2);
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    // The step has to stand before the popup is shown, because opening it already advances the
    // tutorial.
    TutorialPanel::setStep(23); // the base tutorial's step that opens the hire troops screen
    const auto step = [&] { return sim.game().state<TutorialPanel::State>().overlay->mTutorialStep; };
    const int start = step();
    // Shown directly and not through open(), whose extra frames would run opening and slide-in
    // together and hide the step between them.
    sim.pages.showPopupFromScript(PopupHireTroops::id, 15000);
    EXPECT_EQ(step(), start + 1) << "opening";
    sim.frames(6, kStep);
    EXPECT_EQ(step(), start + 2) << "slide-in";
    ASSERT_TRUE(touch(units::utMarine));
    // The press is not released: the hold ends when the second marine fills the starport.
    sim.frames(10, kStep); // two marines, and the card is covered
    EXPECT_EQ(step(), start + 3) << "starport full";
    // At no cost the tap finishes the queue straight away, with no shortage popup in the way.
    port->finishProductionCrystals = 0;
    ASSERT_TRUE(sim.pages.tap(PopupHireTroops::FinishButtonPath));
    EXPECT_EQ(step(), start + 4) << "queue done";
    // The two trained marines still fill the starport. The refresh must not count that as a new
    // step, or the tutorial would run ahead of the player.
    GUICallbackCenter::onProductionTroopsStart(port->uid); // a refresh finds it full again
    EXPECT_EQ(step(), start + 4) << "not again";
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    EXPECT_EQ(step(), start + 5) << "close";
}

// --- cost ------------------------------------------------------------------------------------------------------

TEST_F(HireTroopsTest, AFrameOfCountdownAndHoldAllocatesNothing) {
    // Without the counting build the check would have nothing to measure, so the test is skipped
    // rather than passed.
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    researchers();
    auto port = starport(1000);
    queue(port, units::utMarine, 3);
    ASSERT_TRUE(open(port));
    auto s = screen();
    ASSERT_TRUE(touch(units::utMarine));
    // The frames go to the screen directly, which keeps the host's own work out of the count. The
    // first one adds a unit and may allocate, so it runs before the measuring.
    s->onUpdate(kStep); // the first add
    // The time is chosen so that the text stands still: four frames take 500.5 down to 500.3, and
    // both round up to 501.
    port->productionRemained = 500.5;
    GUICallbackCenter::onProductionTroopsStart(port->uid);
    EXPECT_EQ(Allocations::during([&] {
                  for (int i = 0; i < 4; ++i) s->onUpdate(kStep);
              }),
              0u);
}

} // namespace
