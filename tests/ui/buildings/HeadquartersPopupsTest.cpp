// The headquarters' popups on the own base, opened as the action bar opens them: the information popup
// with its capacities and its exchange button, and the upgrade popup with the next level's figures and
// the building kinds that level unlocks.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "support/Allocations.h"
#include "ui/pages/HUD.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupCorpHQInformation.h"
#include "ui/advisors/PopupExchangeResources.h"
#include "ui/buildings/PopupHeadquartersInformation.h"
#include "ui/buildings/PopupHeadquartersUpgrade.h"
#include "ui/pages/Profile.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

// The capacity rows follow the hit points row, kRow1, which comes from the shared fixture.
constexpr const char* kRow2 = "Body.ParamScaledBg.Container2";
constexpr const char* kRow3 = "Body.ParamScaledBg.Container3";
constexpr const char* kTiles = "Body.UpgradeScaledBg.ScrollCon.Scroller._container";
// The popup creates just one of these two buttons, so a test for the other expects no element at
// all, not a hidden one.
constexpr const char* kExchange = "Body.ParamScaledBg.ExchangeButton";
constexpr const char* kDisExchange = "Body.ParamScaledBg.DisExchangeButton";

// Adds the headquarters' texts and a reader for the unlock list to the shared popup fixture. Tests
// that need other figures edit the building table through row before they open the popup.
class HeadquartersPopupsTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        for (auto [key, text] : {std::pair{"HQ_INFO_HEADER", "Headquarters, level &level"},
                                 {"HQ_INFO_DESCRIPTION", "The heart of the base."}, {"TITAN_CAPACITY", "Titan room"},
                                 {"ENERGY_CAPACITY", "Energy room"}, {"UPGRADE_PARAMETERS", "Next level"},
                                 {"UPGRADE_TIME", "Time"}, {"UPGRADE_COST", "Price"}, {"UNLOCKS_BUILDINGS", "Unlocks"},
                                 {"NOTIFICATION_BUSINESS_ADVISOR_REQUIRED", "Hire the business advisor"}})
            say(key, text);
        // Enough titan for the prices used here, so a refusal comes only where a test lowers the
        // stock itself.
        sim.state.resources[resources::rtTitan] = 1000000;
    }
    // As with the other popups, the building must be selected and settled before the popup opens.
    // upgradeFlag is handed on to the popup; the upgrade tests pass true.
    sim::SimElementPtr openOn(int level, const char* id, bool upgradeFlag = false, double upgradeTime = 60) {
        select(build("headquarters", {14, 14}, [&](sim::SimRecord& r) { r.nextUpgradeTime = upgradeTime; }, level));
        settle();
        return openPopup(id, upgradeFlag);
    }
    // Returns a reference into the simulated game's own table, so a change through it is what the
    // popup reads. The type must have a row, as the pointer is dereferenced unchecked.
    sim::SimBuildingRow& row(Building::Type bt) { return *sim.gameState.buildingTable.row(bt); }
    // The tiles as the player reads them: "kind xN", the kind from the icon's name.
    static std::vector<std::string> tiles(const sim::SimElementPtr& root) {
        std::vector<std::string> out;
        auto list = at(root, kTiles);
        // A missing list gives a marker entry, so it cannot pass for a list that is there but
        // empty.
        if (!list) return {"<no list>"};
        for (const auto& tile : list->children) {
            auto icon = sim::asSim(tile->getChild("IconImage"));
            std::string kind = icon ? icon->imagePart->picture : "?";
            // Drops 5 characters in front and 6 at the end: "icon_wall_1.png" has 15, which leaves
            // 4, "wall". This holds only for pictures with a one-digit level.
            kind = kind.substr(5, kind.size() - 5 - 6); // "icon_" ... "_1.png"
            out.push_back(kind + " " + textAt(tile, "CountBgImage.CountText"));
        }
        return out;
    }
};

// --- the information popup ---------------------------------------------------------------------------

