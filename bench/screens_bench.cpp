// What the screens cost: the troop tabs of the research popups built for one to all ten unit types (the
// time and the allocations per tab), and a steady frame of the own base with a building information
// popup open, against the same frame without it. The attack page with twelve attack groups (ten slots on
// its troop bar): its whole opening (the request, the load of a small base, the build and the fade), the
// troop bar's fill and a deploy's refresh, each as a time per slot, and a steady frame of the open page
// with its heap allocations. The shop's resource list opened over host packs (the time per card) with
// its steady frame. The galaxy map with all fifty missions played and five starports holding troops: its
// opening (the time per path dot) and a steady frame while it is open. The battle logs, five troop
// groups each: the opening of the defence tab, per row. The headquarters' upgrade popup at the level
// that unlocks most kinds (the time per tile) with its steady frame. The hire troops screen's strip
// rebuilt over a starport of 250 single-unit groups (the time per group). The battle over buildings of
// the loot types: its loot banners built (the time per banner) and its steady frame. The battle result
// popup's troops list with every unit type on both pages (the time per item) and its steady frame. The
// lists (cards, logs, banners) are measured at two counts a decade apart, with their ratio.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_count.h"
#include "bench/support/bench_base.h"
#include "bench/support/two_counts.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimStore.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/battle/BattleHUD.h"
#include "ui/objects/BuildingResourceUI.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "ui/battle/PopupDebriefing.h"
#include "ui/buildings/PopupHeadquartersUpgrade.h"
#include "ui/troops/PopupHireTroops.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"

using namespace starbase;

namespace {

void allocations(benchmark::State& state, std::size_t count) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}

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

void perItem(benchmark::State& state, const char* name, std::size_t items, std::size_t made) {
    const double n = static_cast<double>(items);
    state.counters[name] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/tab"] = benchmark::Counter(static_cast<double>(made) / n, benchmark::Counter::kAvgIterations);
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
    allocations(state, bench::stopCountingAllocations());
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
    allocations(state, bench::stopCountingAllocations());
    state.counters["popups"] = static_cast<double>(base.sim.pages.popups().size());
}
BENCHMARK(BM_InformationPopupFrame)->Arg(0)->Arg(1);

// The resource list opened with the five store packs and n host packs of titan and energy, each of its
// own size, at 100 and at 1,000 host packs: its build per card at each count (its close not timed), and
// a steady frame while it is open.
void BM_ShopResourceList(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto base = std::make_shared<bench::BenchBase>(std::vector<bench::ObjectKind>{{"headquarters", 1, 3}, {"titan_storage", 2, 2}},
                                                       true);
        base->load();
        base->settle(60);
        base->sim.store.packs.clear();
        for (int i = 0; i < n; ++i)
            base->sim.store.packs.push_back({"pack" + std::to_string(i), i % 2, i / 2 + 1, 100 + i, 10});
        UIBuffer::load().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stResources;
        base->sim.journal.clear();
        return bench::Round{[base, n](bench::Stopwatch& watch) -> const char* {
            watch.start();
            base->sim.pages.showPopupFromScript(PopupShopList::id, 15000);
            watch.stop();
            auto root = base->sim.pages.popups().empty() ? nullptr : base->sim.pages.popups().back().root;
            const auto cards = root ? sim::asSim(root->getChildByPath(PopupShopList::ScrollerPath))->scrollerPart->container()->children.size() : 0;
            base->sim.pages.closePopupFromScript(false);
            PopupAnimManager::forgetPopups(); // as the page hears that no popup is open
            base->sim.journal.clear();
            return cards == static_cast<std::size_t>(n) + 5 ? nullptr : "the cards did not come";
        }};
    });
}
BENCHMARK(BM_ShopResourceList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShopListFrame(benchmark::State& state) {
    bench::BenchBase base({{"headquarters", 1, 3}, {"titan_storage", 2, 2}}, true);
    base.load();
    base.settle(60);
    UIBuffer::load().BufferShopType.currentType = UIBuffer::BufferShopTypeRecord::stResources;
    base.sim.pages.showPopupFromScript(PopupShopList::id, 15000);
    base.settle(60);
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) base.frame();
    const std::size_t allocations = bench::stopCountingAllocations();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopListFrame);

