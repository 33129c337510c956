/*
 * Follows one battle through two flags that are set once and not cleared: until the first
 * deployment sets the first, the calls after a frame and at the end return without a word. The
 * battle's status lives in the host's state and is used in both directions: setStatus writes it
 * and tells the game logic, and afterFrame reads it to notice that the logic wants to finish.
 */
#include "sim/BattleReport.h"

#include <cmath>
#include <string>

#include "game/exports.h"
#include "sim/ScenarioPage.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

namespace sim {

namespace {
// Health at or below this counts as destroyed, so a tiny remainder above zero does not keep a
// building standing.
constexpr double kDestroyedHealth = 0.0001;
// in whole percent, as the battle screen shows it
std::string percent(double share) { return numberToString(std::floor(share)) + "%"; }
} // namespace

BattleReport::BattleReport(SimHost& host, std::ostream& out) : h_(host), out_(out) {
    h_.state.tracksDestroyedShare = true;
}

void BattleReport::setStatus(int status) {
    // Written before the call, so that the logic finds the new status when it looks.
    h_.state.status = status;
    h_.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
}

void BattleReport::beforeDeploy(int frame) {
    if (started_) return;
    started_ = true;
    out_ << "frame " << frame << ": the battle starts\n";
    setStatus(AttackInfo::sBattle);
}

void BattleReport::afterFrame(int frame, double now) {
    if (!started_) return;
    for (const auto& r : h_.gameState.records()) {
        // The insert stands last, so a uid enters the set only once its building is destroyed; on
        // later frames the insert fails and the building is skipped.
        if (r->kind != SimRecord::Kind::building || r->health > kDestroyedHealth || !destroyed_.insert(r->uid).second)
            continue;
        out_ << "frame " << frame << " (" << numberToString(now) << " s): " << r->typeName << " at "
             << cellText(r->cell) << " destroyed, " << percent(h_.state.destroyedPercent) << " of the base\n";
    }
    // the logic asked to finish: the host tells it that the battle is finishing
    if (!finishing_ && h_.state.status == AttackInfo::sFinishing) {
        finishing_ = true;
        out_ << "frame " << frame << " (" << numberToString(now) << " s): the battle finishes\n";
        setStatus(AttackInfo::sFinishing);
    }
}

void BattleReport::finish() {
    if (!started_) return;
    int stars = 0;
    bool headquarters = false;
    h_.guard("getStarsEarned", [&] {
        stars = GameLogic::getStarsEarned();
        headquarters = GameLogic::isHeadquartersDestroyed();
    });
    out_ << "battle: " << stars << (stars == 1 ? " star" : " stars") << ", "
         << percent(h_.state.destroyedPercent) << " destroyed, headquarters "
         << (headquarters ? "destroyed" : "standing") << (finishing_ ? "" : ", still running") << "\n";
}

} // namespace sim
