// The page base: a page that says only its shape and its steps loads a base behind the loading
// overlay, fades in once, follows the root's size, hands a tap along one chain in order and leaves
// nothing behind; what comes after it has gone reaches nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/BaseObjectHooks.h"
#include "core/log.h"
#include "sim/Journal.h"
#include "sim/SimUI.h"
#include "ui/pages/BasePage.h"
#include "ui/objects/BuildingBaseUI.h"
#include "ui/pages/HUDFixture.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/Loading.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Everything the page does goes to the host's log, so the journal shows it in order with the rest.
class MiniPage : public BasePage {
public:
    static constexpr const char* id = "scripts/ui/MiniPage";

    MiniPage() : BasePage({.root = "MiniRoot", .actionBar = true, .sidePanel = true}) {}

    // As a server reply's callback is held: it reaches the page only while the page is open.
    std::function<void(int)> reply() { return action(&MiniPage::onReply); }

protected:
    void create(Vec2, const PageParams&) override {
        print("mini: create");
        ButtonsCallback["Screen.Own"] = [] { print("mini: own Own"); };
        ButtonsCallback["Screen.Shared"] = [] { print("mini: own Shared"); };
    }
    std::function<void()> afterLoading() override {
        return [] { print("mini: after loading"); };
    }
    void build() override {
        print("mini: build");
        for (const char* name : {"Own", "Shared", "Nobody"})
            mRootElement->addChild(UITools::createButton(name, "btn.png", 2, {40, 40}, {1, 1}, {1, 1}, {0, 0}));
        TutorialPanel::create(TutorialPanel::TutorialType::Base);
        TutorialPanel::setParent(mRootElement);
        // a world overlay's button table, which comes before the page's own
        game().state<BuildingBaseUI::State>().ButtonsCallback["Screen.Shared"] = [] { print("mini: overlay Shared"); };
    }
    void update(double) override { ++frames; }
    void teardown() override { print("mini: teardown"); }

private:
    void onReply(int value) { print("mini: reply " + std::to_string(value)); }

public:
    int frames = 0;
};

class Elsewhere : public Screen {
public:
    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams&) override {
        mRootElement = UITools::createRoot("ElsewhereRoot", 0, rootSize);
        return mRootElement;
    }
};

class BasePageTest : public HUDTest {
protected:
    void SetUp() override {
        HUDTest::SetUp();
        auto& screens = sim.game().state<ScreenRegistry>();
        screens.add(MiniPage::id, [] { return std::make_shared<MiniPage>(); });
        screens.add("scripts/ui/Elsewhere", [] { return std::make_shared<Elsewhere>(); });
    }
    std::shared_ptr<MiniPage> page() const { return std::dynamic_pointer_cast<MiniPage>(sim.pages.page()->screen); }
};

TEST_F(BasePageTest, APageLoadsItsBaseFadesInOnceAndFollowsTheRootSize) {
    sim.scene.loadOnFrame = false;
    sim.pages.gotoPageFromScript(MiniPage::id, 10000);
    sim.frame(kFrame);
    EXPECT_TRUE(sim.journal.inOrder({"opened(\"scripts/ui/MiniPage\")", "log: mini: create",
                                     "log: type not found (none, none, none, none, none). call default:  requestOwnDoruVizu()",
                                     "requestOwnDoruVizu()"}));
    // loading: the world runs, the page's own frame waits, the overlay covers "Screen"
    EXPECT_TRUE(sim.pages.gameUpdatedThisFrame());
    EXPECT_EQ(page()->frames, 0);
    ASSERT_TRUE(el("Screen.LoadingContainer"));
    sim.pages.resize({1000, 600});
    EXPECT_EQ(el("Screen")->size, (Vec2{1000, 600}));
    EXPECT_EQ(el("Screen.LoadingContainer")->size, (Vec2{1000, 600}));
    EXPECT_FALSE(el("Screen.HUDShadowImage"));

    sim.scene.loadOnFrame = true;
    sim.frames(2, kFrame);
    EXPECT_TRUE(sim.journal.inOrder({"log: mini: build", "pageFadeIn(0)", "log: mini: after loading", "pageFadeOut(0)"}));
    EXPECT_FALSE(el("Screen.LoadingContainer"));
    EXPECT_EQ(page()->frames, 2); // the base loads as a frame starts: both frames are the built page's
    EXPECT_EQ(el("Screen.HUDShadowImage")->size, (Vec2{1020, 620}));
    // a second fade end finds no overlay
    page()->onFadeInDone();
    EXPECT_EQ(sim.journal.count("pageFadeOut("), 1u);
    EXPECT_EQ(logCount("mini: after loading"), 1u);

    sim.pages.resize({1200, 700});
    EXPECT_EQ(el("Screen")->size, (Vec2{1200, 700}));
    EXPECT_EQ(el("Screen.HUDShadowImage")->size, (Vec2{1220, 720}));
    EXPECT_EQ(sim.game().state<UITools::State>().RootParam.size, (Vec2{1200, 700}));
    EXPECT_EQ(logCount("onChangeRootSize()"), 2u);
}

