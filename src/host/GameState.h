#pragma once
// Game-state service: the loaded base, the player and the battle, kept by the host in step with the
// game server. The logic reads it at every use and keeps no copy.

#include <memory>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace DoruVizu {
enum Mode : int { modeOwn, modeAttack, modeReplay, modeDeveloper, numModes };
}

// Battle statuses the logic acts on; the host has others (before the battle), which it ignores.
namespace AttackInfo {
enum Status : int { sBattle = 1, sFinishing = 2, sFinished = 3 };
}

namespace InitPageType {
enum Kind : int {
    tOwnDoruVizu,
    tGuestDoruVizu,
    tDoruVizuForAttack,
    tDoruVizuForRevenge,
    tDoruVizuForReplay,
    tDevDoruVizu,
    tDevMission,
    tDevDoruVizuForAttack,
    tMission,
    tTutorialForAttack,
};
}

namespace BaseAdvisor {
enum Kind : int { atMilitary = 0, atFinancial = 1, atTactical = 2, atBuilder = 3 };
}

namespace resources {
enum Type : int { rtTitan = 0, rtEnergy = 1, rtAntimatter = 2 };
}

namespace host {

class BuilderAdvisor;
class Advisor;
using AdvisorPtr = std::shared_ptr<Advisor>;
using BuilderAdvisorPtr = std::shared_ptr<BuilderAdvisor>;

// The builder advisor, hired or not: its drone, and its queue of upgrades that wait for a free drone,
// first to start first.
class BuilderAdvisor {
public:
    virtual ~BuilderAdvisor() = default;
    virtual bool isDronWorking() = 0; // its drone is at work
    virtual int getUpgradesInQueueCount() = 0;
    virtual int getQueuedBuildingUID(int index) = 0; // 0-based
};

// The loaded base object (`getDoruVizu`).
// An advisor of a player, hired or not.
class Advisor {
public:
    virtual ~Advisor() = default;
    virtual bool isActive() = 0; // hired and at work
};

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

    // The base's records by kind, in a fixed order (the resource loader walks them before the scene's
    // objects exist). Building records answer getBuildingType and getLevel, debris getGarbageType,
    // decorations getDecorationType.
    virtual int getBuildingsCount(int bt) = 0;
    virtual ObjectAPIPtr getBuildingOfType(int bt, int index) = 0;
    virtual int getGarbageCount() = 0;
    virtual ObjectAPIPtr getGarbageByIndex(int index) = 0;
    virtual int getDecorationsCount() = 0;
    virtual ObjectAPIPtr getDecoration(int index) = 0;
};

class DoruVizuHelper {
public:
    virtual ~DoruVizuHelper() = default;
    virtual DoruVizu::Mode getMode() = 0;
    virtual int getStatus() = 0; // an AttackInfo::Status, or another value of the host's
    // The host makes the container, runs the factory, setAPI and setupWithAPI before it returns.
    virtual ObjectAPIPtr createBuilding(int bt, Vec2 cell) = 0;
    virtual ObjectAPIPtr createGarbage(int garbageType, Vec2 cell) = 0;
    virtual ObjectAPIPtr createDecoration(int decorationType, Vec2 cell) = 0;
    virtual StarBasePtr getDoruVizu() = 0;

    // battle and replay
    virtual double getDestroyedPercent() = 0; // may exceed 100
    virtual bool inBattle() = 0;               // a battle is running
    virtual void finishBattle() = 0;          // a second call is harmless
    virtual void startPreview() = 0;
    virtual void goToBattle() = 0;
    virtual void setupReplayListener() = 0;
    virtual void shutdownReplayListener() = 0;
    // Deploys one unit of a 0-based attack group: the new unit's id, negative when refused.
    virtual int spawnUnit(int groupIndex, Vec2 cell) = 0;
    // The replay records of a live battle: a troop's new target (-1 when it has none), the start of an
    // attack cycle, and the whole percentage points of health it lost.
    virtual void unitTarget(int unitId, int targetUid) = 0;
    virtual void unitAttack(int unitId) = 0;
    virtual void hitUnit(int unitId, int points) = 0;
    // the two sides of an attack: the loaded base's owner (getTrophies) defends
    virtual int getAttackerTrophies() = 0;
    virtual int getHeadquartersLevel() = 0;
    virtual int getAttackerHeadquartersLevel() = 0;
    // The attacker's corporation bonuses: factors on the damage its troops deal and take.
    virtual double getCorpBonus_troopsDamageCoef() = 0;
    virtual double getCorpBonus_troopsDefenseCoef() = 0;
    // The defender's corporation bonus: a factor on the damage its towers deal.
    virtual double getCorpBonus_buildingsDamageCoef() = 0;

