/*
 * Runs a looping alpha animation on two layers of a panel registered under a key in shared state.
 * createPanel builds the elements and stores the first segment of each timeline; updatePanel then
 * adds the frame time to the count in the panel's tag and lets advance move both layers along. A
 * registration lasts until removePanel or a new panel under the same key.
 */
#include "uikit/AssistPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "host/UIElement.h"
#include "uikit/UITools.h"

namespace starbase {

namespace AssistPanel {

// Both timelines begin and end on the same alpha, so the loop can restart without a jump.
const AnimInfo Layer1AnimInfo{{{0, 0}, {1.4, 0}, {2.1, 1}, {2.6, 1}, {3.3, 0}, {4, 0}}};
const AnimInfo Layer2AnimInfo{{{0, 1}, {0.6, 1}, {0.7, 0.6}, {0.8, 0.6}, {0.9, 1}, {1.3, 1}, {1.4, 0.6}, {1.5, 0.6},
                               {1.6, 1}, {3.6, 1}, {3.7, 0.6}, {3.8, 0.6}, {3.9, 1}, {4, 1}}};

namespace {

constexpr int kLoopMs = 4000;
constexpr const char* kLayerNames[] = {"AnimLayer_1", "AnimLayer_2"};

State& state() { return game().state<State>(); }

// Rounds instead of truncating, because a time such as 2.1 has no exact binary form and its
// product could land just below the whole millisecond.
int ms(double seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

Segment firstSegment(const AnimInfo& info) { return {info.timelineAlpha[0], info.timelineAlpha[1]}; }

void advance(Segment& segment, int elapsed, const AnimInfo& info, const host::UIElementPtr& layer) {
    if (elapsed >= ms(segment.end.time)) {
        // The next segment starts at the key where this one ended; with no later key the current
        // segment stays.
        if (auto next = getNextKey(segment.end.time, info.timelineAlpha)) segment = {segment.end, *next};
    }
    const Key& a = segment.start;
    const Key& b = segment.end;
    if (a.alpha == b.alpha || !layer) return;
    // At 1750 ms the first layer is between 1.4 s and 2.1 s: 350 / 700 gives 0.5, so its alpha is
    // 0.5. The divisor is not zero, since the next key is strictly later.
    const double share = double(elapsed - ms(a.time)) / double(ms(b.time) - ms(a.time));
    // a long frame passes one key only and would overshoot the segment
    layer->setAlpha(std::clamp(a.alpha + (b.alpha - a.alpha) * share, 0.0, 1.0), true);
}

} // namespace

host::UIElementPtr createPanel(const std::string& key, Vec2 anchor, Vec2 align, Vec2 position) {
    auto panel = UITools::createImage("AssistPanel", "helper_layer_1.png", 1, anchor, align, position);
    panel->setTag(0);
    auto glow = UITools::createImage(kLayerNames[0], "helper_layer_2.png", 1, {1, 1}, {1, 1}, {4, -8});
    glow->image().setBlendAdditive(true);
    // Has to match the first key: the opening segment is flat, and advance writes no alpha for a
    // flat segment.
    glow->setAlpha(0, true);
    panel->addChild(glow);
    auto dips = UITools::createImage(kLayerNames[1], "helper_layer_3.png", 2, {1, 1}, {1, 1}, {0, 0});
    dips->image().setBlendAdditive(true);
    panel->addChild(dips);

    state().Array[key] = Registration{panel, firstSegment(Layer1AnimInfo), firstSegment(Layer2AnimInfo)};
    updatePanel(key, 0);
    return panel;
}

void updatePanel(const std::string& key, double dt) {
    auto it = state().Array.find(key);
    if (it == state().Array.end()) return;
    Registration& r = it->second;
    // a popup's panel goes with its layout while the registration stays
    if (!r.panel || !r.panel->isValid()) return;

    int elapsed = r.panel->getTag() + UITools::wholeMilliseconds(dt);
    if (elapsed >= kLoopMs) {
        // The excess carries into the new round, so 3990 + 30 ms continues at 20 ms and the loop
        // keeps its pace.
        elapsed -= kLoopMs;
        r.layer1 = firstSegment(Layer1AnimInfo);
        r.layer2 = firstSegment(Layer2AnimInfo);
    }
    r.panel->setTag(elapsed);
    advance(r.layer1, elapsed, Layer1AnimInfo, r.panel->getChild(kLayerNames[0]));
    advance(r.layer2, elapsed, Layer2AnimInfo, r.panel->getChild(kLayerNames[1]));
}

void removePanel(const std::string& key) { state().Array.erase(key); }

std::optional<Key> getNextKey(double time, const std::vector<Key>& timeline) {
    std::optional<Key> best;
    // The whole list is scanned, so the keys need not be sorted; after the last key the result is
    // empty.
    for (const Key& k : timeline)
        if (ms(k.time) > ms(time) && (!best || k.time < best->time)) best = k;
    return best;
}

} // namespace AssistPanel

} // namespace starbase
