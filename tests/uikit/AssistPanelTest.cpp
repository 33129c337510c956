// The assistant panel: its elements, the two alpha timelines over the 4-second loop, long frames and
// keys without a panel.

#include "sim/Journal.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "uikit/AssistPanel.h"

using namespace starbase;

namespace {

constexpr const char* kKey = "TutorialPanel";

class AssistPanelTest : public UiTest {
protected:
    sim::SimElementPtr panel;
    void SetUp() override { panel = sim::asSim(AssistPanel::createPanel(kKey, {0, 1}, {0, 1}, {10, 0})); }
    double glow() const { return sim::asSim(panel->getChild("AnimLayer_1"))->alpha; }
    double dips() const { return sim::asSim(panel->getChild("AnimLayer_2"))->alpha; }
    void updates(int n, double dt) {
        for (int i = 0; i < n; ++i) AssistPanel::updatePanel(kKey, dt);
    }
};

TEST_F(AssistPanelTest, AFreshPanelShowsTheGlowHiddenAndTheDipsFull) {
    EXPECT_EQ(panel->name, "AssistPanel");
    EXPECT_EQ(panel->imagePart->picture, "helper_layer_1.png");
    EXPECT_EQ(panel->size, Vec2(64, 64)); // the picture's
    EXPECT_EQ(panel->position, Vec2(10, 0));
    EXPECT_EQ(panel->tag, 0);
    auto glowLayer = sim::asSim(panel->getChild("AnimLayer_1"));
    EXPECT_EQ(glowLayer->imagePart->picture, "helper_layer_2.png");
    EXPECT_EQ(glowLayer->position, Vec2(4, -8));
    EXPECT_TRUE(glowLayer->imagePart->additive);
    auto dipLayer = sim::asSim(panel->getChild("AnimLayer_2"));
    EXPECT_EQ(dipLayer->imagePart->picture, "helper_layer_3.png");
    EXPECT_EQ(dipLayer->layer, 2);
    EXPECT_TRUE(dipLayer->imagePart->additive);
    EXPECT_EQ(glow(), 0);
    EXPECT_EQ(dips(), 1);
}

TEST_F(AssistPanelTest, TheLoopAtTwentyUpdatesASecond) {
    // (time in ms, glow, dips); a layer holds its last value through a segment of equal alphas
    struct Sample {
        int ms;
        double glow, dips;
    };
    const Sample samples[] = {
        {600, 0, 1},           {650, 0, 0.8},           {700, 0, 0.8},  {800, 0, 0.6},  {850, 0, 0.8},
        {1400, 0, 0.8},        {1750, 0.5, 0.8},        {2050, 13.0 / 14, 0.8},
        {2300, 13.0 / 14, 0.8}, {2600, 1, 0.8},          {2950, 0.5, 0.8}, {3650, 1.0 / 14, 0.8},
        {3800, 1.0 / 14, 0.6}, {3950, 1.0 / 14, 0.8},   {4000, 1.0 / 14, 0.8},
    };
    int now = 0;
    for (const auto& s : samples) {
        updates((s.ms - now) / 50, 0.05);
        now = s.ms;
        EXPECT_NEAR(glow(), s.glow, 1e-9) << s.ms;
        EXPECT_NEAR(dips(), s.dips, 1e-9) << s.ms;
    }
    EXPECT_EQ(panel->tag, 0); // the loop starts again
}

TEST_F(AssistPanelTest, ALongFramePassesOneKeyAndKeepsAlphaInRange) {
    updates(1, 2.5);
    EXPECT_EQ(panel->tag, 2500);
    EXPECT_EQ(glow(), 1); // 0 + 1100 / 700 of a fade-in, held at full
    EXPECT_EQ(dips(), 0); // a dip overshot far below 0.6
    // the layers catch up one key per update
    for (int i = 0; i < 8; ++i) {
        updates(1, 0);
        EXPECT_GE(glow(), 0);
        EXPECT_LE(glow(), 1);
        EXPECT_GE(dips(), 0);
        EXPECT_LE(dips(), 1);
    }
    EXPECT_EQ(dips(), 1);
    EXPECT_EQ(glow(), 1);
    updates(1, 0.3); // 2800, back on the timeline: 2/7 into the fade-out
    EXPECT_NEAR(glow(), 1 - 200.0 / 700, 1e-9);
}

TEST_F(AssistPanelTest, TimeIsCountedInWholeMilliseconds) {
    updates(1, 0.0167);
    EXPECT_EQ(panel->tag, 16);
    updates(1, 0.29);
    EXPECT_EQ(panel->tag, 306);
    updates(1, 3.69);
    EXPECT_EQ(panel->tag, 3996);
    updates(1, 0.025); // crosses 4000 and carries the rest into the new loop
    EXPECT_EQ(panel->tag, 21);
}

TEST_F(AssistPanelTest, KeysWithoutAPanelAreIgnored) {
    AssistPanel::updatePanel("Nobody", 1);
    AssistPanel::removePanel(kKey);
    AssistPanel::updatePanel(kKey, 1);
    EXPECT_EQ(panel->tag, 0);

    // a newer panel under the key replaces the older one
    auto older = sim::asSim(AssistPanel::createPanel("Popup", {0, 0}, {0, 0}, {0, 0}));
    auto newer = sim::asSim(AssistPanel::createPanel("Popup", {0, 0}, {0, 0}, {0, 0}));
    AssistPanel::updatePanel("Popup", 0.5);
    EXPECT_EQ(older->tag, 0);
    EXPECT_EQ(newer->tag, 500);

    // a panel that went with its popup's layout is not touched
    sim.ui.remove(newer);
    AssistPanel::updatePanel("Popup", 0.5);

    const std::vector<AssistPanel::Key> timeline = AssistPanel::Layer1AnimInfo.timelineAlpha;
    EXPECT_EQ(AssistPanel::getNextKey(1.4, timeline)->time, 2.1);
    EXPECT_EQ(AssistPanel::getNextKey(1.5, timeline)->time, 2.1);
    EXPECT_FALSE(AssistPanel::getNextKey(4, timeline));
}

} // namespace
