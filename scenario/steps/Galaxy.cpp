// The galaxy map, opened from the own base's battle button: the host holds the stars the player earned in
// the first missions, what each mission's base holds, and, from the step's frame, the troops of the first
// starport. Once the map
// has slid in the run prints the unlocked missions, the stars and the marker's mission with its loot, the
// player looks at the chosen starport's troops, presses another planet and, once its Battle button has
// come, starts that mission.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "scenario/Reader.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioPage.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

// Drives a fixed tour of the galaxy map, timed from one start frame, and prints what the page
// shows on the way. The constructor reads and bounds the scene's figures, setUp writes mission
// names, loot and stars into the host's state, and beforeFrame acts on four frames: it stocks the
// starport and opens the map, reads the map, presses a planet and starts the mission. The
// missions, loot and troops printed come from the page's elements, not from the step's own fields,
// so they show what became of the host's data.
constexpr const char* kMap = "scripts/ui/PopupGalaxyMap";
constexpr const char* kBattleButton = "Screen.RightButtonsGroup.ButtonBottom";
constexpr const char* kPath = "Body.MapPanel.PathScroller._container.Path";
constexpr const char* kMarkerBattle = "Body.MapPanel.PathScroller._container.Path.SelectElem.BattleButton";
// Bounds the star list and the planet, and sets how many missions setUp fills and printMap looks
// through. The message for too many stars spells the 50 out on its own.
constexpr int kMissions = 50;
// frames after the battle button: the map has slid in; the planet pressed; its Battle button is there
constexpr int kLook = 6, kPress = 8, kBattle = 24;

class Galaxy final : public StepOf<Galaxy> {
public:
    explicit Galaxy(const Field& f);

    void numbers(std::vector<std::pair<std::string, double>>& out) const override;
    void setUp(Run& run) override;
    void beforeFrame(Run& run) override;

private:
    SimElementPtr at(Run& run, const std::string& path) const { return popupElement(run.host, kMap, path); }
    std::string textAt(Run& run, const std::string& path) const { return popupText(run.host, kMap, path); }
    void fillStarport(Run& run);
    void printMap(Run& run) const;
    void printTroops(Run& run) const;

    int frame_ = 1;
    // Entry 0 is mission 1. The list's length is the number of missions played, since one with 0
    // stars counts as played too.
    std::vector<int> stars_; // missions 1 on, played
    int loot_[2] = {0, 0};   // what each mission's base holds
    std::map<std::string, int> troops_;
    int planet_ = 1;
};

Galaxy::Galaxy(const Field& f) {
    const Reader& r = f.r;
    const Scenario& s = f.scene;
    const auto& v = r.object(f.value, "galaxy");
    r.only(v, "galaxy", "a galaxy map", {"frame", "stars", "loot", "troops", "planet"});
    if (s.mode != DoruVizu::modeOwn || s.page.empty()) r.fail("galaxy", "needs the own base's page");
    frame_ = frameOf(r, r.opt(v, "frame"), "galaxy.frame", s);
    // The last tap falls kBattle frames after the first, so in a run of 30 frames the step can
    // start at frame 6 at the latest (6 + 24 = 30).
    if (frame_ + kBattle > s.frames) r.fail("galaxy.frame", "leaves too few frames: the mission starts " + std::to_string(kBattle) + " frames later");
    if (auto* stars = r.opt(v, "stars")) {
        const auto& list = r.array(*stars, "galaxy.stars");
        if (list.size() > kMissions) r.fail("galaxy.stars", "holds more than 50 missions");
        for (std::size_t i = 0; i < list.size(); ++i)
            stars_.push_back(r.smallInteger(list[i], "galaxy.stars[" + std::to_string(i) + "]", 0, 3));
    }
    if (auto* loot = r.opt(v, "loot")) {
        r.object(*loot, "galaxy.loot");
        r.only(*loot, "galaxy.loot", "a mission's loot", {"titan", "energy"});
        if (auto* t = r.opt(*loot, "titan")) loot_[0] = r.smallInteger(*t, "galaxy.loot.titan", 0, kMaxFigure);
        if (auto* e = r.opt(*loot, "energy")) loot_[1] = r.smallInteger(*e, "galaxy.loot.energy", 0, kMaxFigure);
    }
    if (auto* troops = r.opt(v, "troops")) {
        r.object(*troops, "galaxy.troops");
        for (const auto& item : troops->items()) {
            const std::string& unit = item.key();
            const auto& count = item.value();
            const auto& units = SimTables::get().units;
            if (std::none_of(units.begin(), units.end(), [&](const SimTables::UnitRow& u) { return u.name == unit; }))
                r.fail("galaxy.troops", "names no troop type: '" + escaped(unit) + "'");
            troops_[unit] = r.smallInteger(count, "galaxy.troops." + unit, 1, 1000);
        }
    }
    if (auto* planet = r.opt(v, "planet")) planet_ = r.smallInteger(*planet, "galaxy.planet", 1, kMissions);
}

