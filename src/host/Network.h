#pragma once
// Asynchronous server requests and their replies.

#include <string>
#include "host/Host.h"

namespace starbase {

namespace host {

// Asynchronous server requests: the arguments are collected, then the request goes out with them.
class QVAsync {
public:
    virtual ~QVAsync() = default;
    // Names the entry the host calls with replies; "" withdraws it.
    virtual void QVAsync_setScriptHandlerName(const std::string& name) = 0;
    // Empties the argument list of the next request.
    virtual void QVAsync_clearArgs() = 0;
    virtual void QVAsync_addArgString(const std::string& name, const std::string& value) = 0;
    virtual void QVAsync_addArgInt(const std::string& name, long long value) = 0;
    // Sends to the path with the arguments collected: the request's handle, or 0 when nothing went out.
    virtual int QVAsync_makeRequest(const std::string& path) = 0;
    // Asks to cancel a pending request; the host still reports its end.
    virtual void QVAsync_cancelRequest(int handle) = 0;
};

// A server reply, passed on to the corporation client.
class QVProtocolResponse {
public:
    // The host may report a value outside these.
    enum Status : int { sCompleted, sFailed, sCancelled, sConnectionError, sConnectionTimeout };

    virtual ~QVProtocolResponse() = default;
    virtual Status getStatus() = 0;
    virtual std::string getUrl() = 0;      // the request's address, ending with its path
    virtual PlistElemPtr getInfo() = 0;    // the answer's dictionary
};

} // namespace host

} // namespace starbase
