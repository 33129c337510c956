/*
 * Writes diagnostic lines to the device's log, vectors being turned into text first.
 */
#include "core/log.h"

#include "core/Game.h"
#include "host/Device.h"

namespace starbase {

void print(std::string_view line) { game().host.device->log(line); }

void print(Vec2 v) { print("Vector(x=" + numberToString(v.x) + ",y=" + numberToString(v.y) + ")"); }

} // namespace starbase
