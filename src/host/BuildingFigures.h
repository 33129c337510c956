#pragma once
// The host's static tables of building figures besides those of every building (BuildingTable.h) and
// the towers' (TowerTable.h): a mine's production, a mine's or storage's capacity, the command centre's
// production speed and the corporate headquarters' reinforcement troops, by level (the starport's are
// StarportTable.h).

#include "host/Host.h"

namespace starbase {

namespace host {

class BuildingFigures {
public:
    virtual ~BuildingFigures() = default;
    virtual double getInfo_RPH(int bt, int level) = 0;      // a mine's production per hour (BaseMine)
    virtual double getInfo_capacity(int bt, int level) = 0; // a mine's own or a storage's (BaseStorage)
    virtual double getInfo_productionSpeedCoef(int level) = 0; // the command centre's troop production factor
    virtual double getInfo_reinforcementCapacity(int level) = 0; // the troops a corporate headquarters holds (CorporateHQ)
};

} // namespace host

} // namespace starbase
