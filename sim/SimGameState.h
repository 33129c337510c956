#pragma once
// The game state of the simulated host: the loaded base with its records, the making of a record with
// its map object bound synchronously, and the static tables from our data file. The services that answer
// from it are SimDoruVizu (the scene), SimPlayer, SimBattle, SimGuest and SimAdvisors.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/BuildingFigures.h"
#include "host/BuildingTable.h"
#include "host/DecorationTable.h"
#include "host/GameTables.h"
#include "host/GarbageTable.h"
#include "host/MineBoostHelper.h"
#include "host/ObjectRecord.h"
#include "host/RecordRemoval.h"
#include "host/RecordResearch.h"
#include "host/RecordStock.h"
#include "host/RecordUpgrade.h"
#include "host/StarportTable.h"
#include "host/TowerTable.h"
#include "host/Tutorial.h"
#include "host/UnitTable.h"
#include "sim/SimAchievements.h"
#include "sim/SimReplay.h"

using namespace starbase;

namespace starbase::gameapi_event_handler {
class Handler;
}

namespace sim {

class SimHost;

// A record's field that the base's sums read (its level, capacity, what it stores). Tests write these
// fields directly, so every write bumps one generation, and a sum kept since an older one is stale.
std::uint64_t& recordsGeneration();

template <class T>
class Watched {
public:
    Watched() = default;
    Watched(T v) : v_(std::move(v)) {} // NOLINT: reads and writes as the plain field did
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = o.v_; }
    template <class U>
    Watched& operator=(U&& v) {
        v_ = std::forward<U>(v);
        ++recordsGeneration();
        return *this;
    }
    Watched& operator++() { return *this = v_ + 1; }
    Watched& operator--() { return *this = v_ - 1; }
    operator const T&() const { return v_; } // NOLINT
    const T& get() const { return v_; }

private:
    T v_{};
};

// The figures of a unit type at one level, in the host's units.
struct SimUnitFigures {
    double health = 0, dps = 0, attackSpeed = 0, splash = 0, range = 0, speed = 0;
    bool shootOverWall = false;
    int priorityTargetType = units::pttAny;
    int favoriteTarget = Building::bgNone;
    double favoriteCoef = 1;
    int targetType = 0; // what it hits: 0 ground, 1 air, 2 both
    // training one: its price, the starport room it takes and seconds
    int price = 0, room = 1;
    double trainingTime = 0;
};

// The figures of a tower type at one level, as the tower table gives them (distances in tenths of a
// big cell).
struct SimTowerFigures {
    double dps = 0, splash = 0, maxDist = 0, minDist = 0, shotSpeed = 1;
    int targetType = 0; // 0 ground, 1 air, 2 both
    int damageType = 0; // 0 single, 1 massive
};

// A group of a starport's production queue: its unit type, the units left to train and those ordered.
struct SimProductionGroup {
    int type = 0;
    int left = 0;
    int ordered = 0;
};

