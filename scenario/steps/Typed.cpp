// The player types a text ("typed": the chat's messages have a "type" of their own) into the edit of the
// top popup at the path "into" names, else the one that takes input (else its first edit), and presses
// the keyboard's Return. With no such edit, or one that takes no input, the run ends with one error line.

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

constexpr std::size_t kMaxText = 1000;

class Typed final : public ActionOf<Typed> {
public:
    explicit Typed(const Field& f) : ActionOf(f), text_(f.r.text(f.value, f.path)) {
        needsPage(f, "a text typed");
        if (text_.size() > kMaxText) f.r.fail(f.path, "is longer than " + std::to_string(kMaxText) + " bytes");
        if (const auto* into = f.r.opt(f.holder, "into")) into_ = f.r.text(*into, f.sibling("into"));
    }

private:
    void act(Run& run) override {
        run.out << run.at() << "typed \"" << sim::escaped(text_, false) << "\""
                << (into_.empty() ? "" : " into " + sim::escaped(into_)) << "\n";
        const std::string path = into_.empty() ? editing(run.host) : into_;
        const auto root = run.host.pages.popups().empty() ? nullptr : run.host.pages.popups().back().root;
        const auto edit = path.empty() || !root ? nullptr : sim::asSim(root->getChildByPath(path));
        if (!edit || !edit->textEditPart)
            throw ScenarioError(run.at() + "the top popup has no text edit for the text typed" +
                                (into_.empty() ? "" : " at " + sim::escaped(into_)));
        edit->textEdit().setInputText(text_);
        // an edit that takes no input (disabled, hidden, under a touch wall): the host's refusal ends the run
        if (!run.host.pages.event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_RETURN_PRESSED))
            throw ScenarioError(run.at() + sim::escaped(run.host.journal.errors().back(), false));
        run.host.pages.event(path, UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT);
    }

    // The path of the top popup's edit that is taking input, else its first edit; "" for none.
    static std::string editing(sim::SimHost& host) {
        if (host.pages.popups().empty()) return "";
        auto root = sim::asSim(host.pages.popups().back().root);
        if (!root) return "";
        std::string taking, first;
        root->forEach([&](sim::SimElement& e) {
            if (!e.textEditPart || !e.valid) return;
            if (first.empty()) first = e.pathFrom(root.get());
            if (taking.empty() && e.textEditPart->editing) taking = e.pathFrom(root.get());
        });
        return taking.empty() ? first : taking;
    }

    std::string text_;
    std::string into_; // the edit's path, "" for the one taking input
};

} // namespace

namespace steps {
extern const StepKind typed{
    .name = "typed",
    .place = StepKind::action,
    .read = make<Typed>,
    .what = "a text typed",
    .keys = {"into"},
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "frames": 6,
                  "corporation": {"player": "p-1", "server": []},
                  "actions": [{"frame": 2, "open": "scripts/ui/PopupCorporationSettings"},
                              {"frame": 4, "tap": "Body.ContainerSettings.CorpName"},
                              {"frame": 6, "typed": "Blue Fleet"}]})",
    .reports = "frame 6: typed \"Blue Fleet\"\n",
};
} // namespace steps

} // namespace scenario
