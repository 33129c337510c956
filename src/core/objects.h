#pragma once
// The registry of logic objects (by type name and by record identifier), and the operations that
// create buildings, debris and decorations at a cell, search a free place and set levels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace objects {

// --- registry (none of its tables owns the objects it names; each names them by serial number) ---
// The object's type is its own (BaseObject::getType); the factory gives it.
void add(const BaseObjectPtr& object);
void registerObjectByUID(const BaseObjectPtr& object, host::Uid uid);
BaseObjectPtr getObjectByUID(host::Uid uid);
// The type name of a registered object.
std::optional<std::string> getType(const BaseObject* object);
// Every live object, in the order the factory built them (a snapshot: safe to change while walking).
std::vector<BaseObjectPtr> getObjects();
// Forgets the object and its identifiers, at the cost of what it removes.
void remove(BaseObject* object);
// At shutdown: empties every table, the identifier map included.
void clear();

bool isGarbage(const std::string& typeName);
bool isDecoration(const std::string& typeName);
int getObjSizeByType(const std::string& typeName);

// --- creation --------------------------------------------------------------------------------
host::ObjectAPIPtr createBuilding(const std::string& typeName, Vec2 cell);
host::ObjectAPIPtr createGarbage(const std::string& typeName, Vec2 cell);
host::ObjectAPIPtr createDecoration(const std::string& typeName, Vec2 cell);
Vec2 makePosBigCells(Vec2 cell);
BaseObjectPtr createAt(const std::string& typeName, Vec2 cell);
BaseObjectPtr createAtCenter(const std::string& typeName);
BaseObjectPtr createProxyAt(const std::string& typeName, Vec2 cell);
Vec2 getScreenCenterPosOnMap();
bool canCreateAt(const std::string& typeName, Vec2 cell);
bool canCreateAtCenter(const std::string& typeName);
std::optional<Vec2> findClosestEmptySpaceOnMapForSize(int size, Vec2 cell);
std::optional<Vec2> findClosestEmptySpaceOnMapForBuilding(const std::string& typeName, Vec2 cell);
BaseObjectPtr createBuildingNearScreenCenter(const std::string& typeName);
BaseObjectPtr createGarbageNearScreenCenter(const std::string& typeName);
BaseObjectPtr createObjectNearScreenCenter(const std::string& typeName);
BaseObjectPtr createBuildingProxyNearScreenCenter(const std::string& typeName);

// --- developer and camera ----------------------------------------------------------------------
bool dev_setLevel(const BaseObjectPtr& object, int level);
void centerMapOnObject(const BaseObjectPtr& object);
bool mapPositionsEqual(Vec2 a, Vec2 b);

struct State {
    struct Entry {
        std::weak_ptr<BaseObject> object;
        // what the identifier map holds of it: the first in place, as most objects have one only
        std::optional<host::Uid> uid;
        std::vector<host::Uid> moreUids;
    };
    // The object set in build order; an object knows its entry. Objects that left leave gaps, closed
    // once they make up half of it.
    std::vector<Entry> list;
    std::size_t gaps = 0;
    std::unordered_map<host::Uid, std::weak_ptr<BaseObject>> byUid; // the identifier map
};

// Of the current world.
struct World {
    std::weak_ptr<BaseObject> preview; // the current placement preview
};

// The object set as it stands, gaps included (entries whose object has gone).
const std::vector<State::Entry>& entries();

// Visits every live object in build order, in place (no snapshot): the visit must not add or remove
// objects. For searches that run while the game plays.
template <class F>
void forEachObject(F&& visit) {
    for (const auto& entry : entries())
        if (auto object = entry.object.lock()) visit(object);
}

} // namespace objects

} // namespace starbase
