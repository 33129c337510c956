#pragma once
// Guest service: the figures of a loaded base that is not the player's (its owner's name, rank and
// trophies are Player's, which answers for the loaded base's owner).

namespace starbase {

namespace host {

class Guest {
public:
    virtual ~Guest() = default;
    // The visited base's stock and capacity by resource, and its owner's crystals.
    virtual int getGuestResources(int rt) = 0;
    virtual int getGuestResourcesCapacity(int rt) = 0;
    virtual int getGuestCrystals() = 0;
};

} // namespace host

} // namespace starbase
