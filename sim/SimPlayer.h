#pragma once
// The own player in the simulated host, answered from the state that tests and scenarios set; while a
// guest base is loaded, the owner figures (name, rank, trophies) are its owner's.

#include <string>

#include "host/Player.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimPlayer : public host::Player {
public:
    explicit SimPlayer(SimHost& h) : h_(h) {}
    std::string getPlayerName() override;
    int getPlayerRank() override;
    int getTrophies() override;
    int getHeadquartersLevel() override;
    std::string getPlayerId() override; // the corporation service's (sim/SimCorporation.cpp)
    void setPlayerName(const std::string& name) override;
    int getLanguage() override;
    bool setLanguage(int language) override;
    int getResource(int rt) override;
    int getResourceCapacity(int rt) override;
    int getCrystals() override;
    void addResource(int rt, int amount) override;
    void addCrystals(int amount) override;
    int getExp() override;
    int getExpForRankUp() override;
    int getFreeDronsCountWithAdvisor() override;
    int getDronsCountWithAdvisor() override;
    bool hasFreeDronsWithAdvisor() override;
    bool hasFreeBuildingQueueSlots() override;
    int getBuildingUpgradeCost(int bt, int level) override;
    // What the step takes on the base: the time of the first record of the type at that level, else
    // the table's build time for a new one, else a record's own default.
    double getBuildingUpgradeTime(int bt, int level) override;
    bool isShieldActive() override;
    double getShieldRemainedTime() override;
    int getShieldType() override;
    bool canManageOwnDoruVizu() override;
    bool canManageOtherDoruVizu() override;
    bool canManageMission() override;
    bool isDeveloper() override;
    bool canSkipTutorial() override;
    int getStarportsCount() override;
    host::ObjectAPIPtr getStarportAtIndex(int index) override;

    // --- drivers ---------------------------------------------------------------------------------
    // The host's verdict on the name last asked for, reported to the logic: 0 makes it the player's.
    void answerPlayerName(int code);
    std::string requestedName; // the last name asked for; "" once answered

private:
    SimHost& h_;
};

} // namespace sim
