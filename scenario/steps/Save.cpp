// The scene saved at the scene's end, to a file beside the scenario file (for a scenario that is no file,
// in the folder made for the run).

#include "scenario/Reader.h"
#include "scenario/Step.h"

using namespace starbase;

namespace scenario {

namespace {

class Save final : public StepOf<Save> {
public:
    // a name from the file picks no folder: the scene goes beside the scenario, nowhere else
    explicit Save(const Field& f) : name_(bareFileName(f.r, f.value, f.path)), folder_(f.folder) {}

    void end(Run& run) override { saveScene(run, run.fileFor(folder_, name_)); }

private:
    std::string name_, folder_;
};

} // namespace

namespace steps {
extern const StepKind save{
    .name = "save",
    .place = StepKind::field,
    .read = make<Save>,
    .sample = R"({"objects": [{"type": "headquarters", "cell": [20, 20], "level": 3}], "frames": 1,
                  "save": "own_base.plist"})",
    .reports = "own_base.plist (1 objects)\n",
};
} // namespace steps

} // namespace scenario
