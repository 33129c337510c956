#pragma once
// The headquarters: a storage without a fill display; from level 6 a fountain plays before it.

#include "buildings/storage/base_storage.h"

namespace starbase {

class Headquarters : public BaseStorage {
public:
    using BaseStorage::BaseStorage;
    // Kept as the total work time; nothing reads it.
    void setWorkTime(double seconds) { workTimeTotal = seconds; }

private:
    double workTimeTotal = 0;
};

BuildingConfig HeadquartersCfg();

} // namespace starbase
