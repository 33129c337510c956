#pragma once
// A stand-in troop type with tables of its own, stand-in buildings the host makes from records, and a
// fixture for battles on the simulated host. The stand-ins tell the host log what they were asked.

#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "core/GameLogicHooks.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/util.h"
#include "game/GameLogic.h"
#include "host/GameStateTypes.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimGameState.h"
#include "sim/SimPaths.h"
#include "sim/SimResources.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/StandIns.h"
#include "units/base.h"
#include "units/base_army.h"

using namespace starbase;

namespace stand_in {

// The tables of a troop type of our own: three levels, a walk and an attack of eight facings each,
// directional shadows, one effect animation and a deploy sound.
struct TrooperTables {
    static constexpr const char* kFolder = "textures/units/trooper";
    static constexpr const char* kDeploy = "trooper_deploy";
    std::shared_ptr<ArmyType> type = make();

    static std::shared_ptr<ArmyType> make() {
        auto t = std::make_shared<ArmyType>();
        for (int level = 1; level <= 3; ++level)
            t->Atlases.levels[level] = {{util::format("trooper_%d", {level}), kFolder}};
        t->Atlases.always_load = AtlasList{{"trooper_fx", kFolder}};
        auto& a = t->Animations;
        a.Walk = body("trooper_%d_move_", 0, 30, 30);
        a.WalkToStop = body("trooper_%d_attack_", 0, 36, 30);
        a.Attack = body("trooper_%d_attack_", 36, 12, 30);
        a.WalkShadow = shadow("trooper_shadow_move_");
        a.WalkToStopShadow = shadow("trooper_shadow_attack_");
        a.AttackShadow = shadow("trooper_shadow_attack_");
        auto bullet = std::make_shared<anims::AnimationCfg>();
        bullet->frameStorageMask = "trooper_bullet_000%02d.png";
        a.list.push_back(bullet);
        t->SFXs = {{"deploy", kDeploy}};
        t->Params.attackRange = 5;
        t->Params.speed = 10;
        return t;
    }
    static std::shared_ptr<UnitAnimCfg> body(const std::string& prefix, int first, int frames, double fps) {
        auto cfg = std::make_shared<UnitAnimCfg>();
        cfg->startFrame = first;
        cfg->numFrames = frames;
        cfg->fps = fps;
        cfg->offset = {4, -16};
        cfg->frameStorageMasks = base_army::directionMasks(prefix, "_000%%02d.png");
        return cfg;
    }
    static std::shared_ptr<UnitAnimCfgDummy> shadow(const std::string& prefix) {
        auto cfg = std::make_shared<UnitAnimCfgDummy>();
        cfg->numFrames = 30;
        cfg->fps = 30;
        cfg->frameStorageMasks = base_army::directionMasks(prefix, "_000%02d.png");
        return cfg;
    }
};

// A troop of the stand-in type. It says when it shoots.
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

// A building of the base; its art is not the point here.
class Target : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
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

} // namespace stand_in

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
    BaseBuildingPtr place(const std::string& typeName, Vec2 cell) {
        const int bt = sim.gameState.buildingTable.getTypeByName(typeName);
        auto record = std::dynamic_pointer_cast<sim::SimRecord>(sim.doruVizu.createBuilding(bt, cell));
        return record ? std::dynamic_pointer_cast<BaseBuilding>(objects::getObjectByUID(record->uid)) : nullptr;
    }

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
