/*
 * Rearranges the common popup for towers: damage per second takes row 1, where hit points would
 * stand, and the hit points move to row 2.
 */
#include "ui/buildings/TowerInformationPopup.h"

#include <string>

#include "core/Game.h"
#include "host/TowerTable.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {
constexpr double kPictureScale = 0.7;
} // namespace

void TowerInformationPopup::showPicture() {
    // An upgrade shows the tower as it will look at the next level.
    const std::string picture = loadPicture(mIsUpgrade ? mNextLevel : mLevel);
    auto image = mRootElement->getChildByPath(IPC::DefencePicture);
    if (!image) return;
    image->image().setMaterial(picture, true);
    // The scale applies to the size the node has at this point: 200 by 100 becomes 140 by 70.
    image->setSize(image->getSize() * kPictureScale);
}

void TowerInformationPopup::showName() {
    setText(IPC::PictureText, UITools::getString("STATIC_PARAMETERS"));
    auto& towers = *game().host.tower;
    const int type = member().type;
    // The range, damage type and target type are those of the current level, in upgrade mode too.
    IPC::updateDefenceStats(mRootElement->getChildByPath(IPC::StatsList), towers.getInfo_maxDist(type, mLevel),
                            towers.getInfo_damageType(type, mLevel), towers.getInfo_targetType(type, mLevel));
}

void TowerInformationPopup::showHitpoints() {
    auto& towers = *game().host.tower;
    const int type = member().type;
    showRowLook(IPC::Row1, {"icon_dps.png", "DPS", UITools::Color::BarRed});
    showComparison(IPC::Row1, {towers.getInfo_DPS(type, mLevel), towers.getInfo_DPS(type, mNextLevel),
                               towers.getInfo_DPS(type, mMaxLevel)});
}

// Needed because the showHitpoints override no longer draws the hit points.
void TowerInformationPopup::showFurtherRows() { showHitpointsRow(IPC::Row2); }

} // namespace starbase
