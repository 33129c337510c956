/*
 * Turns scenario JSON into Scenario values and plays them on one simulated host, writing a plain
 * text report. Values pass through Reader, which throws a ScenarioError naming the source and the
 * field. runScenario makes the host and hands each scene to runScene, which sets up the base,
 * loads it, starts the timers and steps the frames. Scenes share the host and one clock, so a
 * replay finds what the attack before it left there. Much of the report is read from the host's
 * journal, between a mark and the present.
 */
#include "sim/Scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/exports.h"
#include "sim/BattleStep.h"
#include "sim/CollectStep.h"
#include "sim/DronWatch.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/ReadFile.h"
#include "sim/ScenarioPage.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimPaths.h"
#include "sim/SimPlist.h"
#include "sim/SimResources.h"
#include "sim/SimSaving.h"
#include "sim/SimScene.h"
#include "sim/SimSound.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

using nlohmann::json;

namespace {

// The page a visit action opens, with the guest's id as its parameter.
constexpr const char* kGuestPage = "scripts/ui/GuestHUD";

// The scenes lean on each other: the third names no objects and no saved scene, so readJourney
// gives it the base of the attack before it. The limits of the parser hold here too: the last
// action of the first scene stands at frame 160 of 465, and one after the last frame would be
// refused.
const std::string kDefaultScenario = R"json({
  "name": "default",
  "scenes": [{
  "name": "the own base",
  "map": {"width": 44, "height": 44},
  "mode": "own",
  "device": {"perf": "med", "mem": "high"},
  "resources": {"titan": 1500, "energy": 1200, "antimatter": 0},
  "capacity": {"titan": 5000, "energy": 4000},
  "player": {"name": "Commander", "rank": 4, "exp": 2000, "expForRankUp": 5000, "crystals": 250,
             "trophies": 1234, "drones": [1, 2]},
  "shield": 61,
  "page": "scripts/ui/HUD",
  "strings": {"MAXIMUM_CAPACITY": "Max: &value", "SHIELD": "Shield", "SHIELD_NONE": "none",
              "DRONE_POD": "Drones", "TIMEUNIT_HOUR": "h", "TIMEUNIT_MINUTE": "m", "TIMEUNIT_SECOND": "s",
              "BUILDING_BANNER_TEXT": "&building, level &level", "HEADQUARTERS": "Headquarters",
              "TITAN_MINE": "Titan mine", "INFO": "Info", "UPGRADE": "Upgrade", "BOOST": "Boost",
              "BUTTON_COLLECT": "Collect", "ANTIMATTER_GENERATOR": "Antimatter generator",
              "COMMAND_CENTER": "Command centre", "ACADEMY": "Academy", "MACHINE_SHOP": "Machine shop",
              "BUTTON_CANCEL": "Cancel", "BUTTON_FINISH_NOW": "Finish now", "RESEARCH": "Research",
              "BUILD_UPGRADING_PROCESS": "upgrading", "HIRE_ADVISORS_HEADER": "Advisors",
              "HIRE_TROOPS_HEADER": "Troops", "TITAN_STORAGE": "Titan storage"},
  "objects": [
    {"type": "headquarters", "cell": [20, 20], "level": 3},
    {"type": "titan_mine", "cell": [10, 20], "level": 4, "collected": 400, "perHour": 1800000},
    {"type": "titan_storage", "cell": [30, 20], "level": 2, "upgradeTime": 10},
    {"type": "academy", "cell": [20, 32], "level": 2, "upgrade": {"time": 3600, "left": 900}},
    {"type": "antimatter_generator", "cell": [32, 32], "level": 1},
    {"type": "command_center", "cell": [32, 8], "level": 1, "upgrade": {"time": 28800, "left": 14000}},
    {"type": "machine_shop", "cell": [36, 26], "level": 2},
    {"type": "dron_pod", "cell": [10, 32], "level": 1},
    {"type": "wall", "cell": [16, 12], "level": 2},
    {"type": "wall", "cell": [18, 12], "level": 2},
    {"type": "old_tesla", "cell": [38, 38]},
    {"type": "ship1", "cell": [4, 30]},
    {"type": "flag_rus", "cell": [2, 2]}
  ],
  "timers": [
    {"name": "collect reminder", "delay": 1.0},
    {"name": "patrol", "delay": 0.75, "looped": true}
  ],
  "actions": [
    {"frame": 4, "select": "headquarters"},
    {"frame": 8, "tap": "Screen.TitanButton"},
    {"frame": 10, "zoom": 0},
    {"frame": 26, "deploy": "space_marine", "cell": [4, 40]},
    {"frame": 28, "hit": "space_marine", "damage": 20},
    {"frame": 30, "hit": "titan_storage", "damage": 250},
    {"frame": 32, "select": "antimatter_generator"},
    {"frame": 54, "select": "command_center"},
    {"frame": 56, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
    {"frame": 60, "select": "titan_mine"},
    {"frame": 62, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_3.Button"},
    {"frame": 64, "press": "close"},
    {"frame": 66, "select": "academy"},
    {"frame": 68, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button"},
    {"frame": 72, "tap": "YesButton"},
    {"frame": 78, "select": "machine_shop"},
    {"frame": 80, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
    {"frame": 82, "press": "upgrade"},
    {"frame": 86, "size": 12345678},
    {"frame": 87, "size": 250000000},
    {"frame": 92, "tap": "Body.NeedContentButton"},
    {"frame": 96, "tap": "Screen.LeftButtonsGroup.ButtonTop"},
    {"frame": 100, "complete": "headquarters"},
    {"frame": 130, "profile": "save"},
    {"frame": 131, "profile": "load"},
    {"frame": 134, "visit": true},
    {"frame": 140, "tap": "Screen.TitanButton"},
    {"frame": 144, "tap": "Screen.HomeButton"},
    {"frame": 152, "tap": "Screen.TitanButton.BtnPlus"},
    {"frame": 154, "press": "close"},
    {"frame": 156, "select": "titan_storage"},
    {"frame": 158, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
    {"frame": 160, "press": "upgrade"}
  ],
  "guest": {"id": "p-4711", "name": "Vega", "rank": 9, "trophies": 2100, "crystals": 1234567,
            "resources": {"titan": 2000, "energy": 900}, "capacity": {"titan": 5000, "energy": 3000},
            "objects": [{"type": "headquarters", "cell": [20, 20], "level": 5},
                        {"type": "titan_storage", "cell": [26, 20], "level": 4}]},
  "frames": 465,
  "dt": 0.05,
  "collect": {"type": "titan_mine", "frame": 22},
  "save": "starbase_own_base.plist"
  }, {
  "name": "an attack on a defended base",
  "map": {"width": 36, "height": 36},
  "mode": "attack",
  "device": {"perf": "med", "mem": "high"},
  "player": {"trophies": 1400},
  "objects": [
    {"type": "headquarters", "cell": [16, 16], "level": 3},
    {"type": "titan_storage", "cell": [8, 16], "level": 2},
    {"type": "energy_storage", "cell": [24, 16], "level": 2},
    {"type": "titan_mine", "cell": [16, 8], "level": 2},
    {"type": "gattling_tower", "cell": [9, 23], "level": 2},
    {"type": "tesla_tower", "cell": [24, 23], "level": 1},
    {"type": "wall", "cell": [12, 12], "level": 2},
    {"type": "wall", "cell": [14, 12], "level": 2}
  ],
  "battle": {
    "frame": 2,
    "deploy": [
      {"unit": "space_marine", "level": 2, "cell": [2, 17]},
      {"unit": "space_marine", "level": 2, "cell": [2, 19]},
      {"frame": 3, "unit": "grenadier", "level": 1, "cell": [30, 24]},
      {"frame": 3, "unit": "heavy_robot", "level": 2, "cell": [33, 8]},
      {"frame": 4, "unit": "raider", "level": 1, "cell": [17, 33]},
      {"frame": 4, "unit": "battlecruiser", "level": 2, "cell": [2, 30]},
      {"frame": 5, "unit": "light_robot", "level": 1, "cell": [17, 2]},
      {"frame": 5, "unit": "battlecruiser", "level": 2, "cell": [33, 30]},
      {"frame": 6, "unit": "helicopter", "level": 2, "cell": [2, 2]}
    ]
  },
  "frames": 180,
  "dt": 0.25
  }, {
  "name": "the replay of that battle",
  "map": {"width": 36, "height": 36},
  "mode": "replay",
  "device": {"perf": "med", "mem": "high"},
  "frames": 180,
  "dt": 0.25
  }]
})json";

// What one scenario may hold: the largest base fits many times over.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
// Compared with the length of one list before its first entry is read. The base and the guest's
// base each go through parseObjects, so each may hold this many.
constexpr std::size_t kMaxObjects = 10'000;
constexpr std::size_t kMaxTimers = 1'000;

// Bounds both the whole time of a running upgrade and the time of one started later.
constexpr double kMaxUpgradeSeconds = 1e9;

// The whole range of long long, for figures without a bound of their own, such as resources:
// Reader::integer then refuses only what the type cannot hold.
constexpr long long kLeast = std::numeric_limits<long long>::min();
constexpr long long kMost = std::numeric_limits<long long>::max();

// Checks one JSON value at a time: a reading method takes the value and the path of its field, and
// gives back a C++ value or throws. A journey makes a Reader for each scene with the scene's place
// added to the source, so a message reads `file: scenes[1]: field 'dt' must lie above 0 and at
// most 10`.
struct Reader {
    // Goes into messages as it stands, so whoever makes a Reader escapes it first: parse does, and
    // readJourney adds only a field name it built itself.
    std::string source; // escaped

    // Never returns, which lets parseLevel and parseMode end in it without a value, and lets
    // callers use a pointer right after testing it for null. The field is printed as given, so
    // callers escape a key that comes from the file before it becomes part of the path.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw ScenarioError(source + ": field '" + field + "' " + what);
    }
    [[noreturn]] void outOfRange(const std::string& field, long long lo, long long hi) const {
        fail(field, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    }
    // Points into the document, so it holds only as long as the document does. Null means the key
    // is absent; a key whose value is a JSON null is found, and then fails the type check of the
    // method that reads it.
    const json* opt(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    // The whole value is checked against the range before anything narrows or casts it.
    long long integer(const json& v, const std::string& field, long long lo, long long hi) const {
        long long n = 0;
        // The library keeps a literal without a sign as unsigned, a negative one as signed, and
        // one with a point or an exponent as a double. This test must stand first, since
        // is_number_integer is true for unsigned values as well, and a value above the greatest
        // long long would then be read as a wrong number.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // A negative `hi` is tested before the cast: as an unsigned number -1 would be 2^64 -
            // 1, and no value would lie above it.
            if (hi < 0 || u > static_cast<std::uint64_t>(hi)) outOfRange(field, lo, hi);
            n = static_cast<long long>(u);
        } else if (v.is_number_integer()) {
            n = v.get<std::int64_t>();
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // 3.0 and 1e3 count as whole numbers, 2.5 does not.
            if (d != std::trunc(d)) fail(field, "must be a whole number");
            // -2^63 is the least long long; 2^63 the first double past the greatest
            if (!(d >= -0x1p63 && d < 0x1p63)) outOfRange(field, lo, hi);
            n = static_cast<long long>(d);
        } else {
            fail(field, "must be a whole number");
        }
        // The unsigned branch has so far ruled out only values above `hi`, and the double branch
        // only those beyond long long, so the caller's range is still to be tested for the three
        // forms.
        if (n < lo || n > hi) outOfRange(field, lo, hi);
        return n;
    }
    // The cast loses nothing: both bounds are ints, and the value already lies between them.
    int smallInteger(const json& v, const std::string& field, int lo, int hi) const {
        return static_cast<int>(integer(v, field, lo, hi));
    }
    // Takes whole and fractional literals but tests no range. Callers that need one write it as
    // !(d >= least && d <= most), a form that a NaN would fail too.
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
    // Gives its argument back, so the check and the reference to the checked value fit in one
    // line, as in parseObjects. The reference is into the document, not to a copy.
    const json& object(const json& v, const std::string& field) const {
        if (!v.is_object()) fail(field, "must be an object");
        return v;
    }
    const json& array(const json& v, const std::string& field) const {
        if (!v.is_array()) fail(field, "must be a list");
        return v;
    }
    // A cell of the map.
    Vec2 cell(const json& v, const std::string& field, int width, int height) const {
        // The bounds are the map's sides less one: on a map 44 wide, x runs from 0 to 43. The map
        // must therefore be read before anything that has a cell. Only this one cell is tested
        // here, not the footprint that spreads from it.
        if (!v.is_array() || v.size() != 2) fail(field, "must be a cell [x, y]");
        return {static_cast<double>(smallInteger(v[0], field + "[0]", 0, width - 1)),
                static_cast<double>(smallInteger(v[1], field + "[1]", 0, height - 1))};
    }
};

// Serves both device levels, hence the field as a parameter. perfLevelName writes the same words
// back, so a level added here needs its word there.
PerfLevel::Level parseLevel(const Reader& r, const std::string& field, const std::string& name) {
    if (name == "low") return PerfLevel::low;
    if (name == "med") return PerfLevel::med;
    if (name == "high") return PerfLevel::high;
    r.fail(field, "must be one of low, med, high (not '" + escaped(name) + "')");
}

// modeName writes these words back for the report, so the two lists have to change together.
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
    // A missing key gives no value instead of 0, so the host can tell a figure the scenario left
    // out from one it set to 0.
    auto figure = [&](const char* key, double least) -> std::optional<double> {
        auto* v = r.opt(o, key);
        if (!v) return std::nullopt;
        const double d = r.number(*v, field + "." + key);
        if (!(d >= least && d <= kMostFigure))
            r.fail(field + "." + key, "must lie between " + numberToString(least) + " and " + numberToString(kMostFigure));
        return d;
    };
    obj.collected = figure("collected", 0);
    obj.capacity = figure("capacity", 0);
    obj.perHour = figure("perHour", 0);
    // The least boost is 1, not 0 as for the other three: 0.5 is refused.
    obj.boost = figure("boost", 1);
}

// An upgrade running at the load: {"time": seconds, "left": seconds}, the time left within the whole;
// and the time of an upgrade started later, "upgradeTime": seconds.
void readUpgrade(const Reader& r, const json& o, const std::string& field, Scenario::Object& obj) {
    if (auto* t = r.opt(o, "upgradeTime")) {
        const double d = r.number(*t, field + ".upgradeTime");
        // Zero is excluded here, while the running upgrade read below may have a time of 0.
        if (!(d > 0 && d <= kMaxUpgradeSeconds))
            r.fail(field + ".upgradeTime", "must lie above 0 and at most " + numberToString(kMaxUpgradeSeconds));
        obj.upgradeTime = d;
    }
    auto* v = r.opt(o, "upgrade");
    // Without this key `obj.upgrade` stays empty, and sceneObject passes on no running upgrade.
    if (!v) return;
    const std::string name = field + ".upgrade";
    r.object(*v, name);
    // Once the upgrade object is there, both of its keys are required; neither has a default.
    auto seconds = [&](const char* key, double most) {
        auto* f = r.opt(*v, key);
        if (!f) r.fail(name + "." + key, "is missing");
        const double d = r.number(*f, name + "." + key);
        if (!(d >= 0 && d <= most)) r.fail(name + "." + key, "must lie between 0 and " + numberToString(most));
        return d;
    };
    Scenario::Object::Upgrade u;
    u.time = seconds("time", kMaxUpgradeSeconds);
    // Read after the time, which is its upper bound: with a time of 3600, a left of 900 passes and
    // one of 4000 is refused.
    u.left = seconds("left", u.time);
    obj.upgrade = u;
}

// Reads the scenario's own base and, under another field name, the guest's. Both are held to the
// map of `s`, so its width and height must be read already; otherwise the cells would be tested
// against the default size.
std::vector<Scenario::Object> parseObjects(const Reader& r, const json& v, const std::string& name, const Scenario& s) {
    r.array(v, name);
    if (v.size() > kMaxObjects) r.fail(name, "holds more than " + std::to_string(kMaxObjects) + " objects");
    const auto& typeNames = ObjectManager::typeNames();
    std::vector<Scenario::Object> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string field = name + "[" + std::to_string(i) + "]";
        const json& o = r.object(v[i], field);
        Scenario::Object obj;
        auto* type = r.opt(o, "type");
        if (!type) r.fail(field + ".type", "is missing");
        obj.type = r.text(*type, field + ".type");
        if (std::find(typeNames.begin(), typeNames.end(), obj.type) == typeNames.end())
            r.fail(field + ".type", "names no object type: '" + escaped(obj.type) + "'");
        // A name may be in the object manager's list and still have no record type. The two tests
        // keep the messages apart: an unknown name, and a known one that cannot stand in a base.
        if (!SimTables::get().recordType(obj.type))
            r.fail(field + ".type", "is not a building, debris or decoration: '" + escaped(obj.type) + "'");
        // A cell, level or figure that is left out keeps the default of Scenario::Object; only the
        // type is required.
        if (auto* c = r.opt(o, "cell")) obj.cell = r.cell(*c, field + ".cell", s.mapWidth, s.mapHeight);
        if (auto* l = r.opt(o, "level")) obj.level = r.smallInteger(*l, field + ".level", 0, 100);
        readResources(r, o, field, obj);
        readUpgrade(r, o, field, obj);
        out.push_back(obj);
    }
    return out;
}

// The collect step names an object of the base and a frame of the run.
Scenario::Collect readCollect(const Reader& r, const json& v, const Scenario& s) {
    r.object(v, "collect");
    Scenario::Collect c;
    auto* type = r.opt(v, "type");
    if (!type) r.fail("collect.type", "is missing");
    c.type = r.text(*type, "collect.type");
    // Looks through the objects read so far, so the base has to be complete by now. Objects from a
    // saved scene are among them.
    if (std::none_of(s.objects.begin(), s.objects.end(), [&](const Scenario::Object& o) { return o.type == c.type; }))
        r.fail("collect.type", "names no object of the base: '" + escaped(c.type) + "'");
    // With 0 frames the range would run from 1 to 0 and no number could meet it; the max makes it
    // 1 to 1.
    if (auto* f = r.opt(v, "frame")) c.frame = r.smallInteger(*f, "collect.frame", 1, std::max(1, s.frames));
    return c;
}

// The battle step: its frame, and the troops deployed at their frames, types, levels and cells.
Scenario::Battle readBattle(const Reader& r, const json& v, const Scenario& s) {
    constexpr std::size_t kMaxDeploys = 1'000;
    r.object(v, "battle");
    // Relies on the mode being read already; readScenario reads the battle last.
    if (s.mode != DoruVizu::modeAttack) r.fail("battle", "needs the mode attack");
    Scenario::Battle b;
    const int last = std::max(1, s.frames);
    if (auto* f = r.opt(v, "frame")) b.frame = r.smallInteger(*f, "battle.frame", 1, last);
    auto* list = r.opt(v, "deploy");
    // A battle without a deploy list is allowed: it keeps its frame and brings in no troops.
    if (!list) return b;
    r.array(*list, "battle.deploy");
    if (list->size() > kMaxDeploys) r.fail("battle.deploy", "holds more than " + std::to_string(kMaxDeploys) + " troops");
    const auto& units = SimTables::get().units;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "battle.deploy[" + std::to_string(i) + "]";
        const json& o = r.object((*list)[i], field);
        Scenario::Deploy d;
        auto* unit = r.opt(o, "unit");
        if (!unit) r.fail(field + ".unit", "is missing");
        d.unit = r.text(*unit, field + ".unit");
        // The row is kept, not just the fact that it exists, because its greatest level bounds the
        // level read next.
        auto row = std::find_if(units.begin(), units.end(), [&](const SimTables::UnitRow& u) { return u.name == d.unit; });
        if (row == units.end()) r.fail(field + ".unit", "names no troop type: '" + escaped(d.unit) + "'");
        if (auto* l = r.opt(o, "level")) d.level = r.smallInteger(*l, field + ".level", 1, row->maxLevel);
        auto* cell = r.opt(o, "cell");
        if (!cell) r.fail(field + ".cell", "is missing");
        d.cell = r.cell(*cell, field + ".cell", s.mapWidth, s.mapHeight);
        // A troop cannot come before the battle starts. With a battle at frame 2, a troop without
        // a frame gets 2, one with frame 3 keeps it, and frame 1 is refused.
        if (auto* f = r.opt(o, "frame")) d.frame = r.smallInteger(*f, field + ".frame", b.frame, last);
        else d.frame = b.frame;
        b.deploy.push_back(d);
    }
    return b;
}

// Fits an int with room to spare, also when negated as the lower bound of a zoom. The messages for
// size and damage spell the number out, so they have to change along with it.
constexpr int kMaxFigure = 1'000'000'000;
constexpr double kMaxShieldSeconds = 1e9;
constexpr std::size_t kMaxActions = 1'000;
constexpr std::size_t kMaxStrings = 1'000;

// Values by name, into the slots of a table: {"titan": 5, "energy": 7}.
template <std::size_t N>
void parseNamed(const Reader& r, const json& v, const std::string& field, const char* const (&names)[N],
                long long (&values)[N], const std::string& what) {
    // The order of `names` is the order of the slots: with titan, energy, antimatter, the key
    // energy writes values[1]. A slot whose name is not given keeps what it held.
    r.object(v, field);
    for (const auto& [key, value] : v.items()) {
        // N means not found, since the last valid index is N - 1.
        std::size_t index = N;
        for (std::size_t i = 0; i < N; ++i)
            if (key == names[i]) index = i;
        if (index == N) r.fail(field + "." + escaped(key), what);
        // The key needs no escaping here: it has just matched one of the fixed names.
        values[index] = r.integer(value, field + "." + key, kLeast, kMost);
    }
}

// Walks the keys the file holds instead of asking for the known ones, so a misspelt field is an
// error and does not quietly leave a default in place. parsePlayer does the same.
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
            // The guest's cells are held to the scenario's own map; a guest has no map size of its
            // own.
            g.objects = parseObjects(r, value, "guest.objects", s);
        } else {
            r.fail(field, "is not a guest field (id, name, rank, trophies, crystals, resources, capacity, objects)");
        }
    }
    // From here on `s.guest` is set, even for an empty guest object. parseAction looks for that
    // before it accepts a visit.
    s.guest = std::move(g);
}