// The paths follow the scene's JSON, so stars count from 0: /galaxy/stars/0 is mission 1. Loot and
// planet are listed even when the scene leaves them out, with their defaults of 0 and 1.
void Galaxy::numbers(std::vector<std::pair<std::string, double>>& out) const {
    out.emplace_back("/galaxy/loot/titan", loot_[0]);
    out.emplace_back("/galaxy/loot/energy", loot_[1]);
    out.emplace_back("/galaxy/planet", planet_);
    for (std::size_t i = 0; i < stars_.size(); ++i) out.emplace_back("/galaxy/stars/" + std::to_string(i), stars_[i]);
    for (const auto& [unit, count] : troops_) out.emplace_back("/galaxy/troops/" + unit, count);
}

// Every mission gets the same loot, but only as many as the star list holds are marked played.
// Names count from 1 and slots from 0: stars [3, 1] give missions[0], named mission_1, 3 stars and
// missions[1] 1 star.
void Galaxy::setUp(Run& run) {
    auto& s = run.host.state;
    s.missionNames.clear();
    for (int n = 1; n <= kMissions; ++n) {
        s.missionNames.push_back("mission_" + std::to_string(n));
        auto& m = s.missions[n - 1];
        m.resources[0] = loot_[0];
        m.resources[1] = loot_[1];
    }
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        auto& m = s.missions[static_cast<int>(i)];
        m.played = true;
        m.stars = stars_[i];
    }
}

// The first starport holds these troops as the map opens, beside those it already held: a type it held
// grows by the count, so that the host keeps one entry per type.
void Galaxy::fillStarport(Run& run) {
    if (troops_.empty()) return;
    const auto [record, where] = firstRecordOnBase(run, "star_port");
    if (!record) return;
    // Units and counts are paired by index, so the counts are brought to the units' length before
    // a type is appended; a unit without a count gets 1. Units {2, 5} with counts {3} get counts
    // {3, 1}, and a new type then lands at index 2 in both lists.
    record->storedCounts.resize(record->storedUnits.size(), 1);
    for (const auto& [unit, count] : troops_) {
        const int type = run.host.gameState.unitTable.getUnitTypeByName(unit);
        const auto held = std::find(record->storedUnits.begin(), record->storedUnits.end(), type);
        if (held == record->storedUnits.end()) {
            record->storedUnits.push_back(type);
            record->storedCounts.push_back(count);
        } else {
            record->storedCounts[static_cast<std::size_t>(held - record->storedUnits.begin())] += count;
        }
        record->troopsHoused += count;
    }
}

