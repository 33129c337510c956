#pragma once
// Missions service: the campaign's and the tutorial's missions as the host's tables name them.

#include <string>

namespace starbase {

namespace host {

class Missions {
public:
    virtual ~Missions() = default;
    // The reference name of a mission by its 0-based index; "" for an index the tables do not hold.
    virtual std::string getInfo_getReferenceMissionName(int index) = 0;
    virtual int getInfo_getReferenceNumMissions() = 0;
    // the tutorial's missions, likewise
    virtual int getInfo_getReferenceNumTutorialMissions() = 0;
    virtual std::string getInfo_getReferenceTutorialMissionName(int index) = 0;
    // the player's record of a mission by its index
    virtual bool isMissionPlayed(int index) = 0;
    virtual int getMissionNumStars(int index) = 0; // the best, 0 to 3
    // what the mission's base holds of a resource (0 titan, 1 energy), and what was looted of it already
    virtual int getMissionResourcesCount(int index, int rt) = 0;
    virtual int getMissionLoot(int index, int rt) = 0;
};

} // namespace host

} // namespace starbase
