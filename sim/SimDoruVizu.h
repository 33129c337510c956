/*
 * Declares two services that answer from one SimHost: a helper that creates map objects and counts
 * buildings, and a base object with the wider set of calls for creating, removing and walking
 * records. The helper makes the base object in its constructor and hands it out on request. Both
 * keep only a reference to the host, so the host must outlive them, including a base pointer that
 * a caller still holds.
 */
#pragma once
// The scene service of the simulated host: the loaded base's mode, the create calls that bind a new map
// object synchronously, and the base's records as the logic walks them.

#include <memory>

#include "host/GameState.h"
#include "sim/SimGameState.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimStarBase : public host::StarBase {
public:
    explicit SimStarBase(SimHost& h) : h_(h) {}
    void dev_buildingRemove(const host::ObjectAPIPtr& building) override;
    void dev_garbageRemove(const host::ObjectAPIPtr& garbage) override;
    void dev_decorationRemove(const host::ObjectAPIPtr& decoration) override;
    DoruVizu::Mode getMode() override;
    host::ObjectAPIPtr dev_buildingCreate(int bt, Vec2 cell) override;
    host::ObjectAPIPtr dev_garbageCreate(int garbageType, Vec2 cell) override;
    host::ObjectAPIPtr dev_decorationCreate(int decorationType, Vec2 cell) override;
    int getBuildingsCount(int bt) override;
    host::ObjectAPIPtr getBuildingOfType(int bt, int index) override;
    int getGarbageCount() override;
    host::ObjectAPIPtr getGarbageByIndex(int index) override;
    int getDecorationsCount() override;
    int getDecorationsCount(int decorationType) override;
    void dev_saveChanges() override;
    int savedChanges = 0; // how many times the base was stored
    host::ObjectAPIPtr getDecoration(int index) override;

private:
    void remove(const char* what, SimRecord::Kind kind, const host::ObjectAPIPtr& record);
    SimHost& h_;
};

class SimDoruVizu : public host::DoruVizuHelper {
public:
    explicit SimDoruVizu(SimHost& h) : h_(h), starBase_(std::make_shared<SimStarBase>(h)) {}

    DoruVizu::Mode getMode() override;
    host::ObjectAPIPtr createBuilding(int bt, Vec2 cell) override;
    host::ObjectAPIPtr createGarbage(int garbageType, Vec2 cell) override;
    host::ObjectAPIPtr createDecoration(int decorationType, Vec2 cell) override;
    // Hands out the stored pointer itself. SimUnitTable::getUnitCurrentLevel compares the base it
    // is given with this pointer, so a fresh wrapper returned here would be reported as a base
    // that is not loaded.
    host::StarBasePtr getDoruVizu() override { return starBase_; }
    int getBuildingsCount(int bt) override;
    int getBuildingNum(int bt) override { return getBuildingsCount(bt); }
    host::ObjectAPIPtr getBuildingAtIndex(int bt, int index) override;

private:
    SimHost& h_;
    std::shared_ptr<SimStarBase> starBase_;
};

} // namespace sim
