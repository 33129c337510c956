#include "sim/SimGameState.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

extern const std::string_view kGameTablesJson;

namespace {

constexpr double kDestroyedHealth = 0.0001; // the logic takes a building at or below it for destroyed

int groupByName(const std::string& name) {
    static const std::map<std::string, int> groups = {{"bgNone", Building::bgNone},
                                                      {"bgResources", Building::bgResources},
                                                      {"bgDefense", Building::bgDefense},
                                                      {"bgWall", Building::bgWall}};
    auto it = groups.find(name);
    if (it == groups.end()) throw std::runtime_error("game tables: unknown building group " + name);
    return it->second;
}

// A figure is one value for every level or a list by level.
template <class T>
T figureAt(const nlohmann::json& row, const char* key, std::size_t index, T otherwise) {
    if (!row.contains(key)) return otherwise;
    const auto& v = row.at(key);
    if (!v.is_array()) return v.get<T>();
    if (v.empty()) return otherwise;
    return v.at(std::min(index, v.size() - 1)).get<T>();
}

SimTables::UnitRow unitRow(const nlohmann::json& u, const nlohmann::json& researchTimes, const nlohmann::json& researchers) {
    SimTables::UnitRow row;
    row.name = u.at("name").get<std::string>();
    row.maxLevel = u.value("maxLevel", 1);
    row.researchTime = researchTimes.value(row.name, std::vector<double>{});
    row.researcher = researchers.value(row.name, std::string{});
    for (std::size_t i = 0; i < static_cast<std::size_t>(row.maxLevel); ++i) {
        SimTables::UnitFigures f;
        f.health = figureAt(u, "health", i, 0.0);
        f.dps = figureAt(u, "dps", i, 0.0);
        f.attackSpeed = figureAt(u, "attackSpeed", i, 0.0);
        f.splash = figureAt(u, "splash", i, 0.0);
        f.range = figureAt(u, "range", i, 0.0);
        f.speed = figureAt(u, "speed", i, 0.0);
        f.shootOverWall = figureAt(u, "shootOverWall", i, false);
        if (u.contains("favorite")) {
            f.priorityTargetType = units::pttFavorite;
            f.favoriteTarget = groupByName(u.at("favorite"));
            f.favoriteCoef = figureAt(u, "favoriteCoef", i, 1.0);
        }
        row.levels.push_back(f);
    }
    return row;
}

} // namespace

const SimTables& SimTables::get() {
    static const SimTables tables = [] {
        SimTables t;
        const auto j = nlohmann::json::parse(kGameTablesJson);
        for (const auto& b : j.at("buildings")) {
            SimTables::BuildingRow row;
            row.name = b.at("name");
            row.maxLevel = b.value("maxLevel", 1);
            row.resource = b.value("resource", -1);
            row.stores = b.value("stores", std::vector<int>{});
            row.capacity = b.value("capacity", std::vector<double>{});
            row.perHour = b.value("perHour", std::vector<double>{});
            if (b.contains("tower")) {
                const auto& f = b.at("tower");
                for (std::size_t i = 0; i < static_cast<std::size_t>(row.maxLevel); ++i) {
                    SimTowerFigures figures;
                    figures.dps = figureAt(f, "dps", i, 0.0);
                    figures.splash = figureAt(f, "splash", i, 0.0);
                    figures.maxDist = figureAt(f, "maxDist", i, 0.0);
                    figures.minDist = figureAt(f, "minDist", i, 0.0);
                    figures.shotSpeed = figureAt(f, "shotSpeed", i, 1.0);
                    figures.targetType = figureAt(f, "targetType", i, 0);
                    row.tower.push_back(figures);
                }
            }
            row.costResource = b.value("costResource", 0);
            row.cost = b.value("cost", std::vector<double>{});
            row.maxCount = b.value("maxCount", std::vector<double>{});
            row.hqMinLevel = b.value("hqMinLevel", std::vector<double>{});
            row.boostCrystals = b.value("boostCrystals", std::vector<double>{});
            t.buildings.push_back(std::move(row));
        }
        for (const auto& g : j.at("garbage")) t.garbage.push_back(g);
        for (const auto& d : j.at("decorations")) t.decorations.push_back(d);
        const auto& research = j.at("researchTime");
        const auto& researchers = j.at("researchers");
        for (const auto& u : j.at("units")) t.units.push_back(unitRow(u, research, researchers));
        const auto groups = j.value("buildingGroups", nlohmann::json::object());
        for (const auto& [name, group] : groups.items()) t.buildingGroups[name] = groupByName(group.get<std::string>());
        for (const auto& [name, side] : j.at("footprints").items()) t.footprints[name] = side.get<int>();
        return t;
    }();
    return tables;
}

