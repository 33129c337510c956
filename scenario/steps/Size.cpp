// The host's answer, in bytes, to the content size query of the download confirmation.

#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/SimHost.h"
#include "sim/SimResources.h"

using namespace starbase;

namespace scenario {

namespace {

// Takes a byte count from a scene action, refuses one out of range or in a scene that fails the
// page check, and in the action's frame writes it to the report and hands it to the host's content
// as the answer.
class Size final : public ActionOf<Size> {
public:
    explicit Size(const Field& f) : ActionOf(f), bytes_(f.r.number(f.value, f.path)) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0
        // is allowed.
        if (!(bytes_ >= 0 && bytes_ <= kMaxFigure)) f.r.fail(f.path, "must lie between 0 and 1000000000");
        needsPage(f, "the download confirmation asks it over one");
    }

private:
    void act(Run& run) override {
        // The line goes out before the answer, so whatever the answer prints comes after it.
        run.out << run.at() << "the host answers the content size: " << grouped(bytes_) << " bytes\n";
        run.host.content.answerSize(bytes_);
    }

    double bytes_;
};

} // namespace

namespace steps {
extern const StepKind size{
    .name = "size",
    .place = StepKind::action,
    .read = make<Size>,
    .what = "a size",
    .sample = R"({"page": "scripts/ui/HUD", "frames": 2, "actions": [{"frame": 2, "size": 12345678}]})",
    .reports = "frame 2: the host answers the content size: 12,345,678 bytes\n",
};
} // namespace steps

} // namespace scenario
