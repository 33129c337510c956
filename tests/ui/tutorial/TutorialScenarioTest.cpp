// The base tutorial walked on the own-base page from the first milestone to its end: the milestones in
// order, the defence step's marines, the select and banner steps over real buildings, and the end; and
// walked again by the player's own taps, each hole over the control its step asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "core/objects.h"
#include "host/GameTables.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "ui/battle/BattleHUD.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "units/base_army.h"

using namespace starbase;

namespace {

class TutorialScenarioTest : public OverlayTest {
protected:
    static int step() {
        const auto& o = game().state<TutorialPanel::State>().overlay;
        return o ? o->mTutorialStep : 0;
    }
    std::vector<std::shared_ptr<BaseArmy>> marines() const {
        std::vector<std::shared_ptr<BaseArmy>> out;
        for (const auto& o : objects::getObjects())
            if (o && o->getType() == "space_marine" && o->isAlive()) out.push_back(std::dynamic_pointer_cast<BaseArmy>(o));
        return out;
    }
    sim::SimElementPtr overlayPart(const std::string& path) const { return el("Screen.TutorialPanel." + path); }
};

TEST_F(TutorialScenarioTest, ABaseRunReportsEachMilestoneOnceInOrderAndEndsTheOverlay) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 1;
    openAndShow();
    ASSERT_TRUE(TutorialPanel::exists());
    ASSERT_EQ(step(), 1);
    build("headquarters", {20, 20});
    build("command_center", {30, 12});
    expectHostErrors(); // the confirm steps run here without a building being placed

    int guard = 0;
    while (TutorialPanel::exists() && ++guard < 100) {
        const int now = step();
        if (now == 1 || now == 21) {
            sim.frames(31, kFrame); // their 1 s timer
        } else if (now == 2 || now == 11) {
            ASSERT_TRUE(overlayPart("Button")->visible) << now;
            ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.Button")) << now;
        } else if (now == 12) {
            sim.frames(50, kFrame); // both marines land
            auto landed = marines();
            ASSERT_EQ(landed.size(), 2u);
            landed[0]->receiveDamage(1e9);
            sim.frames(40, kFrame);
            EXPECT_EQ(step(), 12) << "a marine still lives";
            landed[1]->receiveDamage(1e9);
            sim.frames(25, kFrame);
            EXPECT_EQ(step(), 12) << "the step comes 1 s after the last one falls";
            sim.frames(8, kFrame);
            EXPECT_EQ(step(), 13);
        } else {
            TutorialPanel::nextStep();
        }
        if (step() == 2) {
            EXPECT_TRUE(overlayPart("BuildingsBanner.Banner_1")) << "the headquarters' banner";
        }
        if (step() == 22) {
            EXPECT_TRUE(overlayPart("Wall_4")->visible) << "the hole over the command centre";
            EXPECT_EQ(TutorialPanel::animCurrent(1), TutorialPanel::AnimType::BOTTOM_LEFT);
        }
    }
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.journal.inOrder({"completeCurrentStep(2)", "completeCurrentStep(3)", "completeCurrentStep(4)",
                                     "completeCurrentStep(5)", "completeCurrentStep(6)", "completeCurrentStep(7)",
                                     "setCompleted(true)"}));
    EXPECT_EQ(sim.journal.count("completeCurrentStep"), 6u);
    EXPECT_EQ(sim.state.tutorialStep, 7);
    EXPECT_TRUE(sim.state.tutorialCompleted);
    EXPECT_FALSE(sim.state.cameraFrozen);
    EXPECT_EQ(sim.materials.count("tutorial_0"), 0);
    EXPECT_FALSE(el("Screen.TutorialPanel"));
    for (const auto& e : sim.journal.errors())
        EXPECT_NE(e.find("confirmBuildContent"), std::string::npos) << "only the confirm steps' log lines: " << e;

    // a new loading starts from the start values
    TutorialPanel::create(TutorialPanel::TutorialType::Base);
    const auto& fresh = *game().state<TutorialPanel::State>().overlay;
    EXPECT_EQ(fresh.mTutorialStep, 0);
    EXPECT_EQ(fresh.directions, (std::array<int, TutorialPanel::HandCount>{1, 1, -1, -1, -1, -1, 1}));
    EXPECT_FALSE(fresh.mIsDelay);
    TutorialPanel::destroy();
}

