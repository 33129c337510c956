// A press on a popup that is not built yet, as it will answer: "upgrade", the upgrade button of the
// selected building's information popup; "close", its close button, which closes the top popup.

#include <algorithm>

#include "game/exports.h"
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
    explicit Press(const Field& f) : ActionOf(f), button_(f.r.text(f.value, f.path)) {
        if (button_ != "upgrade" && button_ != "close")
            f.r.fail(f.path, "must be one of upgrade, close (not '" + sim::escaped(button_) + "')");
        needsPage(f, "its popups open over one");
    }

    void check(const Reader& r, const std::string& field, const Scenario& s) const override {
        // the upgrade button is the selected building's
        if (button_ == "upgrade" &&
            std::none_of(s.steps.begin(), s.steps.end(), [&](const auto& step) { return step->selects(frame()); }))
            r.fail(field + ".press", "has no building to upgrade: no select comes before it");
    }

private:
    void act(Run& run) override {
        if (button_ == "upgrade") {
            run.out << run.at() << "the player presses the upgrade button of the information popup\n";
            run.host.guard("upgradeButton", [] { play_script::pressUpgradeButton(); });
            return;
        }
        run.out << run.at() << "the player closes the top popup\n";
        run.host.pages.closePopupFromScript();
    }

    std::string button_;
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
                  {"frame": 4, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_2.Button"},
                  {"frame": 6, "press": "close"}]})",
    .reports = "frame 6: the player closes the top popup\n"
                "frame 6 (1.5 s): popup scripts/ui/PopupTitanStorageInformation closed\n",
};
} // namespace steps

} // namespace scenario
