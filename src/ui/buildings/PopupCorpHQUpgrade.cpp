/*
 * Adapts the shared upgrade popup to the corporate headquarters, whose upgrade depends on the
 * level of the player's headquarters. settleLevels fetches the required and the actual level,
 * showLowerBox compares them and keeps the result in isNeedDisabledButton, and onShown acts on
 * that flag, so the three must run in this order.
 */
#include "ui/buildings/PopupCorpHQUpgrade.h"

#include "core/Game.h"
#include "host/BuildingFigures.h"
#include "host/BuildingTable.h"
#include "host/Player.h"
#include "ui/buildings/UpgradePopupCreator.h"
#include "uikit/UITools.h"

namespace starbase {

namespace UPC = UpgradePopupCreator;

void PopupCorpHQUpgrade::settleLevels() {
    BuildingUpgradePopup::settleLevels();
    auto& h = game().host;
    // Looked up by mLevel, the level before the upgrade, so the base has to settle the levels
    // first.
    mHqLevelNeeded = h.building->getInfo_hqMinLevel(type(), mLevel);
    mHqLevel = h.player->getHeadquartersLevel();
}

void PopupCorpHQUpgrade::showRows() {
    const Figures health = healthFigures();
    showRow(UPC::Row1, {"icon_hitpoints.png", "HITPOINTS", UITools::Color::BarGreen}, health, withGain(health, false));
    // Capacities at the current, next and highest level, in that order.
    auto& figures = *game().host.buildingFigures;
    const Figures troops{figures.getInfo_reinforcementCapacity(mLevel), figures.getInfo_reinforcementCapacity(mNextLevel),
                         figures.getInfo_reinforcementCapacity(mMaxLevel)};
    showRow(UPC::Row2, {"icon_soldiers.png", "TROOPS_CAPACITY", UITools::Color::BarBlue}, troops, withGain(troops, false));
    setVisible(UPC::Row3, false);
}

// A duration of zero or less hides the time row.
void PopupCorpHQUpgrade::showTime(double seconds) {
    if (seconds > 0)
        BuildingUpgradePopup::showTime(seconds);
    else
        setVisible(UPC::TimeRow, false);
}

void PopupCorpHQUpgrade::showLowerBox() {
    // An equal level is enough: with 5 needed, 4 disables the button and 5 does not.
    isNeedDisabledButton = mHqLevel < mHqLevelNeeded;
    if (isNeedDisabledButton) {
        setText(UPC::LowerCaption,
                UITools::getFormatedString("BUILDING_LEVEL_REQUIRED",
                                           {{"&level", mHqLevelNeeded}, {"&building", UITools::getString("HEADQUARTERS")}}));
        if (auto button = mRootElement->getChildByPath(UPC::UpgradeButton)) UITools::setDisabled(button, true);
    } else {
        setVisible(UPC::LowerCaption, false);
    }
    setVisible(UPC::ListBox, false);
}

void PopupCorpHQUpgrade::onShown() {
    if (!isNeedDisabledButton) return;
    if (auto button = mRootElement->getChildByPath(UPC::UpgradeButton)) UITools::setDisabled(button, true);
}

} // namespace starbase
