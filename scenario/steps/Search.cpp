// The opponent the search found: an attack scene opens the attack page with the search's start values,
// the host answering for the opponent, the trophies at stake, the search's price and the attacker's titan.
// Once the page shows its controls the run prints its banner, stakes, controls and troop bar, and again
// whenever the controls change; at its frames the player taps Attack, and deploys a troop from slot 1 of
// the troop bar with a tap on the map, the run printing the slot's count.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/exports.h"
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
#include "sim/SimWorld.h"

using namespace starbase;

namespace scenario {

namespace {

using namespace sim;

constexpr const char* kAttackPage = "scripts/ui/BattleHUD";
constexpr const char* kResultPopup = "scripts/ui/PopupDebriefing";
constexpr const char* kSlot1 = "Screen.UnitsCon.Wall_1.Button";
constexpr int kSlots = 10;

SimElementPtr at(Run& run, const std::string& path) { return pageElement(run.host, path); }
std::string textAt(Run& run, const std::string& path) { return pageText(run.host, path); }

class Search final : public StepOf<Search> {
public:
    explicit Search(const Field& f);

    void numbers(std::vector<std::pair<std::string, double>>& out) const override;
    // The host's answers for the search, the troop for slot 1, and the page to open.
    void setUp(Run& run) override;
    void beforeFrame(Run& run) override;
    void afterFrame(Run& run) override;

private:
    // What the page shows, as the player reads it; "" before its controls are set.
    std::string controls(Run& run) const;
    std::string pageView(Run& run) const;
    // In the battle: the clock, the share and the stars as a building falls, and the loot still to win
    // and the stock once their counters have come to rest after a change.
    void battleFigures(Run& run);
    // The battle result popup once its reveal has come to rest: its share, stars, loot and trophies.
    void resultPopup(Run& run);

