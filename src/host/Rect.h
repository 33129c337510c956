#pragma once
// Axis-aligned rectangle of cells. Nothing enforces x1 <= x2 or y1 <= y2.

#include <algorithm>
#include <cmath>

#include "host/Vec2.h"

namespace starbase {

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    constexpr Rect() = default;
    constexpr Rect(double x1_, double y1_, double x2_, double y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

    // Grows to the union of both.
    void fitRect(const Rect& o) {
        x1 = std::min(x1, o.x1);
        y1 = std::min(y1, o.y1);
        x2 = std::max(x2, o.x2);
        y2 = std::max(y2, o.y2);
    }
    void move(Vec2 v) {
        x1 += v.x;
        x2 += v.x;
        y1 += v.y;
        y2 += v.y;
    }
    double width() const { return std::fabs(x2 - x1); }
    double height() const { return std::fabs(y2 - y1); }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace starbase
