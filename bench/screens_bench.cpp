// What the screens cost. The attack page with twelve attack groups (ten slots on its troop bar): its
// whole opening (the request, the load of a small base, the build and the fade), the troop bar's fill
// and a deploy's refresh, each as a time per slot, and a steady frame of the open page with its heap
// allocations.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_count.h"
#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/BattleHUD.h"

using namespace starbase;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGroups = 12;

// A host whose attack base holds a headquarters and whose attacker brings twelve groups.
struct AttackHost {
    AttackHost() {
        sim.journal.setRecording(false);
        auto& s = sim.state;
        s.mode = DoruVizu::modeAttack;
        s.scene = {{"headquarters", {16, 16}, 2}};
        s.guest.name = "Orion";
        for (int g = 0; g < kGroups; ++g) s.unitGroups.push_back({g % units::numUnitTypes, 1, 1'000'000, 0});
    }
    // The search's opening, loaded and faded in.
    void open() {
        sim.pages.gotoPageFromScriptWithParam(BattleHUD::id, 10000, InitPageType::tDoruVizuForAttack, "", 0, -1, "");
        sim.frames(2, kFrame);
    }
    // The page opened for a measure; none, the measure skipped, when it did not open.
    std::shared_ptr<BattleHUD> openFor(benchmark::State& state) {
        open();
        auto page = BattleHUD::find();
        if (!page) state.SkipWithError("no attack page");
        return page;
    }

    sim::SimHost sim;
};

// The time per slot: the iterations' time over the slots they filled.
void perSlot(benchmark::State& state) {
    state.counters["per slot"] = benchmark::Counter(static_cast<double>(state.iterations()) * BattleHUD::SlotCount,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void allocations(benchmark::State& state, std::size_t count) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}

void BM_AttackPageOpening(benchmark::State& state) {
    AttackHost host;
    bench::startCountingAllocations();
    for (auto _ : state) host.open();
    allocations(state, bench::stopCountingAllocations());
    perSlot(state);
}
BENCHMARK(BM_AttackPageOpening)->Unit(benchmark::kMicrosecond);

void BM_TroopBarFill(benchmark::State& state) {
    AttackHost host;
    auto page = host.openFor(state);
    if (!page) return;
    bench::startCountingAllocations();
    for (auto _ : state) {
        page->updateUnitsContainer();
        page->selectEnabledUnit();
    }
    allocations(state, bench::stopCountingAllocations());
    perSlot(state);
}
BENCHMARK(BM_TroopBarFill);

// A deploy of the type that every tenth group holds: each of its slots counts its own group.
void BM_TroopBarDeployRefresh(benchmark::State& state) {
    AttackHost host;
    auto page = host.openFor(state);
    if (!page) return;
    bench::startCountingAllocations();
    for (auto _ : state) page->onSpawnedUnit(units::utMarine);
    allocations(state, bench::stopCountingAllocations());
}
BENCHMARK(BM_TroopBarDeployRefresh);

// The open page's frame over its base (its world's frame with it), as the host calls it.
void BM_AttackPageFrame(benchmark::State& state) {
    AttackHost host;
    auto page = host.openFor(state);
    if (!page) return;
    host.sim.frames(60, kFrame);
    bench::startCountingAllocations();
    for (auto _ : state) page->onUpdate(kFrame);
    allocations(state, bench::stopCountingAllocations());
}
BENCHMARK(BM_AttackPageFrame);

} // namespace
