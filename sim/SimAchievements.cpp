#include "sim/SimAchievements.h"

#include <string>

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

bool SimAchievements::canClaimReward(int index) {
    if (index < 0 || index >= getNum()) {
        h_.journal.error("AchievementsHelper.canClaimReward: no achievement " + std::to_string(index));
        return false;
    }
    return claimable[static_cast<std::size_t>(index)];
}

int SimMatchLogs::getNum(int list) {
    auto it = logs.find(list);
    return it == logs.end() ? 0 : static_cast<int>(it->second.size());
}

int SimMatchLogs::getLastLogIndex(int list) {
    auto it = logs.find(list);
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
