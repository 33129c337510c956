// The building information popups on the own base, opened as the action bar opens them: their levels
// and mode, the comparison rule of a row, the upgrade section and its warning, the buttons, and the five
// members that show hit points alone.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "buildings/base_building.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "support/Allocations.h"
#include "ui/buildings/BuildingInformationPopup.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "ui/buildings/PopupDronePodInformation.h"
#include "ui/buildings/PopupHeavyFactoryInformation.h"
#include "ui/buildings/PopupMachineShopInformation.h"
#include "ui/buildings/PopupWallInformation.h"
#include "uikit/AssistPanel.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using BuildingInformationPopupTest = InformationPopupTest;

// --- the comparison rule --------------------------------------------------------------------------------

TEST_F(BuildingInformationPopupTest, TheRowComparesTheCurrentLevelWithTheNextInShareOfTheHighest) {
    // Opened at level 1 in upgrade mode. The highest level has 3,000 hit points, so the current
    // 1,000 fill 33 percent of the bar, cut down from 33.3, and the next level's 1,500 fill 50
    // percent of the shadow bar. The text gives the current figure and the difference in brackets.
    auto root = openAcademy(1, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(progress(root, kRow1, "Bar"), 33);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 50);
    // The mark goes with a real gain; the tests below find it hidden when the gain is 0 and in
    // information mode.
    EXPECT_TRUE(markShown(root));
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "1,000 [+500]");
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".Text"), "Hit points:");
    EXPECT_EQ(at(root, std::string(kRow1) + ".IconImage")->imagePart->picture, "icon_hitpoints.png");
    for (const char* bar : {".BarBgImage.Bar", ".BarBgImage.ShadowBar"})
        EXPECT_EQ(at(root, kRow1 + std::string(bar))->barPart->color, UITools::Color::BarGreen) << bar;
    // rows 2 and 3 are hidden with their children
    for (const char* row : {"Body.ParamScaledBg.Container2", "Body.ParamScaledBg.Container3"})
        EXPECT_FALSE(shown(root, std::string(row) + ".BarBgImage.Text")) << row;
}

TEST_F(BuildingInformationPopupTest, SharesAreWholePercentsCutDown) {
    struct Case {
        double cur, top;
        double share;
    };
    // 57 of 100 and 1450 of 5000 guard the order of the arithmetic. In doubles 57 / 100 * 100
    // falls just below 57 and would be cut to 56, and 1450 / 5000 * 100 would be cut to 28.
    // Multiplying by 100 first keeps both whole. 2 of 3 must give 66, not a rounded 67.
    for (const Case& c : {Case{57, 100, 57}, Case{1450, 5000, 29}, Case{1, 3, 33}, Case{2, 3, 66}, Case{100, 100, 100}}) {
        // The same figure is passed as current and next, so the bar and its shadow must agree.
        const auto shares = BuildingInformationPopup::compare(c.cur, c.cur, c.top, false);
        EXPECT_EQ(shares.bar, c.share) << c.cur << " of " << c.top;
        EXPECT_EQ(shares.shadow, c.share) << c.cur << " of " << c.top;
    }
    // and on the popup
    health(Building::btAcademy) = {57, 80, 90, 95, 99, 100};
    // The table set just above makes 57 the level 1 figure and 100 the highest, which takes the
    // first case through the whole popup.
    auto root = openAcademy(1, false);
    EXPECT_EQ(progress(root, kRow1, "Bar"), 57);
}

