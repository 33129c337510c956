// The reading of a scenario: a scene's setting field by field, then its steps, each by the row of its kind;
// a journey scene by scene.

#include "scenario/Scenario.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Placement.h"
#include "sim/ReadFile.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"

using namespace starbase;

namespace scenario {

// Asked of a host of its own: a page the host would open without a screen would load nothing.
bool isScreen(const std::string& id) {
    // The probe is declared before the question and lives until the return, so the screen is asked
    // for while this host stands. The answer is just whether one came back.
    sim::SimHost probe;
    return exports::createScreen(id) != nullptr;
}

// A const at namespace scope is private to its file unless it says extern, so without the word
// these two would be new, uninitialised constants here and not the texts that defaultJson and
// Scenario::texts read.
extern const std::string_view kDefaultJourneyJson;
extern const std::string_view kTextsJson;

using nlohmann::json;
using sim::escaped;

namespace {

// What one scenario may hold: the largest base fits many times over.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
// Counted for each list on its own: the scene's objects and the guest's may each reach it.
constexpr std::size_t kMaxObjects = 10'000;

// The bound of both "upgradeTime" and the whole time of a running upgrade; the time left is
// bounded by that whole time instead.
constexpr double kMaxUpgradeSeconds = 1e9;
constexpr int kMaxQueueSlots = 100; // the builder queue's slots

// For amounts limited by their type alone: in parseNamed this leaves "not negative" as the working
// rule.
constexpr long long kMost = std::numeric_limits<long long>::max();

// The field is passed in because "device.perf" and "device.mem" share these names. Nothing is
// returned after r.fail, so this code relies on fail not coming back.
PerfLevel::Level parseLevel(const Reader& r, const std::string& field, const std::string& name) {
    if (name == "low") return PerfLevel::low;
    if (name == "med") return PerfLevel::med;
    if (name == "high") return PerfLevel::high;
    r.fail(field, "must be one of low, med, high (not '" + escaped(name) + "')");
}

// The inverse of modeName: the words must stay the same in both, or the report would name a mode
// by a word the scenario cannot use.
DoruVizu::Mode parseMode(const Reader& r, const std::string& name) {
    if (name == "own") return DoruVizu::modeOwn;
    if (name == "attack") return DoruVizu::modeAttack;
    if (name == "replay") return DoruVizu::modeReplay;
    if (name == "developer") return DoruVizu::modeDeveloper;
    r.fail("mode", "must be one of own, attack, replay, developer (not '" + escaped(name) + "')");
}

// A mine's or storage's figures: none, or a number in range.
void readResources(const Reader& r, const json& o, const std::string& field, Scenario::Object& obj) {
    constexpr double kMostFigure = 1e12;
    // An absent figure stays nullopt, which is not the same as 0: {"collected": 0} gives 0, while
    // {} leaves the object without a figure of its own.
    auto figure = [&](const char* key, double least) -> std::optional<double> {
        auto* v = r.opt(o, key);
        if (!v) return std::nullopt;
        const double d = r.number(*v, field + "." + key);
        // Asked as "not inside the range" and not as "below or above", so that a value that
        // compares false with everything, a NaN, is refused too.
        if (!(d >= least && d <= kMostFigure))
            r.fail(field + "." + key, "must lie between " + numberToString(least) + " and " + numberToString(kMostFigure));
        return d;
    };
    obj.collected = figure("collected", 0);
    obj.capacity = figure("capacity", 0);
    obj.perHour = figure("perHour", 0);
    // The one figure that starts at 1: a boost of 0.5 is refused, and 1 is the least that can be
    // given.
    obj.boost = figure("boost", 1);
}

// An upgrade running at the load: {"time": seconds, "left": seconds}, the time left within the whole;
// and the time of an upgrade started later, "upgradeTime": seconds.
void readUpgrade(const Reader& r, const json& o, const std::string& field, Scenario::Object& obj) {
    // Read before "upgrade", because the function returns early when no upgrade is running and
    // would otherwise lose this time. The two are independent, and an object may carry both. Here
    // 0 is refused, while a running upgrade may have a time of 0.
    if (auto* t = r.opt(o, "upgradeTime")) {
        const double d = r.number(*t, field + ".upgradeTime");
        if (!(d > 0 && d <= kMaxUpgradeSeconds))
            r.fail(field + ".upgradeTime", "must lie above 0 and at most " + numberToString(kMaxUpgradeSeconds));
        obj.upgradeTime = d;
    }
    auto* v = r.opt(o, "upgrade");
    if (!v) return;
    const std::string name = field + ".upgrade";
    r.object(*v, name);
    r.only(*v, name, "an upgrade", {"time", "left"});
    auto seconds = [&](const char* key, double most) {
        auto* f = r.opt(*v, key);
        if (!f) r.fail(name + "." + key, "is missing");
        const double d = r.number(*f, name + "." + key);
        if (!(d >= 0 && d <= most)) r.fail(name + "." + key, "must lie between 0 and " + numberToString(most));
        return d;
    };
    // The whole time must be read first, since it is the upper bound of the time left. With
    // "time": 600, a "left" of 600 is an upgrade just begun, 0 is one due at once, and 700 is
    // refused.
    Scenario::Object::Upgrade u;
    u.time = seconds("time", kMaxUpgradeSeconds);
    u.left = seconds("left", u.time);
    obj.upgrade = u;
}

// Serves both "objects" and "guest.objects"; the name given leads each message. It works in two
// passes: each object is checked alone, then all of them together for their places. The map's size
// must already be in s, as cells are checked against it.
std::vector<Scenario::Object> parseObjects(const Reader& r, const json& v, const std::string& name, const Scenario& s) {
    r.array(v, name);
    if (v.size() > kMaxObjects) r.fail(name, "holds more than " + std::to_string(kMaxObjects) + " objects");
    const auto& typeNames = ObjectManager::typeNames();
    std::vector<Scenario::Object> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string field = name + "[" + std::to_string(i) + "]";
        const json& o = r.object(v[i], field);
        r.only(o, field, "an object", {"type", "cell", "level", "collected", "capacity", "perHour", "boost", "upgrade", "upgradeTime"});
        Scenario::Object obj;
        auto* type = r.opt(o, "type");
        if (!type) r.fail(field + ".type", "is missing");
        obj.type = r.text(*type, field + ".type");
        // Two checks with two answers: first whether the name is a type at all, then whether that
        // type is one a scene can hold. A misspelt name is thus told apart from a real type that
        // has no place in a base.
        if (std::find(typeNames.begin(), typeNames.end(), obj.type) == typeNames.end())
            r.fail(field + ".type", "names no object type: '" + escaped(obj.type) + "'");
        if (!sim::SimTables::get().recordType(obj.type))
            r.fail(field + ".type", "is not a building, debris or decoration: '" + escaped(obj.type) + "'");
        if (auto* c = r.opt(o, "cell")) obj.cell = r.cell(*c, field + ".cell", s.mapWidth, s.mapHeight);
        // a wall stands on the grid of big cells: one between them would be set down elsewhere
        if (obj.type == "wall" && (static_cast<int>(obj.cell.x) % 2 || static_cast<int>(obj.cell.y) % 2))
            r.fail(field + ".cell", "must lie on the walls' grid of big cells (even x and y), not at " + obj.cell.toString());
        // The highest level depends on the type, so this has to come after the type is known to be
        // a real one. Without the field the object keeps its default level.
        if (auto* l = r.opt(o, "level")) obj.level = r.smallInteger(*l, field + ".level", 0, lastLevel(obj.type));
        readResources(r, o, field, obj);
        readUpgrade(r, o, field, obj);
        out.push_back(obj);
    }
    // the rule a saved scene is read by, so that the base this one saves loads again
    std::vector<sim::Placed> placed;
    // Filled in the order of out, so that the index in a fault names the same object in both
    // lists.
    placed.reserve(out.size());
    for (const auto& obj : out) placed.push_back({obj.type, obj.cell});
    // Handed to the check so that its text can name objects as the scenario's writer knows them,
    // "objects[3]" or "guest.objects[3]".
    const auto nameOf = [&](std::size_t i) { return name + "[" + std::to_string(i) + "]"; };
    if (auto fault = sim::placementFault(placed, s.mapWidth, s.mapHeight, nameOf)) {
        const auto& obj = out[fault->index];
        r.fail(nameOf(fault->index) + ".cell", obj.cell.toString() + ": the " + obj.type + " " + fault->what);
    }
    return out;
}

// The message for "shield" spells this figure out in full, so the two have to change together.
constexpr double kMaxShieldSeconds = 1e9;
constexpr std::size_t kMaxStrings = 1'000;

// Values by name, into the slots of a table: {"titan": 5, "energy": 7}.
template <std::size_t N>
void parseNamed(const Reader& r, const json& v, const std::string& field, const char* const (&names)[N],
                long long (&values)[N], const std::string& what) {
    // Names and values share the one N, so tables of different lengths do not compile. Slots whose
    // name is not given keep what they held: with the names titan and energy, {"energy": 7} sets
    // values[1] to 7 and leaves values[0] alone.
    r.object(v, field);
    for (const auto& [key, value] : v.items()) {
        // N is one past the last slot and stands for "not found"; it must be ruled out before
        // values is indexed.
        std::size_t index = N;
        for (std::size_t i = 0; i < N; ++i)
            if (key == names[i]) index = i;
        if (index == N) r.fail(field + "." + escaped(key), what);
        values[index] = r.integer(value, field + "." + key, 0, kMost);
    }
}

// The guest's objects are checked against the map of s, so the map has to be read before. The
// guest is built aside and put into s at the end; even an empty {} makes a guest, and setUpBase
// then writes its defaults to the host.
void parseGuest(const Reader& r, const json& v, Scenario& s) {
    r.object(v, "guest");
    Scenario::Guest g;
    for (const auto& [key, value] : v.items()) {
        const std::string field = "guest." + escaped(key);
        auto figure = [&](const json& f) { return r.smallInteger(f, field, 0, kMaxFigure); };
        if (key == "id") g.id = r.text(value, field);
        else if (key == "name") g.name = r.text(value, field);
        else if (key == "rank") g.rank = figure(value);
        else if (key == "trophies") g.trophies = figure(value);
        else if (key == "crystals") g.crystals = figure(value);
        else if (key == "resources") {
            const char* const names[2] = {"titan", "energy"};
            parseNamed(r, value, "guest.resources", names, g.resources, "is not a resource (titan, energy)");
        } else if (key == "capacity") {
            const char* const names[2] = {"titan", "energy"};
            parseNamed(r, value, "guest.capacity", names, g.capacity, "is not a storage capacity (titan, energy)");
        } else if (key == "objects") {
            g.objects = parseObjects(r, value, "guest.objects", s);
        } else {
            r.fail(field, "is not a guest field (id, name, rank, trophies, crystals, resources, capacity, objects)");
        }
    }
    s.guest = std::move(g);
}

// Writes straight into p, so a field that is not given keeps its default.
void parsePlayer(const Reader& r, const json& v, Scenario::Player& p) {
    r.object(v, "player");
    for (const auto& [key, value] : v.items()) {
        const std::string field = "player." + escaped(key);
        auto figure = [&](const json& f, const std::string& name) { return r.smallInteger(f, name, 0, kMaxFigure); };
        if (key == "name") p.name = r.text(value, field);
        else if (key == "rank") p.rank = figure(value, field);
        else if (key == "exp") p.exp = figure(value, field);
        else if (key == "expForRankUp") p.expForRankUp = figure(value, field);
        else if (key == "crystals") p.crystals = figure(value, field);
        else if (key == "trophies") p.trophies = figure(value, field);
        else if (key == "canManageOwnBase") p.canManageOwnBase = r.flag(value, field);
        else if (key == "canManageOtherBases") p.canManageOtherBases = r.flag(value, field);
        else if (key == "isDeveloper") p.isDeveloper = r.flag(value, field);
        else if (key == "drones") {
            // The order is fixed, free first: [2, 5] means 2 free drones of 5. A single number or
            // a longer list is refused before value[0] and value[1] are touched.
            if (!value.is_array() || value.size() != 2) r.fail(field, "must be [free, all]");
            p.freeDrones = figure(value[0], field + "[0]");
            p.drones = figure(value[1], field + "[1]");
        } else if (key == "queueSlots") {
            p.queueSlots = r.smallInteger(value, field, 0, kMaxQueueSlots);
        } else {
            r.fail(field, "is not a player field (name, rank, exp, expForRankUp, crystals, trophies, drones, queueSlots, "
                          "canManageOwnBase, canManageOtherBases, isDeveloper)");
        }
    }
}

// A row's keys may hold null entries. They are skipped before the comparison, because comparing a
// string_view with a null pointer is undefined.
bool owns(const StepKind& kind, std::string_view key) {
    return std::any_of(kind.keys.begin(), kind.keys.end(), [&](const char* k) { return k && key == k; });
}

// The actions: each entry a frame and one kind of action, read by its row.
void readActions(const Reader& r, const json& v, const std::string& folder, Scenario& s) {
    constexpr std::size_t kMaxActions = 1'000;
    r.array(v, "actions");
    if (v.size() > kMaxActions) r.fail("actions", "holds more than " + std::to_string(kMaxActions) + " actions");
    // The kinds that may stand in an action, in the order of stepKinds(). The lists of allowed
    // keys and of names for messages are built from them, so a new row of this place is taken up
    // here without further change.
    std::vector<const StepKind*> kinds;
    std::string listed;
    for (const StepKind* k : stepKinds())
        if (k->place == StepKind::action) kinds.push_back(k);
    // Joins the kinds as a sentence would: one stands alone, two become "a or b", three become "a,
    // b or c".
    for (std::size_t i = 0; i < kinds.size(); ++i)
        listed += std::string(i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i]->what;
    // Every key that some action may hold: the frame, the kinds' names, then their further keys,
    // each once. The comparison goes through string_view because == on two const char* would
    // compare addresses and not words. This list refuses unknown keys; whether a key suits the
    // kind of its action is asked further down.
    std::vector<const char*> actionKeys = {"frame"};
    for (const StepKind* k : kinds) actionKeys.push_back(k->name);
    for (const StepKind* k : kinds)
        for (const char* key : k->keys)
            if (key && std::none_of(actionKeys.begin(), actionKeys.end(), [&](const char* a) { return std::string_view(a) == key; }))
                actionKeys.push_back(key);
    // Steps of fields and watches may already stand in s, so the actions' own numbers are counted
    // from here. With 2 steps before them, steps[2] is reported as "actions[0]".
    const std::size_t first = s.steps.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string field = "actions[" + std::to_string(i) + "]";
        const json& a = r.object(v[i], field);
        r.only(a, field, "an action", actionKeys);
        auto* frame = r.opt(a, "frame");
        if (!frame) r.fail(field + ".frame", "is missing");
        const int at = frameOf(r, frame, field + ".frame", s);
        const StepKind* kind = nullptr;
        // Counts the kinds instead of stopping at the first, so that an action naming none and an
        // action naming two are both refused. kind is used only once the count is known to be 1.
        int given = 0;
        for (const StepKind* k : kinds)
            if (r.opt(a, k->name)) {
                kind = k;
                ++given;
            }
        if (given != 1) r.fail(field, "must hold one of " + listed);
        // The step is used without a test for null: the reader of an action's row must return one.
        // That differs from readSteps, where a reader may answer that there is nothing to play.
        auto step = kind->read(Field{r, *r.opt(a, kind->name), a, field + "." + kind->name, field, s, folder, at});
        // a key of another kind's action is a mistake, not a note
        for (const StepKind* k : kinds)
            for (const char* key : k->keys)
                if (key && k != kind && !owns(*kind, key) && r.opt(a, key))
                    r.fail(field + "." + key, std::string("belongs to ") + k->what);
        step->kind = kind;
        s.steps.push_back(std::move(step));
    }
    // Checked only after all actions are read, so that a check given s finds every action in it,
    // also those written later in the list.
    for (std::size_t i = first; i < s.steps.size(); ++i)
        s.steps[i]->check(r, "actions[" + std::to_string(i - first) + "]", s);
}

