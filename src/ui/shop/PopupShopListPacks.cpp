// The resource list (the store's crystal packs, then the host's packs by resource and size) and the
// shield list of the shop's item list, with their purchases.

#include <map>
#include <variant>

#include "buildings/GameLogicResources.h"
#include "core/Game.h"
#include "core/util.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Store.h"
#include "host/UIElement.h"
#include "ui/objects/ObjectBaseFunction.h"
#include "ui/shop/PopupBuyResDialog.h"
#include "ui/shop/PopupShopList.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/Notification.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Shop = UIBuffer::BufferShopTypeRecord;
using Const = UIBuffer::BufferNoResourcesConst;

// Keys above it are never listed.
constexpr int kLastListedKey = 10000;

// The picture of the host's six packs; another pack is drawn without one.
std::string packPicture(const std::string& name) {
    static constexpr struct {
        const char* pack;
        const char* picture;
    } kPictures[] = {{"titan10", "icon_shop_titan100.png"},       {"titan50", "icon_shop_titan100000.png"},
                     {"titan100", "icon_shop_titan1000000.png"},  {"energy10", "icon_shop_energy100.png"},
                     {"energy50", "icon_shop_energy10000.png"},   {"energy100", "icon_shop_energy1000000.png"}};
    // The match is on the full name, so "titan10" does not also catch "titan100".
    for (const auto& p : kPictures)
        if (name == p.pack) return p.picture;
    // The empty string tells createResourcesPackItem to skip loading an icon.
    return "";
}

// Gives a reference in every case: a category missing from the buffer, or one whose pricelist is
// null, yields the shared empty vector, so callers can loop over it or take its size without a
// check.
const std::vector<UIBuffer::PriceItem>& priceList(int category) {
    static const std::vector<UIBuffer::PriceItem> none;
    const auto& info = UIBuffer::load().BufferShopType.info;
    auto it = info.find(category);
    return it != info.end() && it->second.pricelist ? *it->second.pricelist : none;
}

// A path the card does not have is skipped silently, so callers need not know which blocks the
// card was built with.
void changeText(const host::UIElementPtr& item, const std::string& path, const std::string& text) {
    if (auto t = item->getChildByPath(path)) t->text().change(text);
}

// Counts as full at or above capacity, so an amount that overshoots the limit is full too, and so
// is a resource whose capacity and amount are both 0.
bool storageFull(int resource) {
    auto& player = *game().host.player;
    return player.getResource(resource) >= player.getResourceCapacity(resource);
}

} // namespace

// Cards are numbered from 1 without gaps, crystal packs first, and the last number is returned as
// the card count. Host packs are also noted in mResArray with their card number; updateScrollElems
// and shiftScroll rely on that list being in card order.
int PopupShopList::fillResources() {
    auto& store = *game().host.store;
    // one slot per resource and pack size, the later index winning; the map keeps them in key order
    std::map<int, std::string> slots;
    const int n = store.getShopItemsCount();
    for (int index = 0; index < n; ++index) {
        std::string name = store.getShopItemName(index);
        // The key sorts by resource first and size second: type 2 with size 50 gives 2050, ahead
        // of type 3 with size 10 at 3010. This holds while sizes stay below 1000. std::move only
        // casts here; the string is emptied by the assignment itself, after the key has been
        // worked out from it.
        slots[store.getShopItemResourceType(name) * 1000 + store.getShopItemResourcePackSize(name)] = std::move(name);
    }
    int count = 0;
    for (const auto& item : priceList(Shop::stResources))
        if (const auto* p = std::get_if<PurchaseItem::Item>(&item)) createResourcesStoreItem(++count, *p);
    mResArray.clear();
    for (const auto& [key, name] : slots) {
        // The map runs in ascending order, so the first key past the limit ends the listing; a key
        // of exactly 10000 is still listed.
        if (key > kLastListedKey) break;
        // Skipped before the count goes up, so an antimatter pack leaves no gap in the card
        // numbers.
        if (store.getShopItemResourceType(name) == resources::rtAntimatter) continue;
        createResourcesPackItem(++count, name);
        mResArray.push_back({name, count});
    }
    return count;
}

// The item's number picks the picture, so item 3 shows icon_shop_crystalls3.png. The price is
// shown as the store's own text, while the amount is formatted here.
void PopupShopList::createResourcesStoreItem(int number, int item) {
    auto& store = *game().host.store;
    const std::string name = store.getPurchaseItemName(item);
    Card c;
    c.titleText = store.getInAppPurchaseTitle(name);
    c.iconName = "icon_shop_crystalls" + std::to_string(item) + ".png";
    IconsManager::load(IconOwner, c.iconName, IconsManager::IconType::RESOURCE);
    c.rightInfo = InfoBlock{UITools::getString("AMOUNT") + ":", std::nullopt,
                            UITools::getNumber(store.getInAppPurchaseAmount(name))};
    c.costTypeIcon = "icon_money.png";
    c.costValue = store.getInAppPurchasePrice(name);
    createItem(number, c);
    // The name is captured by value because the click comes long after this local is gone.
    ButtonCallback[cardPath(number)] = [buy = action(&PopupShopList::resourcesItemCallback), name] { buy(name); };
}

