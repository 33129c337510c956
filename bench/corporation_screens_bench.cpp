// The corporation profile with 100 and 1,000 members and the directory with 100 and 1,000 corporations:
// each list's build from the server's answer (the client's reading of the reply and the screen's rows),
// with the time per row at each count and their ratio, near 1 while the build is linear in the rows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/two_counts.h"

#include "sim/Journal.h"
#include "sim/SimCorpServer.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimPlist.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/pages/HUD.h"
#include "ui/corporation/PopupCorporationProfile.h"
#include "ui/corporation/PopupSearchCorporations.h"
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

// The popup closed once its list holds the n rows; else what did not come.
const char* closeOnRows(sim::SimHost& sim, const char* id, const char* rows, int n, const char* missing) {
    if (rowsOf(sim, id, rows) != static_cast<std::size_t>(n)) return missing;
    sim.pages.closePopupFromScript();
    sim.frame(kFrame);
    return nullptr;
}

// A player with a name: without one, the own base asks for it in a popup over the list.
void namePlayer(sim::SimHost& sim) { sim.state.playerName = "Commander"; }

// The profile of a corporation of n members, the stand-in server answering: from the open to the rows.
void BM_OpenProfile(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        namePlayer(*sim);
        sim->qvAsync.serverOn = true;
        sim::SimCorpServer::Corporation c;
        c.id = "c1";
        c.name = "Blue Star";
        for (int i = 0; i < n; ++i)
            c.members.push_back(sim::SimCorpServer::member("p" + std::to_string(i), "pilot " + std::to_string(i), "manager"));
        sim->qvAsync.server.corporations = {c};
        openBase(*sim);
        return bench::Round{[sim, n](bench::Stopwatch& watch) -> const char* {
            watch.start();
            UIBuffer::load().BufferCorpInfo.profileId = "c1";
            sim->pages.showPopupFromScript(PopupCorporationProfile::id, ScreenLayer::Popup, true);
            sim->frames(16, kFrame); // the show, the information, then the members
            watch.stop();
            return closeOnRows(*sim, PopupCorporationProfile::id, PopupCorporationProfile::RowsPath, n, "the members did not come");
        }};
    });
}
BENCHMARK(BM_OpenProfile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The directory's All answer of n corporations, delivered to its request: the reading, the sort and
// the rows.
void BM_DirectoryAnswer(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        namePlayer(*sim);
        auto reply = sim::SimPlistElem::makeDict();
        auto list = reply->addArray("list");
        for (int i = 0; i < n; ++i) {
            auto d = list->appendDict();
            d->addString("id", "c" + std::to_string(i));
            d->addString("name", "corporation " + std::to_string((i * 7919) % 100000));
            d->addString("status", i % 3 ? "open" : "by_request");
            d->addInt("trophies", (i * 31) % 5000);
            d->addInt("wins", i % 90);
            d->addInt("members_count", i % 50);
            d->addInt("level", 1 + i % 20);
        }
        openBase(*sim);
        return bench::Round{[sim, reply, n](bench::Stopwatch& watch) -> const char* {
            sim->pages.showPopupFromScript(PopupSearchCorporations::id, ScreenLayer::Popup, true);
            sim->frames(16, kFrame);
            if (sim->qvAsync.requests.empty()) return "the directory asked nothing";
            const int handle = sim->qvAsync.requests.back().handle;
            watch.start();
            sim->qvAsync.deliver(handle, host::QVProtocolResponse::sCompleted, reply);
            watch.stop();
            return closeOnRows(*sim, PopupSearchCorporations::id, PopupSearchCorporations::RowsPath, n, "the rows did not come");
        }};
    });
}
BENCHMARK(BM_DirectoryAnswer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
