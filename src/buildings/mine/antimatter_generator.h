#pragma once
// The antimatter generator: its fill is a ring of canisters that fill one by one.

#include "buildings/mine/base_mine.h"

namespace starbase {

class AntimatterGenerator : public BaseMine {
public:
    using BaseMine::BaseMine;
};

BuildingConfig AntimatterGeneratorCfg();

namespace antimatter_generator {
// The antimatter flashes of a level, over the generator and the antimatter storage alike.
IdleEffectList flashes(int level);
} // namespace antimatter_generator

} // namespace starbase
