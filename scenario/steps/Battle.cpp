// The battle of an attack base: before its frame the host starts the battle on the attack base and the
// towers begin to fight; each troop is deployed before its frame at its cell, from an attack group that the
// step gives the host for its type and level. The frames report what the towers fire at, the troops that
// fall and the buildings destroyed with the destroyed share; when the logic finishes the battle the host
// tells it so, and the run ends with the stars.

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
// in whole percent, as the battle screen shows it
std::string percent(double share) { return numberToString(std::floor(share)) + "%"; }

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
    struct Deploy {
        int frame = 1;
        std::string unit;
        int level = 1;
        Vec2 cell;
    };
    struct Group {
        std::string unit;
        int level;
    };
    void deploy(Run& run, const Deploy& d);

    int frame_ = 1;
    std::vector<Deploy> deploy_;
    std::vector<Group> groups_;
    std::vector<std::weak_ptr<BaseObject>> troops_; // every troop deployed, alive or fallen
    std::vector<bool> fallen_;
    std::map<const SimContainer*, int> shotsSeen_;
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
    const auto& units = SimTables::get().units;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "battle.deploy[" + std::to_string(i) + "]";
        const auto& o = r.object((*list)[i], field);
        r.only(o, field, "a troop's", {"unit", "level", "cell", "frame"});
        Deploy d;
        auto* unit = r.opt(o, "unit");
        if (!unit) r.fail(field + ".unit", "is missing");
        d.unit = r.text(*unit, field + ".unit");
        auto row = std::find_if(units.begin(), units.end(), [&](const SimTables::UnitRow& u) { return u.name == d.unit; });
        if (row == units.end()) r.fail(field + ".unit", "names no troop type: '" + escaped(d.unit) + "'");
        if (auto* l = r.opt(o, "level")) d.level = r.smallInteger(*l, field + ".level", 1, row->maxLevel);
        auto* cell = r.opt(o, "cell");
        if (!cell) r.fail(field + ".cell", "is missing");
        d.cell = r.cell(*cell, field + ".cell", s.mapWidth, s.mapHeight);
        d.frame = frameOf(r, r.opt(o, "frame"), field + ".frame", s, frame_);
        deploy_.push_back(d);
    }
}

void Battle::numbers(std::vector<std::pair<std::string, double>>& out) const {
    out.emplace_back("/battle/frame", frame_);
    for (std::size_t i = 0; i < deploy_.size(); ++i) {
        const std::string at = "/battle/deploy/" + std::to_string(i);
        const auto& d = deploy_[i];
        out.emplace_back(at + "/frame", d.frame);
        out.emplace_back(at + "/level", d.level);
        out.emplace_back(at + "/cell/0", d.cell.x);
        out.emplace_back(at + "/cell/1", d.cell.y);
    }
}

void Battle::setUp(Run& run) {
    auto& h = run.host;
    auto& groups = h.state.unitGroups;
    for (const auto& d : deploy_) {
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&](const Group& g) { return g.unit == d.unit && g.level == d.level; });
        if (it == groups_.end()) {
            groups_.push_back({d.unit, d.level});
            SimState::UnitGroup g;
            g.type = h.gameState.unitTable.getUnitTypeByName(d.unit);
            g.level = d.level;
            groups.push_back(g);
            it = groups_.end() - 1;
        }
        ++groups[static_cast<std::size_t>(it - groups_.begin())].count;
    }
}

void Battle::beforeFrame(Run& run) {
    auto& h = run.host;
    if (run.frame == frame_) {
        run.out << run.at() << "the battle begins\n";
        h.state.tracksDestroyedShare = true;
        h.state.status = AttackInfo::sBattle;
        h.state.inBattle = true;
        h.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    }
    for (const auto& d : deploy_)
        if (d.frame == run.frame) deploy(run, d);
}

void Battle::deploy(Run& run, const Deploy& d) {
    auto& h = run.host;
    const auto group = std::find_if(groups_.begin(), groups_.end(),
                                    [&](const Group& g) { return g.unit == d.unit && g.level == d.level; });
    const std::size_t before = h.world.count(d.unit);
    h.guard("spawnUnit", [&] { GameLogic::spawnUnit(static_cast<int>(group - groups_.begin()), d.cell); });
    std::shared_ptr<BaseObject> made;
    if (h.world.count(d.unit) > before)
        for (const auto& c : h.world.all())
            if (!c->removed() && c->typeName() == d.unit) made = c->getScriptObj();
    run.out << run.at() << d.unit << " (level " << d.level << ")"
         << (made ? " deployed at " + where(*made) : " not deployed at " + d.cell.toString()) << "\n";
    if (!made) return;
    troops_.push_back(made);
    fallen_.push_back(false);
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
        out << when << c->typeName() << " destroyed, " << percent(h.state.destroyedPercent) << " of the base\n";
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
    out << "battle: " << shots_ << " tower shots; " << standing << " of " << troops_.size() << " troops standing; "
         << destroyed_ << " buildings destroyed\n";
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
