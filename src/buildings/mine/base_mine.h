#pragma once
// The resource producers of a base: titan mine, energy generator, antimatter generator.

#include "buildings/base_building.h"

class BaseMine : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    bool isMine() override { return true; }
    // Moves what the mine collected into the base.
    virtual void takeResources() {}
    // Redraws the mine's fill.
    virtual void onRefreshResources() {}
};
