/*
 * Answers the logic's questions about types and keeps the records of the loaded base. The figures
 * come from one JSON text, parsed at first use into SimTables, where a row's position in its list
 * is its type number. A record is made with a map object at once or gets one later through bind();
 * insert() files it in several lists, which the counting and indexing calls read. Removal takes a
 * record out of the uid map at once and leaves the lists to settleRemovals(), which the readers
 * here call first.
 */
#include "sim/SimGameState.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/base_object.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimHost.h"
#include "sim/SimMissions.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

extern const std::string_view kGameTablesJson;

namespace {

constexpr double kDestroyedHealth = 0.0001; // the logic takes a building at or below it for destroyed

// Throws on an unknown name. Inside SimTables::get() this leaves the static tables unbuilt: the
// exception reaches the caller, and the next call parses the text again.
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
    // An empty list has to be caught before size() - 1, which would wrap around for an unsigned
    // zero and let at() throw. With the list [5, 7] and four levels, the indices 0 to 3 give 5, 7,
    // 7 and 7.
    if (v.empty()) return otherwise;
    return v.at(std::min(index, v.size() - 1)).get<T>();
}

// Builds a row with one entry in levels for each of the unit's maxLevel levels. Absent figures
// take the defaults given here, but an absent name throws. Research times and researchers sit in
// separate tables keyed by unit name, so the name is read first.
SimTables::UnitRow unitRow(const nlohmann::json& u, const nlohmann::json& researchTimes, const nlohmann::json& researchers) {
    SimTables::UnitRow row;
    row.name = u.at("name").get<std::string>();
    row.maxLevel = u.value("maxLevel", 1);
    row.researchTime = researchTimes.value(row.name, std::vector<double>{});
    row.researcher = researchers.value(row.name, std::string{});
    row.researcherLevel = u.value("researcherLevel", std::vector<double>{});
    row.priceResource = u.value("priceResource", 0);
    row.researchResource = u.value("researchResource", 0);
    row.researchCost = u.value("researchCost", std::vector<double>{});
    for (std::size_t i = 0; i < static_cast<std::size_t>(row.maxLevel); ++i) {
        SimTables::UnitFigures f;
        f.health = figureAt(u, "health", i, 0.0);
        f.dps = figureAt(u, "dps", i, 0.0);
        f.attackSpeed = figureAt(u, "attackSpeed", i, 0.0);
        f.splash = figureAt(u, "splash", i, 0.0);
        f.range = figureAt(u, "range", i, 0.0);
        f.speed = figureAt(u, "speed", i, 0.0);
        f.shootOverWall = figureAt(u, "shootOverWall", i, false);
        f.price = figureAt(u, "price", i, 0);
        f.room = figureAt(u, "room", i, 1);
        f.trainingTime = figureAt(u, "trainingTime", i, 0.0);
        f.targetType = figureAt(u, "targetType", i, 0);
        // A unit without this key keeps the default target priority of UnitFigures. The favourite
        // group is the same at every level, while its coefficient may be a list by level.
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
    // The lambda runs once, on the first call, and the language makes concurrent first callers
    // wait for it. All hosts share the result, which is const, so references into it stay valid
    // until the program ends.
    static const SimTables tables = [] {
        SimTables t;
        const auto j = nlohmann::json::parse(kGameTablesJson);
        // The place of an entry in this array becomes the building's type number, because
        // buildingIndex() and typeName() work by position. Reordering the JSON therefore renumbers
        // the types.
        for (const auto& b : j.at("buildings")) {
            SimTables::BuildingRow row;
            row.name = b.at("name");
            row.maxLevel = b.value("maxLevel", 1);
            row.resource = b.value("resource", -1);
            row.stores = b.value("stores", std::vector<int>{});
            row.capacity = b.value("capacity", std::vector<double>{});
            row.perHour = b.value("perHour", std::vector<double>{});
            row.health = b.value("health", std::vector<double>{});
            if (b.contains("tower")) {
                const auto& f = b.at("tower");
                // Every level gets its own entry even where the JSON holds a single figure. A
                // building without the "tower" key keeps an empty list.
                for (std::size_t i = 0; i < static_cast<std::size_t>(row.maxLevel); ++i) {
                    SimTowerFigures figures;
                    figures.dps = figureAt(f, "dps", i, 0.0);
                    figures.splash = figureAt(f, "splash", i, 0.0);
                    figures.maxDist = figureAt(f, "maxDist", i, 0.0);
                    figures.minDist = figureAt(f, "minDist", i, 0.0);
                    figures.shotSpeed = figureAt(f, "shotSpeed", i, 1.0);
                    figures.targetType = figureAt(f, "targetType", i, 0);
                    figures.damageType = figureAt(f, "damageType", i, 0);
                    row.tower.push_back(figures);
                }
            }
            row.costResource = b.value("costResource", 0);
            row.cost = b.value("cost", std::vector<double>{});
            row.maxCount = b.value("maxCount", std::vector<double>{});
            row.hqMinLevel = b.value("hqMinLevel", std::vector<double>{});
            row.boostCrystals = b.value("boostCrystals", std::vector<double>{});
            row.crystalPrice = b.value("crystalPrice", std::vector<double>{});
            if (b.contains("buildTime")) row.buildTime = b.at("buildTime").get<double>();
            row.productionSpeed = b.value("productionSpeed", std::vector<double>{});
            row.shipsMaxCount = b.value("shipsMaxCount", std::vector<double>{});
            row.troopRoom = b.value("troopRoom", std::vector<double>{});
            row.reinforcementCapacity = b.value("reinforcementCapacity", std::vector<double>{});
            t.buildings.push_back(std::move(row));
        }
        for (const auto& g : j.at("garbage")) t.garbage.push_back(g);
        for (const auto& d : j.at("decorations")) t.decorations.push_back(d);
        // decorationMaxCount runs parallel to decorations. A decoration without limits still gets
        // an empty list, which keeps the positions aligned, and getInfo_maxCount() then answers 0
        // for it.
        const auto limits = j.value("decorationMaxCount", nlohmann::json::object());
        for (const auto& d : t.decorations)
            t.decorationMaxCount.push_back(limits.value(d, std::vector<double>{}));
        for (const auto& ship : j.at("ships")) {
            // An entry with a comment is skipped and takes no number, so ships before and after it
            // become neighbours in the list.
            if (ship.contains("comment")) continue;
            t.ships.push_back({ship.value("capacity", 0), ship.value("resource", 0), ship.value("price", 0),
                               ship.value("starportLevel", 1), ship.value("time", 0.0)});
        }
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

// A type without an entry covers one cell by one.
int SimTables::footprint(const std::string& typeName) const {
    auto it = footprints.find(typeName);
    return it == footprints.end() ? 1 : it->second;
}

namespace {
// The first match wins, and -1 says that the name is not in the list.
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

// The lists are tried in a fixed order, so a name present both as a building and as garbage
// resolves to the building. The number returned is a position in that kind's own list and means
// nothing without the kind.
std::optional<SimTables::RecordType> SimTables::recordType(const std::string& name) const {
    if (int bt = buildingIndex(buildings, name); bt >= 0) return RecordType{SimRecord::Kind::building, bt};
    if (int g = indexOf(garbage, name); g >= 0) return RecordType{SimRecord::Kind::garbage, g};
    if (int d = indexOf(decorations, name); d >= 0) return RecordType{SimRecord::Kind::decoration, d};
    return std::nullopt;
}

// The inverse of recordType(). An empty answer marks an unknown type, and makeRecord(),
// addRecord() and the building table's getTypeName() test for it.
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
    // Only buildings take figures from the tables. Other kinds, and a building number outside the
    // table, keep the defaults of the fields. The group is looked up by name, separately from the
    // row.
    if (kind == Kind::building) {
        const auto& tables = SimTables::get();
        const auto& rows = tables.buildings;
        if (type >= 0 && type < static_cast<int>(rows.size())) {
            const auto& row = rows[static_cast<std::size_t>(type)];
            maxLevel = row.maxLevel;
            resourceType = row.resource;
            stores = std::set<int>(row.stores.begin(), row.stores.end());
        }
        if (auto g = tables.buildingGroups.find(typeName); g != tables.buildingGroups.end()) group = g->second;
    }
}

void SimRecord::dev_incLevel() {
    h_.journal.call("dev_incLevel", {uid});
    // The call is journaled even while levelStepsStuck holds the level in place, so the journal
    // shows what was asked and not what changed.
    if (!levelStepsStuck) ++level;
}

void SimRecord::dev_decLevel() {
    h_.journal.call("dev_decLevel", {uid});
    if (!levelStepsStuck) --level;
}

// Ends a running build or upgrade; with none running it only leaves its journal line. A building
// that makeRecord() started at level 0 reaches level 1 here. Unlike the two level steps, this
// ignores levelStepsStuck.
void SimRecord::dev_finishUpgrade() {
    h_.journal.call("dev_finishUpgrade", {uid});
    if (upgrading) {
        upgrading = false;
        ++level;
    }
}

// Changes the cell of the record only; the map object is not moved from here. dev_setPosition()
// does the same under another journal name.
void SimRecord::setPosition(Vec2 c) {
    h_.journal.call("ObjectAPI.setPosition", {uid, c});
    cell = c;
}

void SimRecord::dev_setPosition(Vec2 c) {
    h_.journal.call("ObjectAPI.dev_setPosition", {uid, c});
    cell = c;
}

// Goes through the uid map to get a shared pointer to this record. A record that was removed from
// the base therefore answers null, even while a caller still holds it. asGarbage() and
// asDecoration() work the same way for their kinds.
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

// --- tables --------------------------------------------------------------------------------------

int SimBuildingTable::getTypeByName(const std::string& name) {
    if (int bt = buildingIndex(SimTables::get().buildings, name); bt >= 0) return bt;
    // An unknown name is an error here and answers numBuildingTypes, whereas the garbage and
    // decoration tables answer -1 without a journal line. Callers have to test for the right one.
    h_.journal.error("Building.getTypeByName: unknown name " + name);
    return Building::numBuildingTypes;
}

std::string SimBuildingTable::getTypeName(int bt) {
    if (auto name = SimTables::get().typeName(SimRecord::Kind::building, bt); !name.empty()) return name;
    h_.journal.error("Building.getTypeName: unknown type " + std::to_string(bt));
    return "";
}

// The rows are copied, so a change made through the pointer from row() stays with this host and
// does not reach the shared tables.
SimBuildingTable::SimBuildingTable(SimHost& h) : h_(h), rows_(SimTables::get().buildings) {}

SimBuildingRow* SimBuildingTable::row(int bt) {
    return bt >= 0 && bt < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(bt)] : nullptr;
}

// The reporting form of row(): it names the asking method in the journal and returns null, which
// the getters below turn into 0 or false.
SimBuildingRow* SimBuildingTable::known(const char* what, int bt) {
    if (auto* r = row(bt)) return r;
    h_.journal.error(std::string("Building.") + what + ": unknown type " + std::to_string(bt));
    return nullptr;
}

namespace {
// An entry of a by-index list; the last serves the indices past it, and an empty list answers 0.
double entryAt(const std::vector<double>& list, int index) {
    // Needed before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound of 0, and that is undefined.
    if (list.empty()) return 0;
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}
} // namespace

int SimBuildingTable::getInfo_maxLevel(int bt) {
    const auto* r = known("getInfo_maxLevel", bt);
    return r ? r->maxLevel : 0;
}

int SimBuildingTable::getInfo_upgradeCostResource(int bt, int) {
    const auto* r = known("getInfo_upgradeCostResource", bt);
    return r ? r->costResource : 0;
}

// The level is used as the index directly. With costs {100, 200, 400}, level 0 gives 100, level 1
// gives 200, and level 7 gives the last entry, 400.
int SimBuildingTable::getInfo_upgradeCost(int bt, int level) {
    const auto* r = known("getInfo_upgradeCost", bt);
    return r ? static_cast<int>(entryAt(r->cost, level)) : 0;
}

int SimBuildingTable::getInfo_hqMinLevel(int bt, int level) {
    const auto* r = known("getInfo_hqMinLevel", bt);
    return r ? static_cast<int>(entryAt(r->hqMinLevel, level)) : 0;
}

// Headquarters levels count from 1 and the list from 0. With {1, 2, 4}, level 1 gives 1 and level
// 3 gives 4; level 0 is clamped to the first entry.
int SimBuildingTable::getInfo_maxCount(int bt, int hqLevel) {
    const auto* r = known("getInfo_maxCount", bt);
    return r ? static_cast<int>(entryAt(r->maxCount, hqLevel - 1)) : 0;
}

// A building costs crystals exactly when its row has a crystalPrice list, whatever the numbers in
// it.
bool SimBuildingTable::getInfo_needCrystalsForBuild(int bt) {
    const auto* r = known("getInfo_needCrystalsForBuild", bt);
    return r && !r->crystalPrice.empty();
}

// The count picks the price: with {500, 1000}, a count of 0 gives 500, and 1 or more gives 1000.
int SimBuildingTable::getInfo_getNumCrystalsForBuildNew(int bt, int count) {
    const auto* r = known("getInfo_getNumCrystalsForBuildNew", bt);
    return r ? static_cast<int>(entryAt(r->crystalPrice, count)) : 0;
}

double SimBuildingTable::getInfo_health(int bt, int level) {
    const auto* r = known("getInfo_health", bt);
    return r ? SimTables::atLevel(r->health, level) : 0;
}

int SimGarbageTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().garbage, name); }
std::string SimGarbageTable::getTypeName(int type) { return nameAt(SimTables::get().garbage, type); }
int SimDecorationTable::getTypeByName(const std::string& name) { return indexOf(SimTables::get().decorations, name); }
std::string SimDecorationTable::getTypeName(int type) { return nameAt(SimTables::get().decorations, type); }
int SimGarbageTable::numGarbageTypes() { return static_cast<int>(SimTables::get().garbage.size()); }
int SimDecorationTable::getInfo_maxCount(int type, int hqLevel) {
    const auto& limits = SimTables::get().decorationMaxCount;
    if (type >= 0 && type < static_cast<int>(limits.size())) return static_cast<int>(entryAt(limits[static_cast<std::size_t>(type)], hqLevel - 1));
    h_.journal.error("Decoration.getInfo_maxCount: unknown type " + std::to_string(type));
    return 0;
}
int SimDecorationTable::numDecorationTypes() { return static_cast<int>(SimTables::get().decorations.size()); }

