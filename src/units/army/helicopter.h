#pragma once
// The helicopter's troop class (a hovering flyer), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace helicopter {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "helicopter";
    explicit Unit(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};

} // namespace helicopter
