/*
 * Passes a shake on to the host's shaker, which is first set up with its own effects queue,
 * guarded by a flag in the game's state.
 */
#include "core/camera_shaker.h"

#include "core/Game.h"
#include "host/Shaker.h"

namespace starbase {

namespace camera_shaker {

void shake(double a, double b, double strength, double d) {
    auto& shaker = *game().host.shaker;
    auto& s = game().state<State>();
    if (!s.initialized) {
        shaker.shaker_init(shaker.getVaryGameEffectsQueue());
        s.initialized = true;
    }
    shaker.shaker_start(a, b, strength, d);
}

} // namespace camera_shaker

} // namespace starbase
