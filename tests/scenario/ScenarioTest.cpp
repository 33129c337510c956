#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/ObjectManager.h"
#include "game/corporation_door.h"
#include "game/exports.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimNetwork.h"
#include "sim/SimPlist.h"
#include "support/TempDir.h"

using namespace starbase;

namespace {

namespace fs = std::filesystem;

// The lines stand in the report in this order (other lines may lie between).
void expectInOrder(const std::string& out, std::initializer_list<const char*> lines) {
    std::size_t at = 0;
    for (const char* line : lines) {
        const auto found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n--- in ---\n" << out;
        at = found;
    }
}

// The built-in journey run in-process, as the program runs it, once for all the tests that read its
// report; the files it writes go to a folder of its own (folder, when given, names it), gone afterwards.
std::string defaultJourneyReport(std::string* folder = nullptr) {
    struct Journey {
        int status;
        std::string report, folder;
    };
    static const Journey journey = [] {
        const fs::path files = fs::temp_directory_path() / ("starbase_" + std::to_string(::getpid()) + "_journey");
        fs::create_directories(files);
        scenario::RunOptions options;
        options.filesFolder = files.string();
        std::ostringstream out;
        const int status =
            scenario::runScenario(scenario::Scenario::parse(scenario::Scenario::defaultJson(), "default"), out, options);
        fs::remove_all(files);
        return Journey{status, out.str(), files.string()};
    }();
    EXPECT_EQ(journey.status, 0);
    if (folder) *folder = journey.folder;
    return journey.report;
}

// Runs the built program as a user would, with its output caught.
class ScenarioTest : public TempDirTest {
protected:
    struct Run {
        int status = -1;
        std::string out, err;
    };
    // The program with its arguments, its output caught; the folders a run makes lie in the test's.
    Run run(const std::string& args) const { return runIn(dir, args); }
    Run runIn(const fs::path& folder, const std::string& args) const {
        const fs::path out = folder / "out.txt", err = folder / "err.txt";
        const std::string cmd =
            "TMPDIR=" + quoted(folder) + " '" + program + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read(out);
        r.err = read(err);
        return r;
    }
    // The program without arguments, run once for the tests that read it, in a folder of its own (gone
    // at the end) where a fixed name a run might take is held by another: a folder in its place.
    struct BuiltIn {
        fs::path folder;
        Run run;
        ~BuiltIn() { fs::remove_all(folder); }
    };
    const BuiltIn& builtIn() const {
        static const BuiltIn once = [this] {
            const fs::path folder = fs::temp_directory_path() / ("starbase_" + std::to_string(::getpid()) + "_program");
            blockFixedNames(folder);
            return BuiltIn{folder, runIn(folder, "")};
        }();
        return once;
    }
    static void blockFixedNames(const fs::path& folder) {
        fs::create_directories(folder / "starbase_own_base.plist");
        fs::create_directories(folder / "starbase_the_own_base_profile.plist");
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A file in the test's folder, as a quoted argument.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return quoted(p);
    }
    static std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }
    std::string tmpdir() const { return "TMPDIR=" + quoted(dir) + " "; }
    static std::string repeated(const std::string& item, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + item;
        return list;
    }

    // set by CMake for every test
    const std::string program = std::getenv("STARBASE_BIN") ? std::getenv("STARBASE_BIN") : "";
};

TEST_F(ScenarioTest, DefaultScenarioRuns) {
    const std::string report = defaultJourneyReport();
    EXPECT_NE(report.find("timer collect reminder fired"), std::string::npos) << report;
    // the own-base page: its overlay, its build, the counters rolling, a tap and a zoom bounce
    expectInOrder(report, {
        // the load in one line: the page opening, its overlay's tip from start to end, its base
        "opening the page scripts/ui/HUD, which loads the own base (13 objects): ", "; loading overlay: tip LOADING_TIP_0",
        ", 0% to 100%; ",
        "frame 1 (0.05 s): loading overlay gone; titan 1,500; energy 1,200; crystals 250; experience 1,000",
        "frame 2 (0.1 s): experience 2,000\n",
        "frame 8: tap Screen.TitanButton\nframe 8 (0.4 s): titan 30%\n",
        "frame 10: zoom event 0\nframe 10 (0.5 s): screen layer at (-3, -3) size (1142, 646)\n",
        "frame 11 (0.55 s): screen layer at (0, 0) size (1136, 640)\n",
        // the collect's titan counts up frame by frame: its first step, then the roll once it rests
        "frame 23 (1.15 s): titan 32%\n",
        "frames 23 to 30 (1.15 to 1.5 s): titan rolled from 30% to 46%\n",
        "frames 36 to 62 (1.8 to 3.1 s): crystals rolled from 250 to 16\n",
        // the page opened again shows its figures once its overlay has gone
        "frame 92 (4.6 s): page scripts/ui/HUD opened\n",
        "frame 93 (4.65 s): loading overlay gone; titan 2,891; energy 1,200; crystals 16;",
    });
    // no frame of the placeholders a page is built with, no counter ticking line by line
    EXPECT_EQ(report.find("titan 1,000; energy 1,000; crystals 1;"), std::string::npos) << report;
    EXPECT_EQ(report.find("crystals 140"), std::string::npos) << report;
    // the report's own figures as the page writes its counters
    EXPECT_NE(report.find("resources: titan 1,500; energy 1,200; antimatter 0\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
    // every name and caption has its text, the scene's own or the program's; and the report reads short
    EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
    EXPECT_LT(std::count(report.begin(), report.end(), '\n'), 1000) << report;
}

// The program's own journey is scenarios/default.json: run from a copy of that file it plays the same, its
// files going to a folder made for the run as the built-in one's do, and nothing written beside the file.
TEST_F(ScenarioTest, WithoutArgumentsTheProgramPlaysScenariosDefaultJson) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const fs::path source = dir / "source";
    fs::create_directories(source);
    const fs::path copy = source / "default.json";
    fs::copy_file(fs::path(STARBASE_SOURCE_DIR) / "scenarios/default.json", copy);
    const Run& builtIn = this->builtIn().run;
    const Run fromFile = run(quoted(copy));
    ASSERT_EQ(builtIn.status, 0) << builtIn.err;
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const auto folderOf = [](const std::string& out) {
        const std::string made = "files of this run go to ";
        const auto at = out.find(made);
        return at == std::string::npos ? std::string() : out.substr(at + made.size(), out.find('\n', at) - at - made.size());
    };
    const std::string folder = folderOf(builtIn.out), other = folderOf(fromFile.out);
    ASSERT_FALSE(folder.empty()) << builtIn.out;
    ASSERT_FALSE(other.empty()) << fromFile.out;
    std::string expected = fromFile.out;
    for (auto p = expected.find(other); p != std::string::npos; p = expected.find(other, p)) expected.replace(p, other.size(), folder);
    EXPECT_EQ(builtIn.out, expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(source), fs::directory_iterator()), 1) << "only the copy";
}

// Two runs of the built-in journey on one machine, or two users' runs, never meet in a file: each has a
// folder of its own, and a fixed name held by another (here a folder in its place) is in no run's way.
// The folder goes at the run's end, as its last line says.
TEST_F(ScenarioTest, EveryRunOfTheBuiltInJourneyHasAFolderOfItsOwn) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    blockFixedNames(dir);
    std::vector<std::string> folders;
    for (const auto& [r, tmp] : {std::pair{builtIn().run, builtIn().folder}, std::pair{run(""), dir}}) {
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string made = "files of this run go to ";
        const auto at = r.out.find(made);
        ASSERT_NE(at, std::string::npos) << r.out;
        folders.push_back(r.out.substr(at + made.size(), r.out.find('\n', at) - at - made.size()));
        EXPECT_EQ(fs::path(folders.back()).parent_path(), tmp) << folders.back();
        EXPECT_NE(r.out.find("scene saved to " + folders.back() + "/starbase_own_base.plist (13 objects)\n"),
                  std::string::npos) << r.out;
        EXPECT_TRUE(r.out.ends_with("the files of this run go with its folder " + folders.back() + "\n")) << r.out;
        EXPECT_FALSE(fs::exists(folders.back())) << folders.back();
    }
    EXPECT_NE(folders[0], folders[1]);
}

TEST_F(ScenarioTest, ProgramRunsScenariosAndRefusesBadInput) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const struct {
        std::string args;
        int status;
        std::string expected; // in stdout for status 0, else in the error line
    } cases[] = {
        {"", 0, "journey: default, 16 scenes\n"},
        // a frame's host calls stand under its lines
        {"--journal", 0, "frame 8: tap Screen.TitanButton\nframe 8 (0.4 s): titan 30%\n  > "},
        {quoted(fs::path(STARBASE_SOURCE_DIR) / "scenarios/small_base.json"), 0,
         "frame 2 (0.5 s): timer upgrade check fired\n"},
        {quoted(fs::path(STARBASE_SOURCE_DIR) / "scenarios/battle.json"), 0, "frame 2: the battle begins\n"},
        {quoted(dir / "none.json"), 2, "cannot read scenario"},
        {quoted(dir), 2, "cannot read scenario"},
        {write("malformed.json", "{\"name\": \"x\",\n"), 2, "malformed JSON"},
        {write("not_object.json", "[1, 2]"), 2, "must be a JSON object"},
        {write("wrong_type.json", R"({"frames": "ten"})"), 2, "field 'frames' must be a whole number"},
        {write("wrong_cell.json", R"({"objects": [{"type": "headquarters", "cell": [1]}]})"), 2, "objects[0].cell"},
        {write("unknown_type.json", R"({"objects": [{"type": "death_star"}]})"), 2, "names no object type: 'death_star'"},
        {"--no-such-flag", 2, "--no-such-flag"},
        {"--save-scene ''", 2, "--save-scene: names no file"},
        {write("twice.json", R"({"frames": 2, "map": {"width": 20, "width": 30}})"), 2, "field 'width' is given twice in one object"},
        // numbers are checked whole before they are narrowed, and never cast out of range
        {write("wide.json", R"({"map": {"width": 4294967306}})"), 2, "field 'map.width' must lie between 1 and 1000"},
        {write("wide_float.json", R"({"map": {"height": 1e19}})"), 2, "field 'map.height' must lie between 1 and 1000"},
        {write("frames.json", R"({"frames": 4294967301})"), 2, "field 'frames' must lie between 0 and 1000000"},
        {write("level.json", R"({"objects": [{"type": "headquarters", "level": 4294967297}]})"), 2,
         "field 'objects[0].level' must lie between 0 and 8"},
        {write("titan.json", R"({"resources": {"titan": 18446744073709551615}})"), 2,
         "field 'resources.titan' must lie between"},
        {write("energy.json", R"({"resources": {"energy": -1e19}})"), 2, "field 'resources.energy' must lie between"},
        {write("cell.json", R"({"objects": [{"type": "headquarters", "cell": [1e19, 0]}]})"), 2,
         "field 'objects[0].cell[0]' must lie between 0 and 43"},
        {write("cell_off_map.json", R"({"map": {"width": 20}, "objects": [{"type": "headquarters", "cell": [20, 3]}]})"),
         2, "field 'objects[0].cell[0]' must lie between 0 and 19"},
        {write("fraction.json", R"({"frames": 2.5})"), 2, "field 'frames' must be a whole number"},
        {write("skip.json", R"({"tutorial": {"active": true, "skip": 1}})"), 2, "field 'tutorial.skip' must be true or false"},
        {write("overflow.json", R"({"dt": 1e400})"), 2, "overflow.json: number out of range"},
        // names from the input are escaped, so an error is one line whatever they hold
        {write("key_newline.json", R"({"device": {"gp\nu": "low"}})"), 2, "field 'device.gp\\nu' is not a device level"},
        {write("type_newline.json", R"({"objects": [{"type": "death\nstar\u0007"}]})"), 2,
         "names no object type: 'death\\nstar\\x07'"},
        {write("mode_quote.json", R"({"mode": "it's"})"), 2, "(not 'it\\'s')"},
        {write("del.json", "{\"a\": 1, \x7f}"), 2, "last read: '1, \\x7f'"},
        {quoted(dir / "new\nline.json"), 2, "cannot read scenario '" + (dir / "new\\nline.json").string() + "'"},
        // sizes are capped before anything is held
        {write("big.json", std::string(4u << 20, ' ') + "{}"), 2, "big.json: a scenario file holds at most 4194304 bytes"},
        {"/dev/zero", 2, "/dev/zero: a scenario file holds at most 4194304 bytes"},
        {write("many_objects.json", "{\"objects\": [" + repeated("{}", 10001) + "]}"), 2,
         "field 'objects' holds more than 10000 objects"},
        {write("many_timers.json", "{\"timers\": [" + repeated("{}", 1001) + "]}"), 2,
         "field 'timers' holds more than 1000 timers"},
    };
    for (const auto& c : cases) {
        const Run r = c.args.empty() ? builtIn().run : run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.args;
            EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
            EXPECT_EQ(r.out.find("host error"), std::string::npos) << c.args << "\n" << r.out;
        } else {
            EXPECT_EQ(r.out, "") << c.args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
            const std::string line = r.err.substr(0, r.err.find('\n'));
            EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](unsigned char ch) { return std::iscntrl(ch); }))
                << c.args << "\n" << r.err;
            EXPECT_TRUE(r.err.starts_with("starbase: ")) << r.err;
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        }
    }
}

