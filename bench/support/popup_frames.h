#pragma once
// The steady frames of a popup already open and settled: its own update and the popup animations' and
// notices', with the heap allocations per frame as the "allocs" counter.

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
