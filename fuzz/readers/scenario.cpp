// The scenario reader: an input that parses holds the numbers it gave, not narrowed or wrapped
// forms, and runs a few frames on the simulated host; one that does not gives one error line
// naming its source.

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzReader.h"
#include "sim/Scenario.h"

namespace {

using nlohmann::json;

void checkHeld(const json& j, const char* pointer, double held) {
    const json::json_pointer at(pointer);
    if (!j.contains(at) || !j[at].is_number()) return;
    fuzz::check(j[at].get<double>() == held, std::string("the scenario holds the number given at ") + pointer);
}

void checkNumbersHeld(const std::string& text, const sim::Scenario& s) {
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
    for (std::size_t i = 0; i < s.timers.size(); ++i)
        checkHeld(j, ("/timers/" + std::to_string(i) + "/delay").c_str(), s.timers[i].delay);
    if (!s.battle) return;
    checkHeld(j, "/battle/frame", s.battle->frame);
    for (std::size_t i = 0; i < s.battle->deploy.size(); ++i) {
        const std::string at = "/battle/deploy/" + std::to_string(i);
        const auto& d = s.battle->deploy[i];
        checkHeld(j, (at + "/frame").c_str(), d.frame);
        checkHeld(j, (at + "/level").c_str(), d.level);
        checkHeld(j, (at + "/cell/0").c_str(), d.cell.x);
        checkHeld(j, (at + "/cell/1").c_str(), d.cell.y);
    }
}

} // namespace

STARBASE_FUZZ_READER(scenario) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::Scenario scenario;
    try {
        scenario = sim::Scenario::parse(text, "input");
    } catch (const sim::ScenarioError& e) {
        const std::string message = e.what();
        fuzz::check(message.starts_with("input: "), "an error names its source: " + message);
        fuzz::checkOneLine(message);
        return;
    }
    checkNumbersHeld(text, scenario);
    // a few frames of each scene, and no file written
    scenario.frames = std::min(scenario.frames, 8);
    scenario.saveScene.clear();
    for (auto& scene : scenario.scenes) {
        scene.frames = std::min(scene.frames, 8);
        scene.saveScene.clear();
    }
    std::ostringstream out;
    fuzz::check(sim::runScenario(scenario, out) == 0, "a scenario that parses runs");
}
