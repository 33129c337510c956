#pragma once
// The player's advisors in the simulated host, hired and at work as the state says.

#include <memory>
#include <string>

#include "host/Advisors.h"

using namespace starbase;

namespace sim {

class SimHost;

// The attacker's tactical advisor, hired while the state says so.
class SimAdvisor : public host::Advisor {
public:
    explicit SimAdvisor(SimHost& h) : h_(h) {}
    bool isActive() override;
    std::string getStoredEnemyId() override;
    void storeEnemyId(const std::string& playerId) override;

private:
    SimHost& h_;
};

// The builder advisor's queue, read from the state.
class SimBuilderAdvisor : public host::BuilderAdvisor {
public:
    explicit SimBuilderAdvisor(SimHost& h) : h_(h) {}
    bool isDronWorking() override;
    int getUpgradesInQueueCount() override;
    int getQueuedBuildingUID(int index) override;

private:
    SimHost& h_;
};

class SimAdvisors : public host::Advisors {
public:
    explicit SimAdvisors(SimHost& h)
        : builderAdvisor_(std::make_shared<SimBuilderAdvisor>(h)), tacticalAdvisor_(std::make_shared<SimAdvisor>(h)) {}
    host::AdvisorPtr getAttackerTacticalAdvisor() override { return tacticalAdvisor_; }
    host::BuilderAdvisorPtr getBuilderAdvisor() override { return builderAdvisor_; }

private:
    std::shared_ptr<SimBuilderAdvisor> builderAdvisor_;
    std::shared_ptr<SimAdvisor> tacticalAdvisor_;
};

} // namespace sim
