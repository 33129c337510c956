// A troop of a type deployed at a cell, from a group of one that the host's army holds for it.

#include <algorithm>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace scenario {

namespace {

// Puts a single troop on the map at the action's frame. The constructor checks the type against
// the unit table and the cell against the map's size, so act works from checked values: it adds a
// group to the host's list and hands spawnUnit that group's index with the cell. deploys tells
// whether this step brings out a type before a given frame.
class Deploy final : public ActionOf<Deploy> {
public:
    explicit Deploy(const Field& f) : ActionOf(f), unit_(f.r.text(f.value, f.path)) {
        const auto& units = sim::SimTables::get().units;
        if (std::none_of(units.begin(), units.end(), [&](const sim::SimTables::UnitRow& u) { return u.name == unit_; }))
            f.r.fail(f.path, "is not a troop type: '" + sim::escaped(unit_) + "'");
        auto* cell = f.r.opt(f.holder, "cell");
        if (!cell) f.r.fail(f.sibling("cell"), "is missing");
        cell_ = f.r.cell(*cell, f.sibling("cell"), f.scene.mapWidth, f.scene.mapHeight);
    }

    // The bound is strict: a deploy at frame 7 counts before frame 8 but not before frame 7.
    bool deploys(const std::string& type, int beforeFrame) const override { return type == unit_ && frame() < beforeFrame; }

private:
    void act(Run& run) override {
        auto& host = run.host;
        run.out << run.at() << "a " << unit_ << " is deployed at " << cell_.toString() << "\n";
        int type = 0;
        const auto& units = sim::SimTables::get().units;
        // The constructor has found the name in this table, so the 0 above never stands for an
        // unknown type.
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i].name == unit_) type = static_cast<int>(i);
        // The group has to be in the list before the call, which names it by index: after two
        // groups, the new one is 2.
        host.state.unitGroups.push_back({type, 1, 1, 0});
        const int group = static_cast<int>(host.state.unitGroups.size()) - 1;
        host.guard("spawnUnit", [&] { GameLogic::spawnUnit(group, cell_); });
    }

    std::string unit_;
    Vec2 cell_;
};

} // namespace

namespace steps {
extern const StepKind deploy{
    .name = "deploy",
    .place = StepKind::action,
    .read = make<Deploy>,
    .what = "a deploy",
    .keys = {"cell"},
    .sample = R"({"frames": 8, "actions": [{"frame": 7, "deploy": "space_marine", "cell": [4, 4]}]})",
    .reports = "frame 7: a space_marine is deployed at (4, 4)\n",
};
} // namespace steps

} // namespace scenario
