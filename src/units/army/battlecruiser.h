#pragma once
// The battlecruiser's troop class (a hovering flyer), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class Battlecruiser : public BaseArmy {
public:
    static constexpr const char* typeName = "battlecruiser";
    static constexpr double flyHeight = army::kBattlecruiserFlyHeight; // map pixels
    explicit Battlecruiser(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
