// The upgrade rule of the selected building, applied as the upgrade buttons of the information popups
// apply it: its checks in their order, what each refusal shows, the queue offer and its Yes.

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
#include "ui/objects/OverlayFixture.h"
#include "ui/objects/PopupAddBuildingQueue.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/shop/PopupShopListClon.h"
#include "ui/buildings/PopupTitanMineInformation.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

constexpr const char* kInfo = PopupTitanMineInformation::id;
constexpr const char* kNeedDownload = "scripts/ui/PopupNeedDownload";

class ObjectBaseFunctionTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        sim.localization.set(0, "NOTIFICATION_ALL_DRONES_ARE_BUSY", "All drones are busy");
        openAndShow();
        sim.state.headquartersLevel = 5;
    }

    UIBuffer::State& buffer() { return sim.game().state<UIBuffer::State>(); }
    // The screens asked for since the mark, as "id layer".
    std::vector<std::string> openedSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (const auto& line : sim.journal.since(mark)) {
            const auto open = line.find("showPopupFromScript(\"");
            if (open != 0) continue;
            const auto end = line.find('"', 21);
            out.push_back(line.substr(21, end - 21) + " " + line.substr(end + 3, line.size() - end - 4));
        }
        return out;
    }
    void openAndSettle(const char* id) {
        sim.pages.showPopupFromScript(id, 15000);
        settle();
    }
};

// --- the checks in their order ---------------------------------------------------------------------------

TEST_F(ObjectBaseFunctionTest, TheChecksRunInTheirOrderAndEachRefusalShowsItsOwn) {
    struct Case {
        const char* what;
        const char* type;
        int level;
        long long energy; // the stock; a titan mine's next level costs energy
        int freeDrons, queueSlots;
        int headquarters;
        std::function<void(sim::SimRecord&)> prepare;
        bool result;
        std::vector<std::string> opened;
        std::size_t toasts;
        bool started;
    };
    const std::function<void(sim::SimRecord&)> none;
    const Case cases[] = {
        // level 8's art is a package the device lacks: nothing else is asked
        {"content missing", "titan_mine", 7, 0, 0, 0, 5, none, false, {std::string(kNeedDownload) + " 25000"}, 0, false},
        // the level after the last has no packages; the last level refuses without a word
        {"at the last level", "titan_mine", 10, 1000000, 1, 0, 5, none, false, {}, 0, false},
        // the step from level 4 needs headquarters level 3
        {"headquarters too low", "titan_mine", 4, 1000000, 1, 0, 2, none, false, {}, 0, false},
        {"a starport building a starship while it trains", "star_port", 1, 0, 0, 0, 5,
         [](sim::SimRecord& r) {
             r.upgradingShip = 0;
             r.production = true;
         },
         false, {}, 0, false},
        {"stock equal to the price", "titan_mine", 1, 300, 1, 0, 5, none, true, {}, 0, true},
        // short and without a drone: only the price speaks
        {"a shortfall", "titan_mine", 1, 100, 0, 1, 5, none, false, {std::string(PopupNoResources::id) + " 15000"}, 0,
         false},
        {"no drone, a queue slot", "titan_mine", 1, 300, 0, 1, 5, none, false,
         {std::string(PopupAddBuildingQueue::id) + " 15000"}, 0, false},
        {"no drone, no queue slot", "titan_mine", 1, 300, 0, 0, 5, none, false, {}, 1, false},
    };
    double x = 4;
    for (const auto& c : cases) {
        auto building = build(c.type, {x, 30}, c.prepare, c.level);
        x += 8;
        ASSERT_TRUE(building) << c.what;
        sim.state.resources[1] = c.energy;
        sim.state.freeDrons = c.freeDrons;
        sim.state.buildingQueueSlots = c.queueSlots;
        sim.state.headquartersLevel = c.headquarters;
        const auto mark = sim.journal.mark();
        const bool result = ObjectBaseFunction::upgradeBuilding(building);
        EXPECT_EQ(openedSince(mark), c.opened) << c.what;
        EXPECT_EQ(toastsSince(mark), c.toasts) << c.what;
        // a refusal leaves the record as it was
        EXPECT_EQ(countSince(mark, "startUpgrade(" + std::to_string(recordOf(building)->uid) + ")"), c.started ? 1u : 0u)
            << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        settle();
    }
}

