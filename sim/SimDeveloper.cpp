/*
 * Keeps the troop groups and base searches behind the developer tools. Group calls go through
 * troops() for range checks, while searches are recorded and answered separately by
 * answerSearch(), which does not consult the recorded list.
 */
#include "sim/SimDeveloper.h"

#include <cstddef>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace sim {

// --- troop groups ----------------------------------------------------------------------------------

SimDeveloper::Troops* SimDeveloper::troops(int group, int ut) {
    // Negative numbers are rejected before the cast to an unsigned index; null tells the callers
    // there is no such slot.
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size() || ut < 0 || ut >= units::numUnitTypes) return nullptr;
    return &groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(ut)];
}

int SimDeveloper::dev_confUnitsGetNumGroups() { return static_cast<int>(groups.size()); }

int SimDeveloper::dev_confUnitsGetCount(int group, int ut) {
    const Troops* t = troops(group, ut);
    return t ? t->count : 0;
}

int SimDeveloper::dev_confUnitsGetLevel(int group, int ut) {
    const Troops* t = troops(group, ut);
    // An unknown slot reports level 0, although a fresh Troops starts at level 1.
    return t ? t->level : 0;
}

bool SimDeveloper::dev_confUnitsSetup(int group, int ut, int count, int level) {
    h_.journal.call("dev_confUnitsSetup", {group, ut, count, level});
    Troops* t = troops(group, ut);
    if (!t || refuseSetup) return false;
    *t = {count, level};
    return true;
}

int SimDeveloper::dev_confUnitsAddGroup() {
    h_.journal.call("dev_confUnitsAddGroup");
    groups.push_back(added);
    // The new group's number is the last index: adding to two groups returns 2.
    return static_cast<int>(groups.size()) - 1;
}

void SimDeveloper::dev_confUnitsRemoveGroup(int group) {
    h_.journal.call("dev_confUnitsRemoveGroup", {group});
    // Later groups move down by one, so group 2 becomes group 1 once group 0 or 1 is removed.
    if (group >= 0 && static_cast<std::size_t>(group) < groups.size())
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(group));
}

// --- the base search ---------------------------------------------------------------------------------

void SimDeveloper::searchDoruVizu(int kind, int param, const std::string& text) {
    h_.journal.call("searchDoruVizu", {kind, param, text});
    searches.push_back({kind, param, text});
}

void SimDeveloper::answerSearch(const std::string& playerId, int second) {
    h_.guard("onDoruVizuFound", [&] { editor::onDoruVizuFound(playerId, second); });
}

} // namespace sim
