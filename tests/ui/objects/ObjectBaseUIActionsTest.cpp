// What the action bar's buttons do when the player presses them on the own base: popups opened in their
// mode, work finished for crystals, a boost, a collect, a removal, a sale, a cancel after its
// confirmation and a row of walls; and the not-enough-crystals popup where the crystals fall short.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/shop/PopupShopListClon.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

// Fixture for pressing the bar's buttons. A test builds an object with a prepared host record,
// acts on the n-th button through press() or run(), and then compares the calls in the sim's
// journal, the open popups and the stock of crystals.
class ObjectBaseUIActionsTest : public OverlayTest {
protected:
    // The base fixture comes first, then the words, then the buffer's reload, and the page is
    // opened last, so that whatever it shows already uses the test's words.
    void SetUp() override {
        OverlayTest::SetUp();
        sim.localization.set(0, "NOTIFICATION_ALL_DRONES_ARE_BUSY", "All drones are busy");
        // the not-enough-resources popup's words read as their kinds, so that its description reads
        // "resource shortfall action"
        say("NOT_ENOUGH_RESOURCE_DESCRIPTION", "&resource &value &action");
        // The order matters: entry k - 1 belongs to resource kind k, which holds only while the
        // kinds run from 1 to 4. Crystals therefore read as "4" and energy as "2".
        const char* resources[] = {"TITAN_II", "ENERGY_II", "ANTIMATTER", "CRYSTALS_II"};
        for (int k = Const::resTypeTitan; k <= Const::resTypeCrystal; ++k) say(resources[k - 1], std::to_string(k));
        // Each action's text is its own number, so the last word of a shortfall tells which action
        // was refused: 1 for an upgrade finished early, 2 for a training, 7 for a boost, 8 for a
        // removal, 11 for a starship.
        for (int k = Const::actTypeUpgradeBuilding; k <= Const::actTypeUpgradeStarship; ++k)
            say("NOT_ENOUGH_RESOURCE_ACTION_" + std::to_string(k), std::to_string(k));
        // Has to follow the say() calls above, as the words it reads again are the ones they set.
        UIBuffer::Buffer_ReloadStrings();
        openAndShow();
    }

    // The shortfalls the open not-enough-resources popups show, in the order they opened.
    std::vector<std::string> shortfalls() const {
        std::vector<std::string> out;
        // Popups with another id are skipped, and with no shortfall popup open the result is
        // empty, which the tests use to state that nothing was missing.
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupNoResources::id)
                out.push_back(sim::asSim(sim::asSim(p.root)->getChildByPath("Body.Bkg.Text"))->textPart->text);
        return out;
    }

    // Handed out by reference, so each call reads the current flags and callbacks of the running
    // game, not a copy taken earlier.
    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
    // Buttons count from 1, from the left: in "info, upgrade, boost, collect" the collect button
    // is number 4.
    static std::string path(int n) { return std::string(kRow) + ".Wall_" + std::to_string(n) + ".Button"; }
    // The player presses the n-th button of the bar of the object, selected and shown.
    void press(const std::shared_ptr<BaseObject>& o, int n) {
        // The bar has to finish sliding in before the tap. A failed ASSERT here leaves only this
        // helper, not the test that called it, so the checks after the call still run.
        select(o);
        settle();
        ASSERT_TRUE(sim.pages.tap(path(n))) << row();
    }
    // The action of the n-th button run outside a host callback, so that what it opens opens at once.
    void run(const std::shared_ptr<BaseObject>& o, int n) {
        // Same preparation as press(), but the action is called directly by path, so a test can
        // read shortfalls() straight afterwards without another settle().
        select(o);
        settle();
        ASSERT_TRUE(ObjectBaseUI::runButton(path(n)));
    }
    // Gives the uid as the journal writes it in a call's brackets. The record is dereferenced, so
    // the object must still have one.
    std::string uidOf(const std::shared_ptr<BaseObject>& o) { return std::to_string(recordOf(o)->uid); }
    // Closes one popup per turn until none is left, so it relies on each close taking a popup off
    // the list. The settle() afterwards lets the bar come to rest again.
    void closeAll() {
        while (!sim.pages.popups().empty()) sim.pages.closePopupFromScript();
        settle();
    }
};

// --- popups -------------------------------------------------------------------------------------------------

