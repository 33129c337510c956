// What an own base costs as it grows: one steady frame (the whole host frame, and the logic's part of
// it), the scene load and the teardown, by the number of objects; heap allocations per steady frame.
// Of stand-in buildings, and of the real map objects: an own base of the real classes (mines filling,
// storages, towers at peace, walls, service buildings, debris), a battle of mixed troops against 40
// towers, and the load and teardown of real bases.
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
#include "core/base_object.h"
#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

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

// A minute of a base's life before it is steady: the workers have flown across the largest base to
// their first work (their timers and the world's effect holds made once), debris that had not fallen yet
// has landed, every effect list has its room.
constexpr int kSteadyAfter = 3600;

// A steady frame, the host's whole or the logic's part, of a loaded base.
void steadyFrames(benchmark::State& state, bench::BenchBase& base, bool logicOnly) {
    base.load();
    base.settle(kSteadyAfter);
    if (logicOnly) measureFrames(state, base, [&] { base.logicFrame(); });
    else measureFrames(state, base, [&] { base.frame(); });
}

// The whole scene load, the shutdown of the one before left out of the time.
void loads(benchmark::State& state, bench::BenchBase& base) {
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

// The scene's shutdown, the load before it left out of the time.
void teardowns(benchmark::State& state, bench::BenchBase& base) {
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

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_Frame(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(sizeOf(state)));
    steadyFrames(state, base, false);
}

void BM_LogicFrame(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(sizeOf(state)));
    steadyFrames(state, base, true);
}

void BM_Load(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(sizeOf(state)));
    loads(state, base);
}

void BM_Teardown(benchmark::State& state) {
    bench::BenchBase base(bench::standInBase(sizeOf(state)));
    teardowns(state, base);
}

// --- the real map objects ----------------------------------------------------------------------------

// The rows of a real own base: parts of the whole but one headquarters; walls the most of them.
struct Share {
    const char* type;
    int parts;
    int level;
};
constexpr Share kRealBase[] = {
    {"titan_mine", 1, 3},     {"energy_generator", 1, 3}, {"titan_storage", 1, 2},   {"energy_storage", 1, 2},
    {"gattling_tower", 1, 2}, {"tesla_tower", 1, 1},      {"rocket_launcher", 1, 1}, {"wall", 6, 2},
    {"academy", 1, 1},        {"star_port", 1, 1},        {"old_tesla", 1, 1},       {"ship1", 1, 1},
};

std::vector<bench::ObjectKind> realBase(int n) {
    int parts = 0;
    for (const auto& s : kRealBase) parts += s.parts;
    std::vector<bench::ObjectKind> kinds{{"headquarters", 1, 3}};
    int given = 1;
    for (std::size_t i = 0; i < std::size(kRealBase); ++i) {
        const int count = i + 1 == std::size(kRealBase) ? n - given : (n - 1) * kRealBase[i].parts / parts;
        kinds.push_back({kRealBase[i].type, count, kRealBase[i].level});
        given += count;
    }
    return kinds;
}

void BM_RealFrame(benchmark::State& state) {
    bench::BenchBase base(realBase(sizeOf(state)), true);
    steadyFrames(state, base, false);
}

void BM_RealLogicFrame(benchmark::State& state) {
    bench::BenchBase base(realBase(sizeOf(state)), true);
    steadyFrames(state, base, true);
}

void BM_RealLoad(benchmark::State& state) {
    bench::BenchBase base(realBase(sizeOf(state)), true);
    loads(state, base);
}

void BM_RealTeardown(benchmark::State& state) {
    bench::BenchBase base(realBase(sizeOf(state)), true);
    teardowns(state, base);
}

