#pragma once
// The static building tables.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class BuildingTable {
public:
    virtual ~BuildingTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // numBuildingTypes for an unknown name
    virtual std::string getTypeName(int bt) = 0;
    virtual int getInfo_maxLevel(int bt) = 0;
    // The catalogue price of the step to the level after `level` (level 0: the build), and its
    // resource (a resources::Type, 3 for crystals).
    virtual int getInfo_upgradeCostResource(int bt, int level) = 0;
    virtual int getInfo_upgradeCost(int bt, int level) = 0;
    // The headquarters level that the step from `level` to the next needs.
    virtual int getInfo_hqMinLevel(int bt, int level) = 0;
    // How many of the type the headquarters level allows.
    virtual int getInfo_maxCount(int bt, int hqLevel) = 0;
    // The hit points of the type at a level.
    virtual double getInfo_health(int bt, int level) = 0;
};

} // namespace host

} // namespace starbase
