#pragma once
// The player's achievements.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class AchievementsHelper {
public:
    virtual ~AchievementsHelper() = default;
    virtual int getNum() = 0;
    virtual bool canClaimReward(int index) = 0; // 0-based
    virtual std::string getName(int index) = 0;
    virtual int getNumStars(int index) = 0;         // completed tiers, 0 to 3
    virtual int getProgress(int index) = 0;
    virtual int getCompletePercent(int index) = 0;  // towards the current tier's target, 0 to 100
    // A tier's (0 to 2) target and rewards, by the achievement's name.
    virtual int getInfo_target(const std::string& name, int tier) = 0;
    virtual int getInfo_exp(const std::string& name, int tier) = 0;
    virtual int getInfo_crystals(const std::string& name, int tier) = 0;
    // Grants the waiting reward: the game state holds the new crystals and experience on return.
    virtual void claimReward(int index) = 0;
};

} // namespace host

} // namespace starbase
