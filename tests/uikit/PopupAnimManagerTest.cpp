// The popup stack on a 1136 x 640 screen: poses, shifts, callbacks, input blocking and the step queue.

#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "uikit/ActionBarSlot.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

using namespace PopupAnimManager;

constexpr double W = 1136;

// The pose tables of the stack, for a popup at rest at `at` with size `s`.
PoseCheck depth(int d, Vec2 at, Vec2 s) {
    switch (d) {
    case 0: return {at, s, 1};
    case 1: return {{0.4 * W - 0.5 * s.x, 0.5 * at.y}, s * 0.5, 0.2};
    case 2: return {{0.45 * W - 0.2 * s.x, 0.2 * at.y}, s * 0.2, 0.1};
    default: return {{0.5 * W - 0.1 * s.x, 0.1 * at.y}, s * 0.1, 0};
    }
}

// The disabled state of the elements of a popup on the shared base, in a fixed order: Slider,
// BuyButton, its caption, CloseButton.
using Flags = std::vector<bool>;

class PopupAnimManagerTest : public UiTest {
protected:
    const Vec2 sizeA{610, 388}, sizeB{400, 300}, sizeC{200, 100}, sizeD{300, 200};
    const Vec2 atA = sizeA * -0.5, atB = sizeB * -0.5, atC = sizeC * -0.5, atD = sizeD * -0.5;

    void SetUp() override {
        addPage("TestPage");
        addPopup("A", sizeA);
        addPopup("B", sizeB);
        addPopup("C", sizeC);
        addPopup("D", sizeD);
        addBasePopup("P");
        openPage();
    }
    void openSettled(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            open(n);
            settle();
        }
    }
    int currentIndex() { return sim.game().state<PopupAnimManager::State>().CurrentPopupIndex; }
    Flags flagsOf(const std::string& name) {
        Flags out;
        for (const char* path : {"Slider", "BuyButton", "BuyButton.Text", "CloseButton"}) {
            auto e = elementIn(name, path);
            out.push_back(e && e->disabled);
        }
        return out;
    }
    bool allDisabled(const std::string& name) { return flagsOf(name) == Flags{true, true, true, true}; }
};

TEST_F(PopupAnimManagerTest, TwoPopupsShiftAndComeBack) {
    expectHostErrors(); // it checks the host's refusals itself
    open("A");
    auto a = rootOf("A");
    // it grows out of the left edge and takes no input meanwhile
    EXPECT_NEAR(a->position.x, -305 + (-W / 2 + 305) * (1 - 0.001 / 0.2), 1e-6);
    EXPECT_NEAR(a->scaledSize.x, 610 * 0.001 / 0.2, 1e-6);
    EXPECT_TRUE(a->disabled);
    EXPECT_FALSE(sim.pages.tap("CloseButton"));
    EXPECT_EQ(count("A shown"), 0);
    settle();
    expectPose(a, {atA, sizeA, 1}, "A at rest");
    EXPECT_FALSE(a->disabled);
    EXPECT_EQ(count("A shown"), 1);

    open("B");
    auto b = rootOf("B");
    sim.frame(0.1);
    EXPECT_TRUE(a->disabled);
    EXPECT_TRUE(b->disabled);
    sim.frame(0.1);
    expectPose(a, depth(1, atA, sizeA), "A one place down");
    EXPECT_NEAR(a->position.x + a->scaledSize.x + W / 2, 0.9 * W, 1e-6); // right edge at 90 %
    expectPose(b, {atB, sizeB, 1}, "B at rest");
    EXPECT_FALSE(a->disabled);
    EXPECT_FALSE(b->disabled);
    EXPECT_EQ(currentIndex(), 2);

    EXPECT_TRUE(sim.pages.tap("CloseButton")); // B closes itself
    sim.frame(0.1);
    EXPECT_TRUE(isOpen("B"));
    sim.frame(0.1);
    EXPECT_FALSE(isOpen("B"));
    EXPECT_EQ(count("B destroyed"), 1);
    expectPose(a, {atA, sizeA, 1}, "A back on top");
    EXPECT_EQ(count("A on top"), 1);
    EXPECT_EQ(count("B shown"), 1);
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 1);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"input: CloseButton is disabled"});
}

