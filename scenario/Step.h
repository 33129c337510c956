#pragma once
// The kinds of step a scene may hold, each one row of the table in scenario/steps/Steps.cpp: how the
// reader finds it in the scene (a key of an action, a field of the scene, or a watch that every scene of
// a kind keeps), its reader, and what it does and reports in the run. A row lives in a file of its own
// under scenario/steps/.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/Pages.h"
#include "host/Vec2.h"

using namespace starbase;

namespace sim {
class SimContainer;
class SimHost;
class SimRecord;
} // namespace sim

namespace scenario {

struct Reader;
struct Scenario;
class Step;

// One run of a scenario on its host: where the report goes, the scene running and its clock.
struct Run {
    Run(sim::SimHost& h, std::ostream& o) : host(h), out(o) {}

    sim::SimHost& host;
    std::ostream& out;
    const Scenario* scene = nullptr;
    int frame = 0;      // the frame running
    double now = 0;     // the scene's time at the end of the frame: the frames times the scene's step
    std::size_t frameMark = 0; // the journal's mark at the frame's start
    // The page the scene opens first ("" for none) and its start values (none: opened without them): the
    // scene's, unless a step sets them up for the load.
    std::string page{};
    std::optional<host::PageParams> pageParams{};
    std::string ownFolder;     // where the files the run writes go: a folder made for it, unless its options name one
    bool madeFolder = false;   // the run made it: it goes at the run's end
    bool journal = false;      // the report prints the host calls, each under the lines of its frame or step
    std::size_t journalShown = 0; // the journal's mark after the calls printed last

    // With the journal, the host calls made since the last print, one indented line each.
    void printJournal();

    // Where a file the run writes goes: in the folder of its files, which its first file makes and the
    // report names; never beside the scenario file, which may lie in a source tree.
    std::string fileFor(const std::string& name);

    // "frame 8: ", what an action before its frame prints; "frame 8 (0.4 s): ", what a report after it.
    std::string at() const;
    std::string when() const;
    // A time of the scene as the report prints it: to the frame, "54.2", never "54.200000000001".
    std::string seconds(double t) const;
};

// What the reader hands a row: the value at its key and what the scene holds so far.
struct Field {
    const Reader& r;
    const nlohmann::json& value;  // at the row's key; a watch's: the scene
    const nlohmann::json& holder; // the action or the scene that holds it
    std::string path;             // the value's name in an error: "actions[2].tap", "collect"
    std::string holderPath;       // "actions[2]"; "" for the scene
    const Scenario& scene;        // its setting, and the steps read before
    std::string folder;           // the scenario file's; "" for one that is no file
    int frame = 0;                // an action's

    // A key beside the row's own in its action: "actions[2].cell".
    std::string sibling(const char* key) const { return holderPath + "." + key; }
};

// One row of the table.
struct StepKind {
    enum Place { action, field, watch };
    const char* name;  // its key in an action or the scene; a watch's name in the README
    Place place;
    // The step read from its field. A watch's reads the scene and answers none where it has nothing to watch.
    std::unique_ptr<Step> (*read)(const Field& f);
    const char* what = "";              // an action as the reader lists them: "a tap"
    std::array<const char*, 2> keys{};  // an action's keys beside its own: a deploy's "cell"
    const char* sample = "";            // a scene that shows the step: the scenario tests run it
    const char* reports = "";           // a line of what that scene reports
};

// The table, in the order in which a scene's steps run (actions in the order of their list).
const std::vector<const StepKind*>& stepKinds();

// What a step does in one run of its scene, and what it reports. Each hook runs for every step of the
// scene in order: setUp once the host holds the base, start once it is loaded, beforeFrame and
// afterFrame around each frame, summary after the last frame and end after the scene's count of them.
class Play {
public:
    virtual ~Play() = default;
    virtual void setUp(Run&) {}
    virtual void start(Run&) {}
    virtual void beforeFrame(Run&) {}
    virtual void afterFrame(Run&) {}
    virtual void summary(Run&) {}
    virtual void end(Run&) {}
};

// A step as read: it stays in the scenario, unchanged by its runs.
class Step {
public:
    virtual ~Step() = default;
    // What it does in a run: a play made afresh for each run, holding what that run sees.
    virtual std::unique_ptr<Play> play() const = 0;
    // An action's check against the whole list once it is read: a hit may name a troop a later entry deploys.
    virtual void check(const Reader&, const std::string& /*field*/, const Scenario&) const {}
    // Whether it brings a troop of the type onto the map before the frame.
    virtual bool deploys(const std::string& /*type*/, int /*beforeFrame*/) const { return false; }
    // Whether it selects an object by the frame (a step of the frame runs before a press in it).
    virtual bool selects(int /*byFrame*/) const { return false; }
    // The numbers it holds by their JSON pointers in the scene, for the check that none was narrowed.
    virtual void numbers(std::vector<std::pair<std::string, double>>&) const {}

