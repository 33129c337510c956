// The scene saved at the scene's end, to a file beside the scenario file (for a scenario that is no file,
// in the temporary folder).

#include <filesystem>

#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/InputText.h"

using namespace starbase;

namespace scenario {

namespace {

class Save final : public StepOf<Save> {
public:
    explicit Save(const Field& f) {
        // a name from the file picks no folder: the scene goes beside the scenario, nowhere else
        const std::string name = f.r.text(f.value, f.path);
        const std::filesystem::path named(name);
        if (name.empty() || named.has_parent_path() || named.is_absolute() || name == "." || name == "..")
            f.r.fail(f.path, "must be a file name without folders: '" + sim::escaped(name) + "'");
        path_ = f.folder.empty() ? (std::filesystem::temp_directory_path() / name).string()
                                 : (std::filesystem::path(f.folder) / name).string();
    }

    void end(Run& run) override { saveScene(run, path_); }

private:
    std::string path_;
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
