#pragma once
// Targets of a shot: where to aim (a cell), in which direction (radians from the given point to the
// target), where to show the hit (a map pixel) and how to hand the damage over when the shot lands.
// Targets hold their building or unit weakly: a shot in flight may outlive what it aims at.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ObjectRecord.h"
#include "host/Vec2.h"

namespace starbase {

class BaseBuilding;
class BaseUnit;
class BaseObject;

class BaseTarget {
public:
    virtual ~BaseTarget() = default;
    virtual void setPos(Vec2) {}
    virtual std::optional<double> getAngle(Vec2) { return 0.0; }
    virtual Vec2 getPosition() { return {}; }
    virtual Vec2 getCenterPositionForEffects() { return {}; }
    virtual void updateTarget(Vec2 from = {}, double range = 0);
    virtual bool hasTarget() { return true; }
    virtual void applyDamage(double) {}
    virtual bool isTarget(const BaseObject*) { return false; }
    virtual std::shared_ptr<BaseObject> getTarget() { return nullptr; }
};

// A point on the map; no flow builds it.
class Target : public BaseTarget {
public:
    Vec2 pos;
    void setPos(Vec2 cell) override { pos = cell; }
    std::optional<double> getAngle(Vec2 from) override;
    Vec2 getCenterPositionForEffects() override;
};

class TargetBuilding : public BaseTarget {
public:
    explicit TargetBuilding(const std::shared_ptr<BaseBuilding>& building, Vec2 offset = {});
    std::optional<double> getAngle(Vec2 from) override;
    Vec2 getPosition() override;
    Vec2 getCenterPositionForEffects() override;
    void applyDamage(double amount) override;
    std::shared_ptr<BaseObject> getTarget() override;
    bool isTarget(const BaseObject* object) override;

    std::weak_ptr<BaseBuilding> building;
    Vec2 targetPosOffset;

private:
    // Where the building stood, should it be gone before the shot lands.
    Vec2 lastCenter_;
    Vec2 lastEffectsPoint_;
    void remember();
};

class TargetUnitBase : public BaseTarget {
public:
    std::optional<double> getAngle(Vec2 from) override;
    Vec2 getPosition() override;
    Vec2 getCenterPositionForEffects() override { return centerPositionForEffects; }
    void applyDamage(double amount) override;
    bool isTarget(const BaseObject* object) override;
    std::shared_ptr<BaseObject> getTarget() override;

    std::weak_ptr<BaseUnit> targetedUnit;
    Vec2 centerPositionForEffects;

protected:
    std::shared_ptr<BaseUnit> held() const { return targetedUnit.lock(); }
};

class TargetUnit : public TargetUnitBase {
public:
    explicit TargetUnit(const std::shared_ptr<BaseUnit>& unit);
    bool hasTarget() override;
    // Caches the unit's centre and effect point; a dead unit is let go, the caches stay.
    void updateTarget(Vec2 from = {}, double range = 0) override;
    Vec2 getPosition() override { return pos; }

    Vec2 pos;
};

// The closest unit of the given types outside a dead zone; no flow builds it. Its scan, run every frame,
// compares host unit types and squared distances.
class TargetClosestUnitWithType : public TargetUnitBase {
public:
    explicit TargetClosestUnitWithType(std::vector<std::string> unitTypes);
    void setDeadZone(double cells) { deadZone = cells; }
    bool canAttackUnit(Vec2 from, double range, const std::shared_ptr<BaseUnit>& unit);
    void updateTarget(Vec2 from = {}, double range = 0) override;
    Vec2 getCenterPositionForEffects() override { return centerPositionForEffects; }
    Vec2 getPosition() override { return centerPosition; }
    bool hasTarget() override { return held() != nullptr; }
    // Needs a held unit.
    std::optional<host::Uid> getUID();

    std::vector<std::string> unitTypes;
    std::vector<int> unitCTypes; // the host's unit types of those names
    double deadZone = 0;
    Vec2 centerPosition;
};

} // namespace starbase
