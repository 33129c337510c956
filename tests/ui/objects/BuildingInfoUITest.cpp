/*
 * Checks the tappable bubbles over buildings: a mine ready to be collected, and an upgrade waiting
 * in the queue. Bubbles are named Button_ plus a number, and a tap is routed by that path through
 * a callback table, so names, table entries and bubbles have to stay in step. Mines raise their
 * bubble from their own refresh, which is why the helper runs frames after building one. The queue
 * numbers come from the host's queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/mine/base_mine.h"
#include "sim/SimPages.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/pages/HUD.h"
#include "ui/objects/OverlayFixture.h"

using namespace starbase;

namespace {

class BuildingInfoUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
    std::vector<sim::SimElementPtr> bubbles() const { return overlay("BuildingInfoUIContainer"); }
    static std::string picture(const sim::SimElementPtr& bubble) {
        return bubble->buttonPart->pictures.at(ButtonState::NORMAL).picture;
    }
    static std::string number(const sim::SimElementPtr& bubble) {
        auto t = sim::asSim(bubble->getChild("Text"));
        // The marker keeps a bubble that has no text child apart from one whose text is empty.
        return t ? t->textPart->text : "<none>";
    }
    // A mine filled to its collect threshold reports itself at its next refresh.
    std::shared_ptr<BaseMine> readyMine(Vec2 cell, double collected = 100) {
        auto mine = build<BaseMine>("titan_mine", cell, [collected](sim::SimRecord& r) { r.collected = collected; });
        // 25 frames of 0.05 s are 1.25 s, enough for the mine to reach a refresh and report
        // itself.
        sim.frames(25, 0.05);
        return mine;
    }
};

TEST_F(BuildingInfoUITest, AReadyMinesBubbleIsRedWhileTheStoragesAreFull) {
    sim.state.resourceCapacity[0] = 5000;
    // The stock equals the capacity of 5000, so nothing more would fit and the bubble is red. At
    // 4000 there is room again and it turns green.
    sim.state.resources[0] = 5000;
    auto mine = readyMine({10, 10});
    ASSERT_EQ(bubbles().size(), 1u);
    const auto bubble = bubbles().front();
    EXPECT_EQ(bubble->name, "Button_0");
    EXPECT_EQ(picture(bubble), "hud_building_btn_info_red.png");
    EXPECT_EQ(sim::asSim(bubble->getChild("Icon"))->imagePart->picture, "icon_titan.png");
    EXPECT_EQ(sim::asSim(bubble->getChild("Icon"))->size, Vec2(62, 62));
    EXPECT_EQ(bubble->mapPoint({1, 2}), mine->getPosForHud());

    // the next resource refresh builds it again, green, with its number
    sim.state.resources[0] = 4000;
    hud()->updateResources(false);
    ASSERT_EQ(bubbles().size(), 1u);
    // The name is Button_0 both before and after, so only the old element's valid flag shows that
    // the bubble was rebuilt.
    EXPECT_FALSE(bubble->valid);
    EXPECT_EQ(bubbles().front()->name, "Button_0");
    EXPECT_EQ(picture(bubbles().front()), "hud_building_btn_info_green.png");
}

TEST_F(BuildingInfoUITest, QueuedUpgradesShowTheirPlaceInTheQueue) {
    std::vector<std::shared_ptr<BaseBuilding>> queued;
    for (double x : {4.0, 14.0, 24.0}) {
        auto b = build("headquarters", {x, 30}, [](sim::SimRecord& r) { r.maxLevel = 8; });
        // The record joins the queue before the state is set, because the place shown is looked up
        // there. The stray building below, which is flagged but not queued, shows 0 for that
        // reason.
        ASSERT_TRUE(recordOf(b)->queueUpgrade());
        b->setState(BuildStates::bsUpgrading); // as the host's queued-upgrade event does
        queued.push_back(b);
    }
    // flagged as queued by the host, but not in its queue
    auto stray = build("headquarters", {34, 30}, [](sim::SimRecord& r) { r.queuedUpgrade = true; });
    ASSERT_EQ(bubbles().size(), 4u);
    std::vector<std::string> numbers;
    for (const auto& bubble : bubbles()) {
        numbers.push_back(number(bubble));
        EXPECT_EQ(picture(bubble), "hud_building_btn_info_blue.png");
        EXPECT_TRUE(bubble->disabled);
        const auto icon = sim::asSim(bubble->getChild("Icon"));
        EXPECT_EQ(icon->imagePart->picture, "icon_qeueu.png");
        EXPECT_EQ(icon->size.x, 69);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "0"}));
    EXPECT_TRUE(overlay("BuildingProgressUIContainer").empty());

    // the first one starts: its bubble gives way to a plate, the others move up the queue
    recordOf(queued[0])->startQueuedUpgrade();
    queued[0]->onUpgradeStartedFromQueue();
    numbers.clear();
    for (const auto& bubble : bubbles()) numbers.push_back(number(bubble));
    // With the first building out of the queue, the former 2 and 3 become 1 and 2, while the stray
    // one keeps its 0.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(overlay("BuildingProgressUIContainer").size(), 1u);
}

TEST_F(BuildingInfoUITest, ATappedBubbleCollectsItsMine) {
    sim.state.resources[0] = 100;
    auto mine = readyMine({10, 10}, 300);
    ASSERT_EQ(bubbles().size(), 1u);
    ASSERT_TRUE(sim.pages.tap("World.BuildingInfoUIContainer.Button_0"));
    // The stock of 100 plus the 300 collected by the mine gives 400.
    EXPECT_EQ(sim.state.resources[0], 400);
    // once collected, the bubble goes
    EXPECT_TRUE(bubbles().empty());
    // The table entry has to go along with the bubble, or the path would still answer to a mine
    // already collected.
    EXPECT_TRUE(BuildingInfoUI::getButtonsCallback().empty());
}

TEST_F(BuildingInfoUITest, NumbersStartAgainAfterAThousandAndAReusedOnesTapReachesTheNewMineOnly) {
    sim.state.resources[0] = 100;
    auto first = readyMine({4, 10}, 300);
    auto other = build("headquarters", {20, 20});
    // The first mine took number 0 and these 999 pairs use up 1 to 999, so the next bubble starts
    // again at 0 while the first one is still there.
    for (int i = 1; i < 1000; ++i) {
        BuildingInfoUI::add(other);
        BuildingInfoUI::remove(*other);
    }
    auto second = readyMine({10, 30}, 200);
    ASSERT_EQ(bubbles().size(), 2u);
    EXPECT_EQ(bubbles()[0]->name, "Button_0");
    EXPECT_EQ(bubbles()[1]->name, "Button_0");

    // the old bubble goes: the path stays with the new one
    BuildingInfoUI::remove(*first);
    // Both bubbles used the same path. Had removing the first also dropped the entry now owned by
    // the second, this tap would collect nothing. Instead the stock goes from 100 to 300 with the
    // second mine's 200, and the first mine keeps its own 300.
    ASSERT_TRUE(sim.pages.tap("World.BuildingInfoUIContainer.Button_0"));
    EXPECT_EQ(sim.state.resources[0], 300);
    EXPECT_EQ(recordOf(first)->getCollected(), 300);
    EXPECT_TRUE(BuildingInfoUI::getButtonsCallback().empty());
}

TEST_F(BuildingInfoUITest, ABubbleOfAMineThatIsGoneTapsNothing) {
    auto mine = readyMine({10, 10}, 300);
    mine->removeSelf();
    sim.frame(0.05);
    // Drops the test's own pointer, so that it does not keep the mine alive when the bubble is
    // tapped.
    mine.reset();
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("World.BuildingInfoUIContainer.Button_0"));
    EXPECT_EQ(countSince(mark, "collectResources"), 0u);
    EXPECT_EQ(countSince(mark, "log: PanelCorporation"), 0u); // the table held the path
}

} // namespace
