/*
 * Records each request with the arguments gathered so far and carries replies back into the game
 * logic. Arguments pile up in args_ until they are cleared, and makeRequest copies them under a
 * fresh handle. With the server on, the answer is worked out at once but waits in queued_ until
 * deliverDue passes it to deliver, which calls the logic's entry.
 */
#include "sim/SimNetwork.h"

#include <algorithm>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"

namespace sim {

namespace {
constexpr std::string_view kPathPrefix = "/proto_qv_api/corporation/";
}

std::string SimRequest::argsLine() const {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty()) out += ", ";
        out += a.name + "=" + (a.integer ? std::to_string(a.number) : "\"" + a.text + "\"");
    }
    return out;
}

void SimQVAsync::QVAsync_setScriptHandlerName(const std::string& name) {
    h_.journal.call("QVAsync_setScriptHandlerName", {name});
    handlerName = name;
}

void SimQVAsync::QVAsync_clearArgs() {
    h_.journal.call("QVAsync_clearArgs");
    args_.clear();
}

void SimQVAsync::QVAsync_addArgString(const std::string& name, const std::string& value) {
    h_.journal.call("QVAsync_addArgString", {name, value});
    SimArg a;
    a.name = name;
    a.text = value;
    args_.push_back(std::move(a));
}

void SimQVAsync::QVAsync_addArgInt(const std::string& name, long long value) {
    h_.journal.call("QVAsync_addArgInt", {name, value});
    SimArg a;
    a.name = name;
    a.integer = true;
    a.number = value;
    args_.push_back(std::move(a));
}

int SimQVAsync::QVAsync_makeRequest(const std::string& path) {
    h_.journal.call("QVAsync_makeRequest", {path});
    // Nothing is recorded and no handle is used up. Handles start at 1, so 0 can't be mistaken for
    // a request.
    if (refuse) return 0;
    const int handle = nextHandle_++;
    // args_ is copied, not emptied: the next request repeats these arguments unless
    // QVAsync_clearArgs comes first.
    requests.push_back({handle, path, args_});
    if (serverOn) {
        const std::string name = path.starts_with(kPathPrefix) ? path.substr(kPathPrefix.size()) : path;
        queued_.push_back({handle, server.answer(name, args_, h_.corporation.playerId)});
    }
    return handle;
}

void SimQVAsync::QVAsync_cancelRequest(int handle) {
    h_.journal.call("QVAsync_cancelRequest", {handle});
    // Just noted: a reply already in queued_ still arrives.
    cancelled.push_back(handle);
}

const SimRequest* SimQVAsync::request(int handle) const {
    // The pointer reaches into requests, so a later makeRequest may invalidate it by growing the
    // vector.
    auto it = std::find_if(requests.begin(), requests.end(), [handle](const auto& r) { return r.handle == handle; });
    return it == requests.end() ? nullptr : &*it;
}

bool SimQVAsync::deliver(int handle, host::QVProtocolResponse::Status status, host::PlistElemPtr info,
                         const std::string& url) {
    if (handlerName != kHandlerName) return false;
    const SimRequest* r = request(handle);
    const std::string address = !url.empty() ? url : r ? r->path : "";
    auto reply = std::make_shared<SimResponse>(status, address, std::move(info));
    delivered.push_back({handle, status, address});
    h_.guard(kHandlerName, [&] { GameLogic::onQVAsyncRequestFinished(handle, reply); });
    return true;
}

void SimQVAsync::deliverDue() {
    if (queued_.empty() || handlerName != kHandlerName) return;
    // the replies of this frame: those the logic's callbacks send meanwhile come on the next
    std::deque<Queued> due;
    std::deque<Queued> kept;
    for (auto& q : queued_) (server.held.count(q.answer.path) ? kept : due).push_back(std::move(q));
    // Replaced before the first callback, so a request made there lands behind the held replies
    // and isn't touched by the loop below.
    queued_ = std::move(kept);
    for (auto& q : due) deliver(q.handle, q.answer.status, q.answer.info);
}

} // namespace sim