int SimTables::footprint(const std::string& typeName) const {
    auto it = footprints.find(typeName);
    return it == footprints.end() ? 1 : it->second;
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
int buildingIndex(const std::vector<SimTables::BuildingRow>& rows, const std::string& name) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    return -1;
}
} // namespace

std::optional<SimTables::RecordType> SimTables::recordType(const std::string& name) const {
    if (int bt = buildingIndex(buildings, name); bt >= 0) return RecordType{SimRecord::Kind::building, bt};
    if (int g = indexOf(garbage, name); g >= 0) return RecordType{SimRecord::Kind::garbage, g};
    if (int d = indexOf(decorations, name); d >= 0) return RecordType{SimRecord::Kind::decoration, d};
    return std::nullopt;
}

std::string SimTables::typeName(SimRecord::Kind kind, int type) const {
    switch (kind) {
    case SimRecord::Kind::building:
        return type >= 0 && type < static_cast<int>(buildings.size()) ? buildings[static_cast<std::size_t>(type)].name : "";
    case SimRecord::Kind::garbage: return nameAt(garbage, type);
    case SimRecord::Kind::decoration: return nameAt(decorations, type);
    }
    return "";
}

// --- records -------------------------------------------------------------------------------------

SimRecord::SimRecord(SimHost& h, host::Uid uid_, Kind kind_, int type_, std::string typeName_, Vec2 cell_)
    : uid(uid_), kind(kind_), type(type_), typeName(std::move(typeName_)), cell(cell_), h_(h) {
    if (kind == Kind::building) {
        const auto& tables = SimTables::get();
        const auto& rows = tables.buildings;
        if (type >= 0 && type < static_cast<int>(rows.size())) {
            const auto& row = rows[static_cast<std::size_t>(type)];
            maxLevel = row.maxLevel;
            resourceType = row.resource;
            stores.insert(row.stores.begin(), row.stores.end());
        }
        if (auto g = tables.buildingGroups.find(typeName); g != tables.buildingGroups.end()) group = g->second;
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

void SimRecord::setPosition(Vec2 c) {
    h_.journal.call("ObjectAPI.setPosition", {uid, c});
    cell = c;
}

void SimRecord::dev_setPosition(Vec2 c) {
    h_.journal.call("ObjectAPI.dev_setPosition", {uid, c});
    cell = c;
}

host::ObjectAPIPtr SimRecord::asBuilding() {
    if (kind != Kind::building) return nullptr;
    return h_.gameState.record(uid);
}

host::ObjectAPIPtr SimRecord::asGarbage() {
    if (kind != Kind::garbage) return nullptr;
    return h_.gameState.record(uid);
}

host::ObjectAPIPtr SimRecord::asDecoration() {
    if (kind != Kind::decoration) return nullptr;
    return h_.gameState.record(uid);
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

void SimStarBase::remove(const char* what, SimRecord::Kind kind, const host::ObjectAPIPtr& record) {
    auto r = std::dynamic_pointer_cast<SimRecord>(record);
    if (!r || r->kind != kind) {
        h_.journal.error(std::string(what) + ": no record of that kind");
        return;
    }
    h_.journal.call(what, {r->uid});
    h_.gameState.removeRecord(r);
}

void SimStarBase::dev_buildingRemove(const host::ObjectAPIPtr& building) {
    remove("dev_buildingRemove", SimRecord::Kind::building, building);
}
void SimStarBase::dev_garbageRemove(const host::ObjectAPIPtr& garbage) {
    remove("dev_garbageRemove", SimRecord::Kind::garbage, garbage);
}
void SimStarBase::dev_decorationRemove(const host::ObjectAPIPtr& decoration) {
    remove("dev_decorationRemove", SimRecord::Kind::decoration, decoration);
}

int SimStarBase::getBuildingsCount(int bt) {
    return h_.gameState.recordCount(SimRecord::Kind::building, bt);
}
host::ObjectAPIPtr SimStarBase::getBuildingOfType(int bt, int index) {
    return h_.gameState.recordAt(SimRecord::Kind::building, bt, index);
}
int SimStarBase::getGarbageCount() { return h_.gameState.recordCount(SimRecord::Kind::garbage, -1); }
host::ObjectAPIPtr SimStarBase::getGarbageByIndex(int index) {
    return h_.gameState.recordAt(SimRecord::Kind::garbage, -1, index);
}
int SimStarBase::getDecorationsCount() { return h_.gameState.recordCount(SimRecord::Kind::decoration, -1); }
host::ObjectAPIPtr SimStarBase::getDecoration(int index) {
    return h_.gameState.recordAt(SimRecord::Kind::decoration, -1, index);
}

// --- tables --------------------------------------------------------------------------------------

int SimBuildingTable::getTypeByName(const std::string& name) {
    if (int bt = buildingIndex(SimTables::get().buildings, name); bt >= 0) return bt;
    h_.journal.error("Building.getTypeByName: unknown name " + name);
    return Building::numBuildingTypes;
}

std::string SimBuildingTable::getTypeName(int bt) {
    if (auto name = SimTables::get().typeName(SimRecord::Kind::building, bt); !name.empty()) return name;
    h_.journal.error("Building.getTypeName: unknown type " + std::to_string(bt));
    return "";
}

int SimBuildingTable::getInfo_maxLevel(int bt) {
    const auto& rows = SimTables::get().buildings;
    if (bt >= 0 && bt < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(bt)].maxLevel;
    h_.journal.error("Building.getInfo_maxLevel: unknown type " + std::to_string(bt));
    return 0;
}

namespace {
const SimTables::BuildingRow* buildingRow(int bt) {
    const auto& rows = SimTables::get().buildings;
    return bt >= 0 && bt < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(bt)] : nullptr;
}
// An entry of a by-index list; the last serves the indices past it, and an empty list answers 0.
double entryAt(const std::vector<double>& list, int index) {
    if (list.empty()) return 0;
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}
} // namespace

int SimBuildingTable::getInfo_upgradeCostResource(int bt, int) {
    if (const auto* row = buildingRow(bt)) return row->costResource;
    h_.journal.error("Building.getInfo_upgradeCostResource: unknown type " + std::to_string(bt));
    return 0;
}

int SimBuildingTable::getInfo_upgradeCost(int bt, int level) {
    if (const auto* row = buildingRow(bt)) return static_cast<int>(entryAt(row->cost, level));
    h_.journal.error("Building.getInfo_upgradeCost: unknown type " + std::to_string(bt));
    return 0;
}

int SimBuildingTable::getInfo_hqMinLevel(int bt, int level) {
    if (const auto* row = buildingRow(bt)) return static_cast<int>(entryAt(row->hqMinLevel, level));
    h_.journal.error("Building.getInfo_hqMinLevel: unknown type " + std::to_string(bt));
    return 0;
}

int SimBuildingTable::getInfo_maxCount(int bt, int hqLevel) {
    if (const auto* row = buildingRow(bt)) return static_cast<int>(entryAt(row->maxCount, hqLevel - 1));
    h_.journal.error("Building.getInfo_maxCount: unknown type " + std::to_string(bt));
    return 0;
}

int SimGarbageTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().garbage, name); }
std::string SimGarbageTable::getTypeName(int type) { return nameAt(SimTables::get().garbage, type); }
int SimDecorationTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().decorations, name); }
std::string SimDecorationTable::getTypeName(int type) { return nameAt(SimTables::get().decorations, type); }
int SimGarbageTable::numGarbageTypes() { return static_cast<int>(SimTables::get().garbage.size()); }
int SimDecorationTable::numDecorationTypes() { return static_cast<int>(SimTables::get().decorations.size()); }