    const StepKind* kind = nullptr; // its row
};

// A step that is its own play: each run plays a copy of it as read.
template <class Self>
class StepOf : public Step, public Play {
public:
    std::unique_ptr<Play> play() const final { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

// An action: the player's or the host's input before its frame.
template <class Self>
class ActionOf : public StepOf<Self> {
public:
    explicit ActionOf(const Field& f) : frame_(f.frame) {}
    void beforeFrame(Run& run) final {
        if (run.frame == frame_) act(run);
    }

protected:
    virtual void act(Run& run) = 0;
    int frame() const { return frame_; }

private:
    int frame_;
};

// A row's reader that makes its step from the field: make<Tap>.
template <class T>
std::unique_ptr<Step> make(const Field& f) {
    return std::make_unique<T>(f);
}

// --- what the rows share ---

// A figure as the report prints it, one way throughout and as the page shows its counters: whole
// numbers with their thousands marked, "12,345,678"; others plain, "0.5".
std::string grouped(double v);
// A count with its noun, "1 object", "13 objects"; a figure a page writes with its noun, "1 crystal".
std::string counted(long long n, std::string_view noun);
std::string counted(const std::string& figure, std::string_view noun);
// A share as the report prints it, in whole percent as the pages show theirs: "66%".
std::string wholePercent(double share);
// Parts of a report line in their order, the separator between them: "a, b, c".
std::string joined(const std::vector<std::string>& parts, std::string_view separator = ", ");
// A cell as a report names it: a unit between cells to a tenth, "(4.3, 39.9)".
std::string cellText(Vec2 cell);
// The first live map object of a type; none, with the line that says so, when the base has none.
std::shared_ptr<sim::SimContainer> firstOnBase(Run& run, const std::string& type);
// The record of the first live map object of a type, and the object as a report names it ("star_port at
// (8, 20)"); no record, with the line that says so, when the base has no such object or it has none.
struct RecordOnBase {
    std::shared_ptr<sim::SimRecord> record;
    std::string where;
};
RecordOnBase firstRecordOnBase(Run& run, const std::string& type);
// An action's type names an object of the base or, where a troop may do, a troop deployed before it.
void checkOnBase(const Reader& r, const std::string& field, const Scenario& s, const std::string& type, int frame,
                 bool orTroop);
// The last level of an object type: a building's from the host's table; debris and decorations have one.
int lastLevel(const std::string& type);
// A step's frame: from the least (1, or a frame before it) to the scene's last; a frame after the last
// would never come. None given: the least, which must lie within the scene too.
int frameOf(const Reader& r, const nlohmann::json* v, const std::string& field, const Scenario& s, int least = 1);
// An action that acts on what a page shows (its popups, its screens) needs a page to show it.
void needsPage(const Field& f, const char* what);
// A file the scenario names to be written: a bare file name, no folder, no NUL; it lies beside the scenario.
std::string bareFileName(const Reader& r, const nlohmann::json& v, const std::string& field);
// Answers whether a tap on the map reached it, with a line when a popup's background covered it.
bool reachedMap(Run& run, bool reached);
// A file the run could not write ends it: "profile file '<path>' cannot be written: <why>".
[[noreturn]] void fileNotWritten(const char* kind, const std::string& path, const std::string& why);
// Saves the scene to the file and reports it.
void saveScene(Run& run, const std::string& path);
// The scene's profile file beside the scenario, by default named after the scene (for a scenario that is
// no file, in the run's own folder).
std::string profileFile(Run& run, const Scenario& s);
// The own corporation as the host's mirror holds it: "42 \"Blue Star!\", role manager", or "none".
std::string ownCorporation(sim::SimHost& host);

// A troop a scene deploys: its type, level and cell, at its frame.
struct TroopDeploy {
    int frame = 1;
    std::string unit;
    int level = 1;
    Vec2 cell;
};
// Read from its object at the field: the unit and the cell given, the level within the type's, the frame
// from the first given to the scene's last (the first without one).
TroopDeploy readTroop(const Reader& r, const nlohmann::json& o, const std::string& field, const Scenario& s, int firstFrame);
// Its numbers, by their JSON pointers below the one given.
void troopNumbers(std::vector<std::pair<std::string, double>>& out, const std::string& at, const TroopDeploy& d);

} // namespace scenario
