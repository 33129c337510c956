// The troops list of the result popups: the troops spent by group, their items centred a tenth of the
// screen apart with their icons and counts, and the pages side by side in the scroller.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/GameTables.h"
#include "sim/SimAssets.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "support/UiFixture.h"
#include "ui/battle/TroopsList.h"

using namespace starbase;

namespace {

// Follows the troops list from the host's unit groups to the scroller: spentTroops turns groups
// into records, createPage lays records out as items with an icon and a count, and arrange sets
// finished pages side by side. The root is made 1000 wide in SetUp, so a tenth of the screen is
// 100, while the pages are 1080 wide; this keeps the spacing of the items apart from the width of
// the page. Pages are built without a popup around them except in the last test, which needs a
// root to scroll.
class TroopsListTest : public UiTest {
protected:
    void SetUp() override {
        sim.localization.set(0, "DEBRIEFING_TROOPS_EXTENDED", "Troops spent");
        UITools::changeRootSize({1000, 640});
    }
    sim::SimElementPtr at(const host::UIElementPtr& root, const std::string& path) const {
        return sim::asSim(root->getChildByPath(path));
    }
};

TEST_F(TroopsListTest, TheSpentTroopsAreTheGroupsWithUnitsSpawnedInGroupOrder) {
    // A group is type, level, units held and units spawned. The grenadiers have none spawned and
    // the robots are at level 0, one case for the filter and one for the icon name.
    sim.state.unitGroups = {{units::utMarine, 2, 5, 3}, {units::utGrenadier, 1, 4, 0}, {units::utHeavyRobot, 0, 2, 2}};
    std::vector<TroopsList::Record> spent{{units::utRider, 9, 9}}; // what the list held goes
    TroopsList::spentTroops(spent);
    // The grenadiers drop out and the rest keep the order of the groups, so the robots move up to
    // index 1.
    ASSERT_EQ(spent.size(), 2u);
    EXPECT_EQ(spent[0].unitType, units::utMarine);
    EXPECT_EQ(spent[0].level, 2);
    // The count is the 3 spawned and not the 5 the group held.
    EXPECT_EQ(spent[0].count, 3) << "the units spawned";
    EXPECT_EQ(spent[1].unitType, units::utHeavyRobot);
    EXPECT_EQ(TroopsList::iconName(spent[0]), "icon_space_marine_2.png");
    EXPECT_EQ(TroopsList::iconName(spent[1]), "icon_heavy_robot_1.png") << "level 0 shows as 1";
}

TEST_F(TroopsListTest, APageCentresItsItemsATenthOfTheScreenApart) {
    struct Case {
        std::vector<TroopsList::Record> records;
        std::vector<double> xs;
    };
    // Items stand around 0 in steps of 100: three give -100, 0 and 100, while two give -50 and 50
    // with nothing in the middle. No records give no items.
    const Case cases[] = {
        {{}, {}},
        {{{units::utMarine, 1, 4}}, {0}},
        {{{units::utMarine, 1, 4}, {units::utRider, 2, 1}, {units::utBuggy, 3, 7}}, {-100, 0, 100}},
        {{{units::utMarine, 1, 4}, {units::utRider, 2, 1}}, {-50, 50}},
    };
    for (const auto& c : cases) {
        auto page = TroopsList::createPage("ExpendedContainer", {1080, TroopsList::Height}, c.records,
                                           "DEBRIEFING_TROOPS_EXTENDED");
        auto sp = sim::asSim(page);
        EXPECT_EQ(sp->size, Vec2(1080, 140));
        // The extra child is the label, which an empty page has too.
        EXPECT_EQ(sp->children.size(), c.records.size() + 1);
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            // Item names count from 1 while the records count from 0.
            auto item = at(page, "Unit_" + std::to_string(i + 1));
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(item->imagePart->picture, "hud_object_btn_gray.png");
            EXPECT_DOUBLE_EQ(item->position.x, c.xs[i]) << i;
            auto icon = at(page, "Unit_" + std::to_string(i + 1) + ".Image");
            EXPECT_EQ(icon->imagePart->picture, TroopsList::iconName(c.records[i]));
            EXPECT_DOUBLE_EQ(icon->scale, TroopsList::ItemScale);
            EXPECT_EQ(at(page, "Unit_" + std::to_string(i + 1) + ".CountText")->textPart->text,
                      std::to_string(c.records[i].count));
        }
        EXPECT_EQ(at(page, "LabelText")->textPart->text, "Troops spent");
        // The page has no parent here, so it is removed by hand before the next case builds
        // another under the same name.
        sim.ui.remove(page);
    }
}

TEST_F(TroopsListTest, ThePagesStandSideBySideInTheScrollerFromItsStart) {
    auto root = UITools::createPopupRoot("Popup", 0, {1080, 580});
    auto scroller = TroopsList::createScroller(1080);
    root->addChild(scroller);
    EXPECT_EQ(sim::asSim(scroller)->size, Vec2(1080, 140));
    EXPECT_EQ(sim::asSim(scroller)->scrollerPart->type, ScrollType::HORZ);
    // The pages are empty because just their widths matter to the arrangement.
    for (const char* name : {"ExpendedContainer", "ReviveContainer"})
        UITools::addScrollElem(root, "Scroller", TroopsList::createPage(name, {1080, 140}, {}, "DEBRIEFING_TROOPS_EXTENDED"));
    // Run once both pages are in the scroller: the second starts where the first ends, at 1080.
    TroopsList::arrange(root);
    EXPECT_EQ(at(root, "Scroller._container.ReviveContainer")->position.x, 1080);
    UITools::setScrollPercent(root, "Scroller", 100);
    // Two pages make 2160 of content in a view of 1080, so the far end is at 2160 - 1080 = 1080,
    // exactly the start of the second page.
    EXPECT_EQ(UITools::getScrollPosition(root, "Scroller").x, 1080);
    sim.ui.remove(root);
}

} // namespace
