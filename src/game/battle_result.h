#pragma once
// The battle rules of the main module: stars, the headquarters, win, trophies and the loot share, and
// the automatic end of an attack on a base destroyed in full. The queries are in the export table.

#include <array>
#include <utility>

#include "core/BaseObjectPtr.h"
#include "game/exports.h"

namespace starbase {

namespace GameLogic {

// The battle constants.
struct Settings {
    int baseLoot = 15;        // trophies at stake between players of equal trophies
    double battleTime = 300;  // seconds
    double previewTime = 30;  // seconds
    // Loot share by headquarters level difference, keys in ascending order.
    std::array<std::pair<int, double>, 8> resPrcWithHeadLevel{{
        {-4, 0.05}, {-3, 0.25}, {-2, 0.5}, {-1, 0.9}, {0, 1}, {1, 1.1}, {2, 1.5}, {3, 2},
    }};
};
inline constexpr Settings GameSettings{};

// The share of a level difference: the row of the neighbouring key nearer to 0.
double getResourceEarnedPercentFor(double difference);

// The automatic end of an attack: listens to every destroyed building of an attack scene and asks the
// host to finish the battle once the base is destroyed in full.
void onBuildingDestroyed(const BaseObjectPtr& building);

} // namespace GameLogic

} // namespace starbase
