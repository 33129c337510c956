#pragma once
// Store service: the host's resource packs priced in crystals, the crystal packs sold for real money
// through the platform store, and the shields with their recharge.

#include <string>

namespace starbase {

namespace host {

class Store {
public:
    virtual ~Store() = default;

    // --- resource packs, by index 0 to n - 1; a pack's name is the key of its figures ------------
    virtual int getShopItemsCount() = 0;
    virtual std::string getShopItemName(int index) = 0;
    virtual int getShopItemResourceType(const std::string& name) = 0; // a resources::Type
    virtual int getShopItemResourcePackSize(const std::string& name) = 0; // orders the packs of a resource
    virtual int getShopItemResourceCount(const std::string& name) = 0;    // what the pack gives
    virtual int getShopItemCrystalCost(const std::string& name) = 0;

    // --- store items (a PurchaseItem::Item's name) -------------------------------------------------
    virtual std::string getPurchaseItemName(int item) = 0;
    virtual int getInAppPurchaseAmount(const std::string& name) = 0;          // crystals given
    virtual std::string getInAppPurchaseTitle(const std::string& name) = 0;
    virtual std::string getInAppPurchasePrice(const std::string& name) = 0;   // in the store's own format

    // --- a purchase by its key: a pack's or a store item's name ------------------------------------
    virtual bool isShopItemInAppPurchase(const std::string& key) = 0;
    virtual bool canBuyResource(const std::string& key) = 0;
    // A pack: crystals taken and the resource added before it returns. A store item: the purchase
    // starts; the crystals come later with the game event onBuyCrystals.
    virtual void buyResource(const std::string& key) = 0;

    // --- shields (a Shield::Type) --------------------------------------------------------------------
    virtual std::string getTypeName(int shield) = 0;
    virtual double getInfo_shieldReloadDays(int shield) = 0; // the screens show it as seconds
    virtual int getInfo_shieldCrystalCost(int shield) = 0;
    virtual double getShieldReloadTime(int shield) = 0; // seconds before the type may be bought again
    virtual bool canPurchase(int shield) = 0;
    virtual void purchase(int shield) = 0; // the crystals taken and the shield started
};

} // namespace host

} // namespace starbase
