#pragma once
// The robomine's troop class (a hovering ground machine), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace robomine {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "robomine";
    explicit Unit(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};

} // namespace robomine