std::string SimUnitTable::getUnitTypeName(int ut) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(ut)].name;
    h_.journal.error("getUnitTypeName: unknown unit type " + std::to_string(ut));
    return "";
}

std::string SimUnitTable::getUnitName(int ut) { return getUnitTypeName(ut); }

// Only index 0 exists, as a row names a single researcher. A name the building table does not know
// ends in numBuildingTypes too, but with that table's own error in the journal.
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

// Unlike the building figures, times are not stretched past the end of the list. With {60, 120},
// level 0 gives 60, level 1 gives 120, and level 2 is an error that answers 0.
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

// Another base is reported but still answered from the same researched levels, so the error does
// not change the result. A unit without an entry is at level 1.
int SimUnitTable::getUnitCurrentLevel(int ut, const host::StarBasePtr& base) {
    if (base != h_.doruVizu.getDoruVizu()) h_.journal.error("getUnitCurrentLevel: not the loaded base");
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
void SimTutorialHelper::completeCurrentStep() {
    // The step is raised before it is journaled, so the line shows the step that now begins:
    // completing step 3 logs 4.
    ++h_.state.tutorialStep;
    h_.journal.call("completeCurrentStep", {h_.state.tutorialStep});
}
void SimTutorialHelper::setCompleted(bool completed) {
    h_.state.tutorialCompleted = completed;
    // a finished tutorial is no longer running
    if (completed) h_.state.tutorialActive = false;
    h_.journal.call("setCompleted", {completed});
}
bool SimTutorialHelper::isCompleted() { return h_.state.tutorialCompleted; }
std::string SimTutorialHelper::getInfo_getReferenceMissionName(int index) {
    return h_.missions.getInfo_getReferenceTutorialMissionName(index);
}

// --- game state ----------------------------------------------------------------------------------

SimGameState::SimGameState(SimHost& h)
    : buildingTable(h),
      buildingFigures(h),
      garbageTable(h),
      decorationTable(h),
      unitTable(h),
      towerTable(h),
      tutorial(h),
      starportTable(h),
      replay(h),
      achievements(h),
      matchLogs(h),
      h_(h) {}

namespace {
// The host binds a map object that has a record and sets a building down at its place; one of a saved
// scene reads its entry back, which sets it down.
void bindObject(SimHost& h, const BaseObjectPtr& obj, const SimRecordPtr& record,
                const host::PlistElemPtr& savedEntry = nullptr) {
    // The order matters: the object gets its record first, then sets itself up with it, and only
    // then is set down or reads its saved entry. Each step runs under its own guard, which carries
    // the name of the step.
    h.guard("setAPI", [&] { obj->setAPI(record); });
    h.guard("setupWithAPI", [&] { obj->setupWithAPI(); });
    if (savedEntry) h.guard("initWithPlistElem", [&] { obj->initWithPlistElem(savedEntry); });
    else h.guard("establishHere", [&] { obj->establishHere(); });
}
} // namespace

// Creates the map object and its record in one go and binds them before returning. It answers null
// when the host is told to refuse, when the type is unknown, or when the spawned container has no
// script object; in these cases no uid is used up and no record is filed.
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
    // The record and its reference counts live in memory from the host's records resource, so no
    // pointer to a record, not even a weak one, may outlive that resource.
    auto record = std::allocate_shared<SimRecord>(std::pmr::polymorphic_allocator<SimRecord>(&h_.records), h_,
                                                  nextUid_++, kind, type, typeName, cell);
    // A building bought on the player's own base starts as a construction site: level 0,
    // upgrading, with the whole time still to run. dev_finishUpgrade() then brings it to level 1.
    // In other modes, and for garbage and decorations, the record keeps its default level.
    if (kind == SimRecord::Kind::building && h_.state.buildsWhenBought && h_.state.mode == DoruVizu::modeOwn) {
        record->level = 0;
        record->upgrading = true;
        record->upgradeTime = record->upgradeRemained = record->nextUpgradeTime;
    }
    // Filing comes before binding, because the object's setup may already ask for its record:
    // asBuilding() and recordCount() find it only once it is in the lists.
    insert(record);
    bindObject(h_, obj, record);
    return record;
}