void PopupShopList::createResourcesPackItem(int number, const std::string& name) {
    auto& store = *game().host.store;
    Card c;
    // The text key comes from the pack name: "titan10" looks up "TITAN10_NAME".
    c.titleText = UITools::getString(util::toUpper(name) + "_NAME");
    c.iconName = packPicture(name);
    if (!c.iconName.empty()) IconsManager::load(IconOwner, c.iconName, IconsManager::IconType::RESOURCE);
    c.isDisabled = storageFull(store.getShopItemResourceType(name));
    c.warningMessage = UITools::getString("ALL_STORAGES_ARE_FULL");
    // built whole even when disabled, so the card can come back once the storage has room
    c.rightInfo = InfoBlock{UITools::getString("AMOUNT") + ":", std::nullopt,
                            UITools::getNumber(store.getShopItemResourceCount(name))};
    c.costTypeIcon = "icon_crystal.png";
    c.costValue = UITools::getNumber(store.getShopItemCrystalCost(name));
    createItem(number, c);
    ButtonCallback[cardPath(number)] = [buy = action(&PopupShopList::resourcesItemCallback), name] { buy(name); };
}

// Sorts a click into five outcomes. A pack that can be bought goes straight to the store if it is
// an in-app purchase, otherwise through a yes/no dialog. One that cannot be bought gives a
// notification if it is in-app, the not-enough-resources popup if crystals are short, and a
// notification in the remaining case.
void PopupShopList::resourcesItemCallback(const std::string& key) {
    auto& store = *game().host.store;
    const bool inApp = store.isShopItemInAppPurchase(key);
    if (store.canBuyResource(key)) {
        if (inApp) {
            store.buyResource(key); // the crystals come with onBuyCrystals
            return;
        }
        auto& dialog = UIBuffer::load().BufferYesNoDialog;
        // The dialog record is shared, so its text parameters and both callbacks are set afresh
        // before the popup opens; otherwise those of an earlier question could show up in this
        // one.
        dialog.textParam.clear();
        dialog.yesCallback = [buy = action(&PopupShopList::resourcesItemPurchase), key] { buy(key); };
        dialog.noCallback = nullptr;
        game().host.pages->showPopupFromScript(PopupBuyResDialog::id, ScreenLayer::Popup, true);
        return;
    }
    if (inApp) {
        Notification::add(0);
        return;
    }
    const long long price = store.getShopItemCrystalCost(key);
    const long long crystals = game().host.player->getCrystals();
    // The popup is given the shortfall, not the price: a pack costing 500 with 320 crystals in
    // hand asks for 180.
    if (crystals < price) {
        // Buy brings this list back on top at its crystal packs
        ObjectBaseFunction::showNoResources(Const::resTypeCrystal, price - crystals, Const::actTypeBuyResources,
                                            [shift = action(&PopupShopList::shiftScroll)] { shift(Const::resTypeCrystal); },
                                            false);
        return;
    }
    // Reached when the store refuses the pack although the crystals cover its price.
    Notification::add(0);
}

// Runs once the dialog is confirmed. The purchase comes first, so that the counters and the
// resource buildings are refreshed from the new amounts.
void PopupShopList::resourcesItemPurchase(const std::string& key) {
    game().host.store->buyResource(key);
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::instant,
                                          .crystals = GUICallbackCenter::Counter::instant});
    GameLogic::updateAllResourcesBuildings();
}

// Brings the host packs' cards up to date in place, without rebuilding the list. Crystal packs are
// not in mResArray and are left alone, as storage does not limit them here.
void PopupShopList::updateScrollElems() {
    auto& store = *game().host.store;
    for (const auto& listed : mResArray) {
        auto item = card(listed.card);
        // A listed pack whose card is not there at the moment is passed over.
        if (!item) continue;
        const bool full = storageFull(store.getShopItemResourceType(listed.name));
        if (full) {
            item->getChild("WarningText")->text().change(UITools::getString("ALL_STORAGES_ARE_FULL"));
        } else {
            // Cost and amount are written again before the card is enabled, so a card coming back
            // from the full state shows current values.
            changeText(item, "CostAlignCon.Text", UITools::getNumber(store.getShopItemCrystalCost(listed.name)));
            changeText(item, "RightInfoCon.ValueText",
                                         UITools::getNumber(store.getShopItemResourceCount(listed.name)));
        }
        setCardDisabled(item, full);
    }
}

