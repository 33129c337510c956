/*
 * Gives the shared tower popup the multi-rocket tower's type, root name and text keys.
 */
#include "ui/buildings/PopupMultirocketInformation.h"

namespace starbase {

// The header key is common to the defence buildings, so the name comes through headerNameKey.
const BuildingInformationPopup::Member PopupMultirocketInformation::Row{
    .id = id,
    .type = Building::btMultiRocket,
    .typeName = "multi_rocket",
    .rootName = "PopupMultirocketInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "MULTIROCKET",
    .descriptionKey = "DEFENSE_BUILDING_MULTIROCKET_DESCRIPTION",
    .nameKey = "MULTIROCKET",
};

} // namespace starbase
