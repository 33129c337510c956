#pragma once
// The camera over the map and the screen it shows.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class Camera {
public:
    virtual ~Camera() = default;
    virtual double getCameraScale() = 0;
    virtual void setCameraPos(double x, double y) = 0;
    virtual void setCameraFreeze(bool frozen) = 0; // true: the player cannot move the camera
    virtual Vec2 cnvPointMapToScreen(Vec2 mapPx) = 0;
    virtual Vec2 tools_getScreenSize() = 0;
    virtual Vec2 tools_convertScreenToWorld(Vec2 screenPx) = 0;
    virtual Vec2 tools_convertWorldToScreen(Vec2 px) = 0;
};

} // namespace host

} // namespace starbase
