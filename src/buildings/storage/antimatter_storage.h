#pragma once
// The antimatter storage: its canisters fill one by one.

#include "buildings/storage/base_storage.h"

namespace starbase {

class AntimatterStorage : public BaseStorage {
public:
    using BaseStorage::BaseStorage;
};

BuildingConfig AntimatterStorageCfg();

} // namespace starbase
