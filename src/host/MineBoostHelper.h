#pragma once
// The static table of mine boosts.

#include "host/Host.h"

namespace starbase {

namespace host {

class MineBoostHelper {
public:
    virtual ~MineBoostHelper() = default;
    // Crystals a boost of a mine of that building type and level costs.
    virtual int getInfo_crystalCost(int bt, int level) = 0;
};

} // namespace host

} // namespace starbase