// The exit statuses of --help: 0 for a run as asked, 1 for a run whose logic misused the host (its host
// errors ending the report), 2 for a run that cannot go on. The report goes out as it comes: a run stopped
// half-way has printed what came before, and a report that cannot be written stops the run.
TEST_F(ScenarioTest, TheProgramsExitStatusSaysHowTheRunWent) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const struct {
        std::string args;
        int status;
        std::string out, err; // in stdout; in the one error line ("" for none)
    } cases[] = {
        {"--version", 0, "starbase ", ""},
        {"--help", 0, "Exit status:\n  0  the run went as asked\n  1  the run ended, but the logic misused the host", ""},
        // (overlapping objects, which made the logic raise, are refused as the file is read)
        {write("replay_elsewhere.json", R"({"scenes": [{"mode": "attack", "objects": [{"type": "headquarters", "cell": [13, 13]},
            {"type": "titan_storage", "cell": [2, 13]}], "actions": [{"frame": 2, "hit": "titan_storage", "damage": 5000}], "frames": 3},
            {"mode": "replay", "objects": [{"type": "wall", "cell": [2, 2]}], "frames": 3}]})"),
         1, "host error: replay: no building for UID 101", ""},
        {write("bad_tap.json", R"({"page": "scripts/ui/HUD", "frames": 2, "actions": [{"frame": 2, "tap": "Screen.Nothing"}]})"),
         2, "frame 1 (0.25 s): loading overlay gone; titan 0;", "frame 2: input: scripts/ui/HUD has no element Screen.Nothing"},
        // a play script's tap lands where a finger does: the bar's buttons still slide in a frame after the select
        {write("early_tap.json", R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 4, "dt": 0.05,
            "objects": [{"type": "headquarters", "cell": [20, 20], "level": 3}], "actions": [{"frame": 2, "select": "headquarters"},
            {"frame": 3, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button"}]})"),
         2, "frame 2 (0.1 s): bar for Headquarters, level 3: Info, Upgrade\n",
         "frame 3: input: Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button lies off the screen: its centre at (508, 698.5)"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << "\n" << r.out;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << c.args;
            continue;
        }
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.err.starts_with("starbase: ")) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
    // before, the run that wrote nothing ended with 0
    const fs::path err = dir / "full.txt";
    const int raw = std::system((tmpdir() + "'" + program + "' >/dev/full 2>'" + err.string() + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_EQ(read(err), "starbase: the report cannot be written: No space left on device\n");
}

// A profile or level file that the host could not write when the logic asked (the settings' close, the
// editor's save) ends the run as an asked save that fails does: one error line, exit status 2. The files
// go to the run's own new folder, where nothing can stand in their way; that the host keeps an earlier
// file or a folder in its place is the saving test's. A file size limit stands for a full disk; the
// report goes through a pipe, which the limit does not reach.
TEST_F(ScenarioTest, AProfileOrLevelTheHostCouldNotWriteEndsTheRun) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const auto settings = [this](const std::string& name, const std::string& profile) {
        return write(name, R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "profile": ")" + profile +
                               R"(", "frames": 24, "actions": [{"frame": 2, "open": "scripts/ui/PopupSettings"},
                               {"frame": 12, "tap": "Body.Bkg.SoundSwitcher.On"}, {"frame": 20, "tap": "CloseButton"}]})");
    };
    const std::string level = write("level.json", R"({"mode": "developer", "player": {"canManageOwnBase": true},
        "page": "scripts/ui/Editor", "objects": [{"type": "headquarters", "cell": [20, 20], "level": 3}], "frames": 4,
        "actions": [{"frame": 4, "entry": "saveMap", "args": ["demo"]}]})");
    const struct {
        std::string args;
        std::string error; // in the one error line
    } cases[] = {
        {settings("kept.json", "kept.plist"), "/kept.plist' cannot be written: File too large"},
        {level, "/documents/levels/demo' cannot be written: File too large"},
    };
    for (const auto& c : cases) {
        Run r;
        std::ofstream(dir / "limited.sh") << "trap '' XFSZ\nulimit -f 0\n'" << program << "' " << c.args << "\necho \"exit $?\" >&2\n";
        const fs::path err = dir / "err.txt";
        std::system((tmpdir() + "sh '" + (dir / "limited.sh").string() + "' 2>&1 >/dev/null | cat >'" + err.string() + "'").c_str());
        r.err = read(err);
        const auto exit = r.err.rfind("exit ");
        ASSERT_NE(exit, std::string::npos) << r.err;
        r.status = std::stoi(r.err.substr(exit + 5));
        r.err.erase(exit);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.err.starts_with("starbase: ")) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out.find("the host saved the profile"), std::string::npos) << r.out;
    }
}

TEST_F(ScenarioTest, ProgramSavesTheSceneAndLoadsABaseFromIt) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const std::string base = write("base.json", R"({"frames": 2, "objects": [
        {"type": "headquarters", "cell": [20, 20], "level": 3}, {"type": "wall", "cell": [10, 10], "level": 2},
        {"type": "wall", "cell": [12, 10], "level": 4}, {"type": "old_tesla", "cell": [30, 30]},
        {"type": "ship1", "cell": [4, 30]}, {"type": "flag_rus", "cell": [2, 2]}]})");
    const Run saved = run(base + " --save-scene " + quoted(dir / "saved.plist"));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("scene saved to " + (dir / "saved.plist").string() + " (6 objects)\n"), std::string::npos)
        << saved.out;

    // a scenario names the file beside it
    const Run loaded = run(write("again.json", R"({"scene": "saved.plist", "frames": 1})") + " --journal");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    expectInOrder(loaded.out, {"loading the own base (6 objects of the saved scene saved.plist)\n",
                               "  created headquarters at (20, 20), level 3\n", "  created wall at (10, 10), level 2\n",
                               "  created wall at (12, 10), level 4\n", "  created old_tesla at (30, 30), level 1\n",
                               "  created ship1 at (4, 30), level 1\n", "  created flag_rus at (2, 2), level 1\n"});
    EXPECT_EQ(loaded.out.find("host error"), std::string::npos) << loaded.out;

    const struct {
        std::string args;
        std::string error;
    } refused[] = {
        {write("missing.json", R"({"scene": "none.plist"})"), "field 'scene' 'none.plist': cannot be read"},
        {write("not_plist.json", R"({"scene": "base.json"})"), "field 'scene' 'base.json': not a property-list dictionary"},
        {write("both.json", R"({"scene": "saved.plist", "objects": []})"), "field 'scene' cannot stand beside 'objects'"},
        {write("small_map.json", R"({"map": {"width": 16}, "scene": "saved.plist"})"),
         "field 'scene' 'saved.plist': entry 1: field 'x' must lie between 0 and 15"},
        {base + " --save-scene " + quoted(dir), "scene file '" + dir.string() + "' cannot be written"},
        {base + " --save-scene /dev/full", "scene file '/dev/full' cannot be written: is not a regular file"},
        {write("overlap.json", R"({"scene": "overlap.plist"})"),
         "field 'scene' 'overlap.plist': entry 2: 'wall' at (11, 11) overlaps entry 1 at (11, 11)"},
        {write("off_map.json", R"({"map": {"width": 33, "height": 33}, "scene": "saved.plist"})"),
         "field 'scene' 'saved.plist': entry 4: 'old_tesla' at (30, 30) covers 4 x 4 cells, which reach off the map"},
        // a scenario's own objects keep the same rule, so that the base it saves loads again
        {write("overlap_objects.json", R"({"objects": [{"type": "wall", "cell": [10, 10]}, {"type": "wall", "cell": [10, 10]}]})"),
         "field 'objects[1].cell' (10, 10): the wall overlaps objects[0] at (10, 10)"},
        {write("off_map_objects.json", R"({"map": {"width": 33, "height": 33}, "objects": [{"type": "old_tesla", "cell": [30, 30]}]})"),
         "field 'objects[0].cell' (30, 30): the old_tesla covers 4 x 4 cells, which reach off the map"},
    };
    {
        auto overlap = sim::SimPlistElem::makeDict();
        auto objects = overlap->dict("objects");
        for (const auto& [key, at] : {std::pair{"1", 10}, std::pair{"2", 11}}) {
            auto wall = objects->dict(key);
            wall->addString("type", "wall");
            wall->addInt("x", at);
            wall->addInt("y", at);
            wall->addInt("level", 1);
        }
        ASSERT_TRUE(overlap->saveFile((dir / "overlap.plist").string()));
    }
    for (const auto& c : refused) {
        const Run r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << "\n" << r.err;
    }
}

// Every file of scenarios/ runs with its outcome; the scene it ends on is saved and loads back whole.
TEST_F(ScenarioTest, EveryScenarioFileRunsWithItsOutcome) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const std::map<std::string, std::vector<std::string>> outcomes = {
        {"small_base.json", {"frame 2 (0.5 s): timer upgrade check fired\n", "ran 12 frames (3 s)"}},
        {"battle.json",
         {"frame 2: the battle begins\n", "battle: 22 tower shots; 1 of 4 troops standing; 0 buildings destroyed\n",
          "battle result: 0 stars, 0% destroyed (0 of 4 buildings); trophies 0 (0 to win, 0 to lose); loot titan 0, "
          "energy 0; the battle still running\n"}},
        {"fall_back.json",
         {"frame 6 (0.6 s): popup scripts/ui/PopupFallBackConfirm opened at layer 15000\n", "frame 9: tap YesButton\n",
          "frame 9 (0.9 s): the battle finishes\n", "frame 12 (1.2 s): popup scripts/ui/PopupDebriefing opened at layer 15000\n",
          "frame 17 (1.7 s): result popup: battle_popup_defeat_text_en.png, Total damage 0%, 0 stars; loot titan 0, "
          "energy 0; trophies 0 medals\n",
          "frame 18: tap ContinueButton\n", "frame 18 (1.8 s): page scripts/ui/HUD opened\n",
          "frame 3: the host raises the server maintenance notice\n",
          "frame 3 (0.75 s): popup scripts/ui/PopupServerMaintenance opened at layer 25000\n",
          "frame 8: tap TryAgainButton\n", "frame 8 (2 s): page scripts/ui/HUD opened\n"}},
        {"troops_battle.json",
         {"frame 100 (25 s): the battle finishes\n",
          "battle result: 3 stars, 100% destroyed (3 of 3 buildings, the headquarters among them); trophies 0 (0 to "
          "win, 0 to lose); loot titan 1, energy 0\n"}},
        {"developer_base.json",
         {"map 40 x 40, mode developer", "which loads the developer base (9 objects): ", "; 9 objects created; ",
          "frame 3: the player selects academy at (18, 28)\n", "frame 5: the player selects wall at (14, 14)\n"}},
        {"low_end_device.json",
         {"performance low, memory low", "; no civilians (performance level low); ",
          "frame 6 (0.6 s): the player taps titan_mine, which holds 150 of 1,000 titan\n"}},
        {"tutorial_base.json",
         {"frame 1 (0.05 s): tutorial step 1, milestone 2: TUTORIAL_BASE_MAIN_TEXT; box at the top, action text hidden; "
          "full wall; no hand\n",
          "frame 200 (10 s): tutorial step 22: TUTORIAL_SELECT_CC_MAIN_TEXT / TUTORIAL_SELECT_CC_ACTION_TEXT; box at the top; "
          "open (598, 190) to (718, 310); hand BottomLeftHandCon at (748, 90)\n",
          "frame 206: the player selects command_center at (20, 8)\n",
          "open (691, 520) to (806, 640); hand BottomRightHandCon at (826, 470)\n",
          "open (93, 130) to (253, 295) over Body.Unit_1.UnitEnableButton;",
          "open (733, 540) to (983, 625) over Body.FinishScaledBg.FinishButton;", "open (988, 0) to (1058, 60) over CloseButton;",
          "frame 309 (15.45 s): tutorial step 29, milestone 7: TUTORIAL_OPEN_ATTACK_MAIN_TEXT / TUTORIAL_OPEN_ATTACK_ACTION_TEXT; "
          "box at the top; open (1026, 560) to (1136, 640) over Screen.RightButtonsGroup.ButtonBottom; hand LeftRightHandCon at "
          "(966, 595)\n",
          "open (175, 343) to (285, 378) over Body.MapPanel.PathScroller._container.Path.SelectElem.BattleButton;",
          "frame 336 (16.8 s): page scripts/ui/BattleHUD opened\n", "frame 336 (16.8 s): tutorial step 32: shown no time\n",
          "frame 336 (16.8 s): tutorial completed, overlay removed\n"}},
        {"tutorial_skip.json",
         {"frame 4: tap TutorialPanel.SkipButton\nframe 4 (0.2 s): shop badge", "frame 4 (0.2 s): page scripts/ui/HUD opened\n"
          "frame 4 (0.2 s): tutorial completed, overlay removed\n",
          // the own base stays: the start-up check no longer sends a player who skipped back to the intro
          "frame 5 (0.25 s): loading overlay gone; titan 0;", "ran 40 frames (2 s)",
          "frame 4 (0.2 s): tutorial step 12: box hidden; full wall; no hand\nframe 8: tap Screen.TutorialPanel.SkipButton\n"
          "frame 8 (0.4 s): tutorial completed, overlay removed\n",
          // no marine landed: the headquarters, the command centre, the mine, four civilians and the timers
          "frame 60 (3 s): popup scripts/ui/PopupShop opened at layer 15000\nran 70 frames (3.5 s); 8 map objects live"}},
        {"replay.json",
         {"journey: a battle and its replay, 2 scenes\n", "frame 30 (3 s): titan_storage at (5, 13) destroyed\n",
          "frame 40 (4 s): headquarters at (13, 13) destroyed\n",
          "; no civilians (mode attack); ",
          // 2 of 3 in whole percent, as the battle screen shows it, at the end as in the replay
          "battle result: 2 stars, 66% destroyed (2 of 3 buildings, the headquarters among them); trophies 0 (0 "
          "to win, 0 to lose); loot titan 0, energy 0\n",
          "frame 1 (0.1 s): the replay brings in a space_marine at (2.2, 14)\n",
          "frame 29 (2.9 s): titan_storage at (5, 13) destroyed\n", "frame 39 (3.9 s): headquarters at (13, 13) destroyed\n",
          "; no civilians (mode replay); ",
          "replay: 66% destroyed (2 of 3 buildings, the headquarters among them); 0 records left to play\n"}},
    };
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(STARBASE_SOURCE_DIR) / "scenarios")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        // the built-in journey, which the tests of the default run
        if (name == "default.json") continue;
        ++files;
        const auto expected = outcomes.find(name);
        ASSERT_NE(expected, outcomes.end()) << name << " has no outcome in this test";
        const fs::path saved = dir / (entry.path().stem().string() + ".plist");
        const Run r = run(quoted(entry.path()) + " --save-scene " + quoted(saved));
        ASSERT_EQ(r.status, 0) << name << "\n" << r.err;
        EXPECT_EQ(r.out.find("host error"), std::string::npos) << name << "\n" << r.out;
        // every text a screen looks up has one, the scenario's own or the program's
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << name << "\n" << r.out;
        for (const auto& line : expected->second) EXPECT_NE(r.out.find(line), std::string::npos) << name << ": " << line << "\n" << r.out;
        const std::string savedLine = "scene saved to " + saved.string() + " (";
        const auto at = r.out.find(savedLine);
        ASSERT_NE(at, std::string::npos) << name << "\n" << r.out;
        const std::string count = std::to_string(std::stoul(r.out.substr(at + savedLine.size())));
        const Run back = run(write("back.json", R"({"frames": 1, "scene": ")" + saved.string() + "\"}"));
        ASSERT_EQ(back.status, 0) << name << "\n" << back.err;
        EXPECT_NE(back.out.find("(" + count + (count == "1" ? " object" : " objects") + " of the saved scene"), std::string::npos)
            << name << "\n" << back.out;
        EXPECT_NE(back.out.find(", 0 refused\n"), std::string::npos) << name << "\n" << back.out;
    }
    EXPECT_EQ(files, outcomes.size());
}

