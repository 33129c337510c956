// The scenario fuzzer's dictionary and seeds against the reader itself: every field the reader accepts
// is a word of the dictionary, and every kind of step's sample scene is a seed. The fields are the
// reader's own lists, as it names them refusing a key it does not know in any object of the samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/Scenario.h"
#include "scenario/Step.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFuzz = fs::path(STARBASE_SOURCE_DIR) / "fuzz";
constexpr const char* kStranger = "zz_no_field";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scenes that show every part of a scenario: each kind's sample and the seeds (one of every field).
std::vector<std::string> scenes() {
    std::vector<std::string> out;
    for (const auto* kind : scenario::stepKinds()) out.emplace_back(kind->sample);
    for (const auto& entry : fs::directory_iterator(kFuzz / "corpus/scenario"))
        if (entry.path().filename().string().starts_with("seed-")) out.push_back(fileText(entry.path()));
    return out;
}

// The list the reader names in refusing the stranger: "... is not a map field (width, height)".
void addNamed(const std::string& error, std::set<std::string>& fields) {
    if (error.find(kStranger) == std::string::npos || error.back() != ')') return;
    const auto open = error.rfind('(');
    std::string list = error.substr(open + 1, error.size() - open - 2);
    for (std::size_t at = 0; at <= list.size();) {
        const auto comma = list.find(", ", at);
        fields.insert(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 2;
    }
}

// Each object of the scene in turn given the stranger as a key, and read.
void collectFields(const json& whole, json& at, std::set<std::string>& fields) {
    if (at.is_object()) {
        at[kStranger] = 0;
        try {
            scenario::Scenario::parse(whole.dump(), "input");
        } catch (const scenario::ScenarioError& e) {
            addNamed(e.what(), fields);
        }
        at.erase(kStranger);
    }
    if (at.is_object())
        for (auto& child : at) collectFields(whole, child, fields);
    if (!at.is_array()) return;
    // of the entries of a list, one of each set of keys (a base's objects are mostly alike)
    std::set<std::string> shapes;
    for (auto& child : at) {
        std::string shape = child.type_name();
        if (child.is_object())
            for (const auto& item : child.items()) shape += "," + item.key();
        if (shapes.insert(shape).second) collectFields(whole, child, fields);
    }
}

std::set<std::string> readerFields() {
    std::set<std::string> fields;
    for (const auto& text : scenes()) {
        json scene = json::parse(text, nullptr, false);
        if (scene.is_discarded()) continue; // a seed of broken JSON
        collectFields(scene, scene, fields);
    }
    for (const auto* kind : scenario::stepKinds()) fields.insert(kind->name);
    return fields;
}

TEST(ScenarioDictionaryTest, HoldsEveryFieldAndKindOfStepTheReaderAccepts) {
    const std::string dictionary = fileText(kFuzz / "readers/scenario.dict");
    const auto fields = readerFields();
    EXPECT_GT(fields.size(), 100u) << "the reader named its fields";
    for (const auto& field : fields)
        EXPECT_NE(dictionary.find("\"\\\"" + field + "\\\"\""), std::string::npos) << "not in the dictionary: " << field;
}

TEST(ScenarioDictionaryTest, SeedsASampleOfEveryKindOfStep) {
    std::vector<json> seeds;
    for (const auto& entry : fs::directory_iterator(kFuzz / "corpus/scenario"))
        seeds.push_back(json::parse(fileText(entry.path()), nullptr, false));
    for (const auto* kind : scenario::stepKinds()) {
        const json sample = json::parse(kind->sample);
        EXPECT_NE(std::find(seeds.begin(), seeds.end(), sample), seeds.end())
            << "no seed of " << kind->name << "'s sample (fuzz/corpus/scenario/seed-step-" << kind->name << ".json)";
    }
}

} // namespace
