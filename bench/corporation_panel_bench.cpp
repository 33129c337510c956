// The new-applications popup opened over the poll's list: the build, measured at 5 and at 50 rows
// (the poll's limit), with the time per row at each and their ratio, near 1 while the build is linear;
// and the open popup's frames, which allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/popup_frames.h"
#include "corporation_client/records.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PopupNewApplications.h"
#include "uikit/Screen.h"
#include "uikit/ScreenLayer.h"

using namespace starbase;

namespace {

// A completed poll answer of n applications, as the client hands it on.
void answerPoll(int n) {
    auto list = std::make_shared<MemberList>();
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<CorporationApplicationRecord>();
        a->name = "pilot " + std::to_string(i);
        a->playerId = "p" + std::to_string(i);
        a->applicationId = "inv-" + std::to_string(i);
        a->level = 1 + i % 40;
        a->trophies = (i * 31) % 3000;
        a->warpoints = i % 700;
        list->push_back(a);
    }
    PanelCorporation::Invites::newInvitesResponce(host::QVProtocolResponse::sCompleted, list, false);
}

void BM_OpenNewApplications(benchmark::State& state) {
    bench::twoCounts(state, 50, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        answerPoll(n);
        return bench::popupOpenings(sim, PopupNewApplications::id, ScreenLayer::Popup);
    });
}
BENCHMARK(BM_OpenNewApplications)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The open popup's frame once its show is over, as the host calls it (the popup, the popup stack, the
// toasts): the allocations per frame. (The
// simulated host's own frame keeps a list of the screens it updates, which is the host's, not counted.)
void BM_NewApplicationsFrame(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    answerPoll(50);
    sim.pages.showPopupFromScript(PopupNewApplications::id, ScreenLayer::Popup, true);
    sim.frames(30, 1.0 / 60);
    bench::popupFrames(state, sim, PopupNewApplications::id);
}
BENCHMARK(BM_NewApplicationsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
