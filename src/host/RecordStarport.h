#pragma once
// A starport's record: its starships' upgrades, the troop production and the troops it holds.

namespace starbase {

namespace host {

class RecordStarport {
public:
    virtual ~RecordStarport() = default;
    // starships
    virtual bool isAnyShipUpgrading() = 0;
    virtual double getAnyShipUpgradeRemainedTime() = 0;
    virtual double getAnyShipUpgradePercent() = 0;
    virtual int getUpgradingShipIndex() = 0;
    virtual double getShipUpgradeTime(int shipIndex) = 0;
    virtual bool cancelShipUpgrade(int shipIndex) = 0;
    virtual int getShipLevel(int shipIndex) = 0; // 0 for a starship not built yet
    virtual int getNumCrystalsForFinishShipUpgrade(int shipIndex) = 0;
    virtual bool canFinishShipUpgrade(int shipIndex) = 0;
    virtual bool finishShipUpgrade(int shipIndex) = 0;
    virtual int getNumShips() = 0; // the starships it owns

    // troop production
    virtual bool hasProduction() = 0;
    virtual double getProductionRemainedTime() = 0; // of the whole queue
    virtual double getProductionTotalTime() = 0;
    virtual bool cancelUnitProduction() = 0;
    // the production queue by group, group 0 the oldest: the units left in it
    virtual int getProductionNumUnitGroups() = 0;
    virtual int getProductionUnitCount(int group) = 0;
    // the current troop in production: percent done, seconds left
    virtual double getProductionCurrentUnitPercent() = 0;
    virtual double getProductionCurrentUnitRemainedTime() = 0;
    virtual int getNumCrystalsForFinishProduction() = 0;
    virtual bool canFinishProduction() = 0;
    virtual bool finishProduction() = 0;

    // the troops it holds, by stored entry
    virtual int getNumStoredUnitGroups() = 0;
    virtual int getStoredUnitType(int index) = 0; // a units::UnitType
    // the stored entry of a unit type, -1 for none, and the troops an entry holds
    virtual int getStoredUnitIndex(int ut) = 0;
    virtual int getStoredUnitCount(int index) = 0;
    // its troop room, and what of it is free
    virtual int getTotalCapacity() = 0;
    virtual int getTotalFreeSpace() = 0;
};

} // namespace host

} // namespace starbase
