#pragma once
// The space marine's troop class (a ground troop), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class SpaceMarine : public BaseArmy {
public:
    static constexpr const char* typeName = "space_marine";
    explicit SpaceMarine(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
