/*
 * Builds the configuration of a five-level research building: one atlas per level, then a list of
 * idle effects that grows with the level. Level 1 has the overlay and one smoke, levels 2 to 4 a
 * second smoke, and level 5 a fire as well.
 */
#include "buildings/heavy_vehicle_factory.h"

#include "buildings/civil_config.h"

namespace starbase {

BuildingConfig HeavyVehicleFactoryCfg() {
    using civil_config::civil;
    using civil_config::zip;
    constexpr Vec2 kOffset{290, -50};
    BuildingConfig c = civil_config::make(8, kOffset, "heavy_vehicle_factory_%d.png", "heavy_vehicle_factory_select",
                                          {
                                              {1, {civil("heavy_vehicle_factory_1")}},
                                              {2, {zip("heavy_vehicle_factory_2")}},
                                              {3, {zip("heavy_vehicle_factory_3")}},
                                              {4, {zip("heavy_vehicle_factory_4")}},
                                              {5, {zip("heavy_vehicle_factory_5")}},
                                          });
    auto& idle = base_building::getTables()->IddleAnimations;
    auto smoke = [&](int n, Vec2 at) { return idle.create(idle.smoke[n], at, {}, false, 0, 0, 0, 0, false, 1.6); };
    LevelList<IdleEffectList> vfxs;
    for (int level = 1; level <= 5; ++level) {
        // the overlay lies exactly over the picture and makes it flash
        const bool first = level == 1;
        // The overlay takes the same kOffset as the building picture, so moving one without the
        // other would pull them apart. Level 1 passes 2 and 0.1 where the later levels pass 1 and
        // 0.5.
        vfxs[level].push_back(
            idle.create(idle.heavy_factory[level], kOffset, {}, true, 0, 1, first ? 2 : 1, first ? 0.1 : 0.5, false));
        vfxs[level].push_back(smoke(1, {181, -139}));
        if (!first) vfxs[level].push_back(smoke(2, {197, -26}));
    }
    // Runs after the loop, so the fire is the fourth and last entry in the list of level 5.
    vfxs[5].push_back(idle.create(idle.fire[1], {148, -163}, {}, true, 0, 4, 4, 0.2, false, 1.6));
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
