#pragma once
// Root class of every logic object: the game-logic side of one map object, whose host side (the
// container) owns the grid position, the per-frame update, the event subscriptions and the removal.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/BaseObjectPtr.h"
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

struct BaseObjectHooks; // core/BaseObjectHooks.h
struct ObjectFactoryAccess;
struct ObjectRegistryAccess;

class BaseObject : public std::enable_shared_from_this<BaseObject> {
public:
    explicit BaseObject(host::ContainerPtr container);
    virtual ~BaseObject();
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;

    // The steps of construction that reach replaceable operations: the update-logic request and init.
    // The factory calls it right after the constructor; a subclass calls its parent's first.
    virtual void postConstruct();

    static BaseObjectHooks& hooks();

    // Given by the factory with the type name it registers: a number no other logic object of the Game
    // has had (0 for an object the factory did not make), by which registries, listener keys and timers
    // name the object.
    std::uint64_t getSerial() const { return serial_; }

    host::GamePositionPtr getGamePosition() const { return _gamePosition; }

    // binding by the host
    virtual void setAPI(host::ObjectAPIPtr record);
    virtual void unsetAPI();
    host::ObjectAPIPtr getAPI() const { return _api; }
    bool isProxy() const { return _api == nullptr; }
    virtual std::optional<host::Uid> getUID();
    virtual void setupWithAPI();

    virtual double getHealth() { return 0; }
    virtual double getMaxHealth() { return 0; }
    virtual bool isBuilding() { return false; }
    virtual bool isHidden() { return false; }
    virtual bool isGarbage() { return false; }
    virtual bool isDecoration() { return false; }
    virtual bool isUnit() { return false; }
    virtual bool isKaput() { return false; }
    virtual void setInBattleStatus(bool) {}
    virtual void switchToBattleAtlases() {}
    // The level mirror of buildings and units; the registry's level setter and previews set it.
    virtual void setLevel(int) {}

    // The type name the factory made the object for, while it is registered ("" once destroyed).
    const std::string& getType() const;
    // Its identity, while registered (kNoObjectType once destroyed): what frame paths compare.
    ObjectTypeId getTypeId() const { return isRegistered() ? typeId_ : kNoObjectType; }
    bool isType(ObjectTypeId type) const { return getTypeId() == type; }
    virtual int getBuildingGroup();

    void registerEvent(int eventId, std::function<void(BaseObject&)> fn);
    void onEvent(int eventId);
    virtual void onGameSpriteFinish(const host::GameSpritePtr& gs);

    virtual void init() {}
    virtual void initWithPlistElem(const host::PlistElemPtr& entry);
    virtual void saveToPlist(const host::PlistElemPtr& entry);
    virtual void destroy();
    virtual bool update(double dt);

    virtual void setPosition(Vec2 cell);
    void setPosFromCenter(Vec2 px);
    virtual Vec2 getPosition();
    virtual Vec2 getCenterPosition();
    void setSize(int size);
    int getSize();
    virtual Vec2 getEffectsOffset() { return {}; }
    virtual Vec2 getCenterPositionForEffects(); // the aim point of shots and effects
    // The map pixel above the object where the world overlays stand: 100 px over its centre cell.
    virtual Vec2 getPosForHud();
    virtual int getZ();
    virtual bool getInside(Vec2 px);
    virtual void removeSelf();
    virtual bool isAlive() { return _container != nullptr; }
    virtual bool canSave() { return false; }
    host::ContainerPtr getContainer() const { return _container; }

    // --- what the host asks of a map object the player touches: buildings, debris and decorations
    // answer; other objects cannot be selected, dragged or set down.
    virtual void setSelected(bool = false) {}
    // The action bar's "extend": no map object extends yet.
    virtual void onExtend() {}
    virtual bool canDrag() { return false; }
    // A pick-up is under way; it began at the original position.
    virtual bool isMoving() const { return false; }
    virtual std::optional<Vec2> getOriginalPosBeforeMove() const { return std::nullopt; }
    virtual bool canEstablishHere() { return false; }
    virtual void establishHere() {}

    // Damage by units and by the host; in a replay by percent of the maximum health.
    virtual void receiveDamage(double) {}
    virtual void replay_receiveDamage(double) {}

    // --- what the host calls on a mobile object: its path reached the end of a walk (the object itself
    // says when a request was finished as it was made) or failed; the per-frame sprite update and the
    // facing change of its update logic, with the path's facing in degrees; an idle animation ended.
    virtual void onDestinationReached(bool /*arrivalAtOnce*/ = false) {}
    virtual void onDestinationFailed() {}
    virtual void updateAnimSprite(double /*dt*/, double /*angleDegrees*/) {}
    virtual void onRotationIndexChanged(double /*angleDegrees*/) {}
    virtual void onIdleAnimationFinished() {}
    // The replay commands of a replayed troop: its new target by record UID and an attack; its hits come
    // as replay_receiveDamage.
    virtual void replay_setTargetByUID(host::Uid) {}
    virtual void replay_attackTarget() {}

    // --- what a tower's fighting logic calls at the moments of an attack: the shots and hits to draw.
    // The targets are the units it attacks; the angle is the tower's turn in radians.
    virtual void spawnBulletEffects(double /*flightTime*/, const BaseObjectPtr& /*target*/, double /*angle*/) {}
    virtual void startHitAnimation(const BaseObjectPtr& /*target*/) {}
    virtual void startAppearAnimation(const host::SpritePtr& /*towerSprite*/, const host::SpritePtr& /*shadowSprite*/) {}
    virtual void startShootFx(double /*unused*/) {}
    virtual void startedAttack(const host::SpritePtr& /*towerSprite*/) {}
    virtual void startFirstLightningFx(const BaseObjectPtr& /*target*/) {}
    virtual void startSmallChildLightningFx(const BaseObjectPtr& /*previous*/, const BaseObjectPtr& /*next*/) {}

protected:
    host::ContainerPtr _container;
    host::ObjectAPIPtr _api;
    host::GamePositionPtr _gamePosition;
    host::SpritePtr mSprite;
    std::map<int, std::function<void(BaseObject&)>> events;

private:
    friend struct ObjectFactoryAccess;
    friend struct ObjectRegistryAccess;
    static constexpr std::size_t kUnregistered = ~std::size_t{0};
    bool isRegistered() const { return registrySlot_ != kUnregistered; }
    std::uint64_t serial_ = 0;
    ObjectTypeId typeId_ = kNoObjectType;
    std::size_t registrySlot_ = kUnregistered; // its entry in the registry of objects
};

namespace base_object {
// The draw layer of a cell.
int getZ(Vec2 cell);
// The centre of a square footprint of that size whose corner is the cell.
Vec2 getCenterPosition(Vec2 cell, int size);
} // namespace base_object

// Builds a logic object the way the factory does: constructor, then the second construction phase.
template <class T, class... A>
std::shared_ptr<T> makeObject(A&&... args) {
    auto obj = std::make_shared<T>(std::forward<A>(args)...);
    obj->postConstruct();
    return obj;
}

} // namespace starbase
