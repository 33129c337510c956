/*
 * Gives the shared resource popup the titan storage's building type, root name and text keys.
 */
#include "ui/buildings/PopupTitanStorageInformation.h"

namespace starbase {

// The storage has its own header key and needs no name tag.
const BuildingInformationPopup::Member PopupTitanStorageInformation::Row{
    .id = id,
    .type = Building::btTitanStorage,
    .typeName = "titan_storage",
    .rootName = "PopupTitanStorageInfo",
    .headerKey = "TITAN_STORAGE_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "TITAN_STORAGE_INFO_DESCRIPTION",
    .nameKey = "TITAN_STORAGE",
};

} // namespace starbase
