#include "sim/Scenario.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimScene.h"
#include "sim/SimSound.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

namespace sim {

using nlohmann::json;

namespace {

const std::string kDefaultScenario = R"json({
  "name": "default",
  "map": {"width": 44, "height": 44},
  "mode": "own",
  "device": {"perf": "med", "mem": "high"},
  "resources": {"titan": 1500, "energy": 1200, "antimatter": 0},
  "objects": [],
  "timers": [
    {"name": "collect reminder", "delay": 1.0},
    {"name": "patrol", "delay": 0.75, "looped": true}
  ],
  "frames": 8,
  "dt": 0.25
})json";

struct Reader {
    std::string source;

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw ScenarioError(source + ": field '" + field + "' " + what);
    }
    const json* opt(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    long long integer(const json& v, const std::string& field) const {
        if (v.is_number_integer()) return v.get<long long>();
        if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())))
            return static_cast<long long>(v.get<double>());
        fail(field, "must be a whole number");
    }
    double number(const json& v, const std::string& field) const {
        if (!v.is_number()) fail(field, "must be a number");
        return v.get<double>();
    }
    std::string text(const json& v, const std::string& field) const {
        if (!v.is_string()) fail(field, "must be a text");
        return v.get<std::string>();
    }
    bool flag(const json& v, const std::string& field) const {
        if (!v.is_boolean()) fail(field, "must be true or false");
        return v.get<bool>();
    }
    const json& object(const json& v, const std::string& field) const {
        if (!v.is_object()) fail(field, "must be an object");
        return v;
    }
    const json& array(const json& v, const std::string& field) const {
        if (!v.is_array()) fail(field, "must be a list");
        return v;
    }
    Vec2 cell(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 2) fail(field, "must be a cell [x, y]");
        return {static_cast<double>(integer(v[0], field + "[0]")), static_cast<double>(integer(v[1], field + "[1]"))};
    }
};

PerfLevel::Level parseLevel(const Reader& r, const std::string& field, const std::string& name) {
    if (name == "low") return PerfLevel::low;
    if (name == "med") return PerfLevel::med;
    if (name == "high") return PerfLevel::high;
    r.fail(field, "must be one of low, med, high (not '" + name + "')");
}

DoruVizu::Mode parseMode(const Reader& r, const std::string& name) {
    if (name == "own") return DoruVizu::modeOwn;
    if (name == "attack") return DoruVizu::modeAttack;
    if (name == "replay") return DoruVizu::modeReplay;
    if (name == "developer") return DoruVizu::modeDeveloper;
    r.fail("mode", "must be one of own, attack, replay, developer (not '" + name + "')");
}

} // namespace

const std::string& Scenario::defaultJson() { return kDefaultScenario; }

const char* perfLevelName(PerfLevel::Level level) {
    switch (level) {
    case PerfLevel::low: return "low";
    case PerfLevel::med: return "med";
    case PerfLevel::high: return "high";
    }
    return "?";
}

const char* modeName(DoruVizu::Mode mode) {
    switch (mode) {
    case DoruVizu::modeOwn: return "own";
    case DoruVizu::modeAttack: return "attack";
    case DoruVizu::modeReplay: return "replay";
    case DoruVizu::modeDeveloper: return "developer";
    default: return "?";
    }
}

Scenario Scenario::parse(const std::string& jsonText, const std::string& source) {
    json j;
    try {
        j = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        throw ScenarioError(source + ": malformed JSON: " + e.what());
    }
    Reader r{source};
    if (!j.is_object()) throw ScenarioError(source + ": a scenario must be a JSON object");

    Scenario s;
    if (auto* v = r.opt(j, "name")) s.name = r.text(*v, "name");
    if (auto* v = r.opt(j, "map")) {
        r.object(*v, "map");
        if (auto* w = r.opt(*v, "width")) s.mapWidth = static_cast<int>(r.integer(*w, "map.width"));
        if (auto* h = r.opt(*v, "height")) s.mapHeight = static_cast<int>(r.integer(*h, "map.height"));
        if (s.mapWidth <= 0 || s.mapWidth > 1000) r.fail("map.width", "must lie between 1 and 1000");
        if (s.mapHeight <= 0 || s.mapHeight > 1000) r.fail("map.height", "must lie between 1 and 1000");
    }
    if (auto* v = r.opt(j, "mode")) s.mode = parseMode(r, r.text(*v, "mode"));
    if (auto* v = r.opt(j, "device")) {
        r.object(*v, "device");
        for (const auto& [key, value] : v->items()) {
            if (key == "perf") s.perfLevel = parseLevel(r, "device.perf", r.text(value, "device.perf"));
            else if (key == "mem") s.memLevel = parseLevel(r, "device.mem", r.text(value, "device.mem"));
            else r.fail("device." + key, "is not a device level (perf, mem)");
        }
    }
    if (auto* v = r.opt(j, "resources")) {
        r.object(*v, "resources");
        const char* names[3] = {"titan", "energy", "antimatter"};
        for (const auto& [key, value] : v->items()) {
            int index = -1;
            for (int i = 0; i < 3; ++i)
                if (key == names[i]) index = i;
            if (index < 0) r.fail("resources." + key, "is not a resource (titan, energy, antimatter)");
            s.resources[index] = r.integer(value, "resources." + key);
        }
    }
    if (auto* v = r.opt(j, "objects")) {
        r.array(*v, "objects");
        const auto& typeNames = ObjectManager::typeNames();
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string field = "objects[" + std::to_string(i) + "]";
            const json& o = r.object((*v)[i], field);
            Object obj;
            auto* type = r.opt(o, "type");
            if (!type) r.fail(field + ".type", "is missing");
            obj.type = r.text(*type, field + ".type");
            if (std::find(typeNames.begin(), typeNames.end(), obj.type) == typeNames.end())
                r.fail(field + ".type", "names no object type: '" + obj.type + "'");
            if (!SimTables::get().recordType(obj.type))
                r.fail(field + ".type", "is not a building, debris or decoration: '" + obj.type + "'");
            if (auto* c = r.opt(o, "cell")) obj.cell = r.cell(*c, field + ".cell");
            if (auto* l = r.opt(o, "level")) {
                obj.level = static_cast<int>(r.integer(*l, field + ".level"));
                if (obj.level < 0 || obj.level > 100) r.fail(field + ".level", "must lie between 0 and 100");
            }
            s.objects.push_back(obj);
        }
    }
    if (auto* v = r.opt(j, "timers")) {
        r.array(*v, "timers");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string field = "timers[" + std::to_string(i) + "]";
            const json& o = r.object((*v)[i], field);
            Timer t;
            if (auto* n = r.opt(o, "name")) t.name = r.text(*n, field + ".name");
            else t.name = "timer " + std::to_string(i + 1);
            if (auto* d = r.opt(o, "delay")) t.delay = r.number(*d, field + ".delay");
            if (auto* l = r.opt(o, "looped")) t.looped = r.flag(*l, field + ".looped");
            s.timers.push_back(t);
        }
    }
    if (auto* v = r.opt(j, "frames")) {
        s.frames = static_cast<int>(r.integer(*v, "frames"));
        if (s.frames < 0 || s.frames > 1'000'000) r.fail("frames", "must lie between 0 and 1000000");
    }
    if (auto* v = r.opt(j, "dt")) {
        s.dt = r.number(*v, "dt");
        if (!(s.dt > 0 && s.dt <= 10)) r.fail("dt", "must lie above 0 and at most 10");
    }
    return s;
}

Scenario Scenario::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError("cannot read scenario '" + path + "'");
    std::string text;
    char chunk[1 << 14];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // a folder opens, then fails on the first read
    if (in.bad()) throw ScenarioError("cannot read scenario '" + path + "'");
    return parse(text, path);
}

namespace {

std::optional<std::string> firstSince(const Journal& j, std::size_t mark, std::string_view prefix) {
    for (const auto& line : j.since(mark))
        if (std::string_view(line).starts_with(prefix)) return line;
    return std::nullopt;
}

// What the player sees of each step of the scene load, in plain lines.
class LoadReport {
public:
    LoadReport(SimHost& host, std::ostream& out) : h_(host), out_(out) {}