// One programmable record serves every kind and answers every part; every query answers a field, every
// command a switch.
class SimRecord : public host::ObjectAPI,
                  public host::RecordUpgrade,
                  public host::RecordStock,
                  public host::RecordResearch,
                  public host::RecordRemoval {
public:
    enum class Kind { building, garbage, decoration };

    SimRecord(SimHost& h, host::Uid uid, Kind kind, int type, std::string typeName, Vec2 cell);

    host::Uid getUID() override { return uid; }
    Vec2 getPosition() override { return cell; }
    int getLevel() override { return level; }
    int getMaxLevel() override { return maxLevel; }
    int getGarbageType() override { return kind == Kind::garbage ? type : -1; }
    int getDecorationType() override { return kind == Kind::decoration ? type : -1; }
    bool isHqLevelEnoughForUpgrade() override { return hqLevelEnough; }
    bool canDecreaseLevel() override { return canDecrease; }
    void setPosition(Vec2 c) override;
    void dev_setPosition(Vec2 c) override;
    double getHealth() override { return health; }
    int getBuildingGroup() override { return group; }
    host::ObjectAPIPtr asBuilding() override;
    host::ObjectAPIPtr asGarbage() override;
    host::ObjectAPIPtr asDecoration() override;
    host::RecordUpgrade& upgrade() override { return *this; }
    host::RecordStock& stock() override { return *this; }
    host::RecordResearch& research() override { return *this; }
    host::RecordRemoval& removal() override { return *this; }
    void dev_incLevel() override;
    void dev_decLevel() override;
    void dev_finishUpgrade() override;
    bool canUpgrade() override;
    bool startUpgrade() override;
    bool isUpgrading() override { return upgrading; }
    bool canQueueUpgrade() override;
    bool queueUpgrade() override;
    bool hasQueuedUpgrade() override { return queuedUpgrade; }
    bool cancelUpgrade() override;
    bool cancelQueuedUpgrade() override;
    double getUpgradeRemainedTime() override { return upgradeRemained; }
    double getUpgradeTime() override { return upgradeTime; }
    bool makeDamage(double amount) override;
    bool isUnitUpgrading() override { return researchingUnit.has_value(); }
    double getUnitUpgradeRemainedTime() override { return researchRemained; }
    int getUpgradingUnitType() override { return researchingUnit.value_or(-1); }
    void cancelUnitUpgrade() override;
    bool isAnyShipUpgrading() { return upgradingShip.has_value(); }
    double getAnyShipUpgradeRemainedTime() { return shipUpgradeRemained; }
    int getUpgradingShipIndex() { return upgradingShip.value_or(-1); }
    double getShipUpgradeTime(int shipIndex);
    bool cancelShipUpgrade(int shipIndex);
    // troop production, answered to the logic through SimProduction
    bool hasProduction() { return production; }
    double getProductionRemainedTime() { return productionRemained; }
    double getProductionTotalTime() { return productionTotal; }
    bool cancelUnitProduction();
    int getProductionNumUnitGroups() { return static_cast<int>(productionGroups.size()); }
    int getProductionUnitCount(int group);
    // debris and decorations (SimRecordWork.cpp)
    bool isRemoving() override { return removing; }
    double getRemoveTime() override { return removing ? removeTime : 0; }
    double getRemoveRemainedTime() override { return removing ? removeRemained : 0; }
    bool startRemove() override;
    bool cancelRemove() override;
    int getNumCrystals() override { return numCrystals; }
    bool canSell() override { return sellAllowed; }
    bool sell() override;
    bool hasFallen() override { return fallen; }
    void setFallen() override;
    int getSprite() override { return sprite; }
    int getDecal() override { return decal; }
    // mines and storages (SimRecordResources.cpp)
    int getResourceType() override { return resourceType; }
    double getCollected() override;
    double getCapacity() override;
    double getActualRPH() override;
    void collectResources() override;
    bool canStoreResource(int rt) override { return stores.get().count(rt) != 0; }
    double getResource(int rt) override;
    double getFreeSpace(int rt) override;
    void addResource(int rt, double amount) override;
    // what the action bar and the overlays read (SimRecordFigures.cpp)
    int getNumCrystalsForFinishUpgrade() override;
    int getNumCrystalsForFinishShipUpgrade(int shipIndex);
    int getNumCrystalsForFinishProduction();
    int getNumCrystalsForFinishUnitUpgrade() override;
    int getShipLevel(int shipIndex);
    double getProductionCurrentUnitPercent() { return productionUnitPercent; }
    double getProductionCurrentUnitRemainedTime() { return productionUnitRemained; }
    double getAnyShipUpgradePercent() { return shipUpgradePercent; }
    double getUnitUpgradePercent() override { return researchPercent; }
    bool isBoostAvailable() override { return boostAvailable; }
    bool isBoosting() override { return boostRemained > 0; }
    double getBoostTimeRemained() override { return boostRemained; }
    int getResourceCount() override { return resourceCount; }
    double getResourceAvailableForLoot(int rt) override;
    // the finishes for crystals, the boost, the removal's question, stored troops (SimRecordFinish.cpp)
    bool canFinishUpgrade() override;
    bool finishUpgrade() override;
    bool canFinishShipUpgrade(int shipIndex);
    bool finishShipUpgrade(int shipIndex);
    bool canFinishProduction();
    bool finishProduction();
    bool canFinishUnitUpgrade() override;
    bool finishUnitUpgrade() override;
    bool canBoost() override;
    bool boost() override;
    bool canRemove() override;
    int getNumStoredUnitGroups() { return static_cast<int>(storedUnits.size()); }
    int getStoredUnitType(int index);
    int getNumShips() { return numShips; }
    int getTotalCapacity();
    int getTotalFreeSpace();
    int getUnitLevel(int ut) override;
    // a unit research (SimRecordResearch.cpp)
    bool canUnitUpgrade(int ut) override;
    bool startUnitUpgrade(int ut) override;
    // The host reports the running research's start now (a start whose report was held).
    void reportResearchStarted();

    // --- the host's side of the work (commands are in SimRecordWork.cpp) ---------------------------
    // The running upgrade ends: the next level is reached. The queued one starts.
    void completeUpgrade();
    // The running removal ends (the host then reports it as a game event).
    void completeRemove();
    void startQueuedUpgrade();
    // A queued upgrade that goes, started or cancelled, leaves the builder advisor's queue.
    void leaveBuilderQueue();
    // A mine makes dt seconds of its production, up to its capacity (none while it upgrades).
    void produce(double dt);
    // A running upgrade counts down dt seconds; true when that ends it (it then reaches the next level).
    bool advanceUpgrade(double dt);
    // A starport's troop in production is done: it takes that much of the room (as far as it is free),
    // and the host reports the production complete.
    void completeTroop(int room);
    // A troop of a type is stored: its entry counts one more, and it takes that much of the room.
    void storeTroop(int ut, int room);
    // A starship's upgrade (or build, from level 0) ends, and the host reports it.
    void completeShipUpgrade(int shipIndex);

    // plain data
    host::Uid uid;
    Kind kind;
    int type;
    std::string typeName;
    Vec2 cell;
    Watched<int> level = 1;
    int maxLevel = 1;
    double health = 1000;
    int group = Building::bgNone;
    bool upgrading = false;
    bool queuedUpgrade = false;
    double upgradeRemained = 0; // seconds left while upgrading
    double upgradeTime = 0;
    bool hqLevelEnough = true;
    bool canDecrease = true;
    bool levelStepsStuck = false; // the developer level steps leave the level as it is

    // upgrade and queue: whether the host lets the next level start or queue now, and its time
    bool upgradeAllowed = true;
    bool queueAllowed = true;
    static constexpr double kDefaultUpgradeTime = 60;
    double nextUpgradeTime = kDefaultUpgradeTime;
    // research, starships, production
    std::optional<int> researchingUnit; // a units::UnitType
    double researchRemained = 0;
    // When a research start is reported: inside the start's call, once the call has returned, or only
    // when the test calls reportResearchStarted.
    enum class StartReport { insideCall, afterCall, held };
    StartReport researchStartReport = StartReport::afterCall;
    std::optional<int> upgradingShip; // its index
    double shipUpgradeRemained = 0;
    std::map<int, double> shipUpgradeTimes; // by ship index
    bool production = false;
    double productionRemained = 0, productionTotal = 0;
    std::vector<SimProductionGroup> productionGroups; // the queue, the oldest group first
    bool training = false; // this starport trains now (one of the base at a time)
    // debris and decorations
    bool removing = false;
    double removeTime = 30;   // seconds a removal takes
    double removeRemained = 0;
    int numCrystals = 0;      // what the removal gives
    bool sellAllowed = true;
    bool fallen = false;      // falling debris: its landing was shown
    int sprite = 1, decal = 1;
    // mines and storages; capacity and production follow the table at the record's level unless set
    int resourceType = -1;          // what a mine makes (a resources::Type); -1 for any other record
    Watched<std::set<int>> stores;  // what a storage stores
    double collected = 0;           // a mine's amount not yet taken; whole units are collected
    Watched<std::optional<double>> capacity; // a mine's, or a storage's own
    std::optional<double> perHour;  // a mine's production
    double boostFactor = 1;         // the production factor of a boosted mine
    // work figures: the current troop, the starship and the research, in percent done and seconds left
    double productionUnitPercent = 0, productionUnitRemained = 0;
    double shipUpgradePercent = 0;
    double researchPercent = 0;
    std::map<int, int> shipLevels; // by ship index; 0 for one not listed
    // crystals that finish the work now; without a figure, one for each minute of it left, started
    std::optional<int> finishUpgradeCrystals, finishShipCrystals, finishProductionCrystals, finishResearchCrystals;
    // a mine's boost: whether one can be bought, and the seconds left of a running one
    bool boostAvailable = true;
    double boostRemained = 0;
    int resourceCount = 0;       // debris: the removal's price
    // What an attacker can still take, by resource; without an entry, in an attack, what a storage holds
    // of the stock or a mine has collected.
    std::map<int, double> loot;
    double boostTime = 86400;    // seconds a bought boost runs
    std::vector<int> storedUnits; // starport: the unit type of each stored entry
    std::vector<int> storedCounts; // starport: the troops of each stored entry; one where it gives none
    int numShips = 0;             // starport: the starships it owns
    std::optional<int> troopCapacity; // starport: its troop room; none: the table's at its level
    int troopsHoused = 0;             // starport: the room its troops take
    // Scripted answers, by command name: a refused command answers false and changes nothing; a hollow
    // one answers true and changes nothing. A question of the finishes, the boost and the removal
    // ("canFinishUpgrade" ...) in refuses answers false.
    std::set<std::string> refuses;
    std::set<std::string> hollow;

private:
    enum class Finish { refused, hollow, act };
    Finish beginFinish(const char* command, bool allowedNow, int price);
    SimHost& h_;
};