// Files a record at a given level without spawning anything. The map object comes later, through
// bind(), so until then the logic can count the record but no object stands for it.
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

// The single place where a record enters the lists, all of which must agree: the full list, the
// lists by kind and type and by kind, and the uid map. The generation counter goes up here, in
// clearBase() and in removeRecord(), so a change of the counter tells that the set of records
// changed.
void SimGameState::insert(const SimRecordPtr& record) {
    ++recordsGeneration();
    records_.push_back(record);
    byKindType_[{record->kind, record->type}].push_back(record);
    byKind_[record->kind].push_back(record);
    byUid_[record->uid] = record;
    // A table row without a "resource" key reads as -1, which keeps that building out of this
    // list.
    if (record->resourceType >= 0) mines_.push_back(record);
}

void SimGameState::clearBase() {
    ++recordsGeneration();
    // the lists keep their room for the next base
    records_.clear();
    // Only the contents go; the keys stay in the maps with empty lists. A removal still pending is
    // harmless, as the next sweep just finds nothing to drop. Uids are not restarted, so a new
    // base does not reuse those of the old one.
    for (auto& [key, list] : byKindType_) list.clear();
    for (auto& [kind, list] : byKind_) list.clear();
    byUid_.clear();
    mines_.clear();
}

// Gives an already filed record its map object, at the cell the record has now. With a saved entry
// the object reads its state from it instead of being established afresh. False means that there
// was no record or no script object; the record stays filed in the second case.
bool SimGameState::bind(const SimRecordPtr& record, const host::PlistElemPtr& savedEntry) {
    if (!record) return false;
    auto container = h_.world.spawn(record->typeName, record->cell);
    BaseObjectPtr obj = container->getScriptObj();
    if (!obj) return false;
    bindObject(h_, obj, record, savedEntry);
    return true;
}

