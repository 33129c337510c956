/*
 * Fills the drone pod's information popup for one level only: settleLevels picks that level and
 * showHitpoints reads it, so the level has to be settled before the row is drawn.
 */
#include "ui/buildings/PopupDronePodInformation.h"

#include <string>

#include "core/Game.h"
#include "host/BuildingTable.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/UITools.h"

namespace starbase {

// No headerLevelTag is set, so this header names no place for a level.
const BuildingInformationPopup::Member PopupDronePodInformation::Row{
    .id = id,
    .type = Building::btDronPod,
    .typeName = "dron_pod",
    .rootName = "PopupDronePodInfo",
    .headerKey = "DRONE_POD_INFO_HEADER",
    .descriptionKey = "DRONE_POD_INFO_DESCRIPTION",
    .nameKey = "DRONE_POD",
};

void PopupDronePodInformation::settleLevels() {
    mIsUpgrade = false;
    // Only mLevel is settled here; a row that compared it with the next or the highest level would
    // need those set too.
    mLevel = levelShown(selectedObject());
}

void PopupDronePodInformation::showHitpoints() {
    const std::string row = InformationPopupCreator::Row1;
    showRowLook(row, Hitpoints);
    // 100 of 100 fills the bar whatever the level; only the number tells levels apart.
    InformationPopupCreator::setBarProgress(mRootElement, row, 100, 100);
    setText(row + "." + InformationPopupCreator::RowValue,
            UITools::getNumber(game().host.building->getInfo_health(Row.type, mLevel)));
}

void PopupDronePodInformation::addButtons() { ButtonCallback["CloseButton"] = action(&PopupDronePodInformation::onCloseButton); }

} // namespace starbase
