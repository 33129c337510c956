// A press on a popup that is not built yet, as it will answer: "close", its close button, which closes the
// top popup.

#include <string>

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"

using namespace starbase;

namespace scenario {

namespace {

class Press final : public ActionOf<Press> {
public:
    explicit Press(const Field& f) : ActionOf(f) {
        const std::string button = f.r.text(f.value, f.path);
        if (button != "close") f.r.fail(f.path, "must be close (not '" + sim::escaped(button) + "')");
        needsPage(f, "its popups open over one");
    }

private:
    void act(Run& run) override {
        run.out << run.at() << "the player closes the top popup\n";
        run.host.pages.closePopupFromScript();
    }
};

} // namespace

namespace steps {
extern const StepKind press{
    .name = "press",
    .place = StepKind::action,
    .read = make<Press>,
    .what = "a press",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "objects": [{"type": "titan_storage", "cell": [30, 20], "level": 2}],
                  "frames": 6, "actions": [{"frame": 2, "select": "titan_storage"},
                  {"frame": 5, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
                  {"frame": 6, "press": "close"}]})",
    .reports = "frame 6: the player closes the top popup\n",
};
} // namespace steps

} // namespace scenario
