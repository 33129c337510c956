#pragma once
// Debris type names.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class GarbageTable {
public:
    virtual ~GarbageTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // -1 for an unknown name
    virtual std::string getTypeName(int type) = 0;
    virtual int numGarbageTypes() = 0;
};

} // namespace host

} // namespace starbase
