#pragma once

namespace starbase {
// The type enumerations of the host's static game tables.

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

} // namespace starbase
