// The saves the logic asks of the host, watched in every scene: the host writes each profile to the
// scene's profile file, and the report says where. A profile or level file the host could not write
// ends the run, as an asked save that fails does.

#include <string>

#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimDevice.h"
#include "sim/SimFiles.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace scenario {

namespace {

class Saving final : public StepOf<Saving> {
public:
    explicit Saving(const Field&) {}

    void setUp(Run& run) override {
        // the file is named only once a save asks for it: a scene that saves none makes no folder
        run.host.device.profileFile = [&run] { return profileFile(run, *run.scene); };
        saves_ = run.host.device.profileSaves;
    }
    void afterFrame(Run& run) override {
        const auto& device = run.host.device;
        if (const auto& failed = device.failedProfileSave) fileNotWritten("profile", failed->path, failed->why);
        if (const auto& failed = run.host.files.failedSave) fileNotWritten("level", failed->path, failed->why);
        if (device.profileSaves == saves_) return;
        saves_ = device.profileSaves;
        run.out << run.when() << "the host saved the profile to " << device.lastProfileFile << "\n";
    }
    void end(Run& run) override { run.host.device.profileFile = nullptr; }

private:
    int saves_ = 0;
};

} // namespace

namespace steps {
extern const StepKind saving{
    .name = "saving",
    .place = StepKind::watch,
    .read = make<Saving>,
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "profile": "sample_settings.plist", "frames": 24,
                  "actions": [{"frame": 2, "open": "scripts/ui/PopupSettings"}, {"frame": 12, "tap": "Body.Bkg.SoundSwitcher.On"},
                  {"frame": 20, "tap": "CloseButton"}]})",
    .reports = "the host saved the profile to ",
};
} // namespace steps

} // namespace scenario
