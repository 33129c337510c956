#pragma once
// The own player's achievements and battle logs in the simulated host, as tests and scenarios set them.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Achievements.h"
#include "host/MatchLogs.h"

using namespace starbase;

namespace sim {

class SimHost;

// An achievement: its stars are the tiers claimed, `waiting` the tiers reached and not yet claimed.
struct SimAchievement {
    struct Tier {
        int target = 0, exp = 0, crystals = 0;
    };
    std::string name;
    int stars = 0;
    int progress = 0;
    int percent = 0;
    int waiting = 0;
    std::array<Tier, 3> tiers{};
};

class SimAchievements : public host::AchievementsHelper {
public:
    explicit SimAchievements(SimHost& h) : h_(h) {}
    int getNum() override { return static_cast<int>(rows.size()); }
    bool canClaimReward(int index) override;
    std::string getName(int index) override;
    int getNumStars(int index) override;
    int getProgress(int index) override;
    int getCompletePercent(int index) override;
    int getInfo_target(const std::string& name, int tier) override;
    int getInfo_exp(const std::string& name, int tier) override;
    int getInfo_crystals(const std::string& name, int tier) override;
    // The waiting tier's crystals and experience go to the player, and it becomes a star.
    void claimReward(int index) override;

    std::vector<SimAchievement> rows;
    // Achievements named "a1", "a2" ... of which those marked have a reward waiting.
    void setClaimable(const std::vector<bool>& claimable);
    // The percentages asked so far, for tests that a full row asks none.
    int percentsAsked = 0;

private:
    SimAchievement* row(int index, const char* what);
    const SimAchievement::Tier* tier(const std::string& name, int tier, const char* what);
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