// The headquarters level whose upgrade unlocks most kinds, from the host's tables.
int mostUnlockingLevel() {
    bench::BenchBase probe({{"headquarters", 1, 1}}, true);
    probe.load();
    int best = 2;
    std::size_t most = 0;
    const int top = probe.sim.gameState.buildingTable.getInfo_maxLevel(Building::btHeadquarters);
    for (int level = 2; level <= top; ++level) {
        const std::size_t n = PopupHeadquartersUpgrade::getInfoArray(level).size();
        if (n > most) most = n, best = level;
    }
    return best;
}

// An own base whose headquarters, selected, stands one level below that level.
std::unique_ptr<bench::BenchBase> baseBelowMostUnlocks() {
    const int level = mostUnlockingLevel() - 1;
    auto base = std::make_unique<bench::BenchBase>(std::vector<bench::ObjectKind>{{"headquarters", 1, level}, {"titan_storage", 2, 2}},
                                                   true);
    base->load();
    base->settle(60);
    for (const auto& o : objects::getObjects())
        if (objects::getType(o.get()) == "headquarters") UIBuffer::load().BufferGameObjects.SelectedGameObject = o;
    return base;
}

// The opening of the headquarters' upgrade popup (its build, its unlock list and its close) per tile.
void BM_HeadquartersUpgradeOpening(benchmark::State& state) {
    auto owned = baseBelowMostUnlocks();
    auto& base = *owned;
    base.sim.journal.clear();
    std::size_t tiles = 0;
    for (auto _ : state) {
        base.sim.pages.showPopupFromScript(PopupHeadquartersUpgrade::id, 15000);
        if (auto root = base.sim.pages.popups().empty() ? nullptr : base.sim.pages.popups().back().root)
            tiles = sim::asSim(root->getChildByPath("Body.UpgradeScaledBg.ScrollCon.Scroller"))
                        ->scrollerPart->container()->children.size();
        base.sim.pages.closePopupFromScript(false);
        PopupAnimManager::forgetPopups();
        base.sim.journal.clear();
    }
    state.counters["time/tile"] = benchmark::Counter(static_cast<double>(tiles),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_HeadquartersUpgradeOpening)->Unit(benchmark::kMicrosecond);

void BM_HeadquartersUpgradeFrame(benchmark::State& state) {
    auto owned = baseBelowMostUnlocks();
    auto& base = *owned;
    base.sim.pages.showPopupFromScript(PopupHeadquartersUpgrade::id, 15000);
    base.settle(60);
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) base.frame();
    allocations(state, bench::stopCountingAllocations());
    state.counters["popups"] = static_cast<double>(base.sim.pages.popups().size());
}
BENCHMARK(BM_HeadquartersUpgradeFrame);
// --- the galaxy map -------------------------------------------------------------------------------

// An own base with five starports, each holding ten marines, and every mission played for three stars.
struct GalaxyBase {
    GalaxyBase() : base({{"headquarters", 1, 3}, {"star_port", 5, 2}}, true) {
        base.load();
        base.settle(60);
        for (int i = 0; i < 5; ++i) {
            auto port = base.sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btStarPort, i);
            if (!port) continue;
            port->storedUnits = {units::utMarine};
            port->storedCounts = {10};
            port->troopsHoused = 10;
        }
        for (int n = 0; n < PopupGalaxyMap::MissionCount; ++n) {
            base.sim.state.missionNames.push_back("mission_" + std::to_string(n + 1));
            base.sim.state.missions[n] = {true, 3, {5000, 5000}, {0, 0}};
        }
        base.sim.journal.clear();
    }
    bench::BenchBase base;
};

