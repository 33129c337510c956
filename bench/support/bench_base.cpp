#include "bench/support/bench_base.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "buildings/base_building.h"
#include "core/ObjectManager.h"
#include "core/timed.h"
#include "core/util.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimResources.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace bench {

namespace {

constexpr const char* kFolder = "textures/builds/bench";
constexpr int kLevels = 2;
const std::vector<std::string> kStandInTypes = {"academy", "command_center", "machine_shop", "heavy_vehicle_factory"};

// A building of the model with one looped timer, as the mines' and the research buildings' refresh is.
class StandInBuilding : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    void setupWithAPI() override {
        BaseBuilding::setupWithAPI();
        // A repeated setup keeps the first timer, so a building holds one at most.
        if (tick_) return;
        // The building owns the timer, so the callback holds it weakly and does not keep it alive;
        // a tick after its end does nothing.
        std::weak_ptr<StandInBuilding> weak = std::static_pointer_cast<StandInBuilding>(shared_from_this());
        // spread over a second, so that the base's timers do not all fire in one frame
        const double delay = 0.5 + static_cast<double>(getSerial() % 16) / 16;
        // Serial 20 gives 0.5 + 4/16 = 0.75 s; the serials 0 to 15 run from 0.5 to 1.4375 s.
        tick_ = timed::createLoopedTimedEvent(
            delay,
            [weak](timed::Timed&) {
                if (auto b = weak.lock()) ++b->ticks;
            },
            getSerial());
    }
    int ticks = 0;

private:
    timed::TimedPtr tick_;
};

BuildingConfig standInConfig(const std::string& type) {
    BuildingConfig c;
    c.size = 2;
    c.offset = {0, -30};
    LevelList<AtlasList> atlases;
    // These atlas names must match the pages the BenchBase constructor adds.
    for (int level = 1; level <= kLevels; ++level)
        atlases[level] = {{util::format("%s_%d", {type, level}), kFolder}, {"bench_common", kFolder}};
    c.atlases = atlases;
    c.spriteNameFormat = type + "_%d.png";
    c.sfxs = {{"select", "building_select"}, {"destroy", "building_destroy"}, {"start_upgrade", "building_start_upgrade"}};
    auto& idle = base_building::getTables()->IddleAnimations;
    LevelList<IdleEffectList> vfxs;
    for (int level = 1; level <= kLevels; ++level)
        vfxs[level] = {idle.create(idle.smoke[level], {10, 0}, {0, 0}, true, 0.5, 2, 0, 0.3, false)};
    c.vfxs = vfxs;
    return c;
}

// Rounds an odd size up to the next even one, 3 to 4; a type with no table row or size function
// counts as 1 and ends at 2.
int footprintOf(const std::string& type) {
    const ObjectClass* cls = ObjectManager::getObjectTable(type);
    const int size = cls && cls->getSrcSize ? cls->getSrcSize(type) : 1;
    return std::max(2, size + size % 2); // on the big cells, as the map places them
}

} // namespace

void registerStandInBuildings(const std::vector<std::string>& types) {
    for (const auto& type : types)
        ObjectManager::registerClass(type, base_building::classRow<StandInBuilding>(type, [type] { return standInConfig(type); }));
    base_building::rebuildConfigs();
}

std::vector<ObjectKind> standInBase(int n) {
    std::vector<ObjectKind> kinds;
    const int shares = static_cast<int>(kStandInTypes.size()) * kLevels;
    int given = 0;
    for (std::size_t t = 0; t < kStandInTypes.size(); ++t)
        for (int level = 1; level <= kLevels; ++level) {
            const int k = static_cast<int>(kinds.size());
            // Each share takes an equal part of what is left, rounded down, so the counts add up
            // to n exactly: 20 over 8 shares gives 2, 2, 2, 2, 3, 3, 3, 3. Below 8 the first
            // shares are 0.
            const int count = (n - given) / (shares - k);
            kinds.push_back({kStandInTypes[t], count, level});
            given += count;
        }
    return kinds;
}

BenchBase::BenchBase(const std::vector<ObjectKind>& kinds, bool realClasses) {
    // nobody reads the journal here: it would only measure itself
    sim.journal.setRecording(false);
    sim.guard("init", [] { init::run(); });
    // Comes before the layout, because footprintOf reads the sizes from the registered rows.
    if (!realClasses) {
        registerStandInBuildings(kStandInTypes);
        for (const auto& type : kStandInTypes)
            for (int level = 1; level <= kLevels; ++level)
                sim.textures.addPages(util::format("%s_%d", {type, level}), kFolder, 2);
        sim.textures.addPages("bench_common", kFolder, 1);
    }

    // rows of footprints side by side on a square of about their total area
    double area = 0;
    for (const auto& k : kinds) area += k.count * std::pow(footprintOf(k.type), 2);
    const int margin = sim.state.baseMargin;
    // Even, and never narrower than a footprint being placed: 20 footprints of 2 have area 80,
    // root 8.94, so the width is 10 and four rows of five fit.
    const int width = 2 * static_cast<int>(std::ceil(std::sqrt(area) / 2));
    int x = 0, y = 0, rowHeight = 0;
    for (const auto& k : kinds) {
        const int size = footprintOf(k.type);
        for (int i = 0; i < k.count; ++i) {
            // The next row starts below the tallest footprint of this one, as kinds of different
            // sizes can share a row.
            if (x + size > width) {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            sim.state.scene.push_back({k.type, Vec2(margin + x, margin + y), k.level});
            x += size;
            rowHeight = std::max(rowHeight, size);
            ++objects_;
        }
    }
    sim.state.mapWidth = width + 2 * margin;
    // The last row is not yet in y, so its height is added here.
    sim.state.mapHeight = y + rowHeight + 2 * margin;
    sim.state.mode = DoruVizu::modeOwn;
}

void BenchBase::load() {
    // These shared pointers would otherwise keep objects of the previous base alive through the
    // load.
    updated_.clear();
    sim.scene.loadBase();
}

void BenchBase::shutdown() {
    updated_.clear();
    sim.scene.shutdown();
}

void BenchBase::settle(int frames) {
    for (int i = 0; i < frames; ++i) sim.frame(kFrame);
    collectUpdated();
}

void BenchBase::frame() { sim.frame(kFrame); }

void BenchBase::collectUpdated() {
    updated_.clear();
    for (const auto& c : sim.world.containers())
        if (c->hasBasicLogic() || c->hasTimedLogic())
            if (auto o = c->getScriptObj()) updated_.push_back(o);
}

// Walks the list as the last settle left it; objects created since then are not updated here.
void BenchBase::logicFrame() {
    for (const auto& o : updated_) o->update(kFrame);
    PopupAnimManager::onUpdate(kFrame);
    Notification::onUpdate(kFrame);
}

} // namespace bench
