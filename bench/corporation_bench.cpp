// The corporation client reading a server reply: a member list into the cache, and a directory page
// into new records sorted by the request's order. Each is measured at 1,000 and 4,000 rows; the
// "per_row" column is the time per row, which stays level while the reading is linear in the rows.

#include <benchmark/benchmark.h>

#include <string>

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

// One request answered by the reply, per iteration: the reading is all the client does.
template <class Send>
void measure(benchmark::State& state, const Dict& reply, Send send) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    sim.qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
    for (auto _ : state) {
        send();
        sim.qvAsync.deliver(sim.qvAsync.requests.back().handle, host::QVProtocolResponse::sCompleted, reply);
        state.PauseTiming();
        sim.qvAsync.requests.clear();
        sim.qvAsync.delivered.clear();
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadMembersList(benchmark::State& state) {
    const auto reply = membersReply(static_cast<int>(state.range(0)));
    measure(state, reply, [] { _corporations::getCorporationMemberList("own", nullptr); });
}
BENCHMARK(BM_ReadMembersList)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_ReadCorporationsList(benchmark::State& state) {
    const auto reply = directoryReply(static_cast<int>(state.range(0)));
    measure(state, reply, [] { _corporations::getCorporationsList("name", true, 1000, nullptr); });
}
BENCHMARK(BM_ReadCorporationsList)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace
