/*
 * Answers the shop's questions from rows parsed out of the game tables and carries out purchases
 * on the crystals, stocks and shield in SimState. Lookups by name or number come first: an unknown
 * pack, item number or shield type is journalled and answered with 0, false or an empty string. A
 * name found among the store items marks a real-money purchase, which waits in pending_ until
 * completeStorePurchase credits it; other names are taken as packs and paid in crystals on the
 * spot. Shields go through canPurchase and then purchase, which share the reload times.
 */
#include "sim/SimStore.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/exports.h"
#include "game/gameapi_event_handler.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimHost.h"
#include "sim/SimPlayer.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

extern const std::string_view kGameTablesJson;

SimStore::SimStore(SimHost& h) : h_(h) {
    // parse throws on malformed text and at() on a missing key, so a broken table stops the
    // construction instead of leaving half-filled lists.
    const auto j = nlohmann::json::parse(kGameTablesJson);
    for (const auto& p : j.at("packs"))
        packs.push_back({p.at("name"), p.at("resource"), p.at("packSize"), p.at("count"), p.at("crystalCost")});
    for (const auto& s : j.at("storeItems")) storeItems.push_back({s.at("name"), s.at("title"), s.at("amount"), s.at("price")});
    // The order of the rows matters: a shield's position is its type, which also indexes
    // shieldReload. Store items are likewise found by position in getPurchaseItemName.
    for (const auto& s : j.at("shields")) shields.push_back({s.at("name"), s.at("reload"), s.at("crystalCost"), s.at("duration")});
}

const SimPack* SimStore::pack(const std::string& name, const char* what) {
    if (const SimPack* p = packsByName_.find(packs, name)) return p;
    h_.journal.error(std::string("ResourcesShop.") + what + ": unknown pack " + name);
    return nullptr;
}

// An unknown name is no error here, because callers use the null answer to tell a pack from a
// store item.
const SimStoreItem* SimStore::storeItem(const std::string& name) { return storeItemsByName_.find(storeItems, name); }

// The pointer leads into shields, so it must not be kept across a change of that list's size.
const SimShield* SimStore::shield(int type, const char* what) {
    if (type >= 0 && type < static_cast<int>(shields.size())) return &shields[static_cast<std::size_t>(type)];
    h_.journal.error(std::string("Shield.") + what + ": unknown type " + std::to_string(type));
    return nullptr;
}

int SimStore::getShopItemsCount() { return static_cast<int>(packs.size()); }
std::string SimStore::getShopItemName(int index) {
    if (index >= 0 && index < static_cast<int>(packs.size())) return packs[static_cast<std::size_t>(index)].name;
    h_.journal.error("ResourcesShop.getShopItemName: no pack " + std::to_string(index));
    return "";
}
int SimStore::getShopItemResourceType(const std::string& name) {
    const auto* p = pack(name, "getShopItemResourceType");
    return p ? p->resource : 0;
}
int SimStore::getShopItemResourcePackSize(const std::string& name) {
    const auto* p = pack(name, "getShopItemResourcePackSize");
    return p ? p->packSize : 0;
}
int SimStore::getShopItemResourceCount(const std::string& name) {
    const auto* p = pack(name, "getShopItemResourceCount");
    return p ? p->count : 0;
}
int SimStore::getShopItemCrystalCost(const std::string& name) {
    const auto* p = pack(name, "getShopItemCrystalCost");
    return p ? p->crystalCost : 0;
}

std::string SimStore::getPurchaseItemName(int item) {
    if (item >= 0 && item < static_cast<int>(storeItems.size())) return storeItems[static_cast<std::size_t>(item)].name;
    h_.journal.error("getPurchaseItemName: unknown item " + std::to_string(item));
    return "";
}
int SimStore::getInAppPurchaseAmount(const std::string& name) {
    const auto* s = storeItem(name);
    return s ? s->amount : 0;
}
std::string SimStore::getInAppPurchaseTitle(const std::string& name) {
    const auto* s = storeItem(name);
    return s ? s->title : "";
}
std::string SimStore::getInAppPurchasePrice(const std::string& name) {
    const auto* s = storeItem(name);
    return s ? s->price : "";
}

