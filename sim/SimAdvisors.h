#pragma once
// The player's advisors in the simulated host, hired and at work as the state says.

#include <cstddef>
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
    static constexpr double kHireTime = 30 * 24 * 3600;
    SimHost& h;
    BaseAdvisor::Kind kind;
    bool SimState::*hired;
    bool active();
    SimState& state();
    double timeLeft();
    int price();
    bool canBuy();
    void buy();
    // The hire starts (paid in crystals or not) or ends, reported as the host reports it.
    void begin(bool forCrystals);
    void end();
};

// What every advisor of the player answers, the builder included: its hire, level and figures by its
// kind, the kinds' own few (the military's switch, the tactical's opponent, the financial's exchange)
// and a developer's switches. The attacker's tactical advisor has a victory figure of its own.
template <class Base>
class SimAdvisorOf : public Base {
public:
    SimAdvisorOf(SimHost& h, BaseAdvisor::Kind kind, bool SimState::*hired, bool SimState::*indefinitely = nullptr,
                 int SimState::*crystals = nullptr)
        : h_(h), hire_{h, kind, hired}, indefinitely_(indefinitely), crystals_(crystals) {}
    bool isActive() override { return hire_.active(); }
    double getAdvisorTimeLeft() override { return hire_.timeLeft(); }
    int getAdvisorCrystalsCost() override { return hire_.price(); }
    bool canBuyAdvisorForCrystals() override { return hire_.canBuy(); }
    void buyAdvisorTimeForCrystals() override { hire_.buy(); }
    bool wasAdvisorBoughtForCrystals() override { return hire_.active() && state().advisorBoughtForCrystals[kind()]; }
    int getCurrentLevel() override { return state().advisorLevel[kind()]; }
    int getMaxLevel() override { return state().advisorMaxLevel[kind()]; }
    int getExperience() override { return state().advisorExperience[kind()]; }
    double getUnitsBuildTimeModifier() override { return figures().unitsBuildTimeModifier; }
    double getExchangeRatio() override { return state().exchangeRatio; }
    double getResourceProtectionRatio() override { return figures().resourceProtectionRatio; }
    double getMiningRatio() override { return figures().miningRatio; }
    double getCrystalsEarnedOnVictory() override {
        return crystals_ ? static_cast<double>(state().*crystals_) : figures().crystalsEarnedOnVictory;
    }
    double getLootIncreaseCoeff() override { return figures().lootIncreaseCoeff; }
    double getMatchSearchCostCoeff() override { return figures().matchSearchCostCoeff; }
    double getReviveUnitsPercent() override { return figures().reviveUnitsPercent; }
    double getUpgradeTimeDecreaseCoeff() override { return figures().upgradeTimeDecreaseCoeff; }
    double getUpgradeCostDecreaseCoeff() override { return figures().upgradeCostDecreaseCoeff; }
    bool isBuildIndefinitely() override;
    std::string getStoredEnemyId() override;
    void storeEnemyId(const std::string& playerId) override;
    int getMaxNumResourceForExchange(int givenRt, int receivedRt) override;
    bool canExchangeResource(int givenRt, double amount, int receivedRt) override;
    void exchangeResource(int givenRt, double amount, int receivedRt) override;
    // A developer's hire takes no crystals and runs a full hire's time (or as long as the state's time
    // left says); its start and end are reported as a bought one's are.
    void dev_buyAdvisor(bool fullTime) override;
    void dev_disableAdvisor() override;
    void dev_setLevel(int level) override;
    void dev_setExperience(int experience) override;
    void dev_setActiveTimeLeft(int seconds) override;
    void dev_clearAdvisor() override;

protected:
    SimState& state() { return hire_.state(); }
    std::size_t kind() const { return static_cast<std::size_t>(hire_.kind); }
    const SimState::AdvisorFigures& figures() { return state().advisorFigures[kind()]; }
    SimHost& h_;
    SimHire hire_;

private:
    bool SimState::*indefinitely_; // the military advisor's switch; none for the others
    int SimState::*crystals_;      // none: its kind's figure
};

// An advisor, hired while its flag of the state says so.
class SimAdvisor : public SimAdvisorOf<host::Advisor> {
public:
    using SimAdvisorOf::SimAdvisorOf;
};

// The builder advisor's queue, read from the state.
class SimBuilderAdvisor : public SimAdvisorOf<host::BuilderAdvisor> {
public:
    explicit SimBuilderAdvisor(SimHost& h) : SimAdvisorOf(h, BaseAdvisor::atBuilder, &SimState::builderAdvisor) {}
    bool isDronWorking() override;
    int getUpgradesInQueueCount() override;
    int getQueuedBuildingUID(int index) override;
};

class SimAdvisors : public host::Advisors {
public:
    explicit SimAdvisors(SimHost& h)
        : h_(h), builderAdvisor_(std::make_shared<SimBuilderAdvisor>(h)),
          attackerTactical_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atTactical, &SimState::attackerTacticalAdvisor, nullptr,
                                                           &SimState::attackerTacticalCrystalsOnVictory)),
          financial_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atFinancial, &SimState::financialAdvisor)),
          military_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atMilitary, &SimState::militaryAdvisor,
                                                 &SimState::buildIndefinitely)),
          tactical_(std::make_shared<SimAdvisor>(h, BaseAdvisor::atTactical, &SimState::tacticalAdvisor)) {}
    host::AdvisorPtr getAttackerTacticalAdvisor() override { return attackerTactical_; }
    host::BuilderAdvisorPtr getBuilderAdvisor() override { return builderAdvisor_; }
    host::AdvisorPtr getFinancialAdvisor() override { return financial_; }
    host::AdvisorPtr getMilitaryAdvisor() override { return military_; }
    host::AdvisorPtr getTacticalAdvisor() override { return tactical_; }
    // The own hires run with the clock; one that runs out ends and is reported. A hire the state sets
    // without a time left stays as it is.
    void advance(double dt);

private:
    SimHost& h_;
    std::shared_ptr<SimBuilderAdvisor> builderAdvisor_;
    std::shared_ptr<SimAdvisor> attackerTactical_, financial_, military_, tactical_;
};

} // namespace sim
