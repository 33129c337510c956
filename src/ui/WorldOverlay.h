#pragma once
// What every world overlay module shares: one container over the map, built in world space while the
// page has the toolkit's screen-space flag off, and added by the page under its "World" layer. Each
// module's elements over single map objects are its own.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace WorldOverlay {

struct State {
    host::UIElementPtr mElem;
};

// The container: 10 x 10 at (0, 0), anchor and align at the start corner unless an anchor is given.
host::UIElementPtr createContainer(const std::string& name, int layer, Vec2 anchor = {0, 0});

} // namespace WorldOverlay
