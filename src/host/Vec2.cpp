/*
 * Turns numbers and vectors into text, and does the vector math that needs square roots or
 * trigonometry.
 */
#include "host/Vec2.h"

#include <cmath>
#include <cstdio>

namespace starbase {

std::string numberToString(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // The bound keeps the cast within long long; 3.0 gives "3", -0.0 gives "0", 1e15 falls through
    // to "1e+15".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

double Vec2::length() const { return std::sqrt(x * x + y * y); }

// A quarter turn (pi/2) takes (1, 0) to about (0, 1).
Vec2 Vec2::rotate(double a) const {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {x * c - y * s, x * s + y * c};
}

std::string Vec2::toString() const { return "(" + numberToString(x) + ", " + numberToString(y) + ")"; }

} // namespace starbase
