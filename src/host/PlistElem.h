#pragma once
// Property-list dictionaries: saved scenes, profiles and server replies.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

// A node of a property-list tree. A missing key gives an invalid node, whose children are invalid
// too, and which reads as 0, false and "". Adding to a node that is no dictionary does nothing.
class PlistElem {
public:
    virtual ~PlistElem() = default;
    virtual PlistElemPtr getElem(const std::string& key) = 0;
    virtual bool isValid() = 0;
    virtual long long getInt() = 0;
    virtual bool getBool() = 0;
    virtual std::string getString() = 0;
    // The length of an array (or a dictionary's count), and an array's element by its 0-based index.
    virtual int getNumElems() = 0;
    virtual PlistElemPtr plist_getElemByIndex(int index) = 0;
    // A child dictionary under the key (the one there, when the key holds one), and values.
    virtual PlistElemPtr addDict(const std::string& key) = 0;
    virtual void addInt(const std::string& key, long long value) = 0;
    virtual void addBool(const std::string& key, bool value) = 0;
    virtual void addString(const std::string& key, const std::string& value) = 0;
};

} // namespace host

} // namespace starbase
