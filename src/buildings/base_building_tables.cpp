// The module functions of base_building: the effect tables, the class configurations and rows, and
// random free places.

#include "buildings/base_building.h"

#include <cmath>
#include <random>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Device.h"
#include "host/MapGrid.h"

namespace starbase {

// Builds the shared effect tables on first request, keeps one built configuration per class name,
// and wires class rows so that their size, atlases and sounds are read from that configuration
// when asked. getTables and classConfig fill the module's State lazily, and rebuildConfigs empties
// it so that the next request builds anew. The explosion and damage fire sets are reference
// counted as a group, so each holdSets needs one releaseSets on the same Tables. The random place
// search stands apart: it only asks the grid.
bool BuildStates::isWorkState(int state) {
    return state == bsBuilding || state == bsUpgrading || state == bsRemoving;
}

namespace base_building {

namespace {

State& state() { return game().state<State>(); }

} // namespace

// Only fills in a new record; the pictures are taken later, by addAllDepends in holdSets or
// startIdleEffect.
std::shared_ptr<anims::AnimationCfg> animation(const std::string& mask, int frames, double fps, Vec2 offset,
                                               bool additive, int startFrame, double scale) {
    auto cfg = std::make_shared<anims::AnimationCfg>();
    cfg->frameStorageMask = mask;
    cfg->numFrames = frames;
    cfg->fps = fps;
    cfg->offset = offset;
    cfg->additive = additive;
    cfg->startFrame = startFrame;
    cfg->scale = scale;
    return cfg;
}

namespace {

// Numbers run from 1 to count inclusive: 12 with build_destroyed_%02d.png gives
// build_destroyed_01.png at index 0 up to build_destroyed_12.png at index 11.
std::vector<std::string> numberedPictures(const char* format, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(util::format(format, {i}));
    return out;
}

} // namespace

std::optional<IdleEffect> IddleAnimationsTable::create(const std::shared_ptr<anims::AnimationCfg>& animCfg, Vec2 offset,
                                                       Vec2 rand_offset, bool loop, double startTime, double dellay,
                                                       double randDellay, double alphaTime, bool tesla,
                                                       std::optional<double> scale,
                                                       std::optional<PerfLevel::Level> minPerfLevel) {
    // Decided when the record is made, not when it plays; a device exactly at the minimum passes.
    // An empty record ends its level's list in reloadVfx and removeVfx, so the records behind it
    // do not play either.
    if (minPerfLevel && game().host.device->perf_manager_getPerfLevel() < *minPerfLevel) return std::nullopt;
    IdleEffect e;
    e.animCfg = animCfg;
    e.offset = offset;
    e.rand_offset = rand_offset;
    e.loop = loop;
    e.startTime = startTime;
    e.dellay = dellay;
    e.randDellay = randDellay;
    e.alphaTime = alphaTime;
    e.tesla = tesla;
    e.scale = scale;
    return e;
}

Tables::Tables() {
    auto& idle = IddleAnimations;
    idle.smoke[1] = animation("smoke_little_000%02d.png", 19, 30, {-8, -22});
    idle.smoke[2] = animation("smoke_medium_000%02d.png", 39, 30, {-4, -24});
    idle.smoke[3] = animation("smoke_big_000%02d.png", 38, 30, {-5, -22});
    // the first fountain shows the picture set numbered 2, the second the set numbered 1
    idle.fountain[1] = animation("fountain_2_000%02d.png", 17, 30, {0, -25});
    idle.fountain[2] = animation("fountain_1_000%02d.png", 17, 30, {0, -37});
    idle.fire[1] = animation("fire_000%02d.png", 16, 30, {-6, 21});
    idle.flagge[1] = animation("flag_000%02d.png", 8, 15, {5, -20});
    idle.antimatter[1] = animation("antimater_fx_000%02d.png", 5, 30, {}, true);
    idle.tesla[1] = animation("tesla_razryad_1_000%02d.png", 9, 30, {}, true);
    // The number is already part of the name here, and with a single frame the mask needs no frame
    // placeholder.
    for (int i = 1; i <= 5; ++i)
        idle.heavy_factory[i] = animation(util::format("heavy_vehicle_factory_%d_idle.png", {i}), 1, 30, {}, true);
    for (int i = 1; i <= 3; ++i) idle.titan_mine[i] = animation("titan_mine_a_1-3_%02d.png", 7, 20);
    // Formatted twice: %%02d survives this first pass as %02d, so 4 gives titan_mine_a_4_%02d.png,
    // which still has room for the frame number.
    for (int i = 4; i <= 9; ++i) idle.titan_mine[i] = animation(util::format("titan_mine_a_%d_%%02d.png", {i}), 7, 20);
    for (int i = 10; i <= 11; ++i) idle.titan_mine[i] = animation("titan_mine_a_10-11_%02d.png", 7, 20);
    idle.energy_gen[1] = animation("energy_gen_a1_%d.png", 8, 20);

    auto& ex = Explosions;
    // The last three arguments are additive, start frame and scale: this one starts at frame 7 and
    // is drawn at 1.5 times its size.
    ex.Big[1] = animation("expl_big_1_000%02d.png", 46, 30, {0, -53}, false, 7, 1.5);
    ex.Big[2] = animation("expl_big_2_000%02d.png", 43, 30, {6, -45}, false, 11, 1.875);
    ex.Average[1] = animation("expl_average_1_000%02d.png", 32, 30, {}, false, 18, 2);
    ex.Average[2] = animation("expl_average_2_000%02d.png", 34, 30, {}, false, 14, 2);
    ex.Average[3] = animation("expl_average_3_000%02d.png", 34, 30, {}, false, 14, 2);
    ex.Small[1] = animation("expl_small_1_000%02d.png", 40, 30, {}, false, 10, 1);
    ex.Small[2] = animation("expl_small_2_000%02d.png", 38, 30, {}, false, 8, 1);
    ex.Small[3] = animation("expl_small_3_000%02d.png", 30, 30, {}, false, 10, 1);

    auto& fire = BuildingDamage.Fire;
    fire[1] = animation("building_fire_1_000%02d.png", 13, 30);
    fire[2] = animation("building_fire_2_000%02d.png", 13, 30);
    fire[3] = animation("building_fire_3_000%02d.png", 12, 30);
    fire[4] = animation("building_tlen_1_000%02d.png", 13, 30);
    fire[5] = animation("building_tlen_2_000%02d.png", 13, 30);
    fire[6] = animation("building_tlen_3_000%02d.png", 13, 30);

    Decals.sprites = numberedPictures("build_destroyed_%02d.png", 12);
    ObjectEffects.SmokeTrail.sprites = numberedPictures("dark_smoke_%02d.png", 9);
}

// holdSets and releaseSets both walk this list, which keeps takes and releases matched. The idle
// sets are left out because startIdleEffect takes those one by one. The pointers are into this
// Tables and last no longer than it does.
std::array<AnimSet*, 4> Tables::heldByEveryBuilding() {
    return {&Explosions.Big, &Explosions.Average, &Explosions.Small, &BuildingDamage.Fire};
}

void Tables::holdSets() {
    // counted only once taken, so that a failing first take is tried again by the next building
    if (setHolders_ == 0)
        for (auto* set : heldByEveryBuilding())
            for (auto& [n, cfg] : *set) cfg->addAllDepends();
    ++setHolders_;
}

void Tables::releaseSets() {
    // A release without a holder stops at the first test, so the count never drops below zero.
    // With two holders the first release goes from 2 to 1 and keeps the pictures; the second
    // reaches 0 and lets them go.
    if (setHolders_ == 0 || --setHolders_ > 0) return;
    for (auto* set : heldByEveryBuilding())
        for (auto& [n, cfg] : *set) cfg->removeAllDepends();
}

// After rebuildConfigs this returns a different object with its own holder count. Whoever called
// holdSets must keep that pointer and release on it, not on a freshly fetched one.
std::shared_ptr<Tables> getTables() {
    auto& s = state();
    if (!s.tables) s.tables = std::make_shared<Tables>();
    return s.tables;
}

std::shared_ptr<const BuildingConfig> classConfig(const std::string& typeName,
                                                  const std::function<BuildingConfig()>& build) {
    auto& configs = state().configs;
    auto it = configs.find(typeName);
    if (it != configs.end()) return it->second;
    // Without a builder this is a pure lookup, and the miss is not remembered: a later call with a
    // builder still succeeds.
    if (!build) return nullptr;
    auto made = std::make_shared<const BuildingConfig>(build());
    // Stored only after build has returned, so a build that throws leaves no entry and the next
    // call tries again.
    configs[typeName] = made;
    return made;
}

void rebuildConfigs() {
    auto& s = state();
    // Only the module's references go; a configuration or table still held elsewhere lives on
    // unchanged. Rows from configuredRow look theirs up at each call and so get the new one.
    s.configs.clear();
    s.tables.reset();
}

std::optional<Vec2> findRandomEmptySpaceOnMap(int size) {
    auto& grid = *game().host.grid;
    const Vec2 map = grid.getMapSize();
    // Places lie on even cells from 2 up. For a map 40 wide and size 4, nx is 18, so the last cell
    // tried is 36 and the footprint ends exactly at 40.
    const int nx = static_cast<int>(std::floor((map.x - size) / 2));
    const int ny = static_cast<int>(std::floor((map.y - size) / 2));
    // Also protects the distributions below, whose upper bound may not be under the lower one.
    if (nx < 1 || ny < 1) return std::nullopt;
    std::uniform_int_distribution<int> rx(1, nx);
    std::uniform_int_distribution<int> ry(1, ny);
    // An empty result after 101 misses means no place was hit, not that the map is full.
    for (int attempt = 0; attempt < 101; ++attempt) {
        const int x = rx(game().random());
        const int y = ry(game().random());
        const Vec2 cell(2.0 * x, 2.0 * y);
        if (grid.checkEstablishHere(cell, size)) return cell;
    }
    return std::nullopt;
}

std::optional<Vec2> findRandomEmptySpaceOnMapForBuilding(const std::string& typeName) {
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    if (!cls) return std::nullopt;
    return findRandomEmptySpaceOnMap(cls->getSrcSize ? cls->getSrcSize(typeName) : 1);
}

ObjectClass configuredRow(ObjectClass row, const std::string& typeName, std::function<BuildingConfig()> build) {
    // Name and builder are captured by value because the row outlives this call. Nothing is built
    // yet: the first callback that needs the configuration triggers it.
    auto configs = [typeName, build = std::move(build)] { return classConfig(typeName, build); };
    row.isBuilding = true;
    row.getSrcConfigs = configs;
    row.getSrcSize = [configs](const std::string&) {
        auto c = configs();
        return c ? c->size : 1;
    };
    row.getNormalModeAtlases = [configs](int levelIndex) -> std::optional<AtlasList> {
        return BaseBuilding::getNormalModeAtlases(configs(), levelIndex);
    };
    row.getBattleModeAtlases = [configs](int levelIndex) -> std::optional<AtlasList> {
        return BaseBuilding::getBattleModeAtlases(configs(), levelIndex);
    };
    row.getSFXs = [configs]() -> std::optional<SoundTable> {
        auto c = configs();
        if (!c) return std::nullopt;
        return c->sfxs;
    };
    return row;
}

} // namespace base_building

} // namespace starbase
