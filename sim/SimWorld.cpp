#include "sim/SimWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/base_object.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace sim {

namespace {
constexpr std::size_t kAhead = 8; // containers fetched ahead of the frame's walk
} // namespace

void SimGamePosition::setPosFromCenter(Vec2 px) {
    const double half = (size_ - 1) / 2.0;
    cell_ = h_.grid.posToCell(px) - Vec2(half, half);
}

Vec2 SimGamePosition::getCenterPosition() {
    const double half = (size_ - 1) / 2.0;
    return cell_ + Vec2(half, half);
}

int SimGamePosition::getZ() { return h_.grid.toGameLayer(h_.grid.cellToPos(getCenterPosition()).y); }

SimContainer::SimContainer(SimHost& h, int id, std::string typeName)
    : h_(h),
      id_(id),
      type_(std::move(typeName)),
      pos_(std::allocate_shared<SimGamePosition>(std::pmr::polymorphic_allocator<SimGamePosition>(&h.records), h)) {}

bool SimContainer::checkLive(const char* op) {
    if (!removed_) return true;
    h_.journal.error(std::string(op) + " on removed container of " + type_);
    return false;
}

void SimContainer::regEvent(int eventId) {
    if (!checkLive("regEvent")) return;
    events_.insert(eventId);
    h_.journal.call("regEvent", {type_, eventId});
}

void SimContainer::unregEvent(int eventId) {
    if (!checkLive("unregEvent")) return;
    events_.erase(eventId);
    h_.journal.call("unregEvent", {type_, eventId});
}

void SimContainer::removeSelf() {
    if (!checkLive("removeSelf")) return;
    if (removeRequested_) return;
    removeRequested_ = true;
    h_.world.removalAsked_.push_back(this);
    h_.journal.call("removeSelf", {type_});
}

void SimContainer::createBasicUpdateLogic() {
    if (!checkLive("createBasicUpdateLogic")) return;
    basic_ = true;
    h_.journal.call("createBasicUpdateLogic", {type_});
}

void SimContainer::removeUpdateLogic() {
    if (!checkLive("removeUpdateLogic")) return;
    basic_ = false;
    h_.journal.call("removeUpdateLogic", {type_});
}

void SimContainer::createTimedEventsUpdater() {
    if (!checkLive("createTimedEventsUpdater")) return;
    timed_ = true;
    h_.journal.call("createTimedEventsUpdater", {type_});
}

host::UnitUpdateLogicPtr SimContainer::createUnitUpdateLogic(const host::PathPtr& path) {
    if (!checkLive("createUnitUpdateLogic")) return nullptr;
    h_.journal.call("createUnitUpdateLogic", {type_});
    auto simPath = std::dynamic_pointer_cast<SimPath>(path);
    if (path && !simPath) h_.journal.error("createUnitUpdateLogic: not a path of this host");
    unit_ = std::make_shared<SimUnitLogic>(h_, simPath, type_);
    return unit_;
}

host::TowerLogicPtr SimContainer::makeTower(const char* maker, int kind) {
    if (!checkLive(maker)) return nullptr;
    h_.journal.call(maker, {type_});
    tower_ = std::make_shared<SimTowerLogic>(h_, static_cast<SimTowerLogic::Kind>(kind), type_, pos_);
    return tower_;
}

host::TowerLogicPtr SimContainer::createGatlingUpdateLogic() {
    return makeTower("createGatlingUpdateLogic", static_cast<int>(SimTowerLogic::Kind::gatling));
}
host::TowerLogicPtr SimContainer::createRocketLauncherUpdateLogic() {
    return makeTower("createRocketLauncherUpdateLogic", static_cast<int>(SimTowerLogic::Kind::rocketLauncher));
}
host::TowerLogicPtr SimContainer::createMultiRocketUpdateLogic() {
    return makeTower("createMultiRocketUpdateLogic", static_cast<int>(SimTowerLogic::Kind::multiRocket));
}
host::TowerLogicPtr SimContainer::createAntiAirUpdateLogic() {
    return makeTower("createAntiAirUpdateLogic", static_cast<int>(SimTowerLogic::Kind::antiAir));
}
host::TowerLogicPtr SimContainer::createTeslaUpdateLogic() {
    return makeTower("createTeslaUpdateLogic", static_cast<int>(SimTowerLogic::Kind::tesla));
}
host::TowerLogicPtr SimContainer::createPlasmaUpdateLogic() {
    return makeTower("createPlasmaUpdateLogic", static_cast<int>(SimTowerLogic::Kind::plasma));
}

