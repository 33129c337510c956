#pragma once
// The base of a guest visit or an attack in the simulated host, and its owner: its figures, as the state
// holds them.

#include <string>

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
    std::string getPlayerName() override;
    int getPlayerRank() override;
    int getTrophies() override;
    std::string getLoadedBaseOwnerId() override;

private:
    SimHost& h_;
};

} // namespace sim
