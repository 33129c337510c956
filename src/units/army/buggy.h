#pragma once
// The buggy's troop class (a ground machine), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace buggy {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "buggy";
    explicit Unit(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};

} // namespace buggy