void BM_GalaxyMapOpening(benchmark::State& state) {
    GalaxyBase galaxy;
    auto& base = galaxy.base;
    std::size_t dots = 0;
    for (auto _ : state) {
        base.sim.pages.showPopupFromScript(PopupGalaxyMap::id, 15000);
        if (auto root = base.sim.pages.popups().empty() ? nullptr : base.sim.pages.popups().back().root) {
            dots = 0;
            for (const auto& c : sim::asSim(root->getChildByPath(PopupGalaxyMap::PathPath))->children)
                dots += c->name.rfind("PathPoint_", 0) == 0;
        }
        base.sim.pages.closePopupFromScript(false);
        PopupAnimManager::forgetPopups();
        base.sim.journal.clear();
    }
    state.counters["time/dot"] = benchmark::Counter(static_cast<double>(dots),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["dots"] = static_cast<double>(dots);
}
BENCHMARK(BM_GalaxyMapOpening)->Unit(benchmark::kMillisecond);

void BM_GalaxyMapFrame(benchmark::State& state) {
    GalaxyBase galaxy;
    auto& base = galaxy.base;
    base.sim.pages.showPopupFromScript(PopupGalaxyMap::id, 15000);
    base.settle(60);
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) base.frame();
    allocations(state, bench::stopCountingAllocations());
}
BENCHMARK(BM_GalaxyMapFrame);

// --- the battle logs ------------------------------------------------------------------------------