void Galaxy::beforeFrame(Run& run) {
    auto& h = run.host;
    // The line is printed before the tap, so the output shows what was tried even when the tap
    // fails and the journal's latest error is thrown.
    auto tap = [&](const std::string& path, const char* what) {
        run.out << run.at() << what << "\n";
        if (!h.pages.tap(path)) throw ScenarioError(run.at() + escaped(h.journal.errors().back(), false));
    };
    if (run.frame == frame_) {
        // Stocked before the tap, so that the map opens on a starport that already holds the
        // troops.
        fillStarport(run);
        tap(kBattleButton, "the player taps the battle button");
    }
    if (run.frame == frame_ + kLook) {
        printMap(run);
        // the chosen starport's button shows its troops
        for (int k = 1; k <= 5; ++k) {
            // A button whose Select mark is missing or hidden is passed over. The hint is read in
            // the same frame as the tap, so this relies on the tap itself bringing it up to date.
            auto select = at(run, "Body.StarportsPanel.Button_" + std::to_string(k) + ".Select");
            if (!select || !select->visible) continue;
            tap("Body.StarportsPanel.Button_" + std::to_string(k), "the player looks at the chosen starport's troops");
            printTroops(run);
        }
    }
    if (run.frame == frame_ + kPress)
        tap(std::string(kPath) + ".Planet_" + std::to_string(planet_) + ".Button",
            ("the player presses planet " + std::to_string(planet_)).c_str());
    if (run.frame == frame_ + kBattle) {
        auto button = at(run, kMarkerBattle);
        run.out << run.at() << "the marker names " << textAt(run, std::string(kPath) + ".SelectElem.Layer3.Text")
                << ", loot titan " << textAt(run, "Body.MapPanel.ResourcesCon.TitanCon.Value") << ", energy "
                << textAt(run, "Body.MapPanel.ResourcesCon.EnergyCon.Value") << "\n";
        if (!button || !button->visible) {
            run.out << run.at() << "planet " << planet_ << " is locked: no Battle button\n";
            return;
        }
        // Taken before the tap, so that only what the tap adds to the journal is searched for the
        // page change.
        const auto mark = h.journal.mark();
        tap(kMarkerBattle, "the player taps Battle");
        for (const auto& line : h.journal.since(mark))
            if (line.starts_with("gotoPageFromScriptWithParam")) run.out << run.at() << "the mission starts: " << line << "\n";
    }
}

// A planet counts as unlocked when its element exists and has no LockImage child. Its stars are
// the number of children in StarsBanner, or 0 without a banner: two children on planet 1 read as 1
// (2 stars).
void Galaxy::printMap(Run& run) const {
    std::string unlocked;
    for (int n = 1; n <= kMissions; ++n) {
        auto planet = at(run, std::string(kPath) + ".Planet_" + std::to_string(n));
        if (!planet || planet->getChild("LockImage")) continue;
        auto banner = asSim(planet->getChild("StarsBanner"));
        const std::size_t stars = banner ? banner->children.size() : 0;
        unlocked += (unlocked.empty() ? "" : ", ") + std::to_string(n) + " (" + std::to_string(stars) +
                    (stars == 1 ? " star)" : " stars)");
    }
    run.out << run.at() << "the galaxy map shows the missions " << unlocked << " unlocked, stars "
            << textAt(run, "Body.MapPanel.StarsCon.StarsCon.Value") << "; the marker on "
            << textAt(run, std::string(kPath) + ".SelectElem.Layer3.Text") << ", loot titan "
            << textAt(run, "Body.MapPanel.ResourcesCon.TitanCon.Value") << ", energy "
            << textAt(run, "Body.MapPanel.ResourcesCon.EnergyCon.Value") << "\n";
}

// Tiles count from 1 and unit types from 0, so Troop_1 is named as type 0 and Troop_10 as type 9.
// A tile whose count badge is missing or hidden is left out.
void Galaxy::printTroops(Run& run) const {
    std::string shown;
    for (int t = 0; t < 10; ++t) {
        const std::string tile = "Body.StarportsPanel.HintContainer.HintScaledBg.Troop_" + std::to_string(t + 1);
        auto badge = at(run, tile + ".CountBgImage");
        if (!badge || !badge->visible) continue;
        shown += (shown.empty() ? "" : ", ") + run.host.gameState.unitTable.getUnitName(t) + " " +
                 textAt(run, tile + ".CountBgImage.CountText");
    }
    run.out << run.at() << "the starport's hint shows " << (shown.empty() ? "no troops" : shown) << "\n";
}

} // namespace

namespace steps {
// The sample starts at frame 2, so the map is read at 8, planet 3 pressed at 10 and Battle tapped
// at 26, within its 30 frames.
extern const StepKind galaxy{
    .name = "galaxy",
    .place = StepKind::field,
    .read = make<Galaxy>,
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander"}, "strings": {"MISSION_3_NAME": "Vesta"},
                  "objects": [{"type": "star_port", "cell": [20, 20], "level": 2}], "frames": 30,
                  "galaxy": {"frame": 2, "stars": [3, 1], "loot": {"titan": 1500}, "troops": {"space_marine": 4}, "planet": 3}})",
    .reports = "frame 26: the player taps Battle\n",
};
} // namespace steps

} // namespace scenario
