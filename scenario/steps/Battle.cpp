// The battle of an attack base: before its frame the host starts the battle on the attack base and the
// towers begin to fight; each troop is deployed before its frame at its cell, from the attack group of its
// type and level, which the step gives the host (or one more troop, when a step before it gave the group).
// The frames report what the towers fire at, the troops that fall (whoever deployed them) and the
// buildings destroyed with the destroyed share; when the logic finishes the battle the host tells it so,
// and the run ends with the stars.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimBattle.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

std::string where(BaseObject& o) { return cellText(o.getPosition()); }
// the seconds on the host's battle clock at the start
constexpr double kBattleTime = 300;

class Battle final : public StepOf<Battle> {
public:
    // Its frame, and the troops deployed at their frames, types, levels and cells.
    explicit Battle(const Field& f);

    void numbers(std::vector<std::pair<std::string, double>>& out) const override;
    // Gives the host one attack group per troop type and level, sized for the troops deployed from it.
    void setUp(Run& run) override;
    // The battle starts at its frame, and the troops of the frame are deployed.
    void beforeFrame(Run& run) override;
    // The towers' shots, the troops that fell, the buildings destroyed.
    void afterFrame(Run& run) override;
    void summary(Run& run) override;

private:
    struct Deploy : TroopDeploy {
        int group = 0; // the host's attack group, once given
    };
    void deploy(Run& run, const Deploy& d);
    // The troops that came onto the map since the last look, in the order they came.
    void adoptTroops(Run& run);

    int frame_ = 1;
    std::vector<Deploy> deploy_;
    int lastContainer_ = -1; // the newest container looked at
    std::vector<std::weak_ptr<BaseObject>> troops_; // every troop deployed, alive or fallen
    std::vector<bool> fallen_;
    std::map<const SimContainer*, int> shotsSeen_;
    std::map<const SimContainer*, decltype(SimTowerLogic::lastTarget)> aimedAt_; // each tower's target of its last shot
    std::map<const SimContainer*, bool> appearedSeen_;
    std::map<const BaseObject*, bool> destroyedSeen_;
    int shots_ = 0;
    int destroyed_ = 0;
    bool finishing_ = false;
};

Battle::Battle(const Field& f) {
    constexpr std::size_t kMaxDeploys = 1'000;
    const Reader& r = f.r;
    const Scenario& s = f.scene;
    const auto& v = f.value;
    r.object(v, "battle");
    r.only(v, "battle", "a battle", {"frame", "deploy"});
    if (s.mode != DoruVizu::modeAttack) r.fail("battle", "needs the mode attack");
    frame_ = frameOf(r, r.opt(v, "frame"), "battle.frame", s);
    auto* list = r.opt(v, "deploy");
    if (!list) return;
    r.array(*list, "battle.deploy");
    if (list->size() > kMaxDeploys) r.fail("battle.deploy", "holds more than " + std::to_string(kMaxDeploys) + " troops");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "battle.deploy[" + std::to_string(i) + "]";
        const auto& o = r.object((*list)[i], field);
        deploy_.push_back({readTroop(r, o, field, s, frame_)});
    }
}

void Battle::numbers(std::vector<std::pair<std::string, double>>& out) const {
    out.emplace_back("/battle/frame", frame_);
    for (std::size_t i = 0; i < deploy_.size(); ++i) troopNumbers(out, "/battle/deploy/" + std::to_string(i), deploy_[i]);
}

void Battle::setUp(Run& run) {
    auto& h = run.host;
    auto& groups = h.state.unitGroups;
    for (auto& d : deploy_) {
        const int type = h.gameState.unitTable.getUnitTypeByName(d.unit);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const SimState::UnitGroup& g) { return g.type == type && g.level == d.level; });
        if (it == groups.end()) {
            SimState::UnitGroup g;
            g.type = type;
            g.level = d.level;
            groups.push_back(g);
            it = groups.end() - 1;
        }
        ++it->count;
        d.group = static_cast<int>(it - groups.begin());
    }
}

void Battle::beforeFrame(Run& run) {
    auto& h = run.host;
    if (run.frame == frame_) {
        run.out << run.at() << "the battle begins\n";
        // the host loads the attack first: the towers then draw their battle art, in sprites of their own
        std::map<const SimContainer*, const SimSprite*> peace;
        for (const auto& c : h.world.all())
            if (c->towerLogic() && !c->removed()) peace[c.get()] = c->towerLogic()->tower.get();
        h.battle.startBattle();
        h.battle.startClock(kBattleTime);
        std::string battleArt;
        for (const auto& c : h.world.all())
            if (auto it = peace.find(c.get()); it != peace.end() && c->towerLogic()->tower.get() != it->second)
                battleArt += (battleArt.empty() ? "" : ", ") + c->typeName() + " at " + c->getGamePosition()->getPosition().toString();
        run.out << "  attack loaded; battle art: " << (battleArt.empty() ? "none" : battleArt) << "\n";
    }
    else if (run.frame > frame_) h.battle.advanceClock(run.scene->dt);
    adoptTroops(run);
    for (const auto& d : deploy_)
        if (d.frame == run.frame) deploy(run, d);
}

