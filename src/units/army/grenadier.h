#pragma once
// The grenadier's troop class (a ground troop), on its type's tables of the catalogue: it throws one
// grenade at each attack, two on a device of high memory, which share the attack's damage on the target.

#include "units/army/catalogue.h"
#include "units/army/rocket_salvo.h"

namespace starbase {

class Grenadier : public RocketSalvoArmy {
public:
    static constexpr const char* typeName = "grenadier";
    explicit Grenadier(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

protected:
    int salvoSize() override;
};

} // namespace starbase