std::string SimUnitTable::getUnitTypeName(int ut) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(ut)].name;
    h_.journal.error("getUnitTypeName: unknown unit type " + std::to_string(ut));
    return "";
}

std::string SimUnitTable::getUnitName(int ut) { return getUnitTypeName(ut); }

int SimUnitTable::getUnitResearcher(int ut, int index) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size()) && index == 0)
        return h_.gameState.buildingTable.getTypeByName(rows[static_cast<std::size_t>(ut)].researcher);
    h_.journal.error("getUnitResearcher: no researcher " + std::to_string(index) + " of unit type " + std::to_string(ut));
    return Building::numBuildingTypes;
}

int SimUnitTable::getUnitTypeByName(const std::string& name) {
    const auto& rows = SimTables::get().units;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    h_.journal.error("getUnitTypeByName: unknown unit type " + name);
    return units::numUnitTypes;
}

double SimUnitTable::getUnitResearchTime(int ut, int currentLevel) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) {
        const auto& times = rows[static_cast<std::size_t>(ut)].researchTime;
        if (currentLevel >= 0 && currentLevel < static_cast<int>(times.size()))
            return times[static_cast<std::size_t>(currentLevel)];
    }
    h_.journal.error("getUnitResearchTime: no time for unit type " + std::to_string(ut) + " at level " +
                     std::to_string(currentLevel));
    return 0;
}

