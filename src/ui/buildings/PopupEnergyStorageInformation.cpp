/*
 * Gives the shared resource popup the energy storage's building type, root name and text keys.
 */
#include "ui/buildings/PopupEnergyStorageInformation.h"

namespace starbase {

// The header key is the storage's own, so no name tag is set.
const BuildingInformationPopup::Member PopupEnergyStorageInformation::Row{
    .id = id,
    .type = Building::btEnergyStorage,
    .typeName = "energy_storage",
    .rootName = "PopupEnergyStorageInfo",
    .headerKey = "ENERGY_STORAGE_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "ENERGY_STORAGE_INFO_DESCRIPTION",
    .nameKey = "ENERGY_STORAGE",
};

} // namespace starbase