void parsePlayer(const Reader& r, const json& v, Scenario::Player& p) {
    r.object(v, "player");
    for (const auto& [key, value] : v.items()) {
        const std::string field = "player." + escaped(key);
        // Takes the name as a parameter, since the two drone figures report their place in the
        // list as well, such as player.drones[0].
        auto figure = [&](const json& f, const std::string& name) { return r.smallInteger(f, name, 0, kMaxFigure); };
        if (key == "name") p.name = r.text(value, field);
        else if (key == "rank") p.rank = figure(value, field);
        else if (key == "exp") p.exp = figure(value, field);
        else if (key == "expForRankUp") p.expForRankUp = figure(value, field);
        else if (key == "crystals") p.crystals = figure(value, field);
        else if (key == "trophies") p.trophies = figure(value, field);
        else if (key == "canManageOwnBase") p.canManageOwnBase = r.flag(value, field);
        else if (key == "drones") {
            // The free ones come first: [1, 2] means one free of two.
            if (!value.is_array() || value.size() != 2) r.fail(field, "must be [free, all]");
            p.freeDrones = figure(value[0], field + "[0]");
            p.drones = figure(value[1], field + "[1]");
        } else {
            r.fail(field, "is not a player field (name, rank, exp, expForRankUp, crystals, trophies, drones, canManageOwnBase)");
        }
    }
}

