#pragma once
// The buildings that research troop levels besides being upgraded: their work, cancel and buttons
// cover a running research too. A research leaves the building resting: no scaffolding, no drone.

#include <string>
#include <vector>

#include "buildings/base_building.h"

namespace starbase {

class BaseResearchBuilding : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    // The upgrade's times while it runs, else the research's.
    double getWorkTimeLeft() override;
    double getWorkTimeTotal() override;
    // The building's own cancel first, else the research.
    bool doCancel() override;
    std::vector<std::string> getHudButtonsInIdleState() override;

private:
    bool isResearching() const;
};

} // namespace starbase
