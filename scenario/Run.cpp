// The run of a scenario: each scene's base given to the host and loaded (through its page, if it has
// one), its steps played around the frames, and what the player saw reported.

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "game/exports.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioPage.h"
#include "scenario/Step.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimScene.h"
#include "sim/SimSound.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

// The report on its way out: a line of a frame said again in the frames after it, with no other line
// between, is one line with the count, "frames 28 to 42 (7 to 10.5 s): ... fires at ..., 15 times".
// It holds one line at most, and lets every other line through as it comes.
class FoldingOut : public std::streambuf {
public:
    explicit FoldingOut(std::ostream& dest) : dest_(dest) { setp(buffer_, buffer_ + sizeof buffer_); }
    FoldingOut(const FoldingOut&) = delete;
    FoldingOut& operator=(const FoldingOut&) = delete;
    ~FoldingOut() override { finish(); }

    // The line held and any piece of one, out.
    void finish() {
        take();
        emit();
        if (!line_.empty()) dest_ << line_;
        line_.clear();
        dest_.flush();
    }

protected:
    int_type overflow(int_type ch) override {
        take();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return dest_ ? traits_type::not_eof(ch) : traits_type::eof();
    }
    int sync() override {
        take();
        return dest_ ? 0 : -1;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // a long piece goes straight to the line, past the buffer
        take();
        for (std::streamsize i = 0; i < n; ++i) {
            if (s[i] != '\n') {
                line_ += s[i];
                continue;
            }
            line(line_);
            line_.clear();
        }
        return dest_ ? n : 0;
    }

private:
    struct Held {
        std::string first, last; // the frames, as printed
        std::string firstAt, lastAt; // their times, "" for a line of an action
        std::string body;
        std::string text; // the first line as it came
        int count = 0;
    };

    void take() {
        for (const char* c = pbase(); c < pptr(); ++c) {
            if (*c != '\n') {
                line_ += *c;
                continue;
            }
            line(line_);
            line_.clear();
        }
        setp(buffer_, buffer_ + sizeof buffer_);
    }

    // "frame 8: body" or "frame 8 (0.4 s): body"
    static bool split(const std::string& l, Held& h) {
        constexpr std::string_view kFrame = "frame ";
        if (!std::string_view(l).starts_with(kFrame)) return false;
        std::size_t at = kFrame.size(), digits = at;
        while (digits < l.size() && l[digits] >= '0' && l[digits] <= '9') ++digits;
        if (digits == at) return false;
        h.first = h.last = l.substr(at, digits - at);
        if (l.compare(digits, 2, ": ") == 0) {
            h.firstAt = h.lastAt = "";
            h.body = l.substr(digits + 2);
            return true;
        }
        if (l.compare(digits, 2, " (") != 0) return false;
        const auto close = l.find(" s): ", digits);
        if (close == std::string::npos) return false;
        h.firstAt = h.lastAt = l.substr(digits + 2, close - digits - 2);
        h.body = l.substr(close + 5);
        return true;
    }

    void line(const std::string& l) {
        Held next;
        if (!split(l, next)) {
            emit();
            dest_ << l << '\n';
            return;
        }
        if (held_.count && next.body == held_.body && next.firstAt.empty() == held_.firstAt.empty()) {
            ++held_.count;
            held_.last = next.last;
            held_.lastAt = next.lastAt;
            return;
        }
        emit();
        held_ = std::move(next);
        held_.count = 1;
        held_.text = l;
    }

    void emit() {
        if (!held_.count) return;
        if (held_.count == 1) {
            dest_ << held_.text << '\n';
        } else {
            const bool one = held_.first == held_.last;
            dest_ << (one ? "frame " + held_.first : "frames " + held_.first + " to " + held_.last);
            if (!held_.firstAt.empty())
                dest_ << " (" << (one ? held_.firstAt : held_.firstAt + " to " + held_.lastAt) << " s)";
            dest_ << ": " << held_.body << ", " << held_.count << " times\n";
        }
        held_ = {};
    }

    std::ostream& dest_;
    char buffer_[4096];
    std::string line_;
    Held held_;
};

std::optional<std::string> firstSince(const sim::Journal& j, std::size_t mark, std::string_view prefix) {
    for (const auto& line : j.since(mark))
        if (std::string_view(line).starts_with(prefix)) return line;
    return std::nullopt;
}

// What the player sees of each step of the scene load: with the journal, a line for each and the host
// calls under it; else the block in one line, "loading the own base (13 objects): ...; input on".
class LoadReport {
public:
    LoadReport(Run& run, const ScenarioPage* page, std::string head, std::string overlay)
        : run_(run), h_(run.host), page_(page), head_(std::move(head)), overlay_(std::move(overlay)) {
        if (run_.journal) run_.out << head_ << "\n";
    }

