// The ratings window opened over the host's achievements: the build of the achievements list at 100 and
// at 1,000 rows, with the time per row at each and their ratio, near 1 while the build is linear; and the
// open window's frames, which allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/popup_frames.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "uikit/Screen.h"

using namespace starbase;

namespace {

constexpr const char* kRating = "scripts/ui/PopupRating";

void giveAchievements(sim::SimHost& sim, int n) {
    auto& rows = sim.gameState.achievements.rows;
    rows.clear();
    for (int i = 0; i < n; ++i) {
        sim::SimAchievement a;
        a.name = "achievement_" + std::to_string(i);
        a.stars = i % 4;
        a.progress = i * 7;
        a.percent = i % 100;
        a.waiting = i % 5 == 0 && a.stars < 3 ? 1 : 0;
        for (int t = 0; t < 3; ++t) a.tiers[static_cast<std::size_t>(t)] = {100 * (t + 1), 10 * (t + 1), 5 * (t + 1)};
        rows.push_back(a);
    }
}

void BM_OpenAchievements(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        giveAchievements(*sim, n);
        return bench::popupOpenings(sim, kRating, 15000);
    });
}
BENCHMARK(BM_OpenAchievements)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The open window's frame once its show is over, as the host calls it: the allocations per frame.
void BM_AchievementsFrame(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    giveAchievements(sim, 1000);
    sim.pages.showPopupFromScript(kRating, 15000, true);
    sim.frames(30, 1.0 / 60);
    bench::popupFrames(state, sim, kRating);
}
BENCHMARK(BM_AchievementsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
