#pragma once
// A fixture for battles on the simulated host: the troop stand-ins of tests/support/UnitStandIns.h
// under the host's troop types, quiet buildings of the host's types set down from records, and what the
// host's unit logic carries.

#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "core/ObjectManager.h"
#include "core/log.h"
#include "core/util.h"
#include "game/GameLogic.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPaths.h"
#include "sim/SimResources.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/StandInFixture.h"
#include "support/UnitStandIns.h"
#include "units/base.h"
#include "units/base_army.h"

using namespace starbase;

class UnitsTest : public StandInTest {
protected:
    static constexpr const char* kTroop = "space_marine"; // the host's figures: 1 cell range, 2 cells/s
    static constexpr const char* kWorker = "civilian_0";

    void SetUp() override {
        sim.state.mode = DoruVizu::modeAttack;
        for (int level = 1; level <= 3; ++level)
            sim.textures.addPages(util::format("trooper_%d", {level}), stand_in::TrooperTables::kFolder, 1);
        sim.textures.addPages("trooper_fx", stand_in::TrooperTables::kFolder, 1);
        sim.textures.addPages("garbage_decals", "textures/garbage", 2);
        ObjectManager::registerClass(kTroop, base_army::classRow<stand_in::Trooper>());
        ObjectManager::registerClass(kWorker, base_army::classRow<stand_in::Worker>());
        registerStandIn<stand_in::Walker>("test_ground_unit");
        // sizes of our own; groups as the host's tables give them
        building("headquarters", 4);
        building("academy", 6);
        building("titan_mine", 2);
        building("gattling_tower", 2);
        building("wall", 1);
    }

    void building(const std::string& typeName, int size) {
        ObjectManager::registerClass(typeName, base_building::classRow<stand_in::Target>(typeName, [size] {
                                         BuildingConfig c;
                                         c.size = size;
                                         return c;
                                     }));
        base_building::rebuildConfigs();
    }

    // A building the host makes from a new record and sets down at the cell.
    BaseBuildingPtr place(const std::string& typeName, Vec2 cell);

    // A troop made through the factory, given its level and put down at the cell, as the host's spawn does.
    std::shared_ptr<stand_in::Trooper> troop(Vec2 cell, int level = 1, const std::string& typeName = kTroop) {
        auto t = create<stand_in::Trooper>(typeName);
        if (!t) return nullptr;
        t->setLevel(level);
        t->deploy(cell);
        return t;
    }

    void destroyBuilding(const BaseBuildingPtr& b) { b->setState(BuildStates::bsDestroyed); }

    // The real class of a troop type, where this fixture put a stand-in under its name.
    template <class T>
    void realClass() {
        ObjectManager::registerClass(T::typeName, base_army::classRow<T>());
    }
    // A troop the host deploys from a new attack group of that type and level, as a player's: it has a
    // unit id.
    template <class T = BaseArmy>
    std::shared_ptr<T> spawned(int unitType, Vec2 cell, int level = 1) {
        sim.state.unitGroups.push_back({unitType, level, 1, 0});
        const int group = static_cast<int>(sim.state.unitGroups.size()) - 1;
        sim.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, cell); });
        BaseUnitPtr last;
        for (const auto& unit : units::getUnits()) last = unit;
        return std::dynamic_pointer_cast<T>(last);
    }

    sim::SimPathPtr pathOf(const std::shared_ptr<BaseObject>& o) const {
        auto c = sim.world.find(o.get());
        return c && c->unitLogic() ? c->unitLogic()->path : nullptr;
    }
    sim::SimUnitLogicPtr logicOf(const std::shared_ptr<BaseObject>& o) const {
        auto c = sim.world.find(o.get());
        return c ? c->unitLogic() : nullptr;
    }
    // The picture and the shadow the troop's update logic carries; none before its level is set.
    std::shared_ptr<sim::SimSprite> carried(const std::shared_ptr<BaseArmy>& t, bool shadow) const {
        auto logic = logicOf(t);
        if (logic)
            for (const auto& c : logic->sprites)
                if (c.shadow == shadow) return std::dynamic_pointer_cast<sim::SimSprite>(c.sprite);
        return nullptr;
    }
    std::shared_ptr<sim::SimSprite> picture(const std::shared_ptr<BaseArmy>& t) const { return carried(t, false); }
    std::shared_ptr<sim::SimSprite> shadowOf(const std::shared_ptr<BaseArmy>& t) const { return carried(t, true); }
    // The picture mask a troop of the stand-in type shows.
    static std::string mask(const char* anim, int level, int direction) {
        return util::format("trooper_%d_%s_%d_000%%02d.png", {level, anim, direction});
    }

    // Advances the world until the log holds the line (or the time runs out): the seconds it took.
    double runUntilLog(const std::string& line, double limit = 30, double dt = 0.05) {
        double t = 0;
        while (!sim.journal.containsLog(line) && t < limit) {
            sim.frame(dt);
            t += dt;
        }
        return t;
    }
    std::size_t logs(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : sim.journal.logLines())
            if (l == line) ++n;
        return n;
    }
};
