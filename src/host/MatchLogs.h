#pragma once
// The battle logs: the attacks the player made and those made on the player's base.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace MatchLogList {
enum List : int { ltAttack = 0, ltDefense = 1 };
}

namespace host {

class MatchLog {
public:
    virtual ~MatchLog() = default;
    virtual bool isNew() = 0; // not seen by the player yet
    virtual double getTime() = 0; // seconds since 1970
    virtual bool isAttackerWin() = 0;
    // the two sides (the attacker's id is what a revenge asks for); a corporation id "" for none
    virtual std::string getAttackerPlayerID() = 0;
    virtual std::string getAttackerPlayerName() = 0;
    virtual std::string getDefenserPlayerName() = 0;
    virtual int getAttackerPlayerRank() = 0;
    virtual int getDefenserPlayerRank() = 0;
    virtual int getAttackerPlayerTrophies() = 0;
    virtual int getDefenserPlayerTrophies() = 0;
    virtual std::string getAttackerCorpID() = 0;
    virtual std::string getDefenserCorpID() = 0;
    virtual std::string getAttackerCorpName() = 0;
    virtual std::string getDefenserCorpName() = 0;
    // the troop groups the attacker sent
    virtual int getNumSpawnedUnitGroups() = 0;
    virtual int getSpawnedUnitType(int group) = 0; // a units::UnitType
    virtual int getSpawnedUnitLevel(int group) = 0;
    virtual int getSpawnedUnitCount(int group) = 0;
    // the outcome
    virtual int getNumStars() = 0;
    virtual double getDestroyedPersent() = 0;
    virtual int getNumTrophies() = 0;         // the attacker's change
    virtual int getGrabResources(int rt) = 0; // taken, 0 titan, 1 energy
    virtual std::string getMatchId() = 0;
    virtual bool canRevenge() = 0;
    virtual bool isValid() = 0; // holds a battle
    // The attacker's troops that came back unspent, by group.
    virtual int getNumSavedUnitGroups() = 0;
    virtual int getSavedUnitType(int group) = 0; // a units::UnitType
    virtual int getSavedUnitLevel(int group) = 0;
    virtual int getSavedUnitCount(int group) = 0;
};

class MatchLogsHelper {
public:
    virtual ~MatchLogsHelper() = default;
    virtual int getNum(int list) = 0;
    virtual int getLastLogIndex(int list) = 0; // -1 when the list is empty
    virtual MatchLogPtr getLog(int list, int index) = 0;
};

} // namespace host

} // namespace starbase
