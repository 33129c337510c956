#pragma once
// Property-list dictionaries: saved scenes, profiles and server replies.

#include <string>

#include "host/Host.h"

namespace host {

// A node of a property-list tree. A missing key gives an invalid node, whose children are invalid
// too, and which reads as 0, false and "".
class PlistElem {
public:
    virtual ~PlistElem() = default;
    virtual PlistElemPtr getElem(const std::string& key) = 0;
    virtual long long getInt() = 0;
};

} // namespace host