// An action is a frame and exactly one thing to do. Only the field of that one thing is filled,
// and the others stay empty, which is how act and checkActionTargets tell the kinds apart. The
// frame count, the map and the guest of `s` must be read before.
Scenario::Action parseAction(const Reader& r, const json& v, std::size_t i, const Scenario& s) {
    const int frames = s.frames;
    const std::string field = "actions[" + std::to_string(i) + "]";
    r.object(v, field);
    Scenario::Action a;
    auto* frame = r.opt(v, "frame");
    if (!frame) r.fail(field + ".frame", "is missing");
    a.frame = r.smallInteger(*frame, field + ".frame", 1, 1'000'000);
    // Tested apart from the fixed range, so that the message can name this scenario's last frame.
    // With 0 frames any action is refused, as its frame is at least 1.
    if (a.frame > frames) r.fail(field + ".frame", "lies after the last frame (" + std::to_string(frames) + ")");
    auto* tap = r.opt(v, "tap");
    auto* zoom = r.opt(v, "zoom");
    auto* select = r.opt(v, "select");
    auto* deploy = r.opt(v, "deploy");
    auto* hit = r.opt(v, "hit");
    auto* press = r.opt(v, "press");
    auto* size = r.opt(v, "size");
    auto* complete = r.opt(v, "complete");
    auto* profile = r.opt(v, "profile");
    auto* visit = r.opt(v, "visit");
    // Each comparison adds 0 or 1, so this counts the kinds named: 0 would be an action without
    // effect, 2 one of which act would carry out only the first it tests for.
    const int given = (tap != nullptr) + (zoom != nullptr) + (select != nullptr) + (deploy != nullptr) + (hit != nullptr) +
                      (press != nullptr) + (size != nullptr) + (complete != nullptr) + (profile != nullptr) +
                      (visit != nullptr);
    if (given != 1)
        r.fail(field, "must hold one of a tap, a zoom, a select, a deploy, a hit, a press, a size, a complete, a profile "
                      "or a visit");
    if (press) {
        a.press = r.text(*press, field + ".press");
        // act compares with the same two words. A new one needs a branch there, or the action
        // would run on to the tap at its end.
        if (a.press != "upgrade" && a.press != "close")
            r.fail(field + ".press", "must be one of upgrade, close (not '" + escaped(a.press) + "')");
    }
    if (size) {
        a.size = r.number(*size, field + ".size");
        // The size is optional, and act asks whether it is there, not whether it is above 0: a
        // size of 0 is an answer too. The same goes for a zoom of 0.
        if (!(*a.size >= 0 && *a.size <= kMaxFigure)) r.fail(field + ".size", "must lie between 0 and 1000000000");
    }
    if (complete) a.complete = r.text(*complete, field + ".complete");
    if (profile) {
        a.profile = r.text(*profile, field + ".profile");
        if (a.profile != "save" && a.profile != "load") r.fail(field + ".profile", "must be save or load");
    }
    if (visit) {
        a.visit = r.flag(*visit, field + ".visit");
        // A false is refused because act could not tell it from an action without a visit, and
        // would go on to a tap with no path.
        if (!a.visit) r.fail(field + ".visit", "must be true");
        if (!s.guest) r.fail(field + ".visit", "needs a guest base ('guest' before 'actions')");
    }
    // The path of a tap is taken unchecked, as the widgets exist only while a page runs. act
    // throws when the tap fails.
    if (tap) a.tap = r.text(*tap, field + ".tap");
    if (zoom) a.zoom = r.smallInteger(*zoom, field + ".zoom", -kMaxFigure, kMaxFigure);
    if (select) a.select = r.text(*select, field + ".select");
    if (deploy) {
        a.deploy = r.text(*deploy, field + ".deploy");
        const auto& units = SimTables::get().units;
        // Unknown troops must stop here: the search in act starts from index 0 and would deploy
        // the first type of the table in their place.
        if (std::none_of(units.begin(), units.end(), [&](const SimTables::UnitRow& u) { return u.name == a.deploy; }))
            r.fail(field + ".deploy", "is not a troop type: '" + escaped(a.deploy) + "'");
        auto* cell = r.opt(v, "cell");
        if (!cell) r.fail(field + ".cell", "is missing");
        a.cell = r.cell(*cell, field + ".cell", s.mapWidth, s.mapHeight);
    }
    if (hit) {
        a.hit = r.text(*hit, field + ".hit");
        auto* damage = r.opt(v, "damage");
        if (!damage) r.fail(field + ".damage", "is missing");
        a.damage = r.number(*damage, field + ".damage");
        if (!(a.damage >= 0 && a.damage <= kMaxFigure)) r.fail(field + ".damage", "must lie between 0 and 1000000000");
    } else if (r.opt(v, "damage")) {
        // Damage without a hit, like a cell without a deploy below, is an error and not ignored,
        // since it points to a mistaken action.
        r.fail(field + ".damage", "belongs to a hit");
    }
    if (!deploy && r.opt(v, "cell")) r.fail(field + ".cell", "belongs to a deploy");
    return a;
}

