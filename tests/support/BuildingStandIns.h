#pragma once
// The stand-ins for buildings: a building of any building class that tells the host log what it was
// asked and then does what its class does, mines and storages that only tell, a big footprint, and a
// quiet building for tests whose point is elsewhere.

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"
#include "core/log.h"
#include "core/util.h"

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

// A building of the base that says nothing; its art is not the point where it stands.
class Target : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
};

} // namespace stand_in
