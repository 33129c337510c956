// A blocking notice the host raises over whatever is open: the game server under maintenance, or the own
// base under attack. Its Try again (a tap) leads home.

#include <string>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace scenario {

namespace {

class Notice final : public ActionOf<Notice> {
public:
    explicit Notice(const Field& f) : ActionOf(f) {
        const std::string named = f.r.text(f.value, f.path);
        if (named != "maintenance" && named != "under attack")
            f.r.fail(f.path, "must be maintenance or under attack (not '" + sim::escaped(named) + "')");
        maintenance_ = named == "maintenance";
        needsPage(f, "its notice opens over one");
    }

private:
    void act(Run& run) override {
        run.out << run.at() << "the host raises the " << (maintenance_ ? "server maintenance" : "under attack")
                << " notice\n";
        if (maintenance_) run.host.guard("onServerMaintenace", [] { GUICallbackCenter::onServerMaintenace(); });
        else run.host.guard("onDoruVizuUnderAttack", [] { GUICallbackCenter::onDoruVizuUnderAttack(); });
    }

    bool maintenance_ = true;
};

} // namespace

namespace steps {
extern const StepKind notice{
    .name = "notice",
    .place = StepKind::action,
    .read = make<Notice>,
    .what = "a notice",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 12,
                  "strings": {"BUTTON_TRY_AGAIN": "Try again"},
                  "actions": [{"frame": 3, "notice": "maintenance"}, {"frame": 8, "tap": "TryAgainButton"}]})",
    .reports = "frame 3: the host raises the server maintenance notice\n",
};
} // namespace steps

} // namespace scenario
