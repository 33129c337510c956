/*
 * Builds the configuration of a ten-level research building from a few shared parts. Five atlases
 * serve the ten levels, and a small table decides which smoke stands at which chimney, so new
 * smoke needs a change of numbers and not of code.
 */
#include "buildings/machine_shop.h"

#include "buildings/civil_config.h"

namespace starbase {

BuildingConfig MachineShopCfg() {
    using civil_config::civil;
    using civil_config::zip;
    // Later levels reuse the atlases of earlier ones: 7 takes that of 1, 10 that of 2, 6 that of
    // 3, 8 that of 4 and 9 that of 5.
    BuildingConfig c = civil_config::make(6, {226, -64}, "machine_shop_%d.png", "machineshop_select",
                                          {
                                              {1, {civil("machine_shop_1_7")}},
                                              {2, {civil("machine_shop_2_10")}},
                                              {3, {zip("machine_shop_3_6")}},
                                              {4, {zip("machine_shop_4_8")}},
                                              {5, {zip("machine_shop_5_9")}},
                                              {6, {zip("machine_shop_3_6")}},
                                              {7, {civil("machine_shop_1_7")}},
                                              {8, {zip("machine_shop_4_8")}},
                                              {9, {zip("machine_shop_5_9")}},
                                              {10, {civil("machine_shop_2_10")}},
                                          });
    // Continuous smoke at up to three chimneys: the smoke sizes per level at A, B and C (0: none).
    constexpr Vec2 kChimneys[] = {{160, -72}, {246, -90}, {200, -50}};
    constexpr int kSmokes[10][3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 3, 0}, {2, 2, 0},
                                    {3, 1, 0}, {1, 3, 0}, {2, 2, 0}, {3, 3, 0}, {3, 1, 1}};
    auto& idle = base_building::getTables()->IddleAnimations;
    LevelList<IdleEffectList> vfxs;
    // Rows count from 0 and levels from 1, hence level - 1. Level 6 reads {3, 1, 0}: smoke[3] at
    // (160, -72), smoke[1] at (246, -90) and nothing at the third chimney.
    for (int level = 1; level <= 10; ++level)
        for (int at = 0; at < 3; ++at)
            if (const int smoke = kSmokes[level - 1][at])
                vfxs[level].push_back(idle.create(idle.smoke[smoke], kChimneys[at], {}, false, 0, 0, 0, 0, false, 1.6));
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
