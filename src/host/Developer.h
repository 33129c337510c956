#pragma once
// Developer service: what only a developer's tools ask of the host.

#include <string>

namespace starbase {

namespace host {

// --- the base search ---------------------------------------------------------------------------------
// By what a developer's base search names the player.
namespace DoruVizuSearchParam {
enum Param : int { sbspGameCenter = 0, sbspEmail = 1, sbspFBId = 2, sbspPlayerName = 3 };
} // namespace DoruVizuSearchParam

class Developer {
public:
    virtual ~Developer() = default;

    // --- troop groups: numbered 0 to n - 1, each holding a count and a level per unit type ----------
    virtual int dev_confUnitsGetNumGroups() = 0;
    virtual int dev_confUnitsGetCount(int group, int ut) = 0;
    virtual int dev_confUnitsGetLevel(int group, int ut) = 0;
    // Stores both for the unit type of the group; false when the host refuses them.
    virtual bool dev_confUnitsSetup(int group, int ut, int count, int level) = 0;
    // Adds a group and answers its number.
    virtual int dev_confUnitsAddGroup() = 0;
    // The groups after it move down by one.
    virtual void dev_confUnitsRemoveGroup(int group) = 0;

    // --- the base search ---------------------------------------------------------------------------------
    // Starts a search for a player's base by the kind of name given (a DoruVizuSearchParam), as typed; the
    // host answers later through onDoruVizuFound with the player id it found.
    virtual void searchDoruVizu(int kind, int param, const std::string& text) = 0;
};

} // namespace host

} // namespace starbase
