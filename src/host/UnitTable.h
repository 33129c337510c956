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
};

} // namespace host
