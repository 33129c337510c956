#include "sim/SimGuest.h"

#include "sim/SimCorporation.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

int SimGuest::getGuestResources(int rt) { return SimState::byResource(h_.state.guest.resources, rt); }
int SimGuest::getGuestResourcesCapacity(int rt) { return SimState::byResource(h_.state.guest.capacity, rt); }
int SimGuest::getGuestCrystals() { return h_.state.guest.crystals; }
std::string SimGuest::getPlayerName() { return h_.state.guest.name; }
int SimGuest::getPlayerRank() { return h_.state.guest.rank; }
int SimGuest::getTrophies() { return h_.state.guest.trophies; }
// One field while the owner is the player: a base of another owner names its own.
std::string SimGuest::getLoadedBaseOwnerId() {
    return h_.state.guest.id.empty() ? h_.corporation.playerId : h_.state.guest.id;
}

} // namespace sim
