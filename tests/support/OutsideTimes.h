#pragma once
// Times from outside (a chat message's, a battle log's) that no integer of seconds holds or that lie
// ahead of the clock: each reads as now, or as the oldest age an integer of seconds holds.

#include <cmath>
#include <limits>
#include <vector>

struct OutsideTime {
    const char* name;
    double time;
    bool oldest; // else it reads as now
};

// Those that read as now first, then those that read as the oldest, by how long ago they were.
inline std::vector<OutsideTime> outsideTimes(double now) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {
        {"nan", std::nan(""), false},          {"+inf", inf, false},     {"+1e19", 1e19, false},
        {"+1e300", 1e300, false},              {"far future", now + 1e12, false},
        {"just beyond", now - 0x1p63, true},   {"-1e19", -1e19, true},   {"-1e300", -1e300, true},
        {"-inf", -inf, true},
    };
}

// The largest age in seconds, 2^63 - 1: 106751991167300 days, 15 h, 30 min, 7 s.
inline constexpr const char* kOldestDays = "106751991167300";
