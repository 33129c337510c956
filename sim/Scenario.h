#pragma once
// Scenarios: a base and a play script in JSON, read into plain data (every field checked), then run
// headless through the simulated host. The program prints what the run reports.

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Device.h"
#include "host/GameStateTypes.h"
#include "host/Host.h"
#include "host/Vec2.h"

using namespace starbase;

namespace sim {

// A scenario that cannot be read: one clear line for the user.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Scenario {
    // An object of the base: a building, debris or decoration.
    struct Object {
        std::string type;
        Vec2 cell;
        int level = 1;
        // a mine's amount held, production an hour and boost factor; a mine's or storage's capacity
        std::optional<double> collected, capacity, perHour, boost;
        // its entry, when the base comes from a saved scene
        host::PlistElemPtr entry;
        // an upgrade running at the load: its whole time and the seconds left
        struct Upgrade {
            double time = 0, left = 0;
        };
        std::optional<Upgrade> upgrade;
        // the seconds the host gives an upgrade started during the run (none: the host's own figure)
        std::optional<double> upgradeTime;
    };
    struct Timer {
        std::string name;
        double delay = 1;
        bool looped = false;
    };
    // The own player as the host holds them.
    struct Player {
        std::string name;
        int rank = 1;
        int exp = 0;
        int expForRankUp = 100;
        int crystals = 0;
        int trophies = 0;
        int freeDrones = 1;
        int drones = 1;
        bool canManageOwnBase = false;
    };
    // A player's input before a frame: a tap on the top screen's element at the path, a zoom gesture, a
    // tap on the first map object of a type (select), a troop of a type deployed at a cell, or a press on
    // a popup that is not built yet, as it will answer ("upgrade": the information popup's upgrade
    // button; "close": its close button); or the host's hit on the first object of a type, or its answer
    // to the content size query (size, in bytes).
    struct Action {
        int frame = 1;
        std::string tap;
        std::optional<int> zoom;
        std::string select;
        std::string deploy;
        Vec2 cell;
        std::string hit;
        double damage = 0;
        std::string press;
        std::optional<double> size;
        std::string complete; // the host finishes the running upgrade of the first object of the type
        std::string profile;  // "save" or "load": the profile to or from the scenario's profile file
        bool visit = false;   // the guest base is visited, as the corporation screens open it
    };
    // The base a visit shows, with its owner's figures.
    struct Guest {
        std::string id = "guest";
        std::string name;
        int rank = 1;
        int trophies = 0;
        int crystals = 0;
        long long resources[2] = {0, 0}; // titan, energy
        long long capacity[2] = {5000, 2500};
        std::vector<Object> objects;
    };

    std::string name = "scenario";
    int mapWidth = 44;
    int mapHeight = 44;
    DoruVizu::Mode mode = DoruVizu::modeOwn;
    long long resources[3] = {0, 0, 0};
    PerfLevel::Level perfLevel = PerfLevel::high; // device performance level
    PerfLevel::Level memLevel = PerfLevel::high;  // device memory level
    long long capacity[2] = {5000, 2500}; // titan, energy
    Player player;
    std::optional<double> shield; // seconds left of a running shield
    bool tutorialActive = false;
    int tutorialStep = 1;
    // The page the host opens first, which asks for its base; without one the base loads directly.
    std::string page;
    std::map<std::string, std::string> strings; // texts of localisation keys
    std::vector<Object> objects;
    // The saved scene the objects come from, when they do: the file as the scenario names it.
    std::string scene;
    std::vector<Timer> timers;
    std::vector<Action> actions;
    std::optional<Guest> guest;
    // The profile file that the profile actions write and read (a relative name lies beside the
    // scenario file); without one, a file of the temporary folder named after the scenario.
    std::string profile;
    int frames = 10;
    double dt = 0.25;
    // The collect step: the player taps the first object of a type at the end of a frame, and a mine
    // collects into the storages; the frames report what the mines draw as they fill.
    struct Collect {
        std::string type;
        int frame = 1;
    };
    std::optional<Collect> collect;
    // The battle of an attack base: at its frame the host starts the battle and the towers fight; each
    // troop is deployed before its frame at its cell, from an attack group the host holds for its type and
    // level.
    struct Deploy {
        int frame = 1;
        std::string unit;
        int level = 1;
        Vec2 cell;
    };
    struct Battle {
        int frame = 1;
        std::vector<Deploy> deploy;
    };
    std::optional<Battle> battle;
    // Where the scene is saved at the end of the scenario (none: not saved): beside the scenario file,
    // or in the temporary folder for a scenario that is no file.
    std::string saveScene;
    // A journey: scenes played one after another on one host, in place of the fields above (but the
    // name). An attack scene's battle is recorded by the host; a replay scene after it plays it back.
    std::vector<Scenario> scenes;

    // Throws ScenarioError naming the field that is wrong. A saved scene it names is read from the
    // folder given (the scenario file's), or from the working folder.
    static Scenario parse(const std::string& jsonText, const std::string& source, const std::string& folder = {});
    static Scenario load(const std::string& path);
    static const std::string& defaultJson();
};

struct RunOptions {
    bool journal = false;  // print the host-call journal as well; without it the run keeps only its latest lines
    std::string saveScene; // at the end, the scene is saved to this file (none: not saved)
};

// The journal lines a run without --journal keeps at least: its report reads a load step or a frame at a time.
inline constexpr std::size_t kReportJournalLines = 100'000;

class SimHost;
// Gives the host the scenario's base, device, player and texts, in place of what it held: the base loads
// with the next scene load.
void setUpBase(SimHost& host, const Scenario& scenario);

// Runs the scenario and writes its report; answers the exit status (0 when all went as asked).
int runScenario(const Scenario& scenario, std::ostream& out, const RunOptions& options = {});

const char* modeName(DoruVizu::Mode mode);
const char* perfLevelName(PerfLevel::Level level);

} // namespace sim
