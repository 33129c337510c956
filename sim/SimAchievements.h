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
    bool isValid() override { return valid; }
    int getNumSavedUnitGroups() override { return static_cast<int>(saved.size()); }
    int getSavedUnitType(int group) override { return at(group).type; }
    int getSavedUnitLevel(int group) override { return at(group).level; }
    int getSavedUnitCount(int group) override { return at(group).count; }

    struct Saved {
        int type = 0;
        int level = 1;
        int count = 0;
    };
    bool fresh;
    bool valid = true;
    std::vector<Saved> saved; // the troops that came back, by group

private:
    Saved at(int group) const {
        return group >= 0 && group < static_cast<int>(saved.size()) ? saved[static_cast<std::size_t>(group)] : Saved{};
    }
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
