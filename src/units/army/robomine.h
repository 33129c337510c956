#pragma once
// The robomine's troop class (a hovering ground machine), on its type's tables of the catalogue: at its
// first attack it blasts every building round its target and destroys itself.

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

namespace robomine {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "robomine";
    explicit Unit(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    // The blast round the target's first cell, then the mine's end: outside a replay it loses all its
    // health at once, past its shield and its defence; in a replay its recorded hit ends it.
    void onStartedAttack() override;
};

} // namespace robomine

} // namespace starbase