TEST_F(PopupAnimManagerTest, DeeperPopupsTakeTheirPoses) {
    openSettled({"A", "B", "C"});
    expectPose(rootOf("A"), depth(2, atA, sizeA), "A two down");
    expectPose(rootOf("B"), depth(1, atB, sizeB), "B one down");
    expectPose(rootOf("C"), {atC, sizeC, 1}, "C on top");

    openSettled({"D"});
    expectPose(rootOf("A"), depth(3, atA, sizeA), "A three down, at the right edge");
    EXPECT_NEAR(rootOf("A")->position.x + rootOf("A")->scaledSize.x, W / 2, 1e-6);
    expectPose(rootOf("B"), depth(2, atB, sizeB), "B two down");
    expectPose(rootOf("C"), depth(1, atC, sizeC), "C one down");

    // a fifth popup leaves the deepest at the pose of three places down
    addPopup("E", Vec2{100, 100});
    openSettled({"E"});
    expectPose(rootOf("A"), depth(3, atA, sizeA), "A four down");
    expectPose(rootOf("B"), depth(3, atB, sizeB), "B three down");

    // closing the top brings each one back a place
    sim.pages.tap("CloseButton");
    settle();
    expectPose(rootOf("A"), depth(3, atA, sizeA), "A back to three down");
    expectPose(rootOf("D"), {atD, sizeD, 1}, "D on top again");
    sim.pages.tap("CloseButton");
    settle();
    expectPose(rootOf("A"), depth(2, atA, sizeA), "A back to two down");
    expectPose(rootOf("B"), depth(1, atB, sizeB), "B back to one down");
    EXPECT_EQ(count("D on top"), 1);
    EXPECT_EQ(count("C on top"), 1);
    EXPECT_EQ(count("B on top"), 0);
}

TEST_F(PopupAnimManagerTest, HideWithoutShiftLeavesThePlaceToTheNext) {
    openSettled({"A", "B"});
    EXPECT_TRUE(hidePopupWithoutShift(rootOf("B")));
    settle();
    EXPECT_FALSE(isOpen("B"));
    expectPose(rootOf("A"), depth(1, atA, sizeA), "A stays aside");
    EXPECT_EQ(count("A on top"), 0);
    open("C");
    settle();
    expectPose(rootOf("A"), depth(1, atA, sizeA), "A still aside");
    expectPose(rootOf("C"), {atC, sizeC, 1}, "C in B's place");
    EXPECT_EQ(currentIndex(), 2);

    // the mark is used up: the next popup shifts again
    open("D");
    settle();
    expectPose(rootOf("A"), depth(2, atA, sizeA), "A two down");
}

TEST_F(PopupAnimManagerTest, HidingAPopupThatIsNotOpenChangesNothing) {
    openSettled({"A"});
    auto stray = UITools::createPopupRoot("Stray", 0, {10, 10});
    EXPECT_FALSE(hidePopup(stray));
    EXPECT_FALSE(hidePopup(nullptr));
    sim.frames(3, 0.1);
    EXPECT_TRUE(isOpen("A"));
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 0);
}