// A select names an object type of the base, a hit one of the base or of a troop deployed before it.
void checkActionTargets(const Reader& r, const Scenario& s) {
    for (std::size_t i = 0; i < s.actions.size(); ++i) {
        const auto& a = s.actions[i];
        // At most one of the three is filled, so the chain simply finds it. Actions of other kinds
        // give an empty text and are passed over.
        const std::string& type = !a.select.empty() ? a.select : !a.hit.empty() ? a.hit : a.complete;
        if (type.empty()) continue;
        const bool onBase = std::any_of(s.objects.begin(), s.objects.end(), [&](const Scenario::Object& o) { return o.type == type; });
        // Only a hit may name a troop, and only one deployed in an earlier frame. In the default
        // journey the space_marine of frame 26 can be hit at frame 28; a hit at frame 26 would be
        // refused, even if listed after the deploy.
        const bool deployed = !a.hit.empty() && std::any_of(s.actions.begin(), s.actions.end(), [&](const Scenario::Action& d) {
            return d.deploy == type && d.frame < a.frame;
        });
        if (!onBase && !deployed)
            r.fail("actions[" + std::to_string(i) + "]." + (!a.select.empty() ? "select" : !a.hit.empty() ? "hit" : "complete"),
                   "names no object of the base" + std::string(a.hit.empty() ? "" : " or troop deployed before it") +
                       ": '" + escaped(type) + "'");
    }
}

} // namespace

const std::string& Scenario::defaultJson() { return kDefaultScenario; }

// Serves the memory level as well, which has the same type. The switch has no default, so a
// compiler that warns about unhandled enum values can point to a level added later; the question
// mark is for a value outside the enum.
const char* perfLevelName(PerfLevel::Level level) {
    switch (level) {
    case PerfLevel::low: return "low";
    case PerfLevel::med: return "med";
    case PerfLevel::high: return "high";
    }
    return "?";
}

// The reverse of parseMode. A mode without a word there prints as a question mark.
const char* modeName(DoruVizu::Mode mode) {
    switch (mode) {
    case DoruVizu::modeOwn: return "own";
    case DoruVizu::modeAttack: return "attack";
    case DoruVizu::modeReplay: return "replay";
    case DoruVizu::modeDeveloper: return "developer";
    default: return "?";
    }
}

namespace {

// The objects of the saved scene the scenario names, in place of its own.
void readSavedScene(const Reader& r, const json& v, const std::string& folder, Scenario& s) {
    // Kept as the scenario wrote it, for the report and the messages; the path that is opened is
    // worked out apart from it.
    s.scene = r.text(v, "scene");
    const std::filesystem::path named(s.scene);
    // A relative name counts from the scenario's folder, not from where the program was started:
    // own.plist named in data/base.json opens data/own.plist. Without a folder the name is used as
    // it stands.
    const std::string path = named.is_relative() && !folder.empty() ? (std::filesystem::path(folder) / named).string() : s.scene;
    std::vector<SavedObject> saved;
    try {
        // The loader gets the map's size, so the map must be read before the saved scene.
        saved = loadSceneFile(path, s.mapWidth, s.mapHeight);
    } catch (const SceneError& e) {
        // Turned into a ScenarioError with the field's name, so a bad scene file reads like any
        // other bad field.
        r.fail("scene", "'" + escaped(s.scene) + "': " + e.what());
    }
    for (auto& o : saved) {
        Scenario::Object obj;
        obj.type = o.type;
        obj.cell = o.cell;
        obj.level = o.level;
        // The saved entry travels with the object, and sceneObject hands it to the host. The
        // figures that readResources and readUpgrade would fill keep their defaults.
        obj.entry = std::move(o.entry);
        s.objects.push_back(std::move(obj));
    }
}

} // namespace

namespace {

// Declared ahead because readJourney, which calls it for each scene, stands before its definition.
Scenario readScenario(const Reader& r, const json& j, const std::string& folder);

// Where a scene's file goes: beside the scenario file, or in the temporary folder for a scenario that is
// no file (the built-in one).
std::string sceneFilePath(const std::string& name, const std::string& folder) {
    // An empty folder means that the scenario is no file. load never passes one: for a file named
    // without a folder it passes a dot.
    if (folder.empty()) return (std::filesystem::temp_directory_path() / name).string();
    return (std::filesystem::path(folder) / name).string();
}

// A journey: scenes played one after another on one host. A replay scene without a base of its own
// replays the base of the attack scene before it, whose battle the host recorded.
Scenario readJourney(const Reader& r, const json& j, const std::string& folder) {
    constexpr std::size_t kMaxScenes = 20;
    Scenario s;
    // A field such as dt beside the scenes would apply to none of them, so it is refused instead
    // of being dropped.
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "scenes") r.fail(escaped(key), "belongs to a scene of the journey");
    if (auto* v = r.opt(j, "name")) s.name = r.text(*v, "name");
    // Reading a missing key of a const document is undefined in the library; parse calls this
    // function only after it has found the key.
    const json& list = r.array(j["scenes"], "scenes");
    if (list.empty() || list.size() > kMaxScenes) r.fail("scenes", "must hold 1 to " + std::to_string(kMaxScenes) + " scenes");
    // An index and not a pointer, since adding a scene may move the ones before it in memory.
    std::optional<std::size_t> lastAttack;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "scenes[" + std::to_string(i) + "]";
        const json& scene = r.object(list[i], field);
        // Keeps a journey one level deep, so readScenario never has to deal with scenes.
        if (r.opt(scene, "scenes")) r.fail(field + ".scenes", "cannot hold scenes of its own");
        // The scene's place joins the source, so a message from inside it tells which scene it
        // means.
        Scenario one = readScenario(Reader{r.source + ": " + field}, scene, folder);
        if (one.mode == DoruVizu::modeReplay) {
            if (!lastAttack) r.fail(field + ".mode", "a replay follows the attack scene it replays");
            // In the default journey the third scene gets the eight objects of the second this
            // way. Only the objects are taken over: the map, the device and the frames are read
            // from the replay scene itself, which is why that scene repeats the map's size.
            if (!r.opt(scene, "objects") && !r.opt(scene, "scene")) one.objects = s.scenes[*lastAttack].objects;
        }
        // Taken before the scene is added, so the size is the index this scene is about to get.
        if (one.mode == DoruVizu::modeAttack) lastAttack = s.scenes.size();
        s.scenes.push_back(std::move(one));
    }
    return s;
}

} // namespace

