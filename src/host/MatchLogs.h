#pragma once
// The battle logs: the attacks the player made and those made on the player's base.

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
    virtual int getLastLogIndex(int list) = 0; // -1 when the list is empty
    virtual MatchLogPtr getLog(int list, int index) = 0;
};

} // namespace host

} // namespace starbase
