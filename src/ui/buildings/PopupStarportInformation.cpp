/*
 * Shows how many starships the starport has and how many troops it houses, and keeps both rows
 * current through two listeners in the callback hub. The same update methods fill the rows at
 * first show and answer the events, so both paths give the same figures. The listeners are bound
 * to this popup, so afterShowPopup and onDestroy have to stay a matching pair.
 */
#include "ui/buildings/PopupStarportInformation.h"

#include <string>

#include "core/Game.h"
#include "host/BuildingFigures.h"
#include "host/BuildingTable.h"
#include "host/ObjectRecord.h"
#include "host/Production.h"
#include "host/StarportTable.h"
#include "ui/buildings/InformationPopupCreator.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UITools.h"

namespace starbase {

namespace IPC = InformationPopupCreator;

namespace {
// Registering and unregistering must use this same key, or the troop listener would outlive the
// popup.
const CallbackKey kTroopsKey{"PopupStarportInformation.updateTroopInfo"};
// With nothing selected the troops row reads 0/10.
constexpr int kRoomWithoutSelection = 10;

std::string ofText(int part, int whole) { return std::to_string(part) + "/" + std::to_string(whole); }
} // namespace

const BuildingInformationPopup::Member PopupStarportInformation::Row{
    .id = id,
    .type = Building::btStarPort,
    .typeName = "star_port",
    .rootName = "PopupStarportInfo",
    .headerKey = "STARPORT_INFO_HEADER",
    .headerLevelTag = "&level",
    .descriptionKey = "STARPORT_INFO_DESCRIPTION",
    .nameKey = "STAR_PORT",
};

void PopupStarportInformation::showFurtherRows() {
    // Upgrade mode leaves these rows to the base class and returns before the starport's own
    // figures are drawn.
    if (mIsUpgrade) {
        BuildingInformationPopup::showFurtherRows();
        return;
    }
    showRowLook(IPC::Row2, {"icon_starships.png", "STARSHIPS", UITools::Color::BarBlues});
    updateStarshipInfo();
    showRowLook(IPC::Row3, {"icon_soldiers.png", "TROOPS", UITools::Color::BarBlue});
    updateTroopInfo();
}

void PopupStarportInformation::afterShowPopup() {
    auto& hub = game().state<GUICallbackCenter::State>();
    // Dropping the key first keeps a repeated show from leaving a second troop listener behind.
    hub.productionTroopCompeteCallback.unRegister(kTroopsKey);
    hub.productionTroopCompeteCallback.registerCallback(kTroopsKey, action(&PopupStarportInformation::updateTroopInfo));
    // This callback is a single slot without a key: assigning it replaces what it held.
    hub.upgradeStarshipCompleteCallback = action(&PopupStarportInformation::updateStarshipInfo);
}

void PopupStarportInformation::onDestroy() {
    auto& hub = game().state<GUICallbackCenter::State>();
    // The listeners go before the base class tears the popup down, so no event can reach a popup
    // that is already gone.
    hub.productionTroopCompeteCallback.unRegister(kTroopsKey);
    hub.upgradeStarshipCompleteCallback.reset();
    BuildingInformationPopup::onDestroy();
}

void PopupStarportInformation::updateInfo() {
    updateStarshipInfo();
    updateTroopInfo();
}

void PopupStarportInformation::updateStarshipInfo() {
    auto& h = game().host;
    auto record = selectedRecord();
    // Without a selected record the count is zero, while the allowed number still comes from the
    // table.
    const int owned = record ? game().host.production->getNumShips(*record) : 0;
    // what a fully upgraded starport may have, whatever this one's level
    const int allowed = h.starportTable->getInfo_shipsMaxCount(h.building->getInfo_maxLevel(Building::btStarPort));
    showShare(IPC::Row2, owned, allowed, ofText(owned, allowed));
}

void PopupStarportInformation::updateTroopInfo() {
    auto record = selectedRecord();
    const int room = record ? game().host.production->getTotalCapacity(*record) : kRoomWithoutSelection;
    // The housed troops are what the free space leaves of the capacity: a capacity of 40 with 15
    // free gives 25/40.
    const int housed = record ? room - game().host.production->getTotalFreeSpace(*record) : 0;
    showShare(IPC::Row3, housed, room, ofText(housed, room));
}

} // namespace starbase
