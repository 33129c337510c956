#pragma once
// The player's advisors in the simulated host, hired and at work as the state says.

#include <memory>
#include <string>

#include "host/Advisors.h"
#include "host/GameStateTypes.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

class SimHost;

// An advisor's hire, by its kind: its time left, price and refusal are the state's, and a hire takes
// the crystals, runs thirty days and is reported after the call returns.
struct SimHire {
    SimHost& h;
    BaseAdvisor::Kind kind;
    bool SimState::*hired;
    double timeLeft();
    int price();
    bool canBuy();
    void buy();
};

// An advisor, hired while its flag of the state says so.
class SimAdvisor : public host::Advisor {
public:
    SimAdvisor(SimHost& h, BaseAdvisor::Kind kind, bool SimState::*hired, bool SimState::*indefinitely = nullptr,
               int SimState::*crystals = nullptr)
        : h_(h), hired_(hired), hire_{h, kind, hired}, indefinitely_(indefinitely), crystals_(crystals) {}
    bool isActive() override;
    bool isBuildIndefinitely() override;
    double getAdvisorTimeLeft() override { return hire_.timeLeft(); }
    int getAdvisorCrystalsCost() override { return hire_.price(); }
    bool canBuyAdvisorForCrystals() override { return hire_.canBuy(); }
    void buyAdvisorTimeForCrystals() override { hire_.buy(); }
    std::string getStoredEnemyId() override;
    void storeEnemyId(const std::string& playerId) override;
    double getExchangeRatio() override;
    int getMaxNumResourceForExchange(int givenRt, int receivedRt) override;
    bool canExchangeResource(int givenRt, double amount, int receivedRt) override;
    void exchangeResource(int givenRt, double amount, int receivedRt) override;
    int getCrystalsEarnedOnVictory() override;

private:
    SimHost& h_;
    bool SimState::*hired_;
    SimHire hire_;
    bool SimState::*indefinitely_; // the military advisor's switch; none for the others
    int SimState::*crystals_; // none: it brings none
};

// The builder advisor's queue, read from the state.
class SimBuilderAdvisor : public host::BuilderAdvisor {
public:
    explicit SimBuilderAdvisor(SimHost& h) : h_(h), hire_{h, BaseAdvisor::atBuilder, &SimState::builderAdvisor} {}
    bool isActive() override;
    double getAdvisorTimeLeft() override { return hire_.timeLeft(); }
    int getAdvisorCrystalsCost() override { return hire_.price(); }
    bool canBuyAdvisorForCrystals() override { return hire_.canBuy(); }
    void buyAdvisorTimeForCrystals() override { hire_.buy(); }
    bool isDronWorking() override;
    int getUpgradesInQueueCount() override;
    int getQueuedBuildingUID(int index) override;

private:
    SimHost& h_;
    SimHire hire_;
};

class SimAdvisors : public host::Advisors {
public:
    explicit SimAdvisors(SimHost& h)
        : builderAdvisor_(std::make_shared<SimBuilderAdvisor>(h)),
          attackerTactical_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atTactical, &SimState::attackerTacticalAdvisor, nullptr,
                                                           &SimState::attackerTacticalCrystalsOnVictory)),
          financial_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atFinancial, &SimState::financialAdvisor)),
          military_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atMilitary, &SimState::militaryAdvisor, &SimState::buildIndefinitely)),
          tactical_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atTactical, &SimState::tacticalAdvisor, nullptr,
                                                 &SimState::tacticalCrystalsOnVictory)) {}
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
