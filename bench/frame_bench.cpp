// What an own base costs as it grows: one steady frame (the whole host frame, and the logic's part of
// it), the scene load and the teardown, by the number of objects; heap allocations per steady frame.
// After Google Benchmark's own table it prints, per measure, the time per object and the ratio between
// sizes, from the fastest of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/alloc_count.h"
#include "bench/support/bench_base.h"
#include "sim/Journal.h"

namespace {

constexpr int kRepetitions = 5; // the fastest of them is reported: a busy machine slows some

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs the frame n times, counting the allocations; the counter is per frame.
template <class Frame>
void measureFrames(benchmark::State& state, bench::BenchBase& base, Frame frame) {
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) frame();
    const std::size_t allocations = bench::stopCountingAllocations();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = base.objects();
}

// Allocations of a load or teardown, per object and iteration: a figure that stays level as the base
// grows shows the work does.
void perObjectAllocations(benchmark::State& state, const bench::BenchBase& base, std::size_t allocations) {
    const double perObject = static_cast<double>(allocations) / std::max(1, base.objects());
    state.counters["allocs/o"] = benchmark::Counter(perObject, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = base.objects();
}

void BM_Frame(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(static_cast<int>(state.range(0))));
    base.load();
    base.settle();
    measureFrames(state, base, [&] { base.frame(); });
}

void BM_LogicFrame(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(static_cast<int>(state.range(0))));
    base.load();
    base.settle();
    measureFrames(state, base, [&] { base.logicFrame(); });
}

void BM_Load(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(static_cast<int>(state.range(0))));
    bool loaded = false;
    std::size_t allocations = 0;
    for (auto _ : state) {
        if (loaded) base.shutdown();
        base.sim.journal.clear();
        bench::startCountingAllocations();
        const auto start = Clock::now();
        base.load();
        state.SetIterationTime(seconds(Clock::now() - start));
        allocations += bench::stopCountingAllocations();
        loaded = true;
    }
    perObjectAllocations(state, base, allocations);
}

void BM_Teardown(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(static_cast<int>(state.range(0))));
    std::size_t allocations = 0;
    for (auto _ : state) {
        base.load();
        base.settle(1);
        base.sim.journal.clear();
        bench::startCountingAllocations();
        const auto start = Clock::now();
        base.shutdown();
        state.SetIterationTime(seconds(Clock::now() - start));
        allocations += bench::stopCountingAllocations();
    }
    perObjectAllocations(state, base, allocations);
}

template <class B>
void withStatistics(B* b) {
    b->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void frameSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 400, 1600, 6400}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
    withStatistics(b);
}

void loadSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 500, 2000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.3);
    withStatistics(b);
}

void teardownSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 2000, 6400}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.3);
    withStatistics(b);
}

BENCHMARK(BM_Frame)->Apply(frameSizes);
BENCHMARK(BM_LogicFrame)->Apply(frameSizes);
BENCHMARK(BM_Load)->Apply(loadSizes);
BENCHMARK(BM_Teardown)->Apply(teardownSizes);

// --- the summary -------------------------------------------------------------------------------------

struct Figure {
    double seconds = 0;     // per iteration, the fastest repetition
    double allocs = 0;      // per iteration (per object for loads and teardowns), the most of any repetition
};

// Keeps the min and max aggregates of each benchmark and size while the console reporter prints.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // colours only on a terminal, as the default reporter does
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred) continue;
            auto& f = figures_[run.run_name.function_name][std::stoi(run.run_name.args)];
            if (run.aggregate_name == "min")
                f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.aggregate_name == "max")
                for (const char* counter : {"allocs", "allocs/o"})
                    if (auto it = run.counters.find(counter); it != run.counters.end()) f.allocs = it->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        printFrames();
        printScaling("BM_Load", "scene load", 500, 2000);
        printScaling("BM_Teardown", "teardown", 2000, 6400);
    }

private:
    const Figure* at(const std::string& name, int n) const {
        auto f = figures_.find(name);
        if (f == figures_.end()) return nullptr;
        auto s = f->second.find(n);
        return s == f->second.end() ? nullptr : &s->second;
    }

    void printFrames() const {
        auto frames = figures_.find("BM_Frame");
        if (frames == figures_.end()) return;
        const Figure* base400 = at("BM_Frame", 400);
        std::printf("\none steady frame of an own base of stand-in buildings\n");
        std::printf("%8s %11s %11s %11s %11s %11s %13s %13s\n", "objects", "frame us", "ns/object", "logic ns/o",
                    "host ns/o", "vs 400", "allocs/frame", "logic allocs");
        for (const auto& [n, f] : frames->second) {
            const double perObject = f.seconds * 1e9 / n;
            const Figure* logic = at("BM_LogicFrame", n);
            const double logicPerObject = logic ? logic->seconds * 1e9 / n : 0;
            const double vs400 = base400 ? perObject / (base400->seconds * 1e9 / 400) : 0;
            std::printf("%8d %11.1f %11.2f %11.2f %11.2f %11.2f %13.1f %13.1f\n", n, f.seconds * 1e6, perObject,
                        logicPerObject, perObject - logicPerObject, vs400, f.allocs, logic ? logic->allocs : 0.0);
        }
    }

    // Time per object by size, the ratio of each size's time to the one before against the ratio of
    // their sizes, and the pair the linearity is judged on.
    void printScaling(const std::string& name, const char* what, int small, int large) const {
        auto byName = figures_.find(name);
        if (byName == figures_.end()) return;
        std::printf("\n%s\n%8s %11s %11s %13s %17s\n", what, "objects", "ms", "us/object", "allocs/object", "time ratio");
        std::optional<std::pair<int, double>> previous;
        for (const auto& [n, f] : byName->second) {
            std::printf("%8d %11.3f %11.3f %13.1f", n, f.seconds * 1e3, f.seconds * 1e6 / n, f.allocs);
            if (previous)
                std::printf(" %6.2f for %4.2f", f.seconds / previous->second, static_cast<double>(n) / previous->first);
            std::printf("\n");
            previous = {n, f.seconds};
        }
        const Figure* a = at(name, small);
        const Figure* b = at(name, large);
        if (a && b && a->seconds > 0) {
            const double ratio = b->seconds / a->seconds;
            const double sizes = static_cast<double>(large) / small;
            std::printf("%d/%d: %.2f times the time for %.2f times the objects (%+.1f %%)\n", large, small, ratio, sizes,
                        (ratio / sizes - 1) * 100);
        }
    }

    std::map<std::string, std::map<int, Figure>> figures_;
};

} // namespace

// Its own main: the summary reporter prints after the benchmarks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
