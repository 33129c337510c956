#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/log.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/BaseRequests.h"
#include "host/Pages.h"
#include "host/UIElement.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimScene.h"
#include "sim/SimUI.h"
#include "support/ObjectStandIns.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"
#include "uikit/Screen.h"

using namespace starbase;

namespace {

using Lines = std::vector<std::string>;

// A screen that writes what the host does to it into a shared list and runs the test's actions.
class TestScreen : public Screen {
public:
    struct Script {
        std::function<void(host::UIElement& root)> build = nullptr;
        std::function<void(const std::string& path)> onClick = nullptr;
        std::function<void()> onCreated = nullptr;
        std::function<void()> onUpdated = nullptr;
    };
    TestScreen(std::string name, std::shared_ptr<Lines> log, Script script)
        : name_(std::move(name)), log_(std::move(log)), script_(std::move(script)) {}

    host::UIElementPtr onCreate(Vec2, const PageParams& p) override {
        log_->push_back(util::format("create %s %d '%s' %g %g '%s'", {name_, p.kind, p.text1, p.number1, p.number2, p.text2}));
        mIsValid = true;
        mRootElement = game().host.ui->create(name_, true);
        if (script_.build) script_.build(*mRootElement);
        if (script_.onCreated) script_.onCreated();
        return mRootElement;
    }
    void onDestroy() override {
        mIsValid = false;
        log_->push_back("destroy " + name_);
    }
    void onUpdate(double) override {
        log_->push_back("update " + name_);
        if (script_.onUpdated) script_.onUpdated();
    }
    bool onButtonClicked(const std::string& path) override {
        log_->push_back("click " + name_ + " " + path);
        if (script_.onClick) script_.onClick(path);
        return true;
    }
    // Text edits say what they hold when they finish.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int) override {
        if (prop == UIProp::TEXT_EDIT && code == EditEvents::EVENT_UID_FINISH_EDIT)
            log_->push_back("edited " + name_ + " " + path + " '" + mRootElement->getChildByPath(path)->textEdit().getText() + "'");
        return true;
    }
    void onCloseTopPopup() override { log_->push_back("closeTop " + name_); }
    void onFadeInDone() override { log_->push_back("fadeIn " + name_); }

private:
    std::string name_;
    std::shared_ptr<Lines> log_;
    Script script_;
};

host::UIElementPtr child(host::UIElement& parent, const std::string& name) {
    auto e = game().host.ui->create(name, true);
    parent.addChild(e);
    return e;
}

class SimPagesTest : public StandInTest {
protected:
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    sim::SimPages& pages() { return sim.pages; }

    // Registers "scripts/ui/<name>".
    std::string add(const std::string& name, TestScreen::Script script = {}) {
        const std::string id = "scripts/ui/" + name;
        sim.game().state<ScreenRegistry>().add(id, [name, l = log, script] { return std::make_shared<TestScreen>(name, l, script); });
        return id;
    }
    // What happened since the last look.
    Lines take() {
        Lines out = *log;
        log->clear();
        return out;
    }
};

TEST_F(SimPagesTest, PageSwitchClosesPopupsTopFirstThenTheOldPage) {
    const auto pageA = add("PageA"), pageB = add("PageB"), low = add("Low"), notice = add("Notice");
    pages().gotoPageFromScript(pageA, 10000);
    pages().showPopupFromScript(low, 15000);
    pages().showPopupFromScript(notice, 25000);
    ASSERT_EQ(sim.pages.popups().size(), 2u);
    EXPECT_EQ(sim.pages.popups()[0].layer, 15000);
    EXPECT_EQ(sim.pages.popups()[1].layer, 25000);
    EXPECT_EQ(sim.pages.top(), sim.game().state<ScreenRegistry>().find(notice));
    take();

    pages().gotoPageFromScriptWithParam(pageB, 10000, 3, "base", 4, 5.5, "x");
    EXPECT_EQ(take(), (Lines{"destroy Notice", "destroy Low", "destroy PageA", "create PageB 3 'base' 4 5.5 'x'"}));
    EXPECT_TRUE(sim.pages.popups().empty());
    EXPECT_EQ(sim.pages.page()->id, pageB);
    EXPECT_TRUE(sim.journal.contains(R"(gotoPageFromScriptWithParam("scripts/ui/PageB", 10000, 3, "base", 4, 5.5, "x"))"));

    pages().gotoPageFromScript(pageA, 10000);
    EXPECT_EQ(take(), (Lines{"destroy PageB", "create PageA 0 '' 0 0 ''"}));
}

