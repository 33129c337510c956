#pragma once
// The game-state service of the simulated host: the loaded base with its records, the create calls
// that bind a new map object synchronously, and the static tables from our data file.

#include <memory>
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
    bool isHqLevelEnoughForUpgrade() override { return hqLevelEnough; }
    bool canDecreaseLevel() override { return canDecrease; }
    void dev_incLevel() override;
    void dev_decLevel() override;
    void dev_finishUpgrade() override;
    bool isUpgrading() override { return upgrading; }
    bool hasQueuedUpgrade() override { return queuedUpgrade; }
    bool cancelQueuedUpgrade() override;

    // plain data
    host::Uid uid;
    Kind kind;
    int type;
    std::string typeName;
    Vec2 cell;
    int level = 1;
    int maxLevel = 1;
    bool upgrading = false;
    bool queuedUpgrade = false;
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
    DoruVizu::Mode getMode() override;
    host::ObjectAPIPtr dev_buildingCreate(int bt, Vec2 cell) override;
    host::ObjectAPIPtr dev_garbageCreate(int garbageType, Vec2 cell) override;
    host::ObjectAPIPtr dev_decorationCreate(int decorationType, Vec2 cell) override;

private:
    SimHost& h_;
};

class SimBuildingTable : public host::BuildingTable {
public:
    explicit SimBuildingTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int bt) override;

private:
    SimHost& h_;
};

class SimGarbageTable : public host::GarbageTable {
public:
    explicit SimGarbageTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int type) override;

private:
    SimHost& h_;
};

class SimDecorationTable : public host::DecorationTable {
public:
    explicit SimDecorationTable(SimHost& h) : h_(h) {}
    int getTypeByName(const std::string& name) override;
    std::string getTypeName(int type) override;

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

    static const SimTables& get();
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

    // Makes the record and its map object, bound synchronously: container, factory, setAPI,
    // setupWithAPI. None when the host refuses or the factory does not know the type.
    SimRecordPtr makeRecord(SimRecord::Kind kind, int type, Vec2 cell);

    // --- the host's view -------------------------------------------------------------------------
    const std::vector<SimRecordPtr>& records() const { return records_; }
    SimRecordPtr record(host::Uid uid) const;

    SimBuildingTable buildingTable;
    SimGarbageTable garbageTable;
    SimDecorationTable decorationTable;

private:
    SimHost& h_;
    std::shared_ptr<SimStarBase> starBase_;
    std::vector<SimRecordPtr> records_;
    host::Uid nextUid_ = 100;
};

} // namespace sim
