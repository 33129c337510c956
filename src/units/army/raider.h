#pragma once
// The raider's troop class (a ground troop), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class Raider : public BaseArmy {
public:
    static constexpr const char* typeName = "raider";
    explicit Raider(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
