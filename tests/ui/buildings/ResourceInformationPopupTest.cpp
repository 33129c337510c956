// The mines' and storages' information popups: the capacity in row 2 and a mine's production in row 3.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupEnergyGeneratorInformation.h"
#include "ui/buildings/PopupEnergyStorageInformation.h"
#include "ui/buildings/PopupTitanMineInformation.h"
#include "ui/buildings/PopupTitanStorageInformation.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Paths to a row's container; the tests append parts such as ".Text" or ".BarBgImage.Bar" to reach
// what is inside it.
constexpr const char* kRow2 = "Body.ParamScaledBg.Container2";
constexpr const char* kRow3 = "Body.ParamScaledBg.Container3";

// Each test places a building through openOn, or none at all, opens the popup and reads its rows
// back by element path. Expected bar values are whole percentages of the table's highest figure.
class ResourceInformationPopupTest : public InformationPopupTest {
protected:
    // The captions are made-up words, so a caption check proves that the right key was looked up.
    // The popup adds the colon itself: "Titan room" shows as "Titan room:". In the header text
    // "&level" is replaced by the building's level.
    void SetUp() override {
        InformationPopupTest::SetUp();
        for (auto [key, text] : {std::pair{"TITAN_CAPACITY", "Titan room"}, {"ENERGY_CAPACITY", "Energy room"},
                                 {"TITAN_PRODUCTION", "Titan an hour"}, {"ENERGY_PRODUCTION", "Energy an hour"},
                                 {"TITAN_STORAGE_INFO_HEADER", "Titan storage &level"}})
            say(key, text);
        sim.state.resources[resources::rtTitan] = 1000000;
    }
    // Builds, selects and settles before opening, since the popup describes the selected building.
    // A negative actualRate leaves the record's own rate alone; zero or more overwrites perHour,
    // so 0 counts as a real rate.
    sim::SimElementPtr openOn(const char* type, const char* id, int level, bool upgrade, double actualRate = -1) {
        select(build(type, {10, 10}, [&](sim::SimRecord& r) { if (actualRate >= 0) r.perHour = actualRate; }, level));
        settle();
        return openPopup(id, upgrade);
    }
    // Returns a reference into the live table, so assigning to it changes what the next opened
    // popup reads. Entry 0 belongs to level 1. The building type must have a row, as the result is
    // dereferenced unchecked.
    std::vector<double>& capacity(Building::Type bt) { return sim.gameState.buildingTable.row(bt)->capacity; }
};

