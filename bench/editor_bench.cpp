// The editor opened on a developer base of real map objects (walls, towers, storages, debris, the kept
// kinds among them) and cleared, at 1,000 and 10,000 objects (a scenario's limit), its level list, and
// the attack configuration over many troop groups. "per_object" is the
// time of the clear with its removals per object on the base, level while the clear is linear; the
// steady frame of the open editor is counted for its heap allocations, which stay at none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/alloc_count.h"
#include "bench/support/bench_base.h"
#include "bench/support/popup_frames.h"
#include "bench/support/two_counts.h"
#include "game/exports.h"
#include "host/Textures.h"
#include "sim/Journal.h"
#include "sim/SimDeveloper.h"
#include "sim/SimFiles.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "ui/editor/Editor.h"
#include "ui/editor/PopupAttackConfiguration.h"

using namespace starbase;

namespace {

std::vector<bench::ObjectKind> editorBase(int n) {
    // a fifth of the base is kept by a clear
    return {{"headquarters", 1, 3},         {"titan_mine", n / 5 - 1, 1}, {"wall", n / 5, 1},
            {"gattling_tower", n / 5, 1}, {"titan_storage", n / 5, 1},  {"old_tesla", n / 5, 1}};
}

struct OpenEditor {
    explicit OpenEditor(int n) : base(editorBase(n), true) {
        auto& s = base.sim;
        s.state.mode = DoruVizu::modeDeveloper;
        s.state.canManageOwnBase = true;
        s.pages.gotoPageFromScript(Editor::id, 10000);
        base.settle(3);
    }
    bench::BenchBase base;
};

void BM_EditorClear(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        OpenEditor editor(n);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        clearMap();
        editor.base.frame(); // the removals take effect at the frame's end
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        state.counters["per_object"] = benchmark::Counter(took.count() / n * 1e9);
        state.PauseTiming();
        // the steady frame of the open editor allocates nothing
        editor.base.frame();
        bench::startCountingAllocations();
        editor.base.frame();
        state.counters["frame_allocs"] = static_cast<double>(bench::stopCountingAllocations());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EditorClear)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The level list opened on a folder of n levels (closed again untimed): the time per row at 100 and at
// 1,000 files and their ratio, near 1 while the list is linear in its files; and the open list's steady
// frame allocates nothing ("frame_allocs").
void BM_EditorLevelList(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto page = std::make_shared<OpenEditor>(1000);
        const auto folder = *page->base.sim.files.resolve(file::stDocuments, "levels");
        std::filesystem::create_directories(folder);
        for (int i = 0; i < n; ++i) std::ofstream(folder / ("level " + std::to_string(i))) << "x";
        return bench::Round{[page](bench::Stopwatch& watch) -> const char* {
                                watch.start();
                                editor::showLoadScroller();
                                watch.stop();
                                editor::showLoadScroller(); // shown: it closes
                                page->base.frame();
                                return nullptr;
                            },
                            [page](benchmark::State& large) {
                                editor::showLoadScroller();
                                page->base.frame();
                                bench::startCountingAllocations();
                                page->base.frame();
                                large.counters["frame_allocs"] = static_cast<double>(bench::stopCountingAllocations());
                                editor::showLoadScroller();
                            }};
    });
}
BENCHMARK(BM_EditorLevelList)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The attack configuration over 100 and 1,000 troop groups: the time from its opening to its list, which
// it builds once its show animation has ended, per group (the close and the frame after it not timed),
// at each count and their ratio, near 1 while the list is linear in its groups.
void BM_AttackConfigurationGroups(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        sim->state.isDeveloper = true;
        sim->developer.groups.assign(static_cast<std::size_t>(n), {});
        return bench::popupOpenings(sim, PopupAttackConfiguration::id, 15000, 0.25); // the show ends: the list is built
    });
}
BENCHMARK(BM_AttackConfigurationGroups)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The open list of 1,000 groups with one selected: its steady frame allocates nothing.
void BM_AttackConfigurationFrame(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    sim.state.isDeveloper = true;
    sim.developer.groups.assign(1000, {});
    sim.pages.showPopupFromScript(PopupAttackConfiguration::id, 15000, true);
    sim.frames(30, 1.0 / 60);
    sim.pages.tap(PopupAttackConfiguration::groupPath(500));
    bench::popupFrames(state, sim, PopupAttackConfiguration::id);
}
BENCHMARK(BM_AttackConfigurationFrame);

} // namespace
