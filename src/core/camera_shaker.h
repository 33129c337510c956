#pragma once

namespace starbase {
// Screen shake for explosions, through the host's shaker.

namespace camera_shaker {

// The four numbers pass to the host unchanged; the first shake sets the shaker up.
void shake(double a, double b, double strength, double d);

struct State {
    bool initialized = false;
};

} // namespace camera_shaker

} // namespace starbase
