// The host reports a troop of the first starport's production done, as the server does once its time is
// up: the troop takes one of the starport's room, then the host reports the production complete. With
// the starport's information popup on top, its troop row is printed before and after.

#include <memory>
#include <string>

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr const char* kStarport = "star_port";

// The troop row of the starport's information popup on top; "" when another or none is on top.
std::string troopRow(sim::SimHost& host) {
    if (host.pages.popups().empty()) return "";
    auto root = sim::asSim(host.pages.popups().back().root);
    if (!root || !root->valid || root->name != "PopupStarportInfo") return "";
    auto text = sim::asSim(root->getChildByPath("Body.ParamScaledBg.Container3.BarBgImage.Text"));
    return text && text->textPart && text->shownOnScreen() ? text->textPart->text : "";
}

class Produce final : public ActionOf<Produce> {
public:
    explicit Produce(const Field& f) : ActionOf(f) {
        if (f.r.text(f.value, f.path) != kStarport) f.r.fail(f.path, "must be star_port");
    }

    void check(const Reader& r, const std::string& field, const Scenario& s) const override {
        checkOnBase(r, field + ".produce", s, kStarport, frame(), false);
    }

private:
    void act(Run& run) override {
        const auto [record, where] = firstRecordOnBase(run, kStarport);
        if (!record) return;
        const std::string before = troopRow(run.host);
        record->completeTroop(1);
        run.out << run.at() << "a troop of " << where << " is produced";
        if (!before.empty()) run.out << ": the popup's troops read " << before << ", then " << troopRow(run.host);
        run.out << "\n";
    }
};

} // namespace

namespace steps {
extern const StepKind produce{
    .name = "produce",
    .place = StepKind::action,
    .read = make<Produce>,
    .what = "a troop produced",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "objects": [{"type": "star_port", "cell": [20, 20], "level": 2}],
                  "frames": 6, "actions": [{"frame": 2, "select": "star_port"},
                  {"frame": 4, "tap": "Screen.ObjectBaseUIContainer.ButtonsContainer.Wall_1.Button"},
                  {"frame": 6, "produce": "star_port"}]})",
    .reports = "frame 6: a troop of star_port at (20, 20) is produced: the popup's troops read 0/30, then 1/30\n",
};
} // namespace steps

} // namespace scenario