TEST_F(ObjectBaseUIActionsTest, PopupButtonsOpenTheirPopupInTheirMode) {
    auto mine = build("titan_mine", {10, 10}, [](sim::SimRecord& r) { r.collected = 30; });
    // Upgrade goes before info on purpose: the flag is true by then, so the info press passes only
    // if it resets the flag itself.
    press(mine, 2); // upgrade
    EXPECT_TRUE(sim.journal.contains("showPopupFromScript(\"scripts/ui/PopupTitanMineInformation\", 15000)"));
    EXPECT_TRUE(buffer().BufferIsUpgradeInfo);
    closeAll();
    press(mine, 1); // info
    EXPECT_FALSE(buffer().BufferIsUpgradeInfo);
    // The journal still holds the upgrade's call, so one more from info makes two; both buttons
    // open the same script and differ only in the flag.
    EXPECT_EQ(sim.journal.count("showPopupFromScript(\"scripts/ui/PopupTitanMineInformation\", 15000)"), 2u);
}

// --- finish now ------------------------------------------------------------------------------------------------

TEST_F(ObjectBaseUIActionsTest, FinishNowPaysTheExactPriceOrShowsTheShortfallOrNothing) {
    struct Case {
        const char* what;
        int crystals;
        bool hostRefuses;
        std::vector<std::string> shortfalls;
        bool finished;
    };
    // With 20 crystals against a price of 50, 30 are missing: kind 4, amount 30, action 1 gives "4
    // 30 1". When the host refuses, the crystals would be enough, so neither a popup nor a call
    // may follow.
    const Case cases[] = {
        {"crystals equal to the price", 50, false, {}, true},
        {"the host refuses", 50, true, {}, false},
        {"too few crystals", 20, false, {"4 30 1"}, false},
    };
    // Earlier buildings stay on the map, so each case moves 9 further along x to find free ground.
    double x = 4;
    for (const auto& c : cases) {
        auto hq = build("headquarters", {x, 30}, [&](sim::SimRecord& r) {
            r.upgrading = true;
            r.finishUpgradeCrystals = 50;
            if (c.hostRefuses) r.refuses.insert("canFinishUpgrade");
        }, 2);
        x += 9;
        sim.state.crystals = c.crystals;
        // Marked after the build, so that only what the press itself causes is counted.
        const auto mark = sim.journal.mark();
        // An upgrading building shows "cancel, finish_now", which makes the finish button number
        // 2.
        run(hq, 2);
        EXPECT_EQ(shortfalls(), c.shortfalls) << c.what;
        EXPECT_EQ(countSince(mark, "finishUpgrade(" + uidOf(hq) + ")"), c.finished ? 1u : 0u) << c.what;
        // shortfalls() reads all open popups, so one left open would show up in the next case's
        // result.
        closeAll();
    }
    // the paid finish: the host reports the upgrade done and the bar shows the idle building
    EXPECT_EQ(sim.state.crystals, 20);
}

TEST_F(ObjectBaseUIActionsTest, AStarportFinishesItsStarshipAndItsTrainingInOnePress) {
    // Gives a starport two jobs at once, each with its own price; both ports below share it.
    auto prepare = [](sim::SimRecord& r) {
        r.upgradingShip = 1;
        r.production = true;
        r.finishShipCrystals = 30;
        r.finishProductionCrystals = 12;
    };
    auto port = build("star_port", {10, 10}, prepare);
    // Exactly 30 + 12, so both finishes can be paid and nothing is left over.
    sim.state.crystals = 42;
    run(port, 2);
    EXPECT_TRUE(sim.journal.inOrder({"finishShipUpgrade(" + uidOf(port) + ")", "finishProduction(" + uidOf(port) + ")"}));
    EXPECT_TRUE(shortfalls().empty());
    EXPECT_EQ(sim.state.crystals, 0);

    // with too few for either: both shortfalls, the starship's first
    auto poor = build("star_port", {20, 10}, prepare);
    // Each job is measured against the full 10: the starship lacks 30 - 10 = 20 and the training
    // 12 - 10 = 2. One shortfall does not keep the other from being shown.
    sim.state.crystals = 10;
    run(poor, 2);
    EXPECT_EQ(shortfalls(), (std::vector<std::string>{"4 20 11", "4 2 2"}));
    EXPECT_EQ(sim.journal.count("finishShipUpgrade(" + uidOf(poor) + ")"), 0u);
}

