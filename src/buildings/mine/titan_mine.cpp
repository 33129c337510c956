/*
 * Builds the configuration of an eleven-level mine: atlases, plate scales, fill pictures and idle
 * effects. The fill pictures are listed as sets that serve one or more levels, and each set
 * becomes a row of steps pointing into one common list of names. BaseMine's own refresh then
 * stacks the pictures of a row as the mine fills.
 */
#include "buildings/mine/titan_mine.h"

#include "buildings/civil_config.h"
#include "core/util.h"

namespace starbase {

BuildingConfig TitanMineCfg() {
    using civil_config::civil;
    using civil_config::zip;
    // Levels 1 to 5 need two atlases together; the later levels get by with one.
    const AtlasList low = {civil("titan_mine_1-5_0"), civil("titan_mine_1-5_1")};
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 11; ++level)
        atlases[level] = level <= 5   ? low
                         : level <= 7 ? AtlasList{civil("titan_mine_6-7")}
                         : level <= 9 ? AtlasList{zip("titan_mine_8-9")}
                                      : AtlasList{zip("titan_mine_10-11")};
    BuildingConfig c = civil_config::make(6, {233, -50}, "titan_mine_%02d.png", "titan_mine_select", std::move(atlases));
    c.plateScales = LevelList<double>{{1, 0.7}, {2, 0.7}, {3, 0.7}, {4, 0.9}};
    for (int level = 5; level <= 11; ++level) (*c.plateScales)[level] = 1;

    // Fill pictures by level, all at the building's centre one layer above it: the picture sets and the
    // levels that show them.
    struct Set {
        int first, last;  // levels
        const char* name; // "%d": the step number; none: a single picture
        int steps;
    };
    constexpr Set kSets[] = {
        {1, 3, "titan_mine_c_1-3.png", 1},    {4, 4, "titan_mine_c_4_%d.png", 2},
        {5, 5, "titan_mine_c_5_%d.png", 2},   {6, 6, "titan_mine_c_6_%d.png", 2},
        {7, 7, "titan_mine_c_7_%d.png", 3},   {8, 9, "titan_mine_c_8_%d.png", 3},
        {10, 11, "titan_mine_c_10-11_%d.png", 5},
    };
    c.containers.emplace();
    for (const auto& set : kSets) {
        std::vector<FillStep> row;
        for (int step = 1; step <= set.steps; ++step) {
            // The index is the size of the list before the name is added, so this line must stay
            // ahead of the push_back below. The first set gets index 0, level 4 gets 1 and 2, and
            // the last set 13 to 17.
            row.push_back({{0, 0}, 1, static_cast<int>(c.containersNames.size())});
            // Step numbers in the names start at 1. A set with a single step has no number in its
            // name, which is used unchanged.
            c.containersNames.push_back(set.steps == 1 ? set.name : util::format(set.name, {step}));
        }
        for (int level = set.first; level <= set.last; ++level) (*c.containers)[level] = row;
    }

    auto& idle = base_building::getTables()->IddleAnimations;
    LevelList<IdleEffectList> vfxs;
    // The animation differs by level and takes the same offset as the building picture, (233,
    // -50), so the two must be changed together.
    for (int level = 1; level <= 11; ++level)
        vfxs[level] = {idle.create(idle.titan_mine[level], {233, -50}, {}, false, 0, 0, 0, 0, false),
                       idle.create(idle.smoke[3], {180, -20}, {}, false, 0, 0, 0, 0, false, 1.6)};
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