TEST_F(HeadquartersPopupsTest, InformationShowsHitPointsAndOneCapacityTwiceWithoutShadows) {
    // opened with the upgrade flag set, it still only informs
    auto root = openOn(2, PopupHeadquartersInformation::id, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "PopupHeadInfo");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Headquarters, level 2");
    EXPECT_EQ(textAt(root, "Body.AssistScaledBg.AssistText"), "The heart of the base.");
    EXPECT_EQ(textAt(root, "Body.ImageScaledBg.Text"), "Headquarters");
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_headquarters_2.png");
    EXPECT_EQ(rowValue(root, kRow1), "1,800");
    // 1,800 / 4,500 is exactly 40 percent.
    EXPECT_EQ(progress(root, kRow1, "Bar"), 40); // of 4,500 at the highest level
    // The two rows differ in caption only: both show the same capacity, 1,500, which is a quarter
    // of the highest level's 6,000.
    for (auto [path, caption] : {std::pair{kRow2, "Titan room:"}, {kRow3, "Energy room:"}}) {
        const std::string rowPath = path;
        EXPECT_EQ(textAt(root, rowPath + ".Text"), caption);
        EXPECT_EQ(rowValue(root, rowPath), "1,500");
        EXPECT_EQ(progress(root, rowPath, "Bar"), 25); // of 6,000
        EXPECT_EQ(at(root, rowPath + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlues);
        EXPECT_EQ(at(root, rowPath + ".IconImage")->imagePart->picture, "icon_capacity.png");
        // the short bars leave room for the exchange button
        EXPECT_EQ(at(root, rowPath + ".BarBgImage")->position.x, -121);
        EXPECT_EQ(at(root, rowPath + ".BarBgImage")->imagePart->picture, "popup_elem_info_small_bar_bg.png");
    }
    for (const char* rowPath : {kRow1, kRow2, kRow3}) {
        // A shadow bar stands for the next level. Here it must end where the bar ends, so that no
        // gain shows behind it.
        EXPECT_EQ(progress(root, rowPath, "ShadowBar"), progress(root, rowPath, "Bar")) << rowPath;
        EXPECT_FALSE(markShown(root, rowPath)) << rowPath;
    }
    for (const char* path : kSection) EXPECT_FALSE(shown(root, path)) << path;
    // This one is never created in this popup, so the test asks for the element itself and not for
    // its visibility.
    EXPECT_FALSE(at(root, "Body.ParamScaledBg.WarningContainer"));
}

TEST_F(HeadquartersPopupsTest, ALevelZeroHeadquartersAndNoSelectionShowLevelOne) {
    // The level is raised to at least 1 for the header and the figures alike: 1,000 is the
    // capacity of level 1.
    auto root = openOn(0, PopupHeadquartersInformation::id);
    ASSERT_TRUE(root);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Headquarters, level 1");
    EXPECT_EQ(rowValue(root, kRow2), "1,000");
    sim.pages.closePopupFromScript();
    settle();
    // No selection takes the same fallback, shown by the 1,500 hit points of level 1.
    select(nullptr);
    settle();
    root = openPopup(PopupHeadquartersInformation::id, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(rowValue(root, kRow1), "1,500");
}

TEST_F(HeadquartersPopupsTest, TheExchangeButtonFollowsTheAdvisorAtOpeningOnly) {
    // The advisor is not hired at this point, so the popup comes with the disabled variant of the
    // button.
    auto root = openOn(3, PopupHeadquartersInformation::id);
    ASSERT_TRUE(root);
    EXPECT_FALSE(at(root, kExchange));
    ASSERT_TRUE(at(root, kDisExchange));
    EXPECT_EQ(at(root, kDisExchange)->size, (Vec2{135, 105}));
    EXPECT_EQ(at(root, std::string(kDisExchange) + ".BittonIcon")->imagePart->picture, "popup_elem_exchange_icon.png");
    // hiring the advisor while open changes nothing
    sim.state.financialAdvisor = true;
    // Two frames give the popup the chance to react, which it must not: the choice between the
    // buttons is made once, while it is built.
    sim.frames(2, 0.05);
    EXPECT_FALSE(at(root, kExchange));
    // The disabled variant still takes presses. It answers with a notification on the screen and
    // leaves the popup open.
    sim.pages.tap(kDisExchange);
    sim.frames(1, 0.05);
    EXPECT_EQ(text("Screen.NotificationBg.Text"), "Hire the business advisor");
    EXPECT_TRUE(sim.pages.isOpen(PopupHeadquartersInformation::id));

    // Only a new popup picks up the advisor hired above, and then the two buttons have changed
    // places.
    sim.pages.closePopupFromScript();
    settle();
    root = openPopup(PopupHeadquartersInformation::id, false);
    ASSERT_TRUE(root);
    EXPECT_FALSE(at(root, kDisExchange));
    ASSERT_TRUE(at(root, kExchange));
    EXPECT_EQ(sim::asSim(root->getChildByPath(kExchange))->buttonPart->pictures.at(ButtonState::NORMAL).picture,
              "popup_elem_info_big_btn_blue.png");
    sim.pages.tap(kExchange);
    sim.frames(1, 0.05);
    // The exchange popup opens on top and the information popup stays beneath it.
    ASSERT_EQ(sim.pages.popups().size(), 2u);
    EXPECT_EQ(sim.pages.popups().back().id, PopupExchangeResources::id);
    EXPECT_EQ(sim.pages.popups().back().layer, 15000);
}

// --- the upgrade popup -------------------------------------------------------------------------------

TEST_F(HeadquartersPopupsTest, UpgradeComparesTheNextLevelAndListsItsPrice) {
    // Level 1 is compared with level 2. The shares are of 4,500 hit points and 6,000 capacity, cut
    // to whole percent: 1,500 gives 33 and 1,800 gives 40; 1,000 gives 16 and 1,500 gives 25. The
    // 7,200 seconds appear as "2h 00m".
    auto root = openOn(1, PopupHeadquartersUpgrade::id, true, 7200);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "PopupHeadUpgrade");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Upgrade to level 2");
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_headquarters_2.png");
    EXPECT_EQ(textAt(root, "Body.ImageScaledBg.CaptionText"), "Headquarters");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.CaptionText"), "Next level");
    // the hit points with a blank after the plus; the capacities alone
    EXPECT_EQ(rowValue(root, kRow1), "1,500 [+ 300]");
    EXPECT_EQ(progress(root, kRow1, "Bar"), 33);
    EXPECT_EQ(progress(root, kRow1, "ShadowBar"), 40);
    EXPECT_TRUE(markShown(root, kRow1));
    // The capacity rows name no gain in their text, so the longer shadow bar is what tells the
    // player of the growth.
    for (const char* rowPath : {kRow2, kRow3}) {
        EXPECT_EQ(rowValue(root, rowPath), "1,000") << rowPath;
        EXPECT_EQ(progress(root, rowPath, "Bar"), 16) << rowPath;
        EXPECT_EQ(progress(root, rowPath, "ShadowBar"), 25) << rowPath;
    }
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerTime.Text"), "Time:");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerTime.ValueBgImage.Text"), "2h 00m");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerCost.Text"), "Price:");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerCost.ValueBgImage.Text"), "1,000");
    // The icon follows the resource the price is in, and the other one has to be hidden.
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.ContainerCost.IconTitan"));
    EXPECT_FALSE(shown(root, "Body.ParamScaledBg.ContainerCost.IconEnergy"));
    EXPECT_EQ(textAt(root, "Body.UpgradeScaledBg.CaptionText"), "Unlocks");
    EXPECT_EQ(at(root, "Body.UpgradeScaledBg.ScrollCon.SliderContainer.Slider")->sliderPart->percent, 0);
}