    std::string id_ = "opponent";
    std::string name_;
    int rank_ = 1;
    int lose_ = 0, win_ = 0;
    int price_ = 0;
    long long titan_ = 0;
    std::optional<int> attack_;
    std::optional<TroopDeploy> deploy_;
    std::string shown_; // the controls last printed
    std::string damage_;              // the share last printed
    std::string loot_, lootPrinted_;  // the counters last frame, and as last printed
    std::string result_, resultPrinted_; // the result popup last frame, and as last printed
};

Search::Search(const Field& f) {
    const Reader& r = f.r;
    const Scenario& s = f.scene;
    const auto& v = r.object(f.value, "search");
    r.only(v, "search", "a search", {"opponent", "trophies", "price", "titan", "attack", "deploy"});
    if (s.mode != DoruVizu::modeAttack) r.fail("search", "needs the mode attack");
    if (!s.page.empty()) r.fail("search", "cannot stand beside 'page': it opens the attack page itself");
    if (auto* o = r.opt(v, "opponent")) {
        r.object(*o, "search.opponent");
        r.only(*o, "search.opponent", "an opponent", {"id", "name", "rank"});
        if (auto* id = r.opt(*o, "id")) id_ = r.text(*id, "search.opponent.id");
        if (auto* name = r.opt(*o, "name")) name_ = r.text(*name, "search.opponent.name");
        if (auto* rank = r.opt(*o, "rank")) rank_ = r.smallInteger(*rank, "search.opponent.rank", 0, kMaxFigure);
    }
    if (auto* t = r.opt(v, "trophies")) {
        r.object(*t, "search.trophies");
        r.only(*t, "search.trophies", "a stake", {"lose", "win"});
        if (auto* lose = r.opt(*t, "lose")) lose_ = r.smallInteger(*lose, "search.trophies.lose", -kMaxFigure, 0);
        if (auto* win = r.opt(*t, "win")) win_ = r.smallInteger(*win, "search.trophies.win", 0, kMaxFigure);
    }
    if (auto* price = r.opt(v, "price")) price_ = r.smallInteger(*price, "search.price", 0, kMaxFigure);
    if (auto* titan = r.opt(v, "titan")) titan_ = r.smallInteger(*titan, "search.titan", 0, kMaxFigure);
    if (auto* attack = r.opt(v, "attack")) attack_ = frameOf(r, attack, "search.attack", s);
    if (auto* deploy = r.opt(v, "deploy")) deploy_ = readTroop(r, r.object(*deploy, "search.deploy"), "search.deploy", s, 1);
}

void Search::numbers(std::vector<std::pair<std::string, double>>& out) const {
    out.emplace_back("/search/opponent/rank", rank_);
    out.emplace_back("/search/trophies/lose", lose_);
    out.emplace_back("/search/trophies/win", win_);
    out.emplace_back("/search/price", price_);
    out.emplace_back("/search/titan", static_cast<double>(titan_));
    if (attack_) out.emplace_back("/search/attack", *attack_);
    if (deploy_) troopNumbers(out, "/search/deploy", *deploy_);
}

void Search::setUp(Run& run) {
    auto& s = run.host.state;
    s.guest.id = id_;
    s.guest.name = name_;
    s.guest.rank = rank_;
    s.attackerMinTrophies = lose_;
    s.attackerMaxTrophies = win_;
    s.searchCost[s.attackerHeadquartersLevel] = price_;
    s.attackerResources[0] = titan_;
    // Slot 1's group holds the troop the player deploys from it; it is the first group, as the step comes
    // before the battle's, whose troops of its kind and level join it.
    if (deploy_) {
        SimState::UnitGroup g;
        g.type = run.host.gameState.unitTable.getUnitTypeByName(deploy_->unit);
        g.level = deploy_->level;
        g.count = 1;
        s.unitGroups.push_back(g);
    }
    // the search of the next opponent: any player, no starport chosen
    run.page = kAttackPage;
    run.pageParams = host::PageParams{InitPageType::tDoruVizuForAttack, "", 0, -1, "", true};
}

void Search::beforeFrame(Run& run) {
    auto& h = run.host;
    if (attack_ && run.frame == *attack_) {
        run.out << run.at() << "the player taps Attack\n";
        if (!h.pages.tap("Screen.AttackButton")) throw ScenarioError(run.at() + escaped(h.journal.errors().back(), false));
    }
    if (!deploy_ || run.frame != deploy_->frame) return;
    if (!h.pages.tap(kSlot1)) throw ScenarioError(run.at() + escaped(h.journal.errors().back(), false));
    if (!reachedMap(run, h.world.tapToDeploy(deploy_->cell))) return;
    run.out << run.at() << "from slot 1 a " << deploy_->unit << " (level " << deploy_->level << ") is deployed at "
            << deploy_->cell.toString() << "; slot 1 shows " << textAt(run, std::string(kSlot1) + ".CountText") << "\n";
}

void Search::afterFrame(Run& run) {
    battleFigures(run);
    resultPopup(run);
    const std::string now = controls(run);
    if (now.empty() || now == shown_) return;
    if (shown_.empty()) run.out << run.when() << pageView(run) << "\n";
    run.out << run.when() << now << "\n";
    shown_ = now;
}

void Search::battleFigures(Run& run) {
    auto banner = at(run, "Screen.ProgressBgImage");
    if (!banner || !banner->visible) return;
    const std::string damage = textAt(run, "Screen.ProgressBgImage.DamageText");
    if (damage != damage_) {
        damage_ = damage;
        int stars = 0;
        for (const char* star : {"IconLeftImage", "IconCenterImage", "IconRightImage"})
            if (auto e = at(run, std::string("Screen.ProgressBgImage.AlignCon.") + star); e && e->visible) ++stars;
        run.out << run.when() << "battle: clock " << textAt(run, "Screen.TimerBgImage.TimeText") << ", " << damage << ", "
                << stars << (stars == 1 ? " star" : " stars") << "\n";
    }
    const std::string loot = "loot to win: titan " + textAt(run, "Screen.AddTitanButton.ValueText") + ", energy " +
                             textAt(run, "Screen.AddEnergyButton.ValueText") + "; stock: titan " +
                             textAt(run, "Screen.TitanButton.Bar.ProgressText") + ", energy " +
                             textAt(run, "Screen.EnergyButton.Bar.ProgressText");
    const bool resting = loot == loot_;
    loot_ = loot;
    if (resting && loot != lootPrinted_) {
        lootPrinted_ = loot;
        run.out << run.when() << loot << "\n";
    }
}

void Search::resultPopup(Run& run) {
    SimElementPtr root;
    for (const auto& p : run.host.pages.popups())
        if (p.id == kResultPopup && p.root) root = asSim(p.root);
    if (!root || !root->valid) return;
    auto at = [&](const std::string& path) { return asSim(root->getChildByPath(path)); };
    auto text = [&](const std::string& path) {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : std::string();
    };
    auto title = at("StarsContainer.TextImage");
    if (!title || !title->visible) return;
    int stars = 0;
    for (const char* star : {"StarsContainer.Star1Image", "StarsContainer.Star2Image", "StarsContainer.Star3Image"})
        if (auto e = at(star); e && e->alpha > 0.5) ++stars;
    std::string shown = "result popup: " + title->imagePart->picture + ", " + text("StarsContainer.DamageText") + ", " +
                        std::to_string(stars) + (stars == 1 ? " star" : " stars") + "; loot titan " +
                        text("TitanBg.ValueText") + ", energy " + text("EnergyBg.ValueText");
    if (auto trophies = at("TrophiesBg"); trophies && trophies->visible) shown += "; trophies " + text("TrophiesBg.ValueText");
    if (auto crystals = at("CrystalBg"); crystals && crystals->visible) shown += "; crystals " + text("CrystalBg.ValueText");
    const bool resting = shown == result_;
    result_ = shown;
    if (resting && shown != resultPrinted_) {
        resultPrinted_ = shown;
        run.out << run.when() << shown << "\n";
    }
}

std::string Search::controls(Run& run) const {
    const std::string caption = textAt(run, "Screen.TimerBgImage.CaptionText");
    if (caption.empty() || caption.starts_with('#')) return "";
    std::string shown;
    auto add = [&](const std::string& part) { shown += (shown.empty() ? "" : ", ") + part; };
    if (auto exit = at(run, "Screen.ExitButton"); exit && exit->visible) add("Exit (" + textAt(run, "Screen.ExitButton.ButtonText") + ")");
    if (auto next = at(run, "Screen.NextButton"); next && next->visible) add("Next");
    if (auto attack = at(run, "Screen.AttackButton"); attack && attack->visible) add("Attack");
    if (auto checker = at(run, "Screen.Checker"); checker && checker->visible)
        add(std::string("keep for later ") + (checker->buttonPart && checker->buttonPart->checked ? "on" : "off"));
    return "controls: " + (shown.empty() ? std::string("none") : shown) + "; timer " + caption;
}

std::string Search::pageView(Run& run) const {
    std::string out = "banner: " + textAt(run, "Screen.PlayerButton.CaptionText") + " " +
                      textAt(run, "Screen.PlayerButton.NameText") + ", level " + textAt(run, "Screen.PlayerButton.LevelText");
    if (at(run, "Screen.TrophieButton"))
        out += "; stakes: trophies " + textAt(run, "Screen.TrophieButton.ValueText.MinusValueText") + " / " +
               textAt(run, "Screen.TrophieButton.ValueText.PlusValueText");
    out += "; next opponent for " + textAt(run, "Screen.NextButton.CostAlignCon.Text") + " titan; troop bar:";
    for (int k = 1; k <= kSlots; ++k) {
        const std::string button = "Screen.UnitsCon.Wall_" + std::to_string(k) + ".Button";
        auto e = at(run, button);
        if (!e || e->disabled) continue;
        auto select = at(run, button + ".SelectImage");
        out += " " + std::to_string(k) + ": " + textAt(run, button + ".CountText") + (select && select->visible ? " (selected)" : "");
    }
    return out;
}

} // namespace

namespace steps {
extern const StepKind search{
    .name = "search",
    .place = StepKind::field,
    .read = make<Search>,
    .sample = R"({"mode": "attack", "map": {"width": 30, "height": 30},
                  "objects": [{"type": "headquarters", "cell": [13, 13], "level": 2}], "frames": 4,
                  "strings": {"OPPONENT_BASE_BATTLE_BEGINS": "Battle begins in"},
                  "search": {"opponent": {"id": "p-2001", "name": "Orion", "rank": 12}, "trophies": {"lose": -12, "win": 24},
                             "price": 350, "titan": 1200, "attack": 2,
                             "deploy": {"frame": 3, "unit": "space_marine", "level": 2, "cell": [2, 17]}}})",
    .reports = "frame 3: from slot 1 a space_marine (level 2) is deployed at (2, 17); slot 1 shows x0\n",
};
} // namespace steps

} // namespace scenario
