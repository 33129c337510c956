/*
 * Drives the simulated host's pages, popups and input with scripted screens and compares what
 * those screens heard with exact lists of lines. A test registers a factory for a screen through
 * add and opens the screen through pages(); the TestScreen made then writes into one list shared
 * by the whole test. take() returns that list and empties it, so a check sees what came since the
 * last look, in order. The script hooks let a test ask for switches, closes and fades from inside
 * a callback, where the order matters most. Refused input is checked through the return value and
 * the journal's errors.
 */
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
    // A test fills in just the hooks it needs, and an empty one is skipped. build runs on the
    // fresh root, onCreated right after it and before the root is returned to the host; onClick
    // and onUpdated run after their line is in the list.
    struct Script {
        std::function<void(host::UIElement& root)> build = nullptr;
        std::function<void(const std::string& path)> onClick = nullptr;
        std::function<void()> onCreated = nullptr;
        std::function<void()> onUpdated = nullptr;
    };
    // The list comes as a shared pointer, so all screens of a test write into one sequence, which
    // is what makes the order between two screens visible.
    TestScreen(std::string name, std::shared_ptr<Lines> log, Script script)
        : name_(std::move(name)), log_(std::move(log)), script_(std::move(script)) {}

    // The create line is written first, so it stands before whatever build or onCreated cause. The
    // values come in the order kind, text1, number1, number2, text2.
    host::UIElementPtr onCreate(Vec2, const PageParams& p) override {
        log_->push_back(util::format("create %s %d '%s' %g %g '%s'", {name_, p.kind, p.text1, p.number1, p.number2, p.text2}));
        mIsValid = true;
        // the first screen made answers the page's fade
        if (auto& fade = game().state<PageEntries>().onFadeInDone; !fade) {
            // The handler holds its own copies of the list pointer and the name, not the screen,
            // so calling it never touches the screen object.
            fade = [log = log_, name = name_] { log->push_back("fadeIn " + name); };
            answersFade_ = true;
        }
        // The member is set before the hooks run, because build is handed the element it points
        // to.
        mRootElement = game().host.ui->create(name_, true);
        if (script_.build) script_.build(*mRootElement);
        if (script_.onCreated) script_.onCreated();
        return mRootElement;
    }
    // Clears the fade entry only if this screen filled it, so a closing popup leaves the page's
    // handler in place. On a switch the old page goes before the new one is made, so the new page
    // finds the entry empty and fills it.
    void onDestroy() override {
        mIsValid = false;
        if (answersFade_) game().state<PageEntries>().onFadeInDone.reset();
        log_->push_back("destroy " + name_);
    }
    void onUpdate(double) override {
        log_->push_back("update " + name_);
        // The hook may close popups, and as the update line is already written, their destroy
        // lines follow it.
        if (script_.onUpdated) script_.onUpdated();
    }
    bool onButtonClicked(const std::string& path) override {
        log_->push_back("click " + name_ + " " + path);
        if (script_.onClick) script_.onClick(path);
        return true;
    }
    // Text edits say what they hold when they finish.
    bool onCustomPropEvent(const std::string& path, int prop, int code, int) override {
        // Of the property events just the end of a text edit leaves a line; the others are
        // accepted silently. The text is read back from the element by its path, so the line shows
        // what the element holds, not what the event carried.
        if (prop == UIProp::TEXT_EDIT && code == EditEvents::EVENT_UID_FINISH_EDIT)
            log_->push_back("edited " + name_ + " " + path + " '" + mRootElement->getChildByPath(path)->textEdit().getText() + "'");
        return true;
    }
    void onCloseTopPopup() override { log_->push_back("closeTop " + name_); }

private:
    std::string name_;
    std::shared_ptr<Lines> log_;
    Script script_;
    // True in the screen whose handler was put into the empty fade entry; it decides who may clear
    // that entry.
    bool answersFade_ = false;
};

// An element a finger can land on: of a size, on the screen.
host::UIElementPtr child(host::UIElement& parent, const std::string& name) {
    // The size matters, because a tap on an element of no size is refused. The element is returned
    // so that a test can move, hide or fill it after it has joined its parent.
    auto e = game().host.ui->create(name, true);
    e->setSize({50, 50});
    parent.addChild(e);
    return e;
}

class SimPagesTest : public StandInTest {
protected:
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    sim::SimPages& pages() { return sim.pages; }

