#pragma once
// The troop production of the simulated host. Each starport record keeps its queue of groups {type,
// left, ordered}, its stored troops and its room; one starport of the base trains at a time, the next
// with a queue starting when it ends. Adding takes the unit's price and merges into the last group of
// its type, taking back refunds; the host's clock trains by the base's training time, stores the troops
// and reports the start, each troop done and the end through the game-event handler. A record's
// `refuses` ("canAddUnitToProduction", "addUnitToProduction" ...) refuses a question or a command. A
// starship is built at the next free index or raised a level for the step's price and a drone, its time
// runs with the host's clock, and its start and end are reported.

#include "host/Production.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimRecord;

class SimProduction : public host::Production {
public:
    explicit SimProduction(SimHost& h) : h_(h) {}

    int getTotalCapacity(host::ObjectAPI& starport) override;
    int getTotalFreeSpace(host::ObjectAPI& starport) override;
    int getNumStoredUnitGroups(host::ObjectAPI& starport) override;
    int getStoredUnitType(host::ObjectAPI& starport, int index) override;
    int getStoredUnitIndex(host::ObjectAPI& starport, int ut) override;
    int getStoredUnitCount(host::ObjectAPI& starport, int index) override;
    bool hasProduction(host::ObjectAPI& starport) override;
    bool isProductionInProgress(host::ObjectAPI& starport) override;
    int getProductionNumUnitGroups(host::ObjectAPI& starport) override;
    int getProductionUnitType(host::ObjectAPI& starport, int group) override;
    int getProductionUnitCount(host::ObjectAPI& starport, int group) override;
    int getProductionUnitCountMax(host::ObjectAPI& starport, int group) override;
    bool canAddUnitToProduction(host::ObjectAPI& starport, int ut, int count) override;
    bool addUnitToProduction(host::ObjectAPI& starport, int ut, int count) override;
    bool removeUnitFromProduction(host::ObjectAPI& starport, int ut, int count) override;
    bool cancelUnitProduction(host::ObjectAPI& starport) override;
    double getProductionRemainedTime(host::ObjectAPI& starport) override;
    double getProductionTotalTime(host::ObjectAPI& starport) override;
    int getProductionCurrentUnitType(host::ObjectAPI& starport) override;
    double getProductionCurrentUnitRemainedTime(host::ObjectAPI& starport) override;
    double getProductionCurrentUnitPercent(host::ObjectAPI& starport) override;
    int getNumCrystalsForFinishProduction(host::ObjectAPI& starport) override;
    bool canFinishProduction(host::ObjectAPI& starport) override;
    bool finishProduction(host::ObjectAPI& starport) override;
    double getUnitProductionTime(int ut, int level) override;
    // starships (SimStarships.cpp)
    int getNumShips(host::ObjectAPI& starport) override;
    int getShipLevel(host::ObjectAPI& starport, int shipIndex) override;
    bool isShipUpgrading(host::ObjectAPI& starport, int shipIndex) override;
    bool isAnyShipUpgrading(host::ObjectAPI& starport) override;
    int getUpgradingShipIndex(host::ObjectAPI& starport) override;
    double getShipUpgradeRemainedTime(host::ObjectAPI& starport, int shipIndex) override;
    double getShipUpgradeTime(host::ObjectAPI& starport, int shipIndex) override;
    double getAnyShipUpgradeRemainedTime(host::ObjectAPI& starport) override;
    double getAnyShipUpgradePercent(host::ObjectAPI& starport) override;
    bool canShipBuild(host::ObjectAPI& starport) override;
    bool canShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    bool startShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    bool cancelShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    int getNumCrystalsForFinishShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    bool canFinishShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    bool finishShipUpgrade(host::ObjectAPI& starport, int shipIndex) override;
    double getStarPortShipUpgradeTime(int shipLevel) override;

    // The starport that trains counts dt seconds down, and so does every starship in the works
    // (SimGameState::advanceWork).
    void advance(double dt);
    void advanceShips(double dt);
    // When no starport of the base trains, the first with a queue starts.
    void startNext();
    // The seconds the queue of a record takes from its unit in training on.
    void retime(SimRecord& r);

private:
    // The base's record behind a handle; none (and an error in the journal) for another.
    SimRecord* of(host::ObjectAPI& starport, const char* what);
    void startTraining(SimRecord& r);
    void endTraining(SimRecord& r);
    double unitTime(SimRecord& r, int ut);
    // The step to a ship's next level may start: no work of the starport in the way, the starport's level,
    // a free drone and the price.
    bool stepAllowed(SimRecord& r, int shipLevel);

    SimHost& h_;
};

} // namespace sim
