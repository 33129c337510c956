#pragma once
// The host's game state as plain data that tests and scenarios set.

#include <string>

#include "core/Vec2.h"
#include "host/Device.h"
#include "host/GameState.h"

namespace sim {

struct SimState {
    // loaded base and battle
    DoruVizu::Mode mode = DoruVizu::modeOwn;
    int status = 0; // an AttackInfo::Status, or 0 before a battle
    long long resources[3] = {0, 0, 0}; // by resources::Type

    // map and screen
    int mapWidth = 44;
    int mapHeight = 44;
    Vec2 cellSize{20, 20};
    Vec2 screenSize{1136, 640};
    double cameraScale = 1.0;
    Vec2 cameraPos{0, 0};

    // device
    PerfLevel::Level perfLevel = PerfLevel::high;
    PerfLevel::Level memLevel = PerfLevel::high;
    double clockSeconds = 1'700'000'000; // the wall clock, settable
    bool debugTest = false;

    // switches that make the host refuse
    bool refuseCreate = false; // createBuilding, createGarbage, createDecoration and their dev_ forms
};

} // namespace sim
