/*
 * Asks the host for a building by type name and finds its object through the new record's uid;
 * null when either step gives none.
 */
#include "units/UnitsFixture.h"

#include "core/objects.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimGameState.h"

using namespace starbase;

BaseBuildingPtr UnitsTest::place(const std::string& typeName, Vec2 cell) {
    const int bt = sim.gameState.buildingTable.getTypeByName(typeName);
    auto record = std::dynamic_pointer_cast<sim::SimRecord>(sim.doruVizu.createBuilding(bt, cell));
    return record ? std::dynamic_pointer_cast<BaseBuilding>(objects::getObjectByUID(record->uid)) : nullptr;
}
