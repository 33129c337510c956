#pragma once
// The base's storages of titan, energy and antimatter (the headquarters among them).

#include "buildings/base_building.h"

class BaseStorage : public BaseBuilding {
public:
    using BaseBuilding::BaseBuilding;
    bool isStorage() override { return true; }
    // Redraws the shown stock.
    virtual void onRefreshResources() {}
};