// The default journey: the own base with its mine collected and saved, the attack on a defended base in
// which troops of several types take every building with their own shots while the towers fire, and its
// result; then the replay of that battle from the host's record on the replay page at three speeds, with the
// same troops falling and the same destruction, its result and the way home; last the editor, with a flag refused at its limit, a level step and the base stored.
TEST_F(ScenarioTest, TheDefaultJourneyAttacksAndReplaysTheSameBattle) {
    std::string folder;
    const std::string report = defaultJourneyReport(&folder);
    const std::string savedTo = (fs::path(folder) / "starbase_own_base.plist").string();
    expectInOrder(report, {
        "journey: default, 16 scenes\n", "=== scene 1 of 16 ===\nscenario: the own base\n",
        "opening the page scripts/ui/HUD, which loads the own base (13 objects): ", "; 13 objects created; ",
        "frame 22 (1.1 s): the player taps titan_mine, which holds 966 of 2,000 titan\n",
        ("scene saved to " + savedTo + " (13 objects)\n").c_str(),
        "=== scene 2 of 16 ===\nscenario: an attack on a defended base\n",
        "opening the page scripts/ui/BattleHUD with the start values 2, \"\", 0, -1, \"\", which loads the attack base (8 objects): ",
        "frame 1 (0.25 s): banner: Attacking Orion, level 12; stakes: trophies -12 / +24; next opponent for 350 titan; "
        "troop bar: 1: x2 (selected) 2: x1 3: x1 4: x1 5: x2 6: x1 7: x1\n",
        "frame 1 (0.25 s): controls: Exit (EXIT), Next, Attack; timer Battle begins in\n",
        "frame 2: the player taps Attack\n",
        "frame 2: from slot 1 a space_marine (level 2) is deployed at (2, 17); slot 1 shows x1\n",
        "frame 2: the battle begins\n", "frame 2: space_marine (level 2) deployed at (2, 19)\n",
        "frame 2 (0.5 s): battle: clock 05:00, Damage: 0%, 0 stars\n",
        "frame 2 (0.5 s): controls: Exit (FALL BACK); timer Battle ends in\n",
        "frame 3: heavy_robot (level 2) deployed at (33, 8)\n",
        "frame 3 (0.75 s): loot to win: titan +900, energy +600; stock: titan 1,200, energy 0\n",
        "frame 3 (0.75 s): tesla_tower at (24, 23) fires at grenadier at (30, 24)\n",
        "frame 4: battlecruiser (level 2) deployed at (2, 30)\n", "frame 6: helicopter (level 2) deployed at (2, 2)\n",
        "frame 6 (1.5 s): grenadier falls at (30, 24)\n",
        "frame 58 (14.5 s): tesla_tower destroyed, 16% of the base\n",
        "frame 60 (15 s): gattling_tower destroyed, 33% of the base\n",
        "frame 95 (23.75 s): battle: clock 04:37, Damage: 50%, 1 star\n",
        "frame 95 (23.75 s): titan_storage destroyed, 50% of the base\n",
        "frame 100 (25 s): energy_storage destroyed, 66% of the base\n",
        "frame 130 (32.5 s): loot to win: titan +363, energy +240; stock: titan 1,740, energy 360\n",
        "frame 141 (35.25 s): battle: clock 04:26, Damage: 83.333333333333%, 2 stars\n",
        "frame 141 (35.25 s): headquarters destroyed, 83% of the base\n",
        "frame 172 (43 s): battle: clock 04:18, Damage: 100%, 3 stars\n",
        "frame 172 (43 s): titan_mine destroyed, 100% of the base\nframe 172 (43 s): the battle finishes\n",
        "frame 180 (45 s): loot to win: titan 0, energy 0; stock: titan 2,105, energy 600\n",
        "frame 180 (45 s): popup scripts/ui/PopupDebriefing opened at layer 15000\n", "frame 184: tap SkipButton\n",
        "frame 185 (46.25 s): result popup: battle_popup_victory_text_en.png, Total damage 100%, 3 stars; loot titan 905, "
        "energy 600; trophies +24 medals; crystals 0\n",
        "battle: 60 tower shots; 5 of 9 troops standing; 6 buildings destroyed\n",
        // the trophies and the loot the result popup shows: the host's own figures
        "battle result: 3 stars, 100% destroyed (6 of 6 buildings, the headquarters among them); trophies +24 (+24 "
        "to win, -12 to lose); loot titan 905, energy 600\n",
        "=== scene 3 of 16 ===\nscenario: the replay of that battle\n", "; replay playing; ",
        "frame 1 (0.25 s): the replay brings in a space_marine at (2.5, 17)\n",
        "frame 5 (1.25 s): the replay brings in a helicopter at (2.3, 2.5)\n",
        "frame 20: the player taps the speed: the host plays at 2x\n",
        "frame 58 (14.5 s): tesla_tower at (24, 23) destroyed\n", "frame 60: the player taps the speed: the host plays at 4x\n",
        "frame 60 (15 s): gattling_tower at (9, 23) destroyed\n",
        "frame 95 (23.75 s): titan_storage at (8, 16) destroyed\n",
        "frame 100: the player taps the speed: the host plays at 1x\n",
        "frame 100 (25 s): energy_storage at (24, 16) destroyed\n",
        "frame 141 (35.25 s): headquarters at (16, 16) destroyed\n", "frame 172 (43 s): titan_mine at (16, 8) destroyed\n",
        "replay: 100% destroyed (6 of 6 buildings, the headquarters among them); 0 records left to play\n",
        "replay result: Orion defended, Newcomer attacked; Damage: 100%, 3 stars; lootable titan 905, energy 600, defender -24 "
        "medals; looted titan 905, energy 600, attacker +24 medals; troops deployed: 1 1 1 1 1 1 1 1 1\n",
        "the player goes home: scripts/ui/HUD\n",
        "=== scene 7 of 16 ===\nscenario: the editor\n", "opening the page scripts/ui/Editor, which loads the developer base",
        "frame 1 (0.25 s): loading overlay gone; Titan: 1500 / 2000; Energy: 1200 / 2000; Antimatter: 0 / 1000; "
        "Crystals: 250; name bar Commander\n",
        "frame 9 (2.25 s): notice CREATE DECORATION Max decorations 'flag_rus': 1/1\n",
        "frame 10 (2.5 s): name bar titan_mine; level Level: 2\n", "frame 11 (2.75 s): level Level: 3\n",
        "frame 12 (3 s): popup scripts/ui/PopupEditResources opened at layer 15000\n", "frame 16: typed \"2000\"\n",
        "frame 18 (4.5 s): Titan: 2000 / 2000\n", "frame 20 (5 s): popup scripts/ui/PopupEditorConfirmClear opened at layer 15000\n",
        "frame 22 (5.5 s): popup scripts/ui/PopupEditorConfirmClear closed\n",
        "frame 24: the host calls saveMap(\"demo\")\n", "frame 24: the level file levels/demo is written (3 objects)\n",
        "frame 25: the host calls showLoadScroller()\n",
        "frame 26: tap ContainerLoadMap.Scroller._container.Button_LoadFile_1\n", "frame 26 (6.5 s): name bar demo\n",
        "frame 30: the host calls saveMap(\"../x\")\n", "frame 30: Editor: save refused: the level name is not valid\n",
        "frames 31 to 33: the host calls spawnUnits(), 2 times\n",
        "frame 36 (9 s): page scripts/ui/HUD opened\n", "frame 36 (9 s): the base stored (dev_saveChanges)\n",
    });
    // the editor's one store, not told again by the scenes after it on the same host
    EXPECT_EQ(report.find("the base stored", report.find("the base stored") + 1), std::string::npos) << report;
    // the result once, in whole percent as the battle screen shows it
    EXPECT_EQ(report.find("\nresult: "), std::string::npos) << report;
    // the gattling tower's 15 shots at the marine standing still, from frame 28 to 42: one line as it takes
    // the marine, and the marine's health bar at each quarter it passes
    expectInOrder(report, {"frame 28 (7 s): gattling_tower at (9, 23) fires at space_marine at (7, 19)\n",
                           "frame 28 (7 s): health bar over space_marine at (7, 19): 77%, green\n",
                           "frame 29 (7.25 s): health bar over space_marine at (7, 19): 72%, green\n",
                           "frame 34 (8.5 s): health bar over space_marine at (7, 19): 44%, green\n",
                           "frame 38 (9.5 s): health bar over space_marine at (7, 19): 22%, green\n",
                           "frame 42 (10.5 s): space_marine falls at (7, 19)\n",
                           "frame 43 (10.75 s): gattling_tower at (9, 23) fires at space_marine at (7, 17)\n"});
    const auto shotsAt = report.find("frame 28 (7 s): gattling_tower");
    const std::string shots = report.substr(shotsAt, report.find("frame 43 (", shotsAt) - shotsAt);
    EXPECT_EQ(shots.find(" fires at ", shots.find(" fires at ") + 1), std::string::npos) << shots;
    // the troops did it: nothing in the attack is a hit that the scenario scripts
    const auto attackAt = report.find("=== scene 2 of 16 ===");
    const std::string attack = report.substr(attackAt, report.find("=== scene 3 of 16 ===") - attackAt);
    EXPECT_EQ(attack.find(" is hit for "), std::string::npos) << attack;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default own base: a player without a corporation hears from the server that an application was
// accepted, and the mirror holds the corporation; a notice a player forges changes nothing.
TEST_F(ScenarioTest, TheDefaultJourneyTakesTheServersNoticeAndNotAForgedOne) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        "own corporation none; player p-1001\n",
        "frame 104: the server's notice in the corporation chat: "
        "event=accept_invite&amp;corporation_id=c-42&amp;corporation_name=Blue+Star%21\n",
        "frame 104 (5.2 s): own corporation c-42 \"Blue Star!\", role manager\n",
        "frame 106: a player's message of type system in the corporation chat: event=you_kicked\n",
        "frame 106 (5.3 s): own corporation unchanged: c-42 \"Blue Star!\", role manager\n",
    });
}

// The default own base, now a member: a new application's notice brings the poll, the player accepts one
// applicant and rejects the other, and the hidden handle's click slides the corporation panel open.
TEST_F(ScenarioTest, TheDefaultJourneyAnswersTheApplicationsAndOpensThePanel) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        "popup scripts/ui/corporation/PopupJoinCorporation opened at layer 15000\n",
        "request invitation_list (corporation_id=\"c-42\", limit=50)\n",
        "popup scripts/ui/corporation/PopupNewApplications opened at layer 15000\n",
        "applications: Item_1 Altair, Item_2 Deneb\n",
        "request accept_invitation (invite_id=\"invite-p-2001\")\n",
        "applications: Item_2 Deneb\n",
        "request reject_invitation (invite_id=\"invite-p-2002\")\n",
        "applications: none left\n",
        "popup scripts/ui/corporation/PopupNewApplications closed\n",
        "popup scripts/ui/corporation/PopupJoinCorporation closed\n",
        "frame 128: click Screen.PanelCorporationRoot.MarkButton\n",
        "corporation panel open (x 427)\n",
        "frame 134: a visit to the base of p-4711\n",
    });
}

// A select while a popup is open: the popup's background covers the map, and the report says the tap went
// nowhere; the popup closed, the same select reaches the building.
TEST_F(ScenarioTest, ASelectUnderAPopupGoesNowhere) {
    const auto s = scenario::Scenario::parse(R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"},
        "objects": [{"type": "headquarters", "cell": [20, 20], "level": 2}], "frames": 30,
        "actions": [{"frame": 2, "open": "scripts/ui/PopupSettings"}, {"frame": 12, "select": "headquarters"},
                    {"frame": 14, "tap": "CloseButton"}, {"frame": 30, "select": "headquarters"}]})", "test");
    std::ostringstream out;
    ASSERT_EQ(scenario::runScenario(s, out), 0) << out.str();
    const std::string report = out.str();
    expectInOrder(report, {"frame 12: the player selects headquarters at (20, 20)\n  a popup covers the map: the tap goes nowhere\n",
                           "popup scripts/ui/PopupSettings closed\n", "frame 30: the player selects headquarters at (20, 20)\n"});
    EXPECT_EQ(report.find("the tap goes nowhere", report.find("frame 30:")), std::string::npos) << report;
}

