#pragma once
// Tutorial progress, as the host keeps it for the player.

#include <string>

namespace starbase {

namespace host {

class TutorialHelper {
public:
    virtual ~TutorialHelper() = default;
    virtual bool isActive() = 0;
    virtual int getCurrentStep() = 0; // milestones reached; 0 for a new player
    virtual void completeCurrentStep() = 0; // the next milestone is reached
    virtual void setCompleted(bool completed = true) = 0;
    virtual bool isCompleted() = 0;
    // The reference name of the tutorial attack's mission (index 0).
    virtual std::string getInfo_getReferenceMissionName(int index) = 0;
};

} // namespace host

} // namespace starbase