TEST_F(ResourceInformationPopupTest, InformationModeGivesAMineThreeRowsAndAStorageTwo) {
    struct Case {
        const char* type;
        const char* id;
        const char *capacityCaption, *productionCaption; // none: row 3 hidden
        const char* picture;
    };
    for (const Case& c : {Case{"titan_mine", PopupTitanMineInformation::id, "Titan room:", "Titan an hour:", "icon_titan_mine_2.png"},
                          Case{"energy_generator", PopupEnergyGeneratorInformation::id, "Energy room:", "Energy an hour:",
                               "icon_energy_generator_2.png"},
                          Case{"titan_storage", PopupTitanStorageInformation::id, "Titan room:", nullptr, "icon_titan_storage_2.png"},
                          Case{"energy_storage", PopupEnergyStorageInformation::id, "Energy room:", nullptr,
                               "icon_energy_storage_2.png"}}) {
        // Level 2 is what makes the expected picture names end in "_2".
        auto root = openOn(c.type, c.id, 2, false);
        ASSERT_TRUE(root) << c.type;
        EXPECT_EQ(textAt(root, std::string(kRow2) + ".Text"), c.capacityCaption) << c.type;
        EXPECT_EQ(at(root, std::string(kRow2) + ".IconImage")->imagePart->picture, "icon_capacity.png");
        EXPECT_EQ(at(root, std::string(kRow2) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlues);
        EXPECT_EQ(shown(root, std::string(kRow3) + ".BarBgImage.Text"), c.productionCaption != nullptr) << c.type;
        if (c.productionCaption) {
            EXPECT_EQ(textAt(root, std::string(kRow3) + ".Text"), c.productionCaption) << c.type;
            EXPECT_EQ(at(root, std::string(kRow3) + ".IconImage")->imagePart->picture, "icon_prod_rate.png");
            EXPECT_EQ(at(root, std::string(kRow3) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBrown);
        }
        // Copying each path into a std::string is what allows the "+" with a literal below.
        for (const std::string row : {kRow1, kRow2, kRow3}) {
            if (!shown(root, row + ".BarBgImage.Text")) continue; // a storage's row 3
            // Information mode compares nothing, so no row may carry a bracketed gain or a split
            // mark.
            EXPECT_EQ(rowValue(root, row).find("[+"), std::string::npos) << c.type << row;
            EXPECT_FALSE(markShown(root, row)) << c.type << row;
        }
        EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, c.picture);
        // The popup is closed and settled before the next case opens its own.
        sim.pages.closePopupFromScript();
        settle();
    }
}

TEST_F(ResourceInformationPopupTest, AStoragesCapacityComparesItsLevelsInShareOfTheHighest) {
    capacity(Building::btTitanStorage) = {5000, 10000, 20000}; // the last serves the levels above
    auto root = openOn("titan_storage", PopupTitanStorageInformation::id, 1, true);
    // The shadow bar stands for the next level and the bar for the current one: 10,000 of 20,000
    // is 50, and 5,000 of 20,000 is 25.
    EXPECT_EQ(progress(root, kRow2, "ShadowBar"), 50);
    EXPECT_EQ(progress(root, kRow2, "Bar"), 25);
    EXPECT_TRUE(markShown(root, kRow2));
    // The bracket holds the difference to the next level, 10,000 - 5,000, not the next level's
    // total.
    EXPECT_EQ(rowValue(root, kRow2), "5,000 [+5,000]");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Titan storage 1");
    EXPECT_FALSE(shown(root, std::string(kRow3) + ".BarBgImage.Text")) << "hidden in upgrade mode too";
    sim.pages.closePopupFromScript();
    settle();

    // The storage built above is still selected at level 1, so only the table changes between the
    // two openings.
    capacity(Building::btTitanStorage) = {1500, 2000, 4000};
    root = openPopup(PopupTitanStorageInformation::id, false);
    // 1,500 of 4,000 is 37.5, and the fraction is dropped rather than rounded up.
    EXPECT_EQ(progress(root, kRow2, "Bar"), 37);
    EXPECT_EQ(rowValue(root, kRow2), "1,500");
}

TEST_F(ResourceInformationPopupTest, AMinesProductionReadsItsActualRateInInformationModeAndTheTablesForAnUpgrade) {
    // the titan mine's table: 200 an hour at level 1, 400 at 2, 600 at 3, 2,500 at the highest
    auto root = openOn("titan_mine", PopupTitanMineInformation::id, 1, false, 750);
    EXPECT_EQ(rowValue(root, kRow3), "750");
    // 200 of 2,500 is 8. Had the bar followed the actual rate of 750, it would stand at 30.
    EXPECT_EQ(progress(root, kRow3, "Bar"), 8) << "the table's share of level 1";
    EXPECT_EQ(progress(root, kRow3, "ShadowBar"), 8);
    sim.pages.closePopupFromScript();
    settle();

    // The rate of 999 must not appear anywhere in upgrade mode: both the text and the gain come
    // from the table, 600 - 400 = 200.
    root = openOn("titan_mine", PopupTitanMineInformation::id, 2, true, 999);
    EXPECT_EQ(rowValue(root, kRow3), "400 [+200]");
    // 400 of 2,500 is 16, and the next level's 600 is 24.
    EXPECT_EQ(progress(root, kRow3, "Bar"), 16);
    EXPECT_EQ(progress(root, kRow3, "ShadowBar"), 24);
    EXPECT_TRUE(markShown(root, kRow3));
    // the mine's own capacity, under the mine's type: 1,000 at level 2, 1,500 at 3, 12,000 at the highest
    EXPECT_EQ(rowValue(root, kRow2), "1,000 [+500]");
}

// Without a selected mine the popup shows level 1, and its production text is that level's table figure.
TEST_F(ResourceInformationPopupTest, WithoutASelectionAMinesProductionTextIsTheTablesFigure) {
    auto root = openPopup(PopupEnergyGeneratorInformation::id, false);
    ASSERT_TRUE(root);
    // There is no record to take an hourly rate from here, unlike the 750 of the selected mine
    // above.
    EXPECT_EQ(rowValue(root, kRow3), "200");
    EXPECT_EQ(progress(root, kRow3, "Bar"), 8);
}

} // namespace
