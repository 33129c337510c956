#pragma once
// Map objects on the host side: the container that owns a map object's place on the grid, its
// per-frame update, its event subscriptions and its removal.

#include <memory>
#include <string>
#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

// The position record of a container: cell, footprint, centre and draw layer.
class GamePosition {
public:
    virtual ~GamePosition() = default;
    virtual void setPosition(Vec2 cell) = 0;
    virtual Vec2 getPosition() = 0;
    virtual void setPosFromCenter(Vec2 px) = 0;
    virtual Vec2 getCenterPosition() = 0;
    virtual void setSize(int n) = 0;
    virtual int getSize() = 0;
    virtual int getZ() = 0;
};

// The host's logic of a mobile object: it moves the object's path, carries its sprites and calls the
// object every frame (updateAnimSprite, and onRotationIndexChanged when the facing changes).
class UnitUpdateLogic {
public:
    enum State : int { stateAlive, stateDead };
    virtual ~UnitUpdateLogic() = default;
    virtual void setIsEnemy(bool enemy) = 0;
    virtual void setType(int targetType) = 0; // units::ttGround or units::ttAir
    virtual void setUID(int unitId) = 0;
    // A sprite the logic carries: the picture with a layer offset, the shadow with an absolute layer.
    virtual void addAnimSprite(const AnimSpritePtr& sprite, Vec2 offsetPx, int layer, bool isShadow) = 0;
    virtual void removeAnimSprite(const AnimSpritePtr& sprite) = 0;
    // stateDead: the host stops moving and updating the object.
    virtual void setState(int state) = 0;
};

// The host's logic of a drone: the same settings and sprites, but it keeps the carried sprites at the
// path's position itself and calls the drone only on arrival and on facing changes.
using DronUpdateLogic = UnitUpdateLogic;

class GameObjectContainer {
public:
    virtual ~GameObjectContainer() = default;
    virtual std::shared_ptr<BaseObject> getScriptObj() = 0;
    virtual GamePositionPtr getGamePosition() = 0;
    virtual void regEvent(int eventId) = 0;
    virtual void unregEvent(int eventId) = 0;
    // Asks for removal; the host calls destroy() on the logic object at the end of the frame.
    virtual void removeSelf() = 0;
    // The host calls update(dt) of the logic object every frame.
    virtual void createBasicUpdateLogic() = 0;
    // The host calls update(dt) no more.
    virtual void removeUpdateLogic() = 0;
    // The timer driver's logic: update(dt) every frame in every mode, once per frame in total.
    virtual void createTimedEventsUpdater() = 0;
    // The logic of a troop that walks the path.
    virtual UnitUpdateLogicPtr createUnitUpdateLogic(const PathPtr& path) = 0;
    // The logic of a drone that flies the path.
    virtual UnitUpdateLogicPtr createDronUpdateLogic(const PathPtr& path) = 0;
    // The fighting logic of each tower kind, which the host then updates every frame.
    virtual TowerLogicPtr createGatlingUpdateLogic() = 0;
    virtual TowerLogicPtr createRocketLauncherUpdateLogic() = 0;
    virtual TowerLogicPtr createMultiRocketUpdateLogic() = 0;
    virtual TowerLogicPtr createAntiAirUpdateLogic() = 0;
    virtual TowerLogicPtr createTeslaUpdateLogic() = 0;
    virtual TowerLogicPtr createPlasmaUpdateLogic() = 0;
};

class World {
public:
    virtual ~World() = default;
    // Makes a map object and calls ScriptCreateGameObject(typeName, container) before it returns.
    virtual ContainerPtr createGameObject(const std::string& typeName) = 0;
    // The map starts taking input (the end of a scene load).
    virtual void gameStartListenInput() = 0;
    // Selects an object as a tap would: the previous one hears setSelected(false) first.
    virtual void input_selectObject(const ContainerPtr& container) = 0;
    virtual void input_unselectObject() = 0;
    // The attack group the next deploy taps on the map take units from.
    virtual void input_setSpawnUnitIndex(int group) = 0;
    // The container of the object selected on the map, or none.
    virtual ContainerPtr input_getSelectedObject() = 0;
};

} // namespace host

} // namespace starbase
