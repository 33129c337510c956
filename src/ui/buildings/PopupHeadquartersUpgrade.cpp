/*
 * Compares the headquarters' current and next level and lists the buildings that the next level
 * brings. The rows and the list both work from the levels held by the popup, so these must be
 * settled first. The list is built by a static method that takes the level as an argument and so
 * can serve callers without an open popup.
 */
#include "ui/buildings/PopupHeadquartersUpgrade.h"

#include "core/Game.h"
#include "host/BuildingFigures.h"
#include "host/BuildingTable.h"
#include "ui/pages/Profile.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace UPC = UpgradePopupCreator;

void PopupHeadquartersUpgrade::showRows() {
    showRow(UPC::Row1, {"icon_hitpoints.png", "HITPOINTS", UITools::Color::BarGreen}, healthFigures(),
            withGain(healthFigures(), true));
    // the headquarters has one capacity, for titan and energy alike
    auto& figures = *game().host.buildingFigures;
    // Unlike the information popup, this one puts the real next level in the second place, so the
    // bars can show the growth.
    const Figures capacity{figures.getInfo_capacity(type(), mLevel), figures.getInfo_capacity(type(), mNextLevel),
                           figures.getInfo_capacity(type(), mMaxLevel)};
    // Just the current capacity goes into the text, without the gain that the hit points row
    // spells out.
    const std::string text = UITools::getNumber(capacity.cur);
    showRow(UPC::Row2, {"icon_capacity.png", "TITAN_CAPACITY", UITools::Color::BarBlues}, capacity, text);
    showRow(UPC::Row3, {"icon_capacity.png", "ENERGY_CAPACITY", UITools::Color::BarBlues}, capacity, text);
}

void PopupHeadquartersUpgrade::showLowerBox() {
    setText(UPC::LowerCaption, UITools::getString("UNLOCKS_BUILDINGS"));
    UPC::fillScroll(mRootElement, UPC::ListBox, getInfoArray(mNextLevel));
    SlideLink[UPC::Scroller] = UPC::Slider;
}

// For level 5, a kind first built at 5 with a maximum of 2 gets a tile with 2; a kind first built
// at 3 whose maximum goes from 4 to 6 also gets 2; one whose maximum stays at 4 gets none.
std::vector<UPC::UnlockTile> PopupHeadquartersUpgrade::getInfoArray(int level) {
    auto& table = *game().host.building;
    const auto& types = UIBuffer::load().BufferObjectType;
    std::vector<UPC::UnlockTile> tiles;
    tiles.reserve(Profile::BuildingArray.size());
    for (const char* kind : Profile::BuildingArray) {
        const auto* entry = types.find(kind);
        // A kind the buffer does not know, or knows without an id, is skipped, since the tables
        // are asked by id.
        if (!entry || !entry->id) continue;
        const int bt = *entry->id;
        const int firstNeeds = table.getInfo_hqMinLevel(bt, 0);
        int count = 0;
        if (firstNeeds == level) count = table.getInfo_maxCount(bt, level);
        if (firstNeeds < level) count = table.getInfo_maxCount(bt, level) - table.getInfo_maxCount(bt, level - 1);
        // A newly unlocked kind keeps its tile even with a count of zero; the growth test applies
        // only to kinds unlocked earlier.
        if (firstNeeds > level || (firstNeeds < level && count <= 0)) continue;
        tiles.push_back({entry->name, "icon_" + std::string(kind) + "_1.png", count});
        IconsManager::load(RootName, tiles.back().icon, IconsManager::IconType::BUILDING);
    }
    GUICallbackCenter::onCountersChanged({.shopBanner = true});
    return tiles;
}

} // namespace starbase