    void operator()(SimScene::Step step) {
        const auto& j = h_.journal;
        switch (step) {
        case SimScene::Step::none: break;
        case SimScene::Step::unloadAndPreload:
            if (auto e = firstSince(j, mark_, "error: scriptUnloadUnneededAndLoad"))
                out_ << "  resources not loaded: " << e->substr(e->find(": ", 7) + 2) << "\n";
            else
                out_ << "  resources: " << j.count("resource_loader_add(", mark_) << " textures and "
                     << j.count("GameSoundTemplate_preloadByName", mark_) << " sounds queued, loading\n";
            break;
        case SimScene::Step::progress:
            for (double p : h_.scene.progress) out_ << "  loading " << numberToString(p) << "%\n";
            break;
        case SimScene::Step::resourcesLoaded: out_ << "  resources loaded\n"; break;
        case SimScene::Step::objectsCreated:
            for (const auto& c : h_.scene.created)
                out_ << "  " << (c.made ? "created " : "refused ") << c.record->typeName << " at "
                     << c.record->cell.toString() << ", level " << c.record->level
                     << (c.made ? "" : ": no logic class for this type yet") << "\n";
            break;
        case SimScene::Step::afterSceneLoaded: out_ << "  scene loaded\nnext frame:\n"; break;
        case SimScene::Step::followUp: followUp(); break;
        }
        mark_ = j.mark();
    }

private:
    void followUp() {
        const auto& j = h_.journal;
        out_ << "  music: " << h_.music.playing << (h_.music.repeating ? ", repeating" : "") << "\n";
        if (j.count("startPreview", mark_)) out_ << "  battle preview\n";
        if (j.count("setupReplayListener", mark_)) out_ << "  replay playing\n";
        if (j.count("setCameraPos", mark_))
            out_ << "  camera on the headquarters at " << h_.state.cameraPos.toString() << "\n";
        else
            out_ << "  camera stays at " << h_.state.cameraPos.toString() << "\n";
        const std::size_t asked = j.count("createGameObject(\"civilian_", mark_);
        std::size_t made = 0;
        for (const char* t : {"civilian_0", "civilian_1", "civilian_2", "civilian_3"}) made += h_.world.count(t);
        if (asked == 0)
            out_ << "  no civilians (performance level " << perfLevelName(h_.state.perfLevel) << ")\n";
        else
            out_ << "  civilians: " << made << " of " << asked << " at work"
                 << (made < asked ? " (no logic class for workers yet)" : "") << "\n";
        const auto& b = h_.grid.border;
        out_ << "  base border: width " << numberToString(b.width) << ", colour " << SimGrid::colourText(b.colourA)
             << (b.shown ? ", shown" : ", hidden") << "\n";
        if (h_.world.listeningInput) out_ << "  input on\n";
    }

    SimHost& h_;
    std::ostream& out_;
    std::size_t mark_ = 0;
};

} // namespace

int runScenario(const Scenario& s, std::ostream& out, const RunOptions& options) {
    SimHost host;
    host.state.mapWidth = s.mapWidth;
    host.state.mapHeight = s.mapHeight;
    host.state.mode = s.mode;
    host.state.perfLevel = s.perfLevel;
    host.state.memLevel = s.memLevel;
    for (int i = 0; i < 3; ++i) host.state.resources[i] = s.resources[i];
    for (const auto& o : s.objects) host.state.scene.push_back({o.type, o.cell, o.level});

    out << "scenario: " << s.name << "\n";
    out << "map " << s.mapWidth << " x " << s.mapHeight << ", mode " << modeName(s.mode) << ", performance "
        << perfLevelName(s.perfLevel) << ", memory " << perfLevelName(s.memLevel) << "\n";
    out << "resources: titan " << s.resources[0] << ", energy " << s.resources[1] << ", antimatter "
        << s.resources[2] << "\n";

    host.guard("init", [] { init::run(); });

    out << "loading the " << modeName(s.mode) << " base (" << s.objects.size() << " objects)\n";
    LoadReport loadReport(host, out);
    host.scene.onStep = [&loadReport](SimScene::Step step) { loadReport(step); };
    host.scene.loadBase();
    host.scene.onStep = nullptr;
    int refused = 0;
    for (const auto& c : host.scene.created)
        if (!c.made) ++refused;

    double now = 0;
    int frame = 0;
    for (const auto& t : s.timers) {
        const std::string name = t.name;
        auto report = [&out, &frame, &now, name, fired = 0]() mutable {
            out << "frame " << frame << " (" << numberToString(now) << " s): timer " << name
                << (fired++ ? " fired again" : " fired") << "\n";
        };
        host.guard("createScriptTimer", [&] { exports::createScriptTimer(t.delay, t.looped, report); });
        out << "timer " << name << " set for " << numberToString(t.delay) << " s"
            << (t.looped ? ", repeating" : "") << "\n";
    }

    for (frame = 1; frame <= s.frames; ++frame) {
        now += s.dt;
        host.frame(s.dt);
    }
    out << "ran " << s.frames << " frames (" << numberToString(now) << " s); " << host.world.containers().size()
        << " map objects live, " << refused << " refused\n";

    for (const auto& e : host.journal.errors()) out << "host error: " << e << "\n";
    if (options.journal) {
        out << "--- journal ---\n" << host.journal.dump();
    }
    return 0;
}

} // namespace sim
