#pragma once
// The host's static tower table (`BaseTower`): the figures of a tower type at a level.

#include "host/Host.h"

namespace starbase {

namespace host {

class TowerTable {
public:
    virtual ~TowerTable() = default;
    virtual double getInfo_DPS(int bt, int level) = 0;
    virtual double getInfo_splashSize(int bt, int level) = 0; // tenths of a big cell
    virtual double getInfo_maxDist(int bt, int level) = 0;    // tenths of a big cell
    virtual double getInfo_minDist(int bt, int level) = 0;    // tenths of a big cell
    virtual double getInfo_shotSpeed(int bt, int level) = 0;  // seconds per attack
    virtual int getInfo_targetType(int bt, int level) = 0;    // 0 ground, 1 air, 2 both
    virtual int getInfo_damageType(int bt, int level) = 0;    // 0 single, 1 massive
};

} // namespace host

} // namespace starbase
