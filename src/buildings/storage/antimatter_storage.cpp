/*
 * Builds the configuration of a storage drawn with separate canisters: atlases and fill rows for
 * levels 1 to 6, with idle flashes taken from the antimatter generator. The rows are plain data:
 * BaseStorage picks the one for the level and draws its leading steps as the stock grows.
 */
#include "buildings/storage/antimatter_storage.h"

#include "buildings/civil_config.h"
#include "buildings/mine/antimatter_generator.h"

namespace starbase {

BuildingConfig AntimatterStorageCfg() {
    using civil_config::zip;
    const AtlasEntry canisters = zip("antimatter_storage_conts");
    LevelList<AtlasList> atlases = {
        {1, {zip("antimatter_storage_1"), canisters}}, {2, {zip("antimatter_storage_2_3"), canisters}},
        {3, {zip("antimatter_storage_2_3"), canisters}}, {4, {zip("antimatter_storage_4"), canisters}},
        {5, {zip("antimatter_storage_5"), canisters}}, {6, {zip("antimatter_storage_6"), canisters}},
    };
    BuildingConfig c = civil_config::make(8, {266, -40}, "antimatter_storage_%d.png", "antimater_storage_select",
                                          std::move(atlases));
    c.containersNames = {"antimatter_storage_cont.png"};
    // Offset from the sprite's centre, two layers above the building, picture 0 of
    // containersNames.
    auto at = [](double x, double y) { return FillStep{{x, y}, 2, 0}; };
    std::vector<FillStep> four = {at(-83, -40), at(-82, 33), at(-17, 59), at(50, 32), at(50, -40), at(-17, -5)};
    std::vector<FillStep> five = four;
    five.push_back(at(-17, -125));
    // Order within a row is the order of filling: at level 2, a stock at 60 of 100 shows the first
    // two of four canisters. Level 1 keeps its middle canister one layer below its neighbours.
    c.containers = LevelList<std::vector<FillStep>>{
        {1, {at(-50, 12), FillStep{{-17, -27}, 1, 0}, at(17, 11)}},
        {2, {at(-50, -28), at(17, -28), at(-50, 12), at(17, 11)}},
        {3, {at(-69, -27), at(-78, 14), at(45, 13), at(37, -27), at(-17, -4)}},
        {4, four},
        {5, five},
        {6, {at(-83, -40), at(-128, -9), at(-83, 32), at(-17, 59), at(50, 32), at(96, -9), at(50, -40), at(-17, -126)}},
    };
    LevelList<IdleEffectList> vfxs;
    for (int level = 1; level <= 6; ++level) vfxs[level] = antimatter_generator::flashes(level);
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