    void operator()(sim::SimScene::Step step) {
        using Step = sim::SimScene::Step;
        const auto& j = h_.journal;
        switch (step) {
        case Step::none: break;
        case Step::unloadAndPreload:
            if (auto e = firstSince(j, mark_, "error: scriptUnloadUnneededAndLoad"))
                say("resources not loaded: " + e->substr(e->find(": ", 7) + 2));
            else
                say("resources: " + std::to_string(j.count("resource_loader_add(", mark_)) + " textures and " +
                    std::to_string(j.count("GameSoundTemplate_preloadByName", mark_)) + " sounds queued", ", loading");
            break;
        case Step::progress:
            if (run_.journal)
                for (double p : h_.scene.progress) say("loading " + numberToString(p) + "%");
            if (page_) overlay(page_->overlay());
            break;
        case Step::resourcesLoaded:
            detail("resources loaded");
            if (page_) detail("page built: " + page_->built());
            if (page_) {
                if (const auto badges = page_->badges(); !badges.empty()) say("badges: " + badges);
            }
            break;
        case Step::objectsCreated: created(); break;
        case Step::afterSceneLoaded: detail("scene loaded"); break;
        case Step::followUp: followUp(); break;
        }
        if (run_.journal) {
            if (step == Step::afterSceneLoaded) run_.out << "next frame:\n";
            run_.printJournal();
        }
        mark_ = j.mark();
    }

    // The one line of a report without the journal.
    void finish() {
        if (!run_.journal) run_.out << head_ << ": " << joined(parts_, "; ") << "\n";
    }

private:
    // A part of the line, and the line with the journal (the tail only there).
    void say(const std::string& part, const std::string& tail = "") {
        if (run_.journal) run_.out << "  " << part << tail << "\n";
        else parts_.push_back(part);
    }
    void detail(const std::string& line) {
        if (run_.journal) run_.out << "  " << line << "\n";
    }
    // "tip LOADING_TIP_021, 0%" at the opening and "..., 100%" at the end: "loading overlay: tip LOADING_TIP_021,
    // 0% to 100%" on the line.
    void overlay(const std::string& now) {
        const auto comma = now.rfind(", ");
        if (run_.journal || overlay_.empty() || comma == std::string::npos || overlay_.compare(0, comma + 2, now, 0, comma + 2) != 0)
            return say("loading overlay: " + now);
        parts_.push_back("loading overlay: " + overlay_ + " to " + now.substr(comma + 2));
    }
    void created() {
        std::size_t made = 0;
        for (const auto& c : h_.scene.created) {
            const std::string what = c.record->typeName + " at " + c.record->cell.toString() + ", level " + std::to_string(c.record->level);
            if (c.made) ++made;
            if (c.made && run_.journal) say("created " + what);
            if (!c.made) say("refused " + what + ": no logic class for this type yet");
        }
        if (!run_.journal) parts_.push_back(counted(static_cast<long long>(made), "object") + " created");
    }
    void followUp() {
        const auto& j = h_.journal;
        say("music: " + h_.music.playing + (h_.music.repeating ? ", repeating" : ""));
        if (j.count("startPreview", mark_)) say("battle preview");
        if (j.count("setupReplayListener", mark_)) say("replay playing");
        if (j.count("setCameraPos", mark_))
            say("camera on the headquarters at " + h_.state.cameraPos.toString());
        else
            say("camera stays at " + h_.state.cameraPos.toString());
        const std::size_t asked = j.count("createGameObject(\"civilian_", mark_);
        std::size_t made = 0;
        for (const char* t : {"civilian_0", "civilian_1", "civilian_2", "civilian_3"}) made += h_.world.count(t);
        // workers come only to the own base, and only to a device of medium performance or better
        if (asked == 0 && h_.state.mode != DoruVizu::modeOwn)
            say(std::string("no civilians (mode ") + modeName(h_.state.mode) + ")");
        else if (asked == 0)
            say(std::string("no civilians (performance level ") + perfLevelName(h_.state.perfLevel) + ")");
        else
            say("civilians: " + std::to_string(made) + " of " + std::to_string(asked) + " at work" +
                (made < asked ? " (no logic class for workers yet)" : ""));
        const auto& b = h_.grid.border;
        say("base border: width " + numberToString(b.width) + ", colour " + sim::SimGrid::colourText(b.colourA) +
            (b.shown ? ", shown" : ", hidden"));
        if (h_.world.listeningInput) say("input on");
    }

    Run& run_;
    sim::SimHost& h_;
    const ScenarioPage* page_;
    std::string head_, overlay_;
    std::vector<std::string> parts_;
    std::size_t mark_ = 0;
};

