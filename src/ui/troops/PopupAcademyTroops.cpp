/*
 * Defines the constant row that turns the shared research popup into the academy's, showing stats
 * at the researched level.
 */
#include "ui/troops/PopupAcademyTroops.h"

#include "host/GameTables.h"

namespace starbase {

const PopupResearchTroops::Member PopupAcademyTroops::Row{
    .id = id,
    .rootName = "PopupAcademyTroops",
    .nameKey = "ACADEMY",
    .units = {units::utMarine, units::utGrenadier, units::utRider},
    .statsAtResearchedLevel = true,
    .marksAtOnce = false,
};

} // namespace starbase
