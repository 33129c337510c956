// The shop's category page over the own base: its tiles, the banners of kinds not yet seen and the
// own-base badge, which follow the lists that clear them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/Journal.h"
#include "ui/pages/HUD.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/ShopFixture.h"
#include "uikit/IconsManager.h"

using namespace starbase;

namespace {

// The two readers turn a marker's state into a string, so one comparison covers both whether it
// shows and what it counts.
class PopupShopTest : public ShopTest {
protected:
    std::string banner(int category) const {
        auto b = at(PopupShop::id, "Body.TypeButton_" + std::to_string(category) + ".NewBannerImage");
        if (!b) return "<none>";
        return b->visible ? sim::asSim(b->getChild("NewText"))->textPart->text : "hidden";
    }
    // Unlike banner(), a missing badge and an invisible one both read "hidden".
    std::string badge() const {
        auto b = el("Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage");
        return b && b->visible ? sim::asSim(b->getChild("NewText"))->textPart->text : "hidden";
    }
};

TEST_F(PopupShopTest, TwoNewDefenceKindsShowOnTheirTileAndTheBadgeUntilTheDefenceListOpened) {
    // SetUp left each row's countNew empty, so these two names are the whole count expected on the
    // tile and on the badge.
    buffer().BufferShopType.info[Shop::stDefenseBuildings].countNew = {"gattling_tower", "rocket_launcher"};
    hud()->updateShopNewBanner();
    open(PopupShop::id);
    EXPECT_EQ(banner(Shop::stDefenseBuildings), "2");
    EXPECT_EQ(banner(Shop::stCivilBuildings), "hidden");
    EXPECT_EQ(banner(Shop::stResources), "hidden");
    EXPECT_EQ(badge(), "2");

    ASSERT_TRUE(sim.pages.tap("Body.TypeButton_5"));
    settle();
    EXPECT_EQ(buffer().BufferShopType.currentType, Shop::stDefenseBuildings);
    // The list opens over the shop page, which stays in the stack; that is why the tile's banner
    // can still be read below.
    EXPECT_EQ(openPopups(), (std::vector<std::string>{PopupShop::id, PopupShopList::id}));
    EXPECT_TRUE(at(PopupShopList::id, cardPath(2) + ".NewBannerImage")) << "the cards still show them";
    EXPECT_EQ(banner(Shop::stDefenseBuildings), "hidden");
    EXPECT_EQ(badge(), "hidden");
}

// Opened straight from the own base, a list clears its marks and the badge follows all the same.
TEST_F(PopupShopTest, AListOpenedFromTheOwnBaseRefreshesTheBadge) {
    buffer().BufferShopType.info[Shop::stCivilBuildings].countNew = {"titan_mine"};
    hud()->updateShopNewBanner();
    EXPECT_EQ(badge(), "1");
    // This button leads to the list without the category page in between, so the badge has to be
    // refreshed by the list's own opening.
    ASSERT_TRUE(sim.pages.tap("Screen.TopButtonsGroup.DronePodButton.BtnPlus"));
    settle();
    ASSERT_TRUE(sim.pages.isOpen(PopupShopList::id));
    EXPECT_EQ(badge(), "hidden");
}

TEST_F(PopupShopTest, TheTilesAndTheProtectionPictureOfTheHeadquartersLevel) {
    // SetUp leaves level 3; the new level is set before opening so that the picture name ending in
    // 5 can only come from this value.
    sim.state.headquartersLevel = 5;
    open(PopupShop::id);
    struct Tile {
        int category;
        Vec2 offset;
    };
    auto body = at(PopupShop::id, "Body");
    for (const Tile& t : {Tile{3, {-300, -125}}, Tile{4, {0, -125}}, Tile{5, {300, -125}}, Tile{1, {-300, 125}},
                          Tile{2, {0, 125}}}) {
        auto tile = at(PopupShop::id, "Body.TypeButton_" + std::to_string(t.category));
        ASSERT_TRUE(tile) << t.category;
        EXPECT_EQ(tile->size, PopupShop::TileSize);
        // The tile's centre measured from the body's centre, so the offsets hold wherever the
        // popup lies on the screen: neighbours in a row are 300 apart, the two rows 250.
        const Vec2 centre = tile->getGlobalPositionLT() + tile->size * 0.5 - body->getGlobalPositionLT() - body->size * 0.5;
        EXPECT_EQ(centre, t.offset) << t.category;
    }
    EXPECT_FALSE(at(PopupShop::id, "Body.TypeButton_6"));
    EXPECT_EQ(at(PopupShop::id, "Body.TypeButton_2.IconImage")->imagePart->picture, "icon_headquarters_5.png");
    auto shield = at(PopupShop::id, "Body.TypeButton_2.AddIconImage");
    EXPECT_EQ(shield->imagePart->picture, "icon_shield_two_days.png");
    EXPECT_TRUE(shield->imagePart->additive);
    EXPECT_EQ(textAt(PopupShop::id, "Body.TypeButton_1.Text"), "RESOURCES");

    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_TRUE(openPopups().empty());
    // its pictures stay loaded
    EXPECT_TRUE(sim.game().state<IconsManager::State>().Array.count("icon_headquarters_5.png"));
}

} // namespace
