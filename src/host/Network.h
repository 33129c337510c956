#pragma once
// Asynchronous server requests, their replies, and the corporation chat room.

#include <string>
#include "host/Host.h"

namespace starbase {

namespace host {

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

} // namespace starbase
