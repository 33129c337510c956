/*
 * Fills the rows peculiar to the command centre through the hooks of the building popup base. The
 * production speed row appears in both modes, while the advisor and troop rows belong to
 * information mode. showFurtherRows gives those two their look and updateInfo their numbers, so
 * row 4 must have been added before it can be filled. A listener keyed by kTroopsKey refreshes the
 * troop row from afterShowPopup until onDestroy.
 */
#include "ui/buildings/PopupCommandCenterInformation.h"

#include <string>

#include "core/Game.h"
#include "host/Advisors.h"
#include "host/BuildingFigures.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {
// Ends in the name given to createSingleBarRow in showFurtherRows; if the two differ, the troop
// row is no longer found.
constexpr const char* kRow4 = "Body.ParamScaledBg.Container4";
constexpr double kRow4Middle = 215;
constexpr int kAdvisors = 4;
const CallbackKey kTroopsKey{"PopupCommandCenterInformation.updateTroopsInfo"};

// A null advisor counts as not hired.
bool hired(const host::AdvisorPtr& advisor) { return advisor && advisor->isActive(); }
} // namespace

const BuildingInformationPopup::Member PopupCommandCenterInformation::Row{
    .id = id,
    .type = Building::btCommandCenter,
    .typeName = "command_center",
    .rootName = "PopupCommandInfo",
    .headerKey = "TRAINING_BUILDING_INFO_HEADER",
    .headerLevelTag = "&level",
    .headerNameTag = "&trainingbuilding",
    .headerNameKey = "COMMAND_CENTER",
    .descriptionKey = "COMMAND_CENTER_INFO_DESCRIPTION",
    .nameKey = "COMMAND_CENTER",
};

void PopupCommandCenterInformation::showPicture() {
    const std::string picture = loadPicture(1);
    if (auto image = mRootElement->getChildByPath(IPC::Picture)) image->image().setMaterial(picture, true);
}

// Expects the levels to be settled, since all three speed factors are looked up by level.
void PopupCommandCenterInformation::showFurtherRows() {
    auto& figures = *game().host.buildingFigures;
    const double cur = figures.getInfo_productionSpeedCoef(mLevel);
    const double next = figures.getInfo_productionSpeedCoef(mNextLevel);
    showRowLook(IPC::Row2, {"icon_prod_speed.png", "PRODUCTION_SPEED", UITools::getColor(191, 165, 129)});
    showComparison(IPC::Row2, {cur, next, figures.getInfo_productionSpeedCoef(mMaxLevel)});
    // a factor reads as it stands, 1.5 as "1.5", not grouped
    std::string text = "x" + numberToString(cur);
    // Going from 1.5 to 1.75, for example, reads "x1.5 [+0.25]"; information mode shows the "x1.5"
    // alone.
    if (mIsUpgrade) text += " [+" + numberToString(next - cur) + "]";
    setRowText(IPC::Row2, text);

    // Leaving here means row 4 is never added in upgrade mode, which is why updateInfo and
    // afterShowPopup have the same mode check.
    if (mIsUpgrade) {
        setVisible(IPC::Row3, false);
        return;
    }
    showRowLook(IPC::Row3, {"icon_advisors.png", "ADVISORS", UITools::Color::BarBlue});
    // The row has to be in the area before showRowLook looks for it by its path.
    if (auto area = mRootElement->getChildByPath(IPC::ParamArea)) area->addChild(IPC::createSingleBarRow("Container4", kRow4Middle));
    showRowLook(kRow4, {"icon_soldiers.png", "TROOPS", UITools::getColor(236, 189, 103)});
}

void PopupCommandCenterInformation::showUpgradeSection() {
    BuildingInformationPopup::showUpgradeSection();
    updateInfo();
}

void PopupCommandCenterInformation::afterShowPopup() {
    if (mIsUpgrade) return; // no troop row to keep
    auto& troops = game().state<GUICallbackCenter::State>().productionTroopCompeteCallback;
    // Dropping the key first keeps a repeated showing from meeting its own earlier entry.
    troops.unRegister(kTroopsKey);
    troops.registerCallback(kTroopsKey, action(&PopupCommandCenterInformation::updateTroopsInfo));
}

// The listener calls a method of this popup, so it is removed before the base tears the popup
// down. The mode is not checked, although upgrade mode registers nothing.
void PopupCommandCenterInformation::onDestroy() {
    game().state<GUICallbackCenter::State>().productionTroopCompeteCallback.unRegister(kTroopsKey);
    BuildingInformationPopup::onDestroy();
}

void PopupCommandCenterInformation::updateInfo() {
    if (mIsUpgrade) return;
    updateAdvisorsInfo();
    updateTroopsInfo();
}

void PopupCommandCenterInformation::updateAdvisorsInfo() {
    auto& advisors = *game().host.advisors;
    const auto builder = advisors.getBuilderAdvisor();
    // Each test adds 0 or 1, so two active advisors give n = 2 and the text "2/4".
    const int n = hired(advisors.getFinancialAdvisor()) + hired(advisors.getMilitaryAdvisor()) +
                  (builder && builder->isActive()) + hired(advisors.getTacticalAdvisor());
    showShare(IPC::Row3, n, kAdvisors, UITools::getNumber(n) + "/" + UITools::getNumber(kAdvisors));
}

// Sums over all starports and derives the housed troops from the free space. Capacities of 40 and
// 20 with 10 and 20 free give 30 housed of 60, shown as "30/60". With no starport both sums stay
// 0.
void PopupCommandCenterInformation::updateTroopsInfo() {
    auto& player = *game().host.player;
    double room = 0, housed = 0;
    for (int i = 0, n = player.getStarportsCount(); i < n; ++i) {
        auto starport = player.getStarportAtIndex(i);
        if (!starport) continue;
        const int capacity = game().host.production->getTotalCapacity(*starport);
        room += capacity;
        housed += capacity - game().host.production->getTotalFreeSpace(*starport);
    }
    showShare(kRow4, housed, room, UITools::getNumber(housed) + "/" + UITools::getNumber(room));
}

} // namespace starbase