// The stand-in server answers what the logic asks, and the corporation step reports each request, its
// reply's status and the own corporation after it.
TEST_F(ScenarioTest, TheCorporationStepReportsRequestsAndReplies) {
    const auto s = scenario::Scenario::parse(R"({"frames": 3, "corporation": {"player": "p-1", "server": [
        {"id": "c1", "name": "Blue Star!", "members": [{"id": "p-2", "name": "Vega", "role": "president"}]}]}})", "test");
    const auto step = std::find_if(s.steps.begin(), s.steps.end(), [](const auto& st) { return st->kind->name == std::string("corporation"); });
    ASSERT_NE(step, s.steps.end());
    sim::SimHost host;
    std::ostringstream out;
    scenario::Run run{host, out};
    run.scene = &s;
    const auto play = (*step)->play();
    play->setUp(run);
    play->start(run);
    host.qvAsync.handlerName = sim::SimQVAsync::kHandlerName;
    corporation_door::request("join_corporation", {{"corporation_id", "c1"}}, nullptr);
    run.frame = 1;
    run.now = 0.25;
    host.frame(0.25);
    play->afterFrame(run);
    EXPECT_EQ(out.str(), "own corporation none; player p-1\n"
                         "frame 1 (0.25 s): request join_corporation (corporation_id=\"c1\")\n"
                         "frame 1 (0.25 s): reply to join_corporation: completed\n"
                         "frame 1 (0.25 s): own corporation c1 \"\", role none\n");
    EXPECT_EQ(host.qvAsync.server.corporations[0].members.size(), 2u);
}

TEST_F(ScenarioTest, CorporationAndChatFieldsAreReadStrictly) {
    for (const char* bad : {R"({"corporation": {"server": [{"name": "x"}]}})", R"({"corporation": {"role": "king"}})",
                            R"({"corporation": {"server": [{"id": "c", "status": "shut"}]}})",
                            R"({"corporation": {"server": [{"id": "c", "members": [{"id": "p", "rank": 3}]}]}})",
                            R"({"frames": 2, "actions": [{"frame": 1, "chat": "x", "type": "shout"}]})",
                            R"({"frames": 2, "actions": [{"frame": 1, "chat": "x", "server": 1}]})"}) {
        try {
            scenario::Scenario::parse(bad, "test");
            ADD_FAILURE() << bad;
        } catch (const scenario::ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with("test: field '")) << e.what();
        }
    }
}

// The default own base, once home from the guest visit: the player upgrades a storage, and the pod's drone
// takes off, flies there, welds while the host's clock runs the upgrade down, flies home when it completes
// and lands with its pod's glow on again.
TEST_F(ScenarioTest, TheDefaultJourneyUpgradesAStorageWithItsDroneFlyingThereAndBack) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        "frame 152: the player selects titan_storage at (30, 20)\n",
        "frame 160 (8 s): popup scripts/ui/PopupTitanStorageInformation opened at layer 15000: Titan storage, level 2; "
        "Hit points: 600 [+200], bar 27% to 36%; Titan capacity: 3,000 [+3,000], bar 0%; Upgrade to level 3, time 10s, price 0 energy\n",
        "frame 164: tap Body.ParamScaledBg.UpgradeButton\n",
        "frame 164 (8.2 s): titan_storage at (30, 20) starts its upgrade to level 3 (10 s)\n",
        "frame 164 (8.2 s): the drone takes off from its pod at (10, 32), its glow out\n",
        "frame 167 (8.35 s): bar for Titan storage, level 2 (upgrading): Cancel, Finish now\n",
        "frame 167 (8.35 s): popup scripts/ui/PopupTitanStorageInformation closed\n",
        "frame 174 (8.7 s): the drone flies to titan_storage at (30, 20)\n",
        "frame 272 (13.6 s): the drone arrives at titan_storage at (30, 20)\n",
        "frame 272 (13.6 s): the drone welds at (32.5, 22.5)\n",
        "the drone welds at (33, 25)\n",
        "frame 363 (18.15 s): the upgrade of titan_storage at (30, 20) completes: level 3\n",
        "frame 367 (18.35 s): the drone flies home to its pod at (10, 32)\n",
        "frame 367 (18.35 s): bar for Titan storage, level 3: Info, Upgrade\n",
        "frame 462 (23.1 s): the drone lands on its pod at (10, 32), its glow on\n",
        "drones: 1 take-off, 3 welds, 1 landing\n",
        "=== scene 2 of 16 ===\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default journey's shop: the civil list, where the energy generator's card short of titan leads
// through the not-enough-resources popup's Buy to the titan packs of the second list, whose close brings
// the list back; the titan mine's card places its preview and closes every popup.
TEST_F(ScenarioTest, TheDefaultJourneyBuysThroughTheShop) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 5 of 16 ==="));
    expectInOrder(scene, {
        "scenario: the shop\n",
        "frame 4: tap Screen.LeftButtonsGroup.ButtonBottom\n",
        "popup scripts/ui/PopupShop opened at layer 15000\n",
        "frame 10: tap Body.TypeButton_3\n",
        "popup scripts/ui/PopupShopList opened at layer 15000: Civil buildings, 5 cards (0 greyed), scrolled to 0 px; "
        "titan 100, energy 1,000, crystals 250\n",
        "frame 16: tap Body.ScrollCon.Scroller._container.ItemButton_3\n",
        "popup scripts/ui/PopupNoResources opened at layer 15000: Not enough titan; 50 more titan to build a building; "
        "BUY TITAN\n",
        "frame 22: tap ButtonBuy\n",
        "popup scripts/ui/PopupNoResources closed\n",
        "popup scripts/ui/PopupShopListClon opened at layer 15000: Resources, 11 cards (0 greyed), scrolled to 1480 px; "
        "titan 100, energy 1,000, crystals 250\n",
        "frame 34: tap CloseButton\n",
        "popup scripts/ui/PopupShopListClon closed\n",
        "frame 42: tap Body.ScrollCon.Scroller._container.ItemButton_2\n",
        "popup scripts/ui/PopupShopList closed\n",
        "popup scripts/ui/PopupShop closed\n",
    });
    const auto shopEnd = scene.find("=== scene 6 of 16 ===");
    EXPECT_GT(scene.find("PopupShopList opened", scene.find("frame 34")), shopEnd) << "the list stayed open";
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default journey's fourth scene: the academy's information popup shows its hit points, its upgrade
// popup compares them with the next level's and names the time and price, and with its one drone away the
// upgrade is offered to the building queue, whose Yes queues it and closes both popups.
TEST_F(ScenarioTest, TheDefaultJourneyShowsTheAcademysFiguresAndQueuesItsUpgrade) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 4 of 16 ==="));
    expectInOrder(scene, {
        "scenario: the academy's information and upgrade\n",
        "frame 10: tap Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button\n",
        "popup scripts/ui/PopupAcademyInformation opened at layer 15000: Academy, level 1; Hit points: 250, bar 53%\n",
        "frame 14: tap CloseButton\n",
        "popup scripts/ui/PopupAcademyInformation closed\n",
        "frame 25: tap Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button\n",
        "popup scripts/ui/PopupAcademyInformation opened at layer 15000: Academy, level 1; Hit points: 250 [+40], bar "
        "53% to 61%; Upgrade to level 2, time 30m, price 2,000 energy\n",
        "frame 29: tap Body.ParamScaledBg.UpgradeButton\n",
        "popup scripts/ui/PopupAddBuildingQueue opened at layer 15000\n",
        "frame 33: tap YesButton\n",
        "popup scripts/ui/PopupAddBuildingQueue closed\n",
        "bar for Academy, level 1 (queued): Info, Upgrade, Research\n",
        "popup scripts/ui/PopupAcademyInformation closed\n",
    });
    EXPECT_EQ(scene.find("starts its upgrade"), std::string::npos) << scene;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default journey's sixth scene: a tower's, a mine's and the starport's information popups, a troop
// produced while the starport's is open, which its troop row shows at once, the headquarters' upgrade with
// the kinds it unlocks, the corporate headquarters' switch pressed to OFF, and then a marine hired by a
// short hold of its card and trained at once by Finish now, and a starship built and finished now.
TEST_F(ScenarioTest, TheDefaultJourneyShowsATowerAMineAndTheStarportWithATroopProduced) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 6 of 16 ==="));
    expectInOrder(scene, {
        "popup scripts/ui/PopupGattlingTowerInformation opened at layer 15000: Gatling tower, level 2; Damage per "
        "second: 12, bar 20%; Hit points: 450, bar 52%\n",
        "popup scripts/ui/PopupGattlingTowerInformation closed\n",
        "popup scripts/ui/PopupTitanMineInformation opened at layer 15000: Titan mine, level 2; Hit points: 450, bar "
        "52%; Titan capacity: 1,000, bar 10%; Titan an hour: 450, bar 16%\n",
        "popup scripts/ui/PopupTitanMineInformation closed\n",
        "popup scripts/ui/PopupStarportInformation opened at layer 15000: Starport, level 2; Hit points: 600, bar 50%; "
        "Starships: 0/4, bar 0%; Troops: 0/30, bar 0%\n",
        "frame 46: a troop of star_port at (4, 22) is produced: the popup's troops read 0/30, then 1/30\n",
        "popup scripts/ui/PopupStarportInformation closed\n",
        "popup scripts/ui/PopupHeadquartersUpgrade opened at layer 15000: Upgrade to level 4; Hit points: 2,100 [+ "
        "400], bar 46% to 55%; Titan capacity: 2,000, bar 33% to 41%; Energy capacity: 2,000, bar 33% to 41%; time "
        "1m, price 25,000 titan; Unlocks; tiles titan_mine x1, energy_generator x1, wall x25, star_port x1, "
        "machine_shop x1, tesla_tower x1\n",
        "popup scripts/ui/PopupHeadquartersUpgrade closed\n",
        "popup scripts/ui/PopupCorpHQInformation opened at layer 15000: Corporate headquarters, level 1; defend-base "
        "switch ON\n",
        "frame 84: tap Body.DownPanel.SwitcherBg.On\n",
        "defend-base switch OFF\n",
        "popup scripts/ui/PopupCorpHQInformation closed\n",
        "popup scripts/ui/PopupHireTroops opened at layer 15000\n",
        "hire troops: tab 1, Room in starport 1/30; queue empty; finish now 0 crystals (greyed)\n",
        "frame 106: hold Body.Unit_1.UnitEnableButton for 0.2 s\n",
        "hire troops: tab 1, Room in starport 2/30; queue 1 (20s); Time left 20s; finish now 1 crystal\n",
        "frame 109 (5.45 s): release Body.Unit_1.UnitEnableButton\n",
        "frame 114: tap Body.FinishScaledBg.FinishButton\n",
        "hire troops: tab 1, Room in starport 2/30; queue empty; finish now 0 crystals (greyed)\n",
        "popup scripts/ui/PopupHireTroops closed\n",
        "popup scripts/ui/PopupStarships opened at layer 15000\n",
        "starships: 1: No ship, 500 icon_titan.png, 10m, BuildButton; 2: Starport level 3; 3: Starport level 5; 4: "
        "Starport level 7\n",
        "frame 142: tap Body.Item_1.BuildButton\n",
        "starships: 1: Level: 0, Troops: 0, Upgrading, 10m, 10 icon_crystal.png, FinishNowButton; 2: Starport level 3",
        "starships: 1: Level: 0, Troops: 0, Upgrading, 9m 59s, 10 icon_crystal.png, FinishNowButton",
        "frame 162: tap Body.Item_1.FinishNowButton\n",
        "starships: 1: Level: 1, Troops: 10, 1h 00m, 20,000 icon_energy.png, UpgradeButton; 2: Starport level 3",
        "popup scripts/ui/PopupStarships closed\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The academy's scene ends with the battle logs: their rows, and the revenge on the lost defence once the
// server allows it.
TEST_F(ScenarioTest, TheDefaultJourneyListsTheBattleLogsAndTakesRevenge) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 4 of 16 ==="));
    expectInOrder(scene, {
        "frame 42: the player opens the battle logs\n",
        "popup scripts/ui/PopupEvent opened at layer 15000\n",
        "frame 48: log Item_1: Attacker Orion, 1h ago, lost with 64%, trophies -12, titan 1,500, energy 700; Replay, "
        "Revenge\n",
        "frame 48: log Item_2: Attacker Vega, 10h ago, won with 20%, trophies 8, titan 0, energy 0; Replay\n",
        "frame 50: the player presses Revenge on row 1\n",
        "frame 51: the server allows the revenge\n",
        "frame 51: the revenge starts: gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, 3, \"p-Orion\", 0, ",
        "page scripts/ui/BattleHUD opened\n",
    });
}

// The same scene then opens the galaxy map from the battle button and starts the second planet's mission
// with the starport's troops.
TEST_F(ScenarioTest, TheDefaultJourneyOpensTheGalaxyMapAndStartsAMission) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 6 of 16 ==="));
    expectInOrder(scene, {
        "frame 180: the player taps the battle button\n",
        "popup scripts/ui/PopupGalaxyMap opened at layer 15000\n",
        "frame 186: the galaxy map shows the missions 1 (3 stars), 2 (2 stars), 3 (1 star), 4 (0 stars) unlocked, stars "
        "6/150; the marker on Ceres, loot titan 12,000, energy 8,000\n",
        "frame 186: the starport's hint shows space_marine 7, heavy_robot 2\n",
        "frame 188: the player presses planet 2\n",
        "frame 204: the marker names Vesta, loot titan 12,000, energy 8,000\n",
        "frame 204: the mission starts: gotoPageFromScriptWithParam(\"scripts/ui/BattleHUD\", 10000, 8, \"\", 1, ",
        "page scripts/ui/BattleHUD opened\n",
    });
}