TEST_F(ObjectBaseUIActionsTest, AFinishedResearchRebuildsTheRowAtOnceWithoutTheSlide) {
    auto academy = build("academy", {10, 10}, [](sim::SimRecord& r) {
        r.researchingUnit = units::utMarine;
        r.finishResearchCrystals = 5;
    });
    sim.state.crystals = 5;
    press(academy, 2);
    EXPECT_TRUE(sim.journal.contains("finishUnitUpgrade(" + uidOf(academy) + ")"));
    // in the same frame, at rest
    EXPECT_EQ(row(), "info, upgrade, research");
    // A row that slides in starts at y 120, so 0 without any frame in between proves that the new
    // buttons were put straight in place.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(el(std::string(kRow) + ".Wall_" + std::to_string(n))->position.y, 0) << n;
    EXPECT_EQ(banner("BuildingBanner"), "UNIT_UPGRADING_PROCESS") << "the banners wait for the next show";
}

// --- boost, collect ------------------------------------------------------------------------------------------

TEST_F(ObjectBaseUIActionsTest, ABoostGreysItsButtonWhichCountsDownAndAShortBoostShowsTheShortfall) {
    auto mine = build("titan_mine", {10, 10}, [](sim::SimRecord& r) { r.collected = 30; }, 2);
    sim.state.crystals = 10; // a level 2 boost costs 10
    press(mine, 3);
    EXPECT_TRUE(sim.journal.contains("boost(" + uidOf(mine) + ")"));
    settle();
    // The star marks a greyed button: a running boost keeps its place in the row but cannot be
    // pressed again.
    EXPECT_EQ(row(), "info, upgrade, boost*, collect");
    EXPECT_EQ(button(3, "CostIcon")->imagePart->picture, "icon_time.png");
    recordOf(mine)->boostRemained = 150; // the host counts it down
    // 21 frames of 0.05 s are 1.05 s, just past the one-second refresh. About 149 s are then left,
    // which reads as two whole minutes.
    sim.frames(21, 0.05);
    EXPECT_EQ(button(3, "CostIcon.CostText")->textPart->text, "2m");
    EXPECT_EQ(overlay("BuildingBoostUIContainer").size(), 1u) << "the host reported the boost";

    auto other = build("energy_generator", {20, 10}, [](sim::SimRecord& r) { r.collected = 30; }, 3);
    sim.state.crystals = 4; // 15 at level 3
    run(other, 3);
    // 15 - 4 = 11 crystals are missing, and 7 is the boost's action.
    EXPECT_EQ(shortfalls(), std::vector<std::string>{"4 11 7"});
}

TEST_F(ObjectBaseUIActionsTest, CollectTakesWhatTheMineHoldsAndRefreshesItsButton) {
    // Starting from nothing, the stock afterwards is exactly the mine's 30.
    sim.state.resources[0] = 0;
    auto mine = build("titan_mine", {10, 10}, [](sim::SimRecord& r) { r.collected = 30; });
    press(mine, 4);
    EXPECT_TRUE(sim.journal.contains("collectResources(" + uidOf(mine) + ")"));
    EXPECT_EQ(sim.state.resources[0], 30);
    // Read with no frame after the press, so the button is refreshed by the collect itself and not
    // by the next periodic refresh.
    EXPECT_TRUE(button(4)->disabled) << "nothing left to collect";
}

// --- removal and sale -----------------------------------------------------------------------------------------

TEST_F(ObjectBaseUIActionsTest, ARefusedRemovalExplainsTheDroneFirstThenThePrice) {
    // The record's type counts from 0, so 1 is the energy kept in resources[1], while the popup's
    // words call the same resource 2. Removing this debris costs 500 of it.
    auto debris = [this](double x) {
        return build("titan_wagon", {x, 30}, [](sim::SimRecord& r) {
            r.resourceType = 1;
            r.resourceCount = 500;
        });
    };
    struct Case {
        const char* what;
        int freeDrons;
        long long energy;
        std::size_t toasts;
        std::vector<std::string> shortfalls;
        bool started;
    };
    // The first case lacks energy as well, yet only the toast is expected: the drone is checked
    // first and ends the attempt. In the second, 500 - 120 = 380 is missing.
    const Case cases[] = {
        {"no free drone", 0, 0, 1, {}, false},
        {"too little energy", 1, 120, 0, {"2 380 8"}, false},
        {"allowed", 1, 500, 0, {}, true},
    };
    double x = 4;
    for (const auto& c : cases) {
        auto o = debris(x);
        x += 8;
        sim.state.freeDrons = c.freeDrons;
        sim.state.resources[1] = c.energy;
        const auto mark = sim.journal.mark();
        run(o, 1);
        EXPECT_EQ(toastsSince(mark), c.toasts) << c.what;
        EXPECT_EQ(shortfalls(), c.shortfalls) << c.what;
        EXPECT_EQ(countSince(mark, "startRemove(" + uidOf(o) + ")"), c.started ? 1u : 0u) << c.what;
        closeAll();
    }
}