host::ContainerPtr SimWorld::createGameObject(const std::string& typeName) {
    h_.journal.call("createGameObject", {typeName});
    auto c = std::allocate_shared<SimContainer>(std::pmr::polymorphic_allocator<SimContainer>(&h_.records), h_,
                                                ++nextId_, typeName);
    containers_.push_back(c);
    h_.guard("ScriptCreateGameObject", [&] { c->obj_ = ObjectManager::ScriptCreateGameObject(typeName, c); });
    if (!c->obj_) {
        // The factory refused the type: the host drops the map object again.
        c->removed_ = true;
        ++removedInList_;
        compact();
    }
    return c;
}

void SimWorld::gameStartListenInput() {
    listeningInput = true;
    h_.journal.call("gameStartListenInput");
}

namespace {
BaseObjectPtr objectOf(const host::ContainerPtr& c) {
    auto sc = std::dynamic_pointer_cast<SimContainer>(c);
    if (!sc || sc->removed()) return nullptr;
    return sc->getScriptObj();
}
} // namespace

void SimWorld::input_selectObject(const host::ContainerPtr& container) {
    auto c = std::dynamic_pointer_cast<SimContainer>(container);
    h_.journal.call("input_selectObject", {c ? c->typeName() : std::string()});
    deselect();
    if (!c || c->removed()) return;
    selected_ = c;
    if (auto b = objectOf(c)) h_.guard("setSelected", [&] { b->setSelected(true); });
}

void SimWorld::input_unselectObject() {
    h_.journal.call("input_unselectObject");
    deselect();
}

void SimWorld::input_setSpawnUnitIndex(int group) {
    h_.journal.call("input_setSpawnUnitIndex", {group});
    spawnUnitIndex = group;
}

bool SimWorld::tap(const host::ContainerPtr& container) {
    if (h_.pages.coversMap()) return false;
    if (container) input_selectObject(container);
    else input_unselectObject();
    return true;
}

bool SimWorld::tapToDeploy(Vec2 cell) {
    if (h_.pages.coversMap()) return false;
    const auto& groups = h_.state.unitGroups;
    const int group = spawnUnitIndex;
    const bool left = group >= 0 && group < static_cast<int>(groups.size()) &&
                      groups[static_cast<std::size_t>(group)].spawned < groups[static_cast<std::size_t>(group)].count;
    if (left) h_.guard("spawnUnit", [group, cell] { GameLogic::spawnUnit(group, cell); });
    else h_.guard("spawnUnitEmptyUnitGroups", [] { GameLogic::spawnUnitEmptyUnitGroups(); });
    return true;
}

void SimWorld::deselect() {
    auto previous = selected_.lock();
    selected_.reset();
    if (!previous) return;
    settle(previous);
    if (auto b = objectOf(previous)) h_.guard("setSelected", [&] { b->setSelected(false); });
}

host::ContainerPtr SimWorld::input_getSelectedObject() {
    auto c = selected_.lock();
    return c && !c->removed() ? c : nullptr;
}

bool SimWorld::dragTo(Vec2 cell) {
    if (h_.pages.coversMap()) return false;
    auto b = objectOf(input_getSelectedObject());
    if (!b) return false;
    bool draggable = false;
    h_.guard("canDrag", [&] { draggable = b->canDrag(); });
    if (!draggable) return false;
    const Vec2 target(std::floor(cell.x), std::floor(cell.y));
    Vec2 at = b->getPosition();
    auto step = [](double from, double to) { return from < to ? std::min(from + 1, to) : std::max(from - 1, to); };
    // one cell at a time, diagonally while both axes differ
    for (int guard = 0; !(at == target) && guard < 10000; ++guard) {
        at = {step(at.x, target.x), step(at.y, target.y)};
        h_.guard("setPosition", [&] { b->setPosition(at); });
        if (!b->isAlive()) return false;
    }
    return true;
}

void SimWorld::release() { settle(input_getSelectedObject()); }

void SimWorld::settle(const host::ContainerPtr& container) {
    auto b = objectOf(container);
    if (!b || b->isProxy() || !b->isMoving()) return;
    h_.guard("establishHere", [&] {
        if (!b->canEstablishHere())
            if (auto back = b->getOriginalPosBeforeMove()) b->setPosition(*back);
        b->establishHere();
    });
}

SimContainerPtr SimWorld::spawn(const std::string& typeName, Vec2 cell) {
    auto c = std::static_pointer_cast<SimContainer>(createGameObject(typeName));
    if (c->obj_) h_.guard("setPosition", [&] { c->obj_->setPosition(cell); });
    return c;
}

