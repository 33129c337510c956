/*
 * Gives the common information popup the heavy vehicle factory's type, root name and text keys.
 */
#include "ui/buildings/PopupHeavyFactoryInformation.h"

namespace starbase {

// The header text is shared with the machine shop, so headerNameTag and headerNameKey supply the
// building's name.
const BuildingInformationPopup::Member PopupHeavyFactoryInformation::Row{
    .id = id,
    .type = Building::btHeavyVehicleFactory,
    .typeName = "heavy_vehicle_factory",
    .rootName = "PopupHeavyFacInfo",
    .headerKey = "TRAINING_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&trainingbuilding",
    .headerNameKey = "HEAVY_VEHICLE_FACTORY",
    .descriptionKey = "HEAVY_VEHICLES_FACTORY_INFO_DESCRIPTION",
    .nameKey = "HEAVY_VEHICLE_FACTORY",
};

} // namespace starbase
