#pragma once
// The battle service of the simulated host: status and destroyed share as the state holds them, the
// unit groups that spawnUnit takes from, and the replay records of a live battle.

#include <string>

#include "host/Battle.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimBattle : public host::Battle {
public:
    explicit SimBattle(SimHost& h) : h_(h) {}
    int getStatus() override;
    double getDestroyedPercent() override;
    double getAttackDisplayRemainedTime() override;
    bool inBattle() override;
    void finishBattle() override;
    void startPreview() override;
    void goToBattle() override;
    // The battle of an attack base starts, as a host starts it: the battle art loads (the game-event
    // handler hears the loading begin and end), then the status turns to battle and the logic is told.
    void startBattle();
    void setupReplayListener() override;
    void shutdownReplayListener() override;
    int spawnUnit(int groupIndex, Vec2 cell) override;
    void unitTarget(int unitId, int targetUid) override;
    void unitAttack(int unitId) override;
    void hitUnit(int unitId, int points) override;
    int getAttackerTrophies() override;
    int getAttackerHeadquartersLevel() override;
    int getAttackerMinTrophies() override;
    int getAttackerMaxTrophies() override;
    int getAttackerResources(int rt) override;
    int getSearchCost(int hqLevel) override;
    bool canSearchOtherDoruVizuForAttack() override;
    double getCorpBonus_troopsDamageCoef() override;
    double getCorpBonus_troopsDefenseCoef() override;
    double getCorpBonus_buildingsDamageCoef() override;
    int getNumUnits() override;
    int getUnitType(int group) override;
    std::string getUnitStringType(int group) override;
    int getUnitLevel(int group) override;
    int getUnitCount(int group) override;
    int getUnitNumSpawned(int group) override;
    void clearUnitGroups() override;
    void addUnitGroupTutorial(int ut, int a, int b, bool flag) override;

private:
    SimHost& h_;
    int nextUnitId_ = 1;
};

} // namespace sim