// The player walks the base tutorial by taps on the screens it shows. At each step with a hole the
// control it asks for stands in the gap: its centre (where the finger lands) and, but where the hole is
// computed from its corner, its whole box are open, and the walls close in on it, covering the screen
// 40 px beyond each of its edges; its hand stands beside it; then the tap goes through the walls.
TEST_F(TutorialScenarioTest, EachHoleOfTheBaseRunLiesOverTheControlItsStepAsksFor) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 1;
    sim.state.buildsWhenBought = true;
    sim.state.resources[0] = sim.state.resources[1] = 4000;
    sim.state.resourceCapacity[0] = sim.state.resourceCapacity[1] = 5000;
    sim.state.crystals = 500;
    for (auto [type, cell] : {std::pair{"headquarters", Vec2{14, 14}}, {"command_center", {20, 8}}, {"dron_pod", {6, 6}},
                              {"titan_mine", {22, 20}}, {"star_port", {6, 20}}})
        sim.state.scene.push_back({type, cell, type == std::string("headquarters") ? 2 : 1});
    openAndShow();
    ASSERT_EQ(step(), 1);

    constexpr const char* kShop = "Screen.LeftButtonsGroup.ButtonBottom";
    constexpr const char* kSecondCard = "Body.ScrollCon.Scroller._container.ItemButton_2";
    constexpr const char* kConfirm = "World.BuildingBaseUIContainer.ButtonsContainer.ConfirmButton";
    constexpr const char* kFinishNow = "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button";
    struct Hole {
        int step;
        const char* control; // on the top screen
        bool whole = true;   // the gap opens all of it; a hole computed from its corner opens a part
    };
    const Hole holes[] = {
        {3, kShop}, {5, "Body.TypeButton_5"}, {7, kSecondCard}, {9, kConfirm, false}, {10, kFinishNow},
        {13, kShop}, {15, "Body.TypeButton_4"}, {17, kSecondCard}, {19, kConfirm, false}, {20, kFinishNow},
        {23, "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_4.Button"}, {25, "Body.Unit_1.UnitEnableButton"},
        {26, "Body.FinishScaledBg.FinishButton"}, {27, "CloseButton"}, {29, "Screen.RightButtonsGroup.ButtonBottom"},
        {31, "Body.MapPanel.PathScroller._container.Path.SelectElem.BattleButton", false},
    };
    auto walled = [&](Vec2 p) {
        const auto& o = game().state<TutorialPanel::State>().overlay;
        for (int n = 1; n <= 4; ++n) {
            auto wall = sim::asSim(o->mRootElement->getChild("Wall_" + std::to_string(n)));
            if (!wall || !wall->shownOnScreen()) continue;
            const auto [from, to] = wall->touchBox();
            if (from.x <= p.x && p.x <= to.x && from.y <= p.y && p.y <= to.y) return true;
        }
        return false;
    };
    auto topElement = [&](const std::string& path) {
        const auto& popups = sim.pages.popups();
        const auto& root = popups.empty() ? sim.pages.page()->root : popups.back().root;
        return sim::asSim(root->getChildByPath(path));
    };
    // the step after the one acted on, once it shows and the screen's own animations have come to rest
    auto waitFor = [&](int n) {
        for (int i = 0; i < 120 && step() < n && TutorialPanel::exists(); ++i) sim.frame(kFrame);
        sim.frames(20, kFrame);
        return step();
    };
    std::size_t next = 0;
    for (int n = 1; n <= 32 && TutorialPanel::exists(); ++n) {
        n = waitFor(n);
        if (next < std::size(holes) && holes[next].step == n) {
            const auto& hole = holes[next++];
            auto control = topElement(hole.control);
            ASSERT_TRUE(control) << n << " " << hole.control;
            const auto [from, to] = control->screenBox();
            const Vec2 centre = (from + to) / 2, screen = sim.state.screenSize;
            EXPECT_FALSE(walled(centre)) << "step " << n << ": " << hole.control << " at " << centre.toString();
            for (Vec2 corner : {from + Vec2{1, 1}, Vec2{to.x - 1, from.y + 1}, Vec2{from.x + 1, to.y - 1}, to - Vec2{1, 1}})
                EXPECT_TRUE(!hole.whole || !walled(corner)) << "step " << n << ": " << hole.control << " walled at " << corner.toString();
            // its hand points at it from beside it
            auto hand = sim::asSim(game().state<TutorialPanel::State>().overlay->mRootElement->getChild(
                std::string(TutorialPanel::animCurrent(1))));
            ASSERT_TRUE(hand) << "step " << n;
            const auto [handFrom, handTo] = hand->screenBox();
            const Vec2 h = (handFrom + handTo) / 2;
            const double dx = std::max({from.x - h.x, h.x - to.x, 0.0}), dy = std::max({from.y - h.y, h.y - to.y, 0.0});
            EXPECT_TRUE((dx > 0 || dy > 0) && dx <= 80 && dy <= 80) << "step " << n << ": the hand at " << h.toString();
            for (Vec2 beyond : {Vec2{from.x - 40, centre.y}, Vec2{to.x + 40, centre.y}, Vec2{centre.x, from.y - 40},
                                Vec2{centre.x, to.y + 40}}) {
                const bool onScreen = beyond.x >= 0 && beyond.x <= screen.x && beyond.y >= 0 && beyond.y <= screen.y;
                EXPECT_TRUE(!onScreen || walled(beyond)) << "step " << n << ": the gap reaches " << beyond.toString();
            }
            if (n == 25) {
                // the starport's room filled by a held press
                ASSERT_TRUE(sim.pages.touch(hole.control));
                for (int i = 0; i < 200 && step() == 25; ++i) sim.frame(kFrame);
                if (control->shownOnScreen()) sim.pages.untouch(hole.control); // a full starport hides it
                continue;
            }
            ASSERT_TRUE(sim.pages.tap(hole.control)) << "step " << n << ": " << sim.journal.errors().back();
        } else if (n == 12) {
            sim.frames(60, kFrame); // both marines land
            for (auto& marine : marines()) marine->receiveDamage(1e9);
        } else if (n == 22) {
            select(objects::getObjectByUID(sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btCommandCenter, 0)->uid));
        } else if (overlayPart("Button") && overlayPart("Button")->shownOnScreen()) {
            ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.Button")) << n;
        }
    }
    EXPECT_EQ(next, std::size(holes));
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.state.tutorialCompleted);
    EXPECT_TRUE(sim.pages.isOpen(BattleHUD::id)) << "the first mission starts";
}

TEST_F(TutorialScenarioTest, ASkipDuringTheDefenceStepLandsNoMarine) {
    sim.state.tutorialActive = true;
    sim.state.tutorialStep = 4;
    sim.state.canSkipTutorial = true;
    openAndShow();
    ASSERT_EQ(step(), 11);
    ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.Button"));
    ASSERT_EQ(step(), 12);
    ASSERT_TRUE(sim.pages.tap("Screen.TutorialPanel.SkipButton"));
    EXPECT_FALSE(TutorialPanel::exists());
    EXPECT_TRUE(sim.pages.isOpen(ScreenIds::HUD)) << "the own base stays";
    sim.frames(90, kFrame);
    EXPECT_TRUE(marines().empty());
}

} // namespace
