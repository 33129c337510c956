#pragma once
// Game-state service: the loaded base, the player and the battle, kept by the host in step with the
// game server. The logic reads it at every use and keeps no copy.

#include "host/Host.h"
#include "core/Vec2.h"

namespace DoruVizu {
enum Mode : int { modeOwn, modeAttack, modeReplay, modeDeveloper, numModes };
}

// Battle statuses the logic acts on; the host has others (before the battle), which it ignores.
namespace AttackInfo {
enum Status : int { sBattle = 1, sFinishing = 2, sFinished = 3 };
}

namespace InitPageType {
enum Kind : int {
    tOwnDoruVizu,
    tGuestDoruVizu,
    tDoruVizuForAttack,
    tDoruVizuForRevenge,
    tDoruVizuForReplay,
    tDevDoruVizu,
    tDevMission,
    tDevDoruVizuForAttack,
    tMission,
    tTutorialForAttack,
};
}

namespace BaseAdvisor {
enum Kind : int { atMilitary = 0, atFinancial = 1, atTactical = 2, atBuilder = 3 };
}

namespace resources {
enum Type : int { rtTitan = 0, rtEnergy = 1, rtAntimatter = 2 };
}

namespace host {

// The loaded base object (`getDoruVizu`).
class StarBase {
public:
    virtual ~StarBase() = default;
    virtual DoruVizu::Mode getMode() = 0;
    // Developer-mode creation; bound synchronously like the create calls of DoruVizuHelper.
    virtual ObjectAPIPtr dev_buildingCreate(int bt, Vec2 cell) = 0;
    virtual ObjectAPIPtr dev_garbageCreate(int garbageType, Vec2 cell) = 0;
    virtual ObjectAPIPtr dev_decorationCreate(int decorationType, Vec2 cell) = 0;
};

class DoruVizuHelper {
public:
    virtual ~DoruVizuHelper() = default;
    virtual DoruVizu::Mode getMode() = 0;
    virtual int getStatus() = 0; // an AttackInfo::Status, or another value of the host's
    // The host makes the container, runs the factory, setAPI and setupWithAPI before it returns.
    virtual ObjectAPIPtr createBuilding(int bt, Vec2 cell) = 0;
    virtual ObjectAPIPtr createGarbage(int garbageType, Vec2 cell) = 0;
    virtual ObjectAPIPtr createDecoration(int decorationType, Vec2 cell) = 0;
    virtual StarBasePtr getDoruVizu() = 0;
};

} // namespace host
