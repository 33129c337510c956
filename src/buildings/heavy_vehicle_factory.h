#pragma once
// The heavy vehicle factory: researches the heavy troops; its windows flash and it smokes.

#include "buildings/base_research_building.h"

namespace starbase {

class HeavyVehicleFactory : public BaseResearchBuilding {
public:
    using BaseResearchBuilding::BaseResearchBuilding;
};

BuildingConfig HeavyVehicleFactoryCfg();

} // namespace starbase
