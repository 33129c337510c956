// A screen the host opens by its identifier over the page, at the popups' layer, as a host may open
// the screens no control of the logic reaches. An identifier no screen answers is refused when read.

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr int kPopupLayer = 15000;

class Open final : public ActionOf<Open> {
public:
    explicit Open(const Field& f) : ActionOf(f), id_(f.r.text(f.value, f.path)) {
        needsPage(f, "an open");
        if (!isScreen(id_)) f.r.fail(f.path, "names no screen: '" + sim::escaped(id_) + "'");
    }

private:
    void act(Run& run) override {
        run.out << run.at() << "open " << id_ << "\n";
        run.host.pages.showPopupFromScript(id_, kPopupLayer);
    }

    std::string id_;
};

} // namespace

namespace steps {
extern const StepKind open{
    .name = "open",
    .place = StepKind::action,
    .read = make<Open>,
    .what = "an open",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 3,
                  "actions": [{"frame": 3, "open": "scripts/ui/PopupLeaveCorporate"}]})",
    .reports = "frame 3: open scripts/ui/PopupLeaveCorporate\n",
};
} // namespace steps

} // namespace scenario