// The steps of the scene's fields and its watches, each read by its row; the actions where their rows stand.
void readSteps(const Reader& r, const json& j, const std::string& folder, Scenario& s) {
    // The steps come out in the order of stepKinds(), not in the order of the JSON, and runScene
    // goes through them in that order in each phase of a frame. All actions are read at the first
    // action row, in the order they were written; the other action rows are then passed over.
    bool actionsRead = false;
    for (const StepKind* kind : stepKinds()) {
        if (kind->place == StepKind::action) {
            if (actionsRead) continue;
            actionsRead = true;
            if (auto* v = r.opt(j, "actions")) readActions(r, *v, folder, s);
            continue;
        }
        // A watch has no field of its own name to look up, so it is always asked and gets the
        // whole scene object, with an empty field name. It answers null when the scene gives it
        // nothing to do, which is why the step is tested below.
        const json* v = kind->place == StepKind::watch ? &j : r.opt(j, kind->name);
        if (!v) continue;
        auto step = kind->read(Field{r, *v, j, kind->place == StepKind::watch ? "" : kind->name, "", s, folder, 0});
        if (!step) continue;
        step->kind = kind;
        s.steps.push_back(std::move(step));
    }
}

// The fields of a scene: its setting's, and those of the kinds of step that stand in the scene.
std::vector<const char*> sceneKeys() {
    // readScenario refuses any key that is not here, so a new setting must be added to this list
    // as well as read there. Field kinds add themselves from their rows; the names of actions stay
    // out, since they belong inside "actions".
    std::vector<const char*> keys = {"name", "map", "mode", "device", "resources", "capacity", "player", "shield",
                                     "tutorial", "page", "strings", "objects", "scene", "frames", "dt", "guest",
                                     "profile", "actions"};
    for (const StepKind* kind : stepKinds())
        if (kind->place == StepKind::field) keys.push_back(kind->name);
    return keys;
}

