#pragma once
// The titan storage: one count picture shows the whole fill, and a glow crowns the last level.

#include "buildings/storage/base_storage.h"

namespace starbase {

class TitanStorage : public BaseStorage {
public:
    using BaseStorage::BaseStorage;
    void onRefreshResources() override;
};

BuildingConfig TitanStorageCfg();

} // namespace starbase
