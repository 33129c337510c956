// The soak: the journey's bases, loaded again and again on one host, driven for many frames by random
// taps, selections, drags, deployments, timers and the corporation's screens from a seeded generator,
// with the stand-in corporation server answering. It reports the frame rate, the logic's tables and the
// host's at every load, and resident memory; the tables at a base's load must be the same each time it
// loads, and the heap at the loads must show no steady rise once every base has loaded once.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "core/timed.h"
#include "game/exports.h"
#include "scenario/Scenario.h"
#include "sim/Journal.h"
#include "sim/SimCorpServer.h"
#include "sim/SimCorporation.h"
#include "sim/SimDeveloper.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimReplay.h"
#include "sim/SimResources.h"
#include "sim/SimScene.h"
#include "sim/SimSound.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "uikit/GUICallbackCenter.h"

using namespace starbase;

namespace {

// What the logic and the host hold at one moment.
struct Tables {
    std::size_t objects = 0, timers = 0, listeners = 0;        // the logic's
    std::size_t containers = 0, sprites = 0, effects = 0, elements = 0; // the host's
    long rssKiB = 0;
    long heapKiB = 0; // in use: what resident memory holds besides freed blocks the allocator keeps

    bool sameAs(const Tables& t) const {
        return objects == t.objects && timers == t.timers && listeners == t.listeners &&
               containers == t.containers && sprites == t.sprites && effects == t.effects && elements == t.elements;
    }
    std::string text() const {
        std::ostringstream o;
        o << "objects " << objects << ", timers " << timers << ", listeners " << listeners << "; containers "
          << containers << ", sprites " << sprites << ", effects " << effects << ", elements " << elements
          << "; heap " << heapKiB << " KiB, resident " << rssKiB << " KiB";
        return o.str();
    }
};

// The heap in use, with the host's records' pool counted by what live records use of it: the room it
// keeps from the busiest moment so far is no more growth than the allocator's kept blocks are.
long heapInUseKiB(const sim::SimHost& host) {
    const std::size_t used = mallinfo2().uordblks - host.recordsHeldBytes() + host.recordsInUseBytes();
    return static_cast<long>(used / 1024);
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class... Collections>
std::size_t listenersOf(const Collections&... c) {
    return (c.size() + ...);
}

Tables tablesOf(sim::SimHost& host) {
    Tables t;
    t.objects = objects::getObjects().size();
    const auto& timers = host.game().world<timed::State>();
    t.timers = timers.pending.size() + timers.running.size();
    const auto& h = BaseObject::hooks();
    const auto& gui = host.game().state<GUICallbackCenter::State>();
    t.listeners = listenersOf(h.onObjectRecievesDamage, h.onObjectDestroyed, h.onResourcesLoaded, h.onUpgradeComplete,
                              h.onBuildingStartedWorkCallback, gui.productionTroopCompeteCallback,
                              gui.productionTroopStartCallback, gui.productionTroopFinishCallback,
                              gui.hireAdvisorCallback, gui.finishAdvisorCallback, gui.expChangedCallback,
                              gui.rankChangedCallback, gui.playerNameSetupCallback,
                              gui.battleTimerSecondsChangedCallback, gui.buyCrystalsCallback);
    t.containers = host.world.containers().size();
    t.sprites = host.sprites.liveCount();
    t.effects = host.effects.liveCount();
    t.elements = host.ui.liveCount();
    t.rssKiB = residentKiB();
    t.heapKiB = heapInUseKiB(host);
    return t;
}

// One base of the journey and what its loads showed.
struct Base {
    std::string name;
    scenario::Scenario scenario;
    std::vector<Tables> atLoad;
    std::vector<long> loadFrames; // the frame of each load
};

// The heap's trend over the loads: a line fitted to the heap at every load after a base's first (which
// fills what is kept once), each base measured from its own mean, so that the bases' sizes fall out and
// what is left is how the heap moves with the frames.
struct HeapTrend {
    std::size_t loads = 0;
    double perMillion = 0, error = 0; // KiB per million frames, and the fit's standard error of it
    double spread = 0;                // KiB: how far a load lies from the line, as a standard deviation
    double rise = 0;                  // KiB over the frames the line spans
    // A steady rise: more than three standard errors above none, and above what the random rounds swing a
    // load by (the room lists and pools keep from their busiest round wanders over many loads): twice the
    // spread, and 128 KiB at least.
    bool rising() const { return perMillion > 3 * error && rise > std::max(128.0, 2 * spread); }
};

HeapTrend heapTrend(const std::vector<Base>& bases) {
    struct Point {
        double x, y;
    };
    std::vector<Point> points;
    std::size_t groups = 0;
    double first = 0, last = 0;
    bool any = false;
    for (const auto& b : bases) {
        if (b.atLoad.size() < 3) continue; // a mean and a slope need two loads after the first
        double mx = 0, my = 0;
        const std::size_t n = b.atLoad.size() - 1;
        for (std::size_t i = 1; i < b.atLoad.size(); ++i) {
            mx += static_cast<double>(b.loadFrames[i]);
            my += static_cast<double>(b.atLoad[i].heapKiB);
        }
        mx /= static_cast<double>(n);
        my /= static_cast<double>(n);
        for (std::size_t i = 1; i < b.atLoad.size(); ++i) {
            const double x = static_cast<double>(b.loadFrames[i]);
            points.push_back({x - mx, static_cast<double>(b.atLoad[i].heapKiB) - my});
            first = any ? std::min(first, x) : x;
            last = any ? std::max(last, x) : x;
            any = true;
        }
        ++groups;
    }
    HeapTrend t;
    t.loads = points.size();
    double sxx = 0, sxy = 0;
    for (const auto& p : points) {
        sxx += p.x * p.x;
        sxy += p.x * p.y;
    }
    if (sxx <= 0) return t;
    const double slope = sxy / sxx; // KiB per frame
    double residuals = 0;
    for (const auto& p : points) residuals += (p.y - slope * p.x) * (p.y - slope * p.x);
    const double freedom = static_cast<double>(points.size()) - static_cast<double>(groups) - 1;
    const double spread = freedom > 0 ? std::sqrt(residuals / freedom) : 0;
    t.spread = spread;
    t.perMillion = slope * 1e6;
    t.error = spread / std::sqrt(sxx) * 1e6;
    t.rise = slope * (last - first);
    return t;
}

// The player's random input, one action now and then.
class Player {
public:
    Player(sim::SimHost& host, std::uint32_t seed) : h_(host), rng_(seed) {}

    void act() {
        if (!chance(0.25)) return;
        switch (pick(8)) {
        case 0:
        case 1: tapElement(); break;
        case 2: select(); break;
        case 3: drag(); break;
        case 4: deploy(); break;
        case 5: timer(); break;
        case 6: corporation(); break;
        default: zoom(); break;
        }
    }
    std::size_t taps = 0, popupTaps = 0, refused = 0, closes = 0, selections = 0, drags = 0, deployments = 0, timers = 0, zooms = 0,
                timersFired = 0, handleClicks = 0, screensOpened = 0;
    std::set<std::string> pagesReached, popupsReached;

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    Vec2 cell() {
        return {static_cast<double>(pick(static_cast<std::size_t>(h_.state.mapWidth))),
                static_cast<double>(pick(static_cast<std::size_t>(h_.state.mapHeight)))};
    }

    // A button of the live element tree that the top screen shows and takes input on: the top popup's,
    // else the page's. A popup a tap opened is tapped in or closed again.
    void tapElement() {
        const auto& popups = h_.pages.popups();
        const sim::SimPages::Open* open = !popups.empty() ? &popups.back() : h_.pages.page() ? &*h_.pages.page() : nullptr;
        if (!open) return;
        if (!popups.empty() && chance(0.3)) {
            ++closes;
            h_.pages.closePopupFromScript();
            return;
        }
        if (!open->root) return;
        const auto root = sim::asSim(open->root);
        paths_.clear();
        root->forEach([&](sim::SimElement& e) {
            if (e.buttonPart && !e.disabled && e.shownOnScreen()) paths_.push_back(e.pathFrom(root.get()));
        });
        if (paths_.empty()) return;
        const bool inPopup = !popups.empty();
        // the host refuses a tap where no finger reaches (off the screen, covered, under a touch wall), with an
        // error line of its own ("input: ...")
        if (!h_.pages.tap(paths_[pick(paths_.size())])) {
            ++refused;
            return;
        }
        ++taps;
        if (inPopup) ++popupTaps;
        if (h_.pages.page()) pagesReached.insert(h_.pages.page()->id);
        for (const auto& p : h_.pages.popups()) popupsReached.insert(p.id);
    }
    void select() {
        const auto all = h_.world.containers();
        ++selections;
        if (all.empty() || chance(0.2)) h_.world.tap(nullptr);
        else h_.world.tap(all[pick(all.size())]);
    }
    void drag() {
        ++drags;
        for (int i = 0, n = 1 + static_cast<int>(pick(4)); i < n; ++i) h_.world.dragTo(cell());
        h_.world.release();
    }
    // A troop of a random type from a group of its own, as the host's army holds it; a few per load.
    void deploy() {
        constexpr std::size_t kMostTroops = 40;
        if (h_.state.unitGroups.size() >= kMostTroops) return;
        const auto& units = sim::SimTables::get().units;
        const int type = static_cast<int>(pick(units.size()));
        h_.state.unitGroups.push_back({type, 1, 1, 0});
        const int group = static_cast<int>(h_.state.unitGroups.size()) - 1;
        ++deployments;
        const Vec2 at = cell();
        h_.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, at); });
    }
    void timer() {
        const double delay = 0.05 + std::uniform_real_distribution<double>(0, 5)(rng_);
        const bool looped = chance(0.1);
        ++timers;
        std::size_t* fired = &timersFired;
        h_.guard("createScriptTimer", [&] { exports::createScriptTimer(delay, looped, [fired] { ++*fired; }); });
    }
    void zoom() {
        ++zooms;
        h_.pages.cameraScaleEvent(static_cast<int>(pick(2)));
    }
    // The corporation: the side panel's hidden handle clicked, as the host reports it, or one of the
    // corporation's screens opened by its identifier over the page, as the host opens them.
    void corporation() {
        static constexpr const char* kHandle = "Screen.PanelCorporationRoot.MarkButton";
        static constexpr const char* kScreens[] = {
            "scripts/ui/PopupCorporateHQInformation", "scripts/ui/PopupSearchCorporations",
            "scripts/ui/PopupCorporationProfile",     "scripts/ui/PopupCorporationSettings",
            "scripts/ui/corporation/PopupNewApplications", "scripts/ui/corporation/PopupContributions",
            "scripts/ui/PopupJoinCorporate",
        };
        const auto& page = h_.pages.page();
        if (!page || !page->screen || !page->root || !h_.pages.popups().empty()) return;
        if (chance(0.5)) {
            if (!page->root->getChildByPath(kHandle) || !h_.pages.click(kHandle)) return;
            ++handleClicks;
            return;
        }
        const char* id = kScreens[pick(std::size(kScreens))];
        h_.pages.showPopupFromScript(id, 15000, true);
        ++screensOpened;
        for (const auto& p : h_.pages.popups()) popupsReached.insert(p.id);
    }

    sim::SimHost& h_;
    std::mt19937 rng_;
    std::vector<std::string> paths_;
};

