/*
 * Plays a scripted attack and reports it by comparing the host's state after a frame with what was
 * seen before. The constructor turns the list of deployments into attack groups, beforeFrame
 * starts the battle and spawns from those groups, and afterFrame prints the differences and adds
 * them to the totals. The summary reads those totals, so it belongs after the last afterFrame. A
 * group's index in groups_ is also its index in the host's list, and the spawning depends on the
 * two staying in step.
 */
#include "sim/BattleStep.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/exports.h"
#include "sim/ScenarioPage.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace sim {

namespace {

std::string where(BaseObject& o) { return cellText(o.getPosition()); }
// in whole percent, as the battle screen shows it
std::string percent(double share) { return numberToString(std::floor(share)) + "%"; }

} // namespace

BattleStep::BattleStep(SimHost& host, std::ostream& out, Scenario::Battle battle)
    : h_(host), out_(out), battle_(std::move(battle)) {
    // Has to be empty on entry: the groups are appended here, but counted below by their index in
    // groups_.
    auto& groups = h_.state.unitGroups;
    for (const auto& d : battle_.deploy) {
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&](const Group& g) { return g.unit == d.unit && g.level == d.level; });
        // Deployments of one unit at levels 2, 2 and 3 make two groups: index 0 with count 2 and
        // index 1 with count 1.
        if (it == groups_.end()) {
            groups_.push_back({d.unit, d.level});
            SimState::UnitGroup g;
            g.type = h_.gameState.unitTable.getUnitTypeByName(d.unit);
            g.level = d.level;
            groups.push_back(g);
            // The push may have moved the vector's storage, so the iterator is taken again.
            it = groups_.end() - 1;
        }
        ++groups[static_cast<std::size_t>(it - groups_.begin())].count;
    }
}

void BattleStep::beforeFrame(int frame) {
    // The status and the battle flag are set before the logic is told, and all of it comes before
    // the deployments below, so a troop due at this same frame joins a battle already begun.
    if (frame == battle_.frame) {
        out_ << "frame " << frame << ": the battle begins\n";
        h_.state.tracksDestroyedShare = true;
        h_.state.status = AttackInfo::sBattle;
        h_.state.inBattle = true;
        h_.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    for (const auto& d : battle_.deploy)
        if (d.frame == frame) deploy(frame, d);
}

void BattleStep::deploy(int frame, const Scenario::Deploy& d) {
    // Found for any deployment of the step, because the constructor made a group for each unit and
    // level in the list.
    const auto group = std::find_if(groups_.begin(), groups_.end(),
                                    [&](const Group& g) { return g.unit == d.unit && g.level == d.level; });
    // Whether the spawn worked is judged by this count growing; the last live object of the type
    // in the world's list is then taken as the new troop.
    const std::size_t before = h_.world.count(d.unit);
    h_.guard("spawnUnit", [&] { GameLogic::spawnUnit(static_cast<int>(group - groups_.begin()), d.cell); });
    std::shared_ptr<BaseObject> made;
    if (h_.world.count(d.unit) > before)
        for (const auto& c : h_.world.all())
            if (!c->removed() && c->typeName() == d.unit) made = c->getScriptObj();
    out_ << "frame " << frame << ": " << d.unit << " (level " << d.level << ")"
         << (made ? " deployed at " + where(*made) : " not deployed at " + d.cell.toString()) << "\n";
    // A failed deployment enters neither list, so troops_ and fallen_ keep matching indices and
    // the summary counts just the troops that were made.
    if (!made) return;
    troops_.push_back(made);
    fallen_.push_back(false);
}

void BattleStep::afterFrame(int frame, double now) {
    const std::string when = "frame " + std::to_string(frame) + " (" + numberToString(now) + " s): ";
    for (const auto& c : h_.world.all()) {
        const auto& logic = c->towerLogic();
        if (!logic || c->removed()) continue;
        const std::string tower = c->typeName() + " at " + c->getGamePosition()->getPosition().toString();
        if (logic->kind == SimTowerLogic::Kind::plasma) {
            // The first sight stores the present state without a line. After that a change from
            // hidden to shown is reported, and again if the tower hides in between.
            bool& appeared = appearedSeen_.try_emplace(c.get(), logic->appeared).first->second;
            if (logic->appeared && !appeared) out_ << when << tower << " appears\n";
            appeared = logic->appeared;
        }
        int& seen = shotsSeen_[c.get()];
        if (logic->shots == seen) continue;
        // The counter starts at 0 for a tower not seen before. With 3 shots seen and 5 now, the
        // total grows by 2 but one line is printed, naming the last target.
        shots_ += logic->shots - seen;
        seen = logic->shots;
        auto target = logic->lastTarget.lock();
        out_ << when << tower << " fires at "
             << (target ? target->getType() + " at " + where(*target) : std::string("a troop gone since")) << "\n";
    }
    for (std::size_t i = 0; i < troops_.size(); ++i) {
        auto troop = troops_[i].lock();
        // A troop whose object no longer exists counts as fallen too, though its type and place
        // can't be named then.
        if (fallen_[i] || (troop && troop->isAlive())) continue;
        fallen_[i] = true;
        out_ << when << (troop ? troop->getType() + " falls at " + where(*troop) : std::string("a troop falls")) << "\n";
    }
    for (const auto& c : h_.world.all()) {
        const auto& object = c->getScriptObj();
        if (c->removed() || !object || !object->isBuilding() || !object->isKaput()) continue;
        if (destroyedSeen_[object.get()]) continue;
        destroyedSeen_[object.get()] = true;
        ++destroyed_;
        out_ << when << c->typeName() << " destroyed, " << percent(h_.state.destroyedPercent) << " of the base\n";
    }
    // the logic asked to finish: the host tells it that the battle is finishing
    if (!finishing_ && h_.state.status == AttackInfo::sFinishing) {
        // The status already has its final value, so the logic just needs the call; the flag keeps
        // it from coming again next frame.
        finishing_ = true;
        out_ << when << "the battle finishes\n";
        h_.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
}

void BattleStep::summary() {
    std::size_t standing = 0;
    for (std::size_t i = 0; i < troops_.size(); ++i)
        if (!fallen_[i]) ++standing;
    out_ << "battle: " << shots_ << " tower shots; " << standing << " of " << troops_.size() << " troops standing; "
         << destroyed_ << " buildings destroyed\n";
    int stars = 0;
    bool headquarters = false;
    h_.guard("getStarsEarned", [&] {
        stars = GameLogic::getStarsEarned();
        headquarters = GameLogic::isHeadquartersDestroyed();
    });
    out_ << "result: " << stars << (stars == 1 ? " star" : " stars") << ", " << percent(h_.state.destroyedPercent)
         << " destroyed, headquarters " << (headquarters ? "destroyed" : "standing")
         << (finishing_ ? "" : ", the battle still running") << "\n";
}

} // namespace sim
