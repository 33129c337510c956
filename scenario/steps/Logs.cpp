// The battle logs, opened from the own base's logs button: the host holds the defences and attacks the
// step lists, and, from the step's frame, troops in the first starport. Once the logs have slid in the
// run prints the rows of the tab they open on, the player presses Revenge on a row, the server allows it
// and the run prints the attack page's start.

#include <algorithm>
#include <string>
#include <vector>

#include "game/exports.h"
#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioPage.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

// Turns the scenario's logs field into two lists of match logs and plays a fixed script over them.
// The constructor checks and stores everything, setUp hands the logs to the host's game state with
// their times set against its clock, and beforeFrame acts at set distances from one starting
// frame. Each later act builds on the one before: the rows can be printed and Revenge pressed only
// on the popup the first press opened.
constexpr const char* kLogs = "scripts/ui/PopupEvent";
constexpr const char* kLogsButton = "Screen.LeftButtonsGroup.ButtonSmall1";
constexpr const char* kRows = "Body.ScrollerScaledBg.Scroller._container";
// Frames counted from the step's own frame, not from the scene's start. The answer must stay the
// largest, since the constructor checks that offset alone against the scene's length.
constexpr int kLook = 6, kRevenge = 8, kAnswer = 9;
// Holds for each list by itself; the constructor's message spells the number out, so the two
// change together.
constexpr int kMaxLogs = 20;

class Logs final : public StepOf<Logs> {
public:
    explicit Logs(const Field& f);

    void numbers(std::vector<std::pair<std::string, double>>& out) const override;
    void setUp(Run& run) override;
    void beforeFrame(Run& run) override;

private:
    SimMatchLog readLog(const Reader& r, const nlohmann::json& v, const std::string& field) const;
    SimElementPtr at(Run& run, const std::string& path) const { return popupElement(run.host, kLogs, path); }
    std::string textAt(Run& run, const std::string& path) const { return popupText(run.host, kLogs, path); }
    void printRows(Run& run) const;

    // The constructor always replaces this with what frameOf returns.
    int frame_ = 1;
    std::vector<SimMatchLog> defence_, attack_;
    int revenge_ = 0; // the row whose Revenge is pressed; 0 for none
    int troops_ = 0;  // marines in the first starport
};

// Every key is optional, and one left out keeps the default of SimMatchLog. The opponent goes in
// as both attacker and defender, so the same reader serves the defence and the attack list.
SimMatchLog Logs::readLog(const Reader& r, const nlohmann::json& v, const std::string& field) const {
    r.object(v, field);
    r.only(v, field, "a battle log", {"opponent", "won", "stars", "destroyed", "trophies", "titan", "energy", "revenge", "minutes"});
    SimMatchLog log;
    SimMatchLog::Side opponent;
    if (auto* o = r.opt(v, "opponent")) opponent.name = r.text(*o, field + ".opponent");
    // The id comes from the name, Orion giving p-Orion, so logs that name the same opponent share
    // one id.
    opponent.id = "p-" + opponent.name;
    log.attacker = opponent;
    log.defender = opponent;
    if (auto* w = r.opt(v, "won")) log.attackerWin = r.flag(*w, field + ".won");
    if (auto* s = r.opt(v, "stars")) log.stars = r.smallInteger(*s, field + ".stars", 0, 3);
    if (auto* d = r.opt(v, "destroyed")) log.destroyed = r.smallInteger(*d, field + ".destroyed", 0, 100);
    // The only figure here that may be negative, as trophies can be lost.
    if (auto* t = r.opt(v, "trophies")) log.trophies = r.smallInteger(*t, field + ".trophies", -kMaxFigure, kMaxFigure);
    if (auto* t = r.opt(v, "titan")) log.grabbed[0] = r.smallInteger(*t, field + ".titan", 0, kMaxFigure);
    if (auto* e = r.opt(v, "energy")) log.grabbed[1] = r.smallInteger(*e, field + ".energy", 0, kMaxFigure);
    if (auto* c = r.opt(v, "revenge")) log.revengeOpen = r.flag(*c, field + ".revenge");
    // Kept as seconds before now, 30 minutes being -1800, because the host's clock is not at hand
    // while reading; setUp adds it.
    if (auto* m = r.opt(v, "minutes")) log.time = -60.0 * r.smallInteger(*m, field + ".minutes", 0, 1'000'000);
    log.groups = {{0, 1, 5}};
    return log;
}

Logs::Logs(const Field& f) {
    const Reader& r = f.r;
    const Scenario& s = f.scene;
    const auto& v = r.object(f.value, "logs");
    r.only(v, "logs", "the battle logs", {"frame", "defence", "attack", "revenge", "troops"});
    if (s.mode != DoruVizu::modeOwn || s.page.empty()) r.fail("logs", "needs the own base's page");
    frame_ = frameOf(r, r.opt(v, "frame"), "logs.frame", s);
    // At least one frame must follow the answer: with 14 frames the step may start at 4 (4 + 9 =
    // 13) but not at 5. This holds even when no revenge is asked for.
    if (frame_ + kAnswer >= s.frames) r.fail("logs.frame", "leaves too few frames: the revenge is answered " + std::to_string(kAnswer) + " frames later");
    // The pairs point at the members, so one loop fills both lists; a key left out leaves its list
    // empty.
    for (auto [key, into] : {std::pair{"defence", &defence_}, std::pair{"attack", &attack_}}) {
        auto* list = r.opt(v, key);
        if (!list) continue;
        const auto& items = r.array(*list, std::string("logs.") + key);
        if (items.size() > kMaxLogs) r.fail(std::string("logs.") + key, "holds more than 20 logs");
        for (std::size_t i = 0; i < items.size(); ++i)
            into->push_back(readLog(r, items[i], std::string("logs.") + key + "[" + std::to_string(i) + "]"));
    }
    // Ids count from 1 within a list, and the prefix keeps defence-1 apart from attack-1.
    for (std::size_t i = 0; i < defence_.size(); ++i) defence_[i].matchId = "defence-" + std::to_string(i + 1);
    for (std::size_t i = 0; i < attack_.size(); ++i) attack_[i].matchId = "attack-" + std::to_string(i + 1);
    // Rows are counted against the defence list: three logs allow 1 to 3. The max keeps the range
    // from turning upside down when that list is empty. To press nothing the key is left out, as 0
    // is refused.
    if (auto* rv = r.opt(v, "revenge")) revenge_ = r.smallInteger(*rv, "logs.revenge", 1, static_cast<int>(std::max<std::size_t>(defence_.size(), 1)));
    if (auto* t = r.opt(v, "troops")) troops_ = r.smallInteger(*t, "logs.troops", 0, 1000);
}