using SimRecordPtr = std::shared_ptr<SimRecord>;

// A building type's row of the static tables.
struct SimBuildingRow {
    std::string name;
    int maxLevel = 1;
    int resource = -1;                // mines: the resource made
    std::vector<int> stores;          // storages: the resources stored
    std::vector<double> capacity;     // by level from 1; the last entry serves the levels above
    std::vector<double> perHour;      // mines: production, by level like capacity
    std::vector<double> health;       // hit points, by level like capacity
    std::vector<SimTowerFigures> tower; // towers: the figures by level from 1
    int costResource = 0;             // what its steps cost (a resources::Type, 3 crystals)
    std::vector<double> cost;         // the price of the step from a level, from level 0 (the build)
    std::vector<double> maxCount;     // how many the headquarters allows, by its level from 1
    std::vector<double> hqMinLevel;   // the headquarters level the step from a level needs, from level 0
    std::vector<double> boostCrystals; // mines: the price of a boost, by level like capacity
    std::vector<double> crystalPrice;  // a kind bought with crystals: the price of one more, by the count
    std::optional<double> buildTime;   // seconds to build a new one
    std::vector<double> productionSpeed; // the command centre: its troop production factor, by level like capacity
    std::vector<double> shipsMaxCount;   // the starport: the starships allowed, by level like capacity
    std::vector<double> troopRoom;       // the starport: its troop room, by level like capacity
    std::vector<double> reinforcementCapacity; // the corporate headquarters: its troops, by level like capacity
};

