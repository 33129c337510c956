#pragma once
// The host's 2D debug drawing: points drawn during its debug pass (EVENT_RENDER_DEBUG_DRAW_2D), in the
// colour and point size last set.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void debugDraw_setColor(double r, double g, double b, double a) = 0;
    virtual void debugDraw_setPointSize(double size) = 0;
    virtual void debugDraw_drawPoint2D(Vec2 px) = 0; // map pixels
};

} // namespace host

} // namespace starbase