TEST_F(SimPagesTest, ClosingTheLastPopupTellsThePage) {
    const auto page = add("Page"), one = add("One"), two = add("Two");
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(one, 15000);
    pages().showPopupFromScript(two, 15000);
    take();

    pages().closePopupFromScript(false);
    EXPECT_EQ(take(), (Lines{"destroy Two"}));
    pages().closePopupFromScript(false);
    EXPECT_EQ(take(), (Lines{"destroy One", "closeTop Page"}));
}

TEST_F(SimPagesTest, TransitionsAskedForInACallbackWaitUntilItReturns) {
    const auto other = add("Other"), last = add("Last"), popup = add("Popup");
    const auto page = add("Page", {.build = [](host::UIElement& root) { child(root, "go"); },
                                   .onClick = [&](const std::string&) {
                                       pages().gotoPageFromScript(other, 10000);
                                       pages().gotoPageFromScript(last, 10000);
                                       log->push_back(std::string("still ") + (sim.pages.page()->id == "scripts/ui/Page" ? "old" : "new"));
                                   }});
    add("Closer", {.build = [](host::UIElement& root) { child(root, "close"); },
                   .onClick = [&](const std::string&) {
                       pages().closePopupFromScript(false);
                       log->push_back(util::format("popups %d", {sim.pages.popups().size()}));
                   }});
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(popup, 15000);
    pages().showPopupFromScript("scripts/ui/Closer", 15000);
    take();

    ASSERT_TRUE(sim.pages.tap("close"));
    EXPECT_EQ(take(), (Lines{"click Closer close", "popups 2", "destroy Closer"}));

    ASSERT_TRUE(sim.pages.tapIn(page, "go"));
    // the last of two switches wins; the first page is never made
    EXPECT_EQ(take(), (Lines{"click Page go", "still old", "destroy Popup", "destroy Page", "create Last 0 '' 0 0 ''"}));
    EXPECT_FALSE(util::contains(sim.pages.history(), other));
}

