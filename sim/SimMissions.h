#pragma once
// The campaign's and the tutorial's missions in the simulated host: their reference names as the state
// lists them.

#include <string>

#include "host/Missions.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimMissions : public host::Missions {
public:
    explicit SimMissions(SimHost& h) : h_(h) {}
    std::string getInfo_getReferenceMissionName(int index) override;
    int getInfo_getReferenceNumMissions() override;
    int getInfo_getReferenceNumTutorialMissions() override;
    std::string getInfo_getReferenceTutorialMissionName(int index) override;
    bool isMissionPlayed(int index) override;
    int getMissionNumStars(int index) override;
    int getMissionResourcesCount(int index, int rt) override;
    int getMissionLoot(int index, int rt) override;

private:
    SimHost& h_;
};

} // namespace sim
