// A tap on an element of the top screen (the top popup, else the page) by its path. A path that names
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

class Tap final : public ActionOf<Tap> {
public:
    explicit Tap(const Field& f) : ActionOf(f), path_(f.r.text(f.value, f.path)) {}

private:
    void act(Run& run) override {
        run.out << run.at() << "tap " << path_ << "\n";
        if (!run.host.pages.tap(path_)) throw ScenarioError(run.at() + sim::escaped(run.host.journal.errors().back(), false));
    }

    std::string path_;
};

} // namespace

namespace steps {
extern const StepKind tap{
    .name = "tap",
    .place = StepKind::action,
    .read = make<Tap>,
    .what = "a tap",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"},
                  "resources": {"titan": 1500}, "frames": 3, "actions": [{"frame": 3, "tap": "Screen.TitanButton"}]})",
    .reports = "frame 3: tap Screen.TitanButton\nframe 3 (0.75 s): titan 30%\n",
};
} // namespace steps

} // namespace scenario
