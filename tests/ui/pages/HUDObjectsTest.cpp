// The own-base page's object and game event hooks beyond the action bar and the overlays: capacities and
// achievements on state changes, the shop's new kinds after a headquarters upgrade, advisors, and the
// refusals of wall placement.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "core/BaseObjectHooks.h"
#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "ui/pages/HUD.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Starts each test with the page already shown, so state that the page reads only while opening
// must be set before a further openAndShow().
class HUDObjectsTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
    std::string badge(const std::string& button) const {
        // A missing badge and a hidden one both read as "hidden", which keeps a number left in a
        // hidden badge from passing as shown.
        auto b = el("Screen." + button + ".NewBannerImage");
        return b && b->visible ? text("Screen." + button + ".NewBannerImage.NewText") : "hidden";
    }
};

TEST_F(HUDObjectsTest, AStoragesStateChangeRereadsTheCapacitiesAndSomeRecountTheAchievements) {
    struct Case {
        const char* type;
        const char* banner;
        bool recounts;
    };
    const Case cases[] = {{"titan_storage", "TitanButton", true}, {"energy_storage", "EnergyButton", false}};
    // The storages stay in the scene from one case to the next, so each is placed 10 further
    // along.
    double x = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto storage = build(c.type, {x, 10});
        x += 10;
        sim.frame(kFrame);
        // Set after the building is in place, so that the recount checked below can only come from
        // the state change that follows.
        sim.gameState.achievements.setClaimable({true});
        // Changing the host's record tells the page nothing. The state change raises the hook in
        // which the page reads the capacity again, and the maximum is expected at once, before a
        // frame has run.
        recordOf(storage)->capacity = 9000;
        storage->setState(BuildStates::bsIdle);
        EXPECT_EQ(text(std::string("Screen.") + c.banner + ".MaxText"), "Max: 9,000");
        EXPECT_EQ(badge("RightButtonsGroup.ButtonTop"), "hidden");
        sim.frame(kFrame); // recounted on the next frame
        EXPECT_EQ(badge("RightButtonsGroup.ButtonTop"), c.recounts ? "1" : "hidden");
        // Empties the achievements and redraws, so the badge shown for titan is hidden again
        // before the energy case expects it so.
        sim.gameState.achievements.rows.clear();
        hud()->updateAchievNewBanner();
    }
}

TEST_F(HUDObjectsTest, RemovingTheSelectedBuildingHidesTheBarAndTheConfirmAndRecountsTheAchievements) {
    auto academy = build("academy", {10, 10});
    auto other = build("headquarters", {20, 20});
    select(academy);
    settle();
    ASSERT_TRUE(barShown());
    sim.gameState.achievements.setClaimable({true, true});
    // a building that is not selected goes: the bar stays
    other->setState(BuildStates::bsRemoved);
    EXPECT_TRUE(barShown());
    academy->setState(BuildStates::bsRemoved);
    settle();
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(el("World.BuildingBaseUIContainer")->visible);
    EXPECT_EQ(badge("RightButtonsGroup.ButtonTop"), "2");
}

TEST_F(HUDObjectsTest, AnEmptiedMineWithAQueuedUpgradeKeepsItsBubble) {
    // The order matters: the mine without an upgrade loses its bubble and leaves the container
    // empty, so the second pass can again expect exactly one. The other way round, the bubble that
    // stays would make it two.
    for (bool queued : {false, true}) {
        auto mine = build<BaseMine>("titan_mine", {queued ? 20.0 : 10.0, 10}, [queued](sim::SimRecord& r) {
            r.collected = 300;
            r.queuedUpgrade = queued;
        });
        // 1.25 s for the bubble to appear, checked before the mine is emptied so that a bubble
        // that never came cannot pass as removed.
        sim.frames(25, 0.05);
        ASSERT_EQ(overlay("BuildingInfoUIContainer").size(), 1u);
        mine->takeResources();
        EXPECT_EQ(overlay("BuildingInfoUIContainer").size(), queued ? 1u : 0u);
    }
}

TEST_F(HUDObjectsTest, AHeadquartersUpgradeUnlockingTwoKindsRaisesTheShopBadgeByTwo) {
    // The record is prepared as an upgrade under way, with the whole 60 s still to run; the test
    // ends it by hand instead of waiting.
    auto hq = build("headquarters", {20, 20}, [](sim::SimRecord& r) {
        r.level = 2;
        r.upgrading = true;
        r.upgradeTime = r.upgradeRemained = 60;
    });
    EXPECT_EQ(badge("LeftButtonsGroup.ButtonBottom"), "8"); // the first start's
    // Two separate steps: the host's record is finished first, then the event tells the page. The
    // handler must find the upgrade already complete.
    recordOf(hq)->completeUpgrade();
    GameLogic::scriptCreateGameAPIEventHandler()->onUpgradeComplete(*hq->getUID());
    sim.frames(10, 0.25); // after the completion effect
    EXPECT_EQ(badge("LeftButtonsGroup.ButtonBottom"), "10");
    // The badge rose by two, from 8 to 10, while this category lists three kinds, so at least one
    // of them was already new before the upgrade.
    EXPECT_EQ(UIBuffer::load().BufferShopType.info.at(5).countNew,
              (std::vector<std::string>{"gattling_tower", "multi_rocket", "anti_aircraft_tower"}));

    // another building's upgrade marks nothing
    auto mine = build("titan_mine", {10, 10}, [](sim::SimRecord& r) { r.upgrading = true; });
    recordOf(mine)->completeUpgrade();
    GameLogic::scriptCreateGameAPIEventHandler()->onUpgradeComplete(*mine->getUID());
    sim.frames(10, 0.25);
    EXPECT_EQ(badge("LeftButtonsGroup.ButtonBottom"), "10");
}

