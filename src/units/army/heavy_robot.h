#pragma once
// The heavy robot's troop class (a ground machine), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class HeavyRobot : public BaseArmy {
public:
    static constexpr const char* typeName = "heavy_robot";
    explicit HeavyRobot(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
