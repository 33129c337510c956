#pragma once
// Advisors service: the player's advisors, each there whether hired or not.

#include <memory>
#include <string>

namespace starbase {

namespace host {

// An advisor of a player, hired or not.
class Advisor {
public:
    virtual ~Advisor() = default;
    virtual bool isActive() = 0; // hired and at work
    // The tactical advisor's opponent kept for later: a player id, or "None" for none.
    virtual std::string getStoredEnemyId() = 0;
    virtual void storeEnemyId(const std::string& playerId) = 0;
    // The military advisor's: production repeats, and queue groups with no unit left stay.
    virtual bool isBuildIndefinitely() = 0;
};

// The builder advisor, hired or not: its drone, and its queue of upgrades that wait for a free drone,
// first to start first.
class BuilderAdvisor {
public:
    virtual ~BuilderAdvisor() = default;
    virtual bool isActive() = 0; // hired and at work
    virtual bool isDronWorking() = 0; // its drone is at work
    virtual int getUpgradesInQueueCount() = 0;
    virtual int getQueuedBuildingUID(int index) = 0; // 0-based
};

using AdvisorPtr = std::shared_ptr<Advisor>;
using BuilderAdvisorPtr = std::shared_ptr<BuilderAdvisor>;

class Advisors {
public:
    virtual ~Advisors() = default;
    // each always an advisor, hired or not
    virtual AdvisorPtr getAttackerTacticalAdvisor() = 0;
    virtual BuilderAdvisorPtr getBuilderAdvisor() = 0;
    // the own player's
    virtual AdvisorPtr getFinancialAdvisor() = 0;
    virtual AdvisorPtr getMilitaryAdvisor() = 0;
    virtual AdvisorPtr getTacticalAdvisor() = 0;
};

} // namespace host

} // namespace starbase
