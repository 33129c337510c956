#pragma once
// The own player's achievements and battle logs in the simulated host, as tests and scenarios set them.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Achievements.h"
#include "host/MatchLogs.h"
#include "sim/ByName.h"

using namespace starbase;

namespace sim {

// A forward declaration is enough here, since the classes below store only a reference to the
// host.
class SimHost;

// An achievement: its stars are the tiers claimed, `waiting` the tiers reached and not yet claimed.
struct SimAchievement {
    // The same figures serve the getInfo_ queries and the payment in claimReward(), so what is
    // announced is what is paid.
    struct Tier {
        int target = 0, exp = 0, crystals = 0;
    };
    std::string name;
    // Doubles as the index of the next tier to pay: 0 stars means tiers[0] is next. claimReward()
    // stops it at 3.
    int stars = 0;
    int progress = 0;
    // Set on its own, not derived from progress and a tier's target; a test that needs them to
    // agree must set both.
    int percent = 0;
    int waiting = 0;
    std::array<Tier, 3> tiers{};
};

class SimAchievements : public host::AchievementsHelper {
public:
    explicit SimAchievements(SimHost& h) : h_(h) {}
    // Also the upper bound that row() checks an index against.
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

    // The position in this vector is the index the host interface uses, so reordering the rows
    // changes what an index means.
    std::vector<SimAchievement> rows;
    // Achievements named "a1", "a2" ... of which those marked have a reward waiting.
    void setClaimable(const std::vector<bool>& claimable);
    // The percentages asked so far, for tests that a full row asks none.
    int percentsAsked = 0;

private:
    // `what` is the name of the calling query, used only to word the journal error.
    SimAchievement* row(int index, const char* what);
    const SimAchievement::Tier* tier(const std::string& name, int tier, const char* what);
    // Not owned: the host must outlive this helper.
    SimHost& h_;
    // Gets the rows passed in on each lookup; tier() is its only user here.
    ByName<SimAchievement> rowsByName_;
};

// One battle as both sides see it. Its getters never fail: a group number or resource type out of
// range gives default figures, with no journal error.
class SimMatchLog : public host::MatchLog {
public:
    SimMatchLog() = default;
    explicit SimMatchLog(bool fresh_) : fresh(fresh_) {}
    bool isNew() override { return fresh; }
    double getTime() override { return time; }
    bool isAttackerWin() override { return attackerWin; }
    std::string getAttackerPlayerID() override { return attacker.id; }
    std::string getAttackerPlayerName() override { return attacker.name; }
    std::string getDefenserPlayerName() override { return defender.name; }
    int getAttackerPlayerRank() override { return attacker.rank; }
    int getDefenserPlayerRank() override { return defender.rank; }
    int getAttackerPlayerTrophies() override { return attacker.trophies; }
    int getDefenserPlayerTrophies() override { return defender.trophies; }
    std::string getAttackerCorpID() override { return attacker.corpId; }
    std::string getDefenserCorpID() override { return defender.corpId; }
    std::string getAttackerCorpName() override { return attacker.corpName; }
    std::string getDefenserCorpName() override { return defender.corpName; }
    // Counts groups, not troops: two groups of five give 2.
    int getNumSpawnedUnitGroups() override { return static_cast<int>(groups.size()); }
    int getSpawnedUnitType(int g) override { return group(g).type; }
    int getSpawnedUnitLevel(int g) override { return group(g).level; }
    int getSpawnedUnitCount(int g) override { return group(g).count; }
    int getNumStars() override { return stars; }
    double getDestroyedPersent() override { return destroyed; }
    int getNumTrophies() override { return trophies; }
    // Types 0 and 1 are the two slots of `grabbed`; the check keeps any other type from reading
    // past the array and answers 0.
    int getGrabResources(int rt) override { return rt == 0 || rt == 1 ? grabbed[rt] : 0; }
    std::string getMatchId() override { return matchId; }
    bool canRevenge() override { return revengeOpen; }

    bool isValid() override { return valid; }
    int getNumSavedUnitGroups() override { return static_cast<int>(saved.size()); }
    int getSavedUnitType(int group) override { return at(group).type; }
    int getSavedUnitLevel(int group) override { return at(group).level; }
    int getSavedUnitCount(int group) override { return at(group).count; }

    // Used for attacker and defender alike; an unset side has rank 1, no trophies and empty names.
    struct Side {
        std::string id, name;
        int rank = 1, trophies = 0;
        std::string corpId, corpName;
    };
    // An entry of the spawned troops. Its count starts at 1, while that of Saved starts at 0, so
    // an out-of-range spawned group reads as one troop and a saved one as none.
    struct Group {
        int type = 0, level = 1, count = 1;
    };
    bool fresh = false;
    double time = 0;
    bool attackerWin = false;
    Side attacker, defender;
    std::vector<Group> groups;
    int stars = 0;
    double destroyed = 0;
    int trophies = 0;
    int grabbed[2] = {0, 0};
    std::string matchId;
    bool revengeOpen = false;
    struct Saved {
        int type = 0;
        int level = 1;
        int count = 0;
    };
    // Only reported through isValid(); SimMatchLogs hands out a log whatever this says.
    bool valid = true;
    std::vector<Saved> saved; // the troops that came back, by group

private:
    // Returns a reference, so the fallback must be static to outlive the call.
    const Group& group(int g) const {
        static const Group none{};
        return g >= 0 && g < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(g)] : none;
    }
    // Returns a copy, so the fallback can be a temporary.
    Saved at(int group) const {
        return group >= 0 && group < static_cast<int>(saved.size()) ? saved[static_cast<std::size_t>(group)] : Saved{};
    }
};

class SimMatchLogs : public host::MatchLogsHelper {
public:
    explicit SimMatchLogs(SimHost& h) : h_(h) {}
    int getNum(int list) override;
    int getLastLogIndex(int list) override;
    host::MatchLogPtr getLog(int list, int index) override;

    // A log at the end of a list (MatchLogList::ltAttack or ltDefense), new or seen.
    void add(int list, bool isNew) { logs[list].push_back(std::make_shared<SimMatchLog>(isNew)); }
    // Stores a copy: changing the argument afterwards leaves the stored log as it was. As with the
    // other add(), [] creates the list on first use.
    void add(int list, const SimMatchLog& log) { logs[list].push_back(std::make_shared<SimMatchLog>(log)); }
    // Logs by list number, oldest added first. They are held by shared pointer, so a growing list
    // does not move the log objects.
    std::map<int, std::vector<std::shared_ptr<SimMatchLog>>> logs;

private:
    SimHost& h_;
};

} // namespace sim