TEST_F(BasePageTest, ASplitPageHoldsScreenAndWorldUnderItsRootUntilItGoes) {
    sim.pages.gotoPageFromScript(MiniPage::id, 10000);
    const auto split = page();
    ASSERT_TRUE(split);
    EXPECT_EQ(split->mMainRootElement->getChild("Screen"), split->mRootElement);
    EXPECT_EQ(split->mMainRootElement->getChild("World"), split->mWorldRootElement);
    EXPECT_EQ(BasePage::find<MiniPage>(), split);
    sim.pages.resize({1024, 768});
    EXPECT_EQ(split->mRootElement->getSize(), Vec2(1024, 768));

    sim.pages.gotoPageFromScript("scripts/ui/Elsewhere", 10000); // the old page's tree goes with it
    sim.frame(kFrame);
    EXPECT_FALSE(split->mIsValid);
    EXPECT_FALSE(split->mMainRootElement || split->mRootElement || split->mWorldRootElement);
    EXPECT_FALSE(BasePage::find<MiniPage>());
}

TEST_F(BasePageTest, ATapGoesToTheTutorialThenToTheFirstTableHoldingItElseToTheSidePanel) {
    sim.pages.gotoPageFromScript(MiniPage::id, 10000);
    sim.frames(2, kFrame);
    struct Case {
        const char* path;
        std::vector<std::string> logs; // after the tutorial overlay's
    };
    const Case cases[] = {
        {"Screen.Own", {"mini: own Own"}},
        {"Screen.Shared", {"mini: overlay Shared"}},
        {"Screen.Nobody", {}}, // the side panel holds no action for it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(c.path));
        std::vector<std::string> expected{"TutorialPanel.buttonCallback(" + std::string(c.path).substr(7) + ")"};
        expected.insert(expected.end(), c.logs.begin(), c.logs.end());
        EXPECT_EQ(logsSince(mark), expected);
    }
}

TEST_F(BasePageTest, LeavingTearsEverythingDownAndALateReplyReachesNothing) {
    sim.pages.gotoPageFromScript(MiniPage::id, 10000);
    sim.frames(2, kFrame);
    auto reply = page()->reply();
    reply(1);
    EXPECT_EQ(logCount("mini: reply 1"), 1u);
    const auto root = sim::asSim(sim.pages.page()->root);

    const auto mark = sim.journal.mark();
    sim.pages.gotoPageFromScript("scripts/ui/Elsewhere", 10000);
    sim.frame(kFrame);
    EXPECT_TRUE(sim.journal.inOrder({"gameShutdown()", "log: mini: teardown",
                                     "log: TutorialPanel: removed", "closed(\"scripts/ui/MiniPage\")"}));
    EXPECT_EQ(countSince(mark, "gameShutdown("), 1u);
    EXPECT_FALSE(root->valid);
    EXPECT_FALSE(TutorialPanel::exists());

    // what arrives now finds no page: the reply, a resources-loaded report, a zoom gesture
    reply(2);
    objectHooks().onResourcesLoaded.call();
    sim.pages.cameraScaleEvent(0);
    EXPECT_EQ(logCount("mini: reply 2"), 0u);
    EXPECT_EQ(logCount("mini: build"), 1u);
    EXPECT_TRUE(objectHooks().onResourcesLoaded.empty());
}

} // namespace
