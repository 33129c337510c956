/*
 * Gives the shared tower popup the tesla tower's type, root name and text keys.
 */
#include "ui/buildings/PopupTeslaTowerInformation.h"

namespace starbase {

// The plasma tower's row has this root name too, so it does not identify the popup.
const BuildingInformationPopup::Member PopupTeslaTowerInformation::Row{
    .id = id,
    .type = Building::btTeslaTower,
    .typeName = "tesla_tower",
    .rootName = "PopupTeslaInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "TESLA_TOWER",
    .descriptionKey = "DEFENSE_BUILDING_TESLA_DESCRIPTION",
    .nameKey = "TESLA_TOWER",
};

} // namespace starbase
