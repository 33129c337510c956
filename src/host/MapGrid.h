#pragma once
// The map grid: cell and pixel conversions, footprints, draw layers and the base's cells.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class MapGrid {
public:
    virtual ~MapGrid() = default;
    virtual Vec2 cellToPos(Vec2 cell) = 0; // map pixel of a cell; fractions allowed
    virtual Vec2 posToCell(Vec2 px) = 0;
    virtual int toGameLayer(double depthY) = 0;
    virtual int maxGameLayer() = 0;
    virtual Vec2 getMapSize() = 0; // (W, H) in cells
    virtual bool map_isBaseCell(Vec2 cell) = 0;
    // The n x n square at the cell lies on the map and is free.
    virtual bool checkEstablishHere(Vec2 cell, int n) = 0;
    // The same for a w x h footprint.
    virtual bool checkEstablishHereVec2(Vec2 cell, Vec2 extent) = 0;
    virtual Vec2 scaleCellToMap(Vec2 cellDelta) = 0; // a cell distance in pixels
    virtual Vec2 getCellSizes() = 0;                 // (w, h) pixels of one cell
    // The sector of width 2 pi / n that holds the angle (radians), 0 to n - 1.
    virtual int rotationToIntRange(double angle, int n) = 0;
    // Mark and free a footprint; the object occupies it until released.
    virtual void fillCellsWithObject(Vec2 anchor, int size, const ContainerPtr& container) = 0;
    virtual void releaseCellsWithObject(Vec2 anchor, int size) = 0;
    // Nothing stands on the cell.
    virtual bool map_isEmptyCell(Vec2 cell) = 0;
    // The path weight of a wall on its footprint, and its release; a weighted cell is not free.
    virtual void fillCellsWithWeight(Vec2 cell, int size, int weight, const ContainerPtr& container) = 0;
    virtual void releaseCellsWithWeight(Vec2 cell, int size) = 0;
    // The object that occupies the cell, or that weights it; none.
    virtual ContainerPtr map_getObjectAt(Vec2 cell) = 0;
};

} // namespace host

} // namespace starbase