// The host's records kept for tests (the journal, the sounds played and freed, the battle's replay log,
// the sprites destroyed under an effect and the frame groups freed while shown)
// grow with every frame; a host that keeps them for no one lets them go. Answers the host errors dropped.
// Misuses the host notes for tests, counted with the pictures they concern.
struct Misuses {
    std::size_t destroyedUnderEffect = 0, freedWhileShown = 0;
    std::set<std::string> pictures;
};

// The host's refusal of a tap of the soak's own (where no finger reaches) is no misuse by the logic.
bool refusedInput(const std::string& error) { return error.starts_with("input: "); }

std::size_t letGoOfRecords(sim::SimHost& host, std::map<std::string, std::string>& kinds, Misuses& misuses) {
    std::size_t errors = 0;
    for (const auto& e : host.journal.errors()) {
        if (refusedInput(e)) continue;
        ++errors;
        kinds.try_emplace(e.substr(0, e.find(':')), e); // the first of its kind
    }
    host.journal.clear();
    // swapped out, not cleared: a list keeps the room of its busiest thousand frames, a room that grows
    // with the run as a busier one comes
    std::vector<std::string>().swap(host.sound.played);
    std::vector<std::string>().swap(host.sound.preloaded);
    std::vector<std::string>().swap(host.sound.retained);
    std::vector<std::string>().swap(host.content.wanted);
    std::erase_if(host.sound.objects, [](const sim::SimSoundPtr& s) { return s->removed; });
    std::vector<sim::SimReplay::Record>().swap(host.gameState.replay.log);
    host.pages.clearHistory();
    // the requests answered (one waiting for its reply keeps its address), the chat's lines sent and the
    // developer's searches: kept for tests
    auto& network = host.qvAsync;
    std::erase_if(network.requests, [&](const sim::SimRequest& r) {
        return std::any_of(network.delivered.begin(), network.delivered.end(), [&](const auto& d) { return d.handle == r.handle; });
    });
    decltype(network.delivered)().swap(network.delivered);
    std::erase_if(network.cancelled, [&](int handle) { return !network.request(handle); });
    decltype(host.chat.sent)().swap(host.chat.sent);
    decltype(host.developer.searches)().swap(host.developer.searches);
    misuses.destroyedUnderEffect += host.effects.destroyedUnderEffect.size();
    misuses.freedWhileShown += host.sprites.freedWhileShown.size();
    for (const auto& p : host.effects.destroyedUnderEffect) misuses.pictures.insert(p);
    for (const auto& p : host.sprites.freedWhileShown) misuses.pictures.insert(p);
    std::vector<std::string>().swap(host.effects.destroyedUnderEffect);
    std::vector<std::string>().swap(host.sprites.freedWhileShown);
    return errors;
}