// Scrolls to the first pack of the given resource, or to the start for crystals. The position is
// counted in card steps: with 6 entries in the price list and 3 packs of earlier resources, it is
// 9 steps. If no pack matches, the loop runs out and the position lies behind the last pack.
void PopupShopList::shiftScroll(int resourcesType) {
    double position = 0;
    if (resourcesType != Const::resTypeCrystal) {
        auto& store = *game().host.store;
        position = static_cast<double>(priceList(Shop::stResources).size()) * CardStep;
        for (const auto& listed : mResArray) {
            // The popup's resource numbers are one higher than the store's, so a resourcesType of
            // 3 looks for store type 2.
            if (store.getShopItemResourceType(listed.name) == resourcesType - 1) break;
            position += CardStep;
        }
    }
    UITools::setScrollPosition(mRootElement, ScrollerPath, {position, 0});
    // The slider takes its percentage from the scroller, so the scroll position has to be set
    // first. A list without a slider skips this.
    if (mRootElement->getChildByPath(SliderPath))
        UITools::setSliderPercent(mRootElement, SliderPath, UITools::getScrollPercent(mRootElement, ScrollerPath));
}

// --- shields ---------------------------------------------------------------------------------------

int PopupShopList::fillProtection() {
    int count = 0;
    // Entries that are not shields are skipped without using up a card number.
    for (const auto& item : priceList(Shop::stProtection))
        if (const auto* s = std::get_if<Shield::Type>(&item)) createProtectionItem(++count, *s);
    return count;
}

void PopupShopList::createProtectionItem(int number, int shield) {
    auto& h = game().host;
    const std::string name = h.store->getTypeName(shield);
    const double recharge = h.store->getInfo_shieldReloadDays(shield);
    const int price = h.store->getInfo_shieldCrystalCost(shield);
    Card c;
    // An active shield blocks every shield card, and the message tells whether it is this one or
    // another. The recharge time is looked at only when no shield is active.
    if (h.player->isShieldActive()) {
        c.isDisabled = true;
        c.warningMessage = UITools::getString(h.player->getShieldType() == shield ? "SHOP_SHIELD_ACTIVATE"
                                                                                  : "SHOP_ANOTHER_SHIELD_ACTIVATE");
    } else if (h.store->getShieldReloadTime(shield) > 0) {
        c.isDisabled = true;
        c.warningMessage = UITools::getString("SHOP_SHIELD_RECHARGING");
    }
    c.titleText = UITools::getString("SHIELD_" + util::toUpper(name), true);
    c.iconName = "icon_headquarters_" + std::to_string(h.player->getHeadquartersLevel()) + ".png";
    c.iconScale = 0.8;
    c.addIconName = "icon_shield_" + name + ".png";
    IconsManager::load(IconOwner, c.iconName, IconsManager::IconType::BUILDING);
    IconsManager::load(IconOwner, *c.addIconName, IconsManager::IconType::BUILDING);
    // Unlike a full resource pack, a disabled shield card is built without its recharge time and
    // cost.
    if (!c.isDisabled) {
        c.leftInfo = InfoBlock{UITools::getString("RECHARGE") + ":", "icon_time.png",
                               UITools::getTimeStringWithLetterOnlyMax(recharge)};
        c.costTypeIcon = "icon_crystal.png";
        c.costValue = UITools::getNumber(price);
    }
    createItem(number, c);
    ButtonCallback[cardPath(number)] = [buy = action(&PopupShopList::protectionItemCallback), shield] { buy(shield); };
}

// On success the shield is bought without a confirming dialog. On refusal, missing crystals lead
// to the not-enough-resources popup, and any other reason to a notification.
void PopupShopList::protectionItemCallback(int shield) {
    auto& h = game().host;
    if (h.store->canPurchase(shield)) {
        h.store->purchase(shield);
        // The popup closes before the counters are told; after this point nothing of the popup
        // itself is used.
        close();
        GUICallbackCenter::onCountersChanged({.crystals = GUICallbackCenter::Counter::instant, .shield = true});
        return;
    }
    const long long price = h.store->getInfo_shieldCrystalCost(shield);
    const long long crystals = h.player->getCrystals();
    if (crystals < price) {
        // No callback for the way back is passed here, unlike in the resource list.
        ObjectBaseFunction::showNoResources(Const::resTypeCrystal, price - crystals, Const::actTypeBuyProtection);
        return;
    }
    Notification::add(0);
}

} // namespace starbase
