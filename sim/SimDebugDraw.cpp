/*
 * Collects the debug points drawn in one pass, stamping each with the colour and size last set.
 * Those two settings survive pass(), so a listener that sets neither draws with what was left
 * before.
 */
#include "sim/SimDebugDraw.h"

#include "host/events.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

void SimDebugDraw::debugDraw_setColor(double r, double g, double b, double a) {
    h_.journal.call("debugDraw_setColor", {r, g, b, a});
    colour = {r, g, b, a};
}

void SimDebugDraw::debugDraw_setPointSize(double size) {
    h_.journal.call("debugDraw_setPointSize", {size});
    pointSize = size;
}

void SimDebugDraw::debugDraw_drawPoint2D(Vec2 px) {
    h_.journal.call("debugDraw_drawPoint2D", {px});
    points.push_back({px, colour, pointSize});
}

void SimDebugDraw::pass() {
    points.clear();
    h_.world.fireEvent(events::EVENT_RENDER_DEBUG_DRAW_2D);
}

} // namespace sim
