#pragma once
// Server requests of the simulated host: each request is journalled with its typed arguments and gets
// an increasing handle; a test delivers built replies in any order, or the stand-in corporation server
// answers them on the next frame.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/Network.h"
#include "host/PlistElem.h"
#include "sim/SimCorpServer.h"

using namespace starbase;

namespace sim {

class SimHost;

// A reply as the host hands it to the logic.
class SimResponse : public host::QVProtocolResponse {
public:
    SimResponse(Status status_, std::string url_, host::PlistElemPtr info_)
        : status(status_), url(std::move(url_)), info(std::move(info_)) {}
    Status getStatus() override { return status; }
    std::string getUrl() override { return url; }
    host::PlistElemPtr getInfo() override { return info; }

    Status status;
    std::string url;
    host::PlistElemPtr info;
};

// One argument as the logic added it.
struct SimArg {
    std::string name;
    bool integer = false;
    std::string text;
    long long number = 0;
    bool operator==(const SimArg&) const = default;
};

struct SimRequest {
    int handle = 0;
    std::string path;
    std::vector<SimArg> args; // in the order added
    // The arguments as "name=value" (texts quoted), in the order added.
    std::string argsLine() const;
};

class SimQVAsync : public host::QVAsync {
public:
    static constexpr const char* kHandlerName = "onQVAsyncRequestFinished";

    explicit SimQVAsync(SimHost& h) : h_(h) {}
    void QVAsync_setScriptHandlerName(const std::string& name) override;
    void QVAsync_clearArgs() override;
    void QVAsync_addArgString(const std::string& name, const std::string& value) override;
    void QVAsync_addArgInt(const std::string& name, long long value) override;
    int QVAsync_makeRequest(const std::string& path) override;
    void QVAsync_cancelRequest(int handle) override;

    // Hands a reply to the logic's reply entry, as the host does between frames; the address is the
    // request's path unless given. False, delivering nothing, while no entry is named.
    bool deliver(int handle, host::QVProtocolResponse::Status status, host::PlistElemPtr info = nullptr,
                 const std::string& url = "");
    // The stand-in server's replies that are due, each once; run by the host's frame.
    void deliverDue();
    // The request of a handle, or none.
    const SimRequest* request(int handle) const;

    std::string handlerName; // the entry that gets replies; "" while none
    bool refuse = false;     // makeRequest sends nothing and answers 0
    std::vector<SimRequest> requests; // every request sent, in order
    std::vector<int> cancelled;       // handles the logic asked to cancel, in order
    // Replies the host delivered: handle and status, in order.
    struct Delivered {
        int handle;
        host::QVProtocolResponse::Status status;
        std::string path;
    };
    std::vector<Delivered> delivered;

    // The stand-in game server; off, requests wait for a test's replies.
    SimCorpServer server;
    bool serverOn = false;

private:
    struct Queued {
        int handle;
        SimCorpServer::Answer answer;
    };
    SimHost& h_;
    std::vector<SimArg> args_;
    int nextHandle_ = 1;
    std::deque<Queued> queued_;
};

} // namespace sim
