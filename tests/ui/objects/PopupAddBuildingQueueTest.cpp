// The building-queue confirmation over an information popup, as the upgrade rule opens it when no drone
// is free: its fixed question, and the callbacks of BufferYesNoDialog read when a button is pressed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "ui/objects/PopupAddBuildingQueue.h"
#include "uikit/AssistPanel.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

// Drives the queue confirmation by taps, as a player reaches it: from an academy on the map to its
// information popup, and from there to the question. The fixture first makes a base with no free
// drone and one queue slot, and offerQueue walks the rest of the way, so it must run before
// anything is looked up inside the popup. The answers go through callbacks held in the game state,
// which the tests overwrite while the popup is open to see which one a press runs. After each
// press the tests check both popups, since some answers close one and some close both.
class PopupAddBuildingQueueTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        for (auto [key, text] : {std::pair{"BUILDING_QUEUE_HEADER", "Building queue"},
                                 {"BUILDING_QUEUE_DESCRIPTION", "Start it when a drone is free?"}, {"YES", "Yes"},
                                 {"NO", "No"}})
            say(key, text);
        openAndShow();
        sim.state.headquartersLevel = 5;
        sim.state.resources[resources::rtEnergy] = 5000;
        // Zero free drones with one queue slot is the situation offerQueue relies on: an upgrade
        // press then brings up the question.
        sim.state.freeDrons = 0;
        sim.state.buildingQueueSlots = 1;
    }

    // Returns a reference into the live game state, so an assignment through it changes what the
    // next press reads.
    UIBuffer::BufferYesNoDialogRecord& dialog() { return sim.game().state<UIBuffer::State>().BufferYesNoDialog; }
    bool queueOpen() const { return sim.pages.isOpen(PopupAddBuildingQueue::id); }
    bool infoOpen() const { return sim.pages.isOpen(PopupAcademyInformation::id); }
    // Searches by id because the information popup is open underneath at the same time; null when
    // the confirmation is closed.
    sim::SimElementPtr queueRoot() const {
        for (const auto& p : sim.pages.popups())
            if (p.id == PopupAddBuildingQueue::id) return sim::asSim(p.root);
        return nullptr;
    }
    // Paths start below the popup's root, without the root's own name. The result is null while
    // the popup is closed, so a test that dereferences it must have opened the popup first.
    sim::SimElementPtr at(const std::string& path) const {
        auto root = queueRoot();
        return root ? sim::asSim(root->getChildByPath(path)) : nullptr;
    }

    // The academy's upgrade popup, and its upgrade button pressed with every drone busy.
    std::shared_ptr<BaseBuilding> offerQueue() {
        auto academy = build("academy", {10, 10});
        select(academy);
        settle();
        // These checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. A failed step is therefore recorded and the walk goes on. Each settle runs 20
        // frames of 0.05, one second, before the next tap.
        EXPECT_TRUE(sim.pages.tap(std::string(kRow) + ".Wall_2.Button"));
        settle();
        EXPECT_TRUE(sim.pages.tap("Body.ParamScaledBg.UpgradeButton"));
        settle();
        EXPECT_TRUE(queueOpen());
        return academy;
    }
    // The callback holds its own copy of the shared pointer, so the list outlives any callback
    // left in the game state.
    std::function<void()> note(const std::string& what) {
        return [log = events_, what] { log->push_back(what); };
    }
    std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(PopupAddBuildingQueueTest, ShowsTheFixedQuestion) {
    offerQueue();
    auto root = queueRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "PopupAddBuildQueueRoot");
    EXPECT_EQ(root->size, Vec2(610, 388));
    EXPECT_EQ(at("Head")->size, Vec2(545, 86));
    EXPECT_EQ(at("Head.HeadText")->textPart->text, "Building queue");
    EXPECT_EQ(at("Head.HeadText")->textPart->color, 0xFF132651u);
    EXPECT_EQ(at("CloseButton")->size, Vec2(127, 67));
    EXPECT_EQ(at("Body")->size, Vec2(610, 251));
    // 388 - 70 = 318, which puts the top of the 251 high body at 67.
    EXPECT_EQ(at("Body")->localLT().y + 251, 388 - 70) << "its bottom 70 px above the root's";
    EXPECT_EQ(at("Body.Bkg")->size, Vec2(570, 211));
    EXPECT_EQ(at("Body.Bkg.StartText")->textPart->text, "Start it when a drone is free?");
    ASSERT_TRUE(at("Body.Bkg.AssistPanel"));
    EXPECT_EQ(sim.game().state<AssistPanel::State>().Array.at("PopupKickFromCorpRoot").panel, at("Body.Bkg.AssistPanel"));
    struct Button {
        const char* path;
        const char* picture;
        const char* caption;
        double x;
    };
    for (const Button& b : {Button{"YesButton", "popup_elem_btn_471_blue.png", "YES", -140},
                            Button{"NoButton", "popup_elem_btn_471_red.png", "NO", 140}}) {
        auto button = at(b.path);
        ASSERT_TRUE(button) << b.path;
        EXPECT_EQ(button->size, Vec2(236, 74)) << b.path;
        // The x offsets count from the middle of the 610 wide root: 305 - 140 = 165 for Yes and
        // 305 + 140 = 445 for No. That is 280 apart, leaving 44 between two buttons 236 wide.
        EXPECT_EQ(button->getPositionByAnchor(1, 1), Vec2(305 + b.x, 388)) << b.path << " on the bottom edge";
        EXPECT_EQ(button->buttonPart->pictures.at(ButtonState::NORMAL).picture, b.picture) << b.path;
        EXPECT_EQ(at(std::string(b.path) + ".ButtonText")->textPart->text, b.caption) << b.path;
        EXPECT_TRUE(sim.pages.touch(b.path));
        EXPECT_TRUE(at(std::string(b.path) + ".AddImage")->visible) << b.path;
        EXPECT_TRUE(sim.pages.untouch(b.path));
    }
}

