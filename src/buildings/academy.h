#pragma once
// The academy: researches troops, with ten levels of art.

#include "buildings/base_research_building.h"

namespace starbase {

class Academy : public BaseResearchBuilding {
public:
    using BaseResearchBuilding::BaseResearchBuilding;
};

BuildingConfig AcademyCfg();

} // namespace starbase
