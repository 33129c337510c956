#include "core/camera_shaker.h"

#include "core/Game.h"
#include "host/MapGrid.h"

namespace camera_shaker {

void shake(double a, double b, double strength, double d) {
    auto& grid = *game().host.grid;
    auto& s = game().state<State>();
    if (!s.initialized) {
        grid.shaker_init(grid.getVaryGameEffectsQueue());
        s.initialized = true;
    }
    grid.shaker_start(a, b, strength, d);
}

} // namespace camera_shaker
