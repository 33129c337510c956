// What an attack or its replay shows: frame by frame the troops the replay brings in, the troops that
// fall and the buildings destroyed (a battle step reports its own battle), and at the scene's end the
// battle's result as the player is shown it, or what the replay destroyed.

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimBattle.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimReplay.h"
#include "sim/SimState.h"
#include "sim/SimPaths.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

bool isWallType(const std::string& type) { return type == "wall"; }

// The destroyed share of the base as the host counts it: buildings but walls, destroyed.
struct Destruction {
    std::size_t destroyed = 0, buildings = 0;
    bool headquarters = false;
    // in whole percent, as the battle screen shows it: 2 of 3 is 66%
    std::size_t percent() const { return buildings ? destroyed * 100 / buildings : 0; }
};
Destruction destructionOf(SimHost& host) {
    Destruction d;
    for (const auto& c : host.world.containers()) {
        const auto obj = c->getScriptObj();
        if (!obj || !obj->isBuilding() || !obj->getUID() || isWallType(c->typeName())) continue;
        ++d.buildings;
        if (!obj->isKaput()) continue;
        ++d.destroyed;
        if (c->typeName() == "headquarters") d.headquarters = true;
    }
    return d;
}

class Result final : public StepOf<Result> {
public:
    explicit Result(const Field& f)
        : replay_(f.scene.mode == DoruVizu::modeReplay), watch_(!f.r.opt(f.value, "battle")) {}

    void afterFrame(Run& run) override {
        if (!watch_) return;
        const std::string when = run.when();
        std::set<int> live;
        for (const auto& c : run.host.world.containers()) {
            live.insert(c->id());
            const auto obj = c->getScriptObj();
            if (!obj) continue;
            const std::string what = c->typeName() + " at " + cellText(obj->getPosition());
            if (c->unitLogic() && c->unitLogic()->uid >= 0) {
                auto [it, fresh] = troops_.try_emplace(c->id(), true);
                if (fresh && replay_) run.out << when << "the replay brings in a " << what << "\n";
                if (it->second && !obj->isAlive()) {
                    it->second = false;
                    run.out << when << what << " falls\n";
                }
            } else if (obj->isBuilding() && obj->isKaput() && destroyed_.insert(c->id()).second) {
                run.out << when << what << " destroyed\n";
            }
        }
        for (auto& [id, alive] : troops_)
            if (alive && !live.count(id)) {
                alive = false;
                run.out << when << "a troop falls\n";
            }
    }

    void end(Run& run) override {
        auto& host = run.host;
        const Destruction d = destructionOf(host);
        // a battle's share is the host's, which follows the buildings' health, as its lines of buildings
        // destroyed print it; without a battle step the host keeps none, and the count is the share
        const double percent = watch_ ? static_cast<double>(d.percent()) : std::floor(host.state.destroyedPercent);
        const std::string share = numberToString(percent) + "% destroyed (" + std::to_string(d.destroyed) +
                                  " of " + counted(static_cast<long long>(d.buildings), "building") +
                                  (d.headquarters ? ", the headquarters among them" : "") + ")";
        if (replay_) {
            run.out << "replay: " << share << "; " << counted(static_cast<long long>(host.gameState.replay.battlePending()), "record") << " left to play\n";
            return;
        }
        // the stars are the logic's rule; the trophies and the loot the host's own figures, which the result
        // popup shows (the logic's trophy and loot rules are offered to the host, and no screen shows them)
        int stars = 0;
        host.guard("battle result", [&] { stars = GameLogic::getStarsEarned(); });
        auto& b = host.battle;
        const auto signedFigure = [](int v) { return (v > 0 ? "+" : "") + grouped(v); };
        run.out << "battle result: " << stars << (stars == 1 ? " star, " : " stars, ") << share << "; trophies "
                << signedFigure(b.getAttackerTrophiesForStar(stars)) << " (" << signedFigure(b.getAttackerMaxTrophies())
                << " to win, " << signedFigure(b.getAttackerMinTrophies()) << " to lose); loot titan "
                << grouped(b.getLootedResource(resources::rtTitan)) << ", energy " << grouped(b.getLootedResource(resources::rtEnergy))
                << (!watch_ && host.state.status < AttackInfo::sFinishing ? "; the battle still running" : "") << "\n";
    }

private:
    bool replay_;
    bool watch_;                 // no battle step reports the battle
    std::map<int, bool> troops_; // by container, alive
    std::set<int> destroyed_;
};

// An attack or a replay has a result to show.
std::unique_ptr<Step> read(const Field& f) {
    if (f.scene.mode != DoruVizu::modeAttack && f.scene.mode != DoruVizu::modeReplay) return nullptr;
    return std::make_unique<Result>(f);
}

} // namespace

namespace steps {
extern const StepKind result{
    .name = "result",
    .place = StepKind::watch,
    .read = read,
    .sample = R"({"name": "a battle and its replay", "scenes": [
                  {"mode": "attack", "map": {"width": 30, "height": 30},
                   "objects": [{"type": "headquarters", "cell": [13, 13], "level": 2},
                               {"type": "titan_storage", "cell": [5, 13], "level": 1}],
                   "actions": [{"frame": 2, "deploy": "space_marine", "cell": [2, 14]},
                               {"frame": 30, "hit": "titan_storage", "damage": 5000}], "frames": 40, "dt": 0.1},
                  {"mode": "replay", "frames": 60}]})",
    .reports = "replay: 50% destroyed (1 of 2 buildings); 0 records left to play\n",
};
} // namespace steps

} // namespace scenario
