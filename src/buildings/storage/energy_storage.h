#pragma once
// The energy storage: one picture, named by level and step, shows the whole fill.

#include "buildings/storage/base_storage.h"

namespace starbase {

class EnergyStorage : public BaseStorage {
public:
    using BaseStorage::BaseStorage;
    void onRefreshResources() override;
};

BuildingConfig EnergyStorageCfg();

} // namespace starbase
