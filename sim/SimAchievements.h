#pragma once
// The own player's achievements and battle logs in the simulated host, as tests and scenarios set them.

#include <map>
#include <memory>
#include <vector>

#include "host/Achievements.h"
#include "host/MatchLogs.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimAchievements : public host::AchievementsHelper {
public:
    explicit SimAchievements(SimHost& h) : h_(h) {}
    int getNum() override { return static_cast<int>(claimable.size()); }
    bool canClaimReward(int index) override;

    // One entry per achievement: whether its reward can be claimed now.
    std::vector<bool> claimable;

private:
    SimHost& h_;
};

class SimMatchLog : public host::MatchLog {
public:
    explicit SimMatchLog(bool fresh_) : fresh(fresh_) {}
    bool isNew() override { return fresh; }
    bool fresh;
};

class SimMatchLogs : public host::MatchLogsHelper {
public:
    explicit SimMatchLogs(SimHost& h) : h_(h) {}
    int getLastLogIndex(int list) override;
    host::MatchLogPtr getLog(int list, int index) override;

    // A log at the end of a list (MatchLogList::ltAttack or ltDefense), new or seen.
    void add(int list, bool isNew) { logs[list].push_back(std::make_shared<SimMatchLog>(isNew)); }
    std::map<int, std::vector<std::shared_ptr<SimMatchLog>>> logs;

private:
    SimHost& h_;
};

} // namespace sim
