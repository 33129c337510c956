#pragma once
// The command center: the way into advisors and troop hiring.

#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class CommandCenter : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    std::vector<std::string> getHudButtonsInIdleState() override;
};

BuildingConfig CommandCenterCfg();

} // namespace starbase
