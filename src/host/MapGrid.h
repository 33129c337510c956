#pragma once
// Map grid, cell and pixel conversions, camera and screen.

#include <cstdint>

#include "host/Host.h"
#include "host/Vec2.h"

namespace pathFinder {
// Walker kinds of a path: ground troops, flying troops, the civilians of the own base.
enum Walker : int { kDefaulWalker, kFlyWalker, kCivilianWalker };
} // namespace pathFinder

namespace host {

// A walker of the host's path finder, bound to a map object: it searches a route and walks it at its
// speed; on arrival the host calls onDestinationReached() on the object.
class Path {
public:
    virtual ~Path() = default;
    virtual void setPosition(Vec2 cell) = 0;
    virtual Vec2 getPosition() = 0; // cells, with fractions
    // Search a route and walk it: to a cell from which the building can be hit, or to a cell. False
    // when the walk could not start.
    virtual bool gotoTarget(const ContainerPtr& building) = 0;
    virtual bool gotoPos(Vec2 cell) = 0;
    virtual int getResult() = 0; // of the last search: 0 not found, 1 ok, 2 time limit
    // Already at the goal: may be true right after a request, never after a search that found nothing.
    virtual bool isFinished() = 0;
    // The last walk ended at an obstacle (a wall), and that obstacle.
    virtual bool meetsAnObstacle() = 0;
    virtual ContainerPtr getObstacle() = 0;
    virtual void setAngle(double radians) = 0;
    virtual double getAngleDegrees() = 0;
    virtual void setSpeed(double cellsPerSecond) = 0;
    virtual void setAttackRange(double cells) = 0;
    virtual void setShootOverWall(bool on) = 0;
    virtual void setUnitID(int id) = 0;
    virtual void destroy() = 0;
};

class MapGrid {
public:
    virtual ~MapGrid() = default;
    virtual Vec2 cellToPos(Vec2 cell) = 0; // map pixel of a cell; fractions allowed
    virtual Vec2 posToCell(Vec2 px) = 0;
    virtual int toGameLayer(double depthY) = 0;
    virtual Vec2 getMapSize() = 0; // (W, H) in cells
    // The n x n square at the cell lies on the map and is free.
    virtual bool checkEstablishHere(Vec2 cell, int n) = 0;
    // The same for a w x h footprint.
    virtual bool checkEstablishHereVec2(Vec2 cell, Vec2 extent) = 0;
    virtual Vec2 scaleCellToMap(Vec2 cellDelta) = 0; // a cell distance in pixels
    virtual Vec2 getCellSizes() = 0;                 // (w, h) pixels of one cell
    // Mark and free a footprint; the object occupies it until released.
    virtual void fillCellsWithObject(Vec2 anchor, int size, const ContainerPtr& container) = 0;
    virtual void releaseCellsWithObject(Vec2 anchor, int size) = 0;
    // Path weight of the walls.
    virtual void fillCellsWithWeight(Vec2 cell, int size, int weight, const ContainerPtr& container) = 0;
    virtual void releaseCellsWithWeight(Vec2 cell, int size) = 0;
    // The object that occupies or weights the cell, or none.
    virtual ContainerPtr map_getObjectAt(Vec2 cell) = 0;
    // Nothing stands on the cell.
    virtual bool map_isEmptyCell(Vec2 cell) = 0;

    // --- path finding --------------------------------------------------------------------------------
    // A walker for the map object of the container (a pathFinder::Walker kind).
    virtual PathPtr createPath(Vec2 startCell, double speed, double range, int walker, const ContainerPtr& container) = 0;
    // The object on a cell as the path finder sees it, or none.
    virtual ContainerPtr pathFinder_getObjectAt(double x, double y) = 0;
    // A unit standing on the cell can hit the building with that range.
    virtual bool buildingInRange(const ContainerPtr& building, Vec2 cell, double range, bool shootOverWall) = 0;
    // Cells from the cell to the building.
    virtual double getDistToBuilding(const ContainerPtr& building, Vec2 cell) = 0;

    virtual double getCameraScale() = 0;
    virtual void setCameraPos(double x, double y) = 0;
    virtual Vec2 tools_getScreenSize() = 0;
    virtual Vec2 tools_convertScreenToWorld(Vec2 screenPx) = 0;

    virtual int maxGameLayer() = 0;
    virtual bool map_isBaseCell(Vec2 cell) = 0;

    // the base outline; colours packed 0xFFRRGGBB
    virtual void doruvizu_border_recreate() = 0;
    virtual void doruvizu_border_setup(double width, std::uint32_t colourA, std::uint32_t colourB) = 0;
    virtual void doruvizu_border_show() = 0;
    virtual void doruvizu_border_hide() = 0;

    // camera shake; the meaning of the four numbers is the host's
    virtual EffectsQueuePtr getVaryGameEffectsQueue() = 0;
    virtual void shaker_init(const EffectsQueuePtr& queue) = 0;
    virtual void shaker_start(double a, double b, double strength, double d) = 0;
};

class EffectsQueue {
public:
    virtual ~EffectsQueue() = default;
};

} // namespace host
