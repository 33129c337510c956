#pragma once
// The host's unit type functions: names and levels.

#include <string>

#include "host/Host.h"

namespace host {

class UnitTable {
public:
    virtual ~UnitTable() = default;
    virtual std::string getUnitTypeName(int ut) = 0; // "space_marine" ...
    virtual int getInfo_unitMaxLevel(int ut) = 0;
    // UnitsHelper.getUnitResearchTime: seconds to research the level after the current one.
    virtual double getUnitResearchTime(int ut, int currentLevel) = 0;
    // BaseUnitResearch.getUnitCurrentLevel: the level of the unit researched on a base.
    virtual int getUnitCurrentLevel(int ut, const StarBasePtr& base) = 0;
};

} // namespace host
