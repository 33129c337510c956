#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "sim/Scenario.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a user would, with its output caught.
class ScenarioTest : public TempDirTest {
protected:
    struct Run {
        int status = -1;
        std::string out, err;
    };
    Run run(const std::string& args) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string cmd = "'" + program + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read(out);
        r.err = read(err);
        return r;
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

    // set by CMake for every test
    const std::string program = std::getenv("STARBASE_BIN") ? std::getenv("STARBASE_BIN") : "";
};

TEST_F(ScenarioTest, DefaultScenarioRuns) {
    std::ostringstream out;
    const auto s = sim::Scenario::parse(sim::Scenario::defaultJson(), "default");
    EXPECT_EQ(sim::runScenario(s, out), 0);
    EXPECT_NE(out.str().find("timer collect reminder fired"), std::string::npos) << out.str();
}

// A run prints its report and ends with 0; bad input gives one error line on stderr and status 2.
TEST_F(ScenarioTest, ProgramRunsScenariosAndRefusesBadInput) {
    if (program.empty()) GTEST_SKIP() << "STARBASE_BIN is not set (run through ctest)";
    const struct {
        std::string args;
        int status;
        std::string expected; // in stdout for status 0, else in the error line
    } cases[] = {
        {"", 0, "scenario: default\n"},
        {"--journal", 0, "--- journal ---\ncreateGameObject(\"headquarters\")\n"},
        {quoted(fs::path(STARBASE_SOURCE_DIR) / "scenarios/small_base.json"), 0,
         "frame 2 (0.5 s): timer upgrade check fired\n"},
        {quoted(dir / "none.json"), 2, "cannot read scenario"},
        {quoted(dir), 2, "cannot read scenario"},
        {write("malformed.json", "{\"name\": \"x\",\n"), 2, "malformed JSON"},
        {write("not_object.json", "[1, 2]"), 2, "must be a JSON object"},
        {write("wrong_type.json", R"({"frames": "ten"})"), 2, "field 'frames' must be a whole number"},
        {write("wrong_cell.json", R"({"objects": [{"type": "headquarters", "cell": [1]}]})"), 2, "objects[0].cell"},
        {write("unknown_type.json", R"({"objects": [{"type": "death_star"}]})"), 2, "names no object type: 'death_star'"},
        {"--no-such-flag", 2, "--no-such-flag"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.args;
            EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
            EXPECT_EQ(r.out.find("host error"), std::string::npos) << c.args << "\n" << r.out;
        } else {
            EXPECT_EQ(r.out, "") << c.args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
            EXPECT_TRUE(r.err.starts_with("starbase: ")) << r.err;
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        }
    }
}

} // namespace
