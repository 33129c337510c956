// Every kind of step from its own row of the table: its sample read, run and reported, a value of the
// wrong kind refused in one line, and the reference's table of kinds (docs/scenarios.md) naming exactly the
// table's rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "support/TempDir.h"

using namespace starbase;

namespace {

namespace fs = std::filesystem;

// Whether the scene, or a scene of the journey, holds a step of the kind.
bool holds(const scenario::Scenario& s, const scenario::StepKind& kind) {
    return std::any_of(s.steps.begin(), s.steps.end(), [&](const auto& step) { return step->kind == &kind; }) ||
           std::any_of(s.scenes.begin(), s.scenes.end(), [&](const auto& scene) { return holds(scene, kind); });
}

using StepsTest = TempDirTest;

TEST_F(StepsTest, EveryKindReadsItsSampleRunsItAndReportsIt) {
    ASSERT_FALSE(scenario::stepKinds().empty());
    std::set<std::string> names;
    for (const auto* kind : scenario::stepKinds()) {
        SCOPED_TRACE(kind->name);
        EXPECT_TRUE(names.insert(kind->name).second) << "a second row of the name";
        // the sample's files go to the test's folder
        const auto s = scenario::Scenario::parse(kind->sample, "sample", dir.string());
        EXPECT_TRUE(holds(s, *kind));
        std::ostringstream out;
        try {
            EXPECT_EQ(scenario::runScenario(s, out), 0);
        } catch (const scenario::ScenarioError& e) {
            ADD_FAILURE() << e.what() << "\n" << out.str();
            continue;
        }
        EXPECT_NE(std::string_view(kind->reports), "");
        EXPECT_NE(out.str().find(kind->reports), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("host error"), std::string::npos) << out.str();
    }
}

TEST_F(StepsTest, EveryKindRefusesAValueOfTheWrongKindInOneLine) {
    for (const auto* kind : scenario::stepKinds()) {
        const std::string name = kind->name;
        std::string json, field;
        switch (kind->place) {
        case scenario::StepKind::action:
            json = R"({"frames": 1, "actions": [{"frame": 1, ")" + name + R"(": [[]]}]})";
            field = "field 'actions[0]." + name;
            break;
        case scenario::StepKind::field:
            json = R"({")" + name + R"(": [[]]})";
            field = "field '" + name;
            break;
        case scenario::StepKind::watch: continue; // it reads no field of its own
        }
        try {
            scenario::Scenario::parse(json, "test");
            ADD_FAILURE() << json;
        } catch (const scenario::ScenarioError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("test: " + field)) << json << "\n" << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// The reference's table of the kinds of step: a line "| `name` | what it is | example |" per row.
struct ReadmeRow {
    std::string name;
    std::vector<std::string> examples; // the JSON in the example's code spans
};

std::vector<ReadmeRow> readmeKinds() {
    std::ifstream in(fs::path(STARBASE_SOURCE_DIR) / "docs" / "scenarios.md");
    std::vector<ReadmeRow> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) inSection = line == "## The kinds of step";
        if (!inSection || !line.starts_with("| `")) continue;
        ReadmeRow row;
        row.name = line.substr(3, line.find('`', 3) - 3);
        const auto example = line.rfind(" | ", line.size() - 3);
        for (auto at = line.find('`', example); at != std::string::npos; at = line.find('`', at + 1)) {
            const auto end = line.find('`', at + 1);
            if (end == std::string::npos) break;
            const std::string span = line.substr(at + 1, end - at - 1);
            if (span.find('"') != std::string::npos) row.examples.push_back(span);
            at = end;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(StepsReferenceTest, TheReferenceListsEveryKindInTheTablesOrderWithExamplesFromItsSample) {
    const auto rows = readmeKinds();
    std::vector<std::string> listed, table;
    for (const auto& row : rows) listed.push_back(row.name);
    for (const auto* kind : scenario::stepKinds()) table.push_back(kind->name);
    EXPECT_EQ(listed, table);
    for (const auto& row : rows) {
        const auto kind = std::find_if(scenario::stepKinds().begin(), scenario::stepKinds().end(),
                                       [&](const auto* k) { return row.name == k->name; });
        if (kind == scenario::stepKinds().end()) continue;
        EXPECT_FALSE(row.examples.empty()) << row.name;
        for (const auto& example : row.examples)
            EXPECT_NE(std::string_view((*kind)->sample).find(example), std::string_view::npos)
                << row.name << ": " << example << "\n" << (*kind)->sample;
    }
}

} // namespace
