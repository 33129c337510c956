#pragma once
// The developer's tools in the simulated host.

#include <array>
#include <string>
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

    // --- the base search ---------------------------------------------------------------------------------
    // Journalled and kept; the answer comes when the test or scenario gives it.
    void searchDoruVizu(int kind, int param, const std::string& text) override;
    struct Search {
        int kind = 0;
        int param = 0;
        std::string text;
    };
    std::vector<Search> searches; // in the order sent
    // The host's answer to a search, through the logic's onDoruVizuFound.
    void answerSearch(const std::string& playerId, int second = 0);

private:
    // The troops of a unit type in a group; none for a number or type the host does not have.
    Troops* troops(int group, int ut);

    SimHost& h_;
};

} // namespace sim