// The building tables; the rows by type are a copy of the data tables that a test or scenario may change.
// Outside the tables the host answers 0 and journals an error.
class SimBuildingTable : public host::BuildingTable {
public:
    explicit SimBuildingTable(SimHost& h);
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int bt) override;
    int getInfo_maxLevel(int bt) override;
    int getInfo_upgradeCostResource(int bt, int level) override;
    int getInfo_upgradeCost(int bt, int level) override;
    int getInfo_hqMinLevel(int bt, int level) override;
    int getInfo_maxCount(int bt, int hqLevel) override;
    double getInfo_health(int bt, int level) override;
    bool getInfo_needCrystalsForBuild(int bt) override;
    int getInfo_getNumCrystalsForBuildNew(int bt, int count) override;

    // The row of a type; none outside the tables.
    SimBuildingRow* row(int bt);

private:
    SimBuildingRow* known(const char* what, int bt);

    SimHost& h_;
    std::vector<SimBuildingRow> rows_; // by bt
};

class SimGarbageTable : public host::GarbageTable {
public:
    explicit SimGarbageTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int type) override;
    int numGarbageTypes() override;

private:
    SimHost& h_;
};

class SimDecorationTable : public host::DecorationTable {
public:
    explicit SimDecorationTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int type) override;
    int numDecorationTypes() override;
    int getInfo_maxCount(int type, int hqLevel) override;

