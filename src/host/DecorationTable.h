#pragma once
// Decoration type names.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class DecorationTable {
public:
    virtual ~DecorationTable() = default;
    virtual int getTypeByName(const std::string& name) = 0; // -1 for an unknown name
    virtual std::string getTypeName(int type) = 0;
    virtual int numDecorationTypes() = 0;
    // How many of the type the headquarters level allows.
    virtual int getInfo_maxCount(int type, int hqLevel) = 0;
};

} // namespace host

} // namespace starbase
