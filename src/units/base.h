#pragma once
// The registry of live units and the root class of every mobile map object (troops, workers, drones).

#include <memory>
#include <vector>

#include "core/base_object.h"

class BaseBuilding;
class Dron;

class BaseUnit : public BaseObject {
public:
    using BaseObject::BaseObject;
    // A unit joins the registry at the end of its base construction and leaves it when destroyed.
    void postConstruct() override;
    void destroy() override;
    bool isUnit() override { return true; }
    virtual bool isEnemy() { return false; }
    // The end of a battle stops the unit.
    virtual void pause() {}
    // A building was destroyed or removed; attackers drop it as their target.
    virtual void onBuildingDestroyed(const std::shared_ptr<BaseBuilding>&) {}
};

using BaseUnitPtr = std::shared_ptr<BaseUnit>;

namespace units {

// Every live unit, in the order they were made (a snapshot).
std::vector<BaseUnitPtr> getUnits();
void addUnit(const BaseUnitPtr& unit);
void removeUnit(const BaseUnit* unit);
// Alive and an enemy: what towers attack.
bool canAttack(const BaseUnitPtr& unit);
// Tells every live unit that the building is gone.
void onBuildingDestroyed(const std::shared_ptr<BaseBuilding>& building);

struct State {
    std::vector<std::weak_ptr<BaseUnit>> list;
    std::vector<std::weak_ptr<Dron>> drons; // Dron::drons
    bool msIsReplayMode = false;            // BaseArmy::msIsReplayMode
};

} // namespace units
