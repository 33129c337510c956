// The six defence towers' information popups: the defence layout, the damage per second above the hit
// points, the picture in its frame and the statistics of the current level.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupAntiaircraftInformation.h"
#include "ui/buildings/PopupGattlingTowerInformation.h"
#include "ui/buildings/PopupMultirocketInformation.h"
#include "ui/buildings/PopupPlasmaTowerInformation.h"
#include "ui/buildings/PopupRocketLauncherInformation.h"
#include "ui/buildings/PopupTeslaTowerInformation.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// Needs a dot before the part that follows, whereas kStats already ends in one and takes the tag
// directly.
constexpr const char* kRow2 = "Body.ParamScaledBg.Container2";
constexpr const char* kStats = "Body.ImageScaledBg.StatsContainer.";

// Tests build towers with openTower, which also selects them and opens the popup, then compare its
// rows, picture and statistics with the tower table. Some tests change that table in place and
// reopen the popup to see the new figures.
class TowerInformationPopupTest : public InformationPopupTest {
protected:
    // The strings are reloaded only after all the texts are registered, so that the reload finds
    // them. The two picture sizes are fixed here because the tests check the shrunk sizes worked
    // out from them.
    void SetUp() override {
        InformationPopupTest::SetUp();
        for (auto [key, text] : {std::pair{"GATTLING_TOWER", "Gatling"}, {"TESLA_TOWER", "Tesla"},
                                 {"PLASMA_TOWER", "Plasma"}, {"DPS", "Damage"}, {"STATIC_PARAMETERS", "Figures"},
                                 {"GROUND", "Ground"}, {"AIR", "Air"}, {"DAMAGE_TYPE_SINGLE", "Single"},
                                 {"DAMAGE_TYPE_MASSIVE", "Massive"}})
            say(key, text);
        UIBuffer::Buffer_ReloadStrings();
        sim.state.resources[resources::rtTitan] = 100000;
        sim.materials.pictureSizes["icon_gattling_tower_2.png"] = {200, 180};
        sim.materials.pictureSizes["icon_gattling_tower_3.png"] = {220, 200};
    }
    // Each call places another tower and selects it, so the popup shows the newest one. Five
    // towers fill a row: the fifth stands at x 34, y 8, and the sixth starts the next row at x 6,
    // y 16.
    sim::SimElementPtr openTower(const char* type, const char* id, int level, bool upgrade) {
        // side by side, in rows
        select(build(type, {6.0 + 7 * (placed_ % 5), 8.0 + 8 * (placed_ / 5)}, {}, level));
        ++placed_;
        settle();
        return openPopup(id, upgrade);
    }
    // Reads one figure from the statistics box by its tag, for example "range" or "dmgArea".
    static std::string stat(const sim::SimElementPtr& root, const char* tag) {
        return textAt(root, std::string(kStats) + tag + ".Value");
    }
    // Settling after the close lets the popup go before the next one opens or isOpen is asked.
    void closeTop() {
        sim.pages.closePopupFromScript();
        settle();
    }

private:
    // Counts the towers built so far and so picks the next free spot. It starts at 0 in each test,
    // because the test framework creates a new fixture object every time.
    int placed_ = 0;
};

