/*
 * Supplies the data row that turns the shared troop research popup into the machine shop's, with
 * its units and options.
 */
#include "ui/troops/PopupMachineShopTroops.h"

#include "host/GameTables.h"

namespace starbase {

const PopupResearchTroops::Member PopupMachineShopTroops::Row{
    .id = id,
    .rootName = "PopupMachineTroops",
    .nameKey = "MACHINE_SHOP",
    .units = {units::utLightRobot, units::utRoboMine, units::utHelicopter, units::utBuggy},
    .statsAtResearchedLevel = false,
    .marksAtOnce = true,
};

} // namespace starbase
