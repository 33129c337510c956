#pragma once
// A list measured at two counts a decade apart, the largest a player could have and a tenth of it: the
// time per row at each ("us/row@small", "us/row@large", in microseconds) and their "ratio", which stays
// near 1 while the list is linear in its rows. The benchmark's own time is a build at the large count
// (register it with UseManualTime); the small count builds the same rows in ten times the rounds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <functional>

namespace bench {

// Counts only what a round does between start and stop, in the thread's processor time, so that the
// other work of a shared machine is not counted.
class Stopwatch {
public:
    void start() { began_ = now(); }
    void stop() { took_ += now() - began_; }
    void reset() { took_ = 0; }
    double seconds() const { return took_; }

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double began_ = 0;
    double took_ = 0;
};

// One build over a fixture of some rows, timed by the stopwatch: nullptr, or why it failed. `report`, if
// given, adds its counters once the large count has been measured, while its fixture is still there.
struct Round {
    std::function<const char*(Stopwatch&)> build;
    std::function<void(benchmark::State&)> report = nullptr;
};

// Makes the fixture of that many rows; it lives as long as its round.
using Fixture = std::function<Round(int rows)>;

inline void twoCounts(benchmark::State& state, int large, const Fixture& fixture) {
    const int small = large / 10;
    Stopwatch watch;
    // The first round of a fixture warms it and is not counted.
    const auto measure = [&](int rows, std::int64_t rounds, bool timesState) -> double {
        Round round = fixture(rows);
        if (const char* failed = round.build(watch)) {
            state.SkipWithError(failed);
            return -1;
        }
        double took = 0;
        const auto once = [&]() -> bool {
            watch.reset();
            if (const char* failed = round.build(watch)) {
                state.SkipWithError(failed);
                return false;
            }
            took += watch.seconds();
            return true;
        };
        if (timesState) {
            for (auto _ : state) {
                if (!once()) return -1;
                state.SetIterationTime(watch.seconds());
            }
            if (round.report) round.report(state);
        } else {
            for (std::int64_t i = 0; i < rounds; ++i)
                if (!once()) return -1;
        }
        return took;
    };
    const double largeTime = measure(large, 0, true);
    if (largeTime < 0) return;
    const auto rounds = static_cast<std::int64_t>(state.iterations()) * (large / small);
    const double smallTime = measure(small, rounds, false);
    if (smallTime < 0) return;
    const double largePerRow = largeTime / (static_cast<double>(state.iterations()) * large);
    const double smallPerRow = smallTime / (static_cast<double>(rounds) * small);
    state.counters["small"] = small;
    state.counters["large"] = large;
    state.counters["us/row@small"] = smallPerRow * 1e6;
    state.counters["us/row@large"] = largePerRow * 1e6;
    state.counters["ratio"] = smallPerRow > 0 ? largePerRow / smallPerRow : 0;
}

} // namespace bench
