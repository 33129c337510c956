// The scenario reader: an input that parses holds the numbers it gave, not narrowed or wrapped
// forms, and runs a few frames on the simulated host; one that does not gives one error line
// naming its source.

#include <algorithm>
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

// A few frames of each scene, and no file written.
void shorten(scenario::Scenario& s) {
    s.frames = std::min(s.frames, 8);
    std::erase_if(s.steps, [](const auto& step) { return std::string_view(step->kind->name) == "save"; });
    for (auto& scene : s.scenes) shorten(scene);
}

} // namespace

STARBASE_FUZZ_READER(scenario) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    scenario::Scenario scenario;
    try {
        scenario = scenario::Scenario::parse(text, "input");
    } catch (const scenario::ScenarioError& e) {
        const std::string message = e.what();
        fuzz::check(message.starts_with("input: "), "an error names its source: " + message);
        fuzz::checkOneLine(message);
        return;
    }
    checkNumbersHeld(text, scenario);
    shorten(scenario);
    std::ostringstream out;
    fuzz::check(scenario::runScenario(scenario, out) == 0, "a scenario that parses runs");
}
