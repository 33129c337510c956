/*
 * Puts test screens into the game's screen registry under prefixed ids, opens them through the
 * simulated page host and lets a test read back what happened. The popups write their events as
 * strings into one log that the fixture and the screens hold together, so a line stays readable
 * after its popup is gone. A test registers a name first, opens it, runs frames so that the show
 * and hide animations can advance, and then looks at the log or at elements found below the
 * popup's root.
 */
#pragma once
// Screens and helpers for the toolkit tests: popups of a given size that show through the popup stack
// and close through their "CloseButton", a bare page, and pose checks on the host's element tree.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/SimFixture.h"
#include "uikit/Popup.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/PopupBackground.h"
#include "uikit/Screen.h"
#include "uikit/UITools.h"

using namespace starbase;

using EventLog = std::shared_ptr<std::vector<std::string>>;

// The defaults describe a popup of 400 by 300 with no offset passed to its root and no request to
// the background, which is what addPopup uses when only a name is given.
struct PopupLook {
    Vec2 size{400, 300};
    std::optional<Vec2> offset = std::nullopt;
    bool fullOpacity = false;
};

class TestPopup : public Screen {
public:
    TestPopup(std::string name, PopupLook look, EventLog log) : name_(std::move(name)), look_(look), log_(std::move(log)) {}

    host::UIElementPtr onCreate(Vec2, const PageParams&) override {
        UITools::loadPopupAtlases();
        mRootElement = UITools::createPopupRoot(name_, 0, look_.size, look_.offset);
        mRootElement->addChild(UITools::createButton("CloseButton", "btn_close.png", 1, {50, 50}, {2, 0}, {2, 0}, {0, 0}));
        // The callback is kept in ButtonCallback, so a shared pointer in it would hold the screen
        // for as long as the entry exists. The weak one is locked at the tap, and a tap after the
        // screen has gone does nothing.
        std::weak_ptr<Screen> self = weak_from_this();
        ButtonCallback["CloseButton"] = [self] {
            if (auto s = self.lock()) PopupAnimManager::hidePopup(s->mRootElement);
        };
        mIsValid = true;
        // Both callbacks copy the log pointer and the name instead of using this, so they don't
        // depend on the popup being alive when the animation manager runs them.
        PopupAnimManager::showPopup(
            mRootElement, [log = log_, n = name_] { log->push_back(n + " shown"); },
            [log = log_, n = name_] { log->push_back(n + " on top"); });
        // When the registry finds no background the request is dropped without failing the test.
        if (look_.fullOpacity) {
            if (auto bg = game().state<ScreenRegistry>().find<PopupBackground>(PopupBackground::id)) bg->setFullOpacity(true);
        }
        return mRootElement;
    }

    // Balances the atlas load in onCreate, and leaves the base class to finish last.
    void onDestroy() override {
        log_->push_back(name_ + " destroyed");
        UITools::unloadPopupAtlases();
        Screen::onDestroy();
    }

private:
    std::string name_;
    PopupLook look_;
    EventLog log_;
};

// A popup on the shared base, as the shop and information popups are: a display-only slider, a "Buy"
// button it disables itself (not affordable), and its shown and back-on-top callbacks in the log.
class BasePopup : public Popup {
public:
    BasePopup(std::string name, bool withoutShift, EventLog log)
        : name_(std::move(name)), withoutShift_(withoutShift), log_(std::move(log)) {}

protected:
    // Makes no show call, unlike TestPopup: here the shown and on-top lines come from the
    // overrides below.
    void build(Vec2) override {
        mRootElement = UITools::createPopupRoot(name_, 0, {400, 300});
        addCloseButton();
        mRootElement->addChild(UITools::createSlider("Slider", SliderType::HORZ, "knob.png", "track.png", "", "", 2,
                                                     {200, 20}, {1, 1}, {1, 1}, {0, 0}));
        auto buy = createCaptionButton("BuyButton", "btn_buy.png", "BUY", {1, 2}, {1, 2}, {0, -20});
        mRootElement->addChild(buy);
        // The disabled button still gets a callback, so a tap that got through would leave a
        // "bought" line for the test to find.
        UITools::setDisabled(buy, true);
        ButtonCallback["BuyButton"] = [log = log_, n = name_] { log->push_back(n + " bought"); };
    }
    void onShown() override { log_->push_back(name_ + " shown"); }
    void onShiftTopCallback() override { log_->push_back(name_ + " on top"); }
    bool opensWithoutShift() override { return withoutShift_; }

private:
    std::string name_;
    bool withoutShift_;
    EventLog log_;
};

