#pragma once
// The host's static starport table (`StarPort`): the starships a starport level allows, and by ship
// level its troop room and the step to the next level (level 0: the build): its resource, price and the
// starport level it needs.

#include "host/Host.h"

namespace starbase {

namespace host {

class StarportTable {
public:
    virtual ~StarportTable() = default;
    virtual int getInfo_shipsMaxCount(int starportLevel) = 0;
    virtual int getInfo_shipMaxLevel() = 0;
    virtual int getInfo_shipCapacity(int shipLevel) = 0;
    virtual int getInfo_shipUpgradeResourceType(int shipLevel) = 0; // a resources::Type
    virtual int getInfo_shipUpgradeResourceCount(int shipLevel) = 0;
    virtual int getInfo_shipUpgradeMinStarPortLevel(int shipLevel) = 0;
};

} // namespace host

} // namespace starbase
