// The counter icon pulse: its shape, changes absorbed by a young pulse, restarts, and pages that close
// with pulses running.

#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "uikit/ResourceIconAnimManager.h"

using namespace starbase;

namespace {

namespace Pulse = ResourceIconAnimManager;
constexpr const char* kKey = "TitanButton.Icon";

// A page with one counter icon that pulses it on a change and clears its pulses when it closes.
class CounterPage : public Screen {
public:
    host::UIElementPtr onCreate(Vec2 rootSize, const PageParams&) override {
        mRootElement = UITools::createRoot("CounterPage", 0, rootSize);
        icon = UITools::createImage("Icon", "hud_titan_icon.png", 1, {1, 1}, {1, 1}, {0, 0});
        icon->setSize({40, 40});
        mRootElement->addChild(icon);
        mIsValid = true;
        return mRootElement;
    }
    void onUpdate(double dt) override { Pulse::update(dt); }
    void onDestroy() override {
        Pulse::clear();
        Screen::onDestroy();
    }
    void counterChanged() { Pulse::add(kKey, icon); }
    host::UIElementPtr icon;
};

class ResourceIconAnimManagerTest : public UiTest {
protected:
    sim::SimElementPtr icon;
    void SetUp() override {
        icon = sim::asSim(UITools::createImage("Icon", "hud_titan_icon.png", 1, {0, 0}, {0, 0}, {0, 0}));
        icon->setSize({40, 40});
        for (const char* id : {"A", "B"})
            sim.game().state<ScreenRegistry>().add(idOf(id), [] { return std::make_shared<CounterPage>(); });
    }
    void step(double dt) { Pulse::update(dt); }
    std::shared_ptr<CounterPage> page() const { return std::dynamic_pointer_cast<CounterPage>(sim.pages.page()->screen); }
};

TEST_F(ResourceIconAnimManagerTest, TheIconGrowsByATenthAndShrinksBack) {
    Pulse::add(kKey, icon);
    const std::pair<double, double> frames[] = {{0.05, 42}, {0.05, 44}, {0.1, 42}, {0.05, 41}, {0.05, 40}, {0.05, 40}};
    for (auto [dt, side] : frames) {
        step(dt);
        EXPECT_NEAR(icon->size.x, side, 1e-9);
        EXPECT_NEAR(icon->size.y, side, 1e-9);
    }
    EXPECT_EQ(icon->size, Vec2(40, 40)); // exactly the base
    EXPECT_TRUE(sim.game().state<ResourceIconAnimManager::State>().Array.empty());
}

TEST_F(ResourceIconAnimManagerTest, AYoungPulseAbsorbsAChangeAndAnOlderOneRestarts) {
    Pulse::add(kKey, icon);
    step(0.1);
    Pulse::add(kKey, icon); // 0.1 s old: absorbed
    step(0.1);
    EXPECT_NEAR(icon->size.x, 42, 1e-9);
    Pulse::add(kKey, icon); // 0.2 s old: restarts from the base size
    step(0.05);
    EXPECT_NEAR(icon->size.x, 42, 1e-9);
    step(0.05);
    EXPECT_NEAR(icon->size.x, 44, 1e-9);

    Pulse::remove(kKey); // dropped where it stands
    step(0.1);
    EXPECT_NEAR(icon->size.x, 44, 1e-9);
    Pulse::remove("Nothing");
}

TEST_F(ResourceIconAnimManagerTest, ALongUpdateEndsThePulseAtOnce) {
    Pulse::add(kKey, icon);
    step(1);
    EXPECT_EQ(icon->size, Vec2(40, 40));
    EXPECT_TRUE(sim.game().state<ResourceIconAnimManager::State>().Array.empty());
    // the next change starts from the icon's size as it is now
    icon->setSize({50, 50});
    Pulse::add(kKey, icon);
    step(0.1);
    EXPECT_NEAR(icon->size.x, 55, 1e-9);
}

TEST_F(ResourceIconAnimManagerTest, APageThatClosesTakesItsPulsesWithIt) {
    openPage("A");
    page()->counterChanged();
    sim.frame(0.05);
    auto first = sim::asSim(page()->icon);
    EXPECT_NEAR(first->size.x, 42, 1e-9);

    openPage("B"); // the same key on the next page, at once
    page()->counterChanged();
    sim.frame(0.05);
    EXPECT_NEAR(sim::asSim(page()->icon)->size.x, 42, 1e-9);
    EXPECT_FALSE(first->valid);
}

TEST_F(ResourceIconAnimManagerTest, AnIconRemovedUnderARunningPulseIsNotTouched) {
    Pulse::add(kKey, icon);
    Pulse::add("EnergyButton.Icon", nullptr); // nothing to pulse
    step(0.05);
    sim.ui.remove(icon);
    step(0.05);
    EXPECT_TRUE(sim.game().state<ResourceIconAnimManager::State>().Array.empty());
}

} // namespace
