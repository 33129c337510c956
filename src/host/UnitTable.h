#pragma once
// The host's unit type functions: names, levels, research and the figures of a type at a level.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class UnitTable {
public:
    virtual ~UnitTable() = default;
    virtual std::string getUnitTypeName(int ut) = 0; // "space_marine" ...
    virtual int getUnitTypeByName(const std::string& name) = 0; // numUnitTypes for an unknown name
    virtual int getInfo_unitMaxLevel(int ut) = 0;
    // UnitsHelper: the unit's object type name, and the building type that researches it (index 0:
    // the first researcher).
    virtual std::string getUnitName(int ut) = 0;
    virtual int getUnitResearcher(int ut, int index) = 0; // a Building::Type
    // The researcher's level the next level of the unit needs (level 0: the unit's unlock).
    virtual int getUnitResearcherLevel(int ut, int level) = 0;
    // UnitsHelper.getUnitResearchTime: seconds to research the level after the current one.
    virtual double getUnitResearchTime(int ut, int currentLevel) = 0;
    // BaseUnitResearch.getUnitCurrentLevel: the level of the unit researched on a base.
    virtual int getUnitCurrentLevel(int ut, const StarBasePtr& base) = 0;

    // UnitsHelper: the figures of a type at a level. Ranges and speeds are in the host's unit, which
    // params::convertRange and convertSpeed turn into cells.
    virtual double getUnitHealth(int ut, int level) = 0;
    virtual double getUnitDPS(int ut, int level) = 0;
    virtual double getUnitAttackSpeed(int ut, int level) = 0; // seconds per attack
    virtual double getUnitSplashSize(int ut, int level) = 0;
    virtual double getUnitRange(int ut, int level) = 0;
    virtual double getUnitSpeed(int ut, int level) = 0;
    virtual bool getUnitShootOverWall(int ut, int level) = 0;
    virtual int getUnitPriorityTargetType(int ut, int level) = 0; // a units::PriorityTargetType
    virtual int getUnitFavoriteTarget(int ut, int level) = 0;     // a Building::Group
    virtual int getUnitTargetType(int ut, int level) = 0;         // what it hits: 0 ground, 1 air, 2 both
    virtual double getUnitFavoriteTargetDamageCoef(int ut, int level) = 0;
    // training one unit: the resource it is paid in (a resources::Type), its price, and the starport
    // room it takes
    virtual int getUnitResourceType(int ut, int level) = 0;
    virtual int getUnitResourceCount(int ut, int level) = 0;
    virtual int getUnitPlacesCount(int ut, int level) = 0;
    // researching the level after the current one: the resource it is paid in and its price
    virtual int getUnitResearchResouceType(int ut, int currentLevel) = 0;
    virtual int getUnitResearchResouceCount(int ut, int currentLevel) = 0;
};

} // namespace host

} // namespace starbase