// The logs popup opened with n logs in each list, five troop groups each: the opening of the defence tab
// (its close not timed), per row, at 100 and at 1,000 logs per list.
void BM_BattleLogsOpening(benchmark::State& state) {
    bench::twoCounts(state, 1000, [](int n) {
        auto base = std::make_shared<bench::BenchBase>(std::vector<bench::ObjectKind>{{"headquarters", 1, 3}}, true);
        base->load();
        base->settle(60);
        for (int list : {MatchLogList::ltDefense, MatchLogList::ltAttack}) {
            for (int i = 0; i < n; ++i) {
                sim::SimMatchLog log;
                log.time = 1000 + (i * 7919) % n; // not in order
                log.matchId = "m" + std::to_string(i);
                log.attacker = {"p" + std::to_string(i), "Orion", 10, 1500, i % 2 ? "c1" : "", "Blue Star"};
                for (int g = 0; g < 5; ++g) log.groups.push_back({g, 1, 3});
                base->sim.gameState.matchLogs.add(list, log);
            }
        }
        base->sim.journal.clear();
        return bench::Round{[base](bench::Stopwatch& watch) -> const char* {
            watch.start();
            base->sim.pages.showPopupFromScript(PopupEvent::id, 15000);
            watch.stop();
            base->sim.pages.closePopupFromScript(false);
            PopupAnimManager::forgetPopups();
            // a frame passes before the next opening, as in play, and lets the closed popup go
            base->frame();
            base->sim.journal.clear();
            return nullptr;
        }};
    });
}
BENCHMARK(BM_BattleLogsOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the attack page -----------------------------------------------------------------------------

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

// The strip is rebuilt as the military advisor's contract ends: the groups newest first, ten shown.
void BM_HireTroopsStrip(benchmark::State& state) {
    constexpr int kStripGroups = 250;
    bench::BenchBase base({{"headquarters", 1, 3}, {"star_port", 1, 2}, {"academy", 1, 2}}, true);
    base.load();
    base.settle(60);
    auto port = base.sim.gameState.recordAt(sim::SimRecord::Kind::building, Building::btStarPort, 0);
    port->troopCapacity = 100000;
    for (int g = 0; g < kStripGroups; ++g) port->productionGroups.push_back({g % 2 ? units::utGrenadier : units::utMarine, 1, 1});
    port->production = port->training = true;
    base.sim.pages.showPopupFromScript(PopupHireTroops::id, 15000);
    base.settle(60);
    base.sim.journal.clear();
    bench::startCountingAllocations();
    for (auto _ : state) GUICallbackCenter::onFinishAdvisor(BaseAdvisor::atMilitary);
    const std::size_t made = bench::stopCountingAllocations();
    state.counters["time/group"] =
        benchmark::Counter(kStripGroups, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HireTroopsStrip);

// The battle opened over the largest base of the frame benchmark (1,600 objects), every one of them a
// building of the loot types, with the attacker's tactical advisor at work: the loot banners built for
// every building, as the time per banner, at a tenth of the size and at the whole, and a steady frame
// of the battle with them.
constexpr int kLootBase = 1600;

struct LootBattle {
    explicit LootBattle(int n)
        : base({{"headquarters", 1, 3},
                {"titan_mine", n / 4, 2},
                {"energy_generator", n / 4, 2},
                {"titan_storage", n / 4, 2},
                {"energy_storage", n - 3 * (n / 4) - 1, 2}},
               true) {
        auto& s = base.sim.state;
        s.mode = DoruVizu::modeAttack;
        s.attackerTacticalAdvisor = true;
        base.sim.pages.gotoPageFromScriptWithParam(BattleHUD::id, 10000, InitPageType::tDoruVizuForAttack, "", 0, -1, "");
        base.sim.frames(2, kFrame);
        page = BattleHUD::find();
        s.status = AttackInfo::sBattle;
        base.sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    bench::BenchBase base;
    std::shared_ptr<BattleHUD> page;
};

void BM_BattleLootBanners(benchmark::State& state) {
    bench::twoCounts(state, kLootBase, [](int n) {
        auto battle = std::make_shared<LootBattle>(n);
        auto buildings = objects::getObjects();
        return bench::Round{[battle, buildings](bench::Stopwatch& watch) -> const char* {
            if (!battle->page) return "no attack page";
            // each round builds them anew: the host's removal of the last round's is not the logic's cost
            for (const auto& b : buildings) BuildingResourceUI::remove(*b);
            watch.start();
            battle->page->updateLootBanners();
            watch.stop();
            return nullptr;
        }};
    });
}
BENCHMARK(BM_BattleLootBanners)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BattleFrameWithLootBanners(benchmark::State& state) {
    LootBattle battle(kLootBase);
    if (!battle.page) return state.SkipWithError("no attack page");
    battle.base.sim.frames(60, kFrame);
    bench::startCountingAllocations();
    for (auto _ : state) battle.page->onUpdate(kFrame);
    allocations(state, bench::stopCountingAllocations());
}
BENCHMARK(BM_BattleFrameWithLootBanners)->Unit(benchmark::kMicrosecond);

// The battle result popup with every unit type on both pages of its troops list (ten spent, ten saved):
// the list built again as the battle's end is confirmed, as the time per item, and a steady frame of
// the revealed popup.
constexpr int kResultItems = 2 * units::numUnitTypes;

struct ResultPopup {
    ResultPopup() {
        auto& s = host.sim.state;
        s.unitGroups.clear();
        for (int ut = 0; ut < units::numUnitTypes; ++ut) s.unitGroups.push_back({ut, 1, 5, 5});
        for (int ut = 0; ut < units::numUnitTypes; ++ut) host.sim.gameState.battleLog->saved.push_back({ut, 1, 3});
        host.open();
        s.status = AttackInfo::sFinished;
        host.sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
        host.sim.frames(20, kFrame);
        for (const auto& open : host.sim.pages.popups())
            if (open.id == PopupDebriefing::id) popup = std::dynamic_pointer_cast<PopupDebriefing>(open.screen);
    }
    AttackHost host;
    std::shared_ptr<PopupDebriefing> popup;
};

void BM_ResultTroopsList(benchmark::State& state) {
    ResultPopup result;
    if (!result.popup) return state.SkipWithError("no result popup");
    bench::startCountingAllocations();
    for (auto _ : state) result.popup->onBattleFinished();
    allocations(state, bench::stopCountingAllocations());
    state.counters["per item"] = benchmark::Counter(static_cast<double>(state.iterations()) * kResultItems,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResultTroopsList)->Unit(benchmark::kMicrosecond);

void BM_ResultPopupFrame(benchmark::State& state) {
    ResultPopup result;
    if (!result.popup) return state.SkipWithError("no result popup");
    result.popup->animForceStop();
    bench::startCountingAllocations();
    for (auto _ : state) result.popup->onUpdate(kFrame);
    allocations(state, bench::stopCountingAllocations());
}
BENCHMARK(BM_ResultPopupFrame);

} // namespace
