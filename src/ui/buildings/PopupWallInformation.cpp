/*
 * Gives the common information popup the wall's type and text keys, and replaces its time display
 * for upgrades that take no time.
 */
#include "ui/buildings/PopupWallInformation.h"

#include "ui/buildings/InformationPopupCreator.h"

namespace starbase {

const BuildingInformationPopup::Member PopupWallInformation::Row{
    .id = id,
    .type = Building::btWall,
    .typeName = "wall",
    .rootName = "PopupEnergyGenInfo",
    .headerKey = "DEFENSE_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&defensebuilding",
    .headerNameKey = "WALLS",
    .descriptionKey = "WALL_INFO_DESCRIPTION",
    .nameKey = "WALLS",
};

void PopupWallInformation::showUpgradeTime(double seconds) {
    // 0 seconds hides the box, as would a negative time; 60 goes to the base class.
    if (seconds > 0)
        BuildingInformationPopup::showUpgradeTime(seconds);
    else
        setVisible(InformationPopupCreator::TimeBox, false);
}

} // namespace starbase
