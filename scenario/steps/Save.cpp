// The scene saved at the scene's end, to a file of the run's files.

#include "scenario/Reader.h"
#include "scenario/Step.h"

using namespace starbase;

namespace scenario {

namespace {

class Save final : public StepOf<Save> {
public:
    // a name from the file picks no folder: the scene goes among the run's files, nowhere else
    explicit Save(const Field& f) : name_(bareFileName(f.r, f.value, f.path)) {}

    void end(Run& run) override { saveScene(run, run.fileFor(name_)); }

private:
    std::string name_;
};

} // namespace

namespace steps {
extern const StepKind save{
    .name = "save",
    .place = StepKind::field,
    .read = make<Save>,
    .sample = R"({"objects": [{"type": "headquarters", "cell": [20, 20], "level": 3}], "frames": 1,
                  "save": "own_base.plist"})",
    .reports = "own_base.plist (1 object)\n",
};
} // namespace steps

} // namespace scenario
