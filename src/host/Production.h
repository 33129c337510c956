#pragma once
// The host's starports, by the starport's record: their room, the troops they hold, the queue of unit
// groups with its times and the finish for crystals, and their starships; and the base's training time
// of a unit and of a starship's step. Only one starport of a base trains at a time; one with a queue
// while another trains waits.

#include "host/Host.h"

namespace starbase {

namespace host {

class Production {
public:
    virtual ~Production() = default;

    // room in total, and what of it is free (the queue not counted)
    virtual int getTotalCapacity(ObjectAPI& starport) = 0;
    virtual int getTotalFreeSpace(ObjectAPI& starport) = 0;

    // the troops it holds, by stored entry; the entry of a unit type is below 0 when none is held
    virtual int getNumStoredUnitGroups(ObjectAPI& starport) = 0;
    virtual int getStoredUnitType(ObjectAPI& starport, int index) = 0; // a units::UnitType
    virtual int getStoredUnitIndex(ObjectAPI& starport, int ut) = 0;
    virtual int getStoredUnitCount(ObjectAPI& starport, int index) = 0;

    // the queue: a queue exists; this starport trains now
    virtual bool hasProduction(ObjectAPI& starport) = 0;
    virtual bool isProductionInProgress(ObjectAPI& starport) = 0;
    // by group, group 0 the oldest (the one in training): its unit type, the units left, the units ordered
    virtual int getProductionNumUnitGroups(ObjectAPI& starport) = 0;
    virtual int getProductionUnitType(ObjectAPI& starport, int group) = 0;
    virtual int getProductionUnitCount(ObjectAPI& starport, int group) = 0;
    virtual int getProductionUnitCountMax(ObjectAPI& starport, int group) = 0;
    // Queues units (the host takes their price and may merge them into the last group of their type)
    // or takes queued ones back (the host refunds them).
    virtual bool canAddUnitToProduction(ObjectAPI& starport, int ut, int count) = 0;
    virtual bool addUnitToProduction(ObjectAPI& starport, int ut, int count) = 0;
    virtual bool removeUnitFromProduction(ObjectAPI& starport, int ut, int count) = 0;
    virtual bool cancelUnitProduction(ObjectAPI& starport) = 0;
    // seconds of the whole queue: left, and in all
    virtual double getProductionRemainedTime(ObjectAPI& starport) = 0;
    virtual double getProductionTotalTime(ObjectAPI& starport) = 0;
    // the unit in training: its type, seconds left and percent done
    virtual int getProductionCurrentUnitType(ObjectAPI& starport) = 0;
    virtual double getProductionCurrentUnitRemainedTime(ObjectAPI& starport) = 0;
    virtual double getProductionCurrentUnitPercent(ObjectAPI& starport) = 0;
    // the whole queue trained at once for crystals
    virtual int getNumCrystalsForFinishProduction(ObjectAPI& starport) = 0;
    virtual bool canFinishProduction(ObjectAPI& starport) = 0;
    virtual bool finishProduction(ObjectAPI& starport) = 0;

    // DoruVizuHelper: this base's seconds to train one unit of a type at a level
    virtual double getUnitProductionTime(int ut, int level) = 0;

    // starships, by index from 0: one being built counts, at level 0
    virtual int getNumShips(ObjectAPI& starport) = 0;
    virtual int getShipLevel(ObjectAPI& starport, int shipIndex) = 0;
    // the ship in the works (at most one): built or raised a level
    virtual bool isShipUpgrading(ObjectAPI& starport, int shipIndex) = 0;
    virtual bool isAnyShipUpgrading(ObjectAPI& starport) = 0;
    virtual int getUpgradingShipIndex(ObjectAPI& starport) = 0;
    virtual double getShipUpgradeRemainedTime(ObjectAPI& starport, int shipIndex) = 0;
    virtual double getShipUpgradeTime(ObjectAPI& starport, int shipIndex) = 0;
    virtual double getAnyShipUpgradeRemainedTime(ObjectAPI& starport) = 0;
    virtual double getAnyShipUpgradePercent(ObjectAPI& starport) = 0;
    // A new ship (index -1: at the next free index) or a ship's next level; the host takes the price,
    // sends a drone and reports the start.
    virtual bool canShipBuild(ObjectAPI& starport) = 0;
    virtual bool canShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    virtual bool startShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    virtual bool cancelShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    virtual int getNumCrystalsForFinishShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    virtual bool canFinishShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    virtual bool finishShipUpgrade(ObjectAPI& starport, int shipIndex) = 0;
    // DoruVizuHelper: this base's seconds of a ship's step from a level (0: the build)
    virtual double getStarPortShipUpgradeTime(int shipLevel) = 0;
};

} // namespace host

} // namespace starbase
