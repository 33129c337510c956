#include "sim/SimGuest.h"

#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

int SimGuest::getGuestResources(int rt) { return SimState::byResource(h_.state.guest.resources, rt); }
int SimGuest::getGuestResourcesCapacity(int rt) { return SimState::byResource(h_.state.guest.capacity, rt); }
int SimGuest::getGuestCrystals() { return h_.state.guest.crystals; }

} // namespace sim
