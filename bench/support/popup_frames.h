#pragma once
// What a popup over many rows costs the benches: its openings (a round of the two counts; the close and
// the frame after it not timed), and the steady frames of a popup already open and settled (its own update and the
// popup animations' and notices', with the heap allocations per frame as the "allocs" counter).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_count.h"
#include "bench/support/two_counts.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/Screen.h"

namespace bench {

// A popup over a host of its own that builds its rows once its show animation has ended is timed over a
// frame of showFor seconds.
inline Round popupOpenings(std::shared_ptr<sim::SimHost> host, std::string id, int layer, double showFor = 0) {
    return {[host = std::move(host), id = std::move(id), layer, showFor](Stopwatch& watch) -> const char* {
        watch.start();
        host->pages.showPopupFromScript(id, layer, true);
        if (showFor > 0) host->frame(showFor);
        watch.stop();
        host->pages.closePopupFromScript();
        host->frame(1.0 / 60);
        return nullptr;
    }};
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
