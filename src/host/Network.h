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
    virtual PlistElemPtr addDict(const std::string& key) = 0;
    virtual void addInt(const std::string& key, long long value) = 0;
    virtual void addBool(const std::string& key, bool value) = 0;
    virtual void addString(const std::string& key, const std::string& value) = 0;
    virtual PlistElemPtr getElem(const std::string& key) = 0;
    virtual bool isValid() = 0;
    virtual long long getInt() = 0;
    virtual bool getBool() = 0;
    virtual std::string getString() = 0;
    virtual int getNumElems() = 0;
    // An array element, 0-based (the host's plist_getElemByIndex).
    virtual PlistElemPtr plist_getElemByIndex(int index) = 0;
};

// Asynchronous server requests.
class QVAsync {
public:
    virtual ~QVAsync() = default;
    // Names the entry the host calls with replies; "" withdraws it.
    virtual void QVAsync_setScriptHandlerName(const std::string& name) = 0;
};

// A server reply, passed on to the corporation client.
class QVProtocolResponse {
public:
    virtual ~QVProtocolResponse() = default;
};

// A message of the corporation chat room, passed on to the chat store.
class ChatMessage {
public:
    virtual ~ChatMessage() = default;
};

} // namespace host
