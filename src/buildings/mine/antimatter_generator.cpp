/*
 * Builds the configuration of a six-level mine whose fill is a row of canister pictures placed
 * around the building. BaseMine draws a row from its first step up to the number the collected
 * amount fills, so the order of the steps here is the order in which canisters appear. The flashes
 * are a function of their own because other buildings can use them too.
 */
#include "buildings/mine/antimatter_generator.h"

#include "buildings/civil_config.h"

namespace starbase {

namespace antimatter_generator {

IdleEffectList flashes(int level) {
    auto& idle = base_building::getTables()->IddleAnimations;
    const bool low = level <= 2;
    // Levels 1 and 2 flash around (250, -30) with a spread of (100, 50); from level 3 on the place
    // moves and the spread grows to (170, 110).
    return {idle.create(idle.antimatter[1], low ? Vec2(250, -30) : Vec2(200, -70), low ? Vec2(100, 50) : Vec2(170, 110),
                        true, 0, 5, 1, 0.5, false)};
}

} // namespace antimatter_generator

BuildingConfig AntimatterGeneratorCfg() {
    using civil_config::zip;
    const AtlasEntry canisters = zip("antimater_generator_conts_0");
    LevelList<AtlasList> atlases = {
        {1, {zip("antimater_generator_1_5"), canisters}}, {2, {zip("antimater_generator_2_4"), canisters}},
        {3, {zip("antimater_generator_3"), canisters}},   {4, {zip("antimater_generator_2_4"), canisters}},
        {5, {zip("antimater_generator_1_5"), canisters}}, {6, {zip("antimater_generator_6"), canisters}},
    };
    BuildingConfig c = civil_config::make(8, {253, -46}, "antimater_generator_%d.png", "antimater_generator_select",
                                          std::move(atlases));
    c.containersNames = {"antimater_generator_cont_1.png", "antimater_generator_cont_3.png"};
    // Positions in containersNames: a is the first picture, b the second. Reordering the names
    // would swap the pictures in the rows below.
    constexpr int a = 0, b = 1;
    const std::vector<FillStep> one = {{{-130, 9}, 1, a}, {{-7, 80}, 1, a}, {{120, 8}, 1, a}};
    std::vector<FillStep> two = one;
    two.push_back({{-12, -66}, 1, a});
    const std::vector<FillStep> five = {{{-119, -8}, 1, a}, {{-174, 25}, 1, a}, {{-122, 55}, 1, a}, {{120, 0}, 1, b},
                                        {{164, 24}, 1, a},  {{111, 55}, 1, a},  {{58, 92}, 3, a}};
    std::vector<FillStep> six = five;
    six.push_back({{-68, 91}, 3, a});
    // A step is an offset from the centre of the building sprite, a layer relative to it and a
    // picture. At level 3 the last canister has layer -1 and so lies behind the building, while
    // the others lie in front.
    c.containers = LevelList<std::vector<FillStep>>{
        {1, one},
        {2, two},
        {3, {{{-130, 9}, 1, a}, {{-101, 63}, 2, a}, {{-7, 80}, 2, a}, {{90, 63}, 2, a}, {{120, 8}, 1, a}, {{-12, -66}, -1, a}}},
        {4, {{{-119, -8}, 1, a}, {{-174, 25}, 1, a}, {{-122, 55}, 1, a}, {{116, 0}, 1, b}, {{164, 24}, 1, a}, {{111, 55}, 1, a}}},
        {5, five},
        {6, six},
    };
    LevelList<IdleEffectList> vfxs;
    for (int level = 1; level <= 6; ++level) vfxs[level] = antimatter_generator::flashes(level);
    c.vfxs = std::move(vfxs);
    return c;
}

} // namespace starbase