// The stand-in corporation server as every load finds it: the player president of a corporation with
// members and applications, beside others the directory lists, so that each corporation screen reads
// real replies whatever the last round's taps left (a corporation left, a member kicked).
void standInCorporation(sim::SimHost& host) {
    using Server = sim::SimCorpServer;
    host.qvAsync.serverOn = true;
    host.corporation.playerId = "p-1";
    std::vector<Server::Corporation> all(4);
    const char* names[] = {"Blue Star", "Red Dwarf", "Nebula", "Quasar"};
    const char* statuses[] = {"open", "by_request", "open", "locked"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto& c = all[i];
        c.id = "c" + std::to_string(i + 1);
        c.name = names[i];
        c.status = statuses[i];
        c.motto = "Onwards";
        c.trophies = 1000 * static_cast<int>(4 - i);
        c.level = static_cast<int>(i + 2);
        for (int m = 0; m < 5; ++m) {
            const std::string id = i == 0 && m == 0 ? "p-1" : "p-" + std::to_string(10 * (i + 1) + static_cast<std::size_t>(m));
            auto member = Server::member(id, i == 0 && m == 0 ? "Commander" : "Member " + id,
                                         m == 0 ? "president" : m == 1 ? "top_manager" : "manager");
            member.trophies = 100 * (5 - m);
            c.members.push_back(member);
        }
    }
    for (int a = 0; a < 3; ++a) {
        auto applicant = Server::member("p-9" + std::to_string(a), "Applicant " + std::to_string(a), "manager");
        applicant.inviteId = "inv-" + std::to_string(a);
        all[0].applications.push_back(applicant);
    }
    host.qvAsync.server.corporations = std::move(all);
    auto& info = *host.corporation.info;
    info.id = "c1";
    info.name = "Blue Star";
    info.position = "president";
    info.level = 2;
    info.trophies = 4000;
}

