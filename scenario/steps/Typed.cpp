// The player types a text ("typed": the chat's messages have a "type" of their own) into the edit of the top popup that is taking input and presses the
// keyboard's Return. With no edit taking input the run ends with one error line.

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

namespace {

constexpr std::size_t kMaxText = 1000;

class Typed final : public ActionOf<Typed> {
public:
    explicit Typed(const Field& f) : ActionOf(f), text_(f.r.text(f.value, f.path)) {
        needsPage(f, "a text typed");
        if (text_.size() > kMaxText) f.r.fail(f.path, "is longer than " + std::to_string(kMaxText) + " bytes");
    }

private:
    void act(Run& run) override {
        run.out << run.at() << "typed \"" << sim::escaped(text_, false) << "\"\n";
        const std::string path = editing(run.host);
        if (path.empty()) throw ScenarioError(run.at() + "no text edit takes input for the text typed");
        sim::asSim(run.host.pages.popups().back().root->getChildByPath(path))->textEdit().setInputText(text_);
        run.host.pages.event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED);
        run.host.pages.event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT);
    }

    // The path of the top popup's edit that is taking input; "" for none.
    static std::string editing(sim::SimHost& host) {
        if (host.pages.popups().empty()) return "";
        auto root = sim::asSim(host.pages.popups().back().root);
        if (!root) return "";
        std::string found;
        root->forEach([&](sim::SimElement& e) {
            if (found.empty() && e.textEditPart && e.textEditPart->editing && e.valid) found = e.pathFrom(root.get());
        });
        return found;
    }

    std::string text_;
};

} // namespace

namespace steps {
extern const StepKind typed{
    .name = "typed",
    .place = StepKind::action,
    .read = make<Typed>,
    .what = "a text typed",
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 6,
                  "corporation": {"player": "p-1", "server": []},
                  "actions": [{"frame": 2, "open": "scripts/ui/PopupCorporationSettings"},
                              {"frame": 4, "tap": "Body.ContainerSettings.CorpName"},
                              {"frame": 6, "typed": "Blue Fleet"}]})",
    .reports = "frame 6: typed \"Blue Fleet\"\n",
};
} // namespace steps

} // namespace scenario
