/*
 * Pulses are kept in the shared game state by key. Adding one records the element's current size,
 * and each update ages it and sets the size from that record, so steps don't accumulate. A pulse
 * is dropped after age 0.3 or once its element is invalid.
 */
#include "uikit/ResourceIconAnimManager.h"

#include <vector>

#include "core/Game.h"
#include "host/UIElement.h"

namespace starbase {

namespace ResourceIconAnimManager {

namespace {

constexpr double kGrowth = 0.1;

State& state() { return game().state<State>(); }

double scaleAt(double t) {
    // Rises from 1 to 1.1 at age 0.1, then falls: 1.05 at 0.2 and 1 at 0.3.
    if (t <= UpTime) return 1 + kGrowth * t / UpTime;
    return 1 + kGrowth * (1 - (t - UpTime) / DownTime);
}

} // namespace

void add(const std::string& key, const host::UIElementPtr& element) {
    if (!element) return;
    auto& pulses = state().Array;
    auto it = pulses.find(key);
    if (it == pulses.end()) {
        pulses[key] = Pulse{0, element, element->getSize()};
        return;
    }
    // The base size is not measured again, since mid-pulse the icon is enlarged.
    if (it->second.time >= BorderTime) it->second.time = 0;
}

void remove(const std::string& key) { state().Array.erase(key); }

void update(double dt) {
    auto& pulses = state().Array;
    // Erasing inside the loop would invalidate its iterator.
    std::vector<std::string> ended;
    for (auto& [key, pulse] : pulses) {
        // an icon whose page has gone is not touched again
        if (!pulse.element->isValid()) {
            ended.push_back(key);
            continue;
        }
        pulse.time += dt;
        if (pulse.time <= UpTime + DownTime) {
            pulse.element->setSize(pulse.baseSize * scaleAt(pulse.time));
            continue;
        }
        // The last step can overshoot the end, so the exact size is restored.
        pulse.element->setSize(pulse.baseSize);
        ended.push_back(key);
    }
    for (const auto& key : ended) pulses.erase(key);
}

void clear() { state().Array.clear(); }

} // namespace ResourceIconAnimManager

} // namespace starbase
