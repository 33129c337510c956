// The player's achievements as the host keeps them: each with its stars (tiers claimed), its progress and
// percentage, the tiers reached and waiting for their claim, and the three tiers' targets and rewards. A
// claim is reported with what it gave the player.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/Reader.h"
#include "scenario/Step.h"
#include "sim/InputText.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace scenario {

namespace {

// The rows are checked while the scenario is read, copied into the host's game state at setUp, and
// from then on only watched: a claim is noticed as a star count higher than the one kept from the
// previous look, whoever made it.
class Achievements final : public StepOf<Achievements> {
public:
    explicit Achievements(const Field& f) {
        const auto& list = f.r.array(f.value, f.path);
        constexpr std::size_t kMost = 1000;
        // The message spells the limit out, so it changes together with kMost.
        if (list.size() > kMost) f.r.fail(f.path, "holds more than 1000 achievements");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = f.path + "[" + std::to_string(i) + "]";
            const auto& o = f.r.object(list[i], at);
            f.r.only(o, at, "an achievement", {"name", "stars", "progress", "percent", "waiting", "tiers"});
            sim::SimAchievement a;
            const auto* name = f.r.opt(o, "name");
            if (!name) f.r.fail(at + ".name", "is missing");
            a.name = f.r.text(*name, at + ".name");
            // An absent key counts as 0; a given one must lie between 0 and hi.
            const auto small = [&](const char* key, int hi) {
                const auto* v = f.r.opt(o, key);
                return v ? f.r.smallInteger(*v, at + "." + key, 0, hi) : 0;
            };
            a.stars = small("stars", 3);
            a.progress = small("progress", kMaxFigure);
            a.percent = small("percent", 100);
            // Stars must be read before this, since claimed and waiting tiers share the same
            // three: with 1 star at most 2 can wait, with 3 stars none.
            a.waiting = small("waiting", 3 - a.stars);
            if (const auto* tiers = f.r.opt(o, "tiers")) {
                const auto& t = f.r.array(*tiers, at + ".tiers");
                // Both size checks come before the indexing, because operator[] on a const json
                // array does not check its bounds.
                if (t.size() != 3) f.r.fail(at + ".tiers", "must hold three tiers of [target, exp, crystals]");
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::string tier = at + ".tiers[" + std::to_string(k) + "]";
                    const auto& row = f.r.array(t[k], tier);
                    if (row.size() != 3) f.r.fail(tier, "must be [target, exp, crystals]");
                    a.tiers[k] = {f.r.smallInteger(row[0], tier + "[0]", 0, kMaxFigure),
                                  f.r.smallInteger(row[1], tier + "[1]", 0, kMaxFigure),
                                  f.r.smallInteger(row[2], tier + "[2]", 0, kMaxFigure)};
                }
            }
            rows_.push_back(a);
        }
    }

    // The baseline is taken once the rows are in place, so stars the scenario starts with are not
    // reported as claims.
    void setUp(Run& run) override {
        run.host.gameState.achievements.rows = rows_;
        stars_ = starsOf(run);
    }
    void afterFrame(Run& run) override {
        const auto now = starsOf(run);
        const auto& rows = run.host.gameState.achievements.rows;
        // Rows are matched by index, and the double bound covers a list that grew or shrank since
        // the last look. Two stars gained within one frame give one line with the final count.
        for (std::size_t i = 0; i < now.size() && i < stars_.size(); ++i)
            if (now[i] > stars_[i])
                run.out << run.when() << "achievement " << sim::escaped(rows[i].name) << " claimed: " << now[i]
                        << (now[i] == 1 ? " star" : " stars") << "; the player holds " << counted(run.host.state.crystals, "crystal")
                        << " and " << grouped(run.host.state.exp) << " experience\n";
        // Kept every frame, so a claim is told once and a row that appeared since has a baseline
        // for the next frame.
        stars_ = now;
    }

private:
    static std::vector<int> starsOf(Run& run) {
        std::vector<int> out;
        for (const auto& a : run.host.gameState.achievements.rows) out.push_back(a.stars);
        return out;
    }

    std::vector<sim::SimAchievement> rows_;
    // Star counts at the last look, in the order of the host's rows.
    std::vector<int> stars_;
};

} // namespace

namespace steps {
// The raider holds 1 star, so the claim pays the second tier, [25, 10, 5]: 10 experience and 5
// crystals. The crystals go from 100 to 105 and the stars from 1 to 2.
extern const StepKind achievements{
    .name = "achievements",
    .place = StepKind::field,
    .read = make<Achievements>,
    .sample = R"({"page": "scripts/ui/HUD", "player": {"name": "Commander", "crystals": 100}, "frames": 14,
                  "achievements": [{"name": "raider", "stars": 1, "progress": 12, "percent": 40, "waiting": 1,
                                    "tiers": [[10, 5, 2], [25, 10, 5], [50, 20, 10]]}],
                  "actions": [{"frame": 2, "tap": "Screen.RightButtonsGroup.ButtonTop"},
                  {"frame": 10, "tap": "Body.TabContent.ScrollerScaledBg.Scroller._container.Item_1.ClaimButton"}]})",
    .reports = "achievement raider claimed: 2 stars; the player holds 105 crystals and 10 experience\n",
};
} // namespace steps

} // namespace scenario
