// A click as the host reports it on an element of the top screen by its path, shown or not: the
// corporation panel's handle is built hidden, and the host still delivers its clicks. A path that names
// nothing ends the run with one error line.

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"

using namespace starbase;

namespace scenario {

namespace {

class Click final : public ActionOf<Click> {
public:
    explicit Click(const Field& f) : ActionOf(f), path_(f.r.text(f.value, f.path)) {}

private:
    void act(Run& run) override {
        run.out << run.at() << "click " << sim::escaped(path_, false) << "\n";
        if (!run.host.pages.click(path_)) throw ScenarioError(run.at() + sim::escaped(run.host.journal.errors().back(), false));
    }

    std::string path_;
};

} // namespace

namespace steps {
extern const StepKind click{
    .name = "click",
    .place = StepKind::action,
    .read = make<Click>,
    .what = "a click",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 3,
                  "actions": [{"frame": 3, "click": "Screen.PanelCorporationRoot.MarkButton"}]})",
    .reports = "frame 3: click Screen.PanelCorporationRoot.MarkButton\nframe 3 (0.75 s): corporation panel open (x 427)\n",
};
} // namespace steps

} // namespace scenario
