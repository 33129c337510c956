#pragma once
// The store in the simulated host: resource packs priced in crystals, crystal packs sold for real money
// and the shields, from the data tables (a copy a test or scenario may change). A pack is bought at once;
// a store purchase waits until the test or scenario completes it, which adds its crystals and reports
// onBuyCrystals. A refusal switch makes the host refuse every purchase.

#include <deque>
#include <string>
#include <vector>

#include "host/Store.h"
#include "sim/ByName.h"

using namespace starbase;

namespace sim {

class SimHost;

struct SimPack {
    std::string name;
    int resource = 0;
    int packSize = 0;
    int count = 0;
    int crystalCost = 0;
};

struct SimStoreItem {
    std::string name;
    std::string title;
    int amount = 0;
    std::string price;
};

struct SimShield {
    std::string name;
    double reload = 0;   // seconds
    int crystalCost = 0;
    double duration = 0; // seconds
};

class SimStore : public host::Store {
public:
    explicit SimStore(SimHost& h);

    int getShopItemsCount() override;
    std::string getShopItemName(int index) override;
    int getShopItemResourceType(const std::string& name) override;
    int getShopItemResourcePackSize(const std::string& name) override;
    int getShopItemResourceCount(const std::string& name) override;
    int getShopItemCrystalCost(const std::string& name) override;
    std::string getPurchaseItemName(int item) override;
    int getInAppPurchaseAmount(const std::string& name) override;
    std::string getInAppPurchaseTitle(const std::string& name) override;
    std::string getInAppPurchasePrice(const std::string& name) override;
    bool isShopItemInAppPurchase(const std::string& key) override;
    bool canBuyResource(const std::string& key) override;
    void buyResource(const std::string& key) override;
    std::string getTypeName(int shield) override;
    double getInfo_shieldReloadDays(int shield) override;
    int getInfo_shieldCrystalCost(int shield) override;
    double getShieldReloadTime(int shield) override;
    bool canPurchase(int shield) override;
    void purchase(int shield) override;

    // The oldest store purchase started ends: its crystals are added and the host reports onBuyCrystals.
    // False when none waits.
    bool completeStorePurchase();
    const std::deque<std::string>& pendingStorePurchases() const { return pending_; }
    // The scene ended: a purchase it started and the store never completed ends with it.
    void sceneEnded() { pending_.clear(); }

    std::vector<SimPack> packs;
    std::vector<SimStoreItem> storeItems; // by PurchaseItem::Item
    std::vector<SimShield> shields;       // by Shield::Type
    double shieldReload[3] = {0, 0, 0};   // seconds left before each type may be bought again
    bool refuses = false;                 // every purchase refused

private:
    const SimPack* pack(const std::string& name, const char* what);
    const SimStoreItem* storeItem(const std::string& name);
    const SimShield* shield(int type, const char* what);

    SimHost& h_;
    std::deque<std::string> pending_;
    ByName<SimPack> packsByName_;
    ByName<SimStoreItem> storeItemsByName_;
};

} // namespace sim
