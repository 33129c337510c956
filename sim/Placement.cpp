/*
 * Paints each footprint into a grid of cells, in list order, and stops at the first object that
 * leaves the map or meets a painted cell; the later of two overlapping objects is the one at
 * fault.
 */
#include "sim/Placement.h"

#include <cstdint>

#include "sim/SimGameState.h"

namespace sim {

std::optional<PlacementFault> placementFault(const std::vector<Placed>& objects, int width, int height,
                                             const std::function<std::string(std::size_t)>& nameOf) {
    const auto w = static_cast<std::size_t>(width);
    // each cell holds the number of the object on it, from 1 on
    std::vector<std::size_t> owner(w * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Placed& o = objects[i];
        const int side = SimTables::get().footprint(o.type);
        const int x0 = static_cast<int>(o.cell.x), y0 = static_cast<int>(o.cell.y);
        // Must come before the painting, which indexes `owner` unchecked: on a map 44 wide a side
        // of 3 fits at x = 41, since 44 > 44 is false, but not at 42.
        if (x0 < 0 || y0 < 0 || x0 + side > width || y0 + side > height)
            return PlacementFault{i, "covers " + std::to_string(side) + " x " + std::to_string(side) +
                                         " cells, which reach off the map"};
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                std::size_t& cell = owner[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
                if (cell != 0) return PlacementFault{i, "overlaps " + nameOf(cell - 1) + " at " + Vec2(x, y).toString()};
                cell = i + 1;
            }
    }
    return std::nullopt;
}

} // namespace sim
