// The corporation profile with 1,000 members and the directory with 1,000 corporations: each list's
// build from the server's answer (the client's reading of the reply and the screen's rows), with the
// time per row, which stays level while the build is linear in the rows.

#include <benchmark/benchmark.h>

#include <string>

#include "sim/Journal.h"
#include "sim/SimCorpServer.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimPlist.h"
#include "sim/SimUI.h"
#include "ui/HUD.h"
#include "ui/PopupCorporationProfile.h"
#include "ui/PopupSearchCorporations.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

constexpr double kFrame = 1.0 / 60;

// The own base behind the popups: its load names the logic's entry for the server's replies.
void openBase(sim::SimHost& sim) {
    sim.pages.gotoPageFromScript(HUD::id, ScreenLayer::Page);
    sim.frames(3, kFrame);
}

// The rows of an open popup's list.
std::size_t rowsOf(sim::SimHost& sim, const char* id, const char* rows) {
    for (const auto& p : sim.pages.popups())
        if (p.id == id && p.root)
            if (auto list = p.root->getChildByPath(rows)) return sim::asSim(list)->children.size();
    return 0;
}

// The time per row of a list of the benchmark's size.
void perRow(benchmark::State& state) {
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The profile of a corporation of n members, the stand-in server answering: from the open to the rows.
void BM_OpenProfile(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    sim.qvAsync.serverOn = true;
    sim::SimCorpServer::Corporation c;
    c.id = "c1";
    c.name = "Blue Star";
    for (int i = 0; i < state.range(0); ++i)
        c.members.push_back(sim::SimCorpServer::member("p" + std::to_string(i), "pilot " + std::to_string(i), "manager"));
    sim.qvAsync.server.corporations = {c};
    openBase(sim);
    for (auto _ : state) {
        UIBuffer::load().BufferCorpInfo.profileId = "c1";
        sim.pages.showPopupFromScript(PopupCorporationProfile::id, ScreenLayer::Popup, true);
        sim.frames(16, kFrame); // the show, the information, then the members
        state.PauseTiming();
        if (rowsOf(sim, PopupCorporationProfile::id, PopupCorporationProfile::RowsPath) !=
            static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the members did not come");
            return;
        }
        sim.pages.closePopupFromScript();
        sim.frame(kFrame);
        state.ResumeTiming();
    }
    perRow(state);
}
BENCHMARK(BM_OpenProfile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The directory's All answer of n corporations, delivered to its request: the reading, the sort and
// the rows.
void BM_DirectoryAnswer(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    auto reply = sim::SimPlistElem::makeDict();
    auto list = reply->addArray("list");
    for (int i = 0; i < state.range(0); ++i) {
        auto d = list->appendDict();
        d->addString("id", "c" + std::to_string(i));
        d->addString("name", "corporation " + std::to_string((i * 7919) % 100000));
        d->addString("status", i % 3 ? "open" : "by_request");
        d->addInt("trophies", (i * 31) % 5000);
        d->addInt("wins", i % 90);
        d->addInt("members_count", i % 50);
        d->addInt("level", 1 + i % 20);
    }
    openBase(sim);
    for (auto _ : state) {
        state.PauseTiming();
        sim.pages.showPopupFromScript(PopupSearchCorporations::id, ScreenLayer::Popup, true);
        sim.frames(16, kFrame);
        const int handle = sim.qvAsync.requests.back().handle;
        state.ResumeTiming();
        sim.qvAsync.deliver(handle, host::QVProtocolResponse::sCompleted, reply);
        state.PauseTiming();
        if (rowsOf(sim, PopupSearchCorporations::id, PopupSearchCorporations::RowsPath) !=
            static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the rows did not come");
            return;
        }
        sim.pages.closePopupFromScript();
        sim.frame(kFrame);
        state.ResumeTiming();
    }
    perRow(state);
}
BENCHMARK(BM_DirectoryAnswer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