TEST_F(PopupAnimManagerTest, ReplaceThroughTheQueue) {
    openSettled({"A"});
    Queue::clearAllSteps();
    EXPECT_TRUE(hidePopup(rootOf("A")));
    Queue::addStep([] { game().host.pages->showPopupFromScript("scripts/ui/B", 15000); });
    sim.frame(0.1);
    EXPECT_TRUE(isOpen("A"));
    EXPECT_FALSE(isOpen("B"));
    sim.frame(0.1); // the hide ends: A goes, B comes in the same frame
    EXPECT_FALSE(isOpen("A"));
    EXPECT_TRUE(isOpen("B"));
    EXPECT_TRUE(sim.journal.inOrder({"closePopupFromScript", "closed(\"scripts/ui/A\")", "opened(\"scripts/ui/B\")"}));
    settle();
    expectPose(rootOf("B"), {atB, sizeB, 1}, "B at rest");
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(sim.game().state<PopupAnimManager::State>().Queue.curStepNum, 0); // the queue ran out when B arrived
}

TEST_F(PopupAnimManagerTest, HideAllClosesTopFirstThenRunsTheAddedStep) {
    openSettled({"A", "B", "C"});
    hideAll();
    Queue::addStep([] { game().host.pages->showPopupFromScript("scripts/ui/D", 15000); });
    settle();
    EXPECT_FALSE(isOpen("C"));
    EXPECT_TRUE(isOpen("B"));
    settle();
    EXPECT_FALSE(isOpen("B"));
    EXPECT_TRUE(isOpen("A"));
    EXPECT_FALSE(isOpen("D"));
    settle();
    EXPECT_FALSE(isOpen("A"));
    EXPECT_TRUE(isOpen("D"));
    EXPECT_TRUE(sim.journal.inOrder({"closed(\"scripts/ui/C\")", "closed(\"scripts/ui/B\")", "closed(\"scripts/ui/A\")",
                                     "opened(\"scripts/ui/D\")"}));
    settle();
    expectPose(rootOf("D"), {atD, sizeD, 1}, "D at rest");
    EXPECT_EQ(currentIndex(), 1);
}

TEST_F(PopupAnimManagerTest, HideAllWithNothingOpenWaitsForTheNextAnimation) {
    hideAll();
    EXPECT_TRUE(sim.game().state<PopupAnimManager::State>().Queue.array.empty());
    Queue::addStep([] { game().host.pages->showPopupFromScript("scripts/ui/B", 15000); });
    sim.frames(5, 0.1);
    EXPECT_FALSE(isOpen("B"));
    open("A");
    settle();
    EXPECT_TRUE(isOpen("B")); // ran when A's show ended
}

TEST_F(PopupAnimManagerTest, OpeningAPopupHidesAVisibleActionBar) {
    struct FakeBar : ObjectBaseUI::Bar {
        bool visible = true;
        std::vector<bool> hides;
        bool isVisible() override { return visible; }
        void hide(bool immediate) override {
            hides.push_back(immediate);
            visible = false;
        }
    };
    auto bar = std::make_shared<FakeBar>();
    sim.game().state<ObjectBaseUI::State>().loaded = bar;
    open("A");
    EXPECT_EQ(bar->hides, std::vector<bool>{true});
    EXPECT_TRUE(sim.game().state<UIBuffer::State>().BufferGameObjects.isNeedShowObjectUI);
    sim.game().state<UIBuffer::State>().BufferGameObjects.isNeedShowObjectUI = false;
    open("B"); // the bar is hidden already
    EXPECT_EQ(bar->hides.size(), 1u);
    EXPECT_FALSE(sim.game().state<UIBuffer::State>().BufferGameObjects.isNeedShowObjectUI);
}

TEST_F(PopupAnimManagerTest, TwoHidesInFlightEachRunTheirOwnCallbacks) {
    openSettled({"A", "B"});
    auto note = [this](std::string what) { return [log = events, what] { log->push_back(what); }; };
    EXPECT_TRUE(hidePopup(rootOf("B"), note("before B"), note("after B")));
    sim.frame(0.1);
    EXPECT_TRUE(hidePopup(rootOf("A"), note("before A"), note("after A")));
    sim.frames(4, 0.1);
    EXPECT_FALSE(isOpen("A"));
    EXPECT_FALSE(isOpen("B"));
    const std::vector<std::string> expected{"before B", "after B", "before A", "after A"};
    std::vector<std::string> seen;
    for (const auto& e : *events)
        if (e.starts_with("before") || e.starts_with("after")) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 2);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_FALSE(sim.journal.containsLog(" --- Error PopupAnimManager.remove()"));
}

TEST_F(PopupAnimManagerTest, AHideThatEndsBelowTheTopRenumbersThePopupsAbove) {
    openSettled({"A", "B", "C"});
    // a notice the stack does not know (a screen that is no Popup) lies on top: the host closes B
    // itself, not the notice and not C
    addPage("HostNotice");
    sim.pages.showPopupFromScript(idOf("HostNotice"), 25000);
    EXPECT_TRUE(hidePopup(rootOf("B")));
    settle();
    EXPECT_TRUE(sim.journal.containsLog(" --- Error PopupAnimManager.remove()"));
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_FALSE(isOpen("B"));
    EXPECT_TRUE(isOpen("HostNotice"));
    EXPECT_TRUE(isOpen("C"));
    EXPECT_EQ(sim.journal.count("closePopupFromScript("), 0);
    EXPECT_EQ(sim.journal.count("closePopupFromScriptWithRoot(\"B\")"), 1);

    open("D");
    settle();
    expectPose(rootOf("C"), depth(1, atC, sizeC), "C one down");
    expectPose(rootOf("A"), depth(2, atA, sizeA), "A two down");
    expectPose(rootOf("D"), {atD, sizeD, 1}, "D on top");
}

TEST_F(PopupAnimManagerTest, APageChangeStartsWithAnEmptyStack) {
    openSettled({"A", "B"});
    hidePopup(rootOf("B"));
    sim.frame(0.1);
    openPage(); // the host closes both popups with the old page
    sim.frames(3, 0.1);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(sim.journal.count("closePopupFromScript"), 0); // the stale hide closes nothing of the new page
    open("C");
    settle();
    expectPose(rootOf("C"), {atC, sizeC, 1}, "C alone");
    EXPECT_EQ(currentIndex(), 1);
}

// A popup the host closes without the stack's hide: those below come up a place as after a hide, back
// within a finger's reach, and the one back on top hears it.
TEST_F(PopupAnimManagerTest, PopupsBelowOneTheHostClosesComeBackToTheirPlaces) {
    openSettled({"A", "B", "C"});
    expectPose(rootOf("A"), depth(2, atA, sizeA), "A two places down");
    sim.pages.closePopupFromScript();
    settle();
    EXPECT_EQ(currentIndex(), 2);
    expectPose(rootOf("A"), depth(1, atA, sizeA), "A one place down");
    expectPose(rootOf("B"), {atB, sizeB, 1}, "B back on top");
    EXPECT_EQ(count("B on top"), 1);
    EXPECT_EQ(count("A on top"), 0);
    EXPECT_TRUE(sim.pages.tap("CloseButton"));
}

// P as built: the slider, the buy button and its caption disabled, the close button live.
const Flags asBuilt{true, true, true, false};

TEST_F(PopupAnimManagerTest, EveryAnimationGivesBackWhatThePopupDisabled) {
    expectHostErrors(); // it checks the host's refusals itself
    open("P");
    EXPECT_TRUE(allDisabled("P")) << "no input while it grows in";
    settle();
    EXPECT_EQ(flagsOf("P"), asBuilt) << "after the show";
    EXPECT_FALSE(sim.pages.tap("BuyButton"));
    EXPECT_EQ(count("P bought"), 0);

    open("A"); // P steps aside
    sim.frame(0.1);
    EXPECT_TRUE(allDisabled("P"));
    sim.frame(0.1);
    EXPECT_EQ(flagsOf("P"), asBuilt) << "after the shift aside";

    sim.pages.tap("CloseButton"); // A goes, P comes back to the top
    settle();
    EXPECT_EQ(count("P on top"), 1);
    EXPECT_EQ(flagsOf("P"), asBuilt) << "after the shift back";
    EXPECT_FALSE(sim.pages.tap("BuyButton"));
    EXPECT_EQ(count("P bought"), 0);

    Flags beforeClose;
    EXPECT_TRUE(hidePopup(rootOf("P"), [&] { beforeClose = flagsOf("P"); }));
    EXPECT_TRUE(allDisabled("P"));
    settle();
    EXPECT_EQ(beforeClose, asBuilt) << "at the end of the hide";
    EXPECT_FALSE(isOpen("P"));
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>(2, "input: BuyButton is disabled"));
}

