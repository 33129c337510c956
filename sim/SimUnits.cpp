// The unit figures of the simulated host's unit tables.

#include <algorithm>
#include <string>

#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"

namespace sim {

// Answers questions about unit types from tables indexed by type and level. The constructor copies
// each type's level rows and research prices out of the shared SimTables, so edits made through
// figures() or research() change this object's answers and leave the shared tables alone. Most
// per-level getters go through at(), which checks both indexes. The price resource and the
// researcher's level are read straight from SimTables, so edits to the copies don't reach them. A
// failed lookup writes an error to the journal and returns a blank or zero, so the caller carries
// on.
SimUnitTable::SimUnitTable(SimHost& h) : h_(h) {
    for (const auto& row : SimTables::get().units) {
        rows_.push_back(row.levels);
        research_.push_back({row.researchResource, row.researchCost});
    }
}

SimUnitTable::Research& SimUnitTable::research(int ut) {
    if (ut >= 0 && ut < static_cast<int>(research_.size())) return research_[static_cast<std::size_t>(ut)];
    h_.journal.error("research: unknown unit type " + std::to_string(ut));
    // Reset on each miss, so that whatever a caller wrote into the blank after an earlier miss
    // doesn't show up here.
    blankResearch_ = {};
    return blankResearch_;
}

int SimUnitTable::getUnitTargetType(int ut, int level) { return at("getUnitTargetType", ut, level).targetType; }

// The level is ignored: one resource serves all of a type's research, and an out-of-range level
// raises no error.
int SimUnitTable::getUnitResearchResouceType(int ut, int) {
    if (ut >= 0 && ut < static_cast<int>(research_.size())) return research_[static_cast<std::size_t>(ut)].resource;
    h_.journal.error("getUnitResearchResouceType: unknown unit type " + std::to_string(ut));
    return 0;
}

int SimUnitTable::getUnitResearchResouceCount(int ut, int currentLevel) {
    if (ut >= 0 && ut < static_cast<int>(research_.size())) {
        const auto& cost = research_[static_cast<std::size_t>(ut)].cost;
        // Costs are indexed by the current level itself, not level - 1 as in at(): level 0 reads
        // cost[0], and with three costs, level 3 is already an error.
        if (currentLevel >= 0 && currentLevel < static_cast<int>(cost.size()))
            return static_cast<int>(cost[static_cast<std::size_t>(currentLevel)]);
    }
    h_.journal.error("getUnitResearchResouceCount: no price for unit type " + std::to_string(ut) + " at level " +
                     std::to_string(currentLevel));
    return 0;
}

// The reference points into the copied rows, so a change through it is seen by the getters that
// use at().
SimUnitFigures& SimUnitTable::figures(int ut, int level) { return at("figures", ut, level); }

SimUnitFigures& SimUnitTable::at(const char* what, int ut, int level) {
    if (ut >= 0 && ut < static_cast<int>(rows_.size())) {
        auto& levels = rows_[static_cast<std::size_t>(ut)];
        // Levels count from 1 and the vector from 0: level 3 reads levels[2], while level 0 falls
        // through to the error.
        if (level >= 1 && level <= static_cast<int>(levels.size())) return levels[static_cast<std::size_t>(level - 1)];
    }
    h_.journal.error(std::string(what) + ": no row for unit type " + std::to_string(ut) + " at level " + std::to_string(level));
    blank_ = {};
    return blank_;
}

// These getters pass the level on unclamped, so level 0 gives the blank row's figure and a journal
// error.
double SimUnitTable::getUnitHealth(int ut, int level) { return at("getUnitHealth", ut, level).health; }
double SimUnitTable::getUnitDPS(int ut, int level) { return at("getUnitDPS", ut, level).dps; }
double SimUnitTable::getUnitAttackSpeed(int ut, int level) { return at("getUnitAttackSpeed", ut, level).attackSpeed; }
double SimUnitTable::getUnitSplashSize(int ut, int level) { return at("getUnitSplashSize", ut, level).splash; }
double SimUnitTable::getUnitRange(int ut, int level) { return at("getUnitRange", ut, level).range; }
double SimUnitTable::getUnitSpeed(int ut, int level) { return at("getUnitSpeed", ut, level).speed; }
bool SimUnitTable::getUnitShootOverWall(int ut, int level) {
    return at("getUnitShootOverWall", ut, level).shootOverWall;
}
int SimUnitTable::getUnitPriorityTargetType(int ut, int level) {
    return at("getUnitPriorityTargetType", ut, level).priorityTargetType;
}
int SimUnitTable::getUnitFavoriteTarget(int ut, int level) {
    return at("getUnitFavoriteTarget", ut, level).favoriteTarget;
}
double SimUnitTable::getUnitFavoriteTargetDamageCoef(int ut, int level) {
    return at("getUnitFavoriteTargetDamageCoef", ut, level).favoriteCoef;
}

// Training figures: a level below 1 (a unit not researched) reads level 1's.
int SimUnitTable::getUnitResourceCount(int ut, int level) { return at("getUnitResourceCount", ut, std::max(1, level)).price; }
// Only the low end is clamped; a level past the type's last row still ends in the error.
int SimUnitTable::getUnitPlacesCount(int ut, int level) { return at("getUnitPlacesCount", ut, std::max(1, level)).room; }

int SimUnitTable::getUnitResourceType(int ut, int) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) return rows[static_cast<std::size_t>(ut)].priceResource;
    h_.journal.error("getUnitResourceType: unknown unit type " + std::to_string(ut));
    return 0;
}

// A unit at its top level has no step left, which asks for no level of its researcher.
int SimUnitTable::getUnitResearcherLevel(int ut, int level) {
    const auto& rows = SimTables::get().units;
    if (ut >= 0 && ut < static_cast<int>(rows.size())) {
        const auto& row = rows[static_cast<std::size_t>(ut)];
        const auto& levels = row.researcherLevel;
        // The table is tried before the top-level test, so an entry stored at or beyond maxLevel
        // wins over the 0 below.
        if (level >= 0 && level < static_cast<int>(levels.size())) return static_cast<int>(levels[static_cast<std::size_t>(level)]);
        if (level >= row.maxLevel) return 0;
    }
    // Reached by an unknown type, or by a level below maxLevel that has no entry, such as a
    // negative one.
    h_.journal.error("getUnitResearcherLevel: no level for unit type " + std::to_string(ut) + " at level " + std::to_string(level));
    return 0;
}

} // namespace sim
