#pragma once

namespace starbase {
// The host gives unit ranges and speeds in tenths of a 2-cell step; these give cells and cells per second.

namespace params {
constexpr double convertRange(double x) { return x / 10 * 2; }
constexpr double convertSpeed(double x) { return x / 10 * 2; }
} // namespace params

} // namespace starbase
