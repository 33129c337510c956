// The player's tap on the first map object of a type, which selects it.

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

// Reads an object type from a scene action, checks it against the scene, and in the action's frame
// looks that object up on the running base, reports its cell and taps it through the host's world.
// The check works on the scene as read, the lookup on the base as it then stands.
class Select final : public ActionOf<Select> {
public:
    explicit Select(const Field& f) : ActionOf(f), type_(f.r.text(f.value, f.path)) {}

    void check(const Reader& r, const std::string& field, const Scenario& s) const override {
        checkOnBase(r, field + ".select", s, type_, frame(), false);
    }
    // Holds from the action's own frame on: with frame 6 it is false for 5 and true for 6 and
    // later.
    bool selects(int byFrame) const override { return frame() <= byFrame; }

private:
    void act(Run& run) override {
        const auto c = firstOnBase(run, type_);
        // With no such object on the base at that frame, the action writes no line and taps
        // nothing.
        if (!c) return;
        run.out << run.at() << "the player selects " << type_ << " at " << cellText(c->getScriptObj()->getPosition()) << "\n";
        reachedMap(run, run.host.world.tap(c));
    }

    std::string type_;
};

} // namespace

namespace steps {
extern const StepKind select{
    .name = "select",
    .place = StepKind::action,
    .read = make<Select>,
    .what = "a select",
    .sample = R"({"objects": [{"type": "headquarters", "cell": [20, 20], "level": 2}], "frames": 6,
                  "actions": [{"frame": 6, "select": "headquarters"}]})",
    .reports = "frame 6: the player selects headquarters at (20, 20)\n",
};
} // namespace steps

} // namespace scenario