TEST_F(TowerInformationPopupTest, UpgradeModeComparesTheDamageWhileHeaderPictureLevelAndStatisticsStayAtTheCurrent) {
    // gatling damage per second 12 at level 2, 16 at 3, 60 at 10; hit points 450, 500 and 850
    auto root = openTower("gattling_tower", PopupGattlingTowerInformation::id, 2, true);
    ASSERT_TRUE(root);
    // The gain is the next level's damage less the current one, 16 - 12 = 4.
    EXPECT_EQ(rowValue(root, kRow1), "12 [+4]");
    // Shares of the highest level's 60: 12 gives 20, and 16 gives 26.67, which is cut to 26.
    EXPECT_EQ(progress(root, kRow1, "Bar"), 20);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 26);
    EXPECT_TRUE(markShown(root));
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".Text"), "Damage:");
    EXPECT_EQ(at(root, std::string(kRow1) + ".IconImage")->imagePart->picture, "icon_dps.png");
    EXPECT_EQ(at(root, std::string(kRow1) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarRed);
    // the hit points moved to row 2
    EXPECT_EQ(rowValue(root, kRow2), "450 [+50]");
    EXPECT_EQ(textAt(root, std::string(kRow2) + ".Text"), "Hit points:");
    EXPECT_EQ(at(root, std::string(kRow2) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarGreen);
    // the next level's picture in the square frame, shrunk
    auto picture = at(root, "Body.DefImageScaledBg.DefImage");
    EXPECT_EQ(picture->imagePart->picture, "icon_gattling_tower_3.png");
    // The frame shrinks the 220 by 200 picture to 0.7 of its size, 154 by 140. The tolerance is
    // there because the scaling is done in floating point.
    EXPECT_NEAR(picture->size.x, 154, 1e-9);
    EXPECT_NEAR(picture->size.y, 140, 1e-9);
    // The header and statistics keep to level 2 although the picture and the upgrade line already
    // speak of level 3.
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Gatling, level 2");
    EXPECT_EQ(textAt(root, "Body.ImageScaledBg.Text"), "Figures");
    EXPECT_EQ(stat(root, "range"), "45");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.UpgradeText"), "Upgrade to level 3");
    EXPECT_TRUE(shown(root, kUpgrade));
}

TEST_F(TowerInformationPopupTest, InformationModeShowsTheCurrentLevelAloneAndTheHighestFillsBothBars) {
    auto root = openTower("gattling_tower", PopupGattlingTowerInformation::id, 2, false);
    EXPECT_EQ(rowValue(root, kRow1), "12");
    // With no next level to compare, the shadow bar must end exactly where the bar does.
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), progress(root, kRow1, "Bar"));
    EXPECT_FALSE(markShown(root));
    EXPECT_EQ(rowValue(root, kRow2), "450");
    auto picture = at(root, "Body.DefImageScaledBg.DefImage");
    EXPECT_EQ(picture->imagePart->picture, "icon_gattling_tower_2.png");
    // The level 2 picture is 200 by 180, and 0.7 of that is 140 by 126.
    EXPECT_NEAR(picture->size.x, 140, 1e-9);
    EXPECT_NEAR(picture->size.y, 126, 1e-9);
    // All parts of the upgrade section must be hidden in information mode.
    for (const char* path : kSection) EXPECT_FALSE(shown(root, path)) << path;
    closeTop();

    // Level 10 has no level above it, so upgrade mode compares it with itself: the gain is 0, both
    // bars are full, the mark is hidden and the picture stays at level 10.
    root = openTower("gattling_tower", PopupGattlingTowerInformation::id, 10, true);
    for (const std::string row : {kRow1, kRow2}) {
        EXPECT_EQ(progress(root, row, "Bar"), 100) << row;
        EXPECT_EQ(progress(root, row, "ShadowBar"), 100) << row;
        EXPECT_FALSE(markShown(root, row)) << row;
    }
    EXPECT_EQ(rowValue(root, kRow1), "60 [+0]");
    EXPECT_EQ(at(root, "Body.DefImageScaledBg.DefImage")->imagePart->picture, "icon_gattling_tower_10.png");
}

TEST_F(TowerInformationPopupTest, TheStatisticsShowTheTablesRangeDamageTypeAndTargetsOfTheCurrentLevel) {
    struct Case {
        double range;
        int damageType, targetType;
        const char *rangeText, *damageText, *areaText;
    };
    // One level 3 tower stays selected for all the cases; only its table figures change between
    // openings.
    select(build("gattling_tower", {10, 10}, {}, 3));
    settle();
    // Damage type 0 reads Single and 1 Massive. Targets 0, 1 and 2 read Ground, Air and both
    // joined by a slash. A fraction is kept, as in 52.5, while a whole range such as 45 shows no
    // decimals.
    for (const Case& c : {Case{45, 0, 0, "45", "Single", "Ground"}, Case{52.5, 1, 1, "52.5", "Massive", "Air"},
                          Case{30, 0, 2, "30", "Single", "Ground/Air"}}) {
        // The reference is essential: a copy would leave the table, and so the popup, unchanged.
        auto& level3 = sim.gameState.towerTable.figures(Building::btGattlingTower, 3);
        level3.maxDist = c.range;
        level3.damageType = c.damageType;
        level3.targetType = c.targetType;
        // the next level's figures do not show, in either mode
        sim.gameState.towerTable.figures(Building::btGattlingTower, 4).maxDist = 999;
        // Upgrade mode is tried as well, since there the 999 of level 4 would show if the
        // statistics followed the next level.
        for (bool upgrade : {false, true}) {
            auto root = openPopup(PopupGattlingTowerInformation::id, upgrade);
            EXPECT_EQ(stat(root, "range"), c.rangeText) << c.range << upgrade;
            EXPECT_EQ(stat(root, "dmgType"), c.damageText) << c.range << upgrade;
            EXPECT_EQ(stat(root, "dmgArea"), c.areaText) << c.range << upgrade;
            closeTop();
        }
    }
}

