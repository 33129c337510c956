/*
 * Answers questions about the player from the shared simulation state and passes changes back into
 * it. The setters write to the journal before they act, so refused calls are recorded too, while
 * the getters leave no trace. Name, rank and trophies switch to the guest's while a guest base is
 * loaded; the other figures do not look at that flag. A rename takes two calls: setPlayerName
 * stores the request and answerPlayerName settles it.
 */
#include "sim/SimPlayer.h"

#include <algorithm>
#include <limits>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

std::string SimPlayer::getPlayerName() { return h_.state.guestLoaded ? h_.state.guest.name : h_.state.playerName; }
int SimPlayer::getPlayerRank() { return h_.state.guestLoaded ? h_.state.guest.rank : h_.state.playerRank; }
int SimPlayer::getTrophies() { return h_.state.guestLoaded ? h_.state.guest.trophies : h_.state.trophies; }
int SimPlayer::getHeadquartersLevel() { return h_.state.headquartersLevel; }
int SimPlayer::getResource(int rt) { return SimState::byResource(h_.state.resources, rt); }
int SimPlayer::getResourceCapacity(int rt) {
    if (rt < 0 || rt >= 3) return 0;
    const double c = h_.gameState.resourceCapacity(rt);
    // Clamped before the cast, since converting a double outside the int range is undefined: 3e9
    // becomes 2147483647.
    return static_cast<int>(std::clamp<double>(c, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int SimPlayer::getCrystals() { return h_.state.crystals; }
// A negative amount takes away, and the sum is not cut to the capacity here. An unknown resource
// is journalled but changes nothing.
void SimPlayer::addResource(int rt, int amount) {
    h_.journal.call("addResource", {rt, amount});
    if (rt >= 0 && rt < 3) h_.state.resources[static_cast<std::size_t>(rt)] += amount;
}
void SimPlayer::addCrystals(int amount) {
    h_.journal.call("addCrystals", {amount});
    h_.state.crystals += amount;
}
int SimPlayer::getExp() { return h_.state.exp; }
int SimPlayer::getExpForRankUp() { return h_.state.expForRankUp; }
int SimPlayer::getFreeDronsCountWithAdvisor() { return h_.state.freeDrons; }
int SimPlayer::getDronsCountWithAdvisor() { return h_.state.drons; }
bool SimPlayer::hasFreeDronsWithAdvisor() { return h_.state.freeDrons > 0; }
bool SimPlayer::hasFreeBuildingQueueSlots() {
    // The cast keeps the comparison signed, so zero or fewer slots means none is free.
    return static_cast<int>(h_.state.builderQueue.size()) < h_.state.buildingQueueSlots;
}
// A cost set in the state wins for the whole building type, whatever the level; otherwise the
// table decides by level.
int SimPlayer::getBuildingUpgradeCost(int bt, int level) {
    if (auto it = h_.state.buildingUpgradeCost.find(bt); it != h_.state.buildingUpgradeCost.end()) return it->second;
    return h_.gameState.buildingTable.getInfo_upgradeCost(bt, level);
}
double SimPlayer::getBuildingUpgradeTime(int bt, int level) {
    const auto& state = h_.gameState;
    const int n = state.recordCount(SimRecord::Kind::building, bt);
    for (int i = 0; i < n; ++i)
        if (auto r = state.recordAt(SimRecord::Kind::building, bt, i); r && r->level == level) return r->nextUpgradeTime;
    // The table's build time serves level 0 alone; a higher level without a matching record falls
    // through to the default.
    if (const auto* row = h_.gameState.buildingTable.row(bt); row && level == 0 && row->buildTime) return *row->buildTime;
    return SimRecord::kDefaultUpgradeTime;
}

// The visible name does not change yet. A second request before the answer replaces the first.
void SimPlayer::setPlayerName(const std::string& name) {
    h_.journal.call("setPlayerName", {name});
    requestedName = name;
}

void SimPlayer::answerPlayerName(int code) {
    if (code == 0) h_.state.playerName = requestedName;
    // Cleared before the callback, so a new name asked for inside it is not lost. An accepted name
    // is already stored by then.
    requestedName.clear();
    h_.journal.call("onPlayerNameSetup", {code});
    h_.guard("onPlayerNameSetup", [code] { GUICallbackCenter::onPlayerNameSetup(code); });
}

int SimPlayer::getLanguage() { return h_.localization.language; }

bool SimPlayer::setLanguage(int language) {
    h_.journal.call("setLanguage", {language});
    // A refusal or an unknown language leaves the current one in place.
    if (h_.localization.refusing || !h_.localization.names.count(language)) return false;
    h_.localization.language = language;
    return true;
}

bool SimPlayer::isShieldActive() { return h_.state.shieldActive; }
double SimPlayer::getShieldRemainedTime() { return h_.state.shieldRemained; }
int SimPlayer::getShieldType() { return h_.state.shieldType; }
bool SimPlayer::canManageOwnDoruVizu() { return h_.state.canManageOwnBase; }
bool SimPlayer::canManageOtherDoruVizu() { return h_.state.canManageOtherBases; }
bool SimPlayer::canManageMission() { return h_.state.canManageMissions; }
bool SimPlayer::isDeveloper() { return h_.state.isDeveloper; }
bool SimPlayer::canSkipTutorial() { return h_.state.canSkipTutorial; }
int SimPlayer::getStarportsCount() {
    return h_.gameState.recordCount(SimRecord::Kind::building, Building::btStarPort);
}

// Uses the same kind and type as getStarportsCount, so indexes run from 0 to that count minus 1.
host::ObjectAPIPtr SimPlayer::getStarportAtIndex(int index) {
    return h_.gameState.recordAt(SimRecord::Kind::building, Building::btStarPort, index);
}

} // namespace sim