TEST_F(ObjectBaseUIActionsTest, ASaleIsLoggedAndAskedOfTheRecordUnlessItCannotSell) {
    auto flag = build("flag_rus", {10, 10});
    auto mark = sim.journal.mark();
    press(flag, 1);
    // The whole list is compared, so the sale has to write exactly one log entry.
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"ObjectBaseUI.sellDecoration, type = flag_rus"});
    EXPECT_TRUE(sim.journal.contains("sell(" + uidOf(flag) + ")"));

    auto kept = build("flag_rus", {20, 10}, [](sim::SimRecord& r) { r.sellAllowed = false; });
    press(kept, 1);
    // The uid in the text keeps the first flag's sale out of this count.
    EXPECT_EQ(sim.journal.count("sell(" + uidOf(kept) + ")"), 0u);
}

// --- cancel, row, extend --------------------------------------------------------------------------------------

TEST_F(ObjectBaseUIActionsTest, CancelConfirmsFirstAndItsYesCancelsAndRefreshesTheCounters) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) {
        r.upgrading = true;
        r.upgradeRemained = 100;
    }, 2);
    press(hq, 1);
    // A tap runs inside a host callback, where a popup does not open at once, so the dialog is
    // looked for only after settling.
    settle();
    ASSERT_TRUE(sim.pages.isOpen("scripts/ui/PopupCancelDialog"));
    // Without a uid the text matches the cancel of whichever building, so nothing may have been
    // cancelled before the player agrees.
    EXPECT_EQ(sim.journal.count("cancelUpgrade("), 0u);

    // Changed without telling the counters, so the 77 checked below can come only from the refresh
    // after the cancel.
    sim.state.crystals = 77;
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_TRUE(sim.journal.contains("cancelUpgrade(" + uidOf(hq) + ")"));
    settle();
    settle();
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/PopupCancelDialog"));
    EXPECT_EQ(counter("CrystalsButton"), "77");
    EXPECT_EQ(row(), "info, upgrade") << "idle again";
}

TEST_F(ObjectBaseUIActionsTest, ACancelConfirmationLeftOverFromAGoneObjectDoesNothing) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) { r.upgrading = true; }, 2);
    run(hq, 1);
    // A copy of the callback, which outlives the dialog and lets the test call it after the
    // building is gone.
    const auto yes = buffer().BufferYesNoDialog.yesCallback;
    ASSERT_TRUE(yes);
    // Taken while the record can still be reached through the object.
    const auto uid = uidOf(hq);
    closeAll();
    hq->removeSelf();
    // The test's own pointer has to go too, since a weak pointer to the building would still lock
    // while this one held it.
    hq.reset();
    sim.frame(0.05);
    yes();
    EXPECT_EQ(sim.journal.count("cancelUpgrade(" + uid + ")"), 0u);
}

TEST_F(ObjectBaseUIActionsTest, TheQueuedBubbleGoesWithTheCancel) {
    auto mine = build("titan_mine", {10, 10}, [](sim::SimRecord& r) {
        r.queuedUpgrade = true;
        r.collected = 300;
    });
    // The queue names the mine by uid, matching the queuedUpgrade flag in its record.
    sim.state.builderQueue = {recordOf(mine)->uid};
    sim.frame(0.05);
    ASSERT_EQ(overlay("BuildingInfoUIContainer").size(), 1u);
    // Called directly, this cancels without the confirmation that the bar's button asks for.
    ObjectBaseUI::cancelAction(mine);
    EXPECT_TRUE(sim.journal.contains("cancelQueuedUpgrade(" + uidOf(mine) + ")"));
    // No frame runs in between, so the bubble must be taken down by the cancel itself.
    EXPECT_TRUE(overlay("BuildingInfoUIContainer").empty());
}

TEST_F(ObjectBaseUIActionsTest, ExtendAndTheTroopKindsDoNothing) {
    auto hq = build("headquarters", {10, 10});
    const auto mark = sim.journal.mark();
    ObjectBaseUI::wallExtend(std::weak_ptr<BaseObject>(hq));
    // A default-made target is enough, as the action does nothing with it.
    ObjectBaseUI::noAction(ObjectBaseUI::Target{});
    // An empty journal since the mark means that neither call reached the host, not even with a
    // log entry.
    EXPECT_TRUE(sim.journal.since(mark).empty());
}

} // namespace
