/*
 * Defines the heavy factory's row for the shared research popup, with both flags set the opposite
 * way to the academy's.
 */
#include "ui/troops/PopupHeavyFactoryTroops.h"

#include "host/GameTables.h"

namespace starbase {

const PopupResearchTroops::Member PopupHeavyFactoryTroops::Row{
    .id = id,
    .rootName = "PopupHeavyFacTroops",
    .nameKey = "HEAVY_VEHICLE_FACTORY",
    .units = {units::utProtoplasmemitter, units::utBattleCruiser, units::utHeavyRobot},
    .statsAtResearchedLevel = false,
    .marksAtOnce = true,
};

} // namespace starbase
