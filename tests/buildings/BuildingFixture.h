#pragma once
// A fixture that makes stand-in buildings the way the host does.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/util.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimResources.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/StandInFixture.h"
#include "support/UnitStandIns.h"

using namespace starbase;

class base_buildingTest : public StandInTest {
protected:
    static constexpr const char* kType = "academy"; // a building type of the host's table
    static constexpr const char* kFolder = "textures/builds/civil";

    // The configuration of the stand-in class: a 4 x 4 footprint with art for three level indices.
    static BuildingConfig config(int size = 4) {
        BuildingConfig c;
        c.size = size;
        c.offset = {0, -30};
        c.atlases = LevelList<AtlasList>{
            {1, {{"academy_1", kFolder}}},
            {2, {{"academy_2", kFolder}, {"academy_common", kFolder}}},
            {3, {{"academy_3", kFolder}, {"academy_common", kFolder}}},
        };
        c.spriteNameFormat = "academy_%d.png";
        c.sfxs = {{"select", "academy_select"}, {"destroy", "building_destroy"}, {"start_upgrade", "building_start_upgrade"}};
        return c;
    }

    // Idle effects by level index, from the module's table.
    static void addSmoke(BuildingConfig& c) {
        auto& idle = base_building::getTables()->IddleAnimations;
        LevelList<IdleEffectList> vfxs;
        vfxs[1] = {idle.create(idle.smoke[1], {10, 0}, {0, 0}, false, 0, 0, 0, 0, false)};
        vfxs[2] = {idle.create(idle.smoke[2], {10, 0}, {0, 0}, false, 0, 0, 0, 0, false),
                   idle.create(idle.fountain[2], {-10, 0}, {4, 4}, true, 0.5, 2, 1, 0.3, true, 0.8)};
        vfxs[3] = vfxs[2];
        c.vfxs = vfxs;
    }

    void SetUp() override {
        for (int i = 1; i <= 3; ++i) sim.textures.addPages(util::format("academy_%d", {i}), kFolder, 1);
        sim.textures.addPages("academy_common", kFolder, 1);
        sim.sprites.pictureSizes["academy_1.png"] = {120, 100};
        // the range circle is drawn for the map's projection: an ellipse flattened like its cells
        const Vec2 cell = sim.grid.getCellSizes();
        sim.sprites.pictureSizes[kRangePicture] = Vec2(256, 256 * cell.y / cell.x);
        registerBuilding(kType, [] {
            BuildingConfig c = config();
            addSmoke(c);
            return c;
        });
        registerBuilding("headquarters", [] { return config(8); });
        registerStandIn<stand_in::Drone>("dron");
        registerStandIn<stand_in::Unit>("space_marine");
    }

    void registerBuilding(const std::string& typeName, std::function<BuildingConfig()> build) {
        ObjectManager::registerClass(typeName, base_building::classRow<stand_in::Building>(typeName, std::move(build)));
        base_building::rebuildConfigs();
    }

    // A building the host creates from a new record; the record can be prepared before the set-up.
    std::shared_ptr<stand_in::Building> build(Vec2 cell, const std::function<void(sim::SimRecord&)>& prepare = {},
                                             const std::string& typeName = kType);

    std::shared_ptr<stand_in::Building> objectOf(const sim::SimRecordPtr& record) {
        return record ? std::dynamic_pointer_cast<stand_in::Building>(objects::getObjectByUID(record->uid)) : nullptr;
    }

    sim::SimRecordPtr recordOf(const std::shared_ptr<BaseBuilding>& b) {
        return std::dynamic_pointer_cast<sim::SimRecord>(b->getAPI());
    }

    std::shared_ptr<stand_in::Drone> drone(int number, bool free = true) {
        auto d = create<stand_in::Drone>("dron");
        d->number = number;
        d->free = free;
        return d;
    }

    sim::SimContainerPtr containerOf(const std::shared_ptr<BaseObject>& o) { return sim.world.find(o.get()); }

    // Removes the object the way the host does: removal asked, destroy at the end of the frame.
    void removeNow(const std::shared_ptr<BaseObject>& o) {
        o->removeSelf();
        sim.world.flush();
    }

    std::size_t live(const std::string& picture) const { return sim.sprites.live(picture).size(); }
    std::shared_ptr<sim::SimSprite> one(const std::string& picture) const {
        auto all = sim.sprites.live(picture);
        return all.size() == 1 ? all.front() : nullptr;
    }
    bool loaded(const std::string& texture) const { return sim.textures.loaded.count(texture) != 0; }
    int up() const { return sim.state.maxGameLayer - 100; }

    // What the host holds for the logic: sprites, frame groups, textures and running effects.
    struct Counts {
        std::size_t sprites, groups, textures, effects;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const {
        return {sim.sprites.liveCount(), sim.sprites.liveGroups(), sim.textures.loaded.size(), sim.effects.liveCount()};
    }
    // The one effect running on a sprite, or none.
    sim::SimGameSpritePtr effectOf(const std::shared_ptr<sim::SimSprite>& sprite) const {
        auto all = sim.effects.live(sprite);
        return all.size() == 1 ? all.front() : nullptr;
    }
    void registerSized(const std::string& typeName, int size) {
        registerBuilding(typeName, [size] { return config(size); });
    }
    // Move grid tiles of a colour, and the arrow of a side in a colour.
    std::size_t tiles(const char* colour) const {
        return sim.sprites.live(util::format("ground_rect_%s.png", {colour})).size();
    }
    std::shared_ptr<sim::SimSprite> arrow(const char* side, const char* colour) const {
        return one(util::format("ground_arrow_%s_%s.png", {side, colour}));
    }

    // How far the outline of the range circle misses the points at the range along both cell axes
    // from its centre cell: 0 when it passes through all four.
    double rangeOutlineMiss(const sim::SimSprite& circle, Vec2 centreCell, double range) {
        const Vec2 semiAxes = circle.size * (circle.scale / 2);
        double miss = 0;
        for (Vec2 step : {Vec2(range, 0), Vec2(-range, 0), Vec2(0, range), Vec2(0, -range)}) {
            const Vec2 d = px(centreCell + step) - circle.center;
            const double onEllipse = (d.x * d.x) / (semiAxes.x * semiAxes.x) + (d.y * d.y) / (semiAxes.y * semiAxes.y);
            miss = std::max(miss, std::abs(onEllipse - 1));
        }
        return miss;
    }

    static constexpr const char* kRangePicture = "tower_range.png";
    static constexpr const char* kSmoke1 = "smoke_little_000%02d.png";
    static constexpr const char* kSmoke2 = "smoke_medium_000%02d.png";
    static constexpr const char* kFountain = "fountain_1_000%02d.png";
};