TEST_F(HUDObjectsTest, AWallShortOfTwentyOpensTheNoResourcesPopupWhoseBuyLeadsToTheResourceList) {
    // 50 needed less 30 in stock gives the 20 expected in resourcesCount. Titan is index 0 in the
    // stock but type 1 in the popup's buffer.
    sim.state.resources[0] = 30; // a new wall costs 50 titan
    BaseObject::hooks().onNotEnoughResourcesToBuild("wall"); // as the wall placement raises it
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupNoResources"));
    auto& need = UIBuffer::load().BufferNoResources;
    EXPECT_EQ(need.resourcesType, 1);
    EXPECT_EQ(need.resourcesCount, 20);
    EXPECT_EQ(need.actionType, 5);

    // the popup's buy button, once the popup has gone
    ASSERT_TRUE(need.buyCallback);
    // The callback is called directly in place of a tap, and the popup queue is then moved on by
    // hand, after which the resource list must be open.
    need.buyCallback();
    PopupAnimManager::Queue::nextStep();
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupShopListClon"));
    EXPECT_EQ(UIBuffer::load().BufferShopType.currentClonType, UIBuffer::BufferShopTypeRecord::stResources);

    // stock enough, or a type without an entry: nothing opens
    const auto mark = sim.journal.mark();
    // Exactly the price is the edge case: nothing is missing, so no popup may open.
    sim.state.resources[0] = 50;
    BaseObject::hooks().onNotEnoughResourcesToBuild("wall");
    BaseObject::hooks().onNotEnoughResourcesToBuild("no_such_type");
    EXPECT_EQ(sim.journal.count("showPopupFromScript", mark), 0u);
}

TEST_F(HUDObjectsTest, ARunningTutorialStepsOnWhenABuildingIsIdleAndWhenTheCommandCentreIsSelected) {
    sim.state.tutorialActive = true;
    // SetUp opened the page before the tutorial was active, so it is opened again to start with
    // one.
    openAndShow();
    auto academy = build("academy", {10, 10});
    auto centre = build("command_center", {20, 20});
    // Counts over the whole journal, including steps made while opening, so each check compares
    // with a count taken just before it.
    auto steps = [&] { return sim.journal.count("log: TutorialPanel.nextStep()"); };
    std::size_t before = steps();
    academy->setState(BuildStates::bsUpgrading);
    EXPECT_EQ(steps(), before);
    academy->setState(BuildStates::bsIdle);
    EXPECT_EQ(steps(), before + 1);
    before = steps();
    select(academy);
    EXPECT_EQ(steps(), before);
    select(centre);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(HUDObjectsTest, TheOtherWallRefusalsAndTheBuilderAdvisor) {
    auto mark = sim.journal.mark();
    BaseObject::hooks().onNotEnoughDrons();
    EXPECT_EQ(sim.journal.count("localization_getString(\"NOTIFICATION_ALL_DRONES_ARE_BUSY\")", mark), 1u);
    mark = sim.journal.mark();
    // This refusal is silent: the journal gets no line at all, neither a notification nor a popup.
    BaseObject::hooks().onMaxBuildingCountOfSameTypeReached("wall");
    EXPECT_EQ(sim.journal.since(mark).size(), 0u);

    sim.state.drons = 3;
    sim.state.freeDrons = 2;
    auto handler = GameLogic::scriptCreateGameAPIEventHandler();
    handler->onHireAdvisor(BaseAdvisor::atFinancial);
    // The state already holds 2 of 3, but the financial advisor does not make the page read it, so
    // the text from the opening stands.
    EXPECT_EQ(text("Screen.TopButtonsGroup.DronePodButton.ValueText"), "1/1");
    handler->onHireAdvisor(BaseAdvisor::atBuilder);
    EXPECT_EQ(text("Screen.TopButtonsGroup.DronePodButton.ValueText"), "2/3");
    // Only the total drops, as the free count stays at 2, and the text becomes "2/2" once the
    // builder's end is reported.
    sim.state.drons = 2;
    handler->onFinishAdvisor(BaseAdvisor::atBuilder);
    EXPECT_EQ(text("Screen.TopButtonsGroup.DronePodButton.ValueText"), "2/2");
}

} // namespace
