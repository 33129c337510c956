#pragma once
// The grenadier's troop class (a ground troop), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class Grenadier : public BaseArmy {
public:
    static constexpr const char* typeName = "grenadier";
    explicit Grenadier(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