int SimUnitTable::getUnitCurrentLevel(int ut, const host::StarBasePtr& base) {
    if (base != h_.gameState.getDoruVizu()) h_.journal.error("getUnitCurrentLevel: not the loaded base");
    auto it = h_.state.researchedLevels.find(ut);
    return it == h_.state.researchedLevels.end() ? 1 : it->second;
}

int SimUnitTable::getInfo_unitMaxLevel(int ut) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(ut)].maxLevel;
    h_.journal.error("getInfo_unitMaxLevel: unknown unit type " + std::to_string(ut));
    return 0;
}

bool SimTutorialHelper::isActive() { return h_.state.tutorialActive; }
int SimTutorialHelper::getCurrentStep() { return h_.state.tutorialStep; }

// --- game state ----------------------------------------------------------------------------------

SimGameState::SimGameState(SimHost& h)
    : buildingTable(h),
      garbageTable(h),
      decorationTable(h),
      unitTable(h),
      towerTable(h),
      tutorial(h),
      replay(h),
      achievements(h),
      matchLogs(h),
      h_(h),
      builderAdvisor_(std::make_shared<SimBuilderAdvisor>(h)),
      tacticalAdvisor_(std::make_shared<SimAdvisor>(h)),
      starBase_(std::make_shared<SimStarBase>(h)) {}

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

namespace {
// The host binds a map object that has a record and sets a building down at its place; one of a saved
// scene reads its entry back, which sets it down.
void bindObject(SimHost& h, const BaseObjectPtr& obj, const SimRecordPtr& record,
                const host::PlistElemPtr& savedEntry = nullptr) {
    h.guard("setAPI", [&] { obj->setAPI(record); });
    h.guard("setupWithAPI", [&] { obj->setupWithAPI(); });
    if (savedEntry) h.guard("initWithPlistElem", [&] { obj->initWithPlistElem(savedEntry); });
    else h.guard("establishHere", [&] { obj->establishHere(); });
}
} // namespace

SimRecordPtr SimGameState::makeRecord(SimRecord::Kind kind, int type, Vec2 cell) {
    if (h_.state.refuseCreate) return nullptr;
    const std::string typeName = SimTables::get().typeName(kind, type);
    if (typeName.empty()) {
        h_.journal.error("create: unknown type " + std::to_string(type));
        return nullptr;
    }
    auto container = h_.world.spawn(typeName, cell);
    BaseObjectPtr obj = container->getScriptObj();
    if (!obj) return nullptr;
    auto record = std::allocate_shared<SimRecord>(std::pmr::polymorphic_allocator<SimRecord>(&h_.records), h_,
                                                  nextUid_++, kind, type, typeName, cell);
    insert(record);
    bindObject(h_, obj, record);
    return record;
}

SimRecordPtr SimGameState::addRecord(SimRecord::Kind kind, int type, Vec2 cell, int level) {
    const std::string typeName = SimTables::get().typeName(kind, type);
    if (typeName.empty()) {
        h_.journal.error("addRecord: unknown type " + std::to_string(type));
        return nullptr;
    }
    auto record = std::allocate_shared<SimRecord>(std::pmr::polymorphic_allocator<SimRecord>(&h_.records), h_,
                                                  nextUid_++, kind, type, typeName, cell);
    record->level = level;
    insert(record);
    return record;
}

void SimGameState::insert(const SimRecordPtr& record) {
    records_.push_back(record);
    byKindType_[{record->kind, record->type}].push_back(record);
    byKind_[record->kind].push_back(record);
    byUid_[record->uid] = record;
    if (record->resourceType >= 0) mines_.push_back(record);
}

void SimGameState::clearBase() {
    // the lists keep their room for the next base
    records_.clear();
    for (auto& [key, list] : byKindType_) list.clear();
    for (auto& [kind, list] : byKind_) list.clear();
    byUid_.clear();
    mines_.clear();
}

bool SimGameState::bind(const SimRecordPtr& record, const host::PlistElemPtr& savedEntry) {
    if (!record) return false;
    auto container = h_.world.spawn(record->typeName, record->cell);
    BaseObjectPtr obj = container->getScriptObj();
    if (!obj) return false;
    bindObject(h_, obj, record, savedEntry);
    return true;
}

