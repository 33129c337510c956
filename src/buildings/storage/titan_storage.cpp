/*
 * Shows the fill as one count picture and adds a glow at level 11. The configuration lists the
 * count pictures of all levels in one flat name list, and each fill step holds an index into it.
 * Drawing therefore takes just the last full step of the row, where BaseStorage would draw all the
 * steps up to it.
 */
#include "buildings/storage/titan_storage.h"

#include "buildings/civil_config.h"
#include "core/util.h"
#include "host/Sprites.h"

namespace starbase {

namespace {
constexpr const char* kGlow = "titan_storage_11_glow_add.png";
constexpr int kGlowLevel = 11;
constexpr int kGlowLayer = 3; // above the depth layer
} // namespace

void TitanStorage::onRefreshResources() {
    auto f = beginRefresh();
    if (!f) return;
    // With 4 full steps this draws entry 3, the picture ending in count_4. A count of at least 1
    // also means the row exists, since beginRefresh counts only when it found one.
    if (f->shown >= 1) addStep((*f->row)[static_cast<std::size_t>(f->shown - 1)], 0);
    // the glow needs only the level
    if (mLevel == kGlowLevel && mSprite)
        containers.add(kGlow, getZ() + kGlowLayer, mSprite->getCenter(), containers.size(), true);
}

BuildingConfig TitanStorageCfg() {
    using civil_config::civil;
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 10; ++level) atlases[level] = {civil(util::format("titan_storage_%d_0", {level}))};
    atlases[11] = {civil("titan_storage_11_0"), civil("titan_storage_11_1")};
    BuildingConfig c =
        civil_config::make(6, {221, -51}, "titan_storage_%d.png", "titan_storage_select", std::move(atlases));
    c.plateScales = LevelList<double>{{1, 0.7}, {2, 0.7}, {3, 0.8}, {4, 0.9}};
    for (int level = 5; level <= 11; ++level) (*c.plateScales)[level] = 1;
    // count pictures by level, each at the centre one layer up
    constexpr int kSteps[11] = {6, 7, 7, 7, 7, 7, 7, 4, 4, 4, 7};
    // Creates the empty table that the loop below dereferences.
    c.containers.emplace();
    for (int level = 1; level <= 11; ++level) {
        std::vector<FillStep> row;
        for (int step = 1; step <= kSteps[level - 1]; ++step) {
            // The index is taken before the name is appended, so it points at that name: level 1
            // gets 0 to 5, level 2 starts at 6.
            row.push_back({{0, 0}, 1, static_cast<int>(c.containersNames.size())});
            c.containersNames.push_back(util::format("titan_storage_%d_count_%d.png", {level, step}));
        }
        (*c.containers)[level] = std::move(row);
    }
    return c;
}

} // namespace starbase
