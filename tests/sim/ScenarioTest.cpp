/*
 * Drives whole scenes from JSON text through parse and runScenario, and judges them by what they
 * print. run() serves scenes that must succeed and hands back their output, while parseError()
 * serves input that must be refused and hands back the message. The comparisons are on exact text,
 * so a change of wording or indentation in the output shows up here.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "sim/Scenario.h"

namespace {

std::string run(const std::string& json) {
    std::ostringstream out;
    const auto s = sim::Scenario::parse(json, "test");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(sim::runScenario(s, out), 0);
    return out.str();
}

// Input that parses without complaint gives an empty string, which then fails the comparison with
// the expected message.
std::string parseError(const std::string& json) {
    try {
        sim::Scenario::parse(json, "test");
    } catch (const sim::ScenarioError& e) {
        return e.what();
    }
    return "";
}

TEST(ScenarioTest, DefaultScenarioRuns) {
    std::ostringstream out;
    const auto s = sim::Scenario::parse(sim::Scenario::defaultJson(), "default");
    EXPECT_EQ(sim::runScenario(s, out), 0);
    EXPECT_NE(out.str().find("timer collect reminder fired"), std::string::npos) << out.str();
}

TEST(ScenarioTest, ASmallOwnBaseLoadsThroughEveryStep) {
    const std::string out = run(R"({"mode": "own", "device": {"perf": "low", "mem": "low"},
                                    "objects": [{"type": "headquarters", "cell": [20, 20], "level": 2}],
                                    "frames": 1})");
    const char* lines[] = {
        "loading the own base (1 objects)\n",
        "  loading 50%\n  loading 100%\n  resources loaded\n",
        "  refused headquarters at (20, 20), level 2: no logic class for this type yet\n",
        "  scene loaded\nnext frame:\n  music: base_01, repeating\n",
        "  camera stays at (0, 0)\n  no civilians (performance level low)\n",
        "  base border: width 2, colour 0xFFB2E5FA, hidden\n  input on\n",
    };
    std::size_t at = 0;
    for (const char* line : lines) {
        // The search resumes where the last match began, so the pieces must appear in this order,
        // though other output may stand between them.
        const auto found = out.find(line, at);
        // Stops at the first missing piece, since carrying npos on as the start would make the
        // later searches fail too.
        ASSERT_NE(found, std::string::npos) << line << "\n--- in ---\n" << out;
        at = found;
    }
}

TEST(ScenarioTest, AnEmptyAttackBaseShowsItsBattleFrame) {
    const std::string out = run(R"({"mode": "attack", "frames": 1})");
    EXPECT_NE(out.find("  resources: 32 textures and 0 sounds queued, loading\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  music: thinking, repeating\n  battle preview\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  base border: width 30, colour 0xFFFF4343, shown\n"), std::string::npos) << out;
}

TEST(ScenarioTest, BadDeviceAndObjectFieldsAreNamed) {
    EXPECT_EQ(parseError(R"({"device": {"perf": "fast"}})"),
              "test: field 'device.perf' must be one of low, med, high (not 'fast')");
    EXPECT_EQ(parseError(R"({"device": {"gpu": "low"}})"), "test: field 'device.gpu' is not a device level (perf, mem)");
    EXPECT_EQ(parseError(R"({"objects": [{"type": "space_marine"}]})"),
              "test: field 'objects[0].type' is not a building, debris or decoration: 'space_marine'");
    // -1 lies just below the permitted range, and the message gives the object's index as well as
    // the field.
    EXPECT_EQ(parseError(R"({"objects": [{"type": "wall", "level": -1}]})"),
              "test: field 'objects[0].level' must lie between 0 and 100");
}

} // namespace