namespace {
// listAt() returns a reference, so a missing key needs an empty list that outlives the call; a
// temporary would leave the reference dangling.
const std::vector<SimRecordPtr> kNoRecords;

template <class Map, class Key>
const std::vector<SimRecordPtr>& listAt(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? kNoRecords : it->second;
}
} // namespace

// A negative type asks for all records of the kind. recordAt() uses the same rule, so its valid
// indices run from 0 to this count less one.
int SimGameState::recordCount(SimRecord::Kind kind, int type) const {
    settleRemovals();
    const auto& list = type < 0 ? listAt(byKind_, kind) : listAt(byKindType_, std::pair(kind, type));
    return static_cast<int>(list.size());
}

// Records keep the order in which they were filed, and a removal closes the gap. After removing
// index 2, the former index 3 answers to 2, so a loop that removes while it walks has to go
// backwards or stay at the same index. An index out of range answers null.
SimRecordPtr SimGameState::recordAt(SimRecord::Kind kind, int type, int index) const {
    settleRemovals();
    const auto& list = type < 0 ? listAt(byKind_, kind) : listAt(byKindType_, std::pair(kind, type));
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Works in percent over the buildings still on record, walls left out. With four such buildings
// and one at health 0, the answer is 25. A building whose record was removed drops out of both
// counts, and a base with nothing to count gives 0.
double SimGameState::destroyedShare() const {
    int counted = 0, destroyed = 0;
    settleRemovals();
    for (const auto& r : records_) {
        if (r->kind != SimRecord::Kind::building || r->typeName == "wall") continue;
        ++counted;
        destroyed += r->health <= kDestroyedHealth;
    }
    return counted ? 100.0 * destroyed / counted : 0;
}

// Adds up what each building still standing offers of this resource. A building at or below the
// destroyed threshold gives nothing, whatever its store holds.
double SimGameState::lootable(int rt) const {
    double total = 0;
    settleRemovals();
    for (const auto& r : records_)
        if (r->kind == SimRecord::Kind::building && r->health > kDestroyedHealth) total += r->getResourceAvailableForLoot(rt);
    return total;
}

void SimGameState::removeRecord(const host::ObjectAPIPtr& record) {
    auto r = std::dynamic_pointer_cast<SimRecord>(record);
    // Ignores null, an object of another class and a record that is not on this base. The last
    // test compares the pointer as well as the uid, so a different record with the same uid is not
    // removed by mistake.
    if (!r || !byUid_.count(r->uid) || byUid_.at(r->uid) != r) return;
    byUid_.erase(r->uid);
    ++recordsGeneration();
    // The lists are left alone until someone reads them, so removing fifty records in a row costs
    // one sweep instead of fifty.
    removalsPending_ = true;
}

// Drops the removed records from all lists in one pass and keeps the others in order. Code that
// reads these lists has to call it first, or it will still meet records that record() no longer
// knows. It runs from const readers, since it changes no answer that they give.
void SimGameState::settleRemovals() const {
    if (!removalsPending_) return;
    removalsPending_ = false;
    // The uid map decides what is gone: a record stays only if its uid still leads to this very
    // object.
    auto gone = [this](const SimRecordPtr& r) {
        auto it = byUid_.find(r->uid);
        return it == byUid_.end() || it->second != r;
    };
    std::erase_if(records_, gone);
    for (auto& [key, list] : byKindType_) std::erase_if(list, gone);
    for (auto& [kind, list] : byKind_) std::erase_if(list, gone);
    std::erase_if(mines_, gone);
}

// Needs no settling, because removeRecord() erases from this map at once. An unknown uid or one
// already removed answers null.
SimRecordPtr SimGameState::record(host::Uid uid) const {
    auto it = byUid_.find(uid);
    return it == byUid_.end() ? nullptr : it->second;
}

} // namespace sim
