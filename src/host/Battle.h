#pragma once
// Battle service: the running attack or replay, its units and the attacker's side.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class Battle {
public:
    virtual ~Battle() = default;
    virtual int getStatus() = 0;              // an AttackInfo::Status, or another value of the host's
    virtual double getDestroyedPercent() = 0; // may exceed 100
    virtual double getAttackDisplayRemainedTime() = 0; // seconds on the clock of the attack and replay pages
    virtual bool inBattle() = 0;              // a battle is running
    virtual void finishBattle() = 0;          // a second call is harmless
    virtual void startPreview() = 0;
    virtual void goToBattle() = 0;
    virtual void setupReplayListener() = 0;
    virtual void shutdownReplayListener() = 0;
    // The replay's playback speed: 1, 2 or 4.
    virtual void setReplaySpeed(int speed) = 0;
    // Deploys one unit of a 0-based attack group: the new unit's id, negative when refused.
    virtual int spawnUnit(int groupIndex, Vec2 cell) = 0;
    // The replay records of a live battle: a troop's new target (-1 when it has none), the start of an
    // attack cycle, and the whole percentage points of health it lost.
    virtual void unitTarget(int unitId, int targetUid) = 0;
    virtual void unitAttack(int unitId) = 0;
    virtual void hitUnit(int unitId, int points) = 0;

    // the attacker's side; the loaded base's owner (Player's getTrophies) defends
    virtual std::string getAttackerName() = 0; // "" when the attacker has none
    virtual int getAttackerTrophies() = 0;
    virtual int getAttackerHeadquartersLevel() = 0;
    // The two trophy figures at stake while scouting: the loss as given (normally negative) and the gain.
    virtual int getAttackerMinTrophies() = 0;
    virtual int getAttackerMaxTrophies() = 0;
    virtual int getAttackerResources(int rt) = 0;
    // The battle's figures: what is still lootable in the attacked base, the attacker's stock with the
    // loot so far (which may pass its capacity), its capacity and its crystals.
    virtual double getAvailableResource(int rt) = 0;
    virtual double getResultResource(int rt) = 0;
    virtual double getAttackerResourcesCapacity(int rt) = 0;
    virtual double getAttackerCrystals() = 0;
    // The result: the attacker's loot and what it took from the base so far, by resource; its trophy
    // change for a star count (below 0 a loss); the finished match and its log.
    virtual double getLoot(int rt) = 0;
    virtual double getLootedResource(int rt) = 0;
    virtual int getAttackerTrophiesForStar(int stars) = 0;
    virtual std::string getFinishedMatchId() = 0;
    virtual MatchLogPtr getBattleMatchLog() = 0;
    // The next-opponent search: its price for a headquarters level, and whether it is allowed now.
    virtual int getSearchCost(int hqLevel) = 0;
    virtual bool canSearchOtherDoruVizuForAttack() = 0;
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
    virtual int getUnitCount(int group) = 0;      // units at the start
    virtual int getUnitNumSpawned(int group) = 0; // units deployed so far
    virtual int getUnitNumKilled(int group) = 0;  // of those deployed, fallen
    // The reinforcements the attacker may still call in, and whether they have been.
    virtual int getNumReinforcements() = 0;
    virtual bool isReinforcementsSpawned() = 0;
    virtual void clearUnitGroups() = 0;
    virtual void addUnitGroupTutorial(int ut, int a, int b, bool flag) = 0; // (1, 4, false) are the host's
};

} // namespace host

} // namespace starbase
