#pragma once
// The stand-ins for what moves on the map, one set for every test program: a troop that only tells the
// host log what it was asked, a troop of a type of our own (tables of three levels) that fights as a
// real one and says when it shoots, a worker of that type, plain mobile objects of either side, and a
// drone that takes a job when it is free.

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/PathFinder.h"
#include "units/base.h"
#include "units/base_army.h"
#include "units/dron.h"

using namespace starbase;

namespace stand_in {

// A troop without tables whose level, deployment, pause and hits are only told: a target, or an army
// object whose fighting is not the point.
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

// The tables of a troop type of our own: three levels, a walk and an attack of eight facings each,
// directional shadows, one effect animation and a deploy sound.
struct TrooperTables {
    static constexpr const char* kFolder = "textures/units/trooper";
    static constexpr const char* kDeploy = "trooper_deploy";
    std::shared_ptr<ArmyType> type = make();

    static std::shared_ptr<ArmyType> make();
    static std::shared_ptr<UnitAnimCfg> body(const std::string& prefix, int first, int frames, double fps);
    static std::shared_ptr<UnitAnimCfgDummy> shadow(const std::string& prefix);
};

// A troop of the type of our own, which fights as the army classes do. It says when it shoots.
class Trooper : public BaseArmy {
public:
    explicit Trooper(host::ContainerPtr c) : BaseArmy(std::move(c), tables()) {}
    static ArmyTypePtr tables() { return game().state<TrooperTables>().type; }
    void onStartedAttack() override {
        auto aim = getTarget();
        print(getType() + " attacks " + (aim ? aim->getType() : std::string("nothing")));
    }
};

// A worker: a troop that is not an enemy.
class Worker : public Trooper {
public:
    using Trooper::Trooper;
    bool isEnemy() override { return false; }
};

// A plain mobile object on a cell, of either side, walking or flying.
class Walker : public BaseUnit {
public:
    using BaseUnit::BaseUnit;
    bool isEnemy() override { return enemy; }
    int getPathfinderType() override { return walker; }
    void onBuildingDestroyed(const BaseBuildingPtr& b) override { print(getType() + " hears " + b->getType()); }
    void kill() { hp = 0; }
    bool enemy = false;
    int walker = pathFinder::kDefaulWalker;
};

// A plain mobile object that tells when a building it may have aimed at is destroyed.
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
