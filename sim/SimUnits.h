#pragma once
// The unit figures of the simulated host, by type and level: a copy of the data tables that a test or
// scenario may change.

#include <vector>

#include "host/GameTables.h"
#include "sim/SimGameState.h"

namespace sim {

class SimHost;

class SimUnitsHelper : public host::UnitsHelper {
public:
    explicit SimUnitsHelper(SimHost& h);

    double getUnitHealth(int ut, int level) override;
    double getUnitDPS(int ut, int level) override;
    double getUnitAttackSpeed(int ut, int level) override;
    double getUnitSplashSize(int ut, int level) override;
    double getUnitRange(int ut, int level) override;
    double getUnitSpeed(int ut, int level) override;
    bool getUnitShootOverWall(int ut, int level) override;
    int getUnitPriorityTargetType(int ut, int level) override;
    int getUnitFavoriteTarget(int ut, int level) override;
    double getUnitFavoriteTargetDamageCoef(int ut, int level) override;

    // The figures of a type at a level; outside the tables, a blank row (and an error in the journal).
    SimTables::UnitFigures& figures(int ut, int level);

private:
    SimTables::UnitFigures& at(const char* what, int ut, int level);

    SimHost& h_;
    std::vector<std::vector<SimTables::UnitFigures>> rows_; // by ut, then level - 1
    SimTables::UnitFigures blank_;
};

} // namespace sim