// Loads the base as its scenario does: through its page, or straight.
void load(sim::SimHost& host, const Base& base) {
    scenario::setUpBase(host, base.scenario);
    standInCorporation(host);
    host.state.unitGroups.clear();
    if (base.scenario.page.empty()) {
        host.pages.leavePage(); // a base without a page is the host's own (a battle)
        host.scene.loadBase();
    } else {
        host.pages.gotoPageFromScript(base.scenario.page, 10000);
        host.frame(base.scenario.dt); // the page's request loads with the next frame
    }
}

scenario::Scenario readScenario(const std::string& path) {
    if (path == "default") return scenario::Scenario::parse(scenario::Scenario::defaultJson(), "default scenario");
    return scenario::Scenario::load(path);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"starbase soak: the journey's bases under random input for many frames"};
    long frames = 0;
    long roundFrames = 5'000;
    std::uint32_t seed = 1;
    std::vector<std::string> paths;
    app.add_option("--frames", frames, "frames in all (default: every base loaded three times)")->check(CLI::Range(1L, 100'000'000L));
    app.add_option("--round", roundFrames, "frames before the next base loads")->check(CLI::Range(1L, 100'000'000L));
    app.add_option("--seed", seed, "seed of the player's input");
    app.add_option("scenarios", paths, "the bases, as scenario files ('default': the built-in journey's)");
    CLI11_PARSE(app, argc, argv);
    if (paths.empty()) paths = {"default"};

    std::vector<Base> bases;
    try {
        for (const auto& p : paths) {
            // a journey's scenes are bases of their own, in its order
            scenario::Scenario s = readScenario(p);
            if (s.scenes.empty()) bases.push_back({p, std::move(s), {}, {}});
            for (auto& scene : s.scenes) bases.push_back({p + ": " + scene.name, std::move(scene), {}, {}});
        }
    } catch (const std::exception& e) {
        std::cerr << "soak: " << e.what() << "\n";
        return 2;
    }

    // three loads of each base at least: the first fills what is kept once, the others show a trend
    constexpr long kLoadsOfEach = 3;
    if (frames == 0) frames = kLoadsOfEach * static_cast<long>(bases.size()) * roundFrames;
    // the soak's own records of the loads take their room now: the heap they are in is what they measure
    const long rounds = (frames + roundFrames - 1) / roundFrames;
    for (auto& b : bases) {
        b.atLoad.reserve(static_cast<std::size_t>(rounds) / bases.size() + 1);
        b.loadFrames.reserve(b.atLoad.capacity());
    }

    sim::SimHost host(seed);
    host.journal.setRecording(false); // nobody reads it; its misuses still count
    host.guard("init", [] { init::run(); });
    Player player(host, seed);
    std::size_t hostErrors = 0;
    Misuses misuses;
    std::map<std::string, std::string> errorKinds; // what the host's errors were about, and the first of each
    long rssAfterFirstCycle = 0;
    const auto started = std::chrono::steady_clock::now();

    std::cout << "soak: " << frames << " frames, a base loaded every " << roundFrames << ", seed " << seed << "\n";
    long frame = 0;
    for (long round = 0; frame < frames; ++round) {
        Base& base = bases[static_cast<std::size_t>(round) % bases.size()];
        // the logic's draws (a worker's first errand, which may start its work within the load) start
        // alike at every load, so that what a load leaves is the same each time a base loads
        host.game().random().seed(seed);
        load(host, base);
        base.atLoad.push_back(tablesOf(host));
        base.loadFrames.push_back(frame);
        std::cout << "frame " << frame << ", " << base.name << " loaded: " << base.atLoad.back().text() << "\n";
        if (round == static_cast<long>(bases.size())) rssAfterFirstCycle = base.atLoad.back().rssKiB;
        const double dt = base.scenario.dt;
        for (long i = 0; i < roundFrames && frame < frames; ++i, ++frame) {
            player.act();
            host.frame(dt);
            if (frame % 1000 == 999) hostErrors += letGoOfRecords(host, errorKinds, misuses);
        }
        std::cout << "frame " << frame << ", " << base.name << " before its teardown: " << tablesOf(host).text() << "\n";
    }
    hostErrors += letGoOfRecords(host, errorKinds, misuses);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long rssEnd = residentKiB();

    std::cout << "input: " << player.taps << " taps on shown buttons (" << player.popupTaps << " in popups; "
              << player.refused << " refused where no finger reaches), " << player.closes << " popups closed, "
              << player.selections << " selections, " << player.drags << " drags, " << player.deployments
              << " deployments, " << player.timers << " timers (" << player.timersFired << " fired), " << player.zooms
              << " zooms, " << player.handleClicks << " clicks of the corporation panel's handle, " << player.screensOpened
              << " corporation screens opened\n";
    auto listed = [](const std::set<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
        return out.empty() ? std::string("none") : out;
    };
    std::cout << "reached: " << player.pagesReached.size() << " pages (" << listed(player.pagesReached) << "), "
              << player.popupsReached.size() << " popups (" << listed(player.popupsReached) << ")\n";
    const std::size_t exceptions = host.exceptionsCaught();
    std::cout << "host: " << hostErrors << " host errors (" << exceptions << " exceptions at the host boundary), "
              << misuses.destroyedUnderEffect << " sprites destroyed under a running effect, " << misuses.freedWhileShown
              << " frame groups freed while shown\n";
    for (const auto& [kind, first] : errorKinds) std::cout << "  host errors of " << kind << ", the first: " << first << "\n";
    if (!misuses.pictures.empty()) {
        std::cout << "  pictures of the sprites and groups:";
        for (const auto& p : misuses.pictures) std::cout << " " << p;
        std::cout << "\n";
    }
    std::printf("%ld frames in %.2f s: %.0f frames per second\n", frame, seconds, static_cast<double>(frame) / seconds);

    bool flat = true;
    std::size_t fewLoads = 0;
    const Tables* firstLoad = nullptr;
    const Tables* lastLoad = nullptr;
    long firstFrame = frames, lastFrame = -1;
    for (const auto& b : bases) {
        if (b.atLoad.empty()) continue;
        const Tables& first = b.atLoad.front();
        const Tables& last = b.atLoad.back();
        const bool same = first.sameAs(last);
        std::cout << b.name << " at its first load: " << first.text() << "\n"
                  << b.name << " at its last load:  " << last.text() << (same ? "" : "  (tables grew)") << "\n";
        flat = flat && same;
        if (b.atLoad.size() < kLoadsOfEach) ++fewLoads;
        if (b.loadFrames.front() < firstFrame) firstFrame = b.loadFrames.front(), firstLoad = &first;
        if (b.loadFrames.back() > lastFrame) lastFrame = b.loadFrames.back(), lastLoad = &last;
    }
    if (fewLoads > 0)
        std::cout << fewLoads << " of " << bases.size() << " bases loaded fewer than " << kLoadsOfEach
                  << " times: the heap's trend leaves them out\n";
    const HeapTrend trend = heapTrend(bases);
    const bool memoryFlat = !trend.rising();
    std::printf("heap at the loads: %.0f KiB at the first (frame %ld), %.0f KiB at the last (frame %ld); a line over %zu "
                "loads after each base's first: %+.1f KiB per million frames (standard error %.1f), %+.0f KiB over the "
                "run, the loads %.0f KiB about it%s\n",
                static_cast<double>(firstLoad ? firstLoad->heapKiB : 0), firstFrame,
                static_cast<double>(lastLoad ? lastLoad->heapKiB : 0), lastFrame, trend.loads, trend.perMillion,
                trend.error, trend.rise, trend.spread, memoryFlat ? "" : "  (heap rises)");
    std::cout << "resident memory: " << rssAfterFirstCycle << " KiB after every base loaded once, " << rssEnd
              << " KiB at the end (what the allocator keeps of the largest round)\n";
    std::cout << (flat && memoryFlat ? "flat\n" : "NOT FLAT\n");
    // the logic misused the host, or its art outlived what drew it: on a real host, a crash or a read of
    // freed memory
    const bool clean = hostErrors == 0 && exceptions == 0 && misuses.destroyedUnderEffect == 0 && misuses.freedWhileShown == 0;
    if (clean) std::cout << "clean\n";
    else
        std::cout << "NOT CLEAN: " << hostErrors << " host errors, " << exceptions << " exceptions at the host boundary, "
                  << misuses.destroyedUnderEffect << " sprites destroyed under a running effect, " << misuses.freedWhileShown
                  << " frame groups freed while shown\n";
    return flat && memoryFlat && clean ? 0 : 1;
}
