// A visit to the scenario's guest base, as the corporation screens open it.

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr const char* kGuestPage = "scripts/ui/GuestHUD";

class Visit final : public ActionOf<Visit> {
public:
    // The checks run while the scenario is read, before a frame is played. The guest has to be in
    // the scene by then, so the order of the keys in the scenario matters.
    explicit Visit(const Field& f) : ActionOf(f) {
        if (!f.r.flag(f.value, f.path)) f.r.fail(f.path, "must be true");
        if (!f.scene.guest) f.r.fail(f.path, "needs a guest base ('guest' before 'actions')");
        needsPage(f, "the visit leaves it for the guest's page");
    }

private:
    // The guest is used here without a test of its own; the constructor's check is what this
    // relies on.
    void act(Run& run) override {
        const std::string& id = run.scene->guest->id;
        run.out << run.at() << "a visit to the base of " << id << "\n";
        run.host.pages.gotoPageFromScriptWithParam(kGuestPage, 10000, InitPageType::tGuestDoruVizu, id, -1, -1, "");
    }
};

} // namespace

namespace steps {
// In the sample the visit comes at frame 2, so the report has the page opened at 0.5 s and the
// guest's name and rank at frame 3, a quarter of a second later.
extern const StepKind visit{
    .name = "visit",
    .place = StepKind::action,
    .read = make<Visit>,
    .what = "a visit",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "guest": {"id": "p-4711", "name": "Vega", "rank": 9,
                  "objects": [{"type": "headquarters", "cell": [20, 20], "level": 5}]},
                  "frames": 4, "actions": [{"frame": 2, "visit": true}]})",
    .reports = "frame 2 (0.5 s): page scripts/ui/GuestHUD opened\nframe 3 (0.75 s): loading overlay gone; titan 0; energy 0; "
               "crystals 0; owner Vega; owner's rank 9",
};
} // namespace steps

} // namespace scenario
