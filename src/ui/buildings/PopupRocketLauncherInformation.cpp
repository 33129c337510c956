/*
 * Gives the shared tower popup the rocket launcher's type, root name and text keys.
 */
#include "ui/buildings/PopupRocketLauncherInformation.h"

namespace starbase {

// The header key is common to the defence buildings; the name key fills in which one.
const BuildingInformationPopup::Member PopupRocketLauncherInformation::Row{
    .id = id,
    .type = Building::btRocketLauncher,
    .typeName = "rocket_launcher",
    .rootName = "PopupRocketInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "ROCKET_LAUNCHER",
    .descriptionKey = "DEFENSE_BUILDING_ROCKET_DESCRIPTION",
    .nameKey = "ROCKET_LAUNCHER",
};

} // namespace starbase
