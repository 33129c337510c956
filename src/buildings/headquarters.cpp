/*
 * Puts together the building configuration of the headquarters in one call. The atlases of ten
 * levels go into civil_config::make, and the idle effects are attached to the result afterwards.
 * The effects are built from base_building's tables, so these must exist before the call.
 */
#include "buildings/headquarters.h"

#include "buildings/civil_config.h"
#include "core/util.h"

namespace starbase {

BuildingConfig HeadquartersCfg() {
    using civil_config::civil;
    using civil_config::zip;
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 10; ++level) {
        const std::string atlas = util::format("headquarters_%d", {level});
        atlases[level] = {level <= 6 ? civil(atlas) : zip(atlas)};
    }
    BuildingConfig c =
        civil_config::make(8, {260, -84}, "headquarters_%d.png", "headquarters_select", std::move(atlases));
    // the fountain only where the device is fast enough
    auto& idle = base_building::getTables()->IddleAnimations;
    LevelList<IdleEffectList> vfxs;
    for (int level = 1; level <= 5; ++level) vfxs[level] = {};
    // The fountain starts at level 6 but the zip atlases at level 7, so level 6 has both a civil
    // atlas and a fountain.
    for (int level = 6; level <= 10; ++level)
        vfxs[level] = {idle.create(idle.fountain[2], {314, 57}, {0, 0}, false, 0, 0, 0, 0, false, 1, PerfLevel::med)};
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
