/*
 * Builds the configuration of an eleven-level mine and replaces the way its fill is drawn. A
 * picture here shows the whole fill, so one is visible at a time instead of a growing stack. A
 * table of level groups drives the setup: for each group the code makes one row of fill steps and
 * one list of effects, then copies both to the levels of the group. The discharges are a separate
 * function, so that another building can show them as well.
 */
#include "buildings/mine/energy_generator.h"

#include <algorithm>
#include <optional>

#include "buildings/civil_config.h"
#include "core/util.h"

namespace starbase {

void EnergyGenerator::onRefreshResources() {
    auto f = beginRefresh();
    if (!f) return;
    // With three steps filled this draws step 2 alone, and with none filled it draws nothing. The
    // previous picture is already gone, because beginRefresh() removed it.
    if (f->shown >= 1) addStep(*f->row, static_cast<std::size_t>(f->shown - 1));
    reportReady(f->ready);
}

namespace energy_generator {

IdleEffectList discharges(Vec2 offset, Vec2 randOffset, Vec2 thirdRandOffset) {
    auto& idle = base_building::getTables()->IddleAnimations;
    // (random delay, visible time) of each
    constexpr double kBlinks[3][2] = {{8, 0.35}, {6, 0.25}, {4, 0.2}};
    IdleEffectList out;
    // The three share a place but differ in delay and visible time, so they do not blink in step.
    // The last one can have a spread of its own.
    for (int i = 0; i < 3; ++i)
        out.push_back(idle.create(idle.tesla[1], offset, i == 2 ? thirdRandOffset : randOffset, true, 0, 0,
                                  kBlinks[i][0], kBlinks[i][1], true));
    return out;
}

} // namespace energy_generator

BuildingConfig EnergyGeneratorCfg() {
    using civil_config::civil;
    using civil_config::zip;
    const AtlasEntry glow = civil("energy_generator_a1");
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 11; ++level)
        atlases[level] = {level <= 3 ? civil("energy_generator_1-3")
                          : level <= 9 ? civil("energy_generator_4-9")
                                       : zip("energy_generator_10-11"),
                          glow};
    BuildingConfig c =
        civil_config::make(6, {225, -70}, "energy_gen_%02d.png", "energy_generator_select", std::move(atlases));
    c.plateScales = LevelList<double>{{1, 0.8}, {2, 0.8}, {3, 0.8}, {4, 0.9}};
    // The list above must be assigned first, since this loop writes into it. The scale is 0.8 up
    // to level 3, 0.9 at level 4 and 1 from there on.
    for (int level = 5; level <= 11; ++level) (*c.plateScales)[level] = 1;

    // By groups of levels: the fill pictures (numbered from 0), the generator animation and the
    // discharges' place.
    struct Group {
        int first, last;
        const char* pictures;
        int steps;
        std::optional<Vec2> generatorAt; // none: no generator animation
        double generatorScale;
        Vec2 dischargeAt, dischargeSpread, thirdSpread;
    };
    // The groups must cover levels 1 to 11 without a gap, because a level outside them would get
    // neither fill nor effects. Level 3 stands apart from 1 and 2 just for the place of its
    // generator animation, level 10 because it has none.
    const Group kGroups[] = {
        {1, 2, "energy_gen_a2_1-3_%d.png", 3, Vec2(158, -106), 0.54, {115, -50}, {70, 50}, {70, 50}},
        {3, 3, "energy_gen_a2_1-3_%d.png", 3, Vec2(158, -120), 0.54, {115, -50}, {70, 50}, {70, 50}},
        {4, 6, "energy_gen_a2_4-6_%d.png", 4, Vec2(146, -82), 0.87, {115, -50}, {130, 70}, {130, 70}},
        {7, 9, "energy_gen_a2_7-9_%d.png", 6, Vec2(152, -168), 1, {115, -90}, {110, 90}, {110, 90}},
        {10, 10, "energy_gen_a2_10-11_%d.png", 7, std::nullopt, 1, {115, -65}, {100, 65}, {100, 64}},
        {11, 11, "energy_gen_a2_10-11_%d.png", 7, Vec2(178, -165), 1, {115, -65}, {100, 65}, {100, 64}},
    };
    auto& idle = base_building::getTables()->IddleAnimations;
    LevelList<IdleEffectList> vfxs;
    // The rows are written through this optional below, so it needs a value first.
    c.containers.emplace();
    for (const auto& g : kGroups) {
        std::vector<FillStep> row;
        for (int step = 0; step < g.steps; ++step) {
            const std::string picture = util::format(g.pictures, {step});
            auto known = std::find(c.containersNames.begin(), c.containersNames.end(), picture);
            // Groups that use the same pictures share their entries: levels 1 to 3 use indexes 0
            // to 2, and levels 4 to 6 use 3 to 6. The iterator is taken again from insert(), as
            // growing the vector can invalidate the old one.
            if (known == c.containersNames.end()) known = c.containersNames.insert(c.containersNames.end(), picture);
            row.push_back({{0, 0}, 1, static_cast<int>(known - c.containersNames.begin())});
        }
        IdleEffectList effects;
        if (g.generatorAt)
            effects.push_back(idle.create(idle.energy_gen[1], *g.generatorAt, {}, false, 0, 0, 0, 0, false, g.generatorScale));
        for (auto& d : energy_generator::discharges(g.dischargeAt, g.dischargeSpread, g.thirdSpread))
            effects.push_back(std::move(d));
        for (int level = g.first; level <= g.last; ++level) {
            (*c.containers)[level] = row;
            vfxs[level] = effects;
        }
    }
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
