#include "scenario/Step.h"

#include <algorithm>
#include <cmath>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "sim/InputText.h"
#include "sim/SimGameState.h"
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

TroopDeploy readTroop(const Reader& r, const nlohmann::json& o, const std::string& field, const Scenario& s, int firstFrame) {
    TroopDeploy d;
    const auto& units = sim::SimTables::get().units;
    auto* unit = r.opt(o, "unit");
    if (!unit) r.fail(field + ".unit", "is missing");
    d.unit = r.text(*unit, field + ".unit");
    auto row = std::find_if(units.begin(), units.end(), [&](const sim::SimTables::UnitRow& u) { return u.name == d.unit; });
    if (row == units.end()) r.fail(field + ".unit", "names no troop type: '" + sim::escaped(d.unit) + "'");
    if (auto* l = r.opt(o, "level")) d.level = r.smallInteger(*l, field + ".level", 1, row->maxLevel);
    auto* cell = r.opt(o, "cell");
    if (!cell) r.fail(field + ".cell", "is missing");
    d.cell = r.cell(*cell, field + ".cell", s.mapWidth, s.mapHeight);
    if (auto* at = r.opt(o, "frame")) d.frame = r.smallInteger(*at, field + ".frame", firstFrame, std::max(1, s.frames));
    else d.frame = firstFrame;
    return d;
}

void troopNumbers(std::vector<std::pair<std::string, double>>& out, const std::string& at, const TroopDeploy& d) {
    out.emplace_back(at + "/frame", d.frame);
    out.emplace_back(at + "/level", d.level);
    out.emplace_back(at + "/cell/0", d.cell.x);
    out.emplace_back(at + "/cell/1", d.cell.y);
}

} // namespace scenario