// The default journey's last scene: a new player's base tutorial from its first milestone through the
// defence step, each step with its keys, its box, the area its walls leave open and the control under it,
// its hand and the milestone it reports; the marines it lands fall to the host's hits.
TEST_F(ScenarioTest, TheDefaultJourneyWalksTheBaseTutorialThroughItsDefenceStep) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 16 of 16 ==="));
    expectInOrder(scene, {
        "frame 1 (0.05 s): tutorial step 1, milestone 2: TUTORIAL_BASE_MAIN_TEXT; box at the top, action text hidden; full "
        "wall; no hand\n",
        "frame 20 (1 s): tutorial step 2: TUTORIAL_BASE_ACTION_TEXT; box at the top; full wall; lock; no hand; 5 banners\n",
        "frame 24 (1.2 s): tutorial step 3, milestone 3: TUTORIAL_OPEN_SHOP_1_MAIN_TEXT / TUTORIAL_OPEN_SHOP_1_ACTION_TEXT; box "
        "at the top; open (0, 560) to (110, 640) over Screen.LeftButtonsGroup.ButtonBottom; hand RightLeftHandCon at (170, 595)\n",
        "frame 26 (1.3 s): tutorial step 4: box hidden; no walls; no hand\n",
        "frame 29 (1.45 s): tutorial step 5: TUTORIAL_CHOOSE_DEF_BUILDINGS_MAIN_TEXT / TUTORIAL_CHOOSE_DEF_BUILDINGS_ACTION_TEXT; "
        "box at the bottom; open (716, 101) to (1020, 357) over Body.TypeButton_5; hand TopRightHandCon at (686, 397)\n",
        "frame 40 (2 s): tutorial step 6: off the screen\n",
        "frame 43 (2.15 s): tutorial step 7: TUTORIAL_PICK_GATLING_MAIN_TEXT / TUTORIAL_PICK_GATLING_ACTION_TEXT; box at the "
        "bottom; open (407, 77) to (711, 477) over Body.ScrollCon.Scroller._container.ItemButton_2; hand TopRightHandCon at "
        "(377, 437)\n",
        "frame 54 (2.7 s): tutorial step 8: off the screen\n",
        "frame 61 (3.05 s): tutorial step 9: TUTORIAL_START_BUILD_GATLING_MAIN_TEXT / TUTORIAL_START_BUILD_GATLING_ACTION_TEXT; "
        "box at the top; open (571, 148) to (611, 188) over World.BuildingBaseUIContainer.ButtonsContainer.ConfirmButton; hand "
        "TopLeftHandCon at (691, 248)\n",
        "frame 70 (3.5 s): bar for Gatling tower, level 0 (Building): Cancel, Finish now\n",
        "frame 70 (3.5 s): tutorial step 10, milestone 4: TUTORIAL_FINISH_BUILD_GATLING_MAIN_TEXT / "
        "TUTORIAL_FINISH_BUILD_GATLING_ACTION_TEXT; box at the top; open (571, 520) to (686, 640); hand BottomLeftHandCon at "
        "(551, 470)\n",
        "frame 76 (3.8 s): the upgrade of gattling_tower at (18, 22) completes: level 1\n",
        // the second step of the milestone reports nothing
        "frame 79 (3.95 s): tutorial step 11: TUTORIAL_START_DEFENSE_BASE_MAIN_TEXT / TUTORIAL_START_DEFENSE_BASE_ACTION_TEXT; "
        "box at the bottom; full wall; lock; no hand\n",
        "frame 84 (4.2 s): tutorial step 12: box hidden; full wall; no hand\n",
        "frame 116: space_marine at (27.9, 8) is hit for 100,000\n", "frame 118: space_marine at (27, 25) is hit for 100,000\n",
        "frame 137 (6.85 s): tutorial step 13, milestone 5: TUTORIAL_OPEN_SHOP_2_MAIN_TEXT / TUTORIAL_OPEN_SHOP_2_ACTION_TEXT;",
        "ran 150 frames (7.5 s)",
    });
}

// The default journey's eighth scene: the player leaves the corporation from its settings, then founds one
// in the wizard, a taken name refused before a free one, and is greeted as its president.
TEST_F(ScenarioTest, TheDefaultJourneyLeavesACorporationAndFoundsOne) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 8 of 16 ==="));
    expectInOrder(scene, {
        "frame 2: open scripts/ui/PopupCorporationSettings\n",
        "popup scripts/ui/PopupCorporationSettings opened at layer 15000\n",
        "popup scripts/ui/PopupLeaveCorporate opened at layer 15000\n",
        "request leave (corporation_id=\"c-42\")\n", "reply to leave: completed\n",
        "popup scripts/ui/PopupLeaveCorporate closed\n", "popup scripts/ui/PopupCorporationSettings closed\n",
        "frame 14: typed \"Dark Stars\"\n", "request check_name (name=\"Dark Stars\")\n", "toast: That name is taken\n",
        "frame 24: typed \"Blue Fleet\"\n", "request check_name (name=\"Blue Fleet\")\n",
        "request create (logo_bg=", "name=\"Blue Fleet\", playerId=\"p-1001\", status=\"by_request\"",
        "own corporation corp-1 \"Blue Fleet\", role president\n",
        "popup scripts/ui/PopupCorporationSettings closed\n",
        "popup scripts/ui/corporation/PopupJoinCorporation opened at layer 15000\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default journey's last scene: the player leaves the corporation founded before from its profile,
// then sorts the directory by trophies, searches "star" and joins from a corporation's profile.
TEST_F(ScenarioTest, TheDefaultJourneySearchesTheDirectoryAndJoinsFromAProfile) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 9 of 16 ==="));
    expectInOrder(scene, {
        "request get (corporation_id=\"corp-1\")\n", "popup scripts/ui/PopupCorporationProfile opened at layer 15000\n",
        "profile rows: 1 Commander President\n", "request leave (corporation_id=\"corp-1\")\n",
        "popup scripts/ui/PopupCorporationProfile closed\n",
        "request list_all (limit=50, order_by=\"name\", order_definition=\"descending\")\n",
        "directory rows: 1 Zeta 1,500, 2 Star Fleet 800, 3 Dark Stars 2,000, 4 Blue Fleet 0\n",
        "directory rows: 1 Dark Stars 2,000, 2 Zeta 1,500, 3 Star Fleet 800, 4 Blue Fleet 0\n",
        "frame 20: typed \"star\"\n", "request search (", "query=\"star\"",
        "directory rows: 1 Star Fleet 800, 2 Dark Stars 2,000\n",
        "request get (corporation_id=\"c7\")\n", "profile rows: 1 Vega President\n",
        "request join_corporation (corporation_id=\"c7\")\n", "own corporation c7 \"Dark Stars\"",
        "popup scripts/ui/PopupSearchCorporations closed\n",
        "popup scripts/ui/corporation/PopupJoinCorporation opened at layer 15000\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The default journey's last scene: a player without a name names themself (a taken name, then an
// accepted one), switches the sound off in the settings, which the host saves on the close, and claims an
// achievement's reward, which the page's counters and badge follow.
TEST_F(ScenarioTest, TheDefaultJourneyNamesThePlayerSavesTheSettingsAndClaimsAReward) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 10 of 16 ==="));
    expectInOrder(scene, {
        "; badges: shop 14, ratings 1; ",
        "popup scripts/ui/PopupEnterPlayerName opened at layer 15000\n",
        "frame 18: typed \"Commander\"\n", "frame 20: the host calls onPlayerNameSetup(1)\n", "toast: That name is taken\n",
        "frame 22: typed \"Nova\"\n", "frame 24: the host calls onPlayerNameSetup(0)\n",
        "popup scripts/ui/PopupEnterPlayerName closed\n",
        "popup scripts/ui/PopupSettings opened at layer 15000\n", "frame 50: tap Body.Bkg.SoundSwitcher.On\n",
        "the host saved the profile to ", "player_profile.plist\n", "popup scripts/ui/PopupSettings closed\n",
        "popup scripts/ui/PopupRating opened at layer 15000\n",
        "achievement raider claimed: 2 stars; the player holds 110 crystals and 80 experience\n",
        "crystals 110; experience 50; ratings badge none\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The older corporation popups: the create popup records a name that its next opening edits, and the war result
// shows lost, then won, with the logos centred and the winner marked both times.
TEST_F(ScenarioTest, TheDefaultJourneyRecordsACorporationAndShowsTheWarResultBothWays) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 11 of 16 ==="));
    const std::string logos = "logos Clan 1 at -354, Clan 2 at -118, Clan 3 at 118, Clan 4 at 354; winner Clan 3";
    const std::string lost = "opened at layer 15000: War result; Your corporation lost the war; " + logos + "; OK\n";
    const std::string won = "opened at layer 15000: War result; Your corporation won the war!; " + logos + "; reward 9999999, CLAIM\n";
    expectInOrder(scene, {
        "opened at layer 15000: Create Corporation; name Enter corporation name, motto Enter corporation motto\n",
        "frame 6: typed \"Star Fleet\"\n", "frame 10: tap Body.InfoCon.DoneButton\n",
        "popup scripts/ui/PopupCreateCorporate closed\n",
        "opened at layer 15000: Edit Corporation; name Star Fleet, motto Enter corporation motto\n",
        lost.c_str(), "popup scripts/ui/corporation/PopupWarEnded closed\n", won.c_str(),
        "frame 30: tap Body.BodyFon.ClaimButton\n", "popup scripts/ui/corporation/PopupWarEnded closed\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The corporate headquarters window's scene: each opening turns its flags over from where the create
// popup left them (no corporation, member, none, president, none); a member's settings and upgrade tabs
// grey the president's controls, the president's leave them live, and the chat lists the store, then the own row,
// the message sent alone and the room's echo.
TEST_F(ScenarioTest, TheDefaultJourneyTurnsTheHeadquartersWindowsFlagsAndSendsOnItsChat) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 12 of 16 ==="));
    const char* opened = "popup scripts/ui/PopupCorporateHQInformation opened at layer 15000: Corporate Headquarters\n";
    const char* none = "shows: Joining a corporation lets you";
    const char* panels = "; Cost:; 999; CREATE CORPORATION; Join corporation; ";
    const char* battles = "tabs: BATTLES (selected), PERFORMANCE, RESOURCES, UPGRADE, CHAT, SETTINGS, APPLICANTS\n";
    const char* settings = "tabs: BATTLES, PERFORMANCE, RESOURCES, UPGRADE, CHAT, SETTINGS (selected), APPLICANTS\n";
    expectInOrder(scene, {
        opened, none, panels, "; CORPORATION LIST; JOIN RANDOM CORPORATION\n",
        // a panel's button changes nothing
        "frame 4: tap Body.ImageScaledBg.CreateButton\nframe 6: tap CloseButton\n",
        opened, battles, "tab shows: Date; Players; Type; Result; Loot; Actions\n",
        "tab row 1: 11/11/11; Player 1; Attack; WON; +100; +1000; +10; REPLAY\n",
        "tab row 3: 33/33/33; Player 2; Attack; LOST; -100; -1000; -10; REPLAY\n", settings,
        "; Corp Name; Corp Motto; EDIT (greyed); QUIT; ", "; 100; SET CRYSTALS (greyed); Min. trophies:; 100; SET TROPHIES (greyed); ",
        "; 9999; UPGRADE (greyed); Level 1 Treasury; ", "; 9999; UPGRADE (greyed); Quantum Booster; ",
        opened, none, opened, battles, settings,
        "; Corp Name; Corp Motto; EDIT; QUIT; ", "; 100; SET CRYSTALS; Min. trophies:; 100; SET TROPHIES; ",
        "; 9999; UPGRADE; Level 1 Treasury; ", "; 9999; UPGRADE; Quantum Booster; ",
        "tab shows: ENTER YOUR MESSAGE...; SEND\n", "tab row 1: now another player > uknown to: Ready for the war?; Reply\n",
        "frame 24: typed \"hello\"\n", "sent to the corporation chat (chat): hello\n",
        "tab row 2: 04/02/14 10-35 Player 4: hello; Reply\n", "tab row 3: now p-1001 > uknown to: hello; Reply\n",
        "popup scripts/ui/PopupCorporateHQInformation closed\n", opened, none,
    });
    // one listener: the echo is one row
    EXPECT_EQ(scene.find("tab row 4"), std::string::npos) << scene;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The research scene: the academy's bar opens its troop research, whose tabs show each unit's figures and
// panel, the grenadiers' research starts (the popup closes, the energy rolls down, the plate comes with the
// host's report), and the command centre's bar opens the hire advisors popup.
TEST_F(ScenarioTest, TheDefaultJourneyResearchesTheGrenadiersAndShowsTheAdvisors) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 13 of 16 ==="));
    expectInOrder(scene, {
        "bar for Academy, level 2: Info, Upgrade, Research\n",
        "popup scripts/ui/PopupAcademyTroops opened at layer 15000\n",
        "research: Tab_1 of 3 (icon_space_marine_1.png); speed 10, range 5, target any, dmgType single, dmgArea "
        "ground/air, sow no, room 1; Damage: 8 [+3], bar 30% to 42%; Hit points: 45 [+9], bar 40% to 49%; Training: "
        "25 [+15], bar 20% to 33%; MARINE to level 2, time 1h 00m, price 1,000 titan\n",
        "research: Tab_3 of 3 (icon_raider_1.png); ", "; Academy level 3 needed\n",
        "research: Tab_2 of 3 (icon_grenadier_1.png); ", "GRENADIER to level 2, time 1h 00m, price 1,500 energy\n",
        "frame 22: tap Body.ParamScaledBg.UpgradeButton\n",
        "plate over academy at (6, 20): 0%, 1h 00m\n",
        "bar for Academy, level 2 (researching): Cancel, Finish now\n",
        "popup scripts/ui/PopupAcademyTroops closed\n",
        "popup scripts/ui/PopupHireAdvisors opened at layer 15000: General for 100 crystals, 30d; Banker for 150 "
        "crystals, 30d; Tactician for 200 crystals, 30d; Builder for 250 crystals, 30d\n",
        "energy rolled from 4,000 to 2,500\n",
        "popup scripts/ui/PopupHireAdvisors closed\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

// The developer's scene: from the own base's menu the launcher opens the attack configuration over
// itself, a troop group is added, its marines set to 20 at level 3 (one setup each, the other figure read
// back from the host), and the developer attack with that group loads the player's own base; an edit
// that names no edit ends the run.
TEST_F(ScenarioTest, TheDefaultJourneyConfiguresATroopGroupFromTheLauncherAndStartsTheDeveloperAttack) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 14 of 16 ==="));
    expectInOrder(scene, {
        "frame 5: tap Screen.LeftButtonsGroup.ButtonSmall3\n",
        "popup scripts/ui/PopupHelper opened at layer 15000\n",
        "frame 7: tap Body.ScrollerScaledBg.Scroller._container.Item_2.Button\n",
        "popup scripts/ui/PopupAttackConfiguration opened at layer 15000\n",
        "frame 9 (2.25 s): the host is asked dev_confUnitsAddGroup()\n",
        "frame 10 (2.5 s): the host is asked dev_confUnitsSetup(0, 0, 20, 1)\n",
        "frame 11 (2.75 s): the host is asked dev_confUnitsSetup(0, 0, 20, 3)\n",
        "frame 12 (3 s): page scripts/ui/BattleHUD opened\n",
        "frame 12 (3 s): the host is asked dev_requestDoruVizuForAttack(\"p-1001\", 0)\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;

    struct Bad {
        const char* scene;
        const char* error;
    };
    const Bad bad[] = {
        {R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 4,
             "actions": [{"frame": 2, "open": "scripts/ui/PopupHelper"}, {"frame": 4, "typed": "3", "into": "Body.Nothing"}]})",
         "frame 4: the top popup has no text edit for the text typed at Body.Nothing"},
        // the name's edit typed into before it takes input
        {R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 6, "corporation": {"player": "p-1", "server": []},
             "actions": [{"frame": 2, "open": "scripts/ui/PopupCorporationSettings"},
                         {"frame": 6, "tap": "Body.ContainerSettings.CorpName"}, {"frame": 6, "typed": "Blue Fleet"}]})",
         "frame 6: input: Body.TextEditImage.TextEdit is disabled"},
    };
    for (const auto& b : bad) {
        std::ostringstream out;
        try {
            scenario::runScenario(scenario::Scenario::parse(b.scene, "test"), out);
            ADD_FAILURE() << out.str();
        } catch (const scenario::ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), b.error);
        }
    }
}

// The base selection scene: a developer's base search, answered by the host, and GO TO BASE opening the base found
// in the editor.
TEST_F(ScenarioTest, TheDefaultJourneyFindsABaseByNameAndOpensItInTheEditor) {
    const std::string report = defaultJourneyReport();
    const std::string scene = report.substr(report.find("=== scene 15 of 16 ==="));
    expectInOrder(scene, {
        "frame 3 (0.75 s): popup scripts/ui/PopupDoruVizuSelect opened at layer 15000\n",
        "frame 5: typed \"Rival\"\n",
        "frame 6 (1.5 s): the host is asked searchDoruVizu(3, 0, \"Rival\")\n",
        "frame 8: the host calls onDoruVizuFound(\"p-rival\", 0)\n",
        "frame 9 (2.25 s): page scripts/ui/Editor opened\n",
        "frame 9 (2.25 s): popup scripts/ui/PopupDoruVizuSelect closed\n",
        "frame 9 (2.25 s): the host is asked gotoPageFromScriptWithParam(\"scripts/ui/Editor\", 10000, 5, \"p-rival\", 0, 0, "
        "\"\")\n",
    });
    // what the editor scene before stored is not this scene's news
    EXPECT_EQ(scene.find("dev_saveChanges"), std::string::npos) << scene;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

TEST(ScenarioJourneyTest, BadJourneysAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": []})", "test: field 'scenes' must hold 1 to 20 scenes"},
        {R"({"scenes": {}})", "test: field 'scenes' must be a list"},
        {R"({"scenes": [{}], "frames": 3})", "test: field 'frames' belongs to a scene of the journey"},
        {R"({"scenes": [{"mode": "replay"}]})", "test: scene 1: field 'mode' a replay follows the attack scene it replays"},
        {R"({"scenes": [{"scenes": []}]})", "test: scene 1: field 'scenes' cannot hold scenes of its own"},
        {R"({"scenes": [3]})", "test: field 'scene 1' must be an object"},
        // scenes count from 1, as the report counts them
        {R"({"scenes": [{}, {"frames": -1}]})", "test: scene 2: field 'frames' must lie between 0 and 1000000"},
        {R"({"scenes": [{"save": 1}]})", "test: scene 1: field 'save' must be a text"},
        // a name from the file picks no folder
        {R"({"save": "../x.plist"})", "test: field 'save' must be a file name without folders: '../x.plist'"},
        {R"({"save": "/etc/x.plist"})", "test: field 'save' must be a file name without folders: '/etc/x.plist'"},
        {R"({"save": ".."})", "test: field 'save' must be a file name without folders: '..'"},
        {R"({"save": ""})", "test: field 'save' must be a file name without folders: ''"},
    };
    for (const auto& [json, error] : cases) {
        try {
            scenario::Scenario::parse(json, "test");
            ADD_FAILURE() << json;
        } catch (const scenario::ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), error) << json;
        }
    }
}

// Each scene of a journey shows the names its own texts give, where a later scene's once showed those the
// logic took at the start: the program tells the logic of new texts as a host tells a language change. A
// scene without texts of its own shows the program's table.
TEST(ScenarioJourneyTest, EachSceneShowsTheNamesItsTextsGive) {
    // a player with a name: no name popup covers the map
    const std::string scene = R"("page": "scripts/ui/HUD", "player": {"name": "Commander"},
                                 "objects": [{"type": "headquarters", "cell": [20, 20], "level": 3}],
                                 "actions": [{"frame": 4, "select": "headquarters"}], "frames": 6)";
    std::ostringstream out;
    ASSERT_EQ(scenario::runScenario(scenario::Scenario::parse(R"({"scenes": [{"name": "one", )" + scene + R"(},
        {"name": "two", "strings": {"HEADQUARTERS": "Command post"}, )" + scene + R"(}, {"name": "three", )" + scene + "}]}",
                                                              "test"),
                                  out),
              0);
    const std::string report = out.str();
    expectInOrder(report, {"=== scene 1 of 3 ===", "bar for Headquarters, level 3: Info, Upgrade", "=== scene 2 of 3 ===",
                           "bar for Command post, level 3: Info, Upgrade", "=== scene 3 of 3 ===",
                           "bar for Headquarters, level 3: Info, Upgrade"});
    EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
}