// A full page whose build is given by the test.
class TestPage : public Screen {
public:
    using Build = std::function<void(TestPage&, Vec2)>;
    explicit TestPage(Build build) : build_(std::move(build)) {}
    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams&) override {
        // The build function runs first and may make the root itself; a plain root of the page's
        // size is added only if there is none, so an empty build gives a bare page.
        if (build_) build_(*this, rootSize);
        if (!pathRoot()) mRootElement = UITools::createRoot("TestPageRoot", 0, rootSize);
        return pathRoot();
    }
    using Screen::pathRoot;

private:
    Build build_;
};

class UiTest : public SimTest {
protected:
    EventLog events = std::make_shared<std::vector<std::string>>();

    static std::string idOf(const std::string& name) { return "scripts/ui/" + name; }

    void addPopup(const std::string& name, PopupLook look = {}) {
        // The look and the name are captured by value and each call makes a new popup, so one
        // registration serves several openings, all writing to the same log.
        sim.game().state<ScreenRegistry>().add(idOf(name), [name, look, log = events] { return std::make_shared<TestPopup>(name, look, log); });
    }
    void addPopup(const std::string& name, Vec2 size) { addPopup(name, PopupLook{size, std::nullopt, false}); }
    void addBasePopup(const std::string& name, bool withoutShift = false) {
        sim.game().state<ScreenRegistry>().add(idOf(name), [name, withoutShift, log = events] {
            return std::make_shared<BasePopup>(name, withoutShift, log);
        });
    }
    void addPage(const std::string& name, TestPage::Build build = {}) {
        sim.game().state<ScreenRegistry>().add(idOf(name), [build] { return std::make_shared<TestPage>(build); });
    }
    void openPage(const std::string& name = "TestPage") { sim.pages.gotoPageFromScript(idOf(name), 10000); }
    void open(const std::string& name) { sim.pages.showPopupFromScript(idOf(name), 15000); }
    bool isOpen(const std::string& name) const { return sim.pages.isOpen(idOf(name)); }

    // Gives null when the popup isn't open, and the first match in the host's list if an id is
    // there twice.
    sim::SimElementPtr rootOf(const std::string& name) const {
        for (const auto& p : sim.pages.popups())
            if (p.id == idOf(name)) return sim::asSim(p.root);
        return nullptr;
    }
    // The element at the path below the root of an open popup.
    sim::SimElementPtr elementIn(const std::string& name, const std::string& path) const {
        auto root = rootOf(name);
        return root ? sim::asSim(root->getChildByPath(path)) : nullptr;
    }
    sim::SimElementPtr backgroundRoot() const {
        return sim.pages.background() ? sim::asSim(sim.pages.background()->root) : nullptr;
    }

    // One animation's length in frames of 0.1 s (the first step of 0.001 s comes with the start).
    void settle() { sim.frames(2, 0.1); }

    int count(const std::string& event) const {
        int n = 0;
        // Each exact match adds 1, so "A shown" doesn't count an entry "A shown again".
        for (const auto& e : *events) n += e == event;
        return n;
    }
};

struct PoseCheck {
    Vec2 position, scaledSize;
    double alpha;
};

inline void expectPose(const sim::SimElementPtr& e, const PoseCheck& p, const std::string& what) {
    // A missing element ends only this helper, before its fields are read; the calling test goes
    // on to its next line.
    ASSERT_TRUE(e) << what;
    EXPECT_NEAR(e->position.x, p.position.x, 1e-6) << what;
    EXPECT_NEAR(e->position.y, p.position.y, 1e-6) << what;
    EXPECT_NEAR(e->scaledSize.x, p.scaledSize.x, 1e-6) << what;
    EXPECT_NEAR(e->scaledSize.y, p.scaledSize.y, 1e-6) << what;
    EXPECT_NEAR(e->alphaRate, p.alpha, 1e-6) << what;
}
