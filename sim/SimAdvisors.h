#pragma once
// The player's advisors in the simulated host, hired and at work as the state says.

#include <memory>
#include <string>

#include "host/Advisors.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

class SimHost;

// An advisor, hired while its flag of the state says so.
class SimAdvisor : public host::Advisor {
public:
    SimAdvisor(SimHost& h, bool SimState::*hired, bool SimState::*indefinitely = nullptr)
        : h_(h), hired_(hired), indefinitely_(indefinitely) {}
    bool isActive() override;
    bool isBuildIndefinitely() override;
    std::string getStoredEnemyId() override;
    void storeEnemyId(const std::string& playerId) override;

private:
    SimHost& h_;
    bool SimState::*hired_;
    bool SimState::*indefinitely_; // the military advisor's switch; none for the others
};

// The builder advisor's queue, read from the state.
class SimBuilderAdvisor : public host::BuilderAdvisor {
public:
    explicit SimBuilderAdvisor(SimHost& h) : h_(h) {}
    bool isActive() override;
    bool isDronWorking() override;
    int getUpgradesInQueueCount() override;
    int getQueuedBuildingUID(int index) override;

private:
    SimHost& h_;
};

class SimAdvisors : public host::Advisors {
public:
    explicit SimAdvisors(SimHost& h)
        : builderAdvisor_(std::make_shared<SimBuilderAdvisor>(h)),
          attackerTactical_(std::make_shared<SimAdvisor>(h, &SimState::attackerTacticalAdvisor)),
          financial_(std::make_shared<SimAdvisor>(h, &SimState::financialAdvisor)),
          military_(std::make_shared<SimAdvisor>(h, &SimState::militaryAdvisor, &SimState::buildIndefinitely)),
          tactical_(std::make_shared<SimAdvisor>(h, &SimState::tacticalAdvisor)) {}
    host::AdvisorPtr getAttackerTacticalAdvisor() override { return attackerTactical_; }
    host::BuilderAdvisorPtr getBuilderAdvisor() override { return builderAdvisor_; }
    host::AdvisorPtr getFinancialAdvisor() override { return financial_; }
    host::AdvisorPtr getMilitaryAdvisor() override { return military_; }
    host::AdvisorPtr getTacticalAdvisor() override { return tactical_; }

private:
    std::shared_ptr<SimBuilderAdvisor> builderAdvisor_;
    std::shared_ptr<SimAdvisor> attackerTactical_, financial_, military_, tactical_;
};

} // namespace sim
