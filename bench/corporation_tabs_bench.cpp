// The corporation panel's lists: the rating tab and the contributions popup filled with 100 and 1,000
// members (the time per row at each and their ratio, near 1 while a fill is linear in its rows), the
// chat tab built over a full store of 20 messages, and the corporate headquarters window's chat built
// after 10,000 messages of the run, each with the time per row; and the allocations of a frame with a
// filled list.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_count.h"
#include "bench/support/two_counts.h"
#include "corporation_client/_corporations.h"
#include "corporation_client/records.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "ui/corporation/PanelCorporation.h"
#include "ui/corporation/PanelCorporationTabs.h"
#include "ui/corporation/PopupContributions.h"
#include "ui/corporate_hq/PopupCorporateHQInformation.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Times how long the corporation lists take to fill on a simulated host, with its journal off so
// that recording stays out of the figures. The two member-list benchmarks hand a prepared answer
// straight to the handlers of the rating tab and the contributions popup; each setup returns a
// Round that starts and stops the watch around that one call. The two chat benchmarks first put
// messages into the simulated chat, then time the switch back to the chat tab, with the switch
// away left untimed. Where frame allocations are counted, this happens after the timed work, on
// the list it left open.
MemberListPtr members(int n) {
    auto list = std::make_shared<MemberList>();
    list->reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<CorporationMemberRecord>();
        m->name = "pilot " + std::to_string(i);
        m->playerId = "p" + std::to_string(i);
        // Members 0, 7, 14 and so on are top managers, so both positions occur in the list: 15 of
        // 100 members, 143 of 1,000.
        m->position = i % 7 == 0 ? corpPosition::top_manager : corpPosition::manager;
        m->level = 1 + i % 40;
        // Trophies and warpoints both fall by one per member, so the list comes in descending
        // order without ties: 100000 down to 99001 for 1,000 members.
        m->trophies = 100000 - i;
        m->warpoints = 50000 - i;
        list->push_back(m);
    }
    return list;
}

// The panel of a player in a corporation, open on its chat tab, under a root of its own.
struct OpenPanel {
    // Declared before parent, so the host outlives the element tree when the members are
    // destroyed.
    sim::SimHost sim;
    host::UIElementPtr parent;
    OpenPanel() {
        sim.journal.setRecording(false);
        // The corporation and position are set before the panel is created, so it is built for a
        // player who already has them.
        sim.corporation.info->id = "c1";
        sim.corporation.info->position = "president";
        UITools::changeRootSize({960, 640});
        parent = UITools::createEmptyElement("Screen", 0, {960, 640}, {0, 0}, {0, 0}, {0, 0});
        PanelCorporation::create(parent);
        PanelCorporation::show();
        // No host frames run here, so the show animation is moved on by hand, in one step of 0.3.
        PanelCorporation::Anim::update(0.3);
    }
    // Runs before the members go, so the panel is taken down while its host and parent still
    // exist.
    ~OpenPanel() { PanelCorporation::destroy(); }
};

