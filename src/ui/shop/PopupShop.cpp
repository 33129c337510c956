/*
 * Lays out the category tiles and leads from a tapped tile to the item list. openShopList writes
 * the category into the shared BufferShopType record, which PopupShopList reads when it builds;
 * that list later clears the category's marks and calls updateAllNewBanners here, so the banners
 * follow the same record. While a tutorial runs, its panel hangs on this page's root, gets the
 * page's updates and clicks, and is detached before the list opens or the page closes.
 */
#include "ui/shop/PopupShop.h"

#include "core/Game.h"
#include "core/util.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/Store.h"
#include "host/UIElement.h"
#include "ui/shop/PopupShopList.h"
#include "ui/tutorial/TutorialPanel.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/IconsManager.h"
#include "uikit/PopupAnimManager.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Shop = UIBuffer::BufferShopTypeRecord;

struct Tile {
    int category;
    Vec2 offset; // from the body's centre; the tutorial's pointers rely on it
};
// Two rows in steps of 300 by 250, a little under the 304 by 256 of TileSize, so neighbouring
// tiles overlap by 4 and 6 units.
constexpr Tile kTiles[] = {{Shop::stCivilBuildings, {-300, -125}}, {Shop::stMilitaryBuildings, {0, -125}},
                           {Shop::stDefenseBuildings, {300, -125}}, {Shop::stResources, {-300, 125}},
                           {Shop::stProtection, {0, 125}}};
constexpr int kBuildingTiles[] = {Shop::stCivilBuildings, Shop::stMilitaryBuildings, Shop::stDefenseBuildings};

// The name is also part of the paths used for the tile's callback and for finding its banner, so
// all of them must go through this function.
std::string tileName(int category) { return "TypeButton_" + std::to_string(category); }

// At zero the old text is left in place, since the banner is hidden anyway.
void showCount(const host::UIElementPtr& banner, std::size_t count) {
    if (count > 0) banner->getChild("NewText")->text().change(std::to_string(count));
    banner->setVisible(count > 0);
}

} // namespace

void PopupShop::build(Vec2) {
    auto body = buildFrame(RootName, Size, UITools::getString("SHOP_HEADER"));
    ButtonCallback["CloseButton"] = action(&PopupShop::onCloseCallback);
    for (const auto& t : kTiles) {
        body->addChild(createTypeButton(t.category, t.offset));
        // The key is the tile's path below the root, hence the "Body." prefix. The category is
        // copied into the lambda, which outlives the loop.
        ButtonCallback["Body." + tileName(t.category)] = [open = action(&PopupShop::openShopList), c = t.category] { open(c); };
    }
}

host::UIElementPtr PopupShop::createTypeButton(int category, Vec2 offset) {
    const auto& row = UIBuffer::load().BufferShopType.info[category];
    auto tile = UITools::createButtonWithAddImage(tileName(category), "popup_elem_shop_tile.png", 1, TileSize, {1, 1},
                                                  {1, 1}, offset);
    // A category with an icon in its record uses that one. Only protection has a picture composed
    // here, and any other category without an icon gets a tile with text alone.
    if (row.icon) {
        tile->addChild(UITools::createImage("IconImage", *row.icon, 2, {1, 1}, {1, 1}, {0, -20}));
    } else if (category == Shop::stProtection) {
        auto& h = game().host;
        // The picture follows the player's headquarters: at level 4 it is icon_headquarters_4.png.
        // It is chosen when the tile is built and does not change while the page stays open.
        const std::string hq = "icon_headquarters_" + std::to_string(h.player->getHeadquartersLevel()) + ".png";
        const std::string shield = "icon_shield_" + h.store->getTypeName(Shield::stTwoDays) + ".png";
        IconsManager::load(IconOwner, hq, IconsManager::IconType::BUILDING);
        IconsManager::load(IconOwner, shield, IconsManager::IconType::BUILDING);
        auto icon = UITools::createImage("IconImage", hq, 2, {1, 1}, {1, 1}, {0, -20});
        icon->setScaledSize(icon->getSize() * 0.7);
        tile->addChild(icon);
        auto add = UITools::createImage("AddIconImage", shield, 3, {1, 1}, {1, 1}, {0, -20});
        add->setScaledSize(add->getSize() * 0.9);
        // The shield is drawn on layer 3, over the headquarters on layer 2, and blended additively
        // so the building shows through.
        add->image().setBlendAdditive(true);
        tile->addChild(add);
    }
    UITools::TextStyle style{.constrainSize = Vec2{TileSize.x - 20, 40}, .label = "middle"};
    tile->addChild(UITools::createText("Text", util::toUpper(row.name), style, 3, {1, 2}, {1, 2}, {0, -16}));
    auto banner = UITools::createImage("NewBannerImage", "popup_elem_new_banner.png", 4, {2, 0}, {2, 0}, {0, 0});
    UITools::TextStyle bannerStyle{.constrainSize = Vec2{60, 30}, .label = "small"};
    banner->addChild(UITools::createText("NewText", "", bannerStyle, 1, {1, 1}, {1, 1}, {0, 0}));
    tile->addChild(banner);
    // the resources and protection banners stay as built: those categories are never marked
    showCount(banner, row.countNew.size());
    return tile;
}

void PopupShop::updateNewBanner(int category) {
    // The root is missing until the page is built, and then there is no banner to update.
    auto banner = mRootElement ? mRootElement->getChildByPath("Body." + tileName(category) + ".NewBannerImage") : nullptr;
    if (banner) showCount(banner, UIBuffer::load().BufferShopType.info[category].countNew.size());
}

void PopupShop::updateAllNewBanners() {
    if (!mIsValid) return;
    for (int category : kBuildingTiles) updateNewBanner(category);
    GUICallbackCenter::onCountersChanged({.shopBanner = true});
}

void PopupShop::onShown() {
    if (!TutorialPanel::exists()) return;
    TutorialPanel::setParent(mRootElement);
    TutorialPanel::nextStep();
}

void PopupShop::onUpdate(double dt) {
    if (mIsValid && TutorialPanel::exists()) TutorialPanel::update(dt);
}

bool PopupShop::onButtonClicked(const std::string& path) {
    // The tutorial gets the click before the normal handling, because that handling can advance
    // the tutorial and detach its panel, as openShopList does.
    if (TutorialPanel::exists()) TutorialPanel::buttonCallback(path);
    Screen::onButtonClicked(path);
    return true;
}

void PopupShop::openShopList(int category) {
    if (TutorialPanel::exists()) {
        TutorialPanel::nextStep();
        TutorialPanel::setParent(nullptr);
    }
    // Must be set before the popup is shown: PopupShopList::category reads it to decide which
    // cards to build.
    UIBuffer::load().BufferShopType.currentType = category;
    game().host.pages->showPopupFromScript(PopupShopList::id, ScreenLayer::Popup, true);
}

void PopupShop::onCloseCallback() {
    if (TutorialPanel::exists()) TutorialPanel::setParent(nullptr);
    close();
}

} // namespace starbase
