// What the action bar's buttons do: open the type's popups, finish running work for crystals, boost a
// mine, collect, remove debris, sell a decoration, cancel after a confirmation and select a row of
// walls. Finish now and boost spend crystals at once; only cancel asks first.

#include <memory>
#include <string>

#include "buildings/base_building.h"
#include "buildings/mine/base_mine.h"
#include "core/Game.h"
#include "core/log.h"
#include "host/MineBoostHelper.h"
#include "host/ObjectRecord.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Production.h"
#include "host/RecordRemoval.h"
#include "host/RecordResearch.h"
#include "host/RecordStock.h"
#include "host/RecordUpgrade.h"
#include "ui/objects/BuildingInfoUI.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/objects/ObjectBaseUI.h"
#include "ui/objects/ObjectTypes.h"
#include "ui/objects/PopupCancelDialog.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace ObjectBaseUI {

namespace {

using Const = UIBuffer::BufferNoResourcesConst;

// Null for a greyed button, for a target that is a text, and for an object destroyed since the bar
// was built. The pointer returned keeps the object alive while the action runs, so each action
// resolves its target once and holds on to the result.
BaseObjectPtr objectOf(const Target& target) {
    const auto* weak = std::get_if<std::weak_ptr<BaseObject>>(&target);
    return weak ? weak->lock() : nullptr;
}

// Null as well for a map object that is not a BaseBuilding, so the callers need one check for both
// cases.
std::shared_ptr<BaseBuilding> buildingOf(const Target& target) {
    return std::dynamic_pointer_cast<BaseBuilding>(objectOf(target));
}

int crystals() { return game().host.player->getCrystals(); }

// A price the player cannot pay in crystals opens the shortfall; one the host refuses shows nothing.
void crystalsShort(int price, int actionType) {
    // With a price of 120 and 80 crystals the popup is told 40; with 120 or more nothing opens.
    if (crystals() < price) ObjectBaseFunction::showNoResources(Const::resTypeCrystal, price - crystals(), actionType);
}

// The crystals counter is refreshed at each call. The drones follow only for a finished building
// or starship upgrade; training, research and a boost pass false.
void refreshCrystals(bool drons) {
    GUICallbackCenter::onCountersChanged({.crystals = GUICallbackCenter::Counter::rolled, .drones = drons});
}

void openPopup(const Target& path, bool upgradeMode) {
    const auto* id = std::get_if<std::string>(&path);
    // Only a target holding a screen identifier opens a popup; an empty one or an object ends
    // here.
    if (!id) return;
    // Written at each opening, false included, so that an upgrade opening does not leave its mode
    // behind for the next info popup. It has to be set before the popup is shown.
    UIBuffer::load().BufferIsUpgradeInfo = upgradeMode;
    game().host.pages->showPopupFromScript(*id, ScreenLayer::Popup, true);
}

void finishUpgrade(host::ObjectAPI& record) {
    // The host decides whether the finish goes through. The price is asked only after a refusal,
    // to work out the shortfall.
    if (record.upgrade().canFinishUpgrade()) {
        record.upgrade().finishUpgrade();
        refreshCrystals(true);
        return;
    }
    crystalsShort(record.upgrade().getNumCrystalsForFinishUpgrade(), Const::actTypeUpgradeBuilding);
}

// A starship and the troop training are finished in one press, each on its own terms.
void finishStarport(host::ObjectAPI& record) {
    if (game().host.production->isAnyShipUpgrading(record)) {
        const int ship = game().host.production->getUpgradingShipIndex(record);
        if (game().host.production->canFinishShipUpgrade(record, ship)) {
            game().host.production->finishShipUpgrade(record, ship);
            refreshCrystals(true);
        } else {
            crystalsShort(game().host.production->getNumCrystalsForFinishShipUpgrade(record, ship), Const::actTypeUpgradeStarship);
        }
    }
    // Tested on its own, not as an else, and after the ship, so the shortfall counts the crystals
    // left. With 100 crystals, a ship at 70 and training at 50, the ship is finished and the
    // training reports 20 missing.
    if (game().host.production->hasProduction(record)) {
        if (game().host.production->canFinishProduction(record)) {
            game().host.production->finishProduction(record);
            refreshCrystals(false);
        } else {
            crystalsShort(game().host.production->getNumCrystalsForFinishProduction(record), Const::actTypeHireUnits);
        }
    }
}

// The host reports no event for a research finished early: the row follows at once.
void finishResearch(host::ObjectAPI& record) {
    if (record.research().canFinishUnitUpgrade()) {
        record.research().finishUnitUpgrade();
        refreshCrystals(false);
        if (auto b = bar()) b->rebuildRow();
        return;
    }
    crystalsShort(record.research().getNumCrystalsForFinishUnitUpgrade(), Const::actTypeUpgradeBuilding);
}

} // namespace

