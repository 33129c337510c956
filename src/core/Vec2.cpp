/*
 * Vector length, rotation, text output and random offsets drawn from the Game's shared generator.
 */
#include "core/Vec2.h"

#include <cmath>
#include <random>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"

double Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::rotate(double a) const {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {x * c - y * s, x * s + y * c};
}

std::string Vec2::toString() const { return "(" + util::numberToString(x) + ", " + util::numberToString(y) + ")"; }

void Vec2::print() const { ::print("Vector(x=" + util::numberToString(x) + ",y=" + util::numberToString(y) + ")"); }

// Each offset spans its side around zero: w = 10 with a draw of 0.25 gives 2.5 - 5 = -2.5.
Vec2 getRandomOffsetVec2(double w, double h) {
    std::uniform_real_distribution<double> r(0.0, 1.0);
    auto& rng = game().random();
    const double r1 = r(rng);
    const double r2 = r(rng);
    return {r1 * w - w / 2, r2 * h - h / 2};
}