// Declared ahead because readJourney reads each of its scenes through it.
Scenario readScenario(const Reader& r, const json& j, const std::string& folder);

// A journey: scenes played one after another on one host. A replay scene without a base of its own
// replays the base of the attack scene before it, whose battle the host recorded.
Scenario readJourney(const Reader& r, const json& j, const std::string& folder) {
    constexpr std::size_t kMaxScenes = 20;
    Scenario s;
    // Serves only to choose the message: "map" beside "scenes" is told to move into a scene, while
    // an unknown word is told that it is no journey field.
    const auto inScene = sceneKeys();
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (key == "name" || key == "scenes") continue;
        if (std::any_of(inScene.begin(), inScene.end(), [&](const char* k) { return key == k; }))
            r.fail(escaped(key), "belongs to a scene of the journey");
        r.fail(escaped(key), "is not a journey field (name, scenes)");
    }
    if (auto* v = r.opt(j, "name")) s.name = r.text(*v, "name");
    // The const [] of the JSON library must not be asked for a key that is absent. Scenario::parse
    // comes here only after it has found "scenes".
    const json& list = r.array(j["scenes"], "scenes");
    if (list.empty() || list.size() > kMaxScenes) r.fail("scenes", "must hold 1 to " + std::to_string(kMaxScenes) + " scenes");
    // The index in s.scenes of the latest attack scene. Scenes of other modes leave it as it is,
    // so attack, own, replay is a valid order, and two replays may follow one attack.
    std::optional<std::size_t> lastAttack;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "scene " + std::to_string(i + 1); // as the report counts them
        const json& scene = r.object(list[i], field);
        // The scene's number goes into the source, so that every message from inside the scene
        // says which one it means without readScenario knowing about journeys.
        const Reader inIt{r.source + ": " + field};
        // readScenario would refuse the key as unknown anyway; asked here first, it gets a message
        // that says why.
        if (r.opt(scene, "scenes")) inIt.fail("scenes", "cannot hold scenes of its own");
        Scenario one = readScenario(inIt, scene, folder);
        if (one.mode == DoruVizu::modeReplay) {
            if (!lastAttack) inIt.fail("mode", "a replay follows the attack scene it replays");
            // Asks whether the fields are given, not whether the base is empty: a replay scene
            // with "objects": [] keeps its empty base and borrows nothing.
            if (!r.opt(scene, "objects") && !r.opt(scene, "scene")) one.objects = s.scenes[*lastAttack].objects;
        }
        // Taken before the push, when the size is still the index this scene is about to get: the
        // third scene gets 2. It also has to come before one is moved from.
        if (one.mode == DoruVizu::modeAttack) lastAttack = s.scenes.size();
        s.scenes.push_back(std::move(one));
    }
    return s;
}

