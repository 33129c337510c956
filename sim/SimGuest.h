#pragma once
// The base of a guest visit in the simulated host: its figures, as the state holds them.

#include "host/Guest.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimGuest : public host::Guest {
public:
    explicit SimGuest(SimHost& h) : h_(h) {}
    int getGuestResources(int rt) override;
    int getGuestResourcesCapacity(int rt) override;
    int getGuestCrystals() override;

private:
    SimHost& h_;
};

} // namespace sim
