#pragma once
// The player's achievements.

#include "host/Host.h"

namespace starbase {

namespace host {

class AchievementsHelper {
public:
    virtual ~AchievementsHelper() = default;
    virtual int getNum() = 0;
    virtual bool canClaimReward(int index) = 0; // 0-based
};

} // namespace host

} // namespace starbase
