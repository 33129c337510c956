#pragma once
// Advisors service: the player's advisors, each there whether hired or not.

#include <memory>
#include <string>

namespace starbase {

namespace host {

// What every advisor answers, hired or not: its hire for crystals, its level and its figures.
class AdvisorObject {
public:
    virtual ~AdvisorObject() = default;
    virtual bool isActive() = 0; // hired and at work
    virtual double getAdvisorTimeLeft() = 0; // seconds of the running hire
    virtual int getAdvisorCrystalsCost() = 0;
    virtual bool canBuyAdvisorForCrystals() = 0;
    // Hires it: the host takes the crystals and then reports the hire to the game-event handler.
    virtual void buyAdvisorTimeForCrystals() = 0;
    virtual bool wasAdvisorBoughtForCrystals() = 0; // the running hire was paid in crystals
    virtual int getCurrentLevel() = 0;
    virtual int getMaxLevel() = 0;
    virtual int getExperience() = 0; // points towards its next level
    // The figures of its work, the host's own; each kind has its own few.
    virtual double getUnitsBuildTimeModifier() = 0;
    // The financial advisor's exchange: the units received per unit given.
    virtual double getExchangeRatio() = 0;
    virtual double getResourceProtectionRatio() = 0;
    virtual double getMiningRatio() = 0;
    virtual double getCrystalsEarnedOnVictory() = 0;
    virtual double getLootIncreaseCoeff() = 0;
    virtual double getMatchSearchCostCoeff() = 0;
    virtual double getReviveUnitsPercent() = 0;
    virtual double getUpgradeTimeDecreaseCoeff() = 0;
    virtual double getUpgradeCostDecreaseCoeff() = 0;
};

// An advisor of a player, hired or not.
class Advisor : public AdvisorObject {
public:
    // The tactical advisor's opponent kept for later: a player id, or "None" for none.
    virtual std::string getStoredEnemyId() = 0;
    virtual void storeEnemyId(const std::string& playerId) = 0;
    // The financial advisor's exchange: the most of the given resource (a resources::Type) that may go
    // into the other now, and the exchange, which takes the amount given and adds amount x ratio of the other.
    virtual int getMaxNumResourceForExchange(int givenRt, int receivedRt) = 0;
    virtual bool canExchangeResource(int givenRt, double amount, int receivedRt) = 0;
    virtual void exchangeResource(int givenRt, double amount, int receivedRt) = 0;
    // The military advisor's: production repeats, and queue groups with no unit left stay.
    virtual bool isBuildIndefinitely() = 0;

    // A developer's switches, taken as given: a hire without crystals (true: a full hire's time), its
    // end, the level, experience and seconds of hire left stored as they are, and the advisor reset to
    // a new player's (not hired, level 1, nothing earned).
    virtual void dev_buyAdvisor(bool fullTime) = 0;
    virtual void dev_disableAdvisor() = 0;
    virtual void dev_setLevel(int level) = 0;
    virtual void dev_setExperience(int experience) = 0;
    virtual void dev_setActiveTimeLeft(int seconds) = 0;
    virtual void dev_clearAdvisor() = 0;
};

// The builder advisor, hired or not: an advisor of the player like the others, with its drone and its
// queue of upgrades that wait for a free drone, first to start first.
class BuilderAdvisor : public Advisor {
public:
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
