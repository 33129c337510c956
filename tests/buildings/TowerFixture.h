#pragma once
// A fixture that makes towers the way the host does and stands troops in front of them.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/defense/base_defense_building.h"
#include "core/objects.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimResources.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"
#include "support/UnitStandIns.h"

using namespace starbase;

// A troop whose hits and effects aim above its cell.
class AimedTroop : public stand_in::Troop {
public:
    using stand_in::Troop::Troop;
    Vec2 getEffectsOffset() override { return {0, -30}; }
};

class TowerTest : public StandInTest {
protected:
    void SetUp() override { registerStandIn<AimedTroop>("space_marine"); }

    // A tower the host creates from a new record at a level; the record can be prepared first.
    template <class T = BaseDefenseBuilding>
    std::shared_ptr<T> build(const std::string& typeName, Vec2 cell = {10, 10}, int level = 1,
                             const std::function<void(sim::SimRecord&)>& prepare = {}) {
        const int bt = sim.gameState.buildingTable.getTypeByName(typeName);
        auto record = sim.gameState.addRecord(sim::SimRecord::Kind::building, bt, cell, level);
        if (prepare) prepare(*record);
        if (!sim.gameState.bind(record)) return nullptr;
        return std::dynamic_pointer_cast<T>(objects::getObjectByUID(record->uid));
    }

    sim::SimTowerLogic& logicOf(const std::shared_ptr<BaseObject>& tower) {
        auto c = sim.world.find(tower.get());
        if (!c || !c->towerLogic()) throw std::runtime_error("no tower logic");
        return *c->towerLogic();
    }

    // A troop standing at a cell.
    std::shared_ptr<AimedTroop> troop(Vec2 cell) { return create<AimedTroop>("space_marine", cell); }

    sim::SimRecordPtr recordOf(const std::shared_ptr<BaseObject>& b) {
        return std::dynamic_pointer_cast<sim::SimRecord>(b->getAPI());
    }

    // Live game sprites made since a mark of the effects (sim.effects.mark()), in the order made.
    std::vector<sim::SimGameSpritePtr> effectsSince(std::uint64_t mark) const {
        std::vector<sim::SimGameSpritePtr> out;
        for (const auto& gs : sim.effects.live())
            if (gs->address >= mark) out.push_back(gs);
        return out;
    }
    // Live game sprites whose sprite shows a picture or was made from a frame mask.
    std::vector<sim::SimGameSpritePtr> effectsOf(const std::string& picture) const {
        std::vector<sim::SimGameSpritePtr> out;
        for (const auto& gs : sim.effects.live())
            if (auto s = std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite); s && s->picture == picture) out.push_back(gs);
        return out;
    }
    static std::shared_ptr<sim::SimSprite> spriteOf(const sim::SimGameSpritePtr& gs) {
        return std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite);
    }
    static sim::SimAffectorPtr first(const sim::SimGameSpritePtr& gs, sim::SimAffector::Kind kind) {
        auto all = gs->of(kind);
        return all.empty() ? nullptr : all.front();
    }
    bool loaded(const std::string& texture) const { return sim.textures.loaded.count(texture) != 0; }
    std::size_t sounds(const std::string& name) const { return sim.journal.count("GameSound_play(\"" + name + "\")"); }
    void setMemory(PerfLevel::Level level) { sim.state.memLevel = level; }
    // The effects clock and the world move on by a time, in small frames.
    void advance(double seconds, double dt = 1.0 / 30) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) sim.frame(dt);
    }
};

class base_defense_buildingTest : public TowerTest {};
class gatling_gunTest : public TowerTest {};
class rocket_salvoTest : public TowerTest {};
class teslaTest : public TowerTest {};