void Battle::adoptTroops(Run& run) {
    const auto& units = SimTables::get().units;
    for (const auto& c : run.host.world.all()) {
        if (c->id() <= lastContainer_) continue;
        lastContainer_ = c->id();
        const bool troop = std::any_of(units.begin(), units.end(), [&](const SimTables::UnitRow& u) { return u.name == c->typeName(); });
        if (!troop || c->removed() || !c->getScriptObj()) continue;
        troops_.push_back(c->getScriptObj());
        fallen_.push_back(false);
    }
}

void Battle::deploy(Run& run, const Deploy& d) {
    auto& h = run.host;
    const std::size_t before = troops_.size();
    h.guard("spawnUnit", [&] { GameLogic::spawnUnit(d.group, d.cell); });
    adoptTroops(run);
    std::shared_ptr<BaseObject> made;
    for (std::size_t i = before; i < troops_.size(); ++i)
        if (auto troop = troops_[i].lock(); troop && troop->getType() == d.unit) made = troop;
    run.out << run.at() << d.unit << " (level " << d.level << ")"
         << (made ? " deployed at " + where(*made) : " not deployed at " + d.cell.toString()) << "\n";
}

void Battle::afterFrame(Run& run) {
    auto& h = run.host;
    auto& out = run.out;
    const std::string when = run.when();
    for (const auto& c : h.world.all()) {
        const auto& logic = c->towerLogic();
        if (!logic || c->removed()) continue;
        const std::string tower = c->typeName() + " at " + c->getGamePosition()->getPosition().toString();
        if (logic->kind == SimTowerLogic::Kind::plasma) {
            bool& appeared = appearedSeen_.try_emplace(c.get(), logic->appeared).first->second;
            if (logic->appeared && !appeared) out << when << tower << " appears\n";
            appeared = logic->appeared;
        }
        int& seen = shotsSeen_[c.get()];
        if (logic->shots == seen) continue;
        shots_ += logic->shots - seen;
        seen = logic->shots;
        auto target = logic->lastTarget.lock();
        // a line as the tower takes its target; its shots at it after are counted
        auto& aimed = aimedAt_[c.get()];
        const bool same = target && !aimed.owner_before(logic->lastTarget) && !logic->lastTarget.owner_before(aimed);
        aimed = logic->lastTarget;
        if (same) continue;
        out << when << tower << " fires at "
             << (target ? target->getType() + " at " + where(*target) : std::string("a troop gone since")) << "\n";
    }
    for (std::size_t i = 0; i < troops_.size(); ++i) {
        auto troop = troops_[i].lock();
        if (fallen_[i] || (troop && troop->isAlive())) continue;
        fallen_[i] = true;
        out << when << (troop ? troop->getType() + " falls at " + where(*troop) : std::string("a troop falls")) << "\n";
    }
    for (const auto& c : h.world.all()) {
        const auto& object = c->getScriptObj();
        if (c->removed() || !object || !object->isBuilding() || !object->isKaput()) continue;
        if (destroyedSeen_[object.get()]) continue;
        destroyedSeen_[object.get()] = true;
        ++destroyed_;
        out << when << c->typeName() << " destroyed, " << wholePercent(h.state.destroyedPercent) << " of the base\n";
    }
    // the logic asked to finish: the host tells it that the battle is finishing
    if (!finishing_ && h.state.status == AttackInfo::sFinishing) {
        finishing_ = true;
        out << when << "the battle finishes\n";
        h.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
}

void Battle::summary(Run& run) {
    auto& out = run.out;
    std::size_t standing = 0;
    for (std::size_t i = 0; i < troops_.size(); ++i)
        if (!fallen_[i]) ++standing;
    // the result itself is the attack's, printed once at the scene's end
    out << "battle: " << counted(shots_, "tower shot") << "; " << standing << " of " << counted(static_cast<long long>(troops_.size()), "troop")
        << " standing; " << counted(destroyed_, "building") << " destroyed\n";
}

} // namespace

namespace steps {
extern const StepKind battle{
    .name = "battle",
    .place = StepKind::field,
    .read = make<Battle>,
    .sample = R"({"mode": "attack", "map": {"width": 30, "height": 30},
                  "objects": [{"type": "headquarters", "cell": [13, 13], "level": 2}], "frames": 6,
                  "battle": {"frame": 2, "deploy": [{"frame": 3, "unit": "space_marine", "level": 2, "cell": [4, 14]}]}})",
    .reports = "frame 3: space_marine (level 2) deployed at (4, 14)\n",
};
} // namespace steps

} // namespace scenario
