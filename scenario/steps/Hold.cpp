// A press held on a button of the top screen by its path: the finger goes down before the frame and
// lifts after the frames its seconds take (none: before the frame runs). A path that names nothing ends
// the run with one error line.

#include <cmath>
#include <string>

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr double kLongestHold = 60;

class Hold final : public StepOf<Hold> {
public:
    explicit Hold(const Field& f) : frame_(f.frame), path_(f.r.text(f.value, f.path)) {
        auto* seconds = f.r.opt(f.holder, "seconds");
        if (!seconds) f.r.fail(f.sibling("seconds"), "is missing");
        const double held = f.r.number(*seconds, f.sibling("seconds"));
        if (held < 0 || held > kLongestHold) f.r.fail(f.sibling("seconds"), "must be from 0 to 60");
        seconds_ = held;
        frames_ = static_cast<int>(std::lround(held / f.scene.dt));
        if (frame_ + frames_ - 1 > f.scene.frames) f.r.fail(f.sibling("seconds"), "ends after the scene's last frame");
    }

    void beforeFrame(Run& run) override {
        if (run.frame != frame_) return;
        run.out << run.at() << "hold " << path_ << " for " << run.seconds(seconds_) << " s\n";
        if (!run.host.pages.touch(path_)) throw ScenarioError(run.at() + sim::escaped(run.host.journal.errors().back(), false));
        if (frames_ == 0) release(run);
    }
    void afterFrame(Run& run) override {
        if (frames_ > 0 && run.frame == frame_ + frames_ - 1) release(run);
    }

private:
    // The finger lifts; a button the hold has hidden meanwhile (or a screen that came over it) hears
    // nothing of it, as on a device.
    void release(Run& run) {
        const auto& pages = run.host.pages;
        const auto root = pages.popups().empty() ? (pages.page() ? pages.page()->root : nullptr) : pages.popups().back().root;
        auto button = root ? sim::asSim(root->getChildByPath(path_)) : nullptr;
        const bool hears = button && button->shownOnScreen() && !button->disabled;
        run.out << run.when() << "release " << path_ << (hears ? "" : " (no longer shown)") << "\n";
        if (hears) run.host.pages.untouch(path_);
    }

    int frame_;
    std::string path_;
    double seconds_ = 0;
    int frames_ = 0;
};

} // namespace

namespace steps {
extern const StepKind hold{
    .name = "hold",
    .place = StepKind::action,
    .read = make<Hold>,
    .what = "a hold",
    .keys = {"seconds"},
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "resources": {"titan": 1500},
                  "objects": [{"type": "star_port", "cell": [20, 20], "level": 2}, {"type": "academy", "cell": [10, 10]}],
                  "frames": 12, "dt": 0.05, "actions": [{"frame": 2, "tap": "Screen.RightButtonsGroup.ButtonMiddle"},
                  {"frame": 8, "hold": "Body.Unit_1.UnitEnableButton", "seconds": 0.2}]})",
    .reports = "frame 8: hold Body.Unit_1.UnitEnableButton for 0.2 s\n",
};
} // namespace steps

} // namespace scenario
