/*
 * Works out trophies and loot share from the two players' trophies and headquarters levels, and
 * ends an attack once the base is fully destroyed. The owner of the loaded base is the defender,
 * and the host's battle supplies the attacker's figures. No result is kept here, so a query
 * repeated during a battle can give another answer.
 */
#include "game/battle_result.h"

#include <cmath>
#include <cstdlib>

#include "core/Game.h"
#include "core/battle_stars.h"
#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "host/Battle.h"
#include "host/GameStateTypes.h"
#include "host/Player.h"

namespace starbase {

namespace GameLogic {

namespace {

host::Battle& battle() { return *game().host.battle; }
host::Player& owner() { return *game().host.player; } // the loaded base's owner defends

// To the nearest whole number, halves up.
double rounded(double v) { return std::floor(v + 0.5); }

} // namespace

bool isWinningBattle() { return getStarsEarned() > 0; }

double getMaxWinTrophies() {
    const double defender = owner().getTrophies();
    if (defender == 0) return 0;
    const double attacker = battle().getAttackerTrophies();
    // an attacker without trophies plays for the whole stake, rather than for a division by 0
    if (attacker == 0) return GameSettings.baseLoot;
    // A stronger defender is worth more: 100 trophies against 200 give 15 / 0.5 = 30, while 200
    // against 100 give 7.5, rounded to 8.
    return rounded(GameSettings.baseLoot / (attacker / defender));
}

double getMaxLoseTrophies() {
    const double defender = owner().getTrophies();
    if (defender == 0) return 0;
    const double ratio = battle().getAttackerTrophies() / defender;
    return 0.0 - rounded(GameSettings.baseLoot * ratio); // 0.0 - keeps a loss of nothing at +0
}

double getTrophiesEarned() {
    // The stake is paid in thirds, one per star: 30 with two stars gives 20.
    if (isWinningBattle()) return getMaxWinTrophies() / 3 * getStarsEarned();
    return getMaxLoseTrophies();
}

double getResourceEarnedPercentFor(double d) {
    const auto& table = GameSettings.resPrcWithHeadLevel;
    const std::pair<int, double>* lower = nullptr;
    const std::pair<int, double>* upper = nullptr;
    for (const auto& row : table) {
        if (row.first <= d) lower = &row;
        if (row.first >= d && !upper) upper = &row;
    }
    // Differences beyond the table take its end row: 5 gives 2, and -6 gives 0.05.
    if (!lower && !upper) return 1;
    if (!lower) return upper->second;
    if (!upper) return lower->second;
    // For 1.5 the neighbours are 1 and 2, and 1 wins with 1.1.
    return std::abs(upper->first) < std::abs(lower->first) ? upper->second : lower->second;
}

double getResourceEarnedPercent() {
    // the defender's headquarters against the attacker's
    return getResourceEarnedPercentFor(owner().getHeadquartersLevel() - battle().getAttackerHeadquartersLevel());
}

void onBuildingDestroyed(const BaseObjectPtr&) {
    auto& s = battle();
    // The status test keeps further destroyed buildings from asking for the finish again once the
    // battle has left sBattle.
    if (s.getDestroyedPercent() < 100 || s.getStatus() != AttackInfo::sBattle) return;
    print("onBuildingDestroyed  all buildings destroyed");
    s.finishBattle();
}

} // namespace GameLogic

} // namespace starbase