TEST_F(ObjectBaseFunctionTest, AShortfallNamesTheResourceTheMissingAmountAndTheCreateAction) {
    auto mine = build("titan_mine", {10, 10}, {}, 2);
    select(mine); // the information popup opened below is the mine's
    sim.state.resources[1] = 450; // level 2 to 3 costs 700
    sim.state.freeDrons = 0;
    EXPECT_FALSE(ObjectBaseFunction::upgradeBuilding(mine));
    const auto& wanted = buffer().BufferNoResources;
    EXPECT_EQ(wanted.resourcesType, UIBuffer::BufferNoResourcesConst::resTypeEnergy);
    EXPECT_EQ(wanted.resourcesCount, 250);
    EXPECT_EQ(wanted.actionType, UIBuffer::BufferNoResourcesConst::actTypeCreateBuilding);
    EXPECT_TRUE(wanted.hideWithoutShift) << "left as it was";

    // Buy, as the popup will press it: it closes, then the resources of the second shop list open
    buffer().BufferShopType.currentClonType = UIBuffer::BufferShopTypeRecord::stDecorations;
    ASSERT_TRUE(wanted.buyCallback);
    openAndSettle(kInfo);
    const auto mark = sim.journal.mark();
    PopupAnimManager::hidePopup(sim.pages.popups().back().root);
    wanted.buyCallback();
    EXPECT_TRUE(openedSince(mark).empty()) << "not before the popup has gone";
    settle();
    EXPECT_EQ(openedSince(mark), std::vector<std::string>{std::string(PopupShopListClon::id) + " 15000"});
    EXPECT_EQ(buffer().BufferShopType.currentClonType, UIBuffer::BufferShopTypeRecord::stResources);
}

// --- the selected building and the popups ----------------------------------------------------------------

TEST_F(ObjectBaseFunctionTest, AStartClosesThePopupsOnlyWithTheFlagEvenWhenTheHostThenRefuses) {
    auto mine = build("titan_mine", {10, 10});
    sim.state.resources[1] = 1000;
    select(mine);
    openAndSettle(kInfo);

    ObjectBaseFunction::upgradeSelectedBuilding(false);
    settle();
    EXPECT_TRUE(sim.pages.isOpen(kInfo));
    EXPECT_EQ(recordOf(mine)->upgrading, true);

    // the host allows neither start nor queue: still handed over, and the popups close
    auto other = build("titan_mine", {20, 10});
    recordOf(other)->upgradeAllowed = recordOf(other)->queueAllowed = false;
    sim.pages.closePopupFromScript();
    select(other);
    settle();
    openAndSettle(kInfo);
    ObjectBaseFunction::upgradeSelectedBuilding(true);
    settle();
    EXPECT_FALSE(sim.pages.isOpen(kInfo));
    EXPECT_FALSE(recordOf(other)->upgrading);
    EXPECT_TRUE(ObjectBaseFunction::upgradeBuilding(std::dynamic_pointer_cast<BaseBuilding>(other)));
}

TEST_F(ObjectBaseFunctionTest, NoSelectionOpensNothing) {
    const auto mark = sim.journal.mark();
    ObjectBaseFunction::upgradeSelectedBuilding(true);
    EXPECT_TRUE(openedSince(mark).empty());
    EXPECT_EQ(countSince(mark, "startUpgrade"), 0u);
}

// --- the queue offer --------------------------------------------------------------------------------------

TEST_F(ObjectBaseFunctionTest, TheQueueOffersYesQueuesRefreshesTheCountersAtOnceAndClosesAll) {
    auto mine = build("titan_mine", {10, 10});
    sim.state.resources[1] = 1000;
    sim.state.freeDrons = 0;
    sim.state.buildingQueueSlots = 1;
    select(mine);
    openAndSettle(kInfo);
    EXPECT_FALSE(ObjectBaseFunction::upgradeBuilding(mine));
    settle();
    ASSERT_TRUE(sim.pages.isOpen(PopupAddBuildingQueue::id));
    const auto yes = buffer().BufferYesNoDialog.yesCallback;
    ASSERT_TRUE(yes);

    // refused by the host: the offer stays
    recordOf(mine)->queueAllowed = false;
    yes();
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupAddBuildingQueue::id));
    EXPECT_EQ(sim.journal.count("queueUpgrade("), 0u);

    // accepted: queued, the counters at once, every popup closed
    recordOf(mine)->queueAllowed = true;
    sim.state.resources[1] = 1234;
    yes();
    EXPECT_EQ(sim.journal.count("queueUpgrade(" + std::to_string(recordOf(mine)->uid) + ")"), 1u);
    EXPECT_EQ(counter("EnergyButton"), "1,234");
    settle();
    EXPECT_FALSE(sim.pages.isOpen(PopupAddBuildingQueue::id));
    EXPECT_FALSE(sim.pages.isOpen(kInfo));
}

TEST_F(ObjectBaseFunctionTest, AQueueConfirmationLeftOverFromAGoneBuildingDoesNothing) {
    auto mine = build("titan_mine", {10, 10});
    sim.state.resources[1] = 1000;
    sim.state.freeDrons = 0;
    sim.state.buildingQueueSlots = 1;
    EXPECT_FALSE(ObjectBaseFunction::upgradeBuilding(mine));
    const auto yes = buffer().BufferYesNoDialog.yesCallback;
    const auto uid = recordOf(mine)->uid;
    mine->removeSelf();
    mine.reset();
    sim.frame(0.05);
    yes();
    EXPECT_EQ(sim.journal.count("queueUpgrade(" + std::to_string(uid) + ")"), 0u);
}

} // namespace