TEST_F(SimPagesTest, TapsReachOnlyShownEnabledUncoveredElements) {
    expectHostErrors(); // it checks the host's refusals itself
    const auto page = add("Page", {.build = [](host::UIElement& root) {
                                       child(root, "ok");
                                       child(root, "hidden")->setVisible(false);
                                       auto box = child(root, "box");
                                       child(*box, "inner");
                                       box->setVisible(false);
                                       child(root, "off")->setDisabled(true, true);
                                       auto card = child(root, "card");
                                       card->setDisabled(true, false);
                                       child(*card, "live");
                                   }});
    // a touch wall swallows what lies below its layer, not what it carries or what lies above
    const auto walled = add("Walled", {.build = [](host::UIElement& root) {
                                           child(root, "low")->setLayer(1);
                                           auto wall = child(root, "wall");
                                           wall->setLayer(5);
                                           wall->touchWall();
                                           child(*wall, "onWall");
                                           child(root, "high")->setLayer(9);
                                       }});
    struct Case {
        const char* path;
        bool reached;
    };
    auto check = [&](const std::string& name, std::initializer_list<Case> cases) {
        for (const auto& c : cases) {
            const auto errors = sim.journal.errors().size();
            EXPECT_EQ(sim.pages.tap(c.path), c.reached) << c.path;
            EXPECT_EQ(take(), c.reached ? Lines{"click " + name + " " + c.path} : Lines{}) << c.path;
            EXPECT_EQ(sim.journal.errors().size(), errors + (c.reached ? 0 : 1)) << c.path;
        }
    };
    pages().gotoPageFromScript(page, 10000);
    take();
    check("Page", {{"ok", true}, {"missing", false}, {"ok.missing", false}, {"hidden", false}, {"box.inner", false},
                   {"off", false}, {"card", false}, {"card.live", true}});
    pages().gotoPageFromScript(walled, 10000);
    take();
    check("Walled", {{"low", false}, {"wall.onWall", true}, {"high", true}});

    // a shown touch wall in a popup above covers the whole page
    const auto cover = add("Cover", {.build = [](host::UIElement& root) { child(root, "wall")->touchWall(); }});
    pages().showPopupFromScript(cover, 15000);
    EXPECT_FALSE(sim.pages.tapIn(walled, "high"));
    sim::asSim(sim.pages.popups().back().root->getChild("wall"))->setVisible(false);
    EXPECT_TRUE(sim.pages.tapIn(walled, "high"));
    // a wall swallows only what it covers on the screen
    const auto placed = add("Placed", {.build = [](host::UIElement& root) {
                                           root.setSize({1136, 640});
                                           auto wall = child(root, "wall");
                                           wall->setLayer(5);
                                           wall->setSize({100, 100});
                                           wall->setPosition({500, 500});
                                           wall->touchWall();
                                           for (auto [name, at] : {std::pair{"under", Vec2(550, 550)}, {"edge", Vec2(450, 450)},
                                                                   {"beside", Vec2(300, 300)}}) {
                                               auto e = child(root, name);
                                               e->setSize({50, 50});
                                               e->setPosition(at);
                                           }
                                       }});
    pages().gotoPageFromScript(placed, 10000);
    take();
    check("Placed", {{"under", false}, {"edge", false}, {"beside", true}});
    // a wall drawn at a scaled size, an edge of a hole, covers that size placed by its anchor, and swallows
    // the touch only where the finger lands, on the element's centre
    const auto hole = add("Hole", {.build = [](host::UIElement& root) {
                                       root.setSize({1136, 640});
                                       auto wall = child(root, "wall");
                                       wall->setLayer(5);
                                       wall->setAnchor({2, 0});
                                       wall->setPosition({500, 100});
                                       wall->touchWall();
                                       wall->setScaledSize({400, 100});
                                       for (auto [name, at] : {std::pair{"under", Vec2(300, 120)}, {"halfway", Vec2(480, 120)},
                                                               {"open", Vec2(520, 120)}}) {
                                           auto e = child(root, name);
                                           e->setSize({60, 40});
                                           e->setPosition(at);
                                       }
                                   }});
    pages().gotoPageFromScript(hole, 10000);
    take();
    check("Hole", {{"under", false}, {"halfway", true}, {"open", true}});
}

TEST_F(SimPagesTest, CheckerTogglesBeforeTheScreenHears) {
    const auto page = add("Page", {.build = [](host::UIElement& r) { child(r, "sound")->button().setMode(ButtonMode::CHECKER); },
                                   .onClick = [&](const std::string& path) {
                                       const bool checked = sim::asSim(sim.pages.page()->root->getChildByPath(path))->button().getChecked();
                                       log->push_back(checked ? "checked" : "unchecked");
                                   }});
    pages().gotoPageFromScript(page, 10000);
    take();
    sim.pages.tap("sound");
    sim.pages.tap("sound");
    EXPECT_EQ(take(), (Lines{"click Page sound", "checked", "click Page sound", "unchecked"}));
}

TEST_F(SimPagesTest, FadeInEndsOnTheNextFrame) {
    const auto page = add("Page", {.onCreated = [&] { pages().pageFadeIn(0); }});
    pages().gotoPageFromScript(page, 10000);
    EXPECT_EQ(take(), (Lines{"create Page 0 '' 0 0 ''"}));
    sim.frame(0.1);
    EXPECT_EQ(take(), (Lines{"fadeIn Page", "update Page"}));
    sim.frame(0.1);
    EXPECT_EQ(take(), (Lines{"update Page"}));
}