// --- the scene load as the program reports it, run in-process ---

std::string runJson(const std::string& json, bool journal = false) {
    std::ostringstream out;
    const auto s = scenario::Scenario::parse(json, "test");
    scenario::RunOptions options;
    options.journal = journal;
    EXPECT_EQ(scenario::runScenario(s, out, options), 0) << out.str();
    return out.str();
}

std::string parseError(const std::string& json) {
    try {
        scenario::Scenario::parse(json, "test");
    } catch (const scenario::ScenarioError& e) {
        return e.what();
    }
    return "";
}

// The README's example and the reference's, as a reader copies them: each runs as asked and its report
// shows the texts it gives, where it once read "bar for ERROR: ERROR, ERROR".
TEST(ScenarioReadmeTest, TheExamplesRunAndShowTheirTexts) {
    const std::pair<const char*, const char*> documents[] = {
        {"README.md", "For example (every field is optional):\n\n"},
        {"docs/scenarios.md", "A scenario is a JSON object; every field is optional:\n\n"},
    };
    for (const auto& [document, intro] : documents) {
        std::ifstream in(fs::path(STARBASE_SOURCE_DIR) / document);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string lead = intro;
        const auto at = text.find(lead);
        ASSERT_NE(at, std::string::npos) << document;
        std::string json;
        std::istringstream block(text.substr(at + lead.size(), text.find("\n\n", at + lead.size()) - at - lead.size()));
        for (std::string line; std::getline(block, line);) json += line.substr(std::min<std::size_t>(4, line.size())) + "\n";
        const std::string out = runJson(json);
        EXPECT_EQ(out.find("ERROR"), std::string::npos) << document << "\n" << out;
        EXPECT_NE(out.find("frame 6 (1.5 s): bar for Headquarters, level 2: Info, Upgrade\n"), std::string::npos)
            << document << "\n" << out;
    }
}

TEST_F(ScenarioTest, TroopsOfSeveralTypesDestroyASmallBaseAndTheBattleEndsWithItsStars) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const Run r = run(quoted(fs::path(STARBASE_SOURCE_DIR) / "scenarios/troops_battle.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    expectInOrder(r.out, {
        "frame 1: the battle begins\n",
        "frame 1: space_marine (level 1) deployed at (8, 8)\n",
        "frame 5: grenadier (level 1) deployed at (20, 4)\n",
        "headquarters destroyed, ",
        "titan_storage destroyed, 100% of the base\n",
        "the battle finishes\n",
        "battle result: 3 stars, 100% destroyed (3 of 3 buildings, the headquarters among them)",
    });
    EXPECT_EQ(r.out.find("host error"), std::string::npos) << r.out;
}

// A time is the frame's, rounded to the frame: a sum of steps drifts ("99.999999999999 s").
TEST(ScenarioLoadTest, TimesAreTheFramesRoundedToTheFrame) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frames": 1000, "dt": 0.1})", "ran 1000 frames (100 s)"},
        {R"({"frames": 1090, "dt": 0.05, "timers": [{"name": "t", "delay": 54.2}]})", "frame 1085 (54.25 s): timer t fired\n"},
        {R"({"frames": 3, "dt": 0.3333333})", "ran 3 frames (1 s)"},
    };
    for (const auto& [json, line] : cases) {
        const std::string out = runJson(json);
        EXPECT_NE(out.find(line), std::string::npos) << json << "\n" << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    }
}

// The load is one line; with the journal each step is a line of its own, its host calls under it, and each
// frame's calls stand under that frame's lines.
TEST(ScenarioLoadTest, ASmallOwnBaseLoadsThroughEveryStep) {
    const std::string json = R"({"mode": "own", "device": {"perf": "low", "mem": "low"},
                                 "objects": [{"type": "headquarters", "cell": [20, 20], "level": 2}], "frames": 1})";
    const std::string out = runJson(json);
    EXPECT_NE(out.find("\nloading the own base (1 object): resources: 41 textures and 0 sounds queued; 1 object created; "
                       "music: base_01, repeating; camera on the headquarters at (880, 510); no civilians (performance "
                       "level low); base border: width 2, colour 0xFFB2E5FA, hidden; input on\nran 1 frames"),
              std::string::npos) << out;
    expectInOrder(runJson(json, true), {
        "loading the own base (1 object)\n", "  resources: 41 textures and 0 sounds queued, loading\n",
        "  > resource_loader_add(", "  loading 50%\n  loading 100%\n", "  resources loaded\n",
        "  created headquarters at (20, 20), level 2\n", "  > ", "  scene loaded\nnext frame:\n", "  > ",
        "  music: base_01, repeating\n  camera on the headquarters at (880, 510)\n  no civilians (performance level low)\n"
        "  base border: width 2, colour 0xFFB2E5FA, hidden\n  input on\n",
        "  > ", "ran 1 frames",
    });
}

// Every type a scenario may place has its logic class now, so the program refuses none of them.
TEST(ScenarioLoadTest, EveryObjectTypeAScenarioMayPlaceHasALogicClass) {
    const auto& tables = sim::SimTables::get();
    std::vector<std::string> types;
    for (const auto& b : tables.buildings) types.push_back(b.name);
    types.insert(types.end(), tables.garbage.begin(), tables.garbage.end());
    types.insert(types.end(), tables.decorations.begin(), tables.decorations.end());
    const auto& known = ObjectManager::typeNames();
    std::string objects;
    int placed = 0;
    for (const auto& type : types) {
        if (std::find(known.begin(), known.end(), type) == known.end()) continue;
        // ten cells apart, beyond the largest footprint, and on the walls' grid of big cells (even x and y)
        const int x = 2 + 10 * (placed % 8);
        const int y = 2 + 10 * (placed / 8);
        objects += (placed++ ? ", " : "") + std::string(R"({"type": ")") + type + R"(", "cell": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + "]}";
    }
    ASSERT_GT(placed, 30);
    const std::string out = runJson(R"({"map": {"width": 84, "height": 64}, "objects": [)" + objects + R"(], "frames": 1})");
    EXPECT_EQ(out.find("no class for type"), std::string::npos) << out;
    EXPECT_EQ(out.find("refused "), std::string::npos) << out;
    EXPECT_NE(out.find(" 0 refused\n"), std::string::npos) << out;
    EXPECT_NE(out.find("; " + std::to_string(placed) + " objects created; "), std::string::npos) << out;
}

TEST(ScenarioLoadTest, AnEmptyAttackBaseShowsItsBattleFrame) {
    const std::string out = runJson(R"({"mode": "attack", "frames": 1})");
    EXPECT_NE(out.find("loading the attack base (0 objects): resources: 32 textures and 0 sounds queued; 0 objects created; "
                       "music: thinking, repeating; battle preview; "),
              std::string::npos) << out;
    EXPECT_NE(out.find("; base border: width 30, colour 0xFFFF4343, shown; "), std::string::npos) << out;
}

