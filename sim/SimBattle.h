#pragma once
// The battle service of the simulated host: status and destroyed share as the state holds them, the
// unit groups that spawnUnit takes from, and the replay records of a live battle.

#include <map>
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
    void setReplaySpeed(int speed) override;
    int spawnUnit(int groupIndex, Vec2 cell) override;
    void unitTarget(int unitId, int targetUid) override;
    void unitAttack(int unitId) override;
    void hitUnit(int unitId, int points) override;
    std::string getAttackerName() override;
    int getAttackerTrophies() override;
    int getAttackerHeadquartersLevel() override;
    int getAttackerMinTrophies() override;
    int getAttackerMaxTrophies() override;
    int getAttackerResources(int rt) override;
    double getAvailableResource(int rt) override;
    double getResultResource(int rt) override;
    double getAttackerResourcesCapacity(int rt) override;
    double getAttackerCrystals() override;
    double getLoot(int rt) override;
    double getLootedResource(int rt) override;
    int getAttackerTrophiesForStar(int stars) override;
    std::string getFinishedMatchId() override;
    host::MatchLogPtr getBattleMatchLog() override;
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
    int getUnitNumKilled(int group) override;
    int getNumReinforcements() override;
    bool isReinforcementsSpawned() override;
    void clearUnitGroups() override;
    void addUnitGroupTutorial(int ut, int a, int b, bool flag) override;

    // --- the host's view ---------------------------------------------------------------------------
    // A deployed troop has fallen: its group counts it.
    void unitKilled(int unitId);
    // The battle's clock, which a scenario runs: during the battle the seconds left go down with the
    // frames, the logic hears each whole second, and at 0 the host finishes the battle (its time is over).
    void advanceClock(double dt);
    // The clock set to the battle's time, which the logic hears.
    void startClock(double seconds);
    // The scene ended: its troops went with it, and a later scene's groups count none of them.
    void sceneEnded();

private:
    SimHost& h_;
    int nextUnitId_ = 1;
    std::map<int, int> groupOfUnit_; // the troops deployed, by unit id
};

} // namespace sim
