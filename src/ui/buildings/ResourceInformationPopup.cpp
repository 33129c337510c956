/*
 * Fills row 2 with a capacity and row 3 with an hourly production, or hides row 3 when the popup
 * was built without a production key.
 */
#include "ui/buildings/ResourceInformationPopup.h"

#include "core/Game.h"
#include "host/BuildingFigures.h"
#include "host/ObjectRecord.h"
#include "host/RecordStock.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

void ResourceInformationPopup::showFurtherRows() {
    auto& figures = *game().host.buildingFigures;
    const int type = member().type;
    showRowLook(IPC::Row2, {"icon_capacity.png", capacityKey_, UITools::Color::BarBlues});
    showComparison(IPC::Row2, {figures.getInfo_capacity(type, mLevel), figures.getInfo_capacity(type, mNextLevel),
                               figures.getInfo_capacity(type, mMaxLevel)});
    // The null key has to be caught before the row's look is set, which would otherwise receive it
    // as a text key.
    if (!productionKey_) {
        setVisible(IPC::Row3, false);
        return;
    }
    showRowLook(IPC::Row3, {"icon_prod_rate.png", productionKey_, UITools::Color::BarBrown});
    const Figures rate{figures.getInfo_RPH(type, mLevel), figures.getInfo_RPH(type, mNextLevel),
                       figures.getInfo_RPH(type, mMaxLevel)};
    showComparison(IPC::Row3, rate);
    if (mIsUpgrade) return;
    // the rate the mine makes now, while the bar keeps the table's share; without a selection the table's
    auto record = selectedRecord();
    // This comes after showComparison so that the live rate replaces the table's text; in upgrade
    // mode the early return keeps the comparison's own.
    setRowText(IPC::Row3, UITools::getNumber(record ? record->stock().getActualRPH() : rate.cur));
}

} // namespace starbase
