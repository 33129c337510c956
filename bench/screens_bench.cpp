// What the screens cost: the troop tabs of the research popups built for one to all ten unit types (the
// time and the allocations per tab), and a steady frame of the own base with a building information
// popup open, against the same frame without it.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench/support/alloc_count.h"
#include "bench/support/bench_base.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "ui/InformationPopupCreator.h"
#include "ui/PopupAcademyInformation.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

namespace IPC = InformationPopupCreator;

// The ten unit types in their order, every third locked, each researched to its first level.
std::vector<IPC::TroopTabRecord> unitTabs(sim::SimHost& h, int n) {
    std::vector<IPC::TroopTabRecord> records;
    auto& table = h.gameState.unitTable;
    for (int ut = 0; ut < n && ut < units::numUnitTypes; ++ut) {
        const std::string name = table.getUnitTypeName(ut);
        records.push_back({.id = ut,
                           .name = name,
                           .maxLevel = table.getInfo_unitMaxLevel(ut),
                           .curLevel = 1,
                           .buildingCurLevel = 2,
                           .buildingNeedLevel = ut % 3 == 2 ? 3 : 1,
                           .texName = "icon_" + name + ".png"});
    }
    return records;
}

void perItem(benchmark::State& state, const char* name, std::size_t items, std::size_t allocations) {
    const double n = static_cast<double>(items);
    state.counters[name] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/tab"] = benchmark::Counter(static_cast<double>(allocations) / n, benchmark::Counter::kAvgIterations);
}

void BM_TroopTabs(benchmark::State& state) {
    sim::SimHost host;
    const auto records = unitTabs(host, static_cast<int>(state.range(0)));
    bench::startCountingAllocations();
    for (auto _ : state) {
        auto tabs = IPC::createTroopsTabButtons({2000, 220}, records);
        benchmark::DoNotOptimize(tabs.get());
        host.ui.remove(tabs);
    }
    perItem(state, "time/tab", records.size(), bench::stopCountingAllocations());
}
BENCHMARK(BM_TroopTabs)->Arg(1)->Arg(5)->Arg(10);

void BM_TroopsStats(benchmark::State& state) {
    sim::SimHost host;
    UIBuffer::load(); // the words, taken once by the first screen
    bench::startCountingAllocations();
    for (auto _ : state) {
        auto list = IPC::createTroopsStats({300, 298});
        benchmark::DoNotOptimize(list.get());
        host.ui.remove(list);
    }
    const std::size_t allocations = bench::stopCountingAllocations();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TroopsStats);

// A steady frame of a small own base, with the academy's information popup open (1) or not (0).
void BM_InformationPopupFrame(benchmark::State& state) {
    bench::BenchBase base({{"headquarters", 1, 3}, {"academy", 1, 2}, {"titan_storage", 2, 2}}, true);
    base.load();
    base.settle(60);
    if (state.range(0) == 1) {
        UIBuffer::load().BufferIsUpgradeInfo = true;
        base.sim.pages.showPopupFromScript(PopupAcademyInformation::id, 15000);
        base.settle(60); // it has slid in
    }
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) base.frame();
    const std::size_t allocations = bench::stopCountingAllocations();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["popups"] = static_cast<double>(base.sim.pages.popups().size());
}
BENCHMARK(BM_InformationPopupFrame)->Arg(0)->Arg(1);

} // namespace