void setPlayer(sim::SimState& state, const Scenario& s) {
    for (int i = 0; i < 2; ++i) state.resourceCapacity[i] = s.capacity[i];
    state.playerName = s.player.name;
    state.playerRank = s.player.rank;
    state.exp = s.player.exp;
    state.expForRankUp = s.player.expForRankUp;
    state.crystals = s.player.crystals;
    state.trophies = s.player.trophies;
    state.freeDrons = s.player.freeDrones;
    state.drons = s.player.drones;
    state.buildingQueueSlots = s.player.queueSlots;
    state.canManageOwnBase = s.player.canManageOwnBase;
    state.canManageOtherBases = s.player.canManageOtherBases;
    state.isDeveloper = s.player.isDeveloper;
    state.guest.id.clear(); // the loaded base is the player's own until a step names another owner
    state.shieldActive = s.shield.has_value();
    state.shieldRemained = s.shield.value_or(0);
    state.tutorialActive = s.tutorialActive;
    state.tutorialStep = s.tutorialStep;
    state.canSkipTutorial = s.tutorialSkip;
    state.buildsWhenBought = true;
}

sim::SimState::SceneObject sceneObject(const Scenario::Object& o) {
    std::optional<sim::SimState::SceneObject::Upgrade> upgrade;
    if (o.upgrade) upgrade = sim::SimState::SceneObject::Upgrade{o.upgrade->time, o.upgrade->left};
    return {o.type, o.cell, o.level, {o.collected, o.capacity, o.perHour, o.boost}, o.entry, upgrade, o.upgradeTime};
}

void setGuest(sim::SimState& state, const Scenario::Guest& g) {
    state.guest.name = g.name;
    state.guest.rank = g.rank;
    state.guest.trophies = g.trophies;
    state.guest.crystals = g.crystals;
    for (int i = 0; i < 2; ++i) {
        state.guest.resources[i] = g.resources[i];
        state.guest.capacity[i] = g.capacity[i];
    }
    for (const auto& o : g.objects) state.guestScene.push_back(sceneObject(o));
}

// The scene's base loaded: through its page when it has one (which asks for its base, or for none), else
// straight through the host's load steps. Answers the objects the logic refused.
int loadBase(Run& run, const Scenario& s, ScenarioPage& page) {
    auto& host = run.host;
    auto& out = run.out;
    if (run.page.empty() && host.pages.page()) {
        out << "the page " << host.pages.page()->id << " closes\n";
        host.pages.leavePage();
    }
    std::string head, overlay;
    if (!run.page.empty()) {
        head = "opening the page " + run.page;
        if (const auto& p = run.pageParams) {
            head += " with the start values " + std::to_string(p->kind) + ", \"" + p->text1 + "\", " +
                    numberToString(p->number1) + ", " + numberToString(p->number2) + ", \"" + p->text2 + "\"";
            host.pages.gotoPageFromScriptWithParam(run.page, 10000, p->kind, p->text1, p->number1, p->number2, p->text2);
        } else {
            host.pages.gotoPageFromScript(run.page, 10000);
        }
        overlay = page.overlay();
        if (run.journal) {
            out << head << "\n";
            if (!overlay.empty()) out << "  loading overlay: " << overlay << "\n";
            out << "  base requested: " << host.scene.requested().value_or("none") << "\n";
            run.printJournal();
        }
    }
    const bool loads = run.page.empty() || host.scene.requested();
    if (!loads) {
        if (!run.journal) out << head << ": " << (overlay.empty() ? "" : "loading overlay: " + overlay + "; ") << "no base requested\n";
    } else {
        const std::string base = "the " + std::string(modeName(s.mode)) + " base (" + counted(static_cast<long long>(s.objects.size()), "object") +
                                 (s.scene.empty() ? "" : " of the saved scene " + s.scene) + ")";
        LoadReport loadReport(run, run.page.empty() ? nullptr : &page,
                              run.journal || head.empty() ? "loading " + base : head + ", which loads " + base, overlay);
        host.scene.onStep = [&loadReport](sim::SimScene::Step step) { loadReport(step); };
        if (run.page.empty()) host.scene.loadBase();
        else host.scene.loadRequested();
        host.scene.onStep = nullptr;
        loadReport.finish();
    }
    int refused = 0;
    for (const auto& c : host.scene.created)
        if (!c.made) ++refused;
    return refused;
}

