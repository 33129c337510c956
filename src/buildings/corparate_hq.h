#pragma once
// The corporate headquarters of the player's corporation.

#include "buildings/base_building.h"

namespace starbase {

class CorparateHQ : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
};

BuildingConfig CorparateHQCfg();

} // namespace starbase