private:
    SimHost& h_;
};

// The unit tables; the figures by type and level are a copy of the data tables that a test or scenario
// may change (SimUnits.cpp).
class SimUnitTable : public host::UnitTable {
public:
    explicit SimUnitTable(SimHost& h);
    std::string getUnitTypeName(int ut) override;
    int getUnitTypeByName(const std::string& name) override;
    int getInfo_unitMaxLevel(int ut) override;
    std::string getUnitName(int ut) override;
    int getUnitResearcher(int ut, int index) override;
    double getUnitResearchTime(int ut, int currentLevel) override;
    int getUnitCurrentLevel(int ut, const host::StarBasePtr& base) override;

    double getUnitHealth(int ut, int level) override;
    double getUnitDPS(int ut, int level) override;
    double getUnitAttackSpeed(int ut, int level) override;
    double getUnitSplashSize(int ut, int level) override;
    double getUnitRange(int ut, int level) override;
    double getUnitSpeed(int ut, int level) override;
    bool getUnitShootOverWall(int ut, int level) override;
    int getUnitPriorityTargetType(int ut, int level) override;
    int getUnitFavoriteTarget(int ut, int level) override;
    double getUnitFavoriteTargetDamageCoef(int ut, int level) override;
    int getUnitResearcherLevel(int ut, int level) override;
    int getUnitResourceType(int ut, int level) override;
    int getUnitResourceCount(int ut, int level) override;
    int getUnitPlacesCount(int ut, int level) override;
    int getUnitTargetType(int ut, int level) override;
    int getUnitResearchResouceType(int ut, int currentLevel) override;
    int getUnitResearchResouceCount(int ut, int currentLevel) override;

    // The figures of a type at a level; outside the tables, a blank row (and an error in the journal).
    SimUnitFigures& figures(int ut, int level);
    // What researching a type's next level costs: the resource, and the price by current level from 0.
    struct Research {
        int resource = 0;
        std::vector<double> cost;
    };
    Research& research(int ut);

private:
    SimUnitFigures& at(const char* what, int ut, int level);

    SimHost& h_;
    std::vector<std::vector<SimUnitFigures>> rows_; // by ut, then level - 1
    std::vector<Research> research_;                // by ut
    Research blankResearch_;
    SimUnitFigures blank_;
};

// The tower table; the figures by type and level are a copy of the data tables that a test or scenario
// may change (SimTowers.cpp). Outside the tables the host answers 0 and journals an error.
class SimTowerTable : public host::TowerTable {
public:
    explicit SimTowerTable(SimHost& h);
    double getInfo_DPS(int bt, int level) override;
    double getInfo_splashSize(int bt, int level) override;
    double getInfo_maxDist(int bt, int level) override;
    double getInfo_minDist(int bt, int level) override;
    double getInfo_shotSpeed(int bt, int level) override;
    int getInfo_targetType(int bt, int level) override;
    int getInfo_damageType(int bt, int level) override;

    SimTowerFigures& figures(int bt, int level);

private:
    SimTowerFigures& at(const char* what, int bt, int level);

    SimHost& h_;
    std::vector<std::vector<SimTowerFigures>> rows_; // by bt, then level - 1
    SimTowerFigures blank_;
};

// The mines', storages', command centre's and starport's figures, from the building tables' rows (which a
// test or scenario may change). Outside the tables the host answers 0 and journals an error.
class SimBuildingFigures : public host::BuildingFigures {
public:
    explicit SimBuildingFigures(SimHost& h) : h_(h) {}
    double getInfo_RPH(int bt, int level) override;
    double getInfo_capacity(int bt, int level) override;
    double getInfo_productionSpeedCoef(int level) override;
    double getInfo_reinforcementCapacity(int level) override;

private:
    double figure(const char* what, int bt, std::vector<double> SimBuildingRow::*column, int level);

