#include "buildings/BuildingFixture.h"

#include "sim/SimDoruVizu.h"
#include "support/BuildingStandIns.h"

using namespace starbase;

std::shared_ptr<stand_in::Building> base_buildingTest::build(Vec2 cell, const std::function<void(sim::SimRecord&)>& prepare,
                                                             const std::string& typeName) {
    const int bt = sim.gameState.buildingTable.getTypeByName(typeName);
    if (prepare) {
        // the host's record exists before the map object; bind makes the object for it
        auto record = sim.gameState.addRecord(sim::SimRecord::Kind::building, bt, cell);
        // Has to run before bind, or the object would be made from the unprepared record.
        prepare(*record);
        if (!sim.gameState.bind(record)) return nullptr;
        return objectOf(record);
    }
    return objectOf(std::dynamic_pointer_cast<sim::SimRecord>(sim.doruVizu.createBuilding(bt, cell)));
}