// Both figures are given even when their keys were left out, then as 0. The paths repeat the keys
// the constructor reads.
void Logs::numbers(std::vector<std::pair<std::string, double>>& out) const {
    out.emplace_back("/logs/revenge", revenge_);
    out.emplace_back("/logs/troops", troops_);
}

void Logs::setUp(Run& run) {
    auto& logs = run.host.gameState.matchLogs;
    const double now = run.host.state.clockSeconds;
    for (auto [list, items] : {std::pair{MatchLogList::ltDefense, &defence_}, std::pair{MatchLogList::ltAttack, &attack_}}) {
        // Works on a copy, so the members keep their relative times. With the clock at 5000, a log
        // 30 minutes old gets 5000 - 1800 = 3200.
        for (auto log : *items) {
            log.time += now;
            logs.add(list, log);
        }
    }
}

void Logs::beforeFrame(Run& run) {
    auto& h = run.host;
    // Prints the act before trying it, so a failed press still shows what was attempted. The error
    // then carries the latest journal entry.
    auto press = [&](const std::string& path, const std::string& what, bool hidden) {
        run.out << run.at() << what << "\n";
        if (!(hidden ? h.pages.click(path) : h.pages.tap(path)))
            throw ScenarioError(run.at() + escaped(h.journal.errors().back(), false));
    };
    if (run.frame == frame_) {
        // The troops go in before the button is pressed, so they are already there when the popup
        // opens. A base without a starport is passed over silently.
        if (troops_ > 0) {
            if (const auto [record, where] = firstRecordOnBase(run, "star_port"); record) {
                // Units and counts are parallel lists, and the housed figure is their total; with
                // one kind of troop it equals the single count.
                record->storedUnits = {units::utMarine};
                record->storedCounts = {troops_};
                record->troopsHoused = troops_;
            }
        }
        press(kLogsButton, "the player opens the battle logs", true);
    }
    if (run.frame == frame_ + kLook) printRows(run);
    if (revenge_ > 0 && run.frame == frame_ + kRevenge)
        press(std::string(kRows) + ".Item_" + std::to_string(revenge_) + ".RevengeButton",
              "the player presses Revenge on row " + std::to_string(revenge_), false);
    if (revenge_ > 0 && run.frame == frame_ + kAnswer) {
        run.out << run.at() << "the server allows the revenge\n";
        // The mark is taken before the call, so the loop below sees only what the callback
        // journaled and no earlier page change.
        const auto mark = h.journal.mark();
        h.guard("onRevengeAccess", [] { GameLogic::onRevengeAccess(); });
        for (const auto& line : h.journal.since(mark))
            if (line.starts_with("gotoPageFromScriptWithParam")) run.out << run.at() << "the revenge starts: " << line << "\n";
    }
}

// Prints the rows in the order of the container's children. A popup that is not open gives one
// line and lets the run go on.
void Logs::printRows(Run& run) const {
    auto rows = at(run, kRows);
    if (!rows) {
        run.out << run.at() << "the battle logs are not open\n";
        return;
    }
    for (const auto& r : rows->children) {
        const std::string p = std::string(kRows) + "." + r->name;
        // Tests only that the child exists, not that it is visible.
        auto shown = [&](const char* child) { return r->getChild(child) != nullptr; };
        run.out << run.at() << "log " << r->name << ": " << textAt(run, p + ".AttackerTitleText") << " "
                << textAt(run, p + ".NameText") << ", " << textAt(run, p + ".TimeText") << ", "
                << textAt(run, p + ".ResultTypeImage.ResultText") << " with "
                << textAt(run, p + ".ResultTypeImage.AlignContainer.Text") << ", trophies "
                << textAt(run, p + ".ResultHonorAlignCon.Text") << ", titan " << textAt(run, p + ".TitanIconImage.TitanText")
                << ", energy " << textAt(run, p + ".EnergyIconImage.EnergyText") << (shown("ReplayButton") ? "; Replay" : "")
                << (shown("RevengeButton") ? ", Revenge" : "") << "\n";
    }
}

} // namespace

namespace steps {
// The expected line follows from the sample: start at frame 2 plus the answer's 9 gives frame 11.
extern const StepKind logs{
    .name = "logs",
    .place = StepKind::field,
    .read = make<Logs>,
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "strings": {"EVENTS_LOST": "lost"},
                  "objects": [{"type": "star_port", "cell": [20, 20], "level": 2}], "frames": 14,
                  "logs": {"frame": 2, "defence": [{"opponent": "Orion", "won": true, "stars": 2, "destroyed": 60,
                  "trophies": 12, "titan": 1500, "revenge": true, "minutes": 30}], "revenge": 1, "troops": 8}})",
    .reports = "frame 11: the server allows the revenge\n",
};
} // namespace steps

} // namespace scenario