    SimHost& h_;
};

// The starport's starship figures: the ships by starport level from its building row, the rest by ship
// level (0: the build) from the data tables (a copy a test or scenario may change). Outside the tables
// the host answers 0 and journals an error.
struct SimShipStep {
    int capacity = 0;      // a ship's troop room at the level
    int resource = 0;      // the step to the next level: its resource, price, starport level and seconds
    int price = 0;
    int starportLevel = 1;
    double time = 0;
};

class SimStarportTable : public host::StarportTable {
public:
    explicit SimStarportTable(SimHost& h);
    int getInfo_shipsMaxCount(int starportLevel) override;
    int getInfo_shipMaxLevel() override { return static_cast<int>(steps.size()) - 1; }
    int getInfo_shipCapacity(int shipLevel) override { return step("getInfo_shipCapacity", shipLevel).capacity; }
    int getInfo_shipUpgradeResourceType(int shipLevel) override { return step("getInfo_shipUpgradeResourceType", shipLevel).resource; }
    int getInfo_shipUpgradeResourceCount(int shipLevel) override { return step("getInfo_shipUpgradeResourceCount", shipLevel).price; }
    int getInfo_shipUpgradeMinStarPortLevel(int shipLevel) override {
        return step("getInfo_shipUpgradeMinStarPortLevel", shipLevel).starportLevel;
    }
    // The row of a ship level; a blank one (and an error) outside the table.
    SimShipStep& step(const char* what, int shipLevel);
    std::vector<SimShipStep> steps; // by ship level from 0; the last is the top level's (no step)

private:
    SimHost& h_;
    SimShipStep blank_;
};

class SimMineBoostTable : public host::MineBoostHelper {
public:
    int getInfo_crystalCost(int bt, int level) override;
};

class SimTutorialHelper : public host::TutorialHelper {
public:
    explicit SimTutorialHelper(SimHost& h) : h_(h) {}
    bool isActive() override;
    int getCurrentStep() override;
    void completeCurrentStep() override;
    void setCompleted(bool completed = true) override;
    bool isCompleted() override;
    std::string getInfo_getReferenceMissionName(int index) override;

private:
    SimHost& h_;
};

// The static tables, read once from the data file.
struct SimTables {
    using BuildingRow = SimBuildingRow;
    // A figure of a by-level list at a level (levels below 1 read level 1); 0 from an empty list.
    static double atLevel(const std::vector<double>& byLevel, int level);
    std::vector<BuildingRow> buildings; // by bt
    std::vector<std::string> garbage;
    std::vector<std::string> decorations;
    std::vector<std::vector<double>> decorationMaxCount; // by type, by headquarters level from 1
    std::vector<SimShipStep> ships; // the starships' figures by ship level from 0
    using UnitFigures = SimUnitFigures;
    struct UnitRow {
        std::string name;
        int maxLevel = 1;
        std::vector<UnitFigures> levels; // level 1 first
        std::vector<double> researchTime; // seconds to research the next level, by current level
        std::string researcher;           // the building type name that researches it
        std::vector<double> researcherLevel; // the researcher's level its next level needs, by current level from 0
        int priceResource = 0;            // what training one costs (a resources::Type)
        int researchResource = 0;         // what researching its next level costs (a resources::Type) ...
        std::vector<double> researchCost; // ... and its price, by current level from 0
    };
    std::vector<UnitRow> units; // by ut
    std::map<std::string, int> buildingGroups; // type name -> Building::Group; bgNone when absent
    // The side of the square of cells an object of a building, debris or decoration type covers from its
    // cell on (the one the logic gives its game position); 1 for any other name.
    std::map<std::string, int> footprints;
    int footprint(const std::string& typeName) const;

    static const SimTables& get();

    struct RecordType {
        SimRecord::Kind kind;
        int type;
    };
    // The record kind and type of a base object's type name (a building, debris or decoration); none
    // for any other name.
    std::optional<RecordType> recordType(const std::string& typeName) const;
    // The type name of a record kind and type; "" for an unknown type.
    std::string typeName(SimRecord::Kind kind, int type) const;
};