TEST_F(PopupAnimManagerTest, WhatThePopupChangesWhileItMovesHoldsAfterwards) {
    open("P");
    sim.frame(0.1);
    // now affordable, and the close button locked, while it is still growing in
    UITools::setDisabled(elementIn("P", "BuyButton"), false);
    UITools::setDisabled(elementIn("P", "CloseButton"), true);
    EXPECT_TRUE(allDisabled("P")) << "the buy button waits for the end of the show";
    // a part added meanwhile takes no input either once the popup disables it
    auto late = UITools::createButton("Late", "btn.png", 2, {50, 50}, {0, 0}, {0, 0}, {0, 0});
    rootOf("P")->addChild(late);
    UITools::setDisabled(late, true);
    EXPECT_TRUE(elementIn("P", "Late")->disabled);
    sim.frame(0.1);
    EXPECT_EQ(flagsOf("P"), (Flags{true, false, false, true}));
    EXPECT_TRUE(elementIn("P", "Late")->disabled);
    EXPECT_TRUE(sim.pages.tap("BuyButton"));
    EXPECT_EQ(count("P bought"), 1);

    // the popup's last word on a subtree holds over what it said of a part of it before
    UITools::setDisabled(elementIn("P", "BuyButton.Text"), true);
    UITools::setDisabled(elementIn("P", "BuyButton"), false);
    open("A");
    settle();
    EXPECT_EQ(flagsOf("P"), (Flags{true, false, false, true}));
}

TEST_F(PopupAnimManagerTest, EveryShowSetsTheStrongestDarkeningBackTo08) {
    addPopup("Full", {{400, 300}, std::nullopt, true});
    auto picture = [this] { return sim::asSim(backgroundRoot()->getChild("BackgroundScaledBg"))->alpha; };
    openSettled({"Full"});
    EXPECT_DOUBLE_EQ(picture(), 1);
    sim.pages.tap("CloseButton");
    settle();
    EXPECT_EQ(picture(), 0);

    open("A");
    sim.frame(0.1);
    EXPECT_NEAR(picture(), 0.8 * 0.505, 1e-9);
    sim.frame(0.1);
    EXPECT_NEAR(picture(), 0.8 * 1.005, 1e-9);
    EXPECT_EQ(sim.render.minLayer, -2147483647) << "the base is drawn again and stays drawn";
}

TEST_F(PopupAnimManagerTest, ALongRunOfStepsThatMoveStraightOnDoesNotNest) {
    // as the steps of hideAll do for popups already gone
    constexpr int steps = 200000;
    int ran = 0;
    for (int i = 0; i < steps; ++i)
        Queue::addStep([&ran] {
            ++ran;
            Queue::nextStep();
        });
    Queue::nextStep();
    EXPECT_EQ(ran, steps);
    EXPECT_EQ(sim.game().state<PopupAnimManager::State>().Queue.curStepNum, 0);
    EXPECT_TRUE(sim.game().state<PopupAnimManager::State>().Queue.array.empty());

    // a step asked for from inside a step runs once that step has returned
    std::vector<std::string> order;
    Queue::addStep([&order] {
        Queue::nextStep();
        order.push_back("first");
    });
    Queue::addStep([&order] { order.push_back("second"); });
    Queue::nextStep();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

} // namespace