TEST_F(HeadquartersPopupsTest, ALevelZeroHeadquartersShowsLevelOneWithTwoAsNext) {
    // Level 0 counts as 1 before the next level is worked out, so the next one is 2 and not 1. The
    // gain is then 1,800 - 1,500 = 300.
    auto root = openOn(0, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Upgrade to level 2");
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_headquarters_2.png");
    EXPECT_EQ(rowValue(root, kRow1), "1,500 [+ 300]");
}

TEST_F(HeadquartersPopupsTest, ATimeOfZeroLeavesAnEmptyValueAndAnAntimatterPriceNoIcon) {
    // The price's resource is changed before the popup opens. None of the three icons fits
    // antimatter, so all stay hidden while the amount, 4,000 at level 2, is still written.
    row(Building::btHeadquarters).costResource = resources::rtAntimatter;
    auto root = openOn(2, PopupHeadquartersUpgrade::id, true, 0);
    ASSERT_TRUE(root);
    // The time row keeps its place even with nothing to show, unlike in the corporate
    // headquarters' popup.
    EXPECT_TRUE(shown(root, "Body.ParamScaledBg.ContainerTime"));
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerTime.ValueBgImage.Text"), "");
    EXPECT_EQ(textAt(root, "Body.ParamScaledBg.ContainerCost.ValueBgImage.Text"), "4,000");
    for (const char* icon : {"IconTitan", "IconEnergy", "IconCrystal"})
        EXPECT_FALSE(shown(root, std::string("Body.ParamScaledBg.ContainerCost.") + icon)) << icon;
}

TEST_F(HeadquartersPopupsTest, TheUnlockListHoldsNewKindsWithTheirFullCountAndTheGrowthOfOthers) {
    // the next level is 3; every kind of the list allows one at every level unless the case says so
    for (const char* kind : Profile::BuildingArray) {
        auto& r = row(*buffer().BufferObjectType.find(kind)->id);
        r.hqMinLevel = {1};
        r.maxCount = {1};
    }
    struct Case {
        const char* kind;
        std::vector<double> hqMinLevel, maxCount;
    };
    // maxCount is read by level, the first entry being level 1. A kind whose first hqMinLevel is
    // the next level shows its full count there, so titan_mine gives 4. A kind unlocked before
    // shows the difference: wall gives 75 - 50 = 25, and star_port gives 2 - 2 = 0 and is left
    // out.
    const Case cases[] = {
        {"titan_mine", {3}, {0, 0, 4}},            // new at 3, four at once
        {"rocket_launcher", {3}, {0, 0, 1}},       // new at 3
        {"wall", {2}, {25, 50, 75}},               // grows by 25
        {"gattling_tower", {1}, {2, 2, 3}},        // grows by one: "x1"
        {"star_port", {1}, {1, 2, 2}},             // grew before, not now
        {"tesla_tower", {4}, {0, 0, 0, 1}},        // needs more
        {"plasma_tower", {3, 9}, {0, 0, 2}},       // the first building's level counts, not a later step's
    };
    // Both loops look a row up through the kind's id, so they have to run before an id is taken
    // away below.
    for (const auto& c : cases) {
        auto& r = row(*buffer().BufferObjectType.find(c.kind)->id);
        r.hqMinLevel = c.hqMinLevel;
        r.maxCount = c.maxCount;
    }
    // a kind the host has no type for adds nothing, whatever its figures
    for (auto& entry : buffer().BufferObjectType.entries)
        if (entry.typeName == "energy_generator") entry.id.reset();
    // With this figure the kind would count as new at level 3, so its absence from the list is due
    // to the missing type alone. The row is reached by the enum value because the id is gone.
    row(Building::btEnergyGenerator).hqMinLevel = {3};

    auto root = openOn(2, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    // The tiles come in the popup's own order of kinds, not in the order of the cases above:
    // rocket_launcher is second there and fourth here.
    EXPECT_EQ(tiles(root), (std::vector<std::string>{"titan_mine x4", "wall x25", "gattling_tower x1",
                                                     "rocket_launcher x1", "plasma_tower x2"}));
}

TEST_F(HeadquartersPopupsTest, NothingUnlockedGivesAnEmptyCentredListAndALongOneScrolls) {
    // One building of each kind at every level means no growth from 4 to 5, and no kind is new at
    // 5 either.
    for (const char* kind : Profile::BuildingArray) {
        auto& r = row(*buffer().BufferObjectType.find(kind)->id);
        r.hqMinLevel = {1};
        r.maxCount = {1};
    }
    auto root = openOn(4, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    EXPECT_TRUE(tiles(root).empty());
    auto scroller = at(root, "Body.UpgradeScaledBg.ScrollCon.Scroller");
    // With no tiles the scroller shrinks to nothing and sits at the centre. The slider is hidden,
    // but the area around it stays shown.
    EXPECT_EQ(scroller->size, (Vec2{0, 0}));
    EXPECT_EQ(scroller->position, (Vec2{0, 0}));
    EXPECT_FALSE(shown(root, "Body.UpgradeScaledBg.ScrollCon.SliderContainer"));
    EXPECT_TRUE(shown(root, "Body.UpgradeScaledBg.ScrollCon"));
    sim.pages.closePopupFromScript();
    settle();

    // every kind grows at 5: nineteen tiles, more than the list box holds
    for (const char* kind : Profile::BuildingArray) row(*buffer().BufferObjectType.find(kind)->id).maxCount = {1, 1, 1, 1, 2};
    root = openPopup(PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    EXPECT_EQ(tiles(root).size(), Profile::BuildingArray.size());
    EXPECT_TRUE(shown(root, "Body.UpgradeScaledBg.ScrollCon.SliderContainer"));
    // the slider follows the list
    sim.pages.scroll("Body.UpgradeScaledBg.ScrollCon.Scroller", 40);
    EXPECT_NEAR(at(root, "Body.UpgradeScaledBg.ScrollCon.SliderContainer.Slider")->sliderPart->percent, 40, 1e-9);
}

TEST_F(HeadquartersPopupsTest, TheShopBadgeFollowsOnlyWhileTheOwnBasePageIsOpen) {
    // two kinds new in the shop that the page has not counted yet
    auto& categories = buffer().BufferShopType.info;
    // All categories are emptied first, since the badge shows a total and leftovers elsewhere
    // would add to the 2 expected. categories is a reference, so this edits the buffer the page
    // reads.
    for (auto& [type, category] : categories) category.countNew.clear();
    categories[UIBuffer::BufferShopTypeRecord::stDefenseBuildings].countNew = {"tesla_tower", "plasma_tower"};
    auto root = openOn(3, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    // The badge belongs to the page under the popup, so it is looked up on the screen and not
    // under the popup's root.
    auto badge = el("Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->visible);
    EXPECT_EQ(text("Screen.LeftButtonsGroup.ButtonBottom.NewBannerImage.NewText"), "2");
    // the popup marks nothing new itself
    EXPECT_EQ(categories[UIBuffer::BufferShopTypeRecord::stDefenseBuildings].countNew.size(), 2u);
    sim.pages.closePopupFromScript();
    settle();

    // on another page there is no badge to follow: the list alone
    sim.pages.gotoPageFromScript("scripts/ui/ReplayHUD", 10000);
    settle();
    // Makes sure that the own base's page is really gone; otherwise the popup below would still
    // find a badge to update.
    ASSERT_FALSE(HUD::find());
    root = openPopup(PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    EXPECT_FALSE(tiles(root).empty());
}

// Once built, the list asks nothing of a frame, nor does the switch's slide.
TEST_F(HeadquartersPopupsTest, SteadyFramesWithTheUpgradeListOrASlidingSwitchAllocateNothing) {
    // Without the counting hooks a result of zero would prove nothing, so the test is skipped
    // instead of passing.
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // Sixty frames of 0.05 s, three seconds of play. Building the popup stays outside the measured
    // part, as it may allocate.
    auto frames = [&] { return Allocations::during([&] { sim.frames(60, 0.05); }); };
    auto root = openOn(2, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    // An empty list would make the measurement meaningless.
    ASSERT_FALSE(tiles(root).empty());
    EXPECT_EQ(frames(), 0u);
    sim.pages.closePopupFromScript();
    settle();
    // Stands on other tiles because the headquarters built by openOn occupies {14, 14}.
    select(build("corporate_hq", {20, 20}));
    settle();
    ASSERT_TRUE(openPopup(PopupCorpHQInformation::id, false));
    sim.pages.tap(PopupCorpHQInformation::OnPath);
    // The press comes before the measurement. Three frames carry the knob 150 of its 200 px, so it
    // slides throughout and the flip at the end is not measured.
    EXPECT_EQ(Allocations::during([&] { sim.frames(3, 0.05); }), 0u);
}

TEST_F(HeadquartersPopupsTest, TheUpgradeButtonHandsTheUpgradeToTheRuleAndARefusalKeepsThePopup) {
    auto root = openOn(1, PopupHeadquartersUpgrade::id, true);
    ASSERT_TRUE(root);
    // Lowered after the popup was opened, so the refusal has to come from the stock at the moment
    // of the press.
    sim.state.resources[resources::rtTitan] = 10; // short of the 1,000
    sim.pages.tap("Body.UpgradeScaledBg.UpgradeButton");
    settle();
    EXPECT_TRUE(sim.pages.isOpen(PopupHeadquartersUpgrade::id));
    // The refusal opens its own popup over this one, which stays open beneath.
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/PopupNoResources"));
    // Closes just the topmost popup, the refusal, so the same upgrade popup takes the second
    // press.
    sim.pages.closePopupFromScript();
    settle();
    sim.state.resources[resources::rtTitan] = 100000;
    sim.pages.tap("Body.UpgradeScaledBg.UpgradeButton");
    settle();
    // Once the upgrade is accepted, the popup closes by itself.
    EXPECT_TRUE(sim.pages.popups().empty());
}

} // namespace