// The objects of the saved scene the scenario names, in place of its own.
void readSavedScene(const Reader& r, const json& v, const std::string& folder, Scenario& s) {
    // s.scene keeps the name as it was given, for the report; only the path is resolved. From the
    // folder "runs", "base.x" is read as "runs/base.x". An absolute name, or any name when no
    // folder is known, is used as it stands.
    s.scene = r.fileName(v, "scene");
    const std::filesystem::path named(s.scene);
    const std::string path = named.is_relative() && !folder.empty() ? (std::filesystem::path(folder) / named).string() : s.scene;
    std::vector<sim::SavedObject> saved;
    // A fault of the saved file is turned into one of the scenario, so that the message names both
    // the scenario's field and the file behind it.
    try {
        saved = sim::loadSceneFile(path, s.mapWidth, s.mapHeight);
    } catch (const sim::SceneError& e) {
        r.fail("scene", "'" + escaped(s.scene) + "': " + e.what());
    }
    for (auto& o : saved) {
        Scenario::Object obj;
        obj.type = o.type;
        obj.cell = o.cell;
        obj.level = o.level;
        // The saved entry travels with the object, and sceneObject hands it on to the host. The
        // other figures, such as an upgrade, are not set apart from it here.
        obj.entry = std::move(o.entry);
        s.objects.push_back(std::move(obj));
    }
}

