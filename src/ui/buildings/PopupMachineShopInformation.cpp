/*
 * Gives the common information popup the machine shop's type, root name and text keys.
 */
#include "ui/buildings/PopupMachineShopInformation.h"

namespace starbase {

// The heavy vehicle factory uses the same header key; the name key sets the two apart.
const BuildingInformationPopup::Member PopupMachineShopInformation::Row{
    .id = id,
    .type = Building::btMachineShop,
    .typeName = "machine_shop",
    .rootName = "PopupMachineInfo",
    .headerKey = "TRAINING_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&trainingbuilding",
    .headerNameKey = "MACHINE_SHOP",
    .descriptionKey = "MACHINE_SHOP_INFO_DESCRIPTION",
    .nameKey = "MACHINE_SHOP",
};

} // namespace starbase
