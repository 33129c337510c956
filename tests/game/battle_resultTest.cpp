// The battle result rules: stars, the headquarters, win, trophies and the loot share, as the host and
// the result screens ask them.

#include <gtest/gtest.h>

#include <optional>

#include "core/objects.h"
#include "game/battle_result.h"
#include "game/exports.h"
#include "support/BuildingStandIns.h"
#include "support/CoreFixture.h"

using namespace starbase;

namespace {

// Each test puts numbers straight into sim.state and asks the GameLogic functions for the result,
// so no battle is played. Where the headquarters matters, attack() loads a scene in attack mode,
// and the flag is read from the state of that building, not from the percentage. The percentage
// and both trophy counts must be set after attack() and before the questions, since the functions
// take no arguments. The loot tests need no scene, just two levels or a bare difference.
class battle_resultTest : public CoreTest {
protected:
    // The row must be there before attack() loads a scene that names "headquarters".
    void SetUp() override { registerRow<stand_in::BigBuilding>("headquarters"); }

    // An attacked base with a headquarters, destroyed or not, or none.
    void attack(std::optional<bool> headquartersDestroyed) {
        std::vector<sim::SimState::SceneObject> scene;
        if (headquartersDestroyed) scene.push_back({"headquarters", {10, 10}, 3});
        loadScene(DoruVizu::modeAttack, scene);
        if (headquartersDestroyed && *headquartersDestroyed) {
            auto hq = std::dynamic_pointer_cast<BaseBuilding>(objects::getObjectByUID(record(0)->uid));
            // A failed ASSERT leaves attack() alone, not the test that called it.
            ASSERT_TRUE(hq);
            hq->setState(BuildStates::bsDestroyed);
        }
    }
};

TEST_F(battle_resultTest, TheRulesAsOneTable) {
    struct Case {
        const char* name;
        double destroyed;
        std::optional<bool> headquartersDestroyed; // none: the base has no headquarters
        int attacker, defender;
        int stars;
        double maxWin, maxLose, earned;
    };
    // The expected values follow 15 * defender / attacker for a win and -15 * attacker / defender
    // for a loss: 1000 against 2000 gives 30 and -7.5, which becomes -8. Stars earn thirds of the
    // win, so two of three give 30 * 2 / 3 = 20; no star gives the full loss.
    const Case cases[] = {
        {"full destruction", 100, false, 1000, 1000, 3, 15, -15, 15},
        {"full destruction and headquarters", 100, true, 1000, 1000, 3, 15, -15, 15},
        {"99 % with the headquarters", 99, true, 1000, 1000, 2, 15, -15, 10},
        {"half", 50, false, 1000, 1000, 1, 15, -15, 5},
        {"49 % without it: lost", 49, false, 1000, 1000, 0, 15, -15, -15},
        {"no headquarters at all", 49, std::nullopt, 1000, 1000, 0, 15, -15, -15},
        {"the weaker attacks the stronger", 100, false, 1000, 2000, 3, 30, -8, 30}, // 7.5 rounded up
        {"the stronger attacks the weaker", 50, false, 3000, 1000, 1, 5, -45, 5.0 / 3},
        {"two stars against the stronger", 60, true, 1000, 2000, 2, 30, -8, 20},
        {"a defender without trophies", 100, false, 1000, 0, 3, 0, 0, 0},
        {"an attacker without trophies", 100, false, 0, 500, 3, 15, 0, 15},
        {"an attacker without trophies loses nothing", 10, false, 0, 500, 0, 15, 0, 0},
    };
    for (const auto& c : cases) {
        attack(c.headquartersDestroyed);
        sim.state.destroyedPercent = c.destroyed;
        sim.state.attackerTrophies = c.attacker;
        sim.state.trophies = c.defender;
        EXPECT_EQ(GameLogic::isHeadquartersDestroyed(), c.headquartersDestroyed.value_or(false)) << c.name;
        EXPECT_EQ(GameLogic::getStarsEarned(), c.stars) << c.name;
        EXPECT_EQ(GameLogic::isWinningBattle(), c.stars > 0) << c.name;
        EXPECT_DOUBLE_EQ(GameLogic::getMaxWinTrophies(), c.maxWin) << c.name;
        EXPECT_DOUBLE_EQ(GameLogic::getMaxLoseTrophies(), c.maxLose) << c.name;
        // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(GameLogic::getMaxLoseTrophies()) && c.maxLose == 0) << c.name; // no "-0"
        EXPECT_DOUBLE_EQ(GameLogic::getTrophiesEarned(), c.earned) << c.name;
    }
}

TEST_F(battle_resultTest, TheLootShareGoesToTheNeighbouringKeyNearerToZero) {
    // 2.5 lies between 2 and 3 and gets the 1.5 of 2; -3.5 gets 0.25, not the 0.05 of -4. Past the
    // ends the last share holds: 5 gets 2, as 3 does.
    const std::pair<double, double> differences[] = {
        {-2, 0.5}, {5, 2}, {-7, 0.05}, {1.5, 1.1}, {-0.5, 1}, {0, 1}, {3, 2}, {-4, 0.05}, {-3.5, 0.25}, {2.5, 1.5},
    };
    for (const auto& [d, share] : differences) EXPECT_DOUBLE_EQ(GameLogic::getResourceEarnedPercentFor(d), share) << d;
}

TEST_F(battle_resultTest, TheLootShareComparesTheDefendersHeadquartersWithTheAttackers) {
    struct Case {
        int defender, attacker;
        double share;
    };
    // The difference is defender minus attacker: 5 - 7 = -2 gives 0.5, while 9 - 1 = 8 lies past
    // the table and gives 2.
    const Case cases[] = {{5, 7, 0.5}, {7, 5, 1.5}, {6, 6, 1}, {9, 1, 2}, {1, 9, 0.05}};
    for (const auto& c : cases) {
        sim.state.headquartersLevel = c.defender;
        sim.state.attackerHeadquartersLevel = c.attacker;
        EXPECT_DOUBLE_EQ(GameLogic::getResourceEarnedPercent(), c.share) << c.defender << " - " << c.attacker;
    }
}

TEST_F(battle_resultTest, TheBattleConstants) {
    EXPECT_EQ(GameLogic::GameSettings.baseLoot, 15);
    EXPECT_DOUBLE_EQ(GameLogic::GameSettings.battleTime, 300);
    EXPECT_DOUBLE_EQ(GameLogic::GameSettings.previewTime, 30);
    EXPECT_EQ(GameLogic::GameSettings.resPrcWithHeadLevel.size(), 8u);
}

} // namespace
