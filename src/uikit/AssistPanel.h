#pragma once
// The assistant picture beside the text of many popups, with two glow layers whose alpha follows a
// 4-second loop. Only a screen that updates its panel every frame gets the animation.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace AssistPanel {

struct Key {
    double time; // seconds, a multiple of 0.1
    double alpha;
};

struct AnimInfo {
    std::vector<Key> timelineAlpha;
};

inline constexpr double loopTime = 4;
extern const AnimInfo Layer1AnimInfo; // the slow glow
extern const AnimInfo Layer2AnimInfo; // three short dips

struct Segment {
    Key start;
    Key end;
};

struct Registration {
    host::UIElementPtr panel; // its tag holds the elapsed loop time in whole milliseconds
    Segment layer1;
    Segment layer2;
};

struct State {
    std::map<std::string, Registration> Array;
};

// Builds a panel for the caller's layout and registers it under the key, replacing an earlier one.
host::UIElementPtr createPanel(const std::string& key, Vec2 anchor, Vec2 align, Vec2 position);
// Advances the panel's loop; a key without a panel is ignored.
void updatePanel(const std::string& key, double dt);
// Forgets the registration; the element stays with its layout.
void removePanel(const std::string& key);
// The key of the timeline with the smallest time after the given time.
std::optional<Key> getNextKey(double time, const std::vector<Key>& timeline);

} // namespace AssistPanel

} // namespace starbase
