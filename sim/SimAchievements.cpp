/*
 * Answers achievement and battle log queries from rows and lists held in memory. Queries by index
 * go through row() and queries by name through tier(); both write a journal error and give null
 * for a bad request, which the getters turn into false, zero or an empty string. claimReward()
 * also pays into the host's player state.
 */
#include "sim/SimAchievements.h"

#include <algorithm>
#include <string>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

namespace sim {

// The pointer leads into the rows vector, so it must not be kept across a change to rows.
SimAchievement* SimAchievements::row(int index, const char* what) {
    if (index < 0 || index >= getNum()) {
        h_.journal.error(std::string("AchievementsHelper.") + what + ": no achievement " + std::to_string(index));
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(index)];
}

const SimAchievement::Tier* SimAchievements::tier(const std::string& name, int t, const char* what) {
    // A tier outside 0 to 2 skips the name lookup, so a bad tier and an unknown name end in the
    // same error line.
    if (const SimAchievement* r = t >= 0 && t < 3 ? rowsByName_.find(rows, name) : nullptr)
        return &r->tiers[static_cast<std::size_t>(t)];
    h_.journal.error(std::string("AchievementsHelper.") + what + ": no tier " + std::to_string(t) + " of '" + name + "'");
    return nullptr;
}

bool SimAchievements::canClaimReward(int index) {
    const auto* r = row(index, "canClaimReward");
    return r && r->waiting > 0;
}
std::string SimAchievements::getName(int index) {
    const auto* r = row(index, "getName");
    return r ? r->name : "";
}
int SimAchievements::getNumStars(int index) {
    const auto* r = row(index, "getNumStars");
    return r ? r->stars : 0;
}
int SimAchievements::getProgress(int index) {
    const auto* r = row(index, "getProgress");
    return r ? r->progress : 0;
}
int SimAchievements::getCompletePercent(int index) {
    // Counted before the index check, so a bad index counts as well.
    ++percentsAsked;
    const auto* r = row(index, "getCompletePercent");
    return r ? r->percent : 0;
}
int SimAchievements::getInfo_target(const std::string& name, int t) {
    const auto* x = tier(name, t, "getInfo_target");
    return x ? x->target : 0;
}
int SimAchievements::getInfo_exp(const std::string& name, int t) {
    const auto* x = tier(name, t, "getInfo_exp");
    return x ? x->exp : 0;
}
int SimAchievements::getInfo_crystals(const std::string& name, int t) {
    const auto* x = tier(name, t, "getInfo_crystals");
    return x ? x->crystals : 0;
}

void SimAchievements::claimReward(int index) {
    h_.journal.call("AchievementsHelper.claimReward", {index});
    auto* r = row(index, "claimReward");
    if (!r || r->waiting <= 0) return;
    // The stars already held choose the tier, so this comes before the increment: with stars 1 and
    // waiting 2 it pays tiers[1], then leaves stars 2 and waiting 1. The cap at 2 keeps the index
    // inside the three tiers.
    const auto& reward = r->tiers[static_cast<std::size_t>(std::min(r->stars, 2))];
    h_.state.crystals += reward.crystals;
    h_.state.exp += reward.exp;
    --r->waiting;
    r->stars = std::min(r->stars + 1, 3);
}

void SimAchievements::setClaimable(const std::vector<bool>& claimable) {
    rows.clear();
    for (std::size_t i = 0; i < claimable.size(); ++i) {
        // Its tiers stay at zero, so claiming such a row adds a star but pays nothing.
        SimAchievement a;
        a.name = "a" + std::to_string(i + 1);
        a.waiting = claimable[i] ? 1 : 0;
        rows.push_back(a);
    }
}

int SimMatchLogs::getNum(int list) {
    // find() rather than [] keeps a query from adding an empty list.
    auto it = logs.find(list);
    return it == logs.end() ? 0 : static_cast<int>(it->second.size());
}

int SimMatchLogs::getLastLogIndex(int list) {
    auto it = logs.find(list);
    // An empty list gives -1 just as an unknown one does; three logs give 2.
    return it == logs.end() ? -1 : static_cast<int>(it->second.size()) - 1;
}

host::MatchLogPtr SimMatchLogs::getLog(int list, int index) {
    auto it = logs.find(list);
    if (it == logs.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        h_.journal.error("MatchLogsHelper.getLog: no log " + std::to_string(index) + " in list " + std::to_string(list));
        return nullptr;
    }
    return it->second[static_cast<std::size_t>(index)];
}

} // namespace sim
