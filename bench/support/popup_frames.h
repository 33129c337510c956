#pragma once
// What a popup over many rows costs the benches: its openings (the time per row; the close and the frame
// after it not timed), and the steady frames of a popup already open and settled (its own update and the
// popup animations' and notices', with the heap allocations per frame as the "allocs" counter).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_count.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/Screen.h"

namespace bench {

// A popup that builds its rows once its show animation has ended is timed over a frame of showFor seconds.
inline void popupOpenings(benchmark::State& state, sim::SimHost& sim, const std::string& id, int layer, int rows,
                          double showFor = 0) {
    for (auto _ : state) {
        sim.pages.showPopupFromScript(id, layer, true);
        if (showFor > 0) sim.frame(showFor);
        state.PauseTiming();
        sim.pages.closePopupFromScript();
        sim.frame(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(rows),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void popupFrames(benchmark::State& state, sim::SimHost& sim, const std::string& id) {
    using namespace starbase;
    std::shared_ptr<Screen> popup;
    for (const auto& p : sim.pages.popups())
        if (p.id == id) popup = p.screen;
    if (!popup) {
        state.SkipWithError("the popup did not open");
        return;
    }
    startCountingAllocations();
    for (auto _ : state) {
        popup->onUpdate(1.0 / 60);
        PopupAnimManager::onUpdate(1.0 / 60);
        Notification::onUpdate(1.0 / 60);
    }
    const std::size_t allocations = stopCountingAllocations();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace bench