// Reports time per row: rows times iterations over the measured time, then inverted. With 20 rows,
// 1,000 iterations and 0.01 s, that is 2,000,000 rows a second, shown as 0.5 microseconds per row.
void perRow(benchmark::State& state, double rows) {
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FillRatingTab(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto panel = std::make_shared<OpenPanel>();
        PanelCorporation::Tab::SelectTab(PanelCorporation::TabName::Rating);
        // The capture keeps the panel open as long as the Round lives, and builds the member list
        // once, outside the timed part.
        return bench::Round{[panel, list = members(n)](bench::Stopwatch& watch) -> const char* {
            watch.start();
            // The request is read anew each round, so the answer carries whichever one the tab
            // holds at that moment.
            PanelCorporation::Rating::fillList(PanelCorporation::Rating::state().request, host::QVProtocolResponse::sCompleted, list);
            watch.stop();
            return nullptr;
        }};
    });
}
BENCHMARK(BM_FillRatingTab)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillContributions(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto sim = std::make_shared<sim::SimHost>();
        sim->journal.setRecording(false);
        sim->corporation.info->id = "c1";
        sim->pages.showPopupFromScript(PopupContributions::id, ScreenLayer::Popup, true);
        // Half a second of frames lets the popup open before an answer is handed to it.
        sim->frames(30, 1.0 / 60);
        std::shared_ptr<PopupContributions> popup;
        for (const auto& p : sim->pages.popups())
            if (p.id == PopupContributions::id) popup = std::dynamic_pointer_cast<PopupContributions>(p.screen);
        // The host is captured along with the popup, since the popup's pointer alone would not
        // keep it alive.
        return bench::Round{[sim, popup, list = members(n)](bench::Stopwatch& watch) -> const char* {
                                if (!popup) return "the popup did not open";
                                watch.start();
                                popup->onGetContributionsList(host::QVProtocolResponse::sCompleted, list);
                                watch.stop();
                                return nullptr;
                            },
                            [popup](benchmark::State& large) {
                                bench::startCountingAllocations();
                                // Only the popup's own update runs, not a host frame. The total is
                                // divided by the 100 updates, so 50 allocations would show as 0.5.
                                for (int i = 0; i < 100; ++i) popup->onUpdate(1.0 / 60);
                                large.counters["frame_allocs"] = static_cast<double>(bench::stopCountingAllocations()) / 100;
                            }};
    });
}
BENCHMARK(BM_FillContributions)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BuildChatTab(benchmark::State& state) {
    OpenPanel panel;
    // Fills the store exactly, from five senders in turn, each message stamped 60 seconds before
    // the one received ahead of it.
    for (int i = 0; i < chat::kStoreSize; ++i) {
        sim::SimChatMessage m;
        m.userId = "p" + std::to_string(i % 5);
        m.displayName = "pilot " + std::to_string(i % 5);
        m.body = "a line of the corporation's chat, number " + std::to_string(i);
        m.seconds = 1'700'000'000 - 60.0 * i;
        panel.sim.chat.receive(m);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Leaving the chat tab first, untimed, makes each timed selection a real switch back to
        // it.
        PanelCorporation::Tab::SelectTab(PanelCorporation::TabName::Bonus);
        state.ResumeTiming();
        PanelCorporation::Tab::SelectTab(PanelCorporation::TabName::Chat);
    }
    perRow(state, chat::kStoreSize);

    bench::startCountingAllocations();
    for (int i = 0; i < 100; ++i) PanelCorporation::onUpdate(1.0 / 60);
    state.counters["frame_allocs"] = static_cast<double>(bench::stopCountingAllocations()) / 100;
}
BENCHMARK(BM_BuildChatTab)->Unit(benchmark::kMicrosecond);

// The corporate headquarters window's chat built again after 10,000 messages of the run have come in
// while it was shown: each build lists the store (its 20 newest) under numbers that go on.
void BM_BuildCorporateChat(benchmark::State& state) {
    sim::SimHost sim;
    sim.journal.setRecording(false);
    sim.pages.showPopupFromScript(PopupCorporateHQInformation::id, ScreenLayer::Popup, true);
    sim.frames(30, 1.0 / 60);
    std::shared_ptr<PopupCorporateHQInformation> window;
    for (const auto& p : sim.pages.popups())
        if (p.id == PopupCorporateHQInformation::id) window = std::dynamic_pointer_cast<PopupCorporateHQInformation>(p.screen);
    // Returning here also keeps the null window from being used below.
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    // The chat is shown before the messages arrive, so that they come in to an open tab.
    window->SelectTab("Body.ChatTabButton");
    for (int i = 0; i < state.range(0); ++i) {
        sim::SimChatMessage m;
        m.userId = "p" + std::to_string(i % 50);
        m.body = "message " + std::to_string(i);
        m.seconds = 1'700'000'000 - i;
        sim.chat.receive(m);
    }
    for (auto _ : state) {
        state.PauseTiming();
        window->SelectTab("Body.BattlesTabButton");
        state.ResumeTiming();
        window->SelectTab("Body.ChatTabButton");
    }
    // Divided by the store's size, not by the messages received, as a build lists no more than the
    // store holds. The figures for 20 and 10,000 messages can thus be compared directly.
    perRow(state, chat::kStoreSize);
    bench::startCountingAllocations();
    for (int i = 0; i < 100; ++i) window->onUpdate(1.0 / 60);
    state.counters["frame_allocs"] = static_cast<double>(bench::stopCountingAllocations()) / 100;
}
// 20 messages give the baseline of a store filled once; 10,000 show whether a long run makes the
// build dearer.
BENCHMARK(BM_BuildCorporateChat)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