    // attack unit groups
    virtual int getNumUnits() = 0;
    virtual int getUnitType(int group) = 0; // a units::UnitType
    virtual std::string getUnitStringType(int group) = 0;
    virtual int getUnitLevel(int group) = 0;
    virtual void clearUnitGroups() = 0;
    virtual void addUnitGroupTutorial(int ut, int a, int b, bool flag) = 0; // (1, 4, false) are the host's

    // buildings of the loaded base
    virtual int getBuildingsCount(int bt) = 0;
    virtual ObjectAPIPtr getBuildingAtIndex(int bt, int index) = 0; // 0-based, or none

    // the loaded base's owner (the own player on the own base)
    virtual std::string getPlayerName() = 0; // "" when the player has none
    virtual int getPlayerRank() = 0;
    virtual int getTrophies() = 0;

    // own player: id, stock, crystals, experience, drones, shield, rights
    virtual std::string getPlayerId() = 0;
    virtual int getResource(int rt) = 0;
    virtual int getResourceCapacity(int rt) = 0;
    virtual int getCrystals() = 0;
    virtual int getExp() = 0;
    virtual int getExpForRankUp() = 0;
    virtual int getFreeDronsCountWithAdvisor() = 0; // the builder advisor's drone included
    virtual int getDronsCountWithAdvisor() = 0;
    virtual bool hasFreeDronsWithAdvisor() = 0;
    virtual bool hasFreeBuildingQueueSlots() = 0; // the builder queue takes one more upgrade
    // This base's price of the step from the level to the next, in the type's upgrade resource.
    virtual int getBuildingUpgradeCost(int bt, int level) = 0;
    virtual bool isShieldActive() = 0;
    virtual double getShieldRemainedTime() = 0; // seconds
    virtual bool canManageOwnDoruVizu() = 0;
    virtual int getStarportsCount() = 0; // of the own base
    // The visited base's stock and capacity by resource, and its owner's crystals.
    virtual int getGuestResources(int rt) = 0;
    virtual int getGuestResourcesCapacity(int rt) = 0;
    virtual int getGuestCrystals() = 0;
    virtual AdvisorPtr getAttackerTacticalAdvisor() = 0; // always an advisor, hired or not
    virtual BuilderAdvisorPtr getBuilderAdvisor() = 0; // always an advisor, hired or not
};

// Base loading requests. Each starts loading a base; the host then walks the scene-load entries of the
// main module (unload and preload, progress, resources loaded, objects, after scene loaded).
class DoruVizuRequests {
public:
    virtual ~DoruVizuRequests() = default;
    virtual void requestOwnDoruVizu() = 0;
    virtual void requestGuestDoruVizu(const std::string& playerId) = 0;
    virtual void requestDoruVizuForAttack(int starportUid, const std::string& playerId) = 0;
    virtual void dev_requestDoruVizu(const std::string& playerId) = 0;
    virtual void dev_requestMission(const std::string& missionName) = 0;
    virtual void dev_requestDoruVizuForAttack(const std::string& playerId, int configGroup) = 0;
};

class TutorialHelper {
public:
    virtual ~TutorialHelper() = default;
    virtual bool isActive() = 0;
    virtual int getCurrentStep() = 0; // milestones reached; 0 for a new player
};

} // namespace host

} // namespace starbase
