// The developer's base selection opened over lists of 100 and 1,000 missions, a tenth of them the
// tutorial's: the time per row at each and their ratio, which stays near 1 while the list is built in
// time linear in its rows; and the open popup's steady frame allocates nothing ("allocs").

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/popup_frames.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/editor/PopupDoruVizuSelect.h"
#include "uikit/ScreenLayer.h"

using namespace starbase;

namespace {

void giveMissions(sim::SimHost& sim, int n) {
    sim.state.tutorialMissions.clear();
    sim.state.missionNames.clear();
    for (int i = 0; i < n / 10; ++i) sim.state.tutorialMissions.push_back("tutorial_" + std::to_string(i + 1));
    for (int i = n / 10; i < n; ++i) sim.state.missionNames.push_back("mission_" + std::to_string(i + 1));
}

void BM_OpenBaseSelection(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        giveMissions(*sim, n);
        return bench::popupOpenings(sim, PopupDoruVizuSelect::id, ScreenLayer::Popup);
    });
}
BENCHMARK(BM_OpenBaseSelection)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BaseSelectionFrame(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    giveMissions(sim, 1000);
    sim.pages.showPopupFromScript(PopupDoruVizuSelect::id, ScreenLayer::Popup, true);
    sim.frames(30, 1.0 / 60);
    bench::popupFrames(state, sim, PopupDoruVizuSelect::id);
}
BENCHMARK(BM_BaseSelectionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