TEST_F(PopupAddBuildingQueueTest, AnAcceptedYesQueuesRefreshesTheCountersAndClosesBothPopups) {
    auto academy = offerQueue();
    sim.state.resources[resources::rtEnergy] = 3000; // what the host took for it
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_EQ(sim.journal.count("queueUpgrade(" + std::to_string(recordOf(academy)->uid) + ")"), 1u);
    // Read before any settle, so the new figure must have been written during the press itself and
    // not by a later frame.
    EXPECT_EQ(counter("EnergyButton"), "3,000");
    settle();
    EXPECT_FALSE(queueOpen());
    EXPECT_FALSE(infoOpen());
    EXPECT_TRUE(recordOf(academy)->queuedUpgrade);
}

TEST_F(PopupAddBuildingQueueTest, ARefusedYesLeavesItOpenForAnotherPress) {
    auto academy = offerQueue();
    // Changed after the question has opened, so the refusal is met at the press and not when the
    // popup is offered.
    recordOf(academy)->queueAllowed = false;
    // The second round shows that a refusal leaves the button working and both popups in place.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(sim.pages.tap("YesButton"));
        settle();
        EXPECT_TRUE(queueOpen()) << press;
        EXPECT_TRUE(infoOpen()) << press;
    }
    EXPECT_EQ(sim.journal.count("queueUpgrade("), 0u);
}

TEST_F(PopupAddBuildingQueueTest, NoAndCloseCloseItAloneAndYesReadsItsCallbackAtThePress) {
    struct Case {
        const char* what;
        const char* path;
        bool withNo;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"No without a no callback only closes", "NoButton", false, {}},
        {"No runs the no callback", "NoButton", true, {"no"}},
        {"Close runs neither", "CloseButton", true, {}},
    };
    offerQueue();
    for (const auto& c : cases) {
        // The first case uses the popup that offerQueue opened; later ones find it closed by the
        // case before and open it again directly.
        if (!queueOpen()) {
            sim.pages.showPopupFromScript(PopupAddBuildingQueue::id, 15000);
            settle();
        }
        // Emptied in place, because callbacks already handed out write to this same list.
        events_->clear();
        dialog().yesCallback = note("yes");
        // With null the stored function is empty, and the press must still close the popup. Close
        // is tried with both callbacks set, so its empty list shows that neither ran.
        dialog().noCallback = c.withNo ? note("no") : nullptr;
        ASSERT_TRUE(sim.pages.tap(c.path)) << c.what;
        settle();
        EXPECT_EQ(*events_, c.ran) << c.what;
        EXPECT_FALSE(queueOpen()) << c.what;
        EXPECT_TRUE(infoOpen()) << c.what;
    }
    // Yes without a callback does nothing; with one written after the opening, runs that one
    sim.pages.showPopupFromScript(PopupAddBuildingQueue::id, 15000);
    settle();
    events_->clear();
    // Calling an empty std::function throws, so this press passes only if the callback is tested
    // first.
    dialog().yesCallback = nullptr;
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    dialog().yesCallback = note("written later");
    ASSERT_TRUE(sim.pages.tap("YesButton"));
    EXPECT_TRUE(sim.pages.tap("Body.Bkg.StartText"));
    settle();
    // One entry accounts for all three taps: the empty Yes and the tap on the text added nothing.
    EXPECT_EQ(*events_, std::vector<std::string>{"written later"});
    // Yes does not close the popup by itself here; after a callback that only takes a note it is
    // still open.
    EXPECT_TRUE(queueOpen());
}

} // namespace
