#include "sim/SimWorld.h"

#include <algorithm>
#include <cmath>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimSprites.h"
#include "sim/SimTowers.h"

namespace sim {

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
    : h_(h), id_(id), type_(std::move(typeName)), pos_(std::make_shared<SimGamePosition>(h)) {}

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
    auto c = std::make_shared<SimContainer>(h_, ++nextId_, typeName);
    containers_.push_back(c);
    h_.guard("ScriptCreateGameObject", [&] { c->obj_ = ObjectManager::ScriptCreateGameObject(typeName, c); });
    if (!c->obj_) {
        // The factory refused the type: the host drops the map object again.
        c->removed_ = true;
        std::erase(containers_, c);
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
    // the host's clock of the base: mines produce before the objects see the frame
    h_.gameState.produce(dt);
    // the replay's commands due by now reach their troops before the frame moves them
    h_.gameState.replay.advance();
    // the frame walks a snapshot; one kept from frame to frame costs nothing once it is large enough
    std::vector<SimContainerPtr> local;
    std::vector<SimContainerPtr>& snapshot = updating_ ? local : frameSnapshot_;
    snapshot.clear();
    for (const auto& c : containers_)
        if (!c->removed_) snapshot.push_back(c);
    const bool outer = !updating_;
    updating_ = true;
    for (auto& c : snapshot) {
        if (c->removed_ || !c->obj_) continue;
        // the object lives until its calls return, even if a call tears the world down
        const BaseObjectPtr obj = c->obj_;
        // The timer driver is advanced once per frame even where it has a basic logic as well.
        if (c->timed_ || c->basic_) {
            bool keep = true;
            h_.guard("update", [&] { keep = obj->update(dt); });
            if (!keep) c->basic_ = false;
        }
        // a unit logic moves the path and calls the object
        if (const auto unit = c->unit_; unit && !c->removed_) h_.paths.step(*unit, dt, *obj);
        // a tower logic fights in a battle
        if (const auto tower = c->tower_; tower && !c->removed_) tower->step(dt, obj);
    }
    snapshot.clear();
    if (outer) updating_ = false;
    h_.effects.advance(dt);
}

void SimWorld::flush() {
    // One round per flush: removals that these destroys ask for wait for the next one, so a destroy
    // that makes a replacement which removes itself cannot keep a frame from ending.
    std::vector<SimContainerPtr> doomed;
    for (auto& c : containers_)
        if (c->removeRequested_ && !c->removed_) doomed.push_back(c);
    for (auto& c : doomed) {
        if (c->removed_) continue; // a destroy tore the world down meanwhile
        h_.journal.call("destroy", {c->type_});
        if (const BaseObjectPtr obj = c->obj_) h_.guard("destroy", [&] { obj->destroy(); });
        c->removed_ = true;
        if (c->tower_) c->tower_->detached = true;
        c->obj_.reset();
    }
    std::erase_if(containers_, [](const SimContainerPtr& c) { return c->removed_; });
}

void SimWorld::teardownWorld() {
    selected_.reset();
    // Objects made while the world was torn down go too (bounded, should one keep making more).
    for (int round = 0; round < 100 && !containers_.empty(); ++round) {
        for (auto& c : containers_) c->removeRequested_ = true;
        flush();
    }
}

void SimWorld::fireEvent(int eventId) {
    for (auto& c : containers()) {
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