bool SimStore::isShopItemInAppPurchase(const std::string& key) { return storeItem(key) != nullptr; }

bool SimStore::canBuyResource(const std::string& key) {
    if (refuses) return false;
    // A store item costs real money, so neither crystals nor free capacity are asked for.
    if (storeItem(key)) return true;
    const auto* p = pack(key, "canBuyResource");
    if (!p) return false;
    // Any free room is enough, even if the pack does not fit: a stock of 4900 with a capacity of
    // 5000 passes for a pack of 1000.
    return h_.state.crystals >= p->crystalCost && h_.player.getResource(p->resource) < h_.player.getResourceCapacity(p->resource);
}

void SimStore::buyResource(const std::string& key) {
    h_.journal.call("buyResource", {key});
    if (refuses) return;
    if (storeItem(key)) {
        // Only the name is queued, and no crystals move yet. The same item bought twice waits
        // twice.
        pending_.push_back(key);
        return;
    }
    const auto* p = pack(key, "buyResource");
    if (!p || h_.state.crystals < p->crystalCost) return;
    h_.state.crystals -= p->crystalCost;
    auto& stock = h_.state.resources[static_cast<std::size_t>(p->resource)];
    // What exceeds the capacity is lost although the full price is paid: 4900 plus 1000 at a
    // capacity of 5000 ends at 5000. The sum is taken in long long, as stocks may exceed int.
    stock = std::min<long long>(stock + p->count, h_.player.getResourceCapacity(p->resource));
}

bool SimStore::completeStorePurchase() {
    if (pending_.empty()) return false;
    // The item is looked up again now, so the amount credited is the one in the table at
    // completion. If its name is gone, no crystals are added, but the purchase still leaves the
    // queue and is reported.
    const auto* s = storeItem(pending_.front());
    pending_.pop_front();
    if (s) h_.state.crystals += s->amount;
    h_.gameState.reportEvent("Handler.onBuyCrystals", [](gameapi_event_handler::Handler& handler) { handler.onBuyCrystals(); });
    return true;
}

std::string SimStore::getTypeName(int type) {
    const auto* s = shield(type, "getTypeName");
    return s ? s->name : "";
}
double SimStore::getInfo_shieldReloadDays(int type) {
    const auto* s = shield(type, "getInfo_shieldReloadDays");
    // Despite the method's name the figure is passed on unconverted, in the seconds the table
    // holds.
    return s ? s->reload : 0;
}
int SimStore::getInfo_shieldCrystalCost(int type) {
    const auto* s = shield(type, "getInfo_shieldCrystalCost");
    return s ? s->crystalCost : 0;
}
double SimStore::getShieldReloadTime(int type) {
    // The lookup serves only to check the type before it indexes shieldReload. This is the time
    // still to wait, not the full reload time of the table.
    return shield(type, "getShieldReloadTime") ? shieldReload[static_cast<std::size_t>(type)] : 0;
}
bool SimStore::canPurchase(int type) {
    const auto* s = shield(type, "canPurchase");
    // The test of s comes first because it proves the type valid for shieldReload. A running
    // shield of one type blocks the purchase of the others too.
    return s && !refuses && !h_.state.shieldActive && shieldReload[static_cast<std::size_t>(type)] <= 0 && h_.state.crystals >= s->crystalCost;
}
void SimStore::purchase(int type) {
    h_.journal.call("purchase", {type});
    if (!canPurchase(type)) return;
    const auto& s = shields[static_cast<std::size_t>(type)];
    h_.state.crystals -= s.crystalCost;
    h_.state.shieldActive = true;
    h_.state.shieldType = type;
    h_.state.shieldRemained = s.duration;
    // The reload time is set at the purchase, together with the shield's duration, not when the
    // shield ends.
    shieldReload[static_cast<std::size_t>(type)] = s.reload;
}

} // namespace sim
