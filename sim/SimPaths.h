#pragma once
// The path finder and the unit update logic of the simulated host. Paths are straight lines: a walk goes
// to its goal at the walker's speed, one step per frame, and a ground walker stops at the first wall on
// its line. A search can be told to fail or to run out of time.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/PathFinder.h"
#include "host/World.h"

using namespace starbase;

namespace starbase { class BaseObject; }

namespace sim {

class SimHost;
class SimContainer;

class SimPath : public host::Path {
public:
    SimPath(SimHost& h, Vec2 start, double speed, double range, int walker, const std::shared_ptr<SimContainer>& owner);

    void setPosition(Vec2 cell) override;
    Vec2 getPosition() override { return pos; }
    bool gotoTarget(const host::ContainerPtr& building) override;
    bool gotoPos(Vec2 cell) override;
    int getResult() override { return result; }
    bool isFinished() override;
    bool meetsAnObstacle() override { return obstacleMet; }
    host::ContainerPtr getObstacle() override;
    void setAngle(double radians) override { angle = radians; }
    double getAngleDegrees() override;
    void setSpeed(double cellsPerSecond) override { speed = cellsPerSecond; }
    void setAttackRange(double cells) override { range = cells; }
    void setShootOverWall(bool on) override { shootOverWall = on; }
    // Kept for the host's view only: the straight lines of the sim have no other route to prefer.
    void setBypassWallsPriority(bool on) override { bypassWallsPriority = on; }
    void setUnitID(int id) override { unitId = id; }
    void destroy() override;

    // --- drivers ----------------------------------------------------------------------------------
    // One frame: the walk moves on and turns, the object's sprites follow, an arrival is reported.
    void step(double dt, BaseObject& object);
    // The walk ends where it is going at once, and the arrival is reported.
    void arriveNow(BaseObject& object);
    // A drone's flight: straight to the cell over everything; a goal it is at already is reported as
    // reached at the next step. False, reporting nothing, when the search finds no way.
    bool flyTo(Vec2 goalCell);

    // --- the host's view ------------------------------------------------------------------------------
    Vec2 pos;
    double angle = 0; // radians, 0 along +x of the cells, growing towards +y
    double speed;
    double range;
    int walker;
    bool shootOverWall = true;
    bool bypassWallsPriority = false;
    int unitId = -1;
    int result = 1;
    bool walking = false;
    std::optional<Vec2> goal; // where the last request was going
    // the map object a drone's flight goes to (none for a flight to a cell)
    std::weak_ptr<host::GameObjectContainer> flightTarget;
    Vec2 end;                 // where this walk stops: the goal, a wall on the way, or as far as time allowed
    bool obstacleMet = false;
    std::weak_ptr<host::GameObjectContainer> obstacle;
    bool failurePending = false; // a search found nothing: reported as an arrival at the next step
    bool arrivalPending = false; // a flight that starts at its goal: reported at the next step
    bool destroyed = false;
    int requests = 0;
    std::string ownerType;

private:
    bool live(const char* op);
    // A search: takes the next programmed result; true when a walk may start.
    bool search();
    void walkTo(Vec2 goalCell, const host::ContainerPtr& target);
    void reportArrival(BaseObject& object);

    SimHost& h_;
    std::weak_ptr<SimContainer> owner_;
};
using SimPathPtr = std::shared_ptr<SimPath>;

class SimUnitLogic : public host::UnitUpdateLogic {
public:
    SimUnitLogic(SimHost& h, SimPathPtr path, std::string ownerType);
    void setIsEnemy(bool enemy) override { isEnemy = enemy; }
    void setType(int targetType) override { type = targetType; }
    void setUID(int id) override { uid = id; }
    void addAnimSprite(const host::AnimSpritePtr& sprite, Vec2 offsetPx, int layer, bool isShadow) override;
    void removeAnimSprite(const host::AnimSpritePtr& sprite) override;
    void setState(int s) override;
    // A drone's logic keeps the sprites it carries at the path's position.
    void carry();

    // --- the host's view ------------------------------------------------------------------------------
    struct Carried {
        host::AnimSpritePtr sprite;
        Vec2 offset;
        int layer = 0;
        bool shadow = false;
    };
    SimPathPtr path;
    bool isEnemy = false;
    int type = 0;
    int uid = -1;
    int state = stateAlive;
    std::vector<Carried> sprites;
    bool carriesSprites = false; // a drone's logic

private:
    SimHost& h_;
    std::string ownerType_;
};
using SimUnitLogicPtr = std::shared_ptr<SimUnitLogic>;

// The path finder's answers about the grid, its settings, and the drive of the unit logics.
class SimPaths : public host::PathFinder {
public:
    explicit SimPaths(SimHost& h) : h_(h) {}

    host::PathPtr createPath(Vec2 start, double speed, double range, int walker,
                             const host::ContainerPtr& container) override;
    host::ContainerPtr pathFinder_getObjectAt(double x, double y) override;
    bool buildingInRange(const host::ContainerPtr& building, Vec2 cell, double range, bool shootOverWall) override;
    double getDistToBuilding(const host::ContainerPtr& building, Vec2 cell) override;
    // A live wall stands on the cell nearest to the point (none counts that is the one excluded).
    host::ContainerPtr wallAt(Vec2 point, const host::ContainerPtr& except = nullptr);
    // The nearest cell to the point from which a walker can hit the building; none when none is free.
    std::optional<Vec2> nearestCellInRange(const host::ContainerPtr& building, Vec2 from, double range,
                                           bool shootOverWall);
    // One frame of a unit logic: nothing once it is dead.
    void step(SimUnitLogic& logic, double dt, BaseObject& object);

    // The results of the next searches, one each (0 not found, 1 ok, 2 time limit); then ok.
    std::deque<int> nextResults;
    int takeResult();
    // The share of the way a search that runs out of time lets the walker go.
    double timeLimitShare = 0.5;

private:
    SimHost& h_;
};

} // namespace sim