namespace {
const std::vector<SimRecordPtr> kNoRecords;

template <class Map, class Key>
const std::vector<SimRecordPtr>& listAt(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? kNoRecords : it->second;
}
} // namespace

int SimGameState::recordCount(SimRecord::Kind kind, int type) const {
    const auto& list = type < 0 ? listAt(byKind_, kind) : listAt(byKindType_, std::pair(kind, type));
    return static_cast<int>(list.size());
}

SimRecordPtr SimGameState::recordAt(SimRecord::Kind kind, int type, int index) const {
    const auto& list = type < 0 ? listAt(byKind_, kind) : listAt(byKindType_, std::pair(kind, type));
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

double SimGameState::getDestroyedPercent() { return h_.state.destroyedPercent; }

double SimGameState::destroyedShare() const {
    int counted = 0, destroyed = 0;
    for (const auto& r : records_) {
        if (r->kind != SimRecord::Kind::building || r->typeName == "wall") continue;
        ++counted;
        destroyed += r->health <= kDestroyedHealth;
    }
    return counted ? 100.0 * destroyed / counted : 0;
}
int SimGameState::getAttackerTrophies() { return h_.state.attackerTrophies; }
int SimGameState::getHeadquartersLevel() { return h_.state.headquartersLevel; }
int SimGameState::getAttackerHeadquartersLevel() { return h_.state.attackerHeadquartersLevel; }
bool SimGameState::inBattle() { return h_.state.inBattle; }

void SimGameState::removeRecord(const host::ObjectAPIPtr& record) {
    auto r = std::dynamic_pointer_cast<SimRecord>(record);
    if (!r || !byUid_.count(r->uid) || byUid_.at(r->uid) != r) return;
    byUid_.erase(r->uid);
    std::erase(records_, r);
    std::erase(byKindType_[{r->kind, r->type}], r);
    std::erase(byKind_[r->kind], r);
    std::erase(mines_, r);
}

void SimGameState::finishBattle() {
    h_.journal.call("finishBattle");
    if (h_.state.status == AttackInfo::sBattle) h_.state.status = AttackInfo::sFinishing;
}

void SimGameState::startBattle() {
    h_.guard("onLoadingAttackStart", [] { GameLogic::scriptCreateGameAPIEventHandler()->onLoadingAttackStart(); });
    h_.guard("onLoadingAttackFinish", [] { GameLogic::scriptCreateGameAPIEventHandler()->onLoadingAttackFinish(); });
    h_.state.tracksDestroyedShare = true;
    h_.state.status = AttackInfo::sBattle;
    h_.state.inBattle = true;
    h_.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
}

void SimGameState::startPreview() { h_.journal.call("startPreview"); }
void SimGameState::goToBattle() { h_.journal.call("goToBattle"); }
void SimGameState::setupReplayListener() {
    h_.journal.call("setupReplayListener");
    replay.startListening();
}

void SimGameState::shutdownReplayListener() {
    h_.journal.call("shutdownReplayListener");
    replay.stopListening();
}

void SimGameState::unitTarget(int unitId, int targetUid) {
    h_.journal.call("unitTarget", {unitId, targetUid});
    replay.record(SimReplay::Record::Kind::target, unitId, targetUid);
}

void SimGameState::unitAttack(int unitId) {
    h_.journal.call("unitAttack", {unitId});
    replay.record(SimReplay::Record::Kind::attack, unitId, 0);
}

void SimGameState::hitUnit(int unitId, int points) {
    h_.journal.call("hitUnit", {unitId, points});
    if (points <= 0) h_.journal.error("hitUnit: " + std::to_string(points) + " points");
    replay.record(SimReplay::Record::Kind::hit, unitId, points);
}

int SimGameState::spawnUnit(int groupIndex, Vec2 cell) {
    h_.journal.call("spawnUnit", {groupIndex, cell});
    auto& groups = h_.state.unitGroups;
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return -1;
    auto& g = groups[static_cast<std::size_t>(groupIndex)];
    if (g.spawned >= g.count) return -1;
    ++g.spawned;
    replay.deployed(g.type, g.level, cell, nextUnitId_);
    return nextUnitId_++;
}

double SimGameState::getCorpBonus_troopsDamageCoef() { return h_.state.corpTroopsDamageCoef; }
double SimGameState::getCorpBonus_troopsDefenseCoef() { return h_.state.corpTroopsDefenseCoef; }
double SimGameState::getCorpBonus_buildingsDamageCoef() { return h_.state.corpBuildingsDamageCoef; }

namespace {
const SimState::UnitGroup* groupAt(const SimState& s, int group) {
    if (group < 0 || group >= static_cast<int>(s.unitGroups.size())) return nullptr;
    return &s.unitGroups[static_cast<std::size_t>(group)];
}
} // namespace

int SimGameState::getNumUnits() { return static_cast<int>(h_.state.unitGroups.size()); }

int SimGameState::getUnitType(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->type : 0;
}

std::string SimGameState::getUnitStringType(int group) { return unitTable.getUnitTypeName(getUnitType(group)); }

int SimGameState::getUnitLevel(int group) {
    const auto* g = groupAt(h_.state, group);
    return g ? g->level : 0;
}

void SimGameState::clearUnitGroups() {
    h_.journal.call("clearUnitGroups");
    h_.state.unitGroups.clear();
}

void SimGameState::addUnitGroupTutorial(int ut, int a, int b, bool flag) {
    h_.journal.call("addUnitGroupTutorial", {ut, a, b, flag});
    // what the numbers mean is the host's: here a group of a units at level b
    h_.state.unitGroups.push_back({ut, b, a, 0});
}

int SimGameState::getBuildingsCount(int bt) { return recordCount(SimRecord::Kind::building, bt); }

host::ObjectAPIPtr SimGameState::getBuildingAtIndex(int bt, int index) {
    return recordAt(SimRecord::Kind::building, bt, index);
}

SimRecordPtr SimGameState::record(host::Uid uid) const {
    auto it = byUid_.find(uid);
    return it == byUid_.end() ? nullptr : it->second;
}

// --- the own player --------------------------------------------------------------------------------

namespace {
// The host answers whole numbers of int size; a scenario may hold larger ones.
int byType(const long long (&values)[3], int rt) {
    if (rt < 0 || rt >= 3) return 0;
    const long long v = values[static_cast<std::size_t>(rt)];
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

// While a guest base is loaded, the player figures are its owner's.
std::string SimGameState::getPlayerName() { return h_.state.guestLoaded ? h_.state.guest.name : h_.state.playerName; }
int SimGameState::getPlayerRank() { return h_.state.guestLoaded ? h_.state.guest.rank : h_.state.playerRank; }
int SimGameState::getTrophies() { return h_.state.guestLoaded ? h_.state.guest.trophies : h_.state.trophies; }
int SimGameState::getGuestResources(int rt) { return byType(h_.state.guest.resources, rt); }
int SimGameState::getGuestResourcesCapacity(int rt) { return byType(h_.state.guest.capacity, rt); }
int SimGameState::getGuestCrystals() { return h_.state.guest.crystals; }
host::AdvisorPtr SimGameState::getAttackerTacticalAdvisor() { return tacticalAdvisor_; }
bool SimAdvisor::isActive() { return h_.state.attackerTacticalAdvisor; }
int SimGameState::getResource(int rt) { return byType(h_.state.resources, rt); }
int SimGameState::getResourceCapacity(int rt) {
    if (rt < 0 || rt >= 3) return 0;
    const double c = resourceCapacity(rt);
    return static_cast<int>(std::clamp<double>(c, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int SimGameState::getCrystals() { return h_.state.crystals; }
int SimGameState::getExp() { return h_.state.exp; }
int SimGameState::getExpForRankUp() { return h_.state.expForRankUp; }
int SimGameState::getFreeDronsCountWithAdvisor() { return h_.state.freeDrons; }
int SimGameState::getDronsCountWithAdvisor() { return h_.state.drons; }
bool SimGameState::hasFreeDronsWithAdvisor() { return h_.state.freeDrons > 0; }
bool SimGameState::hasFreeBuildingQueueSlots() {
    return static_cast<int>(h_.state.builderQueue.size()) < h_.state.buildingQueueSlots;
}
int SimGameState::getBuildingUpgradeCost(int bt, int level) { return buildingTable.getInfo_upgradeCost(bt, level); }

bool SimGameState::isShieldActive() { return h_.state.shieldActive; }
double SimGameState::getShieldRemainedTime() { return h_.state.shieldRemained; }
bool SimGameState::canManageOwnDoruVizu() { return h_.state.canManageOwnBase; }
int SimGameState::getStarportsCount() {
    return recordCount(SimRecord::Kind::building, buildingTable.getTypeByName("star_port"));
}

} // namespace sim
