#pragma once
// Map objects on the simulated host: containers with game positions, update logics and event
// subscriptions; removal takes effect at the end of the frame.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/World.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimUnitLogic;
class SimTowerLogic;

class SimGamePosition : public host::GamePosition {
public:
    explicit SimGamePosition(SimHost& h) : h_(h) {}
    void setPosition(Vec2 cell) override { cell_ = cell; }
    Vec2 getPosition() override { return cell_; }
    void setPosFromCenter(Vec2 px) override;
    Vec2 getCenterPosition() override;
    void setSize(int n) override { size_ = n; }
    int getSize() override { return size_; }
    int getZ() override;

private:
    SimHost& h_;
    Vec2 cell_;
    int size_ = 1;
};

class SimContainer : public host::GameObjectContainer {
public:
    SimContainer(SimHost& h, int id, std::string typeName);

    std::shared_ptr<BaseObject> getScriptObj() override { return obj_; }
    host::GamePositionPtr getGamePosition() override { return pos_; }
    void regEvent(int eventId) override;
    void unregEvent(int eventId) override;
    void removeSelf() override;
    void createBasicUpdateLogic() override;
    void removeUpdateLogic() override;
    void createTimedEventsUpdater() override;
    host::UnitUpdateLogicPtr createUnitUpdateLogic(const host::PathPtr& path) override;
    host::UnitUpdateLogicPtr createDronUpdateLogic(const host::PathPtr& path) override;
    host::TowerLogicPtr createGatlingUpdateLogic() override;
    host::TowerLogicPtr createRocketLauncherUpdateLogic() override;
    host::TowerLogicPtr createMultiRocketUpdateLogic() override;
    host::TowerLogicPtr createAntiAirUpdateLogic() override;
    host::TowerLogicPtr createTeslaUpdateLogic() override;
    host::TowerLogicPtr createPlasmaUpdateLogic() override;

    // --- the host's view ---------------------------------------------------------------------
    int id() const { return id_; }
    const std::string& typeName() const { return type_; }
    bool hasBasicLogic() const { return basic_; }
    bool hasTimedLogic() const { return timed_; }
    // The unit logic, once one was made.
    const std::shared_ptr<SimUnitLogic>& unitLogic() const { return unit_; }
    // The tower logic, once one was made.
    const std::shared_ptr<SimTowerLogic>& towerLogic() const { return tower_; }
    bool removeRequested() const { return removeRequested_; }
    bool removed() const { return removed_; }
    const std::set<int>& subscribedEvents() const { return events_; }
    void dropBasicLogic() { basic_ = false; }

private:
    friend class SimWorld;
    bool checkLive(const char* op);

    // What a frame reads of every container first, together.
    bool removed_ = false;
    bool basic_ = false;
    bool timed_ = false;
    bool removeRequested_ = false;
    std::shared_ptr<BaseObject> obj_;
    std::shared_ptr<SimUnitLogic> unit_;
    std::shared_ptr<SimTowerLogic> tower_;
    SimHost& h_;
    int id_;
    std::string type_;
    std::shared_ptr<SimGamePosition> pos_;
    host::TowerLogicPtr makeTower(const char* maker, int kind);
    std::set<int> events_;
};

using SimContainerPtr = std::shared_ptr<SimContainer>;

class SimWorld : public host::World {
public:
    explicit SimWorld(SimHost& h) : h_(h) {}

    host::ContainerPtr createGameObject(const std::string& typeName) override;
    void gameStartListenInput() override;
    bool listeningInput = false; // the map takes input
    void input_selectObject(const host::ContainerPtr& container) override;
    void input_unselectObject() override;
    void input_setSpawnUnitIndex(int group) override;
    host::ContainerPtr input_getSelectedObject() override;
    int spawnUnitIndex = -1; // the attack group a deploy tap takes from; -1 before the logic names one

    // --- drivers ---------------------------------------------------------------------------------
    // One frame of the map world: every container with an update logic is updated once.
    void gameUpdate(double dt);
    // Destroys the objects whose removal was asked for; what their destroys ask to remove waits for the
    // next flush.
    void flush();
    // Destroys every map object, as gameShutdown does.
    void teardownWorld();
    // Delivers a host event to the subscribed objects.
    void fireEvent(int eventId);

    // A map object made by the host itself (a scenario's base): container, factory, placed at the cell.
    SimContainerPtr spawn(const std::string& typeName, Vec2 cell);

    // --- input drivers ---------------------------------------------------------------------------
    // The finger on the map reaches it only while no popup's background page covers it: each of these
    // answers false, having done nothing, while one does.
    // A tap on a map object: it becomes the selected one. A tap on nothing deselects.
    bool tap(const host::ContainerPtr& container);
    // A tap on the map at a cell during an attack: a troop of the attack group last named deploys there
    // (spawnUnit), or, that group spent or none named, the logic hears that the groups are empty.
    bool tapToDeploy(Vec2 cell);
    // The finger drags the selected object to a cell: setPosition once per cell on the way, when it
    // can be dragged. False when nothing draggable is selected.
    bool dragTo(Vec2 cell);
    // The finger lifts: a building being moved is set down where it stands when it may be, otherwise
    // back at the cell where its move began. It stays selected.
    void release();

    // --- the host's view -----------------------------------------------------------------------------
    std::vector<SimContainerPtr> containers() const; // live ones, in creation order
    // Every container, removed ones among them until the frame ends; walked without a copy.
    const std::vector<SimContainerPtr>& all() const { return containers_; }
    SimContainerPtr find(const BaseObject* obj) const;
    std::size_t count(const std::string& typeName) const;

private:
    // Sets a moving building down: here when the ground is free, else where its move began.
    void settle(const host::ContainerPtr& container);
    void deselect();

    friend class SimContainer;
    // Drops the removed containers from the list, unless a frame is walking it.
    void compact();

    SimHost& h_;
    int nextId_ = 0;
    // In creation order; removed ones stay until no frame walks the list, so a walk goes in place.
    std::vector<SimContainerPtr> containers_;
    std::size_t removedInList_ = 0;
    // The containers whose removal was asked and not yet done, and the list a flush takes them into.
    std::vector<SimContainer*> removalAsked_;
    std::vector<SimContainer*> flushing_;
    // Objects a flush let go of while a frame walked the containers: they live until the walk ends.
    std::vector<std::shared_ptr<BaseObject>> releasedDuringWalk_;
    bool inFlush_ = false;
    bool updating_ = false;
    std::weak_ptr<SimContainer> selected_;
};

} // namespace sim