TEST_F(SimPagesTest, FrameUpdatesPageThenPopupsAndSkipsThoseClosedMeanwhile) {
    const auto low = add("Low"), top = add("Top");
    const auto page = add("Page", {.onUpdated = [&] {
                                       if (sim.pages.popups().size() == 2) pages().closePopupFromScript(false);
                                   }});
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(low, 15000);
    pages().showPopupFromScript(top, 15000);
    take();
    sim.frame(0.1);
    EXPECT_EQ(take(), (Lines{"update Page", "destroy Top", "update Low"}));
}

TEST_F(SimPagesTest, AThrowingScreenFactoryLeavesTheHostWorking) {
    expectHostErrors(); // it checks the host's refusals itself
    const auto good = add("Good");
    sim.game().state<ScreenRegistry>().add("scripts/ui/Broken", []() -> ScreenPtr { throw ScriptError("cannot make Broken"); });
    const auto page = add("Page", {.build = [](host::UIElement& root) { child(root, "go"); },
                                   .onClick = [&](const std::string&) { pages().showPopupFromScript("scripts/ui/Broken", 15000); }});
    pages().gotoPageFromScript(page, 10000);
    sim.pages.tap("go");
    EXPECT_TRUE(sim.journal.contains("error: host: cannot make Broken")) << sim.journal.dump();

    pages().showPopupFromScript(good, 15000);
    EXPECT_TRUE(sim.pages.isOpen(good));
}

TEST_F(SimPagesTest, InputComesAfterPendingRemovals) {
    registerStandIn<StandInObject>("stand_in");
    const auto page = add("Page", {.build = [](host::UIElement& root) { child(root, "go"); }});
    pages().gotoPageFromScript(page, 10000);
    auto obj = create("stand_in");
    obj->removeSelf();
    sim.pages.tap("go");
    EXPECT_TRUE(sim.journal.inOrder({R"(removeSelf("stand_in"))", R"(destroy("stand_in"))", R"(tap("scripts/ui/Page", "go"))"}))
        << sim.journal.dump();
}

// A map object whose destroy runs the test's action.
class DestroyAction : public BaseObject {
public:
    using BaseObject::BaseObject;
    void destroy() override {
        if (action) action();
        BaseObject::destroy();
    }
    std::function<void()> action;
};

// A removal that takes effect before an input event may open or close screens: the event goes to
// whatever is on top once it has.
TEST_F(SimPagesTest, InputFindsItsScreenOnlyAfterPendingRemovals) {
    expectHostErrors(); // it checks the host's refusals itself
    registerStandIn<DestroyAction>("doomed");
    const auto controls = [](host::UIElement& root) {
        child(root, "go");
        child(root, "name")->textEdit();
    };
    const auto page = add("Page", {.build = controls}), top = add("Top", {.build = controls}),
               later = add("Later", {.build = controls});
    struct Case {
        const char* what;
        std::function<void()> onDestroy;
        Lines tapped, edited;
    };
    const Case cases[] = {
        {"a popup opens", [&] { pages().showPopupFromScript(later, 15000); },
         {"create Later 0 '' 0 0 ''", "click Later go"}, {"create Later 0 '' 0 0 ''", "edited Later name 'Ann'"}},
        {"the popup closes", [&] { pages().closePopupFromScript(false); },
         {"destroy Top", "closeTop Page", "click Page go"}, {"destroy Top", "closeTop Page", "edited Page name 'Ann'"}},
    };
    auto doomed = [&](const Case& c) {
        pages().gotoPageFromScript(page, 10000);
        pages().showPopupFromScript(top, 15000);
        auto obj = create<DestroyAction>("doomed");
        obj->action = c.onDestroy;
        obj->removeSelf();
        take();
    };
    for (const auto& c : cases) {
        doomed(c);
        EXPECT_TRUE(sim.pages.tap("go")) << c.what;
        EXPECT_EQ(take(), c.tapped) << c.what;
        doomed(c);
        EXPECT_TRUE(sim.pages.finishEdit("name", "Ann")) << c.what;
        EXPECT_EQ(take(), c.edited) << c.what;
    }
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();

    // an event for a screen that the removal closed is refused
    doomed(cases[1]);
    EXPECT_FALSE(sim.pages.tapIn(top, "go"));
    EXPECT_TRUE(sim.journal.contains("error: input: no open screen for go")) << sim.journal.dump();
}

