#pragma once
// The energy generator: each fill step is one picture that shows the whole fill.

#include "buildings/mine/base_mine.h"

namespace starbase {

class EnergyGenerator : public BaseMine {
public:
    using BaseMine::BaseMine;
    void onRefreshResources() override;
};

BuildingConfig EnergyGeneratorCfg();

namespace energy_generator {
// The three electric discharges that blink over the generator and the energy storage.
IdleEffectList discharges(Vec2 offset, Vec2 randOffset, Vec2 thirdRandOffset);
} // namespace energy_generator

} // namespace starbase
