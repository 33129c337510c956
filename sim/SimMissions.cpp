/*
 * Answers questions about missions straight from the host's state, keeping nothing of its own.
 * Names come from lists by position and results from a map by index; an unknown index gives an
 * empty name or the default record.
 */
#include "sim/SimMissions.h"

#include <cstddef>
#include <vector>

#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

namespace {
std::string nameAt(const std::vector<std::string>& names, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge position. With two
    // names, -1 and 2 both give an empty string.
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : std::string();
}
} // namespace

std::string SimMissions::getInfo_getReferenceMissionName(int index) { return nameAt(h_.state.missionNames, index); }
int SimMissions::getInfo_getReferenceNumMissions() { return static_cast<int>(h_.state.missionNames.size()); }
int SimMissions::getInfo_getReferenceNumTutorialMissions() { return static_cast<int>(h_.state.tutorialMissions.size()); }
std::string SimMissions::getInfo_getReferenceTutorialMissionName(int index) {
    return nameAt(h_.state.tutorialMissions, index);
}

namespace {
// Shared and permanent, so mission() can return a reference to it.
const SimState::Mission kNone{};
const SimState::Mission& mission(SimHost& h, int index) {
    // find, not operator[], so that asking about a mission does not add it to the state.
    auto it = h.state.missions.find(index);
    return it == h.state.missions.end() ? kNone : it->second;
}
// Only 0 and 1 are positions in the array; other resources count as 0.
int ofResource(const int (&values)[2], int rt) { return rt == 0 || rt == 1 ? values[rt] : 0; }
} // namespace

bool SimMissions::isMissionPlayed(int index) { return mission(h_, index).played; }
int SimMissions::getMissionNumStars(int index) { return mission(h_, index).stars; }
int SimMissions::getMissionResourcesCount(int index, int rt) { return ofResource(mission(h_, index).resources, rt); }
int SimMissions::getMissionLoot(int index, int rt) { return ofResource(mission(h_, index).loot, rt); }

} // namespace sim
