#pragma once
// The registry of live units, the root class of every mobile map object (troops, workers, drones) and
// the searches over the map that units use to pick what to walk to and what to hit.

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/base_object.h"
#include "host/PathFinder.h"
#include "host/Vec2.h"

namespace starbase {

class BaseBuilding;
class Dron;
using BaseBuildingPtr = std::shared_ptr<BaseBuilding>;

class BaseUnit : public BaseObject {
public:
    using BaseObject::BaseObject;
    // A unit joins the registry at the end of its base construction and leaves it when destroyed.
    void postConstruct() override;
    // Leaves the registry and frees the path, then the base class's destroy.
    void destroy() override;

    Vec2 getCenterPosition() override { return getPosition(); } // a unit is one cell
    // A unit that the host has taken off the map is not alive, whatever its health.
    bool isAlive() override { return BaseObject::isAlive() && hp > 0; }
    bool isKaput() override { return !isAlive(); }
    bool isUnit() override { return true; }
    bool update(double) override { return true; }
    // A building was destroyed or removed.
    virtual void onBuildingDestroyed(const BaseBuildingPtr&) {}
    // Another unit is leaving the map: effects drawn to its sprites must go with it.
    virtual void onUnitLeaving(BaseUnit&) {}
    // The game position, and the path with it.
    void setPosition(Vec2 cell) override;
    virtual bool isEnemy() { return false; }
    // The end of a battle stops the unit.
    virtual void pause() {}
    virtual bool isReinforcement() { return false; }
    void setShild(double points) { shild = points; }
    bool isShildActive() const { return shild > 0; }
    double getShild() const { return shild; }
    std::optional<host::Uid> getUID() override { return std::nullopt; }
    virtual void setTarget(const BaseObjectPtr& object) { target = object; }
    BaseObjectPtr getTarget() const { return target.lock(); }
    // The walker kind of the unit's path (a pathFinder::Walker).
    virtual int getPathfinderType();
    // The host's unit type (a units::UnitType); numUnitTypes for a mobile object that is no troop.
    virtual int getUnitCType();

protected:
    double hp = 100;
    bool wasDamaged = false;
    double speed = 1;       // cells per second
    double attackRange = 0; // cells
    int walkerType = pathFinder::kDefaulWalker; // stored only; the path takes getPathfinderType
    host::PathPtr path;
    double shild = 0;
    std::weak_ptr<BaseObject> target;

private:
    friend struct UnitRegistryAccess;
    static constexpr std::size_t kUnlisted = std::numeric_limits<std::size_t>::max();
    std::size_t registrySlot_ = kUnlisted; // its entry in the registry
};

using BaseUnitPtr = std::shared_ptr<BaseUnit>;

namespace units {

struct State;

// The registry in the order of registration, walked in place: units registered during a walk are not
// visited by it, units removed during a walk are skipped, and the list closes its gaps once no walk is
// running. Keep a walk only while it is used.
class UnitList {
public:
    class iterator {
    public:
        using value_type = BaseUnitPtr;
        iterator(const State* s, std::size_t i, std::size_t end);
        BaseUnitPtr operator*() const;
        iterator& operator++();
        bool operator==(const iterator& o) const { return i_ == o.i_; }

    private:
        void skipGaps();
        const State* s_;
        std::size_t i_;
        std::size_t end_;
    };

    UnitList();
    ~UnitList();
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;
    iterator begin() const { return {s_, 0, end_}; }
    iterator end() const { return {s_, end_, end_}; }

private:
    State* s_;
    std::size_t end_;
};

// --- the registry -------------------------------------------------------------------------------
// Every registered unit, dead troops whose objects remain among them.
UnitList getUnits();
void addUnit(const BaseUnitPtr& unit);
// A mobile object that is no unit (a debug test unit) stands in the list as well: it counts for hasUnits
// and clearUnits and leaves when destroyed, while the walks over the units, their searches and notices
// pass it by.
void addListedObject(const BaseObjectPtr& object);
void removeListedObject(BaseObject* object);
bool hasUnits();
// Every registered unit is asked to leave the map and the registry is emptied.
void clearUnits();
// Keeps the order of the others; nothing when the unit is not registered.
void removeUnit(BaseUnit* unit);
// Alive and an enemy: what towers attack.
bool canAttack(const BaseUnitPtr& unit);
// Tells every live unit that the building is gone.
void onBuildingDestroyed(const BaseBuildingPtr& building);
BaseUnitPtr getUnitByUID(host::Uid unitId);

// --- searches --------------------------------------------------------------------------------------
// The building a unit at the cell attacks: the nearest by distance to its edge, of the priority group
// first when one stands; walls only for a unit whose priority group is the wall group.
BaseBuildingPtr findClosestBuilding(Vec2 cell, int priorityGroup);
BaseBuildingPtr findRandomBuilding(Vec2 cell, int group);
// A random building, decoration or debris with a record (the workers' errands).
BaseObjectPtr findRandomMapObject(Vec2 cell);
// The nearest living ground unit on the searcher's side; with the flag, only unshielded ones may take
// over from the first one met.
BaseUnitPtr findGroundUnit(BaseUnit& searcher, bool onlyUnshielded);
// A random free cell in the square of that many cells around the centre.
std::optional<Vec2> findRandomEmptyCellInRange(Vec2 centre, int range);
// The building standing on the cell unless it is destroyed.
BaseBuildingPtr getAliveBuildingAt(Vec2 cell);
// Each building once that stands on a grid point within the range of the centre; no order.
std::vector<BaseBuildingPtr> getBuildingsInRange(Vec2 centre, double range);

struct State {
    // Empty entries are the gaps of removed units, closed once no walk runs.
    std::vector<std::weak_ptr<BaseUnit>> list;
    std::size_t gaps = 0;
    int walks = 0;
    std::vector<std::weak_ptr<BaseObject>> others; // listed objects that are no units
    std::vector<std::weak_ptr<Dron>> drons; // Dron::drons
    bool msIsReplayMode = false;            // BaseArmy::msIsReplayMode
};

} // namespace units

} // namespace starbase