TEST(ScenarioLoadTest, TheDefaultBaseFillsAMineAndCollectsItIntoTheStorages) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        "; 13 objects created; ",
        "collect: titan_mine at (10, 20) holds 416 of 2,000 titan; tapped at frame 22\n",
        // the page's counters ask every storage and mine to redraw
        "frame 1 (0.05 s): drawn titan_storage_2_count_2.png; titan_mine holds 441 of 2,000 titan\n",
        "frame 20 (1 s): drawn titan_mine_c_4_1.png; titan_mine holds 916 of 2,000 titan\n",
        "frame 22 (1.1 s): the player taps titan_mine, which holds 966 of 2,000 titan\n"
        "  rising over it: +966\n"
        "  titan 1,500 -> 2,466 of 5,000; it now holds 0 of 2,000 titan\n"
        "  storages redrawn: 2\n"
        "  drawn: hud_icon_titan.png, titan_storage_2_count_3.png\n",
        // the page loads the base again: its mine fills from the load's figure, a new record
        "; titan_mine holds 450 of 2,000 titan\n", "frame 111 (5.55 s): drawn titan_mine_c_4_1.png; titan_mine holds 900 of 2,000 titan\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

TEST(ScenarioLoadTest, TheDefaultBaseShowsTheBarsOfWhatThePlayerSelectsAndTheWidgetsOverItsObjects) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        // the mine is ready from the start; the academy's upgrade has a quarter left
        "frame 1 (0.05 s): bubble over titan_mine at (10, 20): green, icon_titan.png\n",
        "frame 1 (0.05 s): plate over academy at (20, 32): 75%, 14m 59s\n",
        "frame 4: the player selects headquarters at (20, 20)\n"
        "frame 4 (0.2 s): bar for Headquarters, level 3: Info, Upgrade\n",
        // the collect step's tap selects the mine, which collects: its bubble goes
        "frame 22 (1.1 s): bubble over titan_mine at (10, 20) gone\n"
        "frame 22 (1.1 s): bar for Titan mine, level 4: Info, Upgrade, Boost, Collect\n",
        // a troop on the base, hit: its bar, named where the troop stands, goes a second later
        "frame 26: a space_marine is deployed at (4, 40)\n",
        "frame 27 (1.35 s): bar for Antimatter generator, level 1: Info (greyed), Upgrade (greyed), Boost (greyed), "
        "Collect (greyed)\n",
        "frame 28: space_marine at (4.1, 39.9) is hit for 20\n",
        "frame 28 (1.4 s): health bar over space_marine at (4.2, 39.8): 55%, green\n",
        "frame 30: titan_storage at (30, 20) is hit for 250\n",
        "frame 30 (1.5 s): health bar over titan_storage at (30, 20): 75%, red\n",
        "frame 47 (2.35 s): health bar over space_marine at (5.5, 38.5) gone\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

TEST(ScenarioLoadTest, TheDefaultBaseFoldsTheMenuOutKeepsItsProfileVisitsAGuestAndComesHome) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        // a first start: the kinds that the headquarters' level 3 allows are new in the shop
        "; badges: shop 12, ratings none; ",
        // one button after another, each lit a moment
        "frame 96: tap Screen.LeftButtonsGroup.ButtonTop\nframe 96 (4.8 s): extra panel battle logs (lit)\n",
        "frame 97 (4.85 s): extra panel battle logs\n",
        "frame 98 (4.9 s): extra panel battle logs, settings (lit)\n",
        "frame 99 (4.95 s): extra panel battle logs, settings\n",
        // level 4 unlocks the machine shop and the tesla tower once the completion effect has run
        "frame 100: the upgrade of headquarters at (20, 20) completes: level 4\n",
        "shop badge 14\n",
        "frame 130: profile saved to ",
        "frame 131: profile read back from ",
        // the guest base, its owner's figures, and back
        "frame 134: a visit to the base of p-4711\n",
        "page scripts/ui/GuestHUD opened\n",
        // what the guest page shows once its loading overlay has gone, not the placeholders it was built with
        "frame 135 (6.75 s): loading overlay gone; titan 2,000; energy 900; crystals 1,234,567; owner Vega; owner's rank 9; "
        "owner's trophies 2,100\n",
        "frame 140: tap Screen.TitanButton\nframe 140 (7 s): titan 40%\n",
        "frame 142: tap Screen.HomeButton\n",
        // the profile read back added none twice
        "shop badge 14; ratings badge none; extra panel folded\n",
        "page scripts/ui/HUD opened\n",
        "frame 143 (7.15 s): loading overlay gone; titan 2,891",
        "frame 144: tap Screen.TitanButton.BtnPlus\n",
        "popup scripts/ui/PopupShopList opened at layer 15000: Resources, 11 cards (0 greyed), scrolled to 0 px; titan 2,891, "
        "energy 1,200, crystals 16\n",
    });
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

TEST(ScenarioLoadTest, TheDefaultBaseFinishesForCrystalsIsRefusedABoostCancelsAndMeetsAMissingPackage) {
    const std::string report = defaultJourneyReport();
    expectInOrder(report, {
        "frame 28 (1.4 s): bar for Command centre, level 1 (upgrading): Cancel, Finish now\n",
        // 14000 s left: 234 crystals of the 250; the host reports the upgrade done
        "frame 36: tap Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button\n",
        "bar for Command centre, level 2: Info, Upgrade, Advisors, Troops\n",
        // a level 4 boost costs 20 crystals
        "frame 50: tap Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_3.Button\n",
        "popup scripts/ui/PopupNoResources opened at layer 15000: Not enough crystals; 4 more crystals to buy a boost; BUY CRYSTALS\n",
        "frame 64 (3.2 s): popup scripts/ui/PopupCancelDialog opened at layer 15000\n",
        "frame 68: tap YesButton\n",
        "plate over academy at (20, 32) gone\n",
        "bar for Academy, level 2: Info, Upgrade, Research\n",
        "popup scripts/ui/PopupMachineShopInformation opened at layer 15000: Machine shop, level 2; Hit points: 300 "
        "[+50], bar 66% to 77%; Upgrade to level 3, time 1m, price 24,000 energy\n",
        // level 3 of the machine shop comes in a package the device lacks
        "frame 84: tap Body.ParamScaledBg.UpgradeButton\n",
        "popup scripts/ui/PopupNeedDownload opened at layer 25000\n",
        "download choices: needed - (greyed), all - (greyed)\n",
        "frame 88 (4.4 s): download choices: needed 12.3Mb, all 250Mb\n",
        "frame 92: tap Body.NeedContentButton\n",
        "page scripts/ui/HUD opened\n",
        "packages queued for download: zip.textures.builds",
        "loading overlay gone; titan",
    });
    EXPECT_NE(report.find("crystals 16"), std::string::npos) << report;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
}

TEST(ScenarioLoadTest, AnUpgradeGivenAtTheLoadShowsItsPlateAndStatus) {
    const std::string out = runJson(R"({"page": "scripts/ui/HUD", "frames": 3, "player": {"name": "Commander"},
        "strings": {"BUILDING_BANNER_TEXT": "&building &level", "BUILD_UPGRADING_PROCESS": "upgrading",
                    "TIMEUNIT_HOUR": "h", "TIMEUNIT_MINUTE": "m", "TIMEUNIT_SECOND": "s"},
        "objects": [{"type": "headquarters", "cell": [10, 10], "level": 2, "upgrade": {"time": 7200, "left": 3725}}],
        "actions": [{"frame": 2, "select": "headquarters"}]})");
    EXPECT_NE(out.find("plate over headquarters at (10, 10): 48%, 1h 02m 04s\n"), std::string::npos) << out;
    // the names and captions the scene gives none of come from the program's table
    EXPECT_NE(out.find("bar for Headquarters 2 (upgrading): Cancel, Finish now\n"), std::string::npos) << out;
}

// A building whose record shows an upgrade at the load offers the job to the drone of a pod made before
// it: the drone is on its way from the first frame, welds, and flies home once the host's clock ends the
// upgrade; it lands with its pod's glow on.
TEST(ScenarioLoadTest, AnUpgradeRunningAtTheLoadHasThePodsDroneThereAndBack) {
    const std::string out = runJson(R"({"objects": [{"type": "dron_pod", "cell": [4, 4]},
        {"type": "headquarters", "cell": [14, 4], "level": 2, "upgrade": {"time": 10, "left": 3}}],
        "frames": 60, "dt": 0.1})");
    expectInOrder(out, {
        "frame 1 (0.1 s): the drone is on its way to headquarters at (14, 4)\n",
        "frame 25 (2.5 s): the drone arrives at headquarters at (14, 4)\n",
        "frame 25 (2.5 s): the drone welds at (17.5, 7.5)\n",
        "frame 30 (3 s): the upgrade of headquarters at (14, 4) completes: level 3\n",
        "frame 31 (3.1 s): the drone flies home to its pod at (4, 4)\n",
        "frame 58 (5.8 s): the drone lands on its pod at (4, 4), its glow on\n",
        "drones: 0 take-offs, 1 weld, 1 landing\n",
    });
}

TEST(ScenarioLoadTest, ACollectIntoFullStoragesToasts) {
    const std::string out = runJson(R"({"resources": {"titan": 1500},
        "objects": [{"type": "titan_storage", "cell": [30, 20], "capacity": 1500},
                    {"type": "titan_mine", "cell": [10, 20], "level": 2, "collected": 300, "boost": 2}],
        "frames": 2, "collect": {"type": "titan_mine", "frame": 2}})");
    EXPECT_NE(out.find("the player taps titan_mine, which holds 300 of 1,000 titan\n  nothing moved\n"
                       "  toast: NOTIFICATION_ALL_STORAGES_ARE_FULL\n"),
              std::string::npos)
        << out;
}

TEST(ScenarioLoadTest, BadDeviceAndObjectFieldsAreNamed) {
    EXPECT_EQ(parseError(R"({"device": {"perf": "fast"}})"),
              "test: field 'device.perf' must be one of low, med, high (not 'fast')");
    EXPECT_EQ(parseError(R"({"device": {"gpu": "low"}})"), "test: field 'device.gpu' is not a device level (perf, mem)");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "space_marine"}]})"),
              "test: field 'objects[0].type' is not a building, debris or decoration: 'space_marine'");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "wall", "level": -1}]})"),
              "test: field 'objects[0].level' must lie between 0 and 8");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "titan_mine", "collected": -1}]})"),
              "test: field 'objects[0].collected' must lie between 0 and 1000000000000");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "titan_mine", "boost": 0.5}]})"),
              "test: field 'objects[0].boost' must lie between 1 and 1000000000000");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "titan_storage", "capacity": "full"}]})"),
              "test: field 'objects[0].capacity' must be a number");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "wall", "upgradeTime": 0}]})"),
              "test: field 'objects[0].upgradeTime' must lie above 0 and at most 1000000000");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "wall", "upgradeTime": "soon"}]})"),
              "test: field 'objects[0].upgradeTime' must be a number");
    EXPECT_EQ(parseError(R"({"collect": {"type": "titan_mine"}})"),
              "test: field 'collect.type' names no object of the base: 'titan_mine'");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "titan_mine"}], "collect": {}})"), "test: field 'collect.type' is missing");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "titan_mine"}], "frames": 4, "collect": {"type": "titan_mine", "frame": 5}})"),
              "test: field 'collect.frame' lies after the last frame (4)");
}

