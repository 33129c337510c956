/*
 * Shows the fill as a single picture chosen by level and step, and builds the matching
 * configuration for levels 1 to 11. The refresh uses beginRefresh for its checks and clearing, but
 * takes the number of steps from containersNum instead of a configured row.
 */
#include "buildings/storage/energy_storage.h"

#include <iterator>

#include "buildings/civil_config.h"
#include "buildings/mine/energy_generator.h"
#include "core/util.h"
#include "host/Sprites.h"

namespace starbase {

namespace {

// Formatted with the level first, which leaves the format of the step.
constexpr const char* containerSpriteNameFormat = "energy_storage_%02d_count_%%d.png";
// Fill steps of levels 1 to 11.
constexpr int containersNum[] = {4, 8, 14, 9, 12, 13, 12, 14, 14, 18, 17};

} // namespace

void EnergyStorage::onRefreshResources() {
    auto f = beginRefresh();
    if (!f || !resourceType || !mSprite) return;
    const int level = getLevelResourceIndex();
    // a level past the table shows no fill
    if (level > static_cast<int>(std::size(containersNum))) return;
    // Level 1 has 4 steps, so a stock of 80 out of 100 gives 3.
    const int shown = fullSteps(static_cast<std::size_t>(containersNum[level - 1]));
    // Pictures count from 1, so below one full step nothing is drawn.
    if (shown < 1) return;
    // Two passes: level 3 first gives "energy_storage_03_count_%d.png", as %%d becomes %d, and 5
    // steps then give "energy_storage_03_count_5.png".
    const std::string picture = util::format(util::format(containerSpriteNameFormat, {level}), {shown});
    containers.add(picture, getZ(), mSprite->getCenter(), 0);
}

BuildingConfig EnergyStorageCfg() {
    using civil_config::civil;
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 11; ++level) {
        atlases[level] = {civil(util::format("energy_storage_%d_0", {level}))};
        // Levels 2, 10 and 11 have a second atlas.
        if (level == 2 || level >= 10) atlases[level].push_back(civil(util::format("energy_storage_%d_1", {level})));
    }
    BuildingConfig c =
        civil_config::make(6, {206, -27}, "energy_storage_%02d.png", "energy_storage_select", std::move(atlases));
    c.plateScales = LevelList<double>{{1, 0.65}, {2, 0.65}, {3, 0.7}, {4, 0.8}, {5, 0.9}};
    // The scales must be assigned above before this loop dereferences them.
    for (int level = 6; level <= 11; ++level) (*c.plateScales)[level] = 1;
    LevelList<IdleEffectList> vfxs;
    vfxs[1] = energy_generator::discharges({140, -10}, {70, 20}, {70, 20});
    for (int level = 2; level <= 11; ++level) vfxs[level] = energy_generator::discharges({115, -50}, {70, 50}, {70, 50});
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
