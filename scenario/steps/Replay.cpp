// The replay watched on its page: a replay scene opens the replay page for a match, the player taps the
// speed button at its frames (the run prints the speed the host was told), and after the last frame the
// host ends the playback; the run prints the replay result popup and the player goes home from it.

#include <string>
#include <vector>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioPage.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

// Plays a replay scene from its page to the way home. setUp chooses the page and passes it the
// match, beforeFrame taps the speed button at the listed frames, and end finishes the playback,
// reads the result popup and leaves through its button. The logic learns of the finish through the
// host's status, which must be set before it is notified.
constexpr const char* kReplayPage = "scripts/ui/ReplayHUD";
constexpr const char* kResult = "scripts/ui/PopupReplayDebriefing";
// At the 1/30 second steps used in end, this is one second of host time.
constexpr int kShowFrames = 30;

class Replay final : public StepOf<Replay> {
public:
    // The scene must be in replay mode and name no page, because setUp puts its own page in that
    // place.
    explicit Replay(const Field& f) {
        const Reader& r = f.r;
        const auto& v = r.object(f.value, "replay");
        r.only(v, "replay", "a replay", {"match", "speed"});
        if (f.scene.mode != DoruVizu::modeReplay) r.fail("replay", "needs the mode replay");
        if (!f.scene.page.empty()) r.fail("replay", "cannot stand beside 'page': it opens the replay page itself");
        if (auto* m = r.opt(v, "match")) match_ = r.text(*m, "replay.match");
        if (auto* s = r.opt(v, "speed")) {
            const auto& list = r.array(*s, "replay.speed");
            for (std::size_t i = 0; i < list.size(); ++i)
                speed_.push_back(frameOf(r, &list[i], "replay.speed[" + std::to_string(i) + "]", f.scene));
        }
    }

    // The index in each path is the entry's place in the scenario's list, counted from 0.
    void numbers(std::vector<std::pair<std::string, double>>& out) const override {
        for (std::size_t i = 0; i < speed_.size(); ++i) out.emplace_back("/replay/speed/" + std::to_string(i), speed_[i]);
    }

    void setUp(Run& run) override {
        run.page = kReplayPage;
        run.pageParams = host::PageParams{InitPageType::tDoruVizuForReplay, "", -1, -1, match_, true};
    }

    void beforeFrame(Run& run) override {
        // Goes through the whole list each frame, so the entries need no order, and a frame listed
        // twice is tapped twice. The speed is read after the tap and is therefore the new one.
        for (int frame : speed_) {
            if (frame != run.frame) continue;
            tap(run, "Screen.SpeedButton");
            run.out << run.at() << "the player taps the speed: the host plays at " << run.host.state.replaySpeed << "x\n";
        }
    }

    // After the result's own line: the playback ends, the result shows, and the player goes home.
    void end(Run& run) override {
        auto& h = run.host;
        // The callback takes no arguments, so the status has to be in place before the call.
        h.state.status = AttackInfo::sFinishing;
        h.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
        // A result that did not open is reported and ends the step without an error, since there
        // is nothing to read or tap.
        if (!h.pages.isOpen(kResult)) {
            run.out << "the replay result did not open\n";
            return;
        }
        const auto text = [&h](const std::string& path) { return popupText(h, kResult, path); };
        // Stars are counted by which of the three images exist in the popup, not read from a text.
        int stars = 0;
        for (const char* star : {"IconLeftImage", "IconCenterImage", "IconRightImage"})
            if (popupElement(h, kResult, std::string("ProgressBgImage.AlignCon.") + star)) ++stars;
        const std::string troops = "Scroller._container.ExpendedContainer";
        std::string deployed;
        // Units are numbered from 1, and the first missing number ends the walk. The loop collects
        // only the counts, each with a space before it, so an empty string means no troops.
        for (int i = 1; popupElement(h, kResult, troops + ".Unit_" + std::to_string(i)); ++i)
            deployed += " " + text(troops + ".Unit_" + std::to_string(i) + ".CountText");
        run.out << "replay result: " << text("NameBg.VersusIcon.LeftNameText") << " defended, "
                << text("NameBg.VersusIcon.RightNameText") << " attacked; " << text("ProgressBgImage.DamageText") << ", "
                << stars << (stars == 1 ? " star" : " stars") << "; lootable titan " << text("TitanBg.ValueText")
                << ", energy " << text("EnergyBg.ValueText") << ", defender " << text("TrophiesBg.ValueText")
                << "; looted titan " << text("TitanBg2.ValueText") << ", energy " << text("EnergyBg2.ValueText")
                << ", attacker " << text("TrophiesBg2.ValueText") << "; troops deployed:"
                << (deployed.empty() ? " none" : deployed) << "\n";
        h.frames(kShowFrames, 1.0 / 30); // the popup takes touches once its show animation has ended
        // Comes after all the texts are read, as the tap leaves the popup. The error carries no
        // frame, unlike those of the speed taps.
        if (!h.pages.tapIn(kResult, "ContinueButton")) throw ScenarioError(escaped(h.journal.errors().back(), false));
        run.out << "the player goes home: " << (h.pages.page() ? h.pages.page()->id : std::string("no page")) << "\n";
    }

private:
    // Stops the run when the button cannot be tapped, so a speed line is printed only after a tap
    // that worked.
    static void tap(Run& run, const std::string& path) {
        if (!run.host.pages.tap(path)) throw ScenarioError(run.at() + escaped(run.host.journal.errors().back(), false));
    }

    // Passed on as it stands when the scenario names no match.
    std::string match_ = "last";
    std::vector<int> speed_;
};

} // namespace

namespace steps {
// Its first scene fights a battle, so the second has one to replay. The expected line is that of
// the second of three taps.
extern const StepKind replay{
    .name = "replay",
    .place = StepKind::field,
    .read = make<Replay>,
    .sample = R"({"name": "a battle and its replay on the replay page", "scenes": [
                  {"mode": "attack", "map": {"width": 30, "height": 30},
                   "objects": [{"type": "headquarters", "cell": [13, 13], "level": 2}],
                   "actions": [{"frame": 2, "deploy": "space_marine", "cell": [2, 14]}], "frames": 10, "dt": 0.1},
                  {"mode": "replay", "frames": 12, "replay": {"match": "m-1", "speed": [4, 8, 10]}}]})",
    .reports = "frame 8: the player taps the speed: the host plays at 4x\n",
};
} // namespace steps

} // namespace scenario
