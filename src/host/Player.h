#pragma once
// Player service: the own player's standing, stock, drones, shield and rights. On a loaded base that is
// not the player's, name, rank, trophies and headquarters level are the base owner's.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class Player {
public:
    virtual ~Player() = default;
    // the loaded base's owner (the own player on the own base)
    virtual std::string getPlayerName() = 0; // "" when the player has none
    virtual int getPlayerRank() = 0;
    virtual int getTrophies() = 0;
    virtual int getHeadquartersLevel() = 0;
    // the own player's id, whatever base is loaded
    virtual std::string getPlayerId() = 0;
    // Starts the own player's change of name; the verdict comes later as onPlayerNameSetup.
    virtual void setPlayerName(const std::string& name) = 0;
    // The interface language (a Language::Value); setLanguage is true when the texts now come from it.
    virtual int getLanguage() = 0;
    virtual bool setLanguage(int language) = 0;

    // stock, crystals, experience
    virtual int getResource(int rt) = 0;
    virtual int getResourceCapacity(int rt) = 0;
    virtual int getCrystals() = 0;
    // Adds to the stock of a resource and to the crystals.
    virtual void addResource(int rt, int amount) = 0;
    virtual void addCrystals(int amount) = 0;
    virtual int getExp() = 0;
    virtual int getExpForRankUp() = 0;
    // drones and the builder queue
    virtual int getFreeDronsCountWithAdvisor() = 0; // the builder advisor's drone included
    virtual int getDronsCountWithAdvisor() = 0;
    virtual bool hasFreeDronsWithAdvisor() = 0;
    virtual bool hasFreeBuildingQueueSlots() = 0; // the builder queue takes one more upgrade
    // This base's price of the step from the level to the next, in the type's upgrade resource.
    virtual int getBuildingUpgradeCost(int bt, int level) = 0;
    // This base's duration of that step, in seconds.
    virtual double getBuildingUpgradeTime(int bt, int level) = 0;
    // shield, rights, starports
    virtual bool isShieldActive() = 0;
    virtual double getShieldRemainedTime() = 0; // seconds
    virtual int getShieldType() = 0;            // the running shield's Shield::Type
    virtual bool canManageOwnDoruVizu() = 0;
    virtual bool canManageOtherDoruVizu() = 0; // other players' bases
    virtual bool canManageMission() = 0;
    virtual bool isDeveloper() = 0; // the developer screens' own right: troop groups, developer attacks
    virtual bool canSkipTutorial() = 0;
    virtual int getStarportsCount() = 0; // of the own base
    virtual ObjectAPIPtr getStarportAtIndex(int index) = 0; // 0-based, or none
};

} // namespace host

} // namespace starbase
