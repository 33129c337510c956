#pragma once
// A short pulse on a resource counter's icon when the counter changes: the icon grows by 10 % and
// shrinks back. The page that shows the counters advances the pulses from its onUpdate and clears
// them when it closes.

#include <map>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace ResourceIconAnimManager {

inline constexpr double UpTime = 0.1;
inline constexpr double DownTime = 0.2;
inline constexpr double BorderTime = 0.2; // from this age a new change restarts the pulse

struct Pulse {
    double time = 0;
    host::UIElementPtr element;
    Vec2 baseSize; // the element's size when the pulse was first registered
};

struct State {
    std::map<std::string, Pulse> Array; // by key, such as "TitanButton.Icon"
};

// Starts or restarts the pulse under the key.
void add(const std::string& key, const host::UIElementPtr& element);
// Drops the pulse under the key; the element keeps the size it has.
void remove(const std::string& key);
void update(double dt);
// Drops every pulse: the pages share keys, and a closed page's icons are gone.
void clear();

} // namespace ResourceIconAnimManager

} // namespace starbase
