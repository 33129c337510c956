#include "scenario/Step.h"

#include <algorithm>
#include <cmath>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"
#include "sim/SimSaving.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

std::string Run::at() const { return "frame " + std::to_string(frame) + ": "; }

std::string Run::when() const { return "frame " + std::to_string(frame) + " (" + numberToString(now) + " s): "; }

std::string cellText(Vec2 cell) {
    auto tenth = [](double v) { return numberToString(std::round(v * 10) / 10); };
    return "(" + tenth(cell.x) + ", " + tenth(cell.y) + ")";
}

sim::SimContainerPtr firstOnBase(Run& run, const std::string& type) {
    for (const auto& c : run.host.world.containers())
        if (c->typeName() == type && c->getScriptObj()) return c;
    run.out << run.at() << "no " << type << " on the base\n";
    return nullptr;
}

void checkOnBase(const Reader& r, const std::string& field, const Scenario& s, const std::string& type, int frame,
                 bool orTroop) {
    const bool onBase = std::any_of(s.objects.begin(), s.objects.end(), [&](const Scenario::Object& o) { return o.type == type; });
    const bool deployed = orTroop && std::any_of(s.steps.begin(), s.steps.end(), [&](const auto& step) {
        return step->deploys(type, frame);
    });
    if (!onBase && !deployed)
        r.fail(field, "names no object of the base" + std::string(orTroop ? " or troop deployed before it" : "") + ": '" +
                          sim::escaped(type) + "'");
}

void saveScene(Run& run, const std::string& path) {
    std::size_t saved = 0;
    try {
        saved = sim::saveSceneFile(run.host, path);
    } catch (const sim::SceneError& e) {
        throw ScenarioError("scene file '" + sim::escaped(path) + "' " + e.what());
    }
    run.out << "scene saved to " << path << " (" << saved << " objects)\n";
}

} // namespace scenario
