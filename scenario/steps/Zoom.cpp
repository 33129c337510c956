// The camera's zoom gesture, as the host reports it to the page.

#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"

using namespace starbase;

namespace scenario {

namespace {

class Zoom final : public ActionOf<Zoom> {
public:
    // the gesture's two ends: zoomed out and back in
    explicit Zoom(const Field& f) : ActionOf(f), zoom_(f.r.smallInteger(f.value, f.path, 0, 1)) {}

private:
    void act(Run& run) override {
        run.out << run.at() << "zoom event " << zoom_ << "\n";
        run.host.pages.cameraScaleEvent(zoom_);
    }

    int zoom_;
};

} // namespace

namespace steps {
extern const StepKind zoom{
    .name = "zoom",
    .place = StepKind::action,
    .read = make<Zoom>,
    .what = "a zoom",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 6, "dt": 0.05,
                  "actions": [{"frame": 5, "zoom": 0}]})",
    .reports = "frame 5: zoom event 0\nframe 5 (0.25 s): screen layer at (-3, -3) size (1142, 646)\n",
};
} // namespace steps

} // namespace scenario