TEST_F(TowerInformationPopupTest, EachTowerOpensWithItsConstantsAndTheTeslaAndPlasmaRootsMeetInEitherOrder) {
    struct Case {
        const char* type;
        const char* id;
        const char* root;
        const char* description;
    };
    // The Tesla and plasma popups have different ids but the same root name. Listing Tesla, plasma
    // and Tesla again opens each of them after the other, so a leftover root of the same name
    // would be noticed.
    const Case cases[] = {
        {"gattling_tower", PopupGattlingTowerInformation::id, "PopupGattlingInfo", "DEFENSE_BUILDING_GATTLING_DESCRIPTION"},
        {"rocket_launcher", PopupRocketLauncherInformation::id, "PopupRocketInfo", "DEFENSE_BUILDING_ROCKET_DESCRIPTION"},
        {"multi_rocket", PopupMultirocketInformation::id, "PopupMultirocketInfo", "DEFENSE_BUILDING_MULTIROCKET_DESCRIPTION"},
        {"anti_aircraft_tower", PopupAntiaircraftInformation::id, "PopupAntiaircraftInfo", "DEFENSE_BUILDING_AA_DESCRIPTION"},
        {"tesla_tower", PopupTeslaTowerInformation::id, "PopupTeslaInfo", "DEFENSE_BUILDING_TESLA_DESCRIPTION"},
        {"plasma_tower", PopupPlasmaTowerInformation::id, "PopupTeslaInfo", "DEFENSE_BUILDING_PLASMA_DESCRIPTION"},
        {"tesla_tower", PopupTeslaTowerInformation::id, "PopupTeslaInfo", "DEFENSE_BUILDING_TESLA_DESCRIPTION"},
    };
    const auto& types = UIBuffer::load().BufferObjectType;
    for (const Case& c : cases) {
        // The type's own name is registered as the description text, so the check on AssistText
        // below fails if a popup uses another tower's key.
        say(c.description, c.type);
        // Both actions lead to the same popup id; the upgrade flag alone decides the mode.
        EXPECT_EQ(types.target(c.type, "info"), std::optional<std::string>(c.id)) << c.type;
        EXPECT_EQ(types.target(c.type, "upgrade"), std::optional<std::string>(c.id)) << c.type;
        auto root = openTower(c.type, c.id, 1, false);
        ASSERT_TRUE(root) << c.type;
        EXPECT_EQ(root->name, c.root);
        EXPECT_EQ(textAt(root, "Body.AssistScaledBg.AssistText"), c.type);
        EXPECT_FALSE(at(root, "Body.ParamScaledBg.Container3")) << "the defence layout has two rows";
        // The expected damage is read from the table by type name, so this test holds no figures
        // of its own.
        const auto& figures = sim.gameState.towerTable.figures(sim.gameState.buildingTable.getTypeByName(c.type), 1);
        EXPECT_EQ(rowValue(root, kRow1), UITools::getNumber(figures.dps)) << c.type;
        EXPECT_EQ(at(root, "Body.DefImageScaledBg.DefImage")->imagePart->picture,
                  std::string("icon_") + c.type + "_1.png");
        closeTop();
        // The id must be free again before the next case, above all between the two popups that
        // share a root name.
        EXPECT_FALSE(sim.pages.isOpen(c.id));
    }
}

} // namespace