TEST_F(BuildingInformationPopupTest, AHighestFigureOfZeroGivesEmptyBarsAndKeepsTheValue) {
    // Zero would divide by zero and a negative figure would turn the share negative; both give
    // empty bars. The text does not depend on the highest figure, so the gain of 60 - 40 = 20 is
    // still written.
    for (const auto& top : {std::vector<double>{0}, std::vector<double>{-5}}) {
        const auto shares = BuildingInformationPopup::compare(40, 60, top[0], true);
        EXPECT_EQ(shares.bar, 0);
        EXPECT_EQ(shares.shadow, 0);
        EXPECT_EQ(shares.text, "40 [+20]");
    }
    // A table holding a single 0 makes the highest figure 0. At level 2 the current and the next
    // figure both come out as 0, so there is no gain and no mark.
    health(Building::btAcademy) = {0};
    auto root = openAcademy(2, true);
    EXPECT_EQ(progress(root, kRow1, "Bar"), 0);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 0);
    EXPECT_FALSE(markShown(root));
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "0 [+0]");
}

TEST_F(BuildingInformationPopupTest, InformationModeShowsTheCurrentLevelAloneAndNeverWarns) {
    sim.state.headquartersLevel = 1; // below what the step needs
    // At level 2 the figure is 1,500 of 3,000, so both bars stand at 50 and no bracketed gain
    // follows the value.
    auto root = openAcademy(2, false);
    EXPECT_EQ(progress(root, kRow1, "Bar"), 50);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 50);
    EXPECT_FALSE(markShown(root));
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "1,500");
    // The warning must be absent from the tree, not just hidden, which is why at is used here and
    // shown for the upgrade section.
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.WarningContainer"));
    for (const char* path : kSection) EXPECT_FALSE(shown(root, path)) << path;
    // Information mode pictures the current level; upgrade mode pictures the level to come.
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_academy_2.png");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Academy, level 2");
}

TEST_F(BuildingInformationPopupTest, UpgradeModeAtTheHighestLevelShowsAGainOfNothing) {
    // Level 6 is the highest, so there is no next level to read. The popup compares the level with
    // itself: a gain of 0, a full bar, the picture of level 6, and neither a price nor a warning.
    auto root = openAcademy(6, true);
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "3,000 [+0]");
    EXPECT_EQ(progress(root, kRow1, "Bar"), 100);
    EXPECT_FALSE(markShown(root));
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.WarningContainer"));
    for (const char* path : kSection) EXPECT_FALSE(shown(root, path)) << path;
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_academy_6.png");
}

// --- levels ---------------------------------------------------------------------------------------------

TEST_F(BuildingInformationPopupTest, ABuildingStillBeingBuiltShowsLevelOne) {
    // Level 0 stands for a building still under construction. It is read as level 1, so in upgrade
    // mode the next level is 2: the header names level 1 while the picture and the upgrade line
    // already belong to level 2.
    auto root = openAcademy(0, true);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Academy, level 1");
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "1,000 [+500]");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.UpgradeText"), "Upgrade to level 2");
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_academy_2.png");
    // Just the picture on show is registered, under the popup's root name as its one owner. The
    // current level's picture is not loaded when the next one takes its place.
    const auto& icons = sim.game().state<IconsManager::State>().Array;
    ASSERT_TRUE(icons.count("icon_academy_2.png"));
    EXPECT_EQ(icons.at("icon_academy_2.png").owners, std::set<std::string>{"PopupAcademyInfo"});
    EXPECT_EQ(icons.count("icon_academy_1.png"), 0u);
}

TEST_F(BuildingInformationPopupTest, WithoutASelectionItShowsLevelOneAndUpgradeChangesNothing) {
    // Nothing was selected before the opening, so the popup has no building to take a level from
    // and falls back to level 1.
    auto root = openPopup(PopupAcademyInformation::id, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Academy, level 1");
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "1,000 [+500]");
    const auto mark = sim.journal.mark();
    // The button is there and takes the tap, but with no building to hand over nothing starts. The
    // popup stays open, because closing comes with a started upgrade.
    ASSERT_TRUE(sim.pages.tap(kUpgrade));
    settle();
    EXPECT_EQ(countSince(mark, "startUpgrade"), 0u);
    EXPECT_EQ(countSince(mark, "showPopupFromScript"), 0u);
    EXPECT_TRUE(sim.pages.isOpen(PopupAcademyInformation::id));
}

