#pragma once
// The game-state record of one building, debris or decoration (`ObjectAPI`). Every command answers
// whether the host accepted it; the logic moves its own state only after a true answer.

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

using Uid = int;
constexpr Uid kNoUid = -1;

class ObjectAPI {
public:
    virtual ~ObjectAPI() = default;

    // identity, position, level
    virtual Uid getUID() = 0;
    virtual Vec2 getPosition() = 0;
    virtual int getLevel() = 0;
    virtual int getMaxLevel() = 0;
    virtual int getGarbageType() = 0;    // for debris records
    virtual int getDecorationType() = 0; // for decoration records
    virtual bool isHqLevelEnoughForUpgrade() = 0;
    virtual bool canDecreaseLevel() = 0;
    virtual void setPosition(Vec2 cell) = 0;     // the record takes a new cell
    virtual void dev_setPosition(Vec2 cell) = 0; // the same in developer mode
    virtual double getHealth() = 0;
    virtual int getBuildingGroup() = 0; // a Building::Group
    // The typed views the star base's developer removals take.
    virtual ObjectAPIPtr asBuilding() = 0;
    virtual ObjectAPIPtr asGarbage() = 0;
    virtual ObjectAPIPtr asDecoration() = 0;

    // developer level steps, one level each
    virtual void dev_incLevel() = 0;
    virtual void dev_decLevel() = 0;
    virtual void dev_finishUpgrade() = 0;

    // upgrade and queue
    virtual bool canUpgrade() = 0;
    virtual bool startUpgrade() = 0;
    virtual bool isUpgrading() = 0;
    virtual bool canQueueUpgrade() = 0;
    virtual bool queueUpgrade() = 0;
    virtual bool hasQueuedUpgrade() = 0;
    virtual bool cancelUpgrade() = 0;
    virtual bool cancelQueuedUpgrade() = 0;
    virtual double getUpgradeRemainedTime() = 0; // seconds left of the running upgrade
    virtual double getUpgradeTime() = 0;         // its total seconds

    // damage: afterwards getHealth answers the new health
    virtual bool makeDamage(double amount) = 0;

    // mines: what they make and hold; collectResources moves what they hold into the base, whose stock
    // and getCollected are up to date when it returns
    virtual int getResourceType() = 0; // a resources::Type
    virtual double getCollected() = 0;
    virtual double getCapacity() = 0; // the mine's, or the storage's own
    virtual void collectResources() = 0;
    // storages: their own share of the base's stock
    virtual bool canStoreResource(int rt) = 0;
    virtual double getResource(int rt) = 0;
    virtual double getFreeSpace(int rt) = 0;
    virtual void addResource(int rt, double amount) = 0;

    // research buildings: the unit research
    virtual bool isUnitUpgrading() = 0;
    virtual double getUnitUpgradeRemainedTime() = 0;
    virtual int getUpgradingUnitType() = 0; // a units::UnitType
    virtual void cancelUnitUpgrade() = 0;   // the logic does not wait for an answer

    // starport: starships and troop production
    virtual bool isAnyShipUpgrading() = 0;
    virtual double getAnyShipUpgradeRemainedTime() = 0;
    virtual int getUpgradingShipIndex() = 0;
    virtual double getShipUpgradeTime(int shipIndex) = 0;
    virtual bool cancelShipUpgrade(int shipIndex) = 0;
    virtual bool hasProduction() = 0;
    virtual double getProductionRemainedTime() = 0; // of the whole queue
    virtual double getProductionTotalTime() = 0;
    virtual bool cancelUnitProduction() = 0;
    // the production queue by group, group 0 the oldest: the units left in it
    virtual int getProductionNumUnitGroups() = 0;
    virtual int getProductionUnitCount(int group) = 0;

    // debris and decorations: the removal (a sale, for a decoration) and what it gives
    virtual bool isRemoving() = 0;
    virtual double getRemoveTime() = 0;         // seconds, of the running removal
    virtual double getRemoveRemainedTime() = 0; // seconds left
    virtual bool startRemove() = 0;
    virtual bool cancelRemove() = 0;
    virtual int getNumCrystals() = 0; // the crystals a removal gives
    virtual bool canSell() = 0;
    virtual bool sell() = 0;
    // falling debris: whether its landing was shown, its picture variant and its decal (1-based)
    virtual bool hasFallen() = 0;
    virtual void setFallen() = 0;
    virtual int getSprite() = 0;
    virtual int getDecal() = 0;

    // --- what the action bar and the world overlays show of the record ----------------------------
    // crystals that finish the running work now
    virtual int getNumCrystalsForFinishUpgrade() = 0;
    virtual int getNumCrystalsForFinishShipUpgrade(int shipIndex) = 0;
    virtual int getNumCrystalsForFinishProduction() = 0;
    virtual int getNumCrystalsForFinishUnitUpgrade() = 0;
    virtual int getShipLevel(int shipIndex) = 0; // 0 for a starship not built yet
    // the current troop in production, the starship in work, the research: percent done, seconds left
    virtual double getProductionCurrentUnitPercent() = 0;
    virtual double getProductionCurrentUnitRemainedTime() = 0;
    virtual double getAnyShipUpgradePercent() = 0;
    virtual double getUnitUpgradePercent() = 0;
    // mines: the production boost
    virtual bool isBoostAvailable() = 0;
    virtual bool isBoosting() = 0;
    virtual double getBoostTimeRemained() = 0; // seconds
    // debris: the removal's price, in the record's getResourceType
    virtual int getResourceCount() = 0;
    // what an attacker can still take of a resource
    virtual double getResourceAvailableForLoot(int rt) = 0;

    // --- what the action bar's actions ask and do ------------------------------------------------
    // the running work finished now for crystals: whether the host allows it, and the finish
    virtual bool canFinishUpgrade() = 0;
    virtual bool finishUpgrade() = 0;
    virtual bool canFinishShipUpgrade(int shipIndex) = 0;
    virtual bool finishShipUpgrade(int shipIndex) = 0;
    virtual bool canFinishProduction() = 0;
    virtual bool finishProduction() = 0;
    virtual bool canFinishUnitUpgrade() = 0;
    virtual bool finishUnitUpgrade() = 0;
    // mines: a boost bought now
    virtual bool canBoost() = 0;
    virtual bool boost() = 0;
    // debris: whether a removal may start now
    virtual bool canRemove() = 0;
    // starport: the troops it holds, by stored entry
    virtual int getNumStoredUnitGroups() = 0;
    virtual int getStoredUnitType(int index) = 0; // a units::UnitType
    // research buildings: the level researched of a unit type
    virtual int getUnitLevel(int ut) = 0;
};

} // namespace host

} // namespace starbase
