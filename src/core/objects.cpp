/*
 * Keeps the registry of logic objects, and creates, places and levels objects through the host.
 * The registry is a list in build order plus a map from identifiers to objects. Both hold weak
 * pointers, and each listed object stores its own slot, so that finding its entry needs no search.
 * Removal leaves a gap in the list, closed later together with others. Creation turns a type name
 * into a host record and then finds the logic object by that record's UID, while the functions
 * working near the screen centre first search the map for a free place.
 */
#include "core/objects.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/Camera.h"
#include "host/DecorationTable.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/GarbageTable.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/RecordUpgrade.h"
#include "host/World.h"

namespace starbase {

// The registry alone keeps an object's entry number.
struct ObjectRegistryAccess {
    static std::size_t& slot(BaseObject& object) { return object.registrySlot_; }
    static constexpr std::size_t unregistered = BaseObject::kUnregistered;
};

namespace objects {

namespace {

State& state() { return game().state<State>(); }

bool isDeveloperMode() { return game().host.doruVizu->getMode() == DoruVizu::modeDeveloper; }

// Gives null also for a record that was made but whose object is not registered under its UID.
BaseObjectPtr objectOfRecord(const host::ObjectAPIPtr& record) {
    return record ? getObjectByUID(record->getUID()) : nullptr;
}

// The entry of a registered object, or none.
State::Entry* entryOf(State& s, BaseObject& object) {
    // The unregistered slot is the largest size_t and fails the range check; comparing the pointer
    // as well catches a slot number that now belongs to another object.
    const std::size_t slot = ObjectRegistryAccess::slot(object);
    if (slot >= s.list.size() || s.list[slot].object.lock().get() != &object) return nullptr;
    return &s.list[slot];
}

// Closes the gaps in one pass, keeping the build order, once they make up half of the list.
void closeGapsWhenMany(State& s) {
    // With 10 entries, 4 gaps are left alone and the fifth starts the pass, so a single removal
    // seldom pays for a walk over the list.
    if (s.gaps * 2 < s.list.size()) return;
    // The second function writes an object's new slot back into it; without that, entryOf would no
    // longer find the object.
    util::closeGaps(
        s.list, [](const State::Entry& e) { return e.object.lock(); },
        [](BaseObject& object, std::size_t slot) { ObjectRegistryAccess::slot(object) = slot; });
    s.gaps = 0;
}

} // namespace

// --- registry ------------------------------------------------------------------------------------

void add(const BaseObjectPtr& object) {
    // Serial 0 marks an object the factory did not make, which stays out of the list.
    if (!object || object->getSerial() == 0) return;
    auto& s = state();
    if (entryOf(s, *object)) return;
    // The size before the push is the index the new entry gets.
    ObjectRegistryAccess::slot(*object) = s.list.size();
    s.list.push_back({object, {}, {}});
}

void registerObjectByUID(const BaseObjectPtr& object, host::Uid uid) {
    if (!object) return;
    auto& s = state();
    // The latest object registered under a UID takes it over, even one that is not in the list.
    s.byUid[uid] = object;
    State::Entry* entry = entryOf(s, *object);
    if (!entry) return;
    // The entry remembers its UIDs so that remove can find them: registering 7, 9 and 7 again
    // leaves uid 7 and moreUids holding 9.
    if (!entry->uid) entry->uid = uid;
    else if (*entry->uid != uid && !util::contains(entry->moreUids, uid)) entry->moreUids.push_back(uid);
}

BaseObjectPtr getObjectByUID(host::Uid uid) {
    auto& byUid = state().byUid;
    auto it = byUid.find(uid);
    if (it == byUid.end()) return nullptr;
    // A dead object's UID may still be in the map, and then gives null as well.
    return it->second.lock();
}

std::optional<std::string> getType(const BaseObject* object) {
    if (!object || object->getTypeId() == kNoObjectType) return std::nullopt;
    return object->getType();
}

// This is the live list. Gaps and dead objects show as expired pointers that a caller must skip,
// and adding or removing objects during a walk can move the entries.
const std::vector<State::Entry>& entries() { return state().list; }

// The copy holds its objects alive, so a caller may add or remove objects while walking it.
std::vector<BaseObjectPtr> getObjects() {
    std::vector<BaseObjectPtr> out;
    for (auto& entry : state().list)
        if (auto o = entry.object.lock()) out.push_back(std::move(o));
    return out;
}

void remove(BaseObject* object) {
    if (!object) return;
    auto& s = state();
    State::Entry* entry = entryOf(s, *object);
    if (!entry) {
        // an object the registry does not hold is found only by walking the identifier map
        std::erase_if(s.byUid, [&](const auto& kv) {
            // Identifiers of objects that have died are swept out in the same walk.
            auto o = kv.second.lock();
            return !o || o.get() == object;
        });
        return;
    }
    // its identifiers, unless another object has taken one over since
    const auto forget = [&](host::Uid uid) {
        auto it = s.byUid.find(uid);
        if (it == s.byUid.end()) return;
        auto o = it->second.lock();
        if (!o || o.get() == object) s.byUid.erase(it);
    };
    if (entry->uid) forget(*entry->uid);
    for (host::Uid uid : entry->moreUids) forget(uid);
    *entry = {};
    // From here on the object counts as unregistered, and getTypeId gives kNoObjectType.
    ObjectRegistryAccess::slot(*object) = ObjectRegistryAccess::unregistered;
    ++s.gaps;
    // This may move the entries, so the entry pointer must not be used after it.
    closeGapsWhenMany(s);
}

void clear() {
    auto& s = state();
    // Objects may outlive the list. Without this reset they would keep a stale slot and still
    // report a type.
    for (auto& entry : s.list)
        if (auto o = entry.object.lock()) ObjectRegistryAccess::slot(*o) = ObjectRegistryAccess::unregistered;
    s.list.clear();
    s.gaps = 0;
    s.byUid.clear();
}

bool isGarbage(const std::string& typeName) { return util::contains(ObjectManager::garbageTypeNames(), typeName); }

bool isDecoration(const std::string& typeName) {
    return util::contains(ObjectManager::decorationTypeNames(), typeName);
}

int getObjSizeByType(const std::string& typeName) {
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    if (!cls || !cls->getSrcSize) {
        print("objects.getObjSizeByType: unknown type - " + typeName);
        // An unknown type counts as size 1, so placement checks still get a usable number.
        return 1;
    }
    return cls->getSrcSize(typeName);
}

// --- creation ------------------------------------------------------------------------------------

host::ObjectAPIPtr createBuilding(const std::string& typeName, Vec2 cell) {
    auto& h = game().host;
    const int bt = h.building->getTypeByName(typeName);
    if (isDeveloperMode()) return h.doruVizu->getDoruVizu()->dev_buildingCreate(bt, cell);
    return h.doruVizu->createBuilding(bt, cell);
}

host::ObjectAPIPtr createGarbage(const std::string& typeName, Vec2 cell) {
    auto& h = game().host;
    const int type = h.garbage->getTypeByName(typeName);
    if (isDeveloperMode()) return h.doruVizu->getDoruVizu()->dev_garbageCreate(type, cell);
    return h.doruVizu->createGarbage(type, cell);
}

host::ObjectAPIPtr createDecoration(const std::string& typeName, Vec2 cell) {
    auto& h = game().host;
    const int type = h.decoration->getTypeByName(typeName);
    if (isDeveloperMode()) return h.doruVizu->getDoruVizu()->dev_decorationCreate(type, cell);
    return h.doruVizu->createDecoration(type, cell);
}

// Rounds down to the corner of a block of 2 by 2 cells: (5, 7) becomes (4, 6), and (-1, 3) becomes
// (-2, 2).
Vec2 makePosBigCells(Vec2 cell) { return {std::floor(cell.x / 2) * 2, std::floor(cell.y / 2) * 2}; }

BaseObjectPtr createAt(const std::string& typeName, Vec2 cell) {
    const Vec2 pos = makePosBigCells(cell);
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    BaseObjectPtr result;
    // The class table decides on buildings, the two name lists on the rest. A failed creation is
    // logged and gives null, but a type of no kind raises.
    if (cls && cls->isBuilding) {
        result = objectOfRecord(createBuilding(typeName, pos));
        if (!result) print("object.createAt: couldn't create building with type: " + typeName);
    } else if (isGarbage(typeName)) {
        result = objectOfRecord(createGarbage(typeName, pos));
        if (!result) print("object.createAt: couldn't create garbage with type: " + typeName);
    } else if (isDecoration(typeName)) {
        result = objectOfRecord(createDecoration(typeName, pos));
        if (!result) print("object.createAt: couldn't create decor with type: " + typeName);
    } else {
        throw ScriptError(util::format("uknown type to spawn in editor: %s", {typeName}));
    }
    if (!result) print("object.createAt: couldn't create object: " + typeName);
    return result;
}

BaseObjectPtr createAtCenter(const std::string& typeName) { return createAt(typeName, getScreenCenterPosOnMap()); }

BaseObjectPtr createProxyAt(const std::string& typeName, Vec2 cell) {
    auto& w = game().world<World>();
    // There is one preview at a time. The old one leaves before the new one is made, so a failure
    // below leaves none.
    if (auto old = w.preview.lock()) old->removeSelf();
    w.preview.reset();
    auto container = game().host.world->createGameObject(typeName);
    BaseObjectPtr proxy = container ? container->getScriptObj() : nullptr;
    if (!proxy) {
        print("object.createProxyAt: couldn't create preview with type: " + typeName);
        return nullptr;
    }
    // The cell is used as given, without createAt's rounding.
    proxy->setPosition(cell);
    proxy->setLevel(1);
    w.preview = proxy;
    return proxy;
}

Vec2 getScreenCenterPosOnMap() {
    auto& camera = *game().host.camera;
    const Vec2 screen = camera.tools_getScreenSize();
    // Half the screen size is its middle, so 800 by 600 gives (400, 300), which is converted to
    // the world and then to a cell.
    return game().host.grid->posToCell(camera.tools_convertScreenToWorld(screen / 2));
}

bool canCreateAt(const std::string& typeName, Vec2 cell) {
    // createAt rounds its cell down to even numbers, so only an even cell tests the very place it
    // would use.
    return game().host.grid->checkEstablishHere(cell, getObjSizeByType(typeName));
}

bool canCreateAtCenter(const std::string& typeName) { return canCreateAt(typeName, getScreenCenterPosOnMap()); }

std::optional<Vec2> findClosestEmptySpaceOnMapForSize(int size, Vec2 cell) {
    auto& grid = *game().host.grid;
    const Vec2 map = grid.getMapSize();
    const double W = map.x;
    const double H = map.y;
    Vec2 target = cell;
    // A target off the map is pulled to its edge. It serves only to measure distances, so a value
    // of W, just past the last cell, is never tried as a place.
    if (target.x < 0 || target.x >= W || target.y < 0 || target.y >= H) {
        target.x = std::clamp(target.x, 0.0, W);
        target.y = std::clamp(target.y, 0.0, H);
    }
    std::optional<Vec2> best;
    double bestDistance = 99999999;
    // Candidates are even cells only, so createAt's rounding does not move the one found. A width
    // of 45 gives 22 columns, from 0 to 42.
    const int nx = static_cast<int>(std::floor(W / 2));
    const int ny = static_cast<int>(std::floor(H / 2));
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const Vec2 candidate(2.0 * i, 2.0 * j);
            if (!grid.checkEstablishHere(candidate, size)) continue;
            const double d = util::getDistance(target, candidate);
            // On equal distances the first one found stays, which is the one with the lower x,
            // then the lower y. With no free place the result stays empty.
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
    }
    return best;
}

std::optional<Vec2> findClosestEmptySpaceOnMapForBuilding(const std::string& typeName, Vec2 cell) {
    return findClosestEmptySpaceOnMapForSize(getObjSizeByType(typeName), cell);
}

BaseObjectPtr createBuildingNearScreenCenter(const std::string& typeName) {
    auto pos = findClosestEmptySpaceOnMapForBuilding(typeName, getScreenCenterPosOnMap());
    return pos ? createAt(typeName, *pos) : nullptr;
}

BaseObjectPtr createGarbageNearScreenCenter(const std::string& typeName) {
    // Decorations come through here too, since createAt chooses the kind by the type name.
    auto pos = findClosestEmptySpaceOnMapForSize(getObjSizeByType(typeName), getScreenCenterPosOnMap());
    return pos ? createAt(typeName, *pos) : nullptr;
}

BaseObjectPtr createObjectNearScreenCenter(const std::string& typeName) {
    if (isGarbage(typeName) || isDecoration(typeName)) return createGarbageNearScreenCenter(typeName);
    return createBuildingNearScreenCenter(typeName);
}

BaseObjectPtr createBuildingProxyNearScreenCenter(const std::string& typeName) {
    auto pos = findClosestEmptySpaceOnMapForBuilding(typeName, getScreenCenterPosOnMap());
    return pos ? createProxyAt(typeName, *pos) : nullptr;
}

// --- developer and camera ------------------------------------------------------------------------

bool dev_setLevel(const BaseObjectPtr& object, int level) {
    if (!object) throw ScriptError("dev_setLevel: no object");
    const host::ObjectAPIPtr record = object->getAPI();
    if (!record) throw ScriptError("dev_setLevel: the object has no record");

    // Pending upgrades are settled before the level is first read, so that whatever this does to
    // the level is counted.
    if (record->upgrade().hasQueuedUpgrade()) record->upgrade().cancelQueuedUpgrade();
    if (record->upgrade().isUpgrading()) record->upgrade().dev_finishUpgrade();

    // Each host step must move the level; one that does not would otherwise loop for ever.
    while (record->getLevel() < level) {
        // A request above the maximum is not cut down to it: at level 3 of 5, asking for 8 stops
        // here with the level still 3.
        if (record->getMaxLevel() < level) {
            print("dev_setLevel: max level reached!");
            break;
        }
        // Asked again before each step, so the climb may end part of the way up.
        if (!record->upgrade().isHqLevelEnoughForUpgrade()) {
            print("dev_setLevel: not isHqLevelEnoughForUpgrade()!");
            break;
        }
        const int before = record->getLevel();
        record->upgrade().dev_incLevel();
        if (record->getLevel() == before) {
            print("dev_setLevel: the level did not change, stopped!");
            break;
        }
    }
    while (record->getLevel() > level) {
        // Level 1 is the floor; a request for 0 ends at 1 and returns false.
        if (record->getLevel() <= 1) {
            print("dev_setLevel: already min level!");
            break;
        }
        if (object->isType(ObjectManager::typeId("headquarters")) && !record->upgrade().canDecreaseLevel()) {
            print("dev_setLevel: headquarters cannot decrease level!");
            break;
        }
        const int before = record->getLevel();
        record->upgrade().dev_decLevel();
        if (record->getLevel() == before) {
            print("dev_setLevel: the level did not change, stopped!");
            break;
        }
    }

    const int reached = record->getLevel();
    print(util::format("dev_setLevel: finished with request: %d, and result: %d", {level, reached}));
    // The object gets the level actually reached, also after an early stop, so that it agrees with
    // its record.
    object->setLevel(reached);
    return reached == level;
}

void centerMapOnObject(const BaseObjectPtr& object) {
    if (!object) return;
    auto& camera = *game().host.camera;
    // The map pixel is multiplied by the camera's scale: at scale 2, (100, 50) sets the camera to
    // (200, 100).
    const Vec2 p = game().host.grid->cellToPos(object->getCenterPosition()) * camera.getCameraScale();
    camera.setCameraPos(p.x, p.y);
}

bool mapPositionsEqual(Vec2 a, Vec2 b) {
    // Compares whole cells: (3.2, 4.9) equals (3.9, 4.0), while -0.5 and 0.5 lie in different
    // cells.
    return std::floor(a.x) == std::floor(b.x) && std::floor(a.y) == std::floor(b.y);
}

} // namespace objects

} // namespace starbase
