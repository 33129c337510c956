/*
 * Carries the shop's new marks and the sound switches between the running game and the stored
 * profile. The new lists in the UI buffer are the shared state: Load fills them through markNew,
 * and Save reads them back to tell which available kinds have been seen. Availability is not taken
 * from the profile alone but worked out from the current headquarters level. Load therefore needs
 * the player's level and the shop's price lists to be in place first.
 */
#include "ui/pages/Profile.h"

#include <algorithm>

#include "core/Game.h"
#include "core/log.h"
#include "host/BuildingTable.h"
#include "host/Localization.h"
#include "host/Player.h"
#include "host/PlistElem.h"
#include "host/Sound.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/UIBuffer.h"

namespace starbase {

namespace Profile {

namespace {

using Shop = UIBuffer::BufferShopTypeRecord;
constexpr int kBuildingCategories[] = {Shop::stCivilBuildings, Shop::stMilitaryBuildings, Shop::stDefenseBuildings};
constexpr int kVolumeOn = 100;

// Price list items can hold other things than names; those are passed over. A category without a
// list holds no kind.
bool inPriceList(const UIBuffer::ShopCategory& category, const std::string& kind) {
    if (!category.pricelist) return false;
    for (const auto& item : *category.pricelist)
        if (const auto* name = std::get_if<std::string>(&item); name && *name == kind) return true;
    return false;
}

bool listedNew(const std::string& kind) {
    const auto& info = UIBuffer::load().BufferShopType.info;
    for (int c : kBuildingCategories) {
        auto it = info.find(c);
        if (it == info.end()) continue;
        const auto& list = it->second.countNew;
        if (std::find(list.begin(), list.end(), kind) != list.end()) return true;
    }
    return false;
}

// A switch's value: the number stored, or on when it is not there.
long long volumeOf(const host::PlistElemPtr& settings, const char* key) {
    // A missing or invalid setting counts as on, so a fresh profile starts with sound.
    auto node = settings ? settings->getElem(key) : nullptr;
    return node && node->isValid() ? node->getInt() : kVolumeOn;
}

// A missing entry reads as false, so a kind the profile does not know counts as neither available
// nor seen.
bool boolOf(const host::PlistElemPtr& node, const char* key) {
    auto child = node ? node->getElem(key) : nullptr;
    return child && child->getBool();
}

} // namespace

std::optional<int> minHeadquartersLevel(const std::string& kind) {
    const auto* entry = UIBuffer::load().BufferObjectType.find(kind);
    if (!entry || !entry->id) return std::nullopt;
    return game().host.building->getInfo_hqMinLevel(*entry->id, 0);
}

// A kind without a building type has no needed level and is never available.
bool isAvailable(const std::string& kind, int headquartersLevel) {
    const auto needed = minHeadquartersLevel(kind);
    return needed && *needed <= headquartersLevel;
}

// A kind found in no building category's price list is left unmarked, without any notice.
void markNew(const std::string& kind) {
    auto& info = UIBuffer::load().BufferShopType.info;
    for (int c : kBuildingCategories) {
        auto it = info.find(c);
        if (it == info.end() || !inPriceList(it->second, kind)) continue;
        // both the profile and a headquarters upgrade mark kinds: each counts once
        auto& list = it->second.countNew;
        if (std::find(list.begin(), list.end(), kind) == list.end()) list.push_back(kind);
    }
}

void Save(const host::PlistElemPtr& profile) {
    if (!profile) return;
    auto& h = game().host;
    const int hq = h.player->getHeadquartersLevel();
    auto access = profile->addDict("BuildingAccess");
    for (const char* kind : BuildingArray) {
        const bool isAccess = isAvailable(kind, hq);
        auto entry = access->addDict(kind);
        entry->addBool("isAccess", isAccess);
        // A kind that is not available yet is stored as unseen, so that it turns up as new once it
        // is unlocked. An available kind counts as seen when no new list holds it any more.
        entry->addBool("isView", isAccess && !listedNew(kind));
    }
    auto settings = profile->addDict("settings");
    settings->addInt("sfx_volume", h.sound->isMute() ? 0 : kVolumeOn);
    // The cast drops the fraction: 0.5 is stored as 50, and a volume below 0.01 becomes 0, which
    // Load takes as off.
    settings->addInt("music_volume", static_cast<long long>(kVolumeOn * h.music->getVolume()));
    settings->addString("language", h.localization->localization_getLanguageName(h.localization->localization_getLanguage()));
}

void New(const host::PlistElemPtr& profile) {
    if (!profile) return;
    auto access = profile->addDict("BuildingAccess");
    for (const char* kind : BuildingArray) {
        auto entry = access->addDict(kind);
        entry->addBool("isAccess", false);
        entry->addBool("isView", false);
    }
}

void Load(const host::PlistElemPtr& profile) {
    if (!profile) return;
    auto& h = game().host;
    auto access = profile->getElem("BuildingAccess");
    if (!access || !access->isValid()) {
        print(" --- not isValid()");
        New(profile);
        // Fetched again because the earlier node was null or invalid, while New has just added a
        // usable one.
        access = profile->getElem("BuildingAccess");
    }
    const int hq = h.player->getHeadquartersLevel();
    for (const char* kind : BuildingArray) {
        auto entry = access ? access->getElem(kind) : nullptr;
        const bool wasAccess = boolOf(entry, "isAccess");
        const bool isView = boolOf(entry, "isView");
        // A kind stored as unavailable and unseen whose level has since been reached is marked
        // here. One that was available before stays new until seen, even if the present level
        // would not allow it.
        if ((isAvailable(kind, hq) || wasAccess) && !isView) markNew(kind);
    }
    // Sent once after the loop, so a single recount covers all the marks.
    GUICallbackCenter::onCountersChanged({.shopBanner = true});

    auto settings = profile->getElem("settings");
    if (volumeOf(settings, "sfx_volume") > 0) h.sound->unmute();
    else h.sound->mute();
    // only on or off: the level itself is not restored
    if (volumeOf(settings, "music_volume") > 0) h.music->unmute();
    else h.music->mute();
}

} // namespace Profile

} // namespace starbase
