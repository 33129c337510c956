// The corporation client reading a server reply: a member list into the cache, and a directory page
// into new records sorted by the request's order. Each is measured at 400 and 4,000 rows: the time per
// row at each and their ratio, which stays near 1 while the reading is linear in the rows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/two_counts.h"

#include "corporation_client/_corporations.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPlist.h"

using namespace starbase;

namespace {

using Dict = std::shared_ptr<sim::SimPlistElem>;

void fillCorporation(sim::SimPlistElem& d, int i) {
    d.addString("id", "c" + std::to_string(i));
    d.addString("name", (i % 2 ? "Star " : "star ") + std::to_string((i * 7919) % 1000));
    d.addString("motto", "we fly");
    auto logo = d.dict("logo");
    for (const char* k : {"bg", "fg", "shape"}) logo->addInt(k, 1 + i % 10);
    for (const char* k : {"bg_color", "fg_color", "shape_color"}) logo->addString(k, std::to_string(1 + i % 10));
    d.addString("status", "open");
    d.addInt("trophies", (i * 104729) % 5000);
    d.addInt("wins", i % 300);
    d.addInt("members_count", 1 + i % 50);
    d.addInt("capacity", 50);
    d.addInt("level", 1 + i % 20);
    d.addString("message_of_the_day", "welcome");
    d.addString("website", "example.org");
    d.addInt("min_trophies", 0);
}

Dict membersReply(int n) {
    auto d = sim::SimPlistElem::makeDict();
    d->addString("corporation_id", "own");
    auto list = d->addArray("list");
    for (int i = 0; i < n; ++i) {
        auto m = list->appendDict();
        m->addString("name", "pilot " + std::to_string(i));
        m->addString("playerId", "p" + std::to_string(i));
        m->addString("position", i == 0 ? "president" : "manager");
        m->addInt("level", 1 + i % 40);
        m->addInt("trophies", (i * 31) % 3000);
        m->addInt("troops_donated", i % 500);
        m->addInt("warpoints", i % 700);
    }
    return d;
}

Dict directoryReply(int n) {
    auto d = sim::SimPlistElem::makeDict();
    auto list = d->addArray("list");
    for (int i = 0; i < n; ++i) fillCorporation(*list->appendDict(), i);
    return d;
}

// One request answered by a reply of n rows, per round: the reading is all the client does.
template <class Reply, class Send>
void measure(benchmark::State& state, Reply reply, Send send) {
    bench::twoCounts(state, 4000, [reply, send](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        sim->qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
        return bench::Round{[sim, send, answer = reply(n)](bench::Stopwatch& watch) -> const char* {
            watch.start();
            send();
            sim->qvAsync.deliver(sim->qvAsync.requests.back().handle, host::QVProtocolResponse::sCompleted, answer);
            watch.stop();
            sim->qvAsync.requests.clear();
            sim->qvAsync.delivered.clear();
            return nullptr;
        }};
    });
}

void BM_ReadMembersList(benchmark::State& state) {
    measure(state, membersReply, [] { _corporations::getCorporationMemberList("own", nullptr); });
}
BENCHMARK(BM_ReadMembersList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadCorporationsList(benchmark::State& state) {
    measure(state, directoryReply, [] { _corporations::getCorporationsList("name", true, 1000, nullptr); });
}
BENCHMARK(BM_ReadCorporationsList)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
