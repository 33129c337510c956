/*
 * Gives the shared tower popup the plasma tower's type, root name and text keys.
 */
#include "ui/buildings/PopupPlasmaTowerInformation.h"

namespace starbase {

// The type and id, not the root name, set this row apart from the tesla tower's.
const BuildingInformationPopup::Member PopupPlasmaTowerInformation::Row{
    .id = id,
    .type = Building::btPlasmaTower,
    .typeName = "plasma_tower",
    .rootName = "PopupTeslaInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "PLASMA_TOWER",
    .descriptionKey = "DEFENSE_BUILDING_PLASMA_DESCRIPTION",
    .nameKey = "PLASMA_TOWER",
};

} // namespace starbase
