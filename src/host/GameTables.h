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
    virtual int getInfo_unitMaxLevel(int ut) = 0;
    // UnitsHelper.getUnitResearchTime: seconds to research the level after the current one.
    virtual double getUnitResearchTime(int ut, int currentLevel) = 0;
    // BaseUnitResearch.getUnitCurrentLevel: the level of the unit researched on a base.
    virtual int getUnitCurrentLevel(int ut, const StarBasePtr& base) = 0;
};

} // namespace host