TEST_F(BuildingInformationPopupTest, AHeadquartersBelowTheNeedGivesTheRedLineInsteadOfTheUpgrade) {
    sim.state.headquartersLevel = 2; // the step from level 2 needs 3
    auto root = openAcademy(2, true);
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.WarningContainer.WarningText"), "Needs Headquarters level 3");
    EXPECT_EQ(at(root, "Body.ParamScaledBg.WarningContainer.WarningText")->textPart->color, 0xFFFF0000u);
    // The time, the price and the button are missing from the tree, so at is null for them. The
    // upgrade line stays and names the level that cannot be reached yet.
    for (const char* path : {"Body.ParamScaledBg.TimeBg", "Body.ParamScaledBg.ResourceBg", kUpgrade})
        EXPECT_FALSE(at(root, path)) << path;
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.UpgradeText"));
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.UpgradeText"), "Upgrade to level 3");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Academy, level 2");
    EXPECT_TRUE(markShown(root)) << "the rows still compare";
}

// --- the upgrade section --------------------------------------------------------------------------------

TEST_F(BuildingInformationPopupTest, ThePriceShowsTheIconOfItsResourceAlone) {
    struct Case {
        int resource;
        bool titan, energy;
    };
    // One academy serves all four cases; what changes between the openings is the table's cost
    // resource.
    select(build("academy", {10, 10}));
    settle();
    // Titan and energy have an icon of their own. Antimatter and the value 3 show neither, and the
    // amount is still written.
    for (const Case& c : {Case{resources::rtTitan, true, false}, Case{resources::rtEnergy, false, true},
                          Case{resources::rtAntimatter, false, false}, Case{3, false, false}}) {
        // Changed before the popup opens, since the price is laid out during the opening.
        sim.gameState.buildingTable.row(Building::btAcademy)->costResource = c.resource;
        auto root = openPopup(PopupAcademyInformation::id, true);
        EXPECT_EQ(shown(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan"), c.titan) << c.resource;
        EXPECT_EQ(shown(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.IconEnergy"), c.energy) << c.resource;
        EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.Text"), "2,000") << c.resource;
        EXPECT_EQ(textAt(root, "Body.ParamScaledBg.TimeBg.AlignContainer.Text"), "1m") << c.resource;
        EXPECT_TRUE(shown(root, kUpgrade));
        // Closed and settled, so that the next case reads a newly built popup and not the one with
        // the earlier icon.
        sim.pages.closePopupFromScript();
        settle();
    }
}

TEST_F(BuildingInformationPopupTest, AnUpgradeOfNoTimeDropsTheWallsTimeBoxAndEmptiesTheAcademysClock) {
    // The two members treat an upgrade time of 0 differently: the wall hides its whole time box,
    // while the academy keeps the box and its icon and leaves the text empty. The time is set on
    // the building's own record, so the table is left alone.
    auto wall = build("wall", {20, 20}, [](sim::SimRecord& r) { r.nextUpgradeTime = 0; }, 2);
    select(wall);
    settle();
    auto root = openPopup(PopupWallInformation::id, true);
    EXPECT_FALSE(shown(root, "Body.ParamScaledBg.TimeBg"));
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.IconTitan"));
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ResourceBg.AlignContainer.Text"), "1,000");
    sim.pages.closePopupFromScript();
    settle();

    auto academy = build("academy", {30, 30}, [](sim::SimRecord& r) { r.nextUpgradeTime = 0; });
    // The academy takes the wall's place as the selection; the popup opened next reads its level
    // and time from the selected building.
    select(academy);
    settle();
    root = openPopup(PopupAcademyInformation::id, true);
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.TimeBg.AlignContainer.IconImage"));
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.TimeBg.AlignContainer.Text"), "");
}

TEST_F(BuildingInformationPopupTest, UpgradeHandsTheSelectedBuildingToTheRuleThatClosesEveryPopup) {
    auto academy = build("academy", {10, 10});
    // through the action bar's Upgrade button
    select(academy);
    settle();
    // The popup is reached by a tap on the action bar and not through openPopup, so this test also
    // covers the way from the bar's button to the upgrade mode.
    ASSERT_TRUE(sim.pages.tap(std::string(kRow) + ".Wall_2.Button"));
    settle();
    ASSERT_TRUE(sim.pages.isOpen(PopupAcademyInformation::id));
    ASSERT_TRUE(sim.pages.tap(kUpgrade));
    // The uid in the journal shows that the selected building itself was handed over, and the
    // count of one that a single tap starts a single upgrade.
    EXPECT_EQ(sim.journal.count("startUpgrade(" + std::to_string(recordOf(academy)->uid) + ")"), 1u);
    settle();
    // The popup does not need a call to close here: after the upgrade starts and the frames
    // settle, the stack is empty.
    EXPECT_TRUE(sim.pages.popups().empty());
}

// Once built, an open popup asks nothing of a frame: the base's steady frames allocate nothing with it.
TEST_F(BuildingInformationPopupTest, SteadyFramesWithAnOpenPopupAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // Level 2 is used so that the popup has a next level and builds its full upgrade section
    // before the frames are counted.
    auto academy = build("academy", {10, 10}, {}, 2);
    select(academy);
    settle();
    auto frames = [&] { return Allocations::during([&] { sim.frames(60, 0.05); }); };
    // The base is measured first without a popup. If it allocated by itself, the count after the
    // opening would say nothing about the popup, so the test stops here.
    ASSERT_EQ(frames(), 0u) << "the base alone";
    ASSERT_TRUE(openPopup(PopupAcademyInformation::id, true));
    // Sixty frames of 0.05 s make three seconds, long enough for work done once a second to show
    // up.
    EXPECT_EQ(frames(), 0u);
}

TEST_F(BuildingInformationPopupTest, CloseClosesAndAPressElsewhereChangesNothing) {
    auto root = openAcademy(1, false);
    // The tap lands and is reported as taken, yet a text has no action behind it, so the popup has
    // to be open still.
    EXPECT_TRUE(sim.pages.tap("Body.ImageScaledBg.Text"));
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupAcademyInformation::id));
    ASSERT_TRUE(sim.pages.touch("CloseButton"));
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    settle();
    EXPECT_FALSE(sim.pages.isOpen(PopupAcademyInformation::id));
    // The test holds its own pointer to the root, so the flag can be read after the popup has
    // closed.
    EXPECT_FALSE(root->valid) << "its tree goes with it";
    // the picture stays registered under the root name
    EXPECT_EQ(sim.game().state<IconsManager::State>().Array.count("icon_academy_1.png"), 1u);
}

// --- the members ------------------------------------------------------------------------------------------

TEST_F(BuildingInformationPopupTest, EachMemberOpensWithItsConstantsFromItsTarget) {
    struct Case {
        const char* id;
        const char* type;
        const char* root;
        const char* header;
        const char* name;
        const char* picture;
    };
    // The root name matters beyond the tree: the assist panel is keyed by it, as checked in the
    // loop. The wall's differs in style from its id and must match as it stands. The drone pod's
    // header carries no level, unlike the other four.
    const Case cases[] = {
        {PopupAcademyInformation::id, "academy", "PopupAcademyInfo", "Academy, level 1", "Academy", "icon_academy_1.png"},
        {PopupMachineShopInformation::id, "machine_shop", "PopupMachineInfo", "Machine shop, level 1", "Machine shop",
         "icon_machine_shop_1.png"},
        {PopupHeavyFactoryInformation::id, "heavy_vehicle_factory", "PopupHeavyFacInfo", "Heavy factory, level 1",
         "Heavy factory", "icon_heavy_vehicle_factory_1.png"},
        {PopupWallInformation::id, "wall", "PopupEnergyGenInfo", "Walls, level 1", "Walls", "icon_wall_1.png"},
        {PopupDronePodInformation::id, "dron_pod", "PopupDronePodInfo", "The drone pod", "Drone pod",
         "icon_dron_pod_1.png"},
    };
    const auto& registry = sim.game().state<ScreenRegistry>();
    const auto& types = UIBuffer::load().BufferObjectType;
    // The buildings stay on the base through the loop, so they are set 8 apart in a row: 4, 12,
    // 20, 28 and 36.
    double x = 4;
    for (const Case& c : cases) {
        // The action bar finds a popup by building type and action. Information and upgrade lead
        // to the same id, and the mode alone tells them apart; for the pod the upgrade lookup must
        // come back empty.
        EXPECT_EQ(types.target(c.type, "info"), std::optional<std::string>(c.id)) << c.type;
        // the drone pod has no upgrade
        const bool pod = std::string(c.type) == "dron_pod";
        EXPECT_EQ(types.target(c.type, "upgrade"), pod ? std::nullopt : std::optional<std::string>(c.id)) << c.type;
        // A target is of use just when a screen is registered under the same id, so both tables
        // are checked against one another.
        EXPECT_TRUE(registry.has(c.id)) << c.id;
        auto building = build(c.type, {x, 30});
        x += 8;
        select(building);
        settle();
        auto root = openPopup(c.id, false);
        ASSERT_TRUE(root) << c.id;
        EXPECT_EQ(root->name, c.root) << c.id;
        EXPECT_EQ(textAt(root, "Head.HeadText"), c.header) << c.id;
        EXPECT_EQ(textAt(root, "Body.ImageScaledBg.Text"), c.name) << c.id;
        EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, c.picture) << c.id;
        EXPECT_EQ(sim.game().state<AssistPanel::State>().Array.count(c.root), 1u) << c.id;
        // The cast gives null if the screen on top is not built on the shared popup class, so it
        // is asserted before member() is read.
        auto screen = std::dynamic_pointer_cast<BuildingInformationPopup>(sim.pages.top());
        ASSERT_TRUE(screen) << c.id;
        // The ids are C strings, so the characters are compared; EXPECT_EQ on the two pointers
        // would compare addresses.
        EXPECT_STREQ(screen->member().id, c.id);
        EXPECT_STREQ(screen->member().typeName, c.type);
        sim.pages.closePopupFromScript();
        settle();
    }
    // The help text is checked for the academy alone, after the loop has closed its last popup.
    EXPECT_EQ(textAt(openAcademy(1, false), "Body.AssistScaledBg.AssistText"), "Trains troops.");
}

TEST_F(BuildingInformationPopupTest, TheDronePodHasNoModeAndNoUpgrade) {
    // Two levels with different figures tell the pod's rule from the usual one. Measured against
    // the highest level, 1,250 of 2,000 would fill 62 percent; the pod measures against its own
    // figure and shows 100.
    health(Building::btDronPod) = {1250, 2000};
    auto pod = build("dron_pod", {20, 20});
    select(pod);
    settle();
    // Upgrade mode is asked for on purpose; the pod must open just as it does for information,
    // with no gain, mark or warning.
    auto root = openPopup(PopupDronePodInformation::id, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(progress(root, kRow1, "Bar"), 100);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 100);
    EXPECT_FALSE(markShown(root));
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".BarBgImage.Text"), "1,250");
    EXPECT_EQ(textAt(root, std::string(kRow1) + ".Text"), "Hit points:");
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.WarningContainer"));
    for (const char* path : kSection) EXPECT_FALSE(shown(root, path)) << path;
    // the upgrade button's path, reported anyway, does nothing
    const auto mark = sim.journal.mark();
    // The button is not shown and so cannot be tapped; the path is given straight to the screen.
    // It answers true, yet no upgrade starts and the popup stays open.
    EXPECT_TRUE(sim.pages.top()->onButtonClicked(kUpgrade));
    settle();
    EXPECT_EQ(countSince(mark, "startUpgrade"), 0u);
    EXPECT_TRUE(sim.pages.isOpen(PopupDronePodInformation::id));
}

} // namespace
