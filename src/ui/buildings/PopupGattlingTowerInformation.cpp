/*
 * Gives the shared tower popup the gattling tower's type, root name and text keys.
 */
#include "ui/buildings/PopupGattlingTowerInformation.h"

namespace starbase {

// The header text is shared by the defence buildings; headerNameTag and headerNameKey supply the
// name.
const BuildingInformationPopup::Member PopupGattlingTowerInformation::Row{
    .id = id,
    .type = Building::btGattlingTower,
    .typeName = "gattling_tower",
    .rootName = "PopupGattlingInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "GATTLING_TOWER",
    .descriptionKey = "DEFENSE_BUILDING_GATTLING_DESCRIPTION",
    .nameKey = "GATTLING_TOWER",
};

} // namespace starbase
