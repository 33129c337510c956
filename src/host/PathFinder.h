#pragma once
// The host's path finder: walkers that search a route over the map and walk it, and what the path
// finder knows of the cells and of the buildings in reach.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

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
    // The search prefers routes round walls to routes through them; how much is the path finder's.
    virtual void setBypassWallsPriority(bool on) = 0;
    virtual void setUnitID(int id) = 0;
    virtual void destroy() = 0;
};

class PathFinder {
public:
    virtual ~PathFinder() = default;
    // A walker for the map object of the container (a pathFinder::Walker kind).
    virtual PathPtr createPath(Vec2 startCell, double speed, double range, int walker, const ContainerPtr& container) = 0;
    // The object on a cell as the path finder sees it, or none.
    virtual ContainerPtr pathFinder_getObjectAt(double x, double y) = 0;
    // A unit standing on the cell can hit the building with that range.
    virtual bool buildingInRange(const ContainerPtr& building, Vec2 cell, double range, bool shootOverWall) = 0;
    // Cells from the cell to the building.
    virtual double getDistToBuilding(const ContainerPtr& building, Vec2 cell) = 0;
};

} // namespace host

} // namespace starbase
