#include "sim/SimGameState.h"

#include <nlohmann/json.hpp>

#include "sim/SimHost.h"

namespace sim {

extern const std::string_view kGameTablesJson;

const SimTables& SimTables::get() {
    static const SimTables tables = [] {
        SimTables t;
        const auto j = nlohmann::json::parse(kGameTablesJson);
        for (const auto& b : j.at("buildings")) t.buildings.push_back({b.at("name"), b.value("maxLevel", 1)});
        for (const auto& g : j.at("garbage")) t.garbage.push_back(g);
        for (const auto& d : j.at("decorations")) t.decorations.push_back(d);
        return t;
    }();
    return tables;
}

namespace {
int indexOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
std::string nameAt(const std::vector<std::string>& names, int i) {
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "";
}
} // namespace

// --- records -------------------------------------------------------------------------------------

SimRecord::SimRecord(SimHost& h, host::Uid uid_, Kind kind_, int type_, std::string typeName_, Vec2 cell_)
    : uid(uid_), kind(kind_), type(type_), typeName(std::move(typeName_)), cell(cell_), h_(h) {
    if (kind == Kind::building) {
        const auto& rows = SimTables::get().buildings;
        if (type >= 0 && type < static_cast<int>(rows.size())) maxLevel = rows[static_cast<std::size_t>(type)].maxLevel;
    }
}

void SimRecord::dev_incLevel() {
    h_.journal.call("dev_incLevel", {uid});
    if (!levelStepsStuck) ++level;
}

void SimRecord::dev_decLevel() {
    h_.journal.call("dev_decLevel", {uid});
    if (!levelStepsStuck) --level;
}

void SimRecord::dev_finishUpgrade() {
    h_.journal.call("dev_finishUpgrade", {uid});
    if (upgrading) {
        upgrading = false;
        ++level;
    }
}

bool SimRecord::cancelQueuedUpgrade() {
    h_.journal.call("cancelQueuedUpgrade", {uid});
    const bool had = queuedUpgrade;
    queuedUpgrade = false;
    return had;
}

// --- star base -----------------------------------------------------------------------------------

DoruVizu::Mode SimStarBase::getMode() { return h_.state.mode; }

host::ObjectAPIPtr SimStarBase::dev_buildingCreate(int bt, Vec2 cell) {
    h_.journal.call("dev_buildingCreate", {bt, cell});
    return h_.gameState.makeRecord(SimRecord::Kind::building, bt, cell);
}

host::ObjectAPIPtr SimStarBase::dev_garbageCreate(int type, Vec2 cell) {
    h_.journal.call("dev_garbageCreate", {type, cell});
    return h_.gameState.makeRecord(SimRecord::Kind::garbage, type, cell);
}

host::ObjectAPIPtr SimStarBase::dev_decorationCreate(int type, Vec2 cell) {
    h_.journal.call("dev_decorationCreate", {type, cell});
    return h_.gameState.makeRecord(SimRecord::Kind::decoration, type, cell);
}

// --- tables --------------------------------------------------------------------------------------

int SimBuildingTable::getTypeByName(const std::string& name) {
    const auto& rows = SimTables::get().buildings;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    h_.journal.error("Building.getTypeByName: unknown name " + name);
    return Building::numBuildingTypes;
}

std::string SimBuildingTable::getTypeName(int bt) {
    const auto& rows = SimTables::get().buildings;
    if (bt >= 0 && bt < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(bt)].name;
    h_.journal.error("Building.getTypeName: unknown type " + std::to_string(bt));
    return "";
}

int SimGarbageTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().garbage, name); }
std::string SimGarbageTable::getTypeName(int type) { return nameAt(SimTables::get().garbage, type); }
int SimDecorationTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().decorations, name); }
std::string SimDecorationTable::getTypeName(int type) { return nameAt(SimTables::get().decorations, type); }

// --- game state ----------------------------------------------------------------------------------

SimGameState::SimGameState(SimHost& h)
    : buildingTable(h), garbageTable(h), decorationTable(h), h_(h), starBase_(std::make_shared<SimStarBase>(h)) {}

DoruVizu::Mode SimGameState::getMode() { return h_.state.mode; }
int SimGameState::getStatus() { return h_.state.status; }

host::ObjectAPIPtr SimGameState::createBuilding(int bt, Vec2 cell) {
    h_.journal.call("createBuilding", {bt, cell});
    return makeRecord(SimRecord::Kind::building, bt, cell);
}

host::ObjectAPIPtr SimGameState::createGarbage(int type, Vec2 cell) {
    h_.journal.call("createGarbage", {type, cell});
    return makeRecord(SimRecord::Kind::garbage, type, cell);
}

host::ObjectAPIPtr SimGameState::createDecoration(int type, Vec2 cell) {
    h_.journal.call("createDecoration", {type, cell});
    return makeRecord(SimRecord::Kind::decoration, type, cell);
}

SimRecordPtr SimGameState::makeRecord(SimRecord::Kind kind, int type, Vec2 cell) {
    if (h_.state.refuseCreate) return nullptr;
    const auto& t = SimTables::get();
    std::string typeName;
    switch (kind) {
    case SimRecord::Kind::building:
        typeName = type >= 0 && type < static_cast<int>(t.buildings.size()) ? t.buildings[static_cast<std::size_t>(type)].name : "";
        break;
    case SimRecord::Kind::garbage: typeName = nameAt(t.garbage, type); break;
    case SimRecord::Kind::decoration: typeName = nameAt(t.decorations, type); break;
    }
    if (typeName.empty()) {
        h_.journal.error("create: unknown type " + std::to_string(type));
        return nullptr;
    }
    auto container = h_.world.spawn(typeName, cell);
    BaseObjectPtr obj = container->getScriptObj();
    if (!obj) return nullptr;
    auto record = std::make_shared<SimRecord>(h_, nextUid_++, kind, type, typeName, cell);
    records_.push_back(record);
    h_.guard("setAPI", [&] { obj->setAPI(record); });
    h_.guard("setupWithAPI", [&] { obj->setupWithAPI(); });
    return record;
}

SimRecordPtr SimGameState::record(host::Uid uid) const {
    for (const auto& r : records_)
        if (r->uid == uid) return r;
    return nullptr;
}

} // namespace sim
