#pragma once
// Scene service: the loaded base (its mode, its objects, the creation of new ones), kept by the host in
// step with the game server. The player, the battle, a visited base and the advisors are services of
// their own (Player.h, Battle.h, Guest.h, Advisors.h). The logic reads them at every use and keeps no copy.

#include "host/GameStateTypes.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

// The loaded base object (`getDoruVizu`).
class StarBase {
public:
    virtual ~StarBase() = default;
    virtual DoruVizu::Mode getMode() = 0;
    // Developer-mode creation; bound synchronously like the create calls of DoruVizuHelper.
    virtual ObjectAPIPtr dev_buildingCreate(int bt, Vec2 cell) = 0;
    virtual ObjectAPIPtr dev_garbageCreate(int garbageType, Vec2 cell) = 0;
    virtual ObjectAPIPtr dev_decorationCreate(int decorationType, Vec2 cell) = 0;
    // Developer removal of a record (its asBuilding, asGarbage or asDecoration view).
    virtual void dev_buildingRemove(const ObjectAPIPtr& building) = 0;
    virtual void dev_garbageRemove(const ObjectAPIPtr& garbage) = 0;
    virtual void dev_decorationRemove(const ObjectAPIPtr& decoration) = 0;
    // Stores the changes made to the base in developer mode.
    virtual void dev_saveChanges() = 0;

    // The base's records by kind, in a fixed order (the resource loader walks them before the scene's
    // objects exist). Building records answer getBuildingType and getLevel, debris getGarbageType,
    // decorations getDecorationType.
    virtual int getBuildingsCount(int bt) = 0;
    virtual ObjectAPIPtr getBuildingOfType(int bt, int index) = 0;
    virtual int getGarbageCount() = 0;
    virtual ObjectAPIPtr getGarbageByIndex(int index) = 0;
    virtual int getDecorationsCount() = 0;
    virtual int getDecorationsCount(int decorationType) = 0; // of one type
    virtual ObjectAPIPtr getDecoration(int index) = 0;
};

class DoruVizuHelper {
public:
    virtual ~DoruVizuHelper() = default;
    virtual DoruVizu::Mode getMode() = 0;
    // The host makes the container, runs the factory, setAPI and setupWithAPI before it returns.
    virtual ObjectAPIPtr createBuilding(int bt, Vec2 cell) = 0;
    virtual ObjectAPIPtr createGarbage(int garbageType, Vec2 cell) = 0;
    virtual ObjectAPIPtr createDecoration(int decorationType, Vec2 cell) = 0;
    virtual StarBasePtr getDoruVizu() = 0;

    // buildings of the loaded base
    virtual int getBuildingsCount(int bt) = 0;
    virtual int getBuildingNum(int bt) = 0; // the same count, as the attack page asks for it
    virtual ObjectAPIPtr getBuildingAtIndex(int bt, int index) = 0; // 0-based, or none
};

} // namespace host

} // namespace starbase
