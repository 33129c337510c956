#pragma once
// Tutorial progress, as the host keeps it for the player.

namespace starbase {

namespace host {

class TutorialHelper {
public:
    virtual ~TutorialHelper() = default;
    virtual bool isActive() = 0;
    virtual int getCurrentStep() = 0; // milestones reached; 0 for a new player
};

} // namespace host

} // namespace starbase
