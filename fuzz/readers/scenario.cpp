// The scenario reader: an input that parses holds the numbers it gave, not narrowed or wrapped
// forms, and runs a few frames on the simulated host; one that does not gives one error line
// naming its source.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzReader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"

namespace {

using nlohmann::json;

void checkHeld(const json& j, const char* pointer, double held) {
    const json::json_pointer at(pointer);
    if (!j.contains(at) || !j[at].is_number()) return;
    fuzz::check(j[at].get<double>() == held, std::string("the scenario holds the number given at ") + pointer);
}

void checkNumbersHeld(const std::string& text, const scenario::Scenario& s) {
    const json j = json::parse(text);
    checkHeld(j, "/map/width", s.mapWidth);
    checkHeld(j, "/map/height", s.mapHeight);
    checkHeld(j, "/frames", s.frames);
    checkHeld(j, "/dt", s.dt);
    const char* resources[] = {"/resources/titan", "/resources/energy", "/resources/antimatter"};
    for (int i = 0; i < 3; ++i) checkHeld(j, resources[i], static_cast<double>(s.resources[i]));
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
        const std::string at = "/objects/" + std::to_string(i);
        checkHeld(j, (at + "/level").c_str(), s.objects[i].level);
        checkHeld(j, (at + "/cell/0").c_str(), s.objects[i].cell.x);
        checkHeld(j, (at + "/cell/1").c_str(), s.objects[i].cell.y);
    }
    std::vector<std::pair<std::string, double>> held;
    for (const auto& step : s.steps) step->numbers(held);
    for (const auto& [pointer, value] : held) checkHeld(j, pointer.c_str(), value);
}

// A few frames of each scene.
void shorten(scenario::Scenario& s) {
    s.frames = std::min(s.frames, 8);
    for (auto& scene : s.scenes) shorten(scene);
}

// The folder the scenario "lies in" while it is fuzzed: the file names it gives (a saved scene to read,
// a profile and a scene to write) reach the file system there, and the folder goes with the process.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("starbase_fuzz_scenario_" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// A run may end with host errors only where the base it was given overlaps itself: the host refuses the
// second object on the same cells, and the report says so.
bool expectedHostError(std::string_view line) {
    for (const char* refusal : {"host error: establishHere: cannot establish, another wall!",
                                "host error: establishHere: cannot establish, another building!"})
        if (line.starts_with(refusal)) return true;
    return false;
}

} // namespace

STARBASE_FUZZ_READER(scenario) {
    static const Folder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    scenario::Scenario scenario;
    try {
        scenario = scenario::Scenario::parse(text, "input", folder.path.string());
    } catch (const scenario::ScenarioError& e) {
        const std::string message = e.what();
        fuzz::check(message.starts_with("input: "), "an error names its source: " + message);
        fuzz::checkOneLine(message);
        return;
    }
    checkNumbersHeld(text, scenario);
    shorten(scenario);
    std::ostringstream out;
    scenario::RunOptions options;
    options.filesFolder = folder.path.string();
    int status = 0;
    try {
        status = scenario::runScenario(scenario, out, options);
    } catch (const scenario::ScenarioError& e) {
        // a run that cannot go on (a tap on nothing, a profile not saved before it is read): one line
        fuzz::checkOneLine(e.what());
        return;
    }
    fuzz::check(status == 0 || status == 1, "a run answers 0 or 1");
    std::istringstream report(out.str());
    for (std::string line; std::getline(report, line);)
        if (line.starts_with("host error: ")) fuzz::check(expectedHostError(line), "no host error but an overlap: " + line);
}
