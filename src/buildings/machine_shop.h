#pragma once
// The machine shop: researches vehicles; smoke rises from it, more of it with each level.

#include "buildings/base_research_building.h"

namespace starbase {

class MachineShop : public BaseResearchBuilding {
public:
    using BaseResearchBuilding::BaseResearchBuilding;
};

BuildingConfig MachineShopCfg();

} // namespace starbase
