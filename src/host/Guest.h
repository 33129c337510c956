#pragma once
// Guest service: the figures of a loaded base that is not the player's, a visited or an attacked one,
// and of its owner.

#include <string>

namespace starbase {

namespace host {

class Guest {
public:
    virtual ~Guest() = default;
    // The visited base's stock and capacity by resource, and its owner's crystals.
    virtual int getGuestResources(int rt) = 0;
    virtual int getGuestResourcesCapacity(int rt) = 0;
    virtual int getGuestCrystals() = 0;
    // The base's owner: name ("" when it has none), rank, trophies and player id.
    virtual std::string getPlayerName() = 0;
    virtual int getPlayerRank() = 0;
    virtual int getTrophies() = 0;
    virtual std::string getLoadedBaseOwnerId() = 0;
};

} // namespace host

} // namespace starbase
