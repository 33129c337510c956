#pragma once
// The stand-in classes for the map objects the tests need: plain objects, buildings, mines, storages,
// troops, units and drones, and the fixture that registers and makes them. They tell the host log what
// they were asked, so tests read it from the journal.

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"
#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/util.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"
#include "units/base.h"
#include "units/base_army.h"
#include "units/dron.h"

using namespace starbase;

namespace stand_in {

inline std::string who(BaseObject& o) {
    const auto uid = o.getUID();
    return o.getType() + (uid ? " " + std::to_string(*uid) : "");
}

// A building of any building class, with a range the test sets.
template <class Base>
class BuildingOf : public Base {
public:
    using Base::Base;
    void setAPI(host::ObjectAPIPtr record) override {
        print(this->getType() + " setAPI");
        Base::setAPI(std::move(record));
    }
    void setupWithAPI() override {
        print(this->getType() + " setupWithAPI");
        Base::setupWithAPI();
    }
    void establishHere() override {
        print(this->getType() + " establishHere");
        Base::establishHere();
    }
    void onStateChanged(int state) override { print(util::format("%s onStateChanged %d", {this->getType(), state})); }
    void onLevelChanged(int level) override { print(util::format("%s onLevelChanged %d", {this->getType(), level})); }
    double getRange() override { return range; }
    // These tell the log and then do what the building class does.
    void receiveDamage(double amount) override {
        print(util::format("%s receiveDamage %s", {who(*this), amount}));
        Base::receiveDamage(amount);
    }
    void replay_receiveDamage(double percent) override {
        print(util::format("%s replay_receiveDamage %s", {who(*this), percent}));
        Base::replay_receiveDamage(percent);
    }
    void pause() override {
        print(who(*this) + " pause");
        Base::pause();
    }
    double range = 0;
};

using Building = BuildingOf<BaseBuilding>;

class Mine : public BuildingOf<BaseMine> {
public:
    using BuildingOf<BaseMine>::BuildingOf;
    void takeResources() override { print(who(*this) + " takeResources"); }
    void onRefreshResources() override { print(who(*this) + " onRefreshResources"); }
};

class Storage : public BuildingOf<BaseStorage> {
public:
    using BuildingOf<BaseStorage>::BuildingOf;
    void onRefreshResources() override { print(who(*this) + " onRefreshResources"); }
};

// A building with a 4 x 4 footprint.
class BigBuilding : public Building {
public:
    explicit BigBuilding(host::ContainerPtr c) : Building(std::move(c)) { setSize(4); }
};

class Troop : public BaseArmy {
public:
    explicit Troop(host::ContainerPtr c) : BaseArmy(std::move(c), nullptr) {}
    // placed by the test, as a unit and its path are
    void setPosition(Vec2 cell) override { BaseUnit::setPosition(cell); }
    void setLevel(int newLevel) override { print(util::format("%s setLevel %d", {getType(), newLevel})); }
    void setUnitID(int id) override {
        BaseArmy::setUnitID(id);
        print(util::format("%s setUnitID %d", {getType(), id}));
    }
    void deploy(Vec2 cell) override {
        setPosition(cell);
        print(getType() + " deploy " + cell.toString());
    }
    void pause() override { print(getType() + " pause"); }
    void receiveDamage(double amount) override { print(util::format("%s receiveDamage %s", {getType(), amount})); }
    bool isAlive() override { return alive && BaseArmy::isAlive(); }
    bool alive = true;
};

class Unit : public BaseUnit {
public:
    using BaseUnit::BaseUnit;
    void onBuildingDestroyed(const std::shared_ptr<BaseBuilding>& b) override {
        print(getType() + " onBuildingDestroyed " + b->getType());
    }
};

// A drone that takes a job when it is free, and says what it was asked.
class Drone : public Dron {
public:
    using Dron::Dron;
    void goToHome() override { print(getType() + " goToHome"); }
    bool requestToWork(const std::shared_ptr<BaseBuilding>& b) override {
        print(util::format("%s %d requestToWork %s", {getType(), number, b->getType()}));
        return free;
    }
    void cancelRequestToWork(const std::shared_ptr<BaseBuilding>& b) override {
        print(util::format("%s %d cancelRequestToWork %s", {getType(), number, b->getType()}));
    }
    void buildEstablished(const std::shared_ptr<BaseBuilding>& b) override {
        print(util::format("%s %d buildEstablished %s", {getType(), number, b->getType()}));
    }
    bool free = true;
    int number = 0;
};

} // namespace stand_in

// A plain map object with a level mirror, standing in for the building classes.
class StandInObject : public BaseObject {
public:
    using BaseObject::BaseObject;
    void setLevel(int level) override { mLevel = level; }
    int mLevel = -1;
    int updates = 0;
    bool update(double) override {
        ++updates;
        return true;
    }
};

// A test that makes map objects of stand-in classes.
class StandInTest : public SimTest {
protected:
    // Registers a stand-in class under a type name (with a footprint size and the building answer).
    template <class T>
    void registerStandIn(const std::string& typeName, bool isBuilding = false, int srcSize = 1) {
        ObjectManager::registerClass(typeName, ObjectManager::classRow<T>(isBuilding, srcSize));
    }

    // The logic object the host made for a type, created through the host as a map object.
    template <class T = BaseObject>
    std::shared_ptr<T> create(const std::string& typeName, Vec2 cell = {}) {
        auto c = sim.world.spawn(typeName, cell);
        return std::dynamic_pointer_cast<T>(c->getScriptObj());
    }
};
