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
    SimAdvisor(SimHost& h, bool SimState::*hired, int SimState::*crystals = nullptr)
        : h_(h), hired_(hired), crystals_(crystals) {}
    bool isActive() override;
    std::string getStoredEnemyId() override;
    void storeEnemyId(const std::string& playerId) override;
    int getCrystalsEarnedOnVictory() override;

private:
    SimHost& h_;
    bool SimState::*hired_;
    int SimState::*crystals_; // none: it brings none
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
          attackerTactical_(std::make_shared<SimAdvisor>(h, &SimState::attackerTacticalAdvisor,
                                                           &SimState::attackerTacticalCrystalsOnVictory)),
          financial_(std::make_shared<SimAdvisor>(h, &SimState::financialAdvisor)),
          military_(std::make_shared<SimAdvisor>(h, &SimState::militaryAdvisor)),
          tactical_(std::make_shared<SimAdvisor>(h, &SimState::tacticalAdvisor, &SimState::tacticalCrystalsOnVictory)) {}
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