Scenario Scenario::parse(const std::string& jsonText, const std::string& source, const std::string& folder) {
    // The source is escaped once, here, and the messages below and in the readers use it as it is.
    const Reader r{escaped(source)};
    json j;
    try {
        j = json::parse(jsonText);
    } catch (const json::out_of_range& e) { // 1e400
        // This handler has to stand before the general one: out_of_range derives from the
        // library's exception and would otherwise be reported as malformed JSON.
        throw ScenarioError(r.source + ": number out of range: " + escaped(e.what(), false));
    } catch (const json::exception& e) {
        throw ScenarioError(r.source + ": malformed JSON: " + escaped(e.what(), false));
    }
    if (!j.is_object()) throw ScenarioError(r.source + ": a scenario must be a JSON object");
    // The key alone decides, whatever its value: a `scenes` that is not a list goes to readJourney
    // and fails there.
    return j.contains("scenes") ? readJourney(r, j, folder) : readScenario(r, j, folder);
}

namespace {

// The fields are read in order of need, not in the order of the file. The map comes before
// whatever has cells, the base, the frames and the guest before the actions, and the mode, the
// base and the frames before collect and battle. A field moved ahead of what it needs would be
// tested against defaults.
Scenario readScenario(const Reader& r, const json& j, const std::string& folder) {
    Scenario s;
    if (auto* v = r.opt(j, "name")) s.name = r.text(*v, "name");
    if (auto* v = r.opt(j, "map")) {
        r.object(*v, "map");
        // A side of at least 1 keeps the greatest cell, side less one, from falling below 0.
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
    if (auto* v = r.opt(j, "shield")) {
        // Giving the field is what switches the shield on, even with 0 seconds left: setPlayer
        // looks at whether it is there. A scenario without a shield leaves it out.
        s.shield = r.number(*v, "shield");
        if (!(*s.shield >= 0 && *s.shield <= kMaxShieldSeconds)) r.fail("shield", "must lie between 0 and 1000000000 seconds");
    }
    if (auto* v = r.opt(j, "tutorial")) {
        r.object(*v, "tutorial");
        if (auto* a = r.opt(*v, "active")) s.tutorialActive = r.flag(*a, "tutorial.active");
        if (auto* st = r.opt(*v, "step")) s.tutorialStep = r.smallInteger(*st, "tutorial.step", 0, kMaxFigure);
    }
    if (auto* v = r.opt(j, "page")) s.page = r.text(*v, "page");
    if (auto* v = r.opt(j, "strings")) {
        r.object(*v, "strings");
        if (v->size() > kMaxStrings) r.fail("strings", "holds more than " + std::to_string(kMaxStrings) + " texts");
        for (const auto& [key, value] : v->items()) s.strings[key] = r.text(value, "strings." + escaped(key));
    }
    if (auto* v = r.opt(j, "objects")) s.objects = parseObjects(r, *v, "objects", s);
    if (auto* v = r.opt(j, "scene")) {
        // Both keys would fill the same list, since readSavedScene adds to `s.objects`, and the
        // base would be a mix of the two.
        if (r.opt(j, "objects")) r.fail("scene", "cannot stand beside 'objects': the base comes from one of them");
        readSavedScene(r, *v, folder, s);
    }
    if (auto* v = r.opt(j, "timers")) {
        r.array(*v, "timers");
        if (v->size() > kMaxTimers) r.fail("timers", "holds more than " + std::to_string(kMaxTimers) + " timers");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string field = "timers[" + std::to_string(i) + "]";
            const json& o = r.object((*v)[i], field);
            Scenario::Timer t;
            // The number is the timer's place in the whole list from 1 on, so an unnamed third
            // timer is `timer 3` even when the two before it have names.
            if (auto* n = r.opt(o, "name")) t.name = r.text(*n, field + ".name");
            else t.name = "timer " + std::to_string(i + 1);
            if (auto* d = r.opt(o, "delay")) t.delay = r.number(*d, field + ".delay");
            if (auto* l = r.opt(o, "looped")) t.looped = r.flag(*l, field + ".looped");
            s.timers.push_back(t);
        }
    }
    if (auto* v = r.opt(j, "frames")) {
        // 0 frames is valid: the base is loaded and reported, and the frame loop does not run.
        s.frames = r.smallInteger(*v, "frames", 0, 1'000'000);
    }
    if (auto* v = r.opt(j, "dt")) {
        s.dt = r.number(*v, "dt");
        // A step of 0 is refused, so each frame moves the scene's time forward.
        if (!(s.dt > 0 && s.dt <= 10)) r.fail("dt", "must lie above 0 and at most 10");
    }
    // Read before the actions, wherever it stands in the file, because a visit needs it.
    if (auto* v = r.opt(j, "guest")) parseGuest(r, *v, s);
    if (auto* v = r.opt(j, "profile")) {
        const std::filesystem::path named(r.text(*v, "profile"));
        // A relative path counts from the scenario's folder, as for a saved scene. When the field
        // is left out, profileFile makes up a name.
        s.profile = named.is_relative() && !folder.empty() ? (std::filesystem::path(folder) / named).string() : named.string();
    }
    if (auto* v = r.opt(j, "actions")) {
        r.array(*v, "actions");
        if (v->size() > kMaxActions) r.fail("actions", "holds more than " + std::to_string(kMaxActions) + " actions");
        // Passes the scenario as read so far; parseAction takes the frame count, the map and the
        // guest from it.
        for (std::size_t i = 0; i < v->size(); ++i) s.actions.push_back(parseAction(r, (*v)[i], i, s));
        // Waits for the whole list, because a hit looks through all the actions for the deploy it
        // belongs to.
        checkActionTargets(r, s);
    }
    if (auto* v = r.opt(j, "collect")) s.collect = readCollect(r, *v, s);
    if (auto* v = r.opt(j, "save")) {
        // a name from the file picks no folder: the scene goes beside the scenario, nowhere else
        const std::string name = r.text(*v, "save");
        const std::filesystem::path named(name);
        // A name such as a/b or /b has a parent path and is caught by that. A single or double dot
        // has none and would pass, so both are tested by name.
        if (name.empty() || named.has_parent_path() || named.is_absolute() || name == "." || name == "..")
            r.fail("save", "must be a file name without folders: '" + escaped(name) + "'");
        s.saveScene = sceneFilePath(name, folder);
    }
    if (auto* v = r.opt(j, "battle")) s.battle = readBattle(r, *v, s);
    return s;
}

} // namespace

Scenario Scenario::load(const std::string& path) {
    // The reader stops soon after the limit, so a file without an end is refused as too large as
    // well.
    const FileText file = readFile(path, kMaxFileBytes);
    if (file.status == FileText::tooLarge)
        throw ScenarioError(escaped(path) + ": a scenario file holds at most " + std::to_string(kMaxFileBytes) + " bytes");
    if (file.status != FileText::ok) throw ScenarioError("cannot read scenario '" + escaped(path) + "'");
    // The parent of a bare name such as own.json is empty, and parse takes an empty folder to mean
    // that there is no file. The dot keeps a saved scene beside the scenario and out of the
    // temporary folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return parse(file.text, path, folder.empty() ? "." : folder);
}

namespace {

std::optional<std::string> firstSince(const Journal& j, std::size_t mark, std::string_view prefix) {
    // The lines from since() are a copy that lasts as long as the loop, so the match is returned
    // by value and not as a view into it.
    for (const auto& line : j.since(mark))
        if (std::string_view(line).starts_with(prefix)) return line;
    return std::nullopt;
}

// What the player sees of each step of the scene load, in plain lines.
class LoadReport {
public:
    // A null page stands for a scene without one; the lines on the overlay, the page and its
    // badges are then left out. The host, the stream and the page are only referred to and must
    // outlive the report.
    LoadReport(SimHost& host, std::ostream& out, const ScenarioPage* page) : h_(host), out_(out), page_(page) {}

