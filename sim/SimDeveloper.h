#pragma once
// The developer's tools in the simulated host.

#include <array>
#include <vector>

#include "host/Developer.h"
#include "host/GameTables.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimDeveloper : public host::Developer {
public:
    explicit SimDeveloper(SimHost& h) : h_(h) {}

    // --- troop groups ----------------------------------------------------------------------------
    // A count and a level per unit type in each; a test or scenario may have the host refuse a setup.
    int dev_confUnitsGetNumGroups() override;
    int dev_confUnitsGetCount(int group, int ut) override;
    int dev_confUnitsGetLevel(int group, int ut) override;
    bool dev_confUnitsSetup(int group, int ut, int count, int level) override;
    int dev_confUnitsAddGroup() override;
    void dev_confUnitsRemoveGroup(int group) override;

    struct Troops {
        int count = 0;
        int level = 1;
    };
    using Group = std::array<Troops, units::numUnitTypes>;
    std::vector<Group> groups; // by number
    Group added{};             // what a group added starts with
    bool refuseSetup = false;  // every setup answers false and stores nothing

private:
    // The troops of a unit type in a group; none for a number or type the host does not have.
    Troops* troops(int group, int ut);

    SimHost& h_;
};

} // namespace sim
