/*
 * Decides whether a building may start its next level and answers the player when it may not.
 * upgradeBuilding tests the content download, the level limits, the star port's own work, the
 * price and a free drone in that order, and the first test that fails ends the call. Some refusals
 * open a popup whose callback carries on later: Buy goes to the shop, Yes queues the upgrade. What
 * those popups need is put into the shared UIBuffer, so it is filled before the popup is opened.
 */
#include "ui/objects/ObjectBaseFunction.h"

#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "host/BuildingTable.h"
#include "host/GameTables.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordUpgrade.h"
#include "ui/objects/PopupAddBuildingQueue.h"
#include "ui/shop/PopupNoResources.h"
#include "ui/shop/PopupShopListClon.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/DownloadManager.h"
#include "uikit/Notification.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace ObjectBaseFunction {

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

UIBuffer::State& buffer() { return UIBuffer::load(); }

using UITools::openPopup;

// Buy leads to the resources of the second shop list, once the popup has gone.
void openResourcesShop() {
    // Steps still waiting are cleared first, so that none of them comes ahead of the shop. The
    // list type is set inside the step, just before the popup opens.
    PopupAnimManager::Queue::clearAllSteps();
    PopupAnimManager::Queue::addStep([] {
        buffer().BufferShopType.currentClonType = UIBuffer::BufferShopTypeRecord::stResources;
        openPopup(PopupShopListClon::id);
    });
}

// The Yes of the queue offer. It holds the building weakly: a confirmation left over from a building
// that has gone does nothing.
void queueUpgrade(const std::weak_ptr<BaseBuilding>& weak) {
    auto building = weak.lock();
    auto record = building ? building->getAPI() : nullptr;
    // Asked again at the moment of the Yes, since the building may have changed while the offer
    // stood open.
    if (!record || !record->upgrade().canQueueUpgrade()) return;
    record->upgrade().queueUpgrade();
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::instant,
                                          .crystals = GUICallbackCenter::Counter::instant});
    PopupAnimManager::hideAll();
}

void offerQueueOrToast(const std::shared_ptr<BaseBuilding>& building) {
    if (game().host.player->hasFreeBuildingQueueSlots()) {
        buffer().BufferYesNoDialog.yesCallback = [weak = std::weak_ptr<BaseBuilding>(building)] { queueUpgrade(weak); };
        openPopup(PopupAddBuildingQueue::id);
        return;
    }
    Notification::add(Notification::Enum::nAllDronesAreBusy);
}

} // namespace

void showNoResources(int resourcesType, long long shortfall, int actionType) {
    showNoResources(resourcesType, shortfall, actionType, openResourcesShop, true);
}

void showNoResources(int resourcesType, long long shortfall, int actionType, std::function<void()> buyCallback,
                     bool hideWithoutShift) {
    auto& record = buffer().BufferNoResources;
    record.buyCallback = std::move(buyCallback);
    record.resourcesType = resourcesType;
    record.resourcesCount = shortfall;
    record.actionType = actionType;
    record.hideWithoutShift = hideWithoutShift;
    openPopup(PopupNoResources::id);
}

void upgradeSelectedBuilding(bool hideAllOnSuccess) {
    auto selected = buffer().BufferGameObjects.SelectedGameObject.lock();
    auto building = std::dynamic_pointer_cast<BaseBuilding>(selected);
    if (!building) return;
    // upgradeBuilding stands first so that it runs whatever the flag says. After a refusal nothing
    // is hidden, which keeps a popup it has just opened on screen.
    if (upgradeBuilding(building) && hideAllOnSuccess) PopupAnimManager::hideAll();
}

bool upgradeBuilding(const std::shared_ptr<BaseBuilding>& building) {
    auto record = building ? building->getAPI() : nullptr;
    if (!record) return false;
    const std::string type = building->getType();
    const int level = building->getLevel();
    if (DownloadManager::checkBuildingResources(type, level + 1)) return false;

    const auto* info = buffer().BufferObjectType.find(type);
    if (!info || !info->id) return false;
    const int bt = *info->id;
    auto& h = game().host;
    auto& player = *h.player;
    // At the top level there is no next one: level 5 of 5 is refused. This and the headquarters
    // test below refuse without a message.
    if (h.building->getInfo_maxLevel(bt) <= level) return false;
    if (player.getHeadquartersLevel() < h.building->getInfo_hqMinLevel(bt, level)) return false;
    // a starport building a starship or training troops waits; neither refusal shows anything
    if (bt == Building::btStarPort && (game().host.production->isAnyShipUpgrading(*record) || game().host.production->hasProduction(*record)))
        return false;

    const int resource = h.building->getInfo_upgradeCostResource(bt, level);
    const long long price = player.getBuildingUpgradeCost(bt, level);
    const long long stock = player.getResource(resource);
    if (stock < price) {
        // The popup counts resource kinds one higher than the building table, hence the + 1. A
        // price of 1000 with 400 in stock reports 600 missing.
        showNoResources(resource + 1, price - stock, Const::actTypeCreateBuilding);
        return false;
    }
    if (!player.hasFreeDronsWithAdvisor()) {
        // The price is known to be covered by now, so only a free drone is lacking. An offer to
        // queue still counts as a refusal, whatever the player answers later.
        offerQueueOrToast(building);
        return false;
    }
    // the start is reported as handed over even when the host then allows neither start nor queue
    building->doUpgrade();
    return true;
}

} // namespace ObjectBaseFunction

} // namespace starbase
