/*
 * Default behaviour of a map object, which ties a host container, its grid position and an
 * optional record together. Construction takes the position from the container, postConstruct then
 * sets up updating and calls init, and setAPI registers the object by identifier once a record
 * arrives. Position and size calls go to the shared position object and fall back to defaults
 * without one. destroy undoes the registrations and lets go of the host handles.
 */
#include "core/base_object.h"

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/settings.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Sprites.h"
#include "host/World.h"

namespace starbase {

// Without a container there is no position object, and setSize then does nothing.
BaseObject::BaseObject(host::ContainerPtr container) : _container(std::move(container)) {
    if (_container) _gamePosition = _container->getGamePosition();
    setSize(1);
}

BaseObject::~BaseObject() = default;

void BaseObject::postConstruct() {
    // In attack and replay scenes only objects with an update logic of their own are updated.
    if (_container && !settings::isBattleMode()) _container->createBasicUpdateLogic();
    init();
}

BaseObjectHooks& BaseObject::hooks() { return game().state<BaseObjectHooks>(); }

// The object must already be owned by a shared_ptr, since shared_from_this throws otherwise; the
// constructor is therefore too early for this call. A null record only clears the current one.
void BaseObject::setAPI(host::ObjectAPIPtr record) {
    _api = std::move(record);
    if (!_api) return;
    const host::Uid uid = _api->getUID();
    if (uid == host::kNoUid) {
        print("BaseObject:setAPI(): record of " + getType() + " has no identifier, not registered");
        return;
    }
    objects::registerObjectByUID(shared_from_this(), uid);
}

void BaseObject::unsetAPI() { _api.reset(); }

// Turns the host's marker for a missing identifier into an empty optional, so callers have one
// case to test whether the record or its identifier is absent.
std::optional<host::Uid> BaseObject::getUID() {
    if (!_api) return std::nullopt;
    const host::Uid uid = _api->getUID();
    if (uid == host::kNoUid) return std::nullopt;
    return uid;
}

void BaseObject::setupWithAPI() { print("BaseObject:setupWithAPI(): nothing to set up for " + getType()); }

// Returns a reference, so the unregistered case needs a string that outlives the call.
const std::string& BaseObject::getType() const {
    static const std::string none;
    return isRegistered() ? ObjectManager::typeName(typeId_) : none;
}

int BaseObject::getBuildingGroup() { return Building::numBuildingGroups; }

// The offset is applied after the conversion from cells, so it is 100 pixels, not cells.
Vec2 BaseObject::getPosForHud() { return game().host.grid->cellToPos(getCenterPosition()) + Vec2(0, -100); }

// A second registration for the same event replaces the function, and the container is told again.
void BaseObject::registerEvent(int eventId, std::function<void(BaseObject&)> fn) {
    events[eventId] = std::move(fn);
    if (_container) _container->regEvent(eventId);
}

void BaseObject::onEvent(int eventId) {
    auto it = events.find(eventId);
    if (it == events.end() || !it->second) return;
    auto fn = it->second; // the function may replace itself
    fn(*this);
}

void BaseObject::onGameSpriteFinish(const host::GameSpritePtr&) {}

void BaseObject::initWithPlistElem(const host::PlistElemPtr&) {
    print("BaseObject:initWithPlistElem(): " + getType() + " reads nothing from the scene");
}

void BaseObject::saveToPlist(const host::PlistElemPtr&) {
    print("BaseObject:saveToPlist(): " + getType() + " writes nothing to the scene");
}

// Events are unregistered first because that needs the container, which is dropped further down.
// Afterwards the position getters answer zero, getSize answers 1 and getUID nothing.
void BaseObject::destroy() {
    if (_container) {
        for (const auto& [id, fn] : events) _container->unregEvent(id);
    }
    if (mSprite) {
        game().host.sprites->tools_destroySprite(mSprite);
        mSprite.reset();
    }
    objects::remove(this);
    _container.reset();
    _api.reset();
    _gamePosition.reset();
}

bool BaseObject::update(double) { return true; }

void BaseObject::setPosition(Vec2 cell) {
    if (_gamePosition) _gamePosition->setPosition(cell);
}

void BaseObject::setPosFromCenter(Vec2 px) {
    if (_gamePosition) _gamePosition->setPosFromCenter(px);
}

Vec2 BaseObject::getPosition() { return _gamePosition ? _gamePosition->getPosition() : Vec2{}; }

Vec2 BaseObject::getCenterPosition() { return _gamePosition ? _gamePosition->getCenterPosition() : Vec2{}; }

void BaseObject::setSize(int size) {
    if (_gamePosition) _gamePosition->setSize(size);
}

int BaseObject::getSize() { return _gamePosition ? _gamePosition->getSize() : 1; }

Vec2 BaseObject::getCenterPositionForEffects() {
    return game().host.grid->cellToPos(getCenterPosition()) + getEffectsOffset();
}

int BaseObject::getZ() { return _gamePosition ? _gamePosition->getZ() : 0; }

bool BaseObject::getInside(Vec2) { return false; }

void BaseObject::removeSelf() {
    if (_container) _container->removeSelf();
}

namespace base_object {

// The layer follows from the pixel y of the cell alone.
int getZ(Vec2 cell) {
    auto& grid = *game().host.grid;
    return grid.toGameLayer(grid.cellToPos(cell).y);
}

// Cell is the corner with the lowest coordinates. Size 1 gives the cell itself, size 2 at (4, 4)
// gives (4.5, 4.5), size 3 gives (5, 5); dividing by 2.0 keeps the half.
Vec2 getCenterPosition(Vec2 cell, int size) {
    const double half = (size - 1) / 2.0;
    return cell + Vec2(half, half);
}

} // namespace base_object

} // namespace starbase
