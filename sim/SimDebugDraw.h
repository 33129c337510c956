#pragma once
// The 2D debug pass of the simulated host: once a frame it fires EVENT_RENDER_DEBUG_DRAW_2D to the map
// objects that listen and keeps the points they drew.

#include <vector>

#include "host/DebugDraw.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimDebugDraw : public host::DebugDraw {
public:
    explicit SimDebugDraw(SimHost& h) : h_(h) {}
    void debugDraw_setColor(double r, double g, double b, double a) override;
    void debugDraw_setPointSize(double size) override;
    void debugDraw_drawPoint2D(Vec2 px) override;

    // --- driver and the host's view ---------------------------------------------------------------
    // The frame's pass: the points of the previous one are forgotten first.
    void pass();
    struct Colour {
        double r = 1, g = 1, b = 1, a = 1;
        bool operator==(const Colour&) const = default;
    };
    struct Point {
        Vec2 px;
        Colour colour;
        double size = 1;
    };
    std::vector<Point> points; // of the last pass
    Colour colour;
    double pointSize = 1;

private:
    SimHost& h_;
};

} // namespace sim
