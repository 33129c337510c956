/*
 * Gives two views of the same building, garbage and decoration records held by the game state:
 * SimDoruVizu creates them and looks buildings up, and SimStarBase adds removal, further lookups
 * and resource edits. Creation goes through one helper and removal through another, so both views
 * journal in the same form. Neither class keeps records of its own.
 */
#include "sim/SimDoruVizu.h"

#include <string>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {
// A create call of the host: journalled, then the record made with its map object bound.
host::ObjectAPIPtr create(SimHost& h, const char* call, SimRecord::Kind kind, int type, Vec2 cell) {
    // The call name is passed in because both views share this helper, and the journal must show
    // which entry point the logic used.
    h.journal.call(call, {type, cell});
    return h.gameState.makeRecord(kind, type, cell);
}
} // namespace

DoruVizu::Mode SimDoruVizu::getMode() { return h_.state.mode; }

host::ObjectAPIPtr SimDoruVizu::createBuilding(int bt, Vec2 cell) {
    return create(h_, "createBuilding", SimRecord::Kind::building, bt, cell);
}

host::ObjectAPIPtr SimDoruVizu::createGarbage(int type, Vec2 cell) {
    return create(h_, "createGarbage", SimRecord::Kind::garbage, type, cell);
}

host::ObjectAPIPtr SimDoruVizu::createDecoration(int type, Vec2 cell) {
    return create(h_, "createDecoration", SimRecord::Kind::decoration, type, cell);
}

int SimDoruVizu::getBuildingsCount(int bt) { return h_.gameState.recordCount(SimRecord::Kind::building, bt); }

// The index counts within the one building type, matching getBuildingsCount() for that type.
host::ObjectAPIPtr SimDoruVizu::getBuildingAtIndex(int bt, int index) {
    return h_.gameState.recordAt(SimRecord::Kind::building, bt, index);
}

// --- star base -----------------------------------------------------------------------------------

DoruVizu::Mode SimStarBase::getMode() { return h_.state.mode; }

// Makes the same kind of record as createBuilding(); what differs is the name in the journal.
host::ObjectAPIPtr SimStarBase::dev_buildingCreate(int bt, Vec2 cell) {
    return create(h_, "dev_buildingCreate", SimRecord::Kind::building, bt, cell);
}

host::ObjectAPIPtr SimStarBase::dev_garbageCreate(int type, Vec2 cell) {
    return create(h_, "dev_garbageCreate", SimRecord::Kind::garbage, type, cell);
}

host::ObjectAPIPtr SimStarBase::dev_decorationCreate(int type, Vec2 cell) {
    return create(h_, "dev_decorationCreate", SimRecord::Kind::decoration, type, cell);
}

void SimStarBase::remove(const char* what, SimRecord::Kind kind, const host::ObjectAPIPtr& record) {
    // The cast gives null for a null pointer as well as for an object that is not a SimRecord, so
    // one test below covers both.
    auto r = std::dynamic_pointer_cast<SimRecord>(record);
    // The kind must match the call: handing a decoration to dev_buildingRemove() journals an error
    // and removes nothing. The uid is read only after this check.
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
// A type of -1 stands for the whole kind, so garbage of different types is counted together.
int SimStarBase::getGarbageCount() { return h_.gameState.recordCount(SimRecord::Kind::garbage, -1); }
host::ObjectAPIPtr SimStarBase::getGarbageByIndex(int index) {
    return h_.gameState.recordAt(SimRecord::Kind::garbage, -1, index);
}
int SimStarBase::getDecorationsCount() { return h_.gameState.recordCount(SimRecord::Kind::decoration, -1); }
int SimStarBase::getDecorationsCount(int decorationType) {
    // Without this test, -1 would reach recordCount() and count decorations of every type, as the
    // overload without a type does on purpose.
    if (decorationType < 0) return 0; // an unknown type has none, not all
    return h_.gameState.recordCount(SimRecord::Kind::decoration, decorationType);
}
void SimStarBase::dev_setResource(int rt, int amount) {
    h_.journal.call("dev_setResource", {rt, amount});
    // Resource types 0 to 2 are stored. Another number, such as 3, is journalled but changes
    // nothing, which keeps the index inside the array.
    if (rt >= 0 && rt < 3) h_.state.resources[static_cast<std::size_t>(rt)] = amount;
}
void SimStarBase::dev_setCrystals(int amount) {
    h_.journal.call("dev_setCrystals", {amount});
    h_.state.crystals = amount;
}
void SimStarBase::dev_saveChanges() {
    // Counts the request and journals it; no file or profile is written from here.
    ++savedChanges;
    h_.journal.call("dev_saveChanges");
}
// The index runs over decorations of all types together, so it pairs with getDecorationsCount()
// without a type and not with the count for one type.
host::ObjectAPIPtr SimStarBase::getDecoration(int index) {
    return h_.gameState.recordAt(SimRecord::Kind::decoration, -1, index);
}

} // namespace sim