void openPopupWithPath(const Target& path) { openPopup(path, false); }
void openUpgradePopupWithPath(const Target& path) { openPopup(path, true); }

void finishNowAction(const Target& target) {
    auto object = objectOf(target);
    auto record = object ? object->getAPI() : nullptr;
    if (!record || object->isGarbage()) return;
    // The building's own upgrade comes first and ends the press: a starport being upgraded does
    // not have its ships or training finished by the same click.
    if (record->upgrade().isUpgrading()) {
        finishUpgrade(*record);
        return;
    }
    const std::string type = object->getType();
    if (type == object_types::StarPort) finishStarport(*record);
    else if (object_types::isResearchBuilding(type) && record->research().isUnitUpgrading()) finishResearch(*record);
}

void boostAction(const Target& target) {
    auto building = buildingOf(target);
    auto record = building ? building->getAPI() : nullptr;
    // Only the titan mine and the energy generator pass; the antimatter generator stops here.
    if (!record || !object_types::isBoostableMine(building->getType())) return;
    if (record->stock().canBoost()) {
        record->stock().boost();
        refreshCrystals(false);
        // Builds the bar again, because the row on screen was made for the mine before its boost.
        show();
        return;
    }
    const auto* info = UIBuffer::load().BufferObjectType.find(building->getType());
    // The price is looked up by the type's id, so a type missing from the table, or listed without
    // an id, shows no shortfall.
    if (!info || !info->id) return;
    crystalsShort(game().host.mineBoost->getInfo_crystalCost(*info->id, building->getLevel()), Const::actTypeBuyBoost);
}

void collectResources(const Target& target) {
    auto mine = std::dynamic_pointer_cast<BaseMine>(objectOf(target));
    if (!mine) return;
    // Taken before the refresh, so that the collect button is set from what the mine holds
    // afterwards.
    mine->takeResources();
    if (auto b = bar()) b->refreshCollect(*mine);
}

void removeGarbage(const Target& target) {
    auto building = buildingOf(target);
    auto record = building ? building->getAPI() : nullptr;
    if (!record) return;
    // Debris the host refuses to remove is explained here, busy drones before missing resources;
    // if neither is the cause, nothing is shown. Other buildings, and debris that can be removed,
    // go straight to doRemove.
    if (building->isGarbage() && !record->removal().canRemove()) {
        auto& player = *game().host.player;
        if (!player.hasFreeDronsWithAdvisor()) {
            Notification::add(Notification::Enum::nAllDronesAreBusy);
            return;
        }
        const int resource = record->stock().getResourceType();
        const int price = record->removal().getResourceCount();
        const int stock = player.getResource(resource);
        // The popup's resource numbers run one above the host's: energy, 1 for the host, is passed
        // as 2. With a price of 500 and a stock of 350 the shortfall is 150.
        if (stock < price) ObjectBaseFunction::showNoResources(resource + 1, price - stock, Const::actTypeRemoveGarbage);
        return;
    }
    building->doRemove();
}

void sellDecoration(const Target& target) {
    auto object = objectOf(target);
    auto record = object ? object->getAPI() : nullptr;
    if (!record) return;
    print("ObjectBaseUI.sellDecoration, type = " + object->getType());
    if (object->isDecoration() && !record->removal().canSell()) return;
    record->removal().sell();
}

void cancelActionRequest(const Target& target) {
    auto object = objectOf(target);
    if (!object) return;
    // Kept in the shared state until the next confirmation: a Yes for an object that has gone does nothing.
    UIBuffer::load().BufferYesNoDialog.yesCallback = [weak = std::weak_ptr<BaseObject>(object)] {
        if (auto o = weak.lock()) cancelAction(o);
    };
    // Opened only once the callback is stored, because the popup takes its Yes from that shared
    // slot when the button is pressed.
    game().host.pages->showPopupFromScript(PopupCancelDialog::id, ScreenLayer::Popup, true);
}

void cancelAction(const BaseObjectPtr& object) {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
    if (!building) return;
    BuildingInfoUI::remove(*building);
    building->doCancel();
    // All three counters are refreshed, since nothing here asks which of them the cancel has
    // changed.
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::rolled,
                                          .crystals = GUICallbackCenter::Counter::rolled,
                                          .drones = true});
}

void selectRow(const Target& target) {
    if (auto building = buildingOf(target)) building->selectRow();
}

void wallExtend(const Target& target) {
    // Needs no building: onExtend is called on the base object, so the cast made for selectRow is
    // left out.
    if (auto object = objectOf(target)) object->onExtend();
}

// A real function rather than a null pointer, so that the kinds using it have an action that can
// be called.
void noAction(const Target&) {}

} // namespace ObjectBaseUI

} // namespace starbase
