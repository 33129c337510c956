// The upgrade popups' layout builder: the tree's rows, the bars' split mark and the list of unlock tiles,
// which a short list shrinks and centres without a slider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimAssets.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/buildings/UpgradePopupCreator.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

namespace UPC = UpgradePopupCreator;

// Works on the bare tree from Create, without opening a popup or building anything. The helpers of
// UPC change the tree and the tests read it back through at().
class UpgradePopupCreatorTest : public UiTest {
protected:
    void SetUp() override { root = sim::asSim(UPC::Create("PopupHeadUpgrade")); }
    // Looks the path up from the current root, so it follows along when a test replaces the tree.
    sim::SimElementPtr at(const std::string& path) const { return sim::asSim(root->getChildByPath(path)); }
    // Tile i carries the count i, which lets a test tell the tiles apart by their text. With n at
    // 0 the list is empty.
    static std::vector<UPC::UnlockTile> tiles(int n) {
        std::vector<UPC::UnlockTile> out;
        for (int i = 1; i <= n; ++i) out.push_back({"kind", "icon_wall_1.png", i});
        return out;
    }
    sim::SimElementPtr root;
};

TEST_F(UpgradePopupCreatorTest, TheTreeHasThreeAlikeRowsTheTimeAndCostRowsAndTheLowerBox) {
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "PopupHeadUpgrade");
    EXPECT_EQ(root->size, UPC::RootSize);
    // Row 1 is the pattern the other rows are measured against; it is asserted first because the
    // loop dereferences it.
    const auto first = at(std::string(UPC::Row1) + ".BarBgImage");
    ASSERT_TRUE(first);
    for (const char* row : {UPC::Row1, UPC::Row2, UPC::Row3}) {
        const std::string path = row;
        EXPECT_EQ(at(path + ".BarBgImage")->position, first->position) << row;
        EXPECT_EQ(at(path + ".BarBgImage")->align, first->align) << row;
        // A new tree starts with 50, 25 and "0/0" until the bars and texts are set.
        EXPECT_EQ(at(path + ".BarBgImage.ShadowBar")->barPart->progress, 50) << row;
        EXPECT_EQ(at(path + ".BarBgImage.Bar")->barPart->progress, 25) << row;
        EXPECT_EQ(at(path + ".BarBgImage.Text")->textPart->text, "0/0") << row;
        // shadow, bar, mark, text from bottom to top
        EXPECT_LT(at(path + ".BarBgImage.ShadowBar")->layer, at(path + ".BarBgImage.Bar")->layer) << row;
        EXPECT_LT(at(path + ".BarBgImage.Bar")->layer, at(path + ".BarBgImage.SplitImage")->layer) << row;
        EXPECT_LT(at(path + ".BarBgImage.SplitImage")->layer, at(path + ".BarBgImage.Text")->layer) << row;
    }
    // The resource icons start hidden, so whoever fills the cost row has to show the one it needs.
    for (const char* icon : {UPC::TitanIcon, UPC::EnergyIcon, "Body.ParamScaledBg.ContainerCost.IconCrystal"})
        EXPECT_FALSE(at(icon)->visible) << icon;
    EXPECT_EQ(at(UPC::TimeValue)->textPart->text, "0");
    EXPECT_EQ(at(UPC::ListBox)->size, (Vec2{889, 116}));
    EXPECT_EQ(at(UPC::Scroller)->size, (Vec2{883, 96}));
    EXPECT_EQ(at(UPC::Scroller)->scrollerPart->type, ScrollType::HORZ);
    EXPECT_TRUE(at(UPC::Slider)->disabled); // it only shows where the list stands
    auto button = at(UPC::UpgradeButton);
    EXPECT_EQ(button->buttonPart->pictures.at(ButtonState::DISABLED).picture, "popup_elem_btn_471_gray.png");
    EXPECT_TRUE(button->getChild("AddImage"));
}