// Before, an identifier that no screen answers was recorded as opened, without a screen, and the page
// before it was gone.
TEST_F(SimPagesTest, AnIdentifierNoScreenAnswersIsRefusedAndWhatWasOpenStays) {
    expectHostErrors();
    const auto page = add("Page"), low = add("Low");
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(low, 15000);
    take();
    pages().gotoPageFromScript("scripts/ui/NotAScreen", 10000);
    pages().gotoPageFromScriptWithParam("scripts/ui/NotAScreen", 10000, 3, "", 0, 0, "");
    pages().showPopupFromScript("scripts/ui/NotAPopup", 15000);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(sim.journal.errors(), (std::vector<std::string>{
        "gotoPageFromScript: no screen answers scripts/ui/NotAScreen",
        "gotoPageFromScriptWithParam: no screen answers scripts/ui/NotAScreen",
        "showPopupFromScript: no screen answers scripts/ui/NotAPopup"}));
    EXPECT_EQ(sim.pages.page()->id, page);
    ASSERT_EQ(sim.pages.popups().size(), 1u);
    EXPECT_EQ(sim.pages.popups()[0].id, low);
    EXPECT_FALSE(sim.pages.isOpen("scripts/ui/NotAScreen"));
}

TEST_F(SimPagesTest, ABaseAskedForLoadsAtTheNextFrameAndFadesTheFrameAfter) {
    // a full page: it asks for its base and drives its world
    const auto page = add("Page", {.onCreated = [] { game().host.requests->requestGuestDoruVizu("p7"); },
                                   .onUpdated = [] { game().host.pages->gameUpdate(0.05); }});
    pages().gotoPageFromScript(page, 10000);
    EXPECT_TRUE(sim.journal.contains("requestGuestDoruVizu(\"p7\")"));
    EXPECT_EQ(sim.scene.requested(), "requestGuestDoruVizu(\"p7\")");
    EXPECT_EQ(sim.scene.step(), sim::SimScene::Step::none);
    take();

    sim.frame(0.05); // the load, then this frame runs the scene's follow-up, which asks for the fade
    EXPECT_EQ(sim.scene.step(), sim::SimScene::Step::afterSceneLoaded);
    EXPECT_FALSE(sim.scene.requested());
    EXPECT_TRUE(sim.journal.inOrder({"requestGuestDoruVizu", "pageFadeIn(0)"}));
    EXPECT_EQ(take(), Lines{"update Page"});
    sim.frame(0.05);
    EXPECT_EQ(take(), (Lines{"fadeIn Page", "update Page"}));

    // the host can hold a load back; a later request replaces an earlier one
    sim.scene.loadOnFrame = false;
    game().host.requests->requestOwnDoruVizu();
    game().host.requests->dev_requestMission("m1");
    sim.frame(0.05);
    EXPECT_EQ(sim.scene.requested(), "dev_requestMission(\"m1\")");
    sim.scene.loadRequested(sim::SimScene::Step::resourcesLoaded);
    EXPECT_EQ(sim.scene.step(), sim::SimScene::Step::resourcesLoaded);
    EXPECT_FALSE(sim.scene.requested());
}

TEST_F(SimPagesTest, TheZoomGestureReachesTheEntryOfTheCurrentPage) {
    std::vector<int> heard;
    sim.pages.cameraScaleEvent(0); // no page has put one in
    const auto page = add("Page", {.onCreated = [&] {
        game().state<PageEntries>().onCameraScaleEvent = [&](int event) { heard.push_back(event); };
    }});
    pages().gotoPageFromScript(page, 10000);
    sim.pages.cameraScaleEvent(1);
    sim.pages.cameraScaleEvent(0);
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(sim.journal.count("onCameraScaleEvent("), 3u);
}

} // namespace