Scenario readScenario(const Reader& r, const json& j, const std::string& folder) {
    Scenario s;
    r.only(j, "", "a scene", sceneKeys());
    if (auto* v = r.opt(j, "name")) s.name = r.text(*v, "name");
    // Read before the objects, the saved scene and the guest, all of which are checked against
    // this size. Moving it below them would check them against the default map.
    if (auto* v = r.opt(j, "map")) {
        r.object(*v, "map");
        r.only(*v, "map", "a map", {"width", "height"});
        if (auto* w = r.opt(*v, "width")) s.mapWidth = r.smallInteger(*w, "map.width", 1, 1000);
        if (auto* h = r.opt(*v, "height")) s.mapHeight = r.smallInteger(*h, "map.height", 1, 1000);
    }
    if (auto* v = r.opt(j, "mode")) s.mode = parseMode(r, r.text(*v, "mode"));
    if (auto* v = r.opt(j, "device")) {
        r.object(*v, "device");
        for (const auto& [key, value] : v->items()) {
            if (key == "perf") s.perfLevel = parseLevel(r, "device.perf", r.text(value, "device.perf"));
            else if (key == "mem") s.memLevel = parseLevel(r, "device.mem", r.text(value, "device.mem"));
            else r.fail("device." + escaped(key), "is not a device level (perf, mem)");
        }
    }
    if (auto* v = r.opt(j, "resources")) {
        const char* const names[3] = {"titan", "energy", "antimatter"};
        parseNamed(r, *v, "resources", names, s.resources, "is not a resource (titan, energy, antimatter)");
    }
    if (auto* v = r.opt(j, "capacity")) {
        const char* const names[2] = {"titan", "energy"};
        parseNamed(r, *v, "capacity", names, s.capacity, "is not a storage capacity (titan, energy)");
    }
    if (auto* v = r.opt(j, "player")) parsePlayer(r, *v, s.player);
    // No shield and a shield of 0 seconds are different: setPlayer makes the shield active
    // whenever the field is given, so "shield": 0 starts an active one with nothing left.
    if (auto* v = r.opt(j, "shield")) {
        s.shield = r.number(*v, "shield");
        if (!(*s.shield >= 0 && *s.shield <= kMaxShieldSeconds)) r.fail("shield", "must lie between 0 and 1000000000 seconds");
    }
    if (auto* v = r.opt(j, "tutorial")) {
        r.object(*v, "tutorial");
        r.only(*v, "tutorial", "a tutorial", {"active", "step", "skip"});
        if (auto* a = r.opt(*v, "active")) s.tutorialActive = r.flag(*a, "tutorial.active");
        if (auto* st = r.opt(*v, "step")) s.tutorialStep = r.smallInteger(*st, "tutorial.step", 0, kMaxFigure);
        if (auto* sk = r.opt(*v, "skip")) s.tutorialSkip = r.flag(*sk, "tutorial.skip");
    }
    // Checked already at the reading, so a mistyped page stops the scenario before any scene is
    // played. Without the field the page stays empty, and loadBase then loads the base straight
    // through the host.
    if (auto* v = r.opt(j, "page")) {
        s.page = r.text(*v, "page");
        if (!isScreen(s.page)) r.fail("page", "names no page: '" + escaped(s.page) + "'");
    }
    if (auto* v = r.opt(j, "strings")) {
        r.object(*v, "strings");
        if (v->size() > kMaxStrings) r.fail("strings", "holds more than " + std::to_string(kMaxStrings) + " texts");
        // These win over the common texts: setUpBase starts from them and inserts from
        // Scenario::texts() only the keys still absent.
        for (const auto& [key, value] : v->items()) s.strings[key] = r.text(value, "strings." + escaped(key));
    }
    if (auto* v = r.opt(j, "objects")) s.objects = parseObjects(r, *v, "objects", s);
    // Because "objects" beside it is refused, s.objects is empty when the saved ones are appended,
    // and a base never mixes the two.
    if (auto* v = r.opt(j, "scene")) {
        if (r.opt(j, "objects")) r.fail("scene", "cannot stand beside 'objects': the base comes from one of them");
        readSavedScene(r, *v, folder, s);
    }
    if (auto* v = r.opt(j, "frames")) {
        // 0 is allowed: the base is loaded and reported, and the frame loop does not run at all.
        s.frames = r.smallInteger(*v, "frames", 0, 1'000'000);
    }
    // The time of a frame is its number times dt, so at the limits, 1,000,000 frames of 10 s, a
    // run ends at 10,000,000 s.
    if (auto* v = r.opt(j, "dt")) {
        s.dt = r.number(*v, "dt");
        if (!(s.dt > 0 && s.dt <= 10)) r.fail("dt", "must lie above 0 and at most 10");
    }
    if (auto* v = r.opt(j, "guest")) parseGuest(r, *v, s);
    // saving replaces the file: like the scene's save, it is named beside the scenario and nowhere else
    if (auto* v = r.opt(j, "profile")) s.profile = bareFileName(r, *v, "profile");
    s.folder = folder;
    // Last on purpose: the readers of the steps are given s, and by now it holds the scene's whole
    // setting, the map, the frames and the folder included.
    readSteps(r, j, folder, s);
    return s;
}

} // namespace