    // Called by the scene after a step of the load. Calls are counted in the journal from `mark_`
    // on, and the mark moves to the end of the journal when the step is reported, so the next step
    // does not count them again.
    void operator()(SimScene::Step step) {
        const auto& j = h_.journal;
        switch (step) {
        case SimScene::Step::none: break;
        case SimScene::Step::unloadAndPreload:
            // The line reads `error: scriptUnloadUnneededAndLoad: reason`. Its first 7 characters
            // are `error: `, so the search from 7 finds the second colon, and 2 more skip it and
            // its space, which leaves the reason alone.
            if (auto e = firstSince(j, mark_, "error: scriptUnloadUnneededAndLoad"))
                out_ << "  resources not loaded: " << e->substr(e->find(": ", 7) + 2) << "\n";
            else
                out_ << "  resources: " << j.count("resource_loader_add(", mark_) << " textures and "
                     << j.count("GameSoundTemplate_preloadByName", mark_) << " sounds queued, loading\n";
            break;
        case SimScene::Step::progress:
            for (double p : h_.scene.progress) out_ << "  loading " << numberToString(p) << "%\n";
            if (page_) out_ << "  loading overlay: " << page_->overlay() << "\n";
            break;
        case SimScene::Step::resourcesLoaded:
            out_ << "  resources loaded\n";
            if (page_) out_ << "  page built: " << page_->built() << "\n";
            if (page_) {
                if (const auto badges = page_->badges(); !badges.empty()) out_ << "  badges: " << badges << "\n";
            }
            break;
        case SimScene::Step::objectsCreated:
            // The same flag gives the number of refused objects that runScene prints at the end.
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
    // Joins two sources: the journal tells whether a call was made in this step, and the host's
    // state tells what came of it.
    void followUp() {
        const auto& j = h_.journal;
        out_ << "  music: " << h_.music.playing << (h_.music.repeating ? ", repeating" : "") << "\n";
        if (j.count("startPreview", mark_)) out_ << "  battle preview\n";
        if (j.count("setupReplayListener", mark_)) out_ << "  replay playing\n";
        if (j.count("setCameraPos", mark_))
            out_ << "  camera on the headquarters at " << h_.state.cameraPos.toString() << "\n";
        else
            out_ << "  camera stays at " << h_.state.cameraPos.toString() << "\n";
        // The journal quotes texts, and this prefix leaves the quote open after the underscore, so
        // one count takes in the four civilian types.
        const std::size_t asked = j.count("createGameObject(\"civilian_", mark_);
        std::size_t made = 0;
        // The calls are counted in the journal but the workers in the world, so the difference is
        // those asked for that are not there.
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
    const ScenarioPage* page_;
    // A journal mark counts lines written, not lines kept, so it still names the right place after
    // a bounded journal has dropped old lines.
    std::size_t mark_ = 0;
};

// Writes these fields whether the scenario gave them or not, so a later scene of a journey starts
// from its own player and not from the one before. The capacity has two slots, titan and energy,
// against three for the resources.
void setPlayer(SimState& state, const Scenario& s) {
    for (int i = 0; i < 2; ++i) state.resourceCapacity[i] = s.capacity[i];
    state.playerName = s.player.name;
    state.playerRank = s.player.rank;
    state.exp = s.player.exp;
    state.expForRankUp = s.player.expForRankUp;
    state.crystals = s.player.crystals;
    state.trophies = s.player.trophies;
    state.freeDrons = s.player.freeDrones;
    state.drons = s.player.drones;
    state.canManageOwnBase = s.player.canManageOwnBase;
    state.shieldActive = s.shield.has_value();
    state.shieldRemained = s.shield.value_or(0);
    state.tutorialActive = s.tutorialActive;
    state.tutorialStep = s.tutorialStep;
}

// The first live map object of a type, or none.
SimContainerPtr firstOf(SimHost& host, const std::string& type) {
    // Containers without a script object are passed over, so callers use getScriptObj() on the
    // result without testing it; they only test for no container at all.
    for (const auto& c : host.world.containers())
        if (c->typeName() == type && c->getScriptObj()) return c;
    return nullptr;
}

// Used for the own base and the guest's. The values are listed by position, so they have to follow
// the order of the members of SimState::SceneObject.
SimState::SceneObject sceneObject(const Scenario::Object& o) {
    std::optional<SimState::SceneObject::Upgrade> upgrade;
    if (o.upgrade) upgrade = SimState::SceneObject::Upgrade{o.upgrade->time, o.upgrade->left};
    return {o.type, o.cell, o.level, {o.collected, o.capacity, o.perHour, o.boost}, o.entry, upgrade, o.upgradeTime};
}

void setGuest(SimState& state, const Scenario::Guest& g) {
    state.guest.name = g.name;
    state.guest.rank = g.rank;
    state.guest.trophies = g.trophies;
    state.guest.crystals = g.crystals;
    for (int i = 0; i < 2; ++i) {
        state.guest.resources[i] = g.resources[i];
        state.guest.capacity[i] = g.capacity[i];
    }
    // The guest's objects go to a list of their own, apart from the scene that setUpBase fills for
    // the load.
    for (const auto& o : g.objects) state.guestScene.push_back(sceneObject(o));
}

// Save and load both get their path here, so without a name in the scenario a load still finds
// what the save before it wrote. A scene called `the own base` gives
// starbase_the_own_base_profile.plist in the temporary folder.
std::string profileFile(const Scenario& s) {
    if (!s.profile.empty()) return s.profile;
    std::string name = "starbase_" + s.name + "_profile.plist";
    // Slashes become underscores too, so a scene's name cannot lead into another folder. The cast
    // is needed because isalnum is undefined for negative values, which bytes beyond ASCII have
    // where char is signed.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
    return (std::filesystem::temp_directory_path() / name).string();
}

// The host reports an upgrade of the object complete, as the server does once its time is up (one that
// ran before the scenario's start when none is running): its record reaches the next level, then the
// host reports the event.
void completeUpgrade(SimHost& host, const Scenario::Action& a, const SimContainerPtr& c, std::ostream& out) {
    const auto obj = c->getScriptObj();
    const auto uid = obj->getUID();
    // The record is looked up by the object's id. An object without an id has no record either, so
    // the one test below covers both cases.
    auto record = uid ? host.gameState.record(*uid) : nullptr;
    const std::string where = a.complete + " at " + cellText(obj->getPosition());
    if (!record) {
        out << "frame " << a.frame << ": " << where << " has no record\n";
        return;
    }
    // Set even when no upgrade was running, so that completeUpgrade always finds the record in the
    // middle of one.
    record->upgrading = true;
    record->completeUpgrade();
    out << "frame " << a.frame << ": the upgrade of " << where << " completes: level " << record->level << "\n";
    // Comes after the record has changed, so logic that reads the level in this event sees the new
    // one. The id is present here, since without it there would be no record.
    host.guard("onUpgradeComplete", [&] { GameLogic::scriptCreateGameAPIEventHandler()->onUpgradeComplete(*uid); });
}

void profileAction(SimHost& host, const Scenario& s, const Scenario::Action& a, std::ostream& out) {
    const std::string path = profileFile(s);
    if (a.profile == "save") {
        // Saving reports failure by an exception and loading by its result. Both end up as a
        // ScenarioError, which runScenario does not catch, so either one ends the run.
        try {
            saveProfileFile(host, path);
        } catch (const SceneError& e) {
            throw ScenarioError("profile file '" + escaped(path) + "' " + e.what());
        }
        out << "frame " << a.frame << ": profile saved to " << path << "\n";
        return;
    }
    if (!loadProfileFile(host, path)) throw ScenarioError("profile file '" + escaped(path) + "' cannot be read");
    out << "frame " << a.frame << ": profile read back from " << path << "\n";
}

// The player's input before the frame, or the host's.
void act(SimHost& host, const Scenario& s, const Scenario::Action& a, std::ostream& out) {
    // The first kind that is filled in is carried out and the function returns. parseAction fills
    // exactly one, so the order of the tests does not matter, except that the tap stands last
    // without a test of its own.
    if (!a.profile.empty()) {
        profileAction(host, s, a, out);
        return;
    }
    if (a.visit) {
        // The guest is there: parseAction refuses a visit in a scenario without one.
        out << "frame " << a.frame << ": a visit to the base of " << s.guest->id << "\n";
        host.pages.gotoPageFromScriptWithParam(kGuestPage, 10000, InitPageType::tGuestDoruVizu, s.guest->id, -1, -1, "");
        return;
    }
    if (!a.complete.empty()) {
        // An object that is no longer on the base gives a line in the report, not an error.
        if (auto c = firstOf(host, a.complete)) completeUpgrade(host, a, c, out);
        else out << "frame " << a.frame << ": no " << a.complete << " on the base\n";
        return;
    }
    if (a.zoom) {
        out << "frame " << a.frame << ": zoom event " << *a.zoom << "\n";
        host.pages.cameraScaleEvent(*a.zoom);
        return;
    }
    if (!a.deploy.empty()) {
        out << "frame " << a.frame << ": a " << a.deploy << " is deployed at " << a.cell.toString() << "\n";
        // a group of one troop of the type, as the host's army holds it
        int type = 0;
        // The troop is passed on as its row number in the units table. parseAction has made sure
        // that the name is in it.
        const auto& units = SimTables::get().units;
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i].name == a.deploy) type = static_cast<int>(i);
        // The group has to be in the list before spawnUnit is called, which is told its index:
        // with two groups there already, the new one has index 2.
        host.state.unitGroups.push_back({type, 1, 1, 0});
        const int group = static_cast<int>(host.state.unitGroups.size()) - 1;
        host.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, a.cell); });
        return;
    }
    if (!a.select.empty() || !a.hit.empty()) {
        // Select and hit share the search for the object and part only after its place is known.
        const std::string& type = a.select.empty() ? a.hit : a.select;
        auto c = firstOf(host, type);
        // The parser checked that the scenario names such an object or troop, but by this frame it
        // may be gone, or it was never made. The run goes on.
        if (!c) {
            out << "frame " << a.frame << ": no " << type << " on the base\n";
            return;
        }
        const std::string where = type + " at " + cellText(c->getScriptObj()->getPosition());
        if (!a.select.empty()) {
            out << "frame " << a.frame << ": the player selects " << where << "\n";
            host.world.tap(c);
            return;
        }
        out << "frame " << a.frame << ": " << where << " is hit for " << numberToString(a.damage) << "\n";
        const auto obj = c->getScriptObj();
        host.guard("receiveDamage", [&] { obj->receiveDamage(a.damage); });
        return;
    }
    if (a.press == "upgrade") {
        out << "frame " << a.frame << ": the player presses the upgrade button of the information popup\n";
        host.guard("upgradeButton", [] { play_script::pressUpgradeButton(); });
        return;
    }
    if (a.press == "close") {
        out << "frame " << a.frame << ": the player closes the top popup\n";
        host.pages.closePopupFromScript();
        return;
    }
    // Tests whether a size was given, so an answer of 0 bytes is passed on as well.
    if (a.size) {
        out << "frame " << a.frame << ": the host answers the content size: " << numberToString(*a.size) << " bytes\n";
        host.content.answerSize(*a.size);
        return;
    }
    out << "frame " << a.frame << ": tap " << a.tap << "\n";
    // A failed tap ends the run, and its message is the host's latest error. pages.tap must
    // therefore have recorded one whenever it returns false, as the list is read without a test
    // for empty.
    if (!host.pages.tap(a.tap))
        throw ScenarioError("frame " + std::to_string(a.frame) + ": " + escaped(host.journal.errors().back(), false));
}

} // namespace

