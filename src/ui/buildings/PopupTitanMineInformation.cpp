/*
 * Gives the shared resource popup the titan mine's building type, root name and text keys.
 */
#include "ui/buildings/PopupTitanMineInformation.h"

namespace starbase {

// The mine has its own header key and needs no name tag.
const BuildingInformationPopup::Member PopupTitanMineInformation::Row{
    .id = id,
    .type = Building::btTitanMine,
    .typeName = "titan_mine",
    .rootName = "PopupTitanMineInfo",
    .headerKey = "TITAN_MINE_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "TITAN_MINE_INFO_DESCRIPTION",
    .nameKey = "TITAN_MINE",
};

} // namespace starbase
