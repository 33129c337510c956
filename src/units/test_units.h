#pragma once
// The debug test units: coloured points that drift down the map and are drawn only in the host's 2D
// debug pass. They have no sprites, no path and no battle logic, and they are no BaseUnit, yet they stand
// in the unit list while they live.

#include "core/base_object.h"
#include "host/PathFinder.h"
#include "host/Vec2.h"

namespace starbase {

class TestUnit : public BaseObject {
public:
    using BaseObject::BaseObject;
    void postConstruct() override;
    void destroy() override;
    // Moves down while alive; otherwise it starts again at the top.
    bool update(double dt) override;
    void debugRender2d();
    void applyDamage(double amount) { receiveDamage(amount); }
    void receiveDamage(double amount) override;
    // Not alive once it has left the map at the bottom or its points are gone.
    bool isAlive() override;
    virtual int getPathfinderType() = 0;

private:
    void spawn();
    bool outOfBounds();

    Vec2 movementSpeed; // cells per second
    double hp = 100;
    bool wasDamaged = false;
};

class TestGroundUnit : public TestUnit {
public:
    using TestUnit::TestUnit;
    int getPathfinderType() override { return pathFinder::kDefaulWalker; }
};

class TestFlyingUnit : public TestUnit {
public:
    using TestUnit::TestUnit;
    int getPathfinderType() override { return pathFinder::kFlyWalker; }
};

} // namespace starbase
