#include "sim/SimUnits.h"

#include <string>

#include "sim/SimHost.h"

namespace sim {

SimUnitsHelper::SimUnitsHelper(SimHost& h) : h_(h) {
    for (const auto& row : SimTables::get().units) rows_.push_back(row.levels);
}

SimTables::UnitFigures& SimUnitsHelper::figures(int ut, int level) { return at("figures", ut, level); }

SimTables::UnitFigures& SimUnitsHelper::at(const char* what, int ut, int level) {
    if (ut >= 0 && ut < static_cast<int>(rows_.size())) {
        auto& levels = rows_[static_cast<std::size_t>(ut)];
        if (level >= 1 && level <= static_cast<int>(levels.size())) return levels[static_cast<std::size_t>(level - 1)];
    }
    h_.journal.error(std::string(what) + ": no row for unit type " + std::to_string(ut) + " at level " + std::to_string(level));
    blank_ = {};
    return blank_;
}

double SimUnitsHelper::getUnitHealth(int ut, int level) { return at("getUnitHealth", ut, level).health; }
double SimUnitsHelper::getUnitDPS(int ut, int level) { return at("getUnitDPS", ut, level).dps; }
double SimUnitsHelper::getUnitAttackSpeed(int ut, int level) { return at("getUnitAttackSpeed", ut, level).attackSpeed; }
double SimUnitsHelper::getUnitSplashSize(int ut, int level) { return at("getUnitSplashSize", ut, level).splash; }
double SimUnitsHelper::getUnitRange(int ut, int level) { return at("getUnitRange", ut, level).range; }
double SimUnitsHelper::getUnitSpeed(int ut, int level) { return at("getUnitSpeed", ut, level).speed; }
bool SimUnitsHelper::getUnitShootOverWall(int ut, int level) {
    return at("getUnitShootOverWall", ut, level).shootOverWall;
}
int SimUnitsHelper::getUnitPriorityTargetType(int ut, int level) {
    return at("getUnitPriorityTargetType", ut, level).priorityTargetType;
}
int SimUnitsHelper::getUnitFavoriteTarget(int ut, int level) {
    return at("getUnitFavoriteTarget", ut, level).favoriteTarget;
}
double SimUnitsHelper::getUnitFavoriteTargetDamageCoef(int ut, int level) {
    return at("getUnitFavoriteTargetDamageCoef", ut, level).favoriteCoef;
}

} // namespace sim