// Brings the state to where it has to be before a load. In a journey it runs again on the same
// host, so it also undoes what a battle leaves: the unit groups, the destroyed share, the status
// and the battle flag.
void setUpBase(SimHost& host, const Scenario& s) {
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
    // The texts are set one by one for the host's current language; nothing is cleared here
    // between scenes.
    for (const auto& [key, text] : s.strings) host.localization.set(host.localization.language, key, text);
}

namespace {

// The frame and the time of the scene running, which its timers' reports read: kept by the run, since a
// timer may outlive its scene until the next load drops its world.
struct SceneClock {
    // 0 until the first frame, then counted from 1, as the frames of actions are.
    int frame = 0;
    double now = 0;
};

bool isWallType(const std::string& type) { return type == "wall"; }

// "1 weld", "3 welds"
std::string counted(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// The destroyed share of the base as the host counts it: buildings but walls, destroyed.
struct Destruction {
    std::size_t destroyed = 0, buildings = 0;
    bool headquarters = false;
    // A base without counted buildings gives 0 instead of a division by zero. With 3 of 8
    // destroyed it is 37.5, which reportBattleEnd rounds to 38.
    double percent() const { return buildings ? 100.0 * static_cast<double>(destroyed) / static_cast<double>(buildings) : 0; }
};
Destruction destructionOf(SimHost& host) {
    Destruction d;
    // Counts from the world afresh at each call and keeps nothing, so a destroyed building adds to
    // the share only while its container is still there.
    for (const auto& c : host.world.containers()) {
        const auto obj = c->getScriptObj();
        // Leaves out containers without a script object, objects without an id, and walls, from
        // the destroyed and from the total alike, so the share can still reach 100.
        if (!obj || !obj->isBuilding() || !obj->getUID() || isWallType(c->typeName())) continue;
        ++d.buildings;
        if (!obj->isKaput()) continue;
        ++d.destroyed;
        if (c->typeName() == "headquarters") d.headquarters = true;
    }
    return d;
}

// What a battle or its replay shows frame by frame: the troops the replay brings in, the troops that fall
// and the buildings destroyed.
class BattleWatch {
public:
    // The replay flag only adds the lines for arriving troops; in an attack, act has already
    // reported each deploy.
    BattleWatch(SimHost& host, std::ostream& out, bool replay) : h_(host), out_(out), replay_(replay) {}

    // Compares the world after a frame with what was remembered from the frames before. The two
    // members hold what has been reported, so an event gives one line and not one in each later
    // frame.
    void afterFrame(int frame, double now) {
        const std::string when = "frame " + std::to_string(frame) + " (" + numberToString(now) + " s): ";
        std::set<int> live;
        for (const auto& c : h_.world.containers()) {
            live.insert(c->id());
            const auto obj = c->getScriptObj();
            if (!obj) continue;
            const std::string what = c->typeName() + " at " + cellText(obj->getPosition());
            // Unit logic with an id from 0 on is what counts as a troop here; anything else is
            // looked at as a possible building.
            if (c->unitLogic() && c->unitLogic()->uid >= 0) {
                // try_emplace leaves an existing entry alone. `fresh` is therefore true only in
                // the first frame a troop is seen, and one already marked as fallen stays so.
                auto [it, fresh] = troops_.try_emplace(c->id(), true);
                if (fresh && replay_) out_ << when << "the replay brings in a " << what << "\n";
                if (it->second && !obj->isAlive()) {
                    it->second = false;
                    out_ << when << what << " falls\n";
                }
            } else if (obj->isBuilding() && obj->isKaput() && destroyed_.insert(c->id()).second) {
                // Reached once for a building: the insert in the condition succeeds only the first
                // time its container is seen destroyed.
                out_ << when << what << " destroyed\n";
            }
        }
        // Catches troops whose container is gone before a frame showed them dead. Their type and
        // place can no longer be asked for, hence the bare line; clearing the flag keeps it from
        // coming again.
        for (auto& [id, alive] : troops_)
            if (alive && !live.count(id)) {
                alive = false;
                out_ << when << "a troop falls\n";
            }
    }

private:
    SimHost& h_;
    std::ostream& out_;
    bool replay_;
    std::map<int, bool> troops_; // by container, alive
    std::set<int> destroyed_;
};

// What the player is shown when the battle ends, and what a replay of it destroyed.
void reportBattleEnd(SimHost& host, const Scenario& s, std::ostream& out) {
    const Destruction d = destructionOf(host);
    // With 3 of 7 buildings the share is 42.86 and the text begins `43% destroyed (3 of 7
    // buildings`.
    const std::string share = numberToString(std::round(d.percent())) + "% destroyed (" + std::to_string(d.destroyed) +
                              " of " + std::to_string(d.buildings) + " buildings" +
                              (d.headquarters ? ", the headquarters among them" : "") + ")";
    // A replay shows no stars or trophies, only the share and how many records the scene's frames
    // did not get to.
    if (s.mode == DoruVizu::modeReplay) {
        out << "replay: " << share << "; " << host.gameState.replay.battlePending() << " records left to play\n";
        return;
    }
    // Start at 0, so the line below has values to print even if the guarded calls do not get as
    // far as setting them.
    int stars = 0;
    double trophies = 0, win = 0, lose = 0, loot = 0;
    host.guard("battle result", [&] {
        stars = GameLogic::getStarsEarned();
        trophies = GameLogic::getTrophiesEarned();
        win = GameLogic::getMaxWinTrophies();
        lose = GameLogic::getMaxLoseTrophies();
        loot = GameLogic::getResourceEarnedPercent();
    });
    // A plus is put before a gain only; a loss brings its own minus. The loot figure is multiplied
    // by 100 before printing, so a result of 0.25 reads as 25%.
    out << "battle result: " << stars << (stars == 1 ? " star, " : " stars, ") << share << "; trophies "
        << (trophies > 0 ? "+" : "") << numberToString(trophies) << " (" << numberToString(win) << " to win, "
        << numberToString(lose) << " to lose); loot share " << numberToString(std::round(loot * 100)) << "%\n";
}

// A failed save becomes a ScenarioError with the path in it, and so ends the run.
std::size_t saveScene(SimHost& host, const std::string& path, std::ostream& out) {
    std::size_t saved = 0;
    try {
        saved = saveSceneFile(host, path);
    } catch (const SceneError& e) {
        throw ScenarioError("scene file '" + escaped(path) + "' " + e.what());
    }
    out << "scene saved to " << path << " (" << saved << " objects)\n";
    return saved;
}

// The order of the steps matters: the state of the base, the battle step, the start of the logic,
// the page, the load, the timers, and then the frames. `first` is true for the first scene on a
// host.
void runScene(SimHost& host, const Scenario& s, std::ostream& out, SceneClock& clock, bool first) {
    setUpBase(host, s);
    std::optional<BattleStep> battle; // after the base: it gives the host its attack groups
    if (s.battle) battle.emplace(host, out, *s.battle);

    out << "scenario: " << s.name << "\n";
    out << "map " << s.mapWidth << " x " << s.mapHeight << ", mode " << modeName(s.mode) << ", performance "
        << perfLevelName(s.perfLevel) << ", memory " << perfLevelName(s.memLevel) << "\n";
    out << "resources: titan " << s.resources[0] << ", energy " << s.resources[1] << ", antimatter "
        << s.resources[2] << "\n";

    // Runs once per host and after setUpBase, so the logic starts with the first scene's state in
    // place. Later scenes go on with the logic as it is.
    if (first) host.guard("init", [] { init::run(); });
    // In a journey the page of the scene before may still be open; a scene without a page closes
    // it before its own load.
    if (s.page.empty() && host.pages.page()) {
        out << "the page " << host.pages.page()->id << " closes\n";
        host.pages.leavePage();
    }

    ScenarioPage page(host);
    if (!s.page.empty()) {
        out << "opening the page " << s.page << "\n";
        host.pages.gotoPageFromScript(s.page, 10000);
        if (const auto overlay = page.overlay(); !overlay.empty()) out << "  loading overlay: " << overlay << "\n";
        out << "  base requested: " << host.scene.requested().value_or("none") << "\n";
    }
    // A page can open without asking for a base. Then nothing is loaded, and the frames run on
    // what the host holds.
    const bool loads = s.page.empty() || host.scene.requested();
    if (loads) {
        out << "loading the " << modeName(s.mode) << " base (" << s.objects.size() << " objects"
            << (s.scene.empty() ? "" : " of the saved scene " + s.scene) << ")\n";
        LoadReport loadReport(host, out, s.page.empty() ? nullptr : &page);
        host.scene.onStep = [&loadReport](SimScene::Step step) { loadReport(step); };
        // Without a page the run itself asks for the base; with one, it only carries out the load
        // the page has requested.
        if (s.page.empty()) host.scene.loadBase();
        else host.scene.loadRequested();
        // The callback refers to loadReport, which ends with this block. Left in place, a later
        // load on the same host, such as that of a visit, would call into a dead object.
        host.scene.onStep = nullptr;
    }
    // Counted before the frames, so the number printed at the end is about this load and not about
    // a base loaded later by a visit.
    int refused = 0;
    for (const auto& c : host.scene.created)
        if (!c.made) ++refused;

    // Reset in place and not replaced: timers of an earlier scene may still refer to this clock.
    clock = {};
    for (const auto& t : s.timers) {
        const std::string name = t.name;
        // `fired` belongs to the callback and counts its calls: the first prints `fired`, later
        // ones `fired again`. The name is copied, because the callback outlives this loop; the
        // clock is referred to, so a report shows the frame in which the timer fires.
        auto report = [&out, &clock, name, fired = 0]() mutable {
            out << "frame " << clock.frame << " (" << numberToString(clock.now) << " s): timer " << name
                << (fired++ ? " fired again" : " fired") << "\n";
        };
        host.guard("createScriptTimer", [&] { exports::createScriptTimer(t.delay, t.looped, report); });
        out << "timer " << name << " set for " << numberToString(t.delay) << " s"
            << (t.looped ? ", repeating" : "") << "\n";
    }

    std::optional<CollectStep> collect;
    if (s.collect) collect.emplace(host, out, s.collect->type, s.collect->frame);
    // Started after the load, since it works on an object of the base.
    if (collect) collect->start();
    if (!s.page.empty()) page.changes(); // what the load showed already
    // References into the shared clock, so a timer that fires inside the host's frame reads the
    // loop's current values.
    int& frame = clock.frame;
    double& now = clock.now;
    DronWatch drones(host, out);
    std::optional<BattleWatch> watch; // a battle step reports its own battle
    if (!battle && (s.mode == DoruVizu::modeAttack || s.mode == DoruVizu::modeReplay))
        watch.emplace(host, out, s.mode == DoruVizu::modeReplay);
    // Within a frame the input comes first, then the host's step, then the observers. With a dt of
    // 0.05, an action at frame 4 acts at 0.15 s and its results are reported at 0.2 s.
    for (frame = 1; frame <= s.frames; ++frame) {
        // Actions of the same frame run in the order of the list, which need not be sorted by
        // frame.
        for (const auto& a : s.actions)
            if (a.frame == frame) act(host, s, a, out);
        if (battle) battle->beforeFrame(frame);
        // Moved ahead of the host's step, so a timer that fires in it reports the time at the end
        // of the frame.
        now += s.dt;
        // Taken just before the step, so the collect step can look at the journal lines of this
        // frame alone.
        const std::size_t frameMark = host.journal.mark();
        host.frame(s.dt);
        if (collect) collect->afterFrame(frame, now, frameMark);
        drones.afterFrame(frame, now);
        if (watch) watch->afterFrame(frame, now);
        if (battle) battle->afterFrame(frame, now);
        if (s.page.empty()) continue;
        if (const auto seen = page.changes(); !seen.empty())
            out << "frame " << frame << " (" << numberToString(now) << " s): " << seen << "\n";
        for (const auto& line : page.overlays()) out << "frame " << frame << " (" << numberToString(now) << " s): " << line << "\n";
        for (const auto& line : page.screens()) out << "frame " << frame << " (" << numberToString(now) << " s): " << line << "\n";
    }
    if (battle) battle->summary();
    out << "ran " << s.frames << " frames (" << numberToString(now) << " s); " << host.world.containers().size()
        << " map objects live, " << refused << " refused\n";
    // Left out altogether when no drone did any of the three.
    if (drones.takeOffs() || drones.landings() || drones.welds())
        out << "drones: " << counted(drones.takeOffs(), "take-off") << ", " << counted(drones.welds(), "weld") << ", "
            << counted(drones.landings(), "landing") << "\n";
    // Printed after an attack with a battle step as well, following that step's own summary.
    if (s.mode == DoruVizu::modeAttack || s.mode == DoruVizu::modeReplay) reportBattleEnd(host, s, out);
    // Saved last, so the file holds the base as the frames and actions have left it.
    if (!s.saveScene.empty()) saveScene(host, s.saveScene, out);
}

} // namespace

int runScenario(const Scenario& s, std::ostream& out, const RunOptions& options) {
    // One host for the whole run: what a scene leaves in it, such as a recorded battle, is there
    // for the next.
    SimHost host;
    // When the journal is not printed, the report needs only the lines since its latest marks, so
    // a long run may drop older ones. With the option on, the journal is kept whole for the dump
    // at the end.
    if (!options.journal) host.journal.setLimit(kReportJournalLines);
    SceneClock clock;
    // A scenario without scenes is a single scene itself and is played directly.
    if (s.scenes.empty()) {
        runScene(host, s, out, clock, true);
    } else {
        out << "journey: " << s.name << ", " << s.scenes.size() << " scenes\n";
        for (std::size_t i = 0; i < s.scenes.size(); ++i) {
            out << "\n=== scene " << i + 1 << " of " << s.scenes.size() << " ===\n";
            runScene(host, s.scenes[i], out, clock, i == 0);
        }
    }
    // Comes on top of the file a scene may name for itself. After a journey it holds the base of
    // the last scene.
    if (!options.saveScene.empty()) saveScene(host, options.saveScene, out);
    // Printed at the end, for the scenes together, since the host keeps its errors over the whole
    // run even when the journal drops lines.
    for (const auto& e : host.journal.errors()) out << "host error: " << e << "\n";
    if (options.journal) {
        out << "--- journal ---\n" << host.journal.dump();
    }
    // Host errors are listed but do not change the result; a failure that stops the run leaves as
    // an exception instead.
    return 0;
}

} // namespace sim
