#pragma once
// Static game tables of the host, keyed by type and level, and the type enumerations they use.

#include <string>
#include "host/Host.h"

namespace Building {
enum Type : int {
    btHeadquarters,
    btTitanMine,
    btEnergyGenerator,
    btAntimatterGenerator,
    btTitanStorage,
    btEnergyStorage,
    btAntimatterStorage,
    btWall,
    btStarPort,
    btAcademy,
    btMachineShop,
    btHeavyVehicleFactory,
    btGattlingTower,
    btRocketLauncher,
    btMultiRocket,
    btAntiAircraftTower,
    btTeslaTower,
    btPlasmaTower,
    btDronPod,
    btCommandCenter,
    btCorporateHQ,
    numBuildingTypes,
};
// Target groups of buildings; numBuildingGroups is the no-group value that no building has.
enum Group : int { bgNone, bgResources, bgDefense, bgWall, numBuildingGroups };
} // namespace Building

namespace units {
enum UnitType : int {
    utMarine,
    utGrenadier,
    utRider,
    utLightRobot,
    utRoboMine,
    utHelicopter,
    utBuggy,
    utProtoplasmemitter,
    utBattleCruiser,
    utHeavyRobot,
    numUnitTypes,
};
// What a unit is to the towers, given to its update logic.
enum TargetType : int { ttGround, ttAir };
// How a unit picks its buildings: pttFavorite goes for its favourite building group first.
enum PriorityTargetType : int { pttAny, pttFavorite };
} // namespace units

namespace Shield {
enum Type : int { stOneDay, stTwoDays, stWeek };
}

// Store items sold for real money.
namespace PurchaseItem {
enum Item : int { piCrystal500, piCrystal1200, piCrystal2500, piCrystal6500, piCrystal14000 };
}

namespace host {

class BuildingTable {
public:
    virtual ~BuildingTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // numBuildingTypes for an unknown name
    virtual std::string getTypeName(int bt) = 0;
    virtual int getInfo_maxLevel(int bt) = 0;
};

class GarbageTable {
public:
    virtual ~GarbageTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // -1 for an unknown name
    virtual std::string getTypeName(int type) = 0;
    virtual int numGarbageTypes() = 0;
};

class DecorationTable {
public:
    virtual ~DecorationTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // -1 for an unknown name
    virtual std::string getTypeName(int type) = 0;
    virtual int numDecorationTypes() = 0;
};

// The host's unit type functions.
class UnitTable {
public:
    virtual ~UnitTable() = default;
    virtual std::string getUnitTypeName(int ut) = 0; // "space_marine" ...
    virtual int getUnitTypeByName(const std::string& name) = 0; // numUnitTypes for an unknown name
    virtual int getInfo_unitMaxLevel(int ut) = 0;
};

// The figures of a unit type at a level. Ranges and speeds are in the host's unit, which
// params::convertRange and convertSpeed turn into cells.
class UnitsHelper {
public:
    virtual ~UnitsHelper() = default;
    virtual double getUnitHealth(int ut, int level) = 0;
    virtual double getUnitDPS(int ut, int level) = 0;
    virtual double getUnitAttackSpeed(int ut, int level) = 0; // seconds per attack
    virtual double getUnitSplashSize(int ut, int level) = 0;
    virtual double getUnitRange(int ut, int level) = 0;
    virtual double getUnitSpeed(int ut, int level) = 0;
    virtual bool getUnitShootOverWall(int ut, int level) = 0;
    virtual int getUnitPriorityTargetType(int ut, int level) = 0; // a units::PriorityTargetType
    virtual int getUnitFavoriteTarget(int ut, int level) = 0;     // a Building::Group
    virtual double getUnitFavoriteTargetDamageCoef(int ut, int level) = 0;
};

} // namespace host
