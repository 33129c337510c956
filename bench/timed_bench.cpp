// The per-frame cost of the timer driver with many timers waiting, and whether a tick allocates.

#include <benchmark/benchmark.h>

#include "bench/support/alloc_count.h"
#include "core/Game.h"
#include "core/base_object.h"
#include "core/timed.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace {

constexpr double kFrame = 1.0 / 60;

// A host with n timers that will not fire during the run, already moved into the running set.
void startTimers(sim::SimHost& sim, int n) {
    for (int i = 0; i < n; ++i) timed::createTimedEvent(1e9 + i, [](timed::Timed&) {});
    sim.frame(kFrame);
}

template <class Tick>
void measure(benchmark::State& state, Tick tick) {
    bench::startCountingAllocations();
    for (auto _ : state) tick();
    const std::size_t allocations = bench::stopCountingAllocations();
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The driver's update, as the host's timed-events logic calls it once per frame.
void BM_TimedUpdaterTick(benchmark::State& state) {
    sim::SimHost sim;
    startTimers(sim, static_cast<int>(state.range(0)));
    auto driver = sim.game().world<timed::State>().driver.lock();
    if (!driver) {
        state.SkipWithError("no timer driver");
        return;
    }
    measure(state, [&] { benchmark::DoNotOptimize(driver->update(kFrame)); });
}
BENCHMARK(BM_TimedUpdaterTick)->Arg(10'000);

// A whole host frame with no page open: the world's update logics, the timer driver among them.
void BM_SimFrame(benchmark::State& state) {
    sim::SimHost sim;
    startTimers(sim, static_cast<int>(state.range(0)));
    measure(state, [&] { sim.frame(kFrame); });
}
BENCHMARK(BM_SimFrame)->Arg(10'000);

} // namespace