// The string is made at the first call and lives to the end of the program, so the reference may
// be kept.
const std::string& Scenario::defaultJson() {
    static const std::string text(kDefaultJourneyJson);
    return text;
}

// Parsed once and shared. setUpBase takes begin() and end() from two separate calls, which is
// valid only because both return the same table; returning a copy would break it.
const std::map<std::string, std::string>& Scenario::texts() {
    static const std::map<std::string, std::string> table = json::parse(kTextsJson).get<std::map<std::string, std::string>>();
    return table;
}

const char* perfLevelName(PerfLevel::Level level) {
    switch (level) {
    case PerfLevel::low: return "low";
    case PerfLevel::med: return "med";
    case PerfLevel::high: return "high";
    }
    return "?";
}

// The mode has values beyond these four, or may get them: they are printed as "?" and cannot come
// from parseMode.
const char* modeName(DoruVizu::Mode mode) {
    switch (mode) {
    case DoruVizu::modeOwn: return "own";
    case DoruVizu::modeAttack: return "attack";
    case DoruVizu::modeReplay: return "replay";
    case DoruVizu::modeDeveloper: return "developer";
    default: return "?";
    }
}

Scenario Scenario::parse(const std::string& jsonText, const std::string& source, const std::string& folder) {
    // The source is often a path, so it is escaped once here and every message can use it as it
    // is.
    const Reader r{escaped(source)};
    json j;
    // a key given twice in one object is refused as a typo is: the reader would take the last silently
    std::vector<std::set<std::string>> keys;
    // keys holds one set for each object still open, so a name counts as repeated only within its
    // own object: {"a": {"x": 1}, "b": {"x": 2}} passes, {"a": 1, "a": 2} sets this to "a". Only
    // the first repeat is kept. In the test below the insert must come before repeated.empty(), or
    // later keys would not be entered. The callback returns true throughout, since false would
    // drop the value from the result.
    std::string repeated;
    const json::parser_callback_t noRepeats = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        else if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        else if (event == json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
                 repeated.empty())
            repeated = parsed.get<std::string>();
        return true;
    };
    // out_of_range derives from json::exception, so it has to be caught first or its own message
    // would never be given.
    try {
        j = json::parse(jsonText, noRepeats);
    } catch (const json::out_of_range& e) { // 1e400
        throw ScenarioError(r.source + ": number out of range: " + escaped(e.what(), false));
    } catch (const json::exception& e) {
        throw ScenarioError(r.source + ": malformed JSON: " + escaped(e.what(), false));
    }
    // Reported only after the whole text has parsed, so malformed JSON is named before a repeated
    // key.
    if (!repeated.empty()) r.fail(escaped(repeated), "is given twice in one object");
    if (!j.is_object()) throw ScenarioError(r.source + ": a scenario must be a JSON object");
    // The presence of the key alone decides: a "scenes" that is no list is refused as a journey,
    // not read as a single scene.
    if (j.contains("scenes")) return readJourney(r, j, folder);
    // The refusal of a lone replay stands here and not in readScenario, because readJourney reads
    // its replay scenes through that same function and they are valid there.
    Scenario s = readScenario(r, j, folder);
    // the host replays the battle of an attack scene before it: a scene alone has none
    if (s.mode == DoruVizu::modeReplay) r.fail("mode", "a replay follows the attack scene it replays, in a journey");
    return s;
}

Scenario Scenario::load(const std::string& path) {
    // The limit is given to the reading itself, and a file over it is told apart from one that
    // cannot be read, so the message can name the limit.
    const sim::FileText file = sim::readFile(path, kMaxFileBytes);
    if (file.status == sim::FileText::tooLarge)
        throw ScenarioError(escaped(path) + ": a scenario file holds at most " + std::to_string(kMaxFileBytes) + " bytes");
    if (file.status != sim::FileText::ok) throw ScenarioError("cannot read scenario '" + escaped(path) + "'");
    // "runs/day.json" gives "runs", while a bare "day.json" gives an empty parent. That becomes
    // ".", so files named in the scenario are still looked for beside it, and an empty folder
    // keeps its meaning of a text that came without one.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return parse(file.text, path, folder.empty() ? "." : folder);
}

} // namespace scenario