void runScene(Run& run, const Scenario& s, bool first) {
    auto& host = run.host;
    auto& out = run.out;
    run.scene = &s;
    run.page = s.page;
    run.pageParams.reset();
    const bool newTexts = setUpBase(host, s);
    std::vector<std::unique_ptr<Play>> plays;
    for (const auto& step : s.steps) plays.push_back(step->play());
    for (auto& p : plays) p->setUp(run);

    out << "scenario: " << s.name << "\n";
    out << "map " << s.mapWidth << " x " << s.mapHeight << ", mode " << modeName(s.mode) << ", performance "
        << perfLevelName(s.perfLevel) << ", memory " << perfLevelName(s.memLevel) << "; resources: titan " << grouped(static_cast<double>(s.resources[0])) << "; energy "
        << grouped(static_cast<double>(s.resources[1])) << "; antimatter " << grouped(static_cast<double>(s.resources[2])) << "\n";

    if (first) host.guard("init", [] { init::run(); });
    // the words the logic took at its start, or with the scene before, are not this scene's
    else if (newTexts) host.guard("onLanguageChanged", [] { GameLogic::onLanguageChanged(); });
    run.printJournal();
    ScenarioPage page(host);
    const int refused = loadBase(run, s, page);

    run.frame = 0;
    run.now = 0;
    for (auto& p : plays) p->start(run);
    if (!run.page.empty()) page.changes(run); // what the load showed already
    for (run.frame = 1; run.frame <= s.frames; ++run.frame) {
        for (auto& p : plays) p->beforeFrame(run);
        run.now = run.frame * s.dt; // counted, not summed: a sum drifts from the frame's time
        run.frameMark = host.journal.mark();
        host.frame(s.dt);
        for (auto& p : plays) p->afterFrame(run);
        if (!out) throw ReportError("the report cannot be written");
        if (!run.page.empty()) {
            for (const auto& line : page.changes(run)) out << line << "\n";
            for (const auto& line : page.overlays()) out << run.when() << line << "\n";
            for (const auto& line : page.screens()) out << run.when() << line << "\n";
        }
        run.printJournal();
    }
    if (!run.page.empty())
        for (const auto& line : page.settle(run)) out << line << "\n";
    for (auto& p : plays) p->summary(run);
    out << "ran " << s.frames << " frames (" << run.seconds(run.now) << " s); " << host.world.containers().size()
        << " map objects live, " << refused << " refused\n";
    for (auto& p : plays) p->end(run);
    run.printJournal();
}

} // namespace

bool setUpBase(sim::SimHost& host, const Scenario& s) {
    host.state.mapWidth = s.mapWidth;
    host.state.mapHeight = s.mapHeight;
    host.state.mode = s.mode;
    host.state.perfLevel = s.perfLevel;
    host.state.memLevel = s.memLevel;
    for (int i = 0; i < 3; ++i) host.state.resources[i] = s.resources[i];
    host.state.scene.clear();
    host.state.unitGroups.clear(); // a new base, a new army
    host.state.destroyedPercent = 0;
    host.state.status = 0; // before a battle
    host.state.inBattle = false;
    for (const auto& o : s.objects) {
        host.state.scene.push_back(sceneObject(o));
        // the base's headquarters level is its headquarters'
        if (o.type == "headquarters") host.state.headquartersLevel = o.level;
    }
    setPlayer(host.state, s);
    if (s.guest) setGuest(host.state, *s.guest);
    std::map<std::string, std::string> texts = s.strings;
    texts.insert(Scenario::texts().begin(), Scenario::texts().end()); // the scene's own first
    auto& held = host.localization.strings[host.localization.language];
    if (held == texts) return false;
    held = std::move(texts);
    return true;
}

int runScenario(const Scenario& s, std::ostream& dest, const RunOptions& options) {
    sim::SimHost host;
    if (!options.journal) host.journal.setLimit(kReportJournalLines);
    FoldingOut folding(dest);
    std::ostream out(&folding);
    // the run outlives its scenes: a timer of one scene may fire until the next load drops its world
    Run run{host, out};
    run.ownFolder = options.filesFolder;
    run.journal = options.journal;
    // the folder made for the run's files goes with the run, however it ends
    struct FolderGone {
        const Run& run;
        ~FolderGone() {
            std::error_code ignored;
            if (run.madeFolder) std::filesystem::remove_all(run.ownFolder, ignored);
        }
    } folderGone{run};
    if (s.scenes.empty()) {
        runScene(run, s, true);
    } else {
        out << "journey: " << s.name << ", " << s.scenes.size() << " scenes\n";
        for (std::size_t i = 0; i < s.scenes.size(); ++i) {
            out << "=== scene " << i + 1 << " of " << s.scenes.size() << " ===\n";
            runScene(run, s.scenes[i], i == 0);
        }
    }
    if (!options.saveScene.empty()) saveScene(run, options.saveScene);
    run.printJournal();
    if (run.madeFolder) out << "the files of this run go with its folder " << run.ownFolder << "\n";
    for (const auto& e : host.journal.errors()) out << "host error: " << e << "\n";
    folding.finish();
    if (!dest) throw ReportError("the report cannot be written");
    return host.journal.errors().empty() ? 0 : 1;
}

} // namespace scenario
