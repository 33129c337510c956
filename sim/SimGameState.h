#pragma once
// The game-state service of the simulated host: the loaded base with its records, the create calls
// that bind a new map object synchronously, and the static tables from our data file.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"

namespace sim {

class SimHost;

// One programmable record serves every kind; every query answers a field, every command a switch.
class SimRecord : public host::ObjectAPI {
public:
    enum class Kind { building, garbage, decoration };

    SimRecord(SimHost& h, host::Uid uid, Kind kind, int type, std::string typeName, Vec2 cell);

    host::Uid getUID() override { return uid; }
    Vec2 getPosition() override { return cell; }
    int getLevel() override { return level; }
    int getMaxLevel() override { return maxLevel; }
    int getBuildingType() override { return kind == Kind::building ? type : -1; }
    int getGarbageType() override { return kind == Kind::garbage ? type : -1; }
    int getDecorationType() override { return kind == Kind::decoration ? type : -1; }
    bool isHqLevelEnoughForUpgrade() override { return hqLevelEnough; }
    bool canDecreaseLevel() override { return canDecrease; }
    void setPosition(Vec2 c) override;
    void dev_setPosition(Vec2 c) override;
    double getHealth() override { return health; }
    int getBuildingGroup() override { return group; }
    host::ObjectAPIPtr asBuilding() override;
    void dev_incLevel() override;
    void dev_decLevel() override;
    void dev_finishUpgrade() override;
    bool isUpgrading() override { return upgrading; }
    bool hasQueuedUpgrade() override { return queuedUpgrade; }
    bool cancelQueuedUpgrade() override;
    double getUpgradeRemainedTime() override { return upgradeRemained; }
    double getUpgradeTime() override { return upgradeTime; }

    // plain data
    host::Uid uid;
    Kind kind;
    int type;
    std::string typeName;
    Vec2 cell;
    int level = 1;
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

private:
    SimHost& h_;
};

using SimRecordPtr = std::shared_ptr<SimRecord>;

class SimStarBase : public host::StarBase {
public:
    explicit SimStarBase(SimHost& h) : h_(h) {}
    void dev_buildingRemove(const host::ObjectAPIPtr& building) override;
    DoruVizu::Mode getMode() override;
    host::ObjectAPIPtr dev_buildingCreate(int bt, Vec2 cell) override;
    host::ObjectAPIPtr dev_garbageCreate(int garbageType, Vec2 cell) override;
    host::ObjectAPIPtr dev_decorationCreate(int decorationType, Vec2 cell) override;
    int getBuildingsCount(int bt) override;
    host::ObjectAPIPtr getBuildingOfType(int bt, int index) override;
    int getGarbageCount() override;
    host::ObjectAPIPtr getGarbageByIndex(int index) override;
    int getDecorationsCount() override;
    host::ObjectAPIPtr getDecoration(int index) override;

private:
    SimHost& h_;
};

class SimBuildingTable : public host::BuildingTable {
public:
    explicit SimBuildingTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int bt) override;
    int getInfo_maxLevel(int bt) override;

private:
    SimHost& h_;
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

private:
    SimHost& h_;
};

class SimUnitTable : public host::UnitTable {
public:
    explicit SimUnitTable(SimHost& h) : h_(h) {}
    std::string getUnitTypeName(int ut) override;
    int getUnitTypeByName(const std::string& name) override;
    int getInfo_unitMaxLevel(int ut) override;

private:
    SimHost& h_;
};

class SimTutorialHelper : public host::TutorialHelper {
public:
    explicit SimTutorialHelper(SimHost& h) : h_(h) {}
    bool isActive() override;
    int getCurrentStep() override;

private:
    SimHost& h_;
};

// The static tables, read once from the data file.
struct SimTables {
    struct BuildingRow {
        std::string name;
        int maxLevel = 1;
    };
    std::vector<BuildingRow> buildings; // by bt
    std::vector<std::string> garbage;
    std::vector<std::string> decorations;
    // The figures of a unit type at one level, in the host's units.
    struct UnitFigures {
        double health = 0, dps = 0, attackSpeed = 0, splash = 0, range = 0, speed = 0;
        bool shootOverWall = false;
        int priorityTargetType = units::pttAny;
        int favoriteTarget = Building::bgNone;
        double favoriteCoef = 1;
    };
    struct UnitRow {
        std::string name;
        int maxLevel = 1;
        std::vector<UnitFigures> levels; // level 1 first
    };
    std::vector<UnitRow> units; // by ut
    std::map<std::string, int> buildingGroups; // type name -> Building::Group; bgNone when absent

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

class SimGameState : public host::DoruVizuHelper {
public:
    explicit SimGameState(SimHost& h);

    DoruVizu::Mode getMode() override;
    int getStatus() override;
    host::ObjectAPIPtr createBuilding(int bt, Vec2 cell) override;
    host::ObjectAPIPtr createGarbage(int garbageType, Vec2 cell) override;
    host::ObjectAPIPtr createDecoration(int decorationType, Vec2 cell) override;
    host::StarBasePtr getDoruVizu() override { return starBase_; }
    double getDestroyedPercent() override;
    bool inBattle() override;
    void finishBattle() override;
    void startPreview() override;
    void goToBattle() override;
    void setupReplayListener() override;
    void shutdownReplayListener() override;
    int spawnUnit(int groupIndex, Vec2 cell) override;
    double getCorpBonus_troopsDamageCoef() override;
    double getCorpBonus_troopsDefenseCoef() override;
    int getNumUnits() override;
    int getUnitType(int group) override;
    std::string getUnitStringType(int group) override;
    int getUnitLevel(int group) override;
    void clearUnitGroups() override;
    void addUnitGroupTutorial(int ut, int a, int b, bool flag) override;
    int getBuildingsCount(int bt) override;
    host::ObjectAPIPtr getBuildingAtIndex(int bt, int index) override;

    // Makes the record and its map object, bound synchronously: container, factory, setAPI,
    // setupWithAPI. None when the host refuses or the factory does not know the type.
    SimRecordPtr makeRecord(SimRecord::Kind kind, int type, Vec2 cell);
    // A record of the base without its map object yet (a scene being loaded), and the binding of its
    // map object: container, factory, placed at its cell, setAPI, setupWithAPI. False when the factory
    // made no logic object.
    SimRecordPtr addRecord(SimRecord::Kind kind, int type, Vec2 cell, int level = 1);
    bool bind(const SimRecordPtr& record);
    // The loaded base goes: its records are forgotten.
    void clearBase() { records_.clear(); }
    // The record leaves the base (its map object stays until removed).
    void removeRecord(const host::ObjectAPIPtr& record);
    // The i-th record of a kind and type (type -1: any type), in the fixed order.
    SimRecordPtr recordAt(SimRecord::Kind kind, int type, int index) const;
    int recordCount(SimRecord::Kind kind, int type) const;

    // --- the host's view -------------------------------------------------------------------------
    const std::vector<SimRecordPtr>& records() const { return records_; }
    SimRecordPtr record(host::Uid uid) const;

    SimBuildingTable buildingTable;
    SimGarbageTable garbageTable;
    SimDecorationTable decorationTable;
    SimUnitTable unitTable;
    SimTutorialHelper tutorial;

private:
    SimHost& h_;
    std::shared_ptr<SimStarBase> starBase_;
    std::vector<SimRecordPtr> records_;
    host::Uid nextUid_ = 100;
    int nextUnitId_ = 1;
};

} // namespace sim
