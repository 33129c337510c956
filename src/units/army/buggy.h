#pragma once
// The buggy's troop class (a ground machine), on its type's tables of the catalogue: it fires three or
// four rockets at each attack, which share the attack's damage as area damage round the target.

#include "units/army/catalogue.h"
#include "units/army/rocket_salvo.h"

namespace starbase {

namespace buggy {

class Unit : public RocketSalvoArmy {
public:
    static constexpr const char* typeName = "buggy";
    explicit Unit(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

protected:
    int salvoSize() override;
};

} // namespace buggy

} // namespace starbase
