#pragma once
// One placement rule for every base the simulated host loads, from a scenario or from a saved scene:
// each object's footprint lies on the map and no cell of it is another's. A base that breaks it would
// not be the one described, and what one run saves the next could not load.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Vec2.h"

using namespace starbase;

namespace sim {

struct Placed {
    std::string type;
    Vec2 cell;
};

struct PlacementFault {
    std::size_t index; // the first object that breaks the rule
    std::string what;  // "overlaps <name of the other> at (14, 20)", or "covers 8 x 8 cells, which reach off the map"
};

// The first fault of a base on a map of that size, naming another object by `nameOf` its index; none
// when every object keeps the rule.
std::optional<PlacementFault> placementFault(const std::vector<Placed>& objects, int width, int height,
                                             const std::function<std::string(std::size_t)>& nameOf);

} // namespace sim
