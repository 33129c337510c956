#pragma once
// Stand-in classes for the map objects the core talks to, and a fixture that loads small scenes.
// The stand-ins tell the host log what the core asked of them, so tests read it from the journal.

#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "buildings/storage/base_storage.h"
#include "core/ObjectManager.h"
#include "core/log.h"
#include "core/util.h"
#include "support/SimFixture.h"
#include "units/base_army.h"
#include "units/dron.h"

namespace stand_in {

inline std::string who(BaseObject& o) {
    const auto uid = o.getUID();
    return o.getType() + (uid ? " " + std::to_string(*uid) : "");
}

template <class Base>
class Building : public Base {
public:
    using Base::Base;
    void receiveDamage(double amount) override {
        print(util::format("%s receiveDamage %s", {who(*this), amount}));
    }
    void replay_receiveDamage(double percent) override {
        print(util::format("%s replay_receiveDamage %s", {who(*this), percent}));
    }
    void pause() override { print(who(*this) + " pause"); }
};

class Mine : public Building<BaseMine> {
public:
    using Building<BaseMine>::Building;
    void takeResources() override { print(who(*this) + " takeResources"); }
    void onRefreshResources() override { print(who(*this) + " onRefreshResources"); }
};

class Storage : public Building<BaseStorage> {
public:
    using Building<BaseStorage>::Building;
    void onRefreshResources() override { print(who(*this) + " onRefreshResources"); }
};

// A building with a 4 x 4 footprint.
class BigBuilding : public Building<BaseBuilding> {
public:
    explicit BigBuilding(host::ContainerPtr c) : Building<BaseBuilding>(std::move(c)) { setSize(4); }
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

class Drone : public Dron {
public:
    using Dron::Dron;
    void goToHome() override { print(getType() + " goToHome"); }
};

} // namespace stand_in

class CoreTest : public SimTest {
protected:
    // A class row whose art lists are empty, so a scene of it loads.
    template <class T>
    void registerRow(const std::string& typeName, bool isBuilding = true) {
        ObjectClass row = ObjectManager::classRow<T>(isBuilding);
        row.getNormalModeAtlases = [](int) { return AtlasList{}; };
        row.getBattleModeAtlases = [](int) { return AtlasList{}; };
        row.getAtlases = [](const std::string&) { return AtlasList{}; };
        row.getUnitAtlases = [] { return UnitAtlases{{{1, {}}, {2, {}}, {3, {}}}, std::nullopt}; };
        ObjectManager::registerClass(typeName, std::move(row));
    }

    // Loads a base of these objects in this mode, up to the step.
    void loadScene(DoruVizu::Mode mode, std::vector<sim::SimState::SceneObject> objects,
                   sim::SimScene::Step until = sim::SimScene::Step::followUp) {
        sim.state.mode = mode;
        sim.state.scene = std::move(objects);
        sim.scene.loadBase(until);
    }

    // The record of the i-th scene object.
    sim::SimRecordPtr record(std::size_t i) { return sim.scene.created.at(i).record; }

    std::size_t logCount(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : sim.journal.logLines())
            if (l == line) ++n;
        return n;
    }
};
