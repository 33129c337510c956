#pragma once
// Map grid, cell and pixel conversions, camera and screen.

#include "host/Host.h"
#include "core/Vec2.h"

namespace host {

class MapGrid {
public:
    virtual ~MapGrid() = default;
    virtual Vec2 cellToPos(Vec2 cell) = 0; // map pixel of a cell; fractions allowed
    virtual Vec2 posToCell(Vec2 px) = 0;
    virtual int toGameLayer(double depthY) = 0;
    virtual Vec2 getMapSize() = 0; // (W, H) in cells
    // The n x n square at the cell lies on the map and is free.
    virtual bool checkEstablishHere(Vec2 cell, int n) = 0;

    virtual double getCameraScale() = 0;
    virtual void setCameraPos(double x, double y) = 0;
    virtual Vec2 tools_getScreenSize() = 0;
    virtual Vec2 tools_convertScreenToWorld(Vec2 screenPx) = 0;
};

} // namespace host
