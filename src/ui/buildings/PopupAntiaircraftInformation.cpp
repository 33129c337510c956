/*
 * Holds the data row that the constructor passes to the tower popup base; the type and typeName
 * here both denote the same tower and must change together.
 */
#include "ui/buildings/PopupAntiaircraftInformation.h"

namespace starbase {

const BuildingInformationPopup::Member PopupAntiaircraftInformation::Row{
    .id = id,
    .type = Building::btAntiAircraftTower,
    .typeName = "anti_aircraft_tower",
    .rootName = "PopupAntiaircraftInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "ANTI_AIRCRAFT_TOWER",
    .descriptionKey = "DEFENSE_BUILDING_AA_DESCRIPTION",
    .nameKey = "ANTI_AIRCRAFT_TOWER",
};

} // namespace starbase
