#pragma once
// The static building tables.

#include <string>

#include "host/Host.h"

namespace host {

class BuildingTable {
public:
    virtual ~BuildingTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // numBuildingTypes for an unknown name
    virtual std::string getTypeName(int bt) = 0;
    virtual int getInfo_maxLevel(int bt) = 0;
};

} // namespace host
