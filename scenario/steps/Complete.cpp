// The host reports an upgrade of the first object of a type complete, as the server does once its time is
// up (one that ran before the scenario's start when none is running): its record reaches the next level,
// then the host reports the event.

#include <algorithm>
#include <string>

#include "core/base_object.h"
#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

class Complete final : public ActionOf<Complete> {
public:
    explicit Complete(const Field& f) : ActionOf(f), type_(f.r.text(f.value, f.path)) {}

    void check(const Reader& r, const std::string& field, const Scenario& s) const override {
        checkOnBase(r, field + ".complete", s, type_, frame(), false);
        // each complete before it on the same object has raised its level already
        const auto first = std::find_if(s.objects.begin(), s.objects.end(), [&](const auto& o) { return o.type == type_; });
        int level = first->level;
        for (const auto& step : s.steps) {
            if (step.get() == this) break;
            if (const auto* other = dynamic_cast<const Complete*>(step.get()); other && other->type_ == type_) ++level;
        }
        if (level >= lastLevel(type_))
            r.fail(field + ".complete", "finds " + type_ + " at its type's last level (" + std::to_string(lastLevel(type_)) + ")");
    }

private:
    void act(Run& run) override {
        auto& host = run.host;
        const auto c = firstOnBase(run, type_);
        if (!c) return;
        const auto obj = c->getScriptObj();
        const auto uid = obj->getUID();
        auto record = uid ? host.gameState.record(*uid) : nullptr;
        const std::string where = type_ + " at " + cellText(obj->getPosition());
        if (!record) {
            run.out << run.at() << where << " has no record\n";
            return;
        }
        record->upgrading = true;
        record->completeUpgrade();
        run.out << run.at() << "the upgrade of " << where << " completes: level " << record->level << "\n";
        host.guard("onUpgradeComplete", [&] { GameLogic::scriptCreateGameAPIEventHandler()->onUpgradeComplete(*uid); });
    }

    std::string type_;
};

} // namespace

namespace steps {
extern const StepKind complete{
    .name = "complete",
    .place = StepKind::action,
    .read = make<Complete>,
    .what = "a complete",
    .sample = R"({"objects": [{"type": "headquarters", "cell": [20, 20], "level": 2}], "frames": 2,
                  "actions": [{"frame": 2, "complete": "headquarters"}]})",
    .reports = "frame 2: the upgrade of headquarters at (20, 20) completes: level 3\n",
};
} // namespace steps

} // namespace scenario