    // Registers "scripts/ui/<name>".
    std::string add(const std::string& name, TestScreen::Script script = {}) {
        // The factory keeps its own copies of the name, the list pointer and the script, so one id
        // can be opened many times and gives a new screen each time. The full id is returned for
        // the page calls, while the lines in the list carry the short name.
        const std::string id = "scripts/ui/" + name;
        sim.game().state<ScreenRegistry>().add(id, [name, l = log, script] { return std::make_shared<TestScreen>(name, l, script); });
        return id;
    }
    // What happened since the last look.
    Lines take() {
        // The list is emptied in place rather than replaced, because the open screens hold a
        // pointer to this same object.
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
    // The top screen is compared with what the registry finds for the id of the popup opened last,
    // the one on layer 25000.
    EXPECT_EQ(sim.pages.top(), sim.game().state<ScreenRegistry>().find(notice));
    take();

    pages().gotoPageFromScriptWithParam(pageB, 10000, 3, "base", 4, 5.5, "x");
    // Popups go in reverse order of opening, then the old page, and the new page is made after all
    // of them are gone. The numbers 4 and 5.5 are printed with %g, so 4 has no decimals.
    EXPECT_EQ(take(), (Lines{"destroy Notice", "destroy Low", "destroy PageA", "create PageB 3 'base' 4 5.5 'x'"}));
    EXPECT_TRUE(sim.pages.popups().empty());
    EXPECT_EQ(sim.pages.page()->id, pageB);
    EXPECT_TRUE(sim.journal.contains(R"(gotoPageFromScriptWithParam("scripts/ui/PageB", 10000, 3, "base", 4, 5.5, "x"))"));

    // The plain call gives no parameters, so the new page sees kind 0, empty texts and zeros, and
    // nothing of the "base" and 5.5 passed to the page before it.
    pages().gotoPageFromScript(pageA, 10000);
    EXPECT_EQ(take(), (Lines{"destroy PageB", "create PageA 0 '' 0 0 ''"}));
}

TEST_F(SimPagesTest, ClosingTheLastPopupTellsThePage) {
    const auto page = add("Page"), one = add("One"), two = add("Two");
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(one, 15000);
    pages().showPopupFromScript(two, 15000);
    take();

    // The first close leaves One open, so the page hears nothing. The second leaves no popup, and
    // the page is told after One has been destroyed.
    pages().closePopupFromScript(false);
    EXPECT_EQ(take(), (Lines{"destroy Two"}));
    pages().closePopupFromScript(false);
    EXPECT_EQ(take(), (Lines{"destroy One", "closeTop Page"}));
}

TEST_F(SimPagesTest, TransitionsAskedForInACallbackWaitUntilItReturns) {
    const auto other = add("Other"), last = add("Last"), page = add("Page");
    // The click asks for two switches and then writes which page is current. "still old" shows
    // that neither was carried out inside the callback.
    const auto popup = add("Popup", {.build = [](host::UIElement& root) { child(root, "go"); },
                                     .onClick = [&](const std::string&) {
                                         pages().gotoPageFromScript(other, 10000);
                                         pages().gotoPageFromScript(last, 10000);
                                         log->push_back(std::string("still ") + (sim.pages.page()->id == "scripts/ui/Page" ? "old" : "new"));
                                     }});
    add("Closer", {.build = [](host::UIElement& root) { child(root, "close"); },
                   .onClick = [&](const std::string&) {
                       // The close is asked for first and the popups are counted after it: with
                       // Popup and Closer open the count is still 2, because the close waits for
                       // the handler to return.
                       pages().closePopupFromScript(false);
                       log->push_back(util::format("popups %d", {sim.pages.popups().size()}));
                   }});
    pages().gotoPageFromScript(page, 10000);
    pages().showPopupFromScript(popup, 15000);
    pages().showPopupFromScript("scripts/ui/Closer", 15000);
    take();

    ASSERT_TRUE(sim.pages.tap("close"));
    EXPECT_EQ(take(), (Lines{"click Closer close", "popups 2", "destroy Closer"}));

    // Closer is gone by now, so Popup is the top screen and its "go" is found.
    ASSERT_TRUE(sim.pages.tap("go"));
    // the last of two switches wins; the first page is never made
    EXPECT_EQ(take(), (Lines{"click Popup go", "still old", "destroy Popup", "destroy Page", "create Last 0 '' 0 0 ''"}));
    // The replaced switch must leave no trace in the history either, so it was dropped and not run
    // and then left.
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
                                       // Here the second argument is true, while card below gets
                                       // false: card itself is refused, but its child card.live
                                       // still takes the tap.
                                       child(root, "off")->setDisabled(true, true);
                                       auto card = child(root, "card");
                                       card->setDisabled(true, false);
                                       child(*card, "live");
                                   }});
    // a touch wall swallows what lies below its layer, not what it carries or what lies above
    const auto walled = add("Walled", {.build = [](host::UIElement& root) {
                                           // Layers decide inside one screen: low on 1 is under
                                           // the wall on 5, high on 9 is over it, and onWall is
                                           // reached because the wall carries it.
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
    // Takes the short screen name, since that is what stands in the click line. The errors are
    // counted anew for each case: a refused tap must add exactly one error and no line, a tap that
    // lands one line and no error.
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

    // a shown touch wall in a popup above covers what lies under it in a popup below
    const auto cover = add("Cover", {.build = [](host::UIElement& root) { child(root, "wall")->touchWall(); }});
    pages().showPopupFromScript(walled, 15000);
    pages().showPopupFromScript(cover, 15000);
    // Within its own screen high is above the wall, as the check before showed, but Cover is a
    // higher popup and its wall wins over any layer below it.
    EXPECT_FALSE(sim.pages.tapIn(walled, "high"));
    // Hiding the wall while Cover stays open lets the same tap through, so it was the wall and not
    // the popup itself that covered it.
    sim::asSim(sim.pages.popups().back().root->getChild("wall"))->setVisible(false);
    EXPECT_TRUE(sim.pages.tapIn(walled, "high"));
    // a wall swallows only what it covers on the screen
    const auto placed = add("Placed", {.build = [](host::UIElement& root) {
                                           root.setSize({1136, 640});
                                           auto wall = child(root, "wall");
                                           wall->setLayer(5);
                                           wall->setSize({100, 100});
                                           // The wall now spans 500 to 600 both ways. under starts
                                           // at 550 and lies on it; beside spans 300 to 350 and is
                                           // clear of it.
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
                                       // With 2 as the horizontal anchor the position marks the
                                       // wall's right edge: a width of 400 placed at 500 covers x
                                       // 100 to 500.
                                       wall->setAnchor({2, 0});
                                       wall->setPosition({500, 100});
                                       wall->touchWall();
                                       // This drawn size is what counts. The 50 by 50 from child
                                       // would reach from 450 to 500 and miss under, whose centre
                                       // is at x 330.
                                       wall->setScaledSize({400, 100});
                                       for (auto [name, at] : {std::pair{"under", Vec2(300, 120)}, {"halfway", Vec2(480, 120)},
                                                               {"open", Vec2(520, 120)}}) {
                                           // The centres are at x 330, 510 and 550. halfway begins
                                           // at 480, over the wall, but its centre is past 500, so
                                           // the tap reaches it.
                                           auto e = child(root, name);
                                           e->setSize({60, 40});
                                           e->setPosition(at);
                                       }
                                   }});
    pages().gotoPageFromScript(hole, 10000);
    take();
    check("Hole", {{"under", false}, {"halfway", true}, {"open", true}});
}

// A finger lands on the element's centre on the screen: no tap, touch or drag reaches an element a
// finger cannot, and a click the host reports reaches one hidden or of no size, never one off the
// screen or under a higher screen.
TEST_F(SimPagesTest, InputLandsOnlyWhereAFingerCan) {
    expectHostErrors(); // it checks the host's refusals itself
    // The position is a corner, so the centre is the position plus half the size: for below, (0,
    // 640) plus (50, 36) gives (50, 676).
    auto placed = [](host::UIElement& root, const char* name, Vec2 size, Vec2 at) {
        auto e = child(root, name);
        e->setSize(size);
        e->setPosition(at);
        return e;
    };
    const auto page = add("Page", {.build = [&](host::UIElement& root) {
                                       root.setSize({1136, 640});
                                       placed(root, "ok", {50, 50}, {10, 10});
                                       placed(root, "hidden", {50, 50}, {10, 10})->setVisible(false);
                                       auto box = placed(root, "box", {50, 50}, {10, 10});
                                       placed(*box, "inner", {20, 20}, {0, 0});
                                       box->setVisible(false);
                                       placed(root, "flat", {50, 0}, {10, 10});
                                       placed(root, "empty", {0, 0}, {10, 10});
                                       placed(root, "below", {100, 72}, {0, 640});       // its centre at y 676
                                       placed(root, "right", {100, 40}, {1100, 10});     // its centre at x 1150
                                       placed(root, "left", {100, 40}, {-60, 10});       // at x -10
                                       // A centre exactly on the screen's corner still counts as
                                       // on the screen, so the bounds are inclusive.
                                       placed(root, "edge", {100, 40}, {1086, 620});     // at (1136, 640)
                                       auto zero = placed(root, "zero", {0, 0}, {300, 300}); // a parent of no size
                                       placed(*zero, "onZero", {40, 40}, {0, 0});
                                       auto far = placed(root, "far", {50, 50}, {0, 700}); // a child back on the screen
                                       // Its centre is at (20, 520), from 700 - 200 + 20. Each
                                       // element is judged by its own centre, so a parent off the
                                       // screen does not rule out its child.
                                       placed(*far, "back", {40, 40}, {0, -200});
                                       // These three have their centres at (520, 320), (720, 320)
                                       // and (920, 320), under the popup's button, picture and
                                       // hidden button in turn.
                                       placed(root, "underButton", {40, 40}, {500, 300});
                                       placed(root, "underPicture", {40, 40}, {700, 300});
                                       placed(root, "beside", {40, 40}, {900, 300});
                                   }});
    // a popup takes touches where its shown controls lie, not where its pictures do
    const auto popup = add("Popup", {.build = [&](host::UIElement& root) {
                                         root.setSize({1136, 640});
                                         placed(root, "button", {100, 100}, {480, 280})->button();
                                         placed(root, "picture", {100, 100}, {680, 280})->image();
                                         // This one lies over beside and is hidden, so it must not
                                         // take the touch from it.
                                         placed(root, "hiddenButton", {100, 100}, {880, 280})->button();
                                         root.getChild("hiddenButton")->setVisible(false);
                                     }});
    struct Case {
        const char* path;
        bool tap;   // a tap, a touch and a drag reach it
        bool click; // a click the host reports reaches it
        // The words the journal must hold after "input: " and the path; left empty and not read
        // where the tap lands.
        const char* refusal;
    };
    auto check = [&](const std::string& screen, std::initializer_list<Case> cases) {
        for (const auto& c : cases) {
            const auto errors = sim.journal.errors().size();
            EXPECT_EQ(sim.pages.tapIn(screen, c.path), c.tap) << c.path;
            EXPECT_EQ(sim.journal.errors().size(), errors + (c.tap ? 0 : 1)) << c.path;
            if (!c.tap) {
                EXPECT_EQ(sim.journal.errors().back(), std::string("input: ") + c.path + " " + c.refusal) << c.path;
            }
            if (!sim.pages.popups().empty()) continue; // a touch and a click go to the top screen
            EXPECT_EQ(sim.pages.touch(c.path), c.tap) << c.path;
            EXPECT_EQ(sim.pages.click(c.path), c.click) << c.path;
        }
        // The click lines are dropped here, because this test judges by return values and error
        // texts alone.
        take();
    };
    pages().gotoPageFromScript(page, 10000);
    sim.frame(1.0 / 30);
    check(page, {{"ok", true, true, ""},
                   {"hidden", false, true, "is hidden"},
                   {"box.inner", false, true, "is hidden"},
                   {"flat", false, true, "has no size"},
                   {"empty", false, true, "has no size"},
                   {"below", false, false, "lies off the screen: its centre at (50, 676)"},
                   {"right", false, false, "lies off the screen: its centre at (1150, 30)"},
                   {"left", false, false, "lies off the screen: its centre at (-10, 30)"},
                   {"edge", true, true, ""},
                   {"zero", false, true, "has no size"},
                   {"zero.onZero", true, true, ""},
                   {"far", false, false, "lies off the screen: its centre at (25, 725)"},
                   {"far.back", true, true, ""},
                   {"underButton", true, true, ""}});

    // over the page the background the host keeps under the popups takes every touch
    pages().showPopupFromScript(popup, 15000);
    sim.frame(1.0 / 30);
    // beside lies under no shown control of the popup and is still refused, so the background
    // covers the whole page and not just the places where controls are.
    check(page, {{"ok", false, false, "is under scripts/ui/PopupBackground"},
                   {"beside", false, false, "is under scripts/ui/PopupBackground"}});
    // a popup over a popup covers what its controls lie over
    pages().showPopupFromScript(popup, 15000);
    sim.frame(1.0 / 30);
    // The page's id is now open twice, as the page and as the third popup. The taps below go to
    // the popup, as on the page the background would refuse them.
    pages().showPopupFromScript(page, 15000);
    sim.frame(1.0 / 30);
    pages().showPopupFromScript(popup, 15000);
    sim.frame(1.0 / 30);
    // the page's screen, opened as the third popup, under the fourth
    ASSERT_EQ(sim.pages.popups().size(), 4u);
    ASSERT_EQ(sim.pages.popups()[2].id, page);
    const auto errors = sim.journal.errors().size();
    EXPECT_FALSE(sim.pages.tapIn(page, "underButton"));
    ASSERT_EQ(sim.journal.errors().size(), errors + 1);
    // The error names the screen that covers the element, here the fourth popup, and not the
    // background.
    EXPECT_EQ(sim.journal.errors().back(), "input: underButton is under scripts/ui/Popup");
    // Neither a picture nor a hidden button takes the touch, so what lies under them in the lower
    // popup stays reachable.
    EXPECT_TRUE(sim.pages.tapIn(page, "underPicture"));
    EXPECT_TRUE(sim.pages.tapIn(page, "beside"));
}

TEST_F(SimPagesTest, CheckerTogglesBeforeTheScreenHears) {
    const auto page = add("Page", {.build = [](host::UIElement& r) { child(r, "sound")->button().setMode(ButtonMode::CHECKER); },
                                   .onClick = [&](const std::string& path) {
                                       // The state is read inside the click handler, so "checked"
                                       // after the first tap shows that the button had toggled
                                       // before the screen was called.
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
    // The fade has length 0 and is asked for while the page is being created, yet its end is not
    // reported at once: it comes with the next frame, before the page's update.
    const auto page = add("Page", {.onCreated = [&] { pages().pageFadeIn(0); }});
    pages().gotoPageFromScript(page, 10000);
    EXPECT_EQ(take(), (Lines{"create Page 0 '' 0 0 ''"}));
    sim.frame(0.1);
    EXPECT_EQ(take(), (Lines{"fadeIn Page", "update Page"}));
    // A second frame shows that the end of the fade is reported once and not repeated.
    sim.frame(0.1);
    EXPECT_EQ(take(), (Lines{"update Page"}));
}

TEST_F(SimPagesTest, FrameUpdatesPageThenPopupsAndSkipsThoseClosedMeanwhile) {
    const auto low = add("Low"), top = add("Top");
    const auto page = add("Page", {.onUpdated = [&] {
                                       // The page is updated first and closes Top, which is
                                       // destroyed before its own turn, while Low is still
                                       // updated. The size test keeps the page from closing Low as
                                       // well on a later frame.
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
    // The return type is written out because a lambda that just throws would otherwise return void
    // and not fit a screen factory.
    sim.game().state<ScreenRegistry>().add("scripts/ui/Broken", []() -> ScreenPtr { throw ScriptError("cannot make Broken"); });
    const auto page = add("Page", {.build = [](host::UIElement& root) { child(root, "go"); },
                                   .onClick = [&](const std::string&) { pages().showPopupFromScript("scripts/ui/Broken", 15000); }});
    pages().gotoPageFromScript(page, 10000);
    // The popup is asked for in a click, so the factory throws while the host carries out the
    // waiting transition. The exception must end as a journal error and not reach the test.
    sim.pages.tap("go");
    EXPECT_TRUE(sim.journal.contains("error: host: cannot make Broken")) << sim.journal.dump();

    // A popup opened afterwards shows that the failed one did not block later transitions.
    pages().showPopupFromScript(good, 15000);
    EXPECT_TRUE(sim.pages.isOpen(good));
}

TEST_F(SimPagesTest, InputComesAfterPendingRemovals) {
    registerStandIn<StandInObject>("stand_in");
    const auto page = add("Page", {.build = [](host::UIElement& root) { child(root, "go"); }});
    pages().gotoPageFromScript(page, 10000);
    auto obj = create("stand_in");
    // No frame runs between this request and the tap, so the destroy line before the tap line
    // shows that the input itself carries out the waiting removal first.
    obj->removeSelf();
    sim.pages.tap("go");
    EXPECT_TRUE(sim.journal.inOrder({R"(removeSelf("stand_in"))", R"(destroy("stand_in"))", R"(tap("scripts/ui/Page", "go"))"}))
        << sim.journal.dump();
}

// A map object whose destroy runs the test's action.
class DestroyAction : public BaseObject {
public:
    using BaseObject::BaseObject;
    // The action runs before the base class's destroy, and an empty action is skipped.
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
    // All three screens have the same two elements, so a tap or an edit finds its path on
    // whichever screen is on top, and the line tells which one it was.
    const auto controls = [](host::UIElement& root) {
        child(root, "go");
        child(root, "name")->textEdit();
    };
    const auto page = add("Page", {.build = controls}), top = add("Top", {.build = controls}),
               later = add("Later", {.build = controls});
    struct Case {
        const char* what;
        std::function<void()> onDestroy;
        // The expected lines for a tap and for an edit; both begin with what the removal does to
        // the screens and end with the input on the screen then on top.
        Lines tapped, edited;
    };
    const Case cases[] = {
        {"a popup opens", [&] { pages().showPopupFromScript(later, 15000); },
         {"create Later 0 '' 0 0 ''", "click Later go"}, {"create Later 0 '' 0 0 ''", "edited Later name 'Ann'"}},
        {"the popup closes", [&] { pages().closePopupFromScript(false); },
         {"destroy Top", "closeTop Page", "click Page go"}, {"destroy Top", "closeTop Page", "edited Page name 'Ann'"}},
    };
    // Sets up Page with Top over it and one removal waiting. Going to the page again also closes
    // what the case before left open, and take() comes last so that the setup's own lines are not
    // compared.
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
        // The tap has used up the removal, so the whole setup is made again for the edit.
        doomed(c);
        EXPECT_TRUE(sim.pages.finishEdit("name", "Ann")) << c.what;
        EXPECT_EQ(take(), c.edited) << c.what;
    }
    // This stands before the refused tap below, which adds an error on purpose.
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();

    // an event for a screen that the removal closed is refused
    doomed(cases[1]);
    // Top was open when the tap was asked for, but the removal closes it before the screen is
    // looked up, so the named screen is no longer found.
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
    // An empty list means that neither Page nor Low was destroyed and no screen was made: the
    // refusal comes before anything is closed.
    EXPECT_TRUE(take().empty());
    // The whole error list is compared, so each of the three calls gives exactly one error, under
    // its own name.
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
    // The request is just kept for now: no step of the scene has been reached before a frame runs.
    EXPECT_EQ(sim.scene.requested(), "requestGuestDoruVizu(\"p7\")");
    EXPECT_EQ(sim.scene.step(), sim::SimScene::Step::none);
    take();

    sim.frame(0.05); // the load, then this frame runs the scene's follow-up, which asks for the fade
    EXPECT_EQ(sim.scene.step(), sim::SimScene::Step::afterSceneLoaded);
    EXPECT_FALSE(sim.scene.requested());
    EXPECT_TRUE(sim.journal.inOrder({"requestGuestDoruVizu", "pageFadeIn(0)"}));
    // The fade was asked for during this frame, so its end is not in the list yet; it comes with
    // the next frame, before the update.
    EXPECT_EQ(take(), Lines{"update Page"});
    sim.frame(0.05);
    EXPECT_EQ(take(), (Lines{"fadeIn Page", "update Page"}));

    // the host can hold a load back; a later request replaces an earlier one
    sim.scene.loadOnFrame = false;
    game().host.requests->requestOwnDoruVizu();
    game().host.requests->dev_requestMission("m1");
    sim.frame(0.05);
    EXPECT_EQ(sim.scene.requested(), "dev_requestMission(\"m1\")");
    // Loads by hand and names the step to stop at. The request is used up here too, as the empty
    // requested() shows.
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
    // The event sent before a page had filled the entry is in the journal as well, so three are
    // counted although the handler heard two.
    EXPECT_EQ(sim.journal.count("onCameraScaleEvent("), 3u);
}

} // namespace