void SimWorld::gameUpdate(double dt) {
    // the host's clock of the base: mines produce and upgrades count down before the objects see the frame
    h_.gameState.produce(dt);
    h_.gameState.advanceWork(dt);
    // a live battle's record takes what the last frame did to the buildings; a replay's commands due
    // by now reach their troops before the frame moves them
    h_.gameState.replay.observeBuildings();
    h_.gameState.replay.advance();
    // In place: containers made during the frame wait for the next one, and none leaves the list
    // while it is walked.
    struct Walk {
        SimWorld& w;
        const bool was = w.updating_;
        ~Walk() {
            w.updating_ = was;
            if (was) return;
            w.releasedDuringWalk_.clear();
            w.compact();
        }
    } walk{*this};
    updating_ = true;
    const std::size_t n = containers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The walk is bound by memory on a large base: the containers ahead are fetched meanwhile,
        // and the objects of those half as far ahead, whose containers are in by then.
        if (i + kAhead < n) __builtin_prefetch(containers_[i + kAhead].get());
        if (i + kAhead / 2 < n) __builtin_prefetch(containers_[i + kAhead / 2]->obj_.get());
        SimContainer& c = *containers_[i];
        // the object lives until its calls return, even if a call tears the world down: a flush
        // during the walk keeps what it lets go of until the walk ends
        BaseObject* const obj = c.obj_.get();
        if (c.removed_ || !obj) continue;
        // The timer driver is advanced once per frame even where it has a basic logic as well.
        if (c.timed_ || c.basic_) {
            bool keep = true;
            h_.guard("update", [&] { keep = obj->update(dt); });
            if (!keep) c.basic_ = false;
        }
        // a unit logic moves the path and calls the object
        if (c.unit_ && !c.removed_) {
            const auto unit = c.unit_;
            h_.paths.step(*unit, dt, *obj);
        }
        // a tower logic fights in a battle; it holds the tower, which a flush may let go of meanwhile
        if (c.tower_ && !c.removed_) {
            const auto tower = c.tower_;
            const BaseObjectPtr held = c.obj_;
            tower->step(dt, held);
        }
    }
    h_.effects.advance(dt);
}

void SimWorld::compact() {
    if (updating_ || inFlush_ || removedInList_ == 0) return;
    std::erase_if(containers_, [](const SimContainerPtr& c) { return c->removed_; });
    removedInList_ = 0;
}

void SimWorld::flush() {
    // One round per flush: removals that these destroys ask for wait for the next one, so a destroy
    // that makes a replacement which removes itself cannot keep a frame from ending. They go in the
    // order they were made.
    std::vector<SimContainer*> nested;
    std::vector<SimContainer*>& doomed = inFlush_ ? nested : flushing_;
    doomed.swap(removalAsked_);
    if (doomed.empty()) return;
    std::sort(doomed.begin(), doomed.end(), [](const SimContainer* a, const SimContainer* b) { return a->id_ < b->id_; });
    struct Flushing {
        SimWorld& w;
        std::vector<SimContainer*>& doomed;
        const bool was = w.inFlush_;
        ~Flushing() {
            doomed.clear();
            w.inFlush_ = was;
            w.compact();
        }
    } flushing{*this, doomed};
    inFlush_ = true;
    for (SimContainer* c : doomed) {
        if (c->removed_) continue; // a destroy tore the world down meanwhile
        h_.journal.call("destroy", {c->type_});
        if (const BaseObjectPtr obj = c->obj_) h_.guard("destroy", [&] { obj->destroy(); });
        c->removed_ = true;
        ++removedInList_;
        if (c->tower_) c->tower_->detached = true;
        if (updating_) releasedDuringWalk_.push_back(std::move(c->obj_));
        c->obj_.reset();
    }
}

void SimWorld::teardownWorld() {
    selected_.reset();
    spawnUnitIndex = -1; // the next world's attack page names its own group
    // Objects made while the world was torn down go too (bounded, should one keep making more).
    for (int round = 0; round < 100; ++round) {
        for (auto& c : containers_)
            if (!c->removed_ && !c->removeRequested_) {
                c->removeRequested_ = true;
                removalAsked_.push_back(c.get());
            }
        if (removalAsked_.empty()) break;
        flush();
    }
}

void SimWorld::fireEvent(int eventId) {
    // In place, as the debug pass fires every frame: containers made meanwhile wait for the next event.
    const std::size_t n = containers_.size();
    for (std::size_t i = 0; i < n && i < containers_.size(); ++i) {
        const SimContainerPtr c = containers_[i];
        if (c->removed_ || !c->obj_ || !c->events_.count(eventId)) continue;
        const BaseObjectPtr obj = c->obj_;
        h_.guard("onEvent", [&] { obj->onEvent(eventId); });
    }
}

std::vector<SimContainerPtr> SimWorld::containers() const {
    std::vector<SimContainerPtr> out;
    for (const auto& c : containers_)
        if (!c->removed_) out.push_back(c);
    return out;
}

SimContainerPtr SimWorld::find(const BaseObject* obj) const {
    for (const auto& c : containers_)
        if (c->obj_.get() == obj) return c;
    return nullptr;
}

std::size_t SimWorld::count(const std::string& typeName) const {
    std::size_t n = 0;
    for (const auto& c : containers_)
        if (!c->removed_ && c->type_ == typeName) ++n;
    return n;
}

} // namespace sim