TEST_F(UpgradePopupCreatorTest, TheSplitMarkShowsWhereTheBarEndsWhileTheSharesDiffer) {
    struct Case {
        double shadow, bar;
        bool shown;
    };
    // The mark needs a bar above 0 and two different shares. So 30 and 0 hide it, equal shares
    // hide it, and 20 against 60 shows it even though the shadow is the shorter one.
    for (const Case& c : {Case{50, 25, true}, Case{40, 40, false}, Case{30, 0, false}, Case{0, 0, false}, Case{20, 60, true}}) {
        UPC::setBarProgress(root, UPC::Row2, c.shadow, c.bar);
        const std::string path = std::string(UPC::Row2) + ".BarBgImage.";
        EXPECT_EQ(at(path + "ShadowBar")->barPart->progress, c.shadow);
        EXPECT_EQ(at(path + "Bar")->barPart->progress, c.bar);
        auto mark = at(path + "SplitImage");
        EXPECT_EQ(mark->visible, c.shown) << c.shadow << " " << c.bar;
        // A hidden mark's position does not matter and is not checked.
        if (!c.shown) continue;
        auto bar = at(path + "Bar");
        // The mark sits at the bar's left edge plus its share of the width: with a bar of 25, a
        // quarter of the way along.
        EXPECT_NEAR(mark->position.x, bar->getPositionByAnchor(0, 0).x + bar->size.x * c.bar / 100, 1e-9);
        EXPECT_EQ(mark->position.y, 0);
    }
    // One call must colour the bar and its shadow alike.
    UPC::setBarColor(root, UPC::Row3, UITools::Color::BarBlue);
    for (const char* bar : {".BarBgImage.Bar", ".BarBgImage.ShadowBar"})
        EXPECT_EQ(at(UPC::Row3 + std::string(bar))->barPart->color, UITools::Color::BarBlue) << bar;
}

TEST_F(UpgradePopupCreatorTest, AShortListShrinksAndCentresWithoutASliderAndALongOneScrolls) {
    struct Case {
        int tiles;
        bool scrolls;
    };
    // nine tiles and their gaps are 880 wide, ten 978: the scroller is 883
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{9, false}, Case{10, true}}) {
        // Each case needs a new tree, because filling a short list shrinks the scroller and the
        // next case would start from that size.
        root = sim::asSim(UPC::Create("PopupHeadUpgrade"));
        UPC::fillScroll(root, UPC::ListBox, tiles(c.tiles));
        auto scroller = at(UPC::Scroller);
        ASSERT_EQ(scroller->scrollerPart->container()->children.size(), static_cast<std::size_t>(c.tiles));
        // The slider appears only when the tiles are wider than the scroller: 880 fits into 883,
        // 978 does not.
        EXPECT_EQ(at(std::string(UPC::ListBox) + ".SliderContainer")->visible, c.scrolls) << c.tiles;
        EXPECT_TRUE(at(UPC::ListBox)->visible);
        // A list that scrolls keeps the scroller's built size, so the checks on shrinking below do
        // not apply.
        if (c.scrolls) {
            EXPECT_EQ(scroller->size, (Vec2{883, 96}));
            continue;
        }
        // Tiles are 96 wide with gaps of 2 between them: three give 288 + 4 = 292. Zero tiles need
        // their own branch, as the formula would give -2.
        const double width = c.tiles > 0 ? c.tiles * 96 + (c.tiles - 1) * 2 : 0;
        EXPECT_EQ(scroller->size, (Vec2{width, c.tiles > 0 ? 95.0 : 0.0})) << c.tiles;
        // Position 0, 0 is what centres the shrunk scroller in its box.
        EXPECT_EQ(scroller->position, (Vec2{0, 0})) << c.tiles;
    }
}

TEST_F(UpgradePopupCreatorTest, TileNLiesOnLayerFiftyLessNWithItsIconAndCount) {
    UPC::fillScroll(root, UPC::ListBox, tiles(3));
    const auto& items = at(UPC::Scroller)->scrollerPart->container()->children;
    // Must hold before the loop, which indexes the items directly.
    ASSERT_EQ(items.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        auto tile = items[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(tile->name, "Item_" + std::to_string(n));
        // The layer falls as n grows, 49, 48, 47, so an earlier tile lies above the one after it.
        EXPECT_EQ(tile->layer, 50 - n);
        EXPECT_EQ(tile->size, UPC::TileSize);
        // The step of 98 is a tile's width of 96 plus the gap of 2, giving 0, 98 and 196.
        EXPECT_EQ(tile->position, (Vec2{(n - 1) * 98.0, 0}));
        auto icon = sim::asSim(tile->getChild("IconImage"));
        EXPECT_EQ(icon->imagePart->picture, "icon_wall_1.png");
        // The icon is sized from its picture, at 0.3 of it, not from the tile.
        EXPECT_EQ(icon->size, sim.materials.getPictureSize("icon_wall_1.png") * 0.3);
        auto count = sim::asSim(tile->getChild("CountBgImage"));
        EXPECT_EQ(count->position, (Vec2{4, 5}));
        EXPECT_EQ(sim::asSim(count->getChild("CountText"))->textPart->text, "x" + std::to_string(n));
    }
}

} // namespace
