/*
 * Keeps the registered units in one ordered list of weak pointers and runs the searches that units
 * make over that list, the object set and the grid. A unit joins in postConstruct, remembers its
 * index, and leaves in destroy, which empties its entry instead of erasing it. Walks read the list
 * in place by index, so the gaps are closed only when no walk is open, and closing them rewrites
 * the remembered indexes.
 */
#include "units/base.h"

#include <algorithm>
#include <cmath>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/World.h"

namespace starbase {

// The registry alone keeps a unit's entry number.
struct UnitRegistryAccess {
    static std::size_t& slot(BaseUnit& unit) { return unit.registrySlot_; }
    static constexpr std::size_t unlisted = BaseUnit::kUnlisted;
};

void BaseUnit::postConstruct() {
    BaseObject::postConstruct();
    // Registration needs a shared pointer to the unit, which shared_from_this cannot give inside
    // the constructor.
    units::addUnit(std::static_pointer_cast<BaseUnit>(shared_from_this()));
}

void BaseUnit::destroy() {
    // The unit leaves the registry before the others are told, so the walk below skips it and it
    // gets no notice of its own departure. The path and the base part are taken down only after
    // every notice, so the listeners still receive the unit with both in place.
    units::removeUnit(this);
    for (const auto& unit : units::getUnits())
        if (unit) unit->onUnitLeaving(*this);
    if (path) {
        path->destroy();
        path.reset();
    }
    BaseObject::destroy();
}

void BaseUnit::setPosition(Vec2 cell) {
    BaseObject::setPosition(cell);
    if (path) path->setPosition(cell);
}

// findGroundUnit takes this walker kind as the mark of a ground unit, so a class that does not
// override it counts as one.
int BaseUnit::getPathfinderType() { return pathFinder::kDefaulWalker; }

int BaseUnit::getUnitCType() { return units::numUnitTypes; }

namespace units {

namespace {

State& world() { return game().world<State>(); }

// Closes the gaps in one pass, keeping the order; not while a walk runs.
void closeGaps(State& s) {
    // An open walk holds an index and a fixed end; moving entries under it would make it skip
    // units or visit them twice.
    if (s.walks > 0 || s.gaps == 0) return;
    // Each moved unit gets its new index, or removeUnit would no longer find it: when the middle
    // of three entries is a gap, the last unit's slot goes from 2 to 1.
    util::closeGaps(
        s.list, [](const std::weak_ptr<BaseUnit>& w) { return w.lock(); },
        [](BaseUnit& unit, std::size_t slot) { UnitRegistryAccess::slot(unit) = slot; });
    s.gaps = 0;
}

// Removal stays O(1) on the average: the gaps are closed once they make up half of the list.
void closeGapsWhenMany(State& s) {
    // With 8 entries, 3 gaps are left alone (6 < 8) and the fourth closes them (8 >= 8).
    if (s.gaps * 2 >= s.list.size()) closeGaps(s);
}

double squaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.dot(d);
}

// One of the objects that pass, each as likely, found without a copy of the object set: the first walk
// counts them and the second takes the one drawn.
template <class T, class Keep>
std::shared_ptr<T> randomObjectWhere(Keep&& keep) {
    const auto passes = [&](const BaseObjectPtr& o) { return keep(*o) && dynamic_cast<T*>(o.get()); };
    std::size_t count = 0;
    objects::forEachObject([&](const BaseObjectPtr& o) { if (passes(o)) ++count; });
    if (count == 0) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    std::size_t left = pick(gameRandom());
    std::shared_ptr<T> chosen;
    objects::forEachObject([&](const BaseObjectPtr& o) {
        // With a draw of 1, the first object that passes lowers left to 0 and the second is taken.
        // The test of chosen comes first because left wraps round after the hit. Both walks must
        // see the same objects pass, or the count no longer fits.
        if (!chosen && passes(o) && left-- == 0) chosen = std::dynamic_pointer_cast<T>(o);
    });
    return chosen;
}

// The points of the square around the centre, each coordinate from max(0, c - r) to min(last, c + r)
// in whole steps from there: the points keep the centre's fraction unless clamped at 0.
template <class F>
void forPointsAround(Vec2 centre, double r, F&& visit) {
    const Vec2 map = game().host.grid->getMapSize();
    const double xEnd = std::min(map.x - 1, centre.x + r);
    const double yEnd = std::min(map.y - 1, centre.y + r);
    // Around x = 5.5 with r = 2 the points are 3.5 to 7.5; around x = 1.5 the start is clamped,
    // giving 0, 1, 2 and 3 on a map wide enough.
    for (double x = std::max(0.0, centre.x - r); x <= xEnd; x += 1)
        for (double y = std::max(0.0, centre.y - r); y <= yEnd; y += 1) visit(Vec2(x, y));
}

} // namespace

// --- the walk ---------------------------------------------------------------------------------------

UnitList::iterator::iterator(const State* s, std::size_t i, std::size_t end) : s_(s), i_(i), end_(end) { skipGaps(); }

// A unit that expired without being removed is passed like a gap, although it is not counted in
// gaps.
void UnitList::iterator::skipGaps() {
    while (i_ < end_ && (i_ >= s_->list.size() || s_->list[i_].expired())) ++i_;
}

// The result is null if the entry emptied after the iterator reached it, which is why the loops
// test the pointer.
BaseUnitPtr UnitList::iterator::operator*() const { return s_->list[i_].lock(); }

UnitList::iterator& UnitList::iterator::operator++() {
    ++i_;
    skipGaps();
    return *this;
}

// The end is fixed here, so units appended later lie beyond it, and the raised count keeps the
// indexes stable until the destructor lowers it.
UnitList::UnitList() : s_(&world()), end_(s_->list.size()) { ++s_->walks; }

UnitList::~UnitList() {
    // the world may have gone meanwhile, and this walk's state with it
    if (game().findWorld<State>() != s_) return;
    --s_->walks;
    // Gaps left by removals during the walk are dealt with here; with nested walks only the
    // outermost gets past the count in closeGaps.
    closeGapsWhenMany(*s_);
}

// --- the registry -------------------------------------------------------------------------------------

UnitList getUnits() { return UnitList(); }

void addUnit(const BaseUnitPtr& unit) {
    if (!unit) return;
    auto& s = world();
    std::size_t& slot = UnitRegistryAccess::slot(*unit);
    // A unit that already holds its entry is not added again, so a repeated call keeps its place
    // in the order.
    if (slot < s.list.size() && s.list[slot].lock() == unit) return;
    slot = s.list.size();
    s.list.push_back(unit);
}

void addListedObject(const BaseObjectPtr& object) {
    if (!object) return;
    auto& others = world().others;
    for (const auto& entry : others)
        if (entry.lock() == object) return;
    others.push_back(object);
}

void removeListedObject(BaseObject* object) {
    auto* s = game().findWorld<State>();
    if (!s) return;
    // Entries whose object has already gone are dropped in the same pass.
    std::erase_if(s->others, [object](const std::weak_ptr<BaseObject>& entry) {
        auto listed = entry.lock();
        return !listed || listed.get() == object;
    });
}

// The list may consist of gaps alone, so its size proves nothing and a living entry has to be
// found.
bool hasUnits() {
    for (const auto& unit : getUnits())
        if (unit) return true;
    for (const auto& entry : world().others)
        if (!entry.expired()) return true;
    return false;
}

void clearUnits() {
    auto& s = world();
    // Strong pointers are gathered first so that the units survive until they are asked to leave.
    // Their slots are unlisted at once, so a removeUnit call made while they leave finds nothing
    // to do.
    std::vector<BaseUnitPtr> all;
    for (auto& entry : s.list)
        if (auto unit = entry.lock()) {
            UnitRegistryAccess::slot(*unit) = UnitRegistryAccess::unlisted;
            all.push_back(std::move(unit));
        }
    // The entries are emptied rather than erased, since a walk may be open further up the call
    // chain; in that case the gaps stay until it ends.
    for (auto& entry : s.list) entry.reset();
    s.gaps = s.list.size();
    closeGaps(s);
    std::vector<BaseObjectPtr> others;
    for (auto& entry : s.others)
        if (auto object = entry.lock()) others.push_back(std::move(object));
    s.others.clear();
    for (const auto& unit : all) unit->removeSelf();
    for (const auto& object : others) object->removeSelf();
}

void removeUnit(BaseUnit* unit) {
    if (!unit) return;
    auto& s = world();
    std::size_t& slot = UnitRegistryAccess::slot(*unit);
    // The unlisted slot is the largest size_t and fails the range test, so a second removal does
    // nothing. The comparison with the entry keeps a stale slot from emptying another unit's
    // place.
    if (slot >= s.list.size() || s.list[slot].lock().get() != unit) return;
    s.list[slot].reset();
    slot = UnitRegistryAccess::unlisted;
    ++s.gaps;
    closeGapsWhenMany(s);
}

bool canAttack(const BaseUnitPtr& unit) { return unit && unit->isAlive() && unit->isEnemy(); }

void onBuildingDestroyed(const BaseBuildingPtr& building) {
    for (const auto& unit : getUnits())
        if (unit && unit->isAlive()) unit->onBuildingDestroyed(building);
}

BaseUnitPtr getUnitByUID(host::Uid unitId) {
    // A unit without an id compares unequal to every id, so it is never returned.
    for (const auto& unit : getUnits())
        if (unit && unit->getUID() == unitId) return unit;
    return nullptr;
}

// --- searches -------------------------------------------------------------------------------------------

BaseBuildingPtr findClosestBuilding(Vec2 cell, int priorityGroup) {
    BaseBuildingPtr choice;
    double choiceMeasure = 0;
    bool choiceInGroup = false;
    // every troop that looks for its next target: the set walked in place
    objects::forEachObject([&](const BaseObjectPtr& object) {
        if (!object->isBuilding() || object->isProxy()) return;
        auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
        if (!building || building->isStateDestroyed()) return;
        const int group = building->getBuildingGroup();
        const bool inGroup = group == priorityGroup;
        if (!inGroup && group == Building::bgWall) return;
        // a large building is near when its edge is
        const double measure = util::getDistance(cell, building->getCenterPosition()) - building->getRadius();
        bool replace = !choice;
        if (choice) {
            // The measure is distance less radius: a building 5 away with radius 2 measures 3 and
            // beats one 4 away with radius 0.5, at 3.5. Distance decides only between candidates
            // of equal standing; otherwise one of the priority group at 9 displaces an outsider at
            // 3, and never the reverse. On a tie the first one met stays.
            if (priorityGroup == Building::bgNone || inGroup == choiceInGroup) replace = measure < choiceMeasure;
            else replace = inGroup;
        }
        if (replace) {
            choice = std::move(building);
            choiceMeasure = measure;
            choiceInGroup = inGroup;
        }
    });
    return choice;
}

BaseBuildingPtr findRandomBuilding(Vec2, int) {
    return randomObjectWhere<BaseBuilding>([](BaseObject& o) { return o.isBuilding() && !o.isProxy(); });
}

BaseObjectPtr findRandomMapObject(Vec2) {
    return randomObjectWhere<BaseObject>(
        [](BaseObject& o) { return (o.isBuilding() || o.isDecoration() || o.isGarbage()) && !o.isProxy(); });
}

BaseUnitPtr findGroundUnit(BaseUnit& searcher, bool onlyUnshielded) {
    const Vec2 from = searcher.getPosition();
    const bool enemy = searcher.isEnemy();
    BaseUnitPtr choice;
    double choiceDistance = 0;
    for (const auto& unit : getUnits()) {
        if (!unit || unit.get() == &searcher || !unit->isUnit() || !unit->isAlive() || unit->isEnemy() != enemy ||
            unit->getPathfinderType() != pathFinder::kDefaulWalker)
            continue;
        // Squared distances order units as real ones do, without the root. With the flag, a first
        // choice at 9 stays against a shielded unit at 4 but yields to an unshielded one at 4, and
        // an unshielded one at 16 does not replace it.
        const double d = squaredDistance(from, unit->getPosition());
        // the first one met stays unless a nearer one may take over
        if (!choice || (d < choiceDistance && !(onlyUnshielded && unit->isShildActive()))) {
            choice = unit;
            choiceDistance = d;
        }
    }
    return choice;
}

std::optional<Vec2> findRandomEmptyCellInRange(Vec2 centre, int range) {
    auto& grid = *game().host.grid;
    std::vector<Vec2> free;
    forPointsAround(centre, range, [&](Vec2 cell) {
        if (grid.checkEstablishHere(cell, 1)) free.push_back(cell);
    });
    return util::randomElement(free);
}

BaseBuildingPtr getAliveBuildingAt(Vec2 cell) {
    host::ContainerPtr container = game().host.pathFinder->pathFinder_getObjectAt(cell.x, cell.y);
    BaseObjectPtr object = container ? container->getScriptObj() : nullptr;
    if (!object || !object->isBuilding()) return nullptr;
    auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
    return building && !building->isStateDestroyed() ? building : nullptr;
}

std::vector<BaseBuildingPtr> getBuildingsInRange(Vec2 centre, double range) {
    std::vector<BaseBuildingPtr> found;
    const double r2 = range * range;
    // The square reaches one cell past the range and the circle test trims it. A point exactly on
    // the range counts: at range 2, a squared distance of 4 is not greater than 4.
    forPointsAround(centre, range + 1, [&](Vec2 point) {
        if (squaredDistance(point, centre) > r2) return;
        auto building = getAliveBuildingAt(point);
        // A building that covers several points is met once for each, so it is looked up before
        // being added; area damage would otherwise strike it repeatedly.
        if (building && std::find(found.begin(), found.end(), building) == found.end()) found.push_back(building);
    });
    return found;
}

} // namespace units

} // namespace starbase
