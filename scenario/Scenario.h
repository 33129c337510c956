#pragma once
// Scenarios: a base and a play script in JSON, read into plain data and steps (every field checked),
// then run headless through the simulated host. The program prints what the run reports.

#include <cstddef>
#include <map>
#include <memory>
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
class SimHost;
}

namespace scenario {

class Step;

// A scenario that cannot be read: one clear line for the user.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The report's stream failed (a full disk, a closed pipe): the run stops at the next frame.
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scene: its setting (the base, the device, the player, the page), read by the engine, and its
// steps, each read by its row of the table of step kinds.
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
        int queueSlots = 0; // the upgrades the builder queue takes
        bool canManageOwnBase = false;
        bool canManageOtherBases = false;
        bool isDeveloper = false; // the developer screens' right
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
    bool tutorialSkip = false; // the host lets the player skip it
    // The page the host opens first, which asks for its base; without one the base loads directly.
    std::string page;
    std::map<std::string, std::string> strings; // texts of localisation keys
    std::vector<Object> objects;
    // The saved scene the objects come from, when they do: the file as the scenario names it.
    std::string scene;
    std::optional<Guest> guest;
    // The profile file that the profile actions write and read: a bare file name beside the scenario
    // file; none: the profile action picks a file of the run's own folder.
    std::string profile;
    // The scenario file's folder; "" for a scenario that is no file (its files go to the run's own folder).
    std::string folder;
    int frames = 10;
    double dt = 0.25;
    // What happens and what is watched: the actions in the order of their list, then the steps of the
    // scene's fields and its watches in the order of the table.
    std::vector<std::shared_ptr<const Step>> steps;
    // A journey: scenes played one after another on one host, in place of the fields above (but the
    // name). An attack scene's battle is recorded by the host; a replay scene after it plays it back.
    std::vector<Scenario> scenes;

    // Throws ScenarioError naming the field that is wrong. A saved scene it names is read from the
    // folder given (the scenario file's), or from the working folder.
    static Scenario parse(const std::string& jsonText, const std::string& source, const std::string& folder = {});
    static Scenario load(const std::string& path);
    // The program's own journey, scenarios/default.json, built in.
    static const std::string& defaultJson();
    // The texts of the keys the screens look up, scenario/texts.json, built in: what every scene shows
    // where its `strings` give no text of their own.
    static const std::map<std::string, std::string>& texts();
};

struct RunOptions {
    bool journal = false;  // print the host-call journal as well; without it the run keeps only its latest lines
    std::string saveScene; // at the end, the scene is saved to this file (none: not saved)
    // Where the files of a scenario that is no file go (none: a folder made for the run, named in the report).
    std::string filesFolder;
};

// The journal lines a run without --journal keeps at least: its report reads a load step or a frame at a time.
inline constexpr std::size_t kReportJournalLines = 100'000;

// Gives the host the scenario's base, device, player and texts, in place of what it held: the base loads
// with the next scene load. Answers whether the texts differ from those the host held.
bool setUpBase(sim::SimHost& host, const Scenario& scenario);
// Whether the logic has a screen of the identifier.
bool isScreen(const std::string& id);

// Runs the scenario and writes its report as it comes; answers the exit status: 0 when all went as asked,
// 1 when the logic misused the host (the report ends with its host errors). Throws ScenarioError for a
// run that cannot go on, ReportError once the report cannot be written.
int runScenario(const Scenario& scenario, std::ostream& out, const RunOptions& options = {});

const char* modeName(DoruVizu::Mode mode);
const char* perfLevelName(PerfLevel::Level level);

} // namespace scenario
