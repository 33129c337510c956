// The profile saved to the scenario's profile file ("save") or read back from it and handed to the logic
// ("load").

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"
#include "sim/SimSaving.h"

using namespace starbase;

namespace scenario {

namespace {

// Writes the host's profile to a file or reads it back, as the action's word says. Both ways take
// their path from profileFile, so the two actions of one scene meet at the same file. The word is
// checked on construction, which lets act treat whatever is not save as load.
class Profile final : public ActionOf<Profile> {
public:
    explicit Profile(const Field& f) : ActionOf(f), what_(f.r.text(f.value, f.path)) {
        if (what_ != "save" && what_ != "load") f.r.fail(f.path, "must be save or load");
    }

private:
    void act(Run& run) override {
        const std::string path = profileFile(run, *run.scene);
        if (what_ == "save") {
            try {
                sim::saveProfileFile(run.host, path);
            } catch (const sim::SceneError& e) {
                // The line reporting the save comes after this handler, so it is true only if this
                // call does not return.
                fileNotWritten("profile", path, e.what());
            }
            run.out << run.at() << "profile saved to " << path << "\n";
            return;
        }
        // A failed load is told by the return value, not by an exception, and is turned into the
        // run's error here.
        if (!sim::loadProfileFile(run.host, path))
            throw ScenarioError("profile file '" + sim::escaped(path) + "' cannot be read");
        run.out << run.at() << "profile read back from " << path << "\n";
    }

    std::string what_;
};

} // namespace

namespace steps {
extern const StepKind profile{
    .name = "profile",
    .place = StepKind::action,
    .read = make<Profile>,
    .what = "a profile",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "profile": "sample_profile.plist", "frames": 3,
                  "actions": [{"frame": 2, "profile": "save"}, {"frame": 3, "profile": "load"}]})",
    .reports = "frame 3: profile read back from ",
};
} // namespace steps

} // namespace scenario
