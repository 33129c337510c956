#pragma once
// Two-number vector value: cells, map pixels, sizes and directions.

#include <string>

namespace starbase {

struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2() = default;
    constexpr explicit Vec2(double x_) : x(x_) {}
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    constexpr bool operator==(const Vec2& o) const = default;

    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    double length() const;
    Vec2 rotate(double radians) const;

    std::string toString() const; // "(x, y)"
};

// Plain decimal form of a number, as the values print: integers without a fraction, others with up to
// 14 digits.
std::string numberToString(double v);

} // namespace starbase