TEST(ScenarioLoadTest, BadPlayerAndActionFieldsAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"capacity": {"crystals": 5}})", "test: field 'capacity.crystals' is not a storage capacity (titan, energy)"},
        {R"({"player": {"drones": [1]}})", "test: field 'player.drones' must be [free, all]"},
        {R"({"player": {"rank": -2}})", "test: field 'player.rank' must lie between 0 and 1000000000"},
        {R"({"player": {"exp": 1e19}})", "test: field 'player.exp' must lie between 0 and 1000000000"},
        {R"({"player": {"queueSlots": 101}})", "test: field 'player.queueSlots' must lie between 0 and 100"},
        {R"({"player": {"age": 3}})", "test: field 'player.age' is not a player field (name, rank, exp, expForRankUp, "
                                      "crystals, trophies, drones, queueSlots, canManageOwnBase, canManageOtherBases, isDeveloper)"},
        {R"({"shield": -1})", "test: field 'shield' must lie between 0 and 1000000000 seconds"},
        {R"({"shield": 1e300})", "test: field 'shield' must lie between 0 and 1000000000 seconds"},
        {R"({"tutorial": {"active": 1}})", "test: field 'tutorial.active' must be true or false"},
        {R"({"strings": {"A": 1}})", "test: field 'strings.A' must be a text"},
        {R"({"frames": 3, "actions": [{"frame": 4, "tap": "Screen"}]})", "test: field 'actions[0].frame' lies after the last frame (3)"},
        {R"({"actions": [{"frame": 1}]})", "test: field 'actions[0]' must hold one of an open, a tap, a hold, a text typed, a click, a zoom, a select, a deploy, a hit, a notice, a size, a host entry, a complete, a troop produced, a profile, a visit or a chat message"},
        {R"({"actions": [{"frame": 1, "tap": "Screen", "zoom": 0}]})",
         "test: field 'actions[0]' must hold one of an open, a tap, a hold, a text typed, a click, a zoom, a select, a deploy, a hit, a notice, a size, a host entry, a complete, a troop produced, a profile, a visit or a chat message"},
        {R"({"actions": [{"tap": "Screen"}]})", "test: field 'actions[0].frame' is missing"},
        {R"({"actions": [{"frame": 1, "select": "academy"}]})",
         "test: field 'actions[0].select' names no object of the base: 'academy'"},
        {R"({"objects": [{"type": "academy"}], "actions": [{"frame": 1, "hit": "academy"}]})",
         "test: field 'actions[0].damage' is missing"},
        {R"({"objects": [{"type": "academy"}], "actions": [{"frame": 1, "hit": "academy", "damage": -5}]})",
         "test: field 'actions[0].damage' must lie between 0 and 1000000000"},
        {R"({"actions": [{"frame": 1, "tap": "Screen", "damage": 5}]})", "test: field 'actions[0].damage' belongs to a hit"},
        {R"({"actions": [{"frame": 1, "deploy": "death_star", "cell": [1, 1]}]})",
         "test: field 'actions[0].deploy' is not a troop type: 'death_star'"},
        {R"({"actions": [{"frame": 1, "deploy": "space_marine"}]})", "test: field 'actions[0].cell' is missing"},
        {R"({"actions": [{"frame": 1, "zoom": 0, "cell": [1, 1]}]})", "test: field 'actions[0].cell' belongs to a deploy"},
        // a hit on a troop comes after its deploy
        {R"({"actions": [{"frame": 2, "deploy": "space_marine", "cell": [1, 1]}, {"frame": 2, "hit": "space_marine", "damage": 1}]})",
         "test: field 'actions[1].hit' names no object of the base or troop deployed before it: 'space_marine'"},
        {R"({"objects": [{"type": "academy", "upgrade": {"time": 60, "left": 90}}]})",
         "test: field 'objects[0].upgrade.left' must lie between 0 and 60"},
        {R"({"objects": [{"type": "academy", "upgrade": {"left": 9}}]})", "test: field 'objects[0].upgrade.time' is missing"},
        {R"({"actions": [{"frame": 1, "complete": "academy"}]})",
         "test: field 'actions[0].complete' names no object of the base: 'academy'"},
        {R"({"actions": [{"frame": 1, "profile": "delete"}]})", "test: field 'actions[0].profile' must be save or load"},
        {R"({"actions": [{"frame": 1, "visit": true}]})",
         "test: field 'actions[0].visit' needs a guest base ('guest' before 'actions')"},
        {R"({"guest": {}, "actions": [{"frame": 1, "visit": false}]})", "test: field 'actions[0].visit' must be true"},
        {R"({"guest": {"age": 3}})",
         "test: field 'guest.age' is not a guest field (id, name, rank, trophies, crystals, resources, capacity, objects)"},
        {R"({"guest": {"resources": {"antimatter": 3}}})", "test: field 'guest.resources.antimatter' is not a resource (titan, energy)"},
        {R"({"guest": {"objects": [{"type": "space_marine"}]}})",
         "test: field 'guest.objects[0].type' is not a building, debris or decoration: 'space_marine'"},
        // a popup closes by a tap on its close button: there is no step of its own for it
        {R"({"actions": [{"frame": 1, "press": "close"}]})",
         "test: field 'actions[0].press' is not an action field (frame, open, tap, hold, typed, click, zoom, select, "
         "deploy, hit, notice, size, entry, complete, produce, profile, visit, chat, seconds, into, cell, damage, args, "
         "type, server)"},
        {R"({"actions": [{"frame": 1, "size": -1}]})", "test: field 'actions[0].size' must lie between 0 and 1000000000"},
    };
    for (const auto& [json, error] : cases) EXPECT_EQ(parseError(json), error) << json;
}

// A typo is no field left out, and a value that cannot work is no value: each is refused in one line
// naming the field (before, "object" for "objects" gave an empty base, a zoom of 2 or a timer of no delay
// passed, and a step on a frame after the last, or a page no screen has, never happened).
TEST(ScenarioLoadTest, TyposAndValuesThatCannotWorkAreRefused) {
    const std::pair<std::string, std::string> cases[] = {
        // keys that are no field, wherever they stand
        {R"({"object": []})", "test: field 'object' is not a scene field (name, map, mode, "},
        {R"({"scenes": [{}], "nam": "x"})", "test: field 'nam' is not a journey field (name, scenes)"},
        {R"({"map": {"widht": 30}})", "test: field 'map.widht' is not a map field (width, height)"},
        {R"({"tutorial": {"stp": 2}})", "test: field 'tutorial.stp' is not a tutorial field (active, step, skip)"},
        {R"({"objects": [{"type": "wall", "lvl": 2}]})", "test: field 'objects[0].lvl' is not an object field (type, cell, "},
        {R"({"objects": [{"type": "academy", "upgrade": {"time": 9, "left": 1, "rest": 1}}]})",
         "test: field 'objects[0].upgrade.rest' is not an upgrade field (time, left)"},
        {R"({"guest": {"objects": [{"type": "wall", "celll": [2, 2]}]}})",
         "test: field 'guest.objects[0].celll' is not an object field (type, cell, "},
        {R"({"timers": [{"dealy": 1}]})", "test: field 'timers[0].dealy' is not a timer field (name, delay, looped)"},
        {R"({"actions": [{"frame": 1, "tap": "Screen", "fram": 2}]})",
         "test: field 'actions[0].fram' is not an action field (frame, open, tap, hold, typed, click, zoom, select, "},
        {R"({"mode": "attack", "battle": {"frames": 2}})", "test: field 'battle.frames' is not a battle field (frame, deploy)"},
        {R"({"mode": "attack", "battle": {"deploy": [{"unit": "raider", "cell": [1, 1], "lvl": 2}]}})",
         "test: field 'battle.deploy[0].lvl' is not a troop's field (unit, level, cell, frame)"},
        {R"({"objects": [{"type": "titan_mine"}], "collect": {"type": "titan_mine", "frme": 2}})",
         "test: field 'collect.frme' is not a collect field (type, frame)"},
        // values that cannot work
        {R"({"actions": [{"frame": 1, "zoom": 2}]})", "test: field 'actions[0].zoom' must lie between 0 and 1"},
        {R"({"timers": [{"delay": 0}]})", "test: field 'timers[0].delay' must lie above 0 and at most 1000000000"},
        {R"({"timers": [{"delay": -1}]})", "test: field 'timers[0].delay' must lie above 0 and at most 1000000000"},
        {R"({"resources": {"titan": -1}})", "test: field 'resources.titan' must lie between 0 and 9223372036854775807"},
        {R"({"capacity": {"energy": -5}})", "test: field 'capacity.energy' must lie between 0 and 9223372036854775807"},
        {R"({"guest": {"resources": {"titan": -1}}})", "test: field 'guest.resources.titan' must lie between 0 and "},
        {R"({"objects": [{"type": "headquarters", "level": 9}]})", "test: field 'objects[0].level' must lie between 0 and 8"},
        {R"({"objects": [{"type": "old_tesla", "level": 2}]})", "test: field 'objects[0].level' must lie between 0 and 1"},
        {R"({"objects": [{"type": "headquarters", "level": 8}], "actions": [{"frame": 1, "complete": "headquarters"}]})",
         "test: field 'actions[0].complete' finds headquarters at its type's last level (8)"},
        {R"({"objects": [{"type": "headquarters", "level": 7}], "frames": 3, "actions": [{"frame": 1, "complete": "headquarters"},
                                                                                        {"frame": 3, "complete": "headquarters"}]})",
         "test: field 'actions[1].complete' finds headquarters at its type's last level (8)"},
        {R"({"objects": [{"type": "wall", "cell": [3, 3]}]})",
         "test: field 'objects[0].cell' must lie on the walls' grid of big cells (even x and y), not at (3, 3)"},
        {R"({"actions": [{"frame": 1, "size": 5}]})",
         "test: field 'actions[0].size' has nothing to act on without a page ('page'): the download confirmation asks it over one"},
        {R"({"guest": {}, "actions": [{"frame": 1, "visit": true}]})",
         "test: field 'actions[0].visit' has nothing to act on without a page ('page'): the visit leaves it for the guest's page"},
        {R"({"mode": "replay"})", "test: field 'mode' a replay follows the attack scene it replays, in a journey"},
        // small input rules: a NUL cuts a file's name short, a frame after the last never comes, a page
        // no screen has loads nothing
        {R"({"scene": "saved\u0000.plist"})", "test: field 'scene' must not hold a NUL byte"},
        {R"({"profile": "p\u0000.plist"})", "test: field 'profile' must not hold a NUL byte"},
        {R"({"save": "x\u0000.plist"})", "test: field 'save' must not hold a NUL byte"},
        {R"({"objects": [{"type": "titan_mine"}], "frames": 0, "collect": {"type": "titan_mine"}})",
         "test: field 'collect.frame' lies after the last frame (0)"},
        {R"({"mode": "attack", "frames": 0, "battle": {}})", "test: field 'battle.frame' lies after the last frame (0)"},
        {R"({"page": "scripts/ui/Nothing"})", "test: field 'page' names no page: 'scripts/ui/Nothing'"},
        {R"({"page": "scripts/ui/GalaxyMap"})", "test: field 'page' names no page: 'scripts/ui/GalaxyMap'"},
        // saving replaces the profile file: it is a bare name beside the scenario, as a save's is
        {R"({"profile": "../../x.plist"})", "test: field 'profile' must be a file name without folders: '../../x.plist'"},
        {R"({"profile": "/dev/null"})", "test: field 'profile' must be a file name without folders: '/dev/null'"},
        {R"({"profile": ".."})", "test: field 'profile' must be a file name without folders: '..'"},
        {R"({"profile": ""})", "test: field 'profile' must be a file name without folders: ''"},
    };
    for (const auto& [json, error] : cases) {
        const std::string message = parseError(json);
        EXPECT_TRUE(message.starts_with(error)) << json << "\n" << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(ScenarioLoadTest, InTheBattleTheTowersShootTheDeployedTroops) {
    std::ostringstream out;
    const auto s = scenario::Scenario::load((fs::path(STARBASE_SOURCE_DIR) / "scenarios/battle.json").string());
    EXPECT_EQ(scenario::runScenario(s, out), 0);
    const std::string report = out.str();
    expectInOrder(report, {
        "; 4 objects created; ",
        "frame 2: the battle begins\n"
        "  attack loaded; battle art: gattling_tower at (8, 13), tesla_tower at (21, 13), plasma_tower at (13, 21)\n",
        "frame 2: space_marine (level 2) deployed at (4, 14)\n",
        "frame 2 (0.2 s): gattling_tower at (8, 13) fires at space_marine at (4.",
        "frame 4: grenadier (level 1) deployed at (23, 15)\n",
        "frame 4 (0.4 s): tesla_tower at (21, 13) fires at grenadier at (23, 15)\n",
        "frame 6: raider (level 1) deployed at (14, 25)\n",
        "grenadier falls at (23, 15)\n",
        "plasma_tower at (13, 21) appears\n",
        "plasma_tower at (13, 21) fires at raider",
        "raider falls",
        "space_marine falls",
        "battle: ",
    });
    EXPECT_NE(report.find(" of 4 troops standing"), std::string::npos) << report;
    EXPECT_EQ(report.find("host error"), std::string::npos) << report;
    // a tower's line comes as it takes its target, not at each of its 22 shots
    std::size_t lines = 0;
    for (auto at = report.find(" fires at "); at != std::string::npos; at = report.find(" fires at ", at + 1)) ++lines;
    EXPECT_NE(report.find("battle: 22 tower shots;"), std::string::npos) << report;
    EXPECT_LT(lines, 10u) << report;
    // before the battle the towers hold their fire
    EXPECT_EQ(report.find("frame 1 (0.1 s): gattling_tower"), std::string::npos) << report;
}

TEST(ScenarioLoadTest, BadBattleFieldsAreNamed) {
    const std::string base = R"("mode": "attack", "frames": 10, )";
    const std::pair<std::string, const char*> cases[] = {
        {R"({"battle": {}})", "test: field 'battle' needs the mode attack"},
        {"{" + base + R"("battle": {"frame": 11}})", "test: field 'battle.frame' lies after the last frame (10)"},
        {"{" + base + R"("battle": {"deploy": {}}})", "test: field 'battle.deploy' must be a list"},
        {"{" + base + R"("battle": {"deploy": [{"cell": [1, 1]}]}})", "test: field 'battle.deploy[0].unit' is missing"},
        {"{" + base + R"("battle": {"deploy": [{"unit": "wall", "cell": [1, 1]}]}})",
         "test: field 'battle.deploy[0].unit' names no troop type: 'wall'"},
        {"{" + base + R"("battle": {"deploy": [{"unit": "raider", "level": 6, "cell": [1, 1]}]}})",
         "test: field 'battle.deploy[0].level' must lie between 1 and 5"},
        {"{" + base + R"("battle": {"deploy": [{"unit": "raider"}]}})", "test: field 'battle.deploy[0].cell' is missing"},
        {"{" + base + R"("battle": {"frame": 3, "deploy": [{"unit": "raider", "cell": [1, 1], "frame": 2}]}})",
         "test: field 'battle.deploy[0].frame' must lie between 3 and 1000000"},
        {"{" + base + R"("battle": {"deploy": [{"unit": "raider", "cell": [1, 1], "frame": 11}]}})",
         "test: field 'battle.deploy[0].frame' lies after the last frame (10)"},
        {"{" + base + R"("battle": {"deploy": [{"unit": "raider", "cell": [1, 99]}]}})",
         "test: field 'battle.deploy[0].cell[1]' must lie between 0 and 43"},
    };
    for (const auto& [json, error] : cases) EXPECT_EQ(parseError(json), error) << json;
}

TEST(ScenarioLoadTest, APageThatAsksForNoBaseLoadsNone) {
    const std::string out = runJson(R"({"page": "scripts/ui/FirstDownload", "frames": 1})");
    EXPECT_NE(out.find("opening the page scripts/ui/FirstDownload: loading overlay: tip LOADING_TIP_0"), std::string::npos)
        << out;
    EXPECT_NE(out.find(", 0%; no base requested\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("loading the"), std::string::npos) << out;
}

} // namespace