// 40 towers of the six kinds around a headquarters, attacked by troops of five types deployed along two
// edges, the battle running. The troops have health enough to outlast the measure, so that every frame
// measured is a battle of that many troops.
class Battle {
public:
    explicit Battle(int troops)
        : base_({{"headquarters", 1, 3}, {"gattling_tower", 10, 2}, {"rocket_launcher", 6, 2}, {"multi_rocket", 6, 1},
                 {"anti_aircraft_tower", 6, 1}, {"tesla_tower", 6, 1}, {"plasma_tower", 6, 1}},
                true) {
        auto& s = base_.sim;
        s.state.mode = DoruVizu::modeAttack;
        base_.load();
        base_.settle(1);
        s.state.status = AttackInfo::sBattle;
        s.state.inBattle = true;
        s.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
        const char* types[] = {"space_marine", "grenadier", "raider", "light_robot", "heavy_robot"};
        auto& table = s.gameState.unitTable;
        for (const char* type : types) table.figures(table.getUnitTypeByName(type), 1).health = 1e12;
        const int w = s.state.mapWidth, h = s.state.mapHeight;
        for (int i = 0; i < troops; ++i) {
            s.state.unitGroups.push_back({table.getUnitTypeByName(types[i % 5]), 1, 1, 0});
            const Vec2 cell = i % 2 ? Vec2((i * 3) % w, 0) : Vec2(0, (i * 3) % h);
            const int group = static_cast<int>(s.state.unitGroups.size()) - 1;
            s.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, cell); });
        }
        base_.settle(30); // the troops walk in; the towers find them
        for (const auto& c : s.world.containers())
            if (c->unitLogic()) troops_.push_back(c->getScriptObj());
    }
    bench::BenchBase& base() { return base_; }
    // The logic's part of a battle frame: the objects' updates, and the sprite update the host asks of
    // every troop it moves.
    void logicFrame() {
        base_.logicFrame();
        for (const auto& t : troops_) t->updateAnimSprite(bench::BenchBase::kFrame, 0);
    }

private:
    bench::BenchBase base_;
    std::vector<std::shared_ptr<BaseObject>> troops_;
};

void BM_Battle(benchmark::State& state) {
    Battle battle(sizeOf(state));
    measureFrames(state, battle.base(), [&] { battle.base().frame(); });
}

void BM_BattleLogic(benchmark::State& state) {
    Battle battle(sizeOf(state));
    measureFrames(state, battle.base(), [&] { battle.logicFrame(); });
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

void realFrameSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 400, 1600}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
    withStatistics(b);
}

void battleSizes(benchmark::internal::Benchmark* b) {
    for (int n : {50, 100, 150}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
    withStatistics(b);
}

void realLoadSizes(benchmark::internal::Benchmark* b) {
    for (int n : {500, 1000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.3);
    withStatistics(b);
}

BENCHMARK(BM_Frame)->Apply(frameSizes);
BENCHMARK(BM_LogicFrame)->Apply(frameSizes);
BENCHMARK(BM_Load)->Apply(loadSizes);
BENCHMARK(BM_Teardown)->Apply(teardownSizes);
BENCHMARK(BM_RealFrame)->Apply(realFrameSizes);
BENCHMARK(BM_RealLogicFrame)->Apply(realFrameSizes);
BENCHMARK(BM_Battle)->Apply(battleSizes);
BENCHMARK(BM_BattleLogic)->Apply(battleSizes);
BENCHMARK(BM_RealLoad)->Apply(realLoadSizes);
BENCHMARK(BM_RealTeardown)->Apply(realLoadSizes);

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
        printFrames("BM_Frame", "BM_LogicFrame", "one steady frame of an own base of stand-in buildings", 400);
        printScaling("BM_Load", "scene load", 500, 2000);
        printScaling("BM_Teardown", "teardown", 2000, 6400);
        printFrames("BM_RealFrame", "BM_RealLogicFrame", "one steady frame of an own base of the real classes", 400);
        printFrames("BM_Battle", "BM_BattleLogic", "one battle frame against 40 towers, by troops (per troop)", 100);
        printScaling("BM_RealLoad", "scene load of a real base", 500, 1000);
        printScaling("BM_RealTeardown", "teardown of a real base", 500, 1000);
    }

private:
    const Figure* at(const std::string& name, int n) const {
        auto f = figures_.find(name);
        if (f == figures_.end()) return nullptr;
        auto s = f->second.find(n);
        return s == f->second.end() ? nullptr : &s->second;
    }

    // Per size: the frame, the time per object (per troop for a battle), the logic's part and the host's,
    // the time per object against that of the reference size, and the allocations.
    void printFrames(const std::string& name, const std::string& logicName, const char* what, int reference) const {
        auto frames = figures_.find(name);
        if (frames == figures_.end()) return;
        const Figure* ref = at(name, reference);
        std::printf("\n%s\n", what);
        std::printf("%8s %11s %11s %11s %11s %11s %13s %13s\n", "objects", "frame us", "ns/object", "logic ns/o",
                    "host ns/o", ("vs " + std::to_string(reference)).c_str(), "allocs/frame", "logic allocs");
        for (const auto& [n, f] : frames->second) {
            const double perObject = f.seconds * 1e9 / n;
            const Figure* logic = at(logicName, n);
            const double logicPerObject = logic ? logic->seconds * 1e9 / n : 0;
            const double vs400 = ref ? perObject / (ref->seconds * 1e9 / reference) : 0;
            std::printf("%8d %11.1f %11.2f %11.2f %11.2f %11.2f %13.3f %13.3f\n", n, f.seconds * 1e6, perObject,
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
