// The host's hit of a given damage on the first object of a type: a building of the base, a troop
// deployed before it, or one of the marines a running tutorial lands.

#include "core/base_object.h"
#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimHost.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr const char* kTutorialTroop = "space_marine";

class Hit final : public ActionOf<Hit> {
public:
    explicit Hit(const Field& f) : ActionOf(f), type_(f.r.text(f.value, f.path)) {
        auto* damage = f.r.opt(f.holder, "damage");
        if (!damage) f.r.fail(f.sibling("damage"), "is missing");
        damage_ = f.r.number(*damage, f.sibling("damage"));
        if (!(damage_ >= 0 && damage_ <= kMaxFigure)) f.r.fail(f.sibling("damage"), "must lie between 0 and 1000000000");
    }

    void check(const Reader& r, const std::string& field, const Scenario& s) const override {
        // the troops a running tutorial lands on the own base to be fought off
        if (s.tutorialActive && type_ == kTutorialTroop) return;
        checkOnBase(r, field + ".hit", s, type_, frame(), true);
    }

private:
    void act(Run& run) override {
        // a troop that has fallen takes no more hits: the next one standing does
        std::shared_ptr<BaseObject> obj;
        for (const auto& c : run.host.world.containers())
            if (c->typeName() == type_ && c->getScriptObj() && c->getScriptObj()->isAlive()) {
                obj = c->getScriptObj();
                break;
            }
        if (!obj) {
            const auto c = firstOnBase(run, type_);
            if (!c) return;
            obj = c->getScriptObj();
        }
        run.out << run.at() << type_ << " at " << cellText(obj->getPosition()) << " is hit for " << grouped(damage_) << "\n";
        run.host.guard("receiveDamage", [&] { obj->receiveDamage(damage_); });
    }

    std::string type_;
    double damage_ = 0;
};

} // namespace

namespace steps {
extern const StepKind hit{
    .name = "hit",
    .place = StepKind::action,
    .read = make<Hit>,
    .what = "a hit",
    .keys = {"damage"},
    .sample = R"({"objects": [{"type": "titan_storage", "cell": [30, 20], "level": 2}], "frames": 8,
                  "actions": [{"frame": 8, "hit": "titan_storage", "damage": 250}]})",
    .reports = "frame 8: titan_storage at (30, 20) is hit for 250\n",
};
} // namespace steps

} // namespace scenario