class SimGameState {
public:
    explicit SimGameState(SimHost& h);

    // The base's capacity for a resource: the capacities of its storage records that store it; a base
    // with none of them has the state's figure.
    double resourceCapacity(int rt) const;
    // Every mine of the base makes dt seconds of its production.
    void produce(double dt);
    // The running upgrades count down; each that ends reaches its next level and is reported through
    // the game-event handler, as the server reports it.
    void advanceWork(double dt);
    // The host reports a change of the game state through the game-event handler, once the current
    // call into the logic has returned.
    void reportEvent(const std::string& what, std::function<void(gameapi_event_handler::Handler&)> event);

    // Makes the record and its map object, bound synchronously: container, factory, setAPI,
    // setupWithAPI. None when the host refuses or the factory does not know the type.
    // A bought building on the own base starts with its construction (SimState::buildsWhenBought).
    SimRecordPtr makeRecord(SimRecord::Kind kind, int type, Vec2 cell);
    // A record of the base without its map object yet (a scene being loaded), and the binding of its
    // map object: container, factory, placed at its cell, setAPI, setupWithAPI, then set down, or read
    // back from its entry of a saved scene. False when the factory made no logic object.
    SimRecordPtr addRecord(SimRecord::Kind kind, int type, Vec2 cell, int level = 1);
    bool bind(const SimRecordPtr& record, const host::PlistElemPtr& savedEntry = nullptr);
    // The loaded base goes: its records are forgotten.
    void clearBase();
    // The record leaves the base (its map object stays until removed).
    void removeRecord(const host::ObjectAPIPtr& record);
    // The i-th record of a kind and type (type -1: any type), in the fixed order.
    SimRecordPtr recordAt(SimRecord::Kind kind, int type, int index) const;
    int recordCount(SimRecord::Kind kind, int type) const;

    // --- the host's view -------------------------------------------------------------------------
    const std::vector<SimRecordPtr>& records() const {
        settleRemovals();
        return records_;
    }
    // The share of the base's buildings, walls aside, whose health is gone, in percent.
    double destroyedShare() const;
    // What the live buildings still hold for an attacker, of a resource.
    double lootable(int rt) const;
    SimRecordPtr record(host::Uid uid) const;

    SimBuildingTable buildingTable;
    SimBuildingFigures buildingFigures;
    SimGarbageTable garbageTable;
    SimDecorationTable decorationTable;
    SimUnitTable unitTable;
    SimTowerTable towerTable;
    SimTutorialHelper tutorial;
    SimMineBoostTable mineBoostTable;
    SimStarportTable starportTable;
    SimReplay replay; // the records of a live battle and the playback of a replay
    SimAchievements achievements;
    SimMatchLogs matchLogs;
    // The finished battle's log the host hands out (none: it has none); valid, without saved troops.
    std::shared_ptr<SimMatchLog> battleLog = std::make_shared<SimMatchLog>(false);

private:
    void insert(const SimRecordPtr& record);
    // A removal leaves the lists at once only by the identifier map; the lists drop what has gone at
    // their next use, in one pass, so that removing many records one by one costs what they are.
    void settleRemovals() const;

    SimHost& h_;
    mutable std::vector<SimRecordPtr> records_;
    // The records again, in the same order, by kind and type and by kind, by identifier, and the mines
    // (what the table makes produce): a lookup costs what it finds.
    mutable std::map<std::pair<SimRecord::Kind, int>, std::vector<SimRecordPtr>> byKindType_;
    mutable std::map<SimRecord::Kind, std::vector<SimRecordPtr>> byKind_;
    std::unordered_map<host::Uid, SimRecordPtr> byUid_;
    mutable std::vector<SimRecordPtr> mines_;
    mutable bool removalsPending_ = false;
    host::Uid nextUid_ = 100;
    // The capacities by resource as last summed, and the records' generation they were summed at: each
    // storage asks for the sum to know its share, so summing per question would be quadratic.
    struct CapacitySum {
        std::uint64_t generation = 0;
        double total = 0;
        bool stored = false;
    };
    mutable CapacitySum capacitySums_[3];
};

} // namespace sim
