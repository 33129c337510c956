// The troop research popups of the academy, machine shop and heavy vehicle factory: the tabs and figures
// each building shows, the research panel by the unit's and the building's levels, the start with its
// plate and counters, the refusals, and the ids the action bar opens them by.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "buildings/base_building.h"
#include "host/GameStateTypes.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/pages/HUD.h"
#include "ui/objects/OverlayFixture.h"
#include "ui/troops/PopupAcademyTroops.h"
#include "ui/troops/PopupHeavyFactoryTroops.h"
#include "ui/advisors/PopupHireAdvisors.h"
#include "ui/troops/PopupHireTroops.h"
#include "ui/troops/PopupMachineShopTroops.h"
#include "ui/shop/PopupShopListClon.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Const = UIBuffer::BufferNoResourcesConst;
using Report = sim::SimRecord::StartReport;

// Path of the panel holding the bars, price and start button. It ends in a dot, so a child's name
// is appended directly.
constexpr const char* kParam = "Body.ParamScaledBg.";

// Each test opens a popup with open() and then reads it by element paths counted from root(), so a
// path never has to name the popup it belongs to.
class PopupResearchTroopsTest : public OverlayTest {
protected:
    // Length of one simulated frame: 6 frames advance 0.3, which is enough for a popup to open or
    // close, and 60 frames advance 3, enough for the counters to finish rolling.
    static constexpr double kStep = 0.05;

    void SetUp() override {
        OverlayTest::SetUp();
        // The first pair is spelled out because it fixes the element type of the list; the braced
        // ones after it are converted to it. No text is given for the academy's own name, so the
        // expected strings carry ACADEMY where the shop and the factory have a readable name.
        for (auto [key, text] : {std::pair{"TRAINING_BUILDING_TROOPS_HEADER", "&trainingbuilding troops"},
                                 {"TRAINING_BUILDING_LEVEL_REQUIRED", "&trainingbuilding level &level needed"},
                                 {"UPGRADE_UNIT_TO_LEVEL", "&unit to level &level"}, {"MACHINE_SHOP", "Machine shop"},
                                 {"HEAVY_VEHICLE_FACTORY", "Factory"}, {"space_marine", "Marine"}, {"light_robot", "Light robot"},
                                 {"GROUND", "Ground"}, {"AIR", "Air"}, {"YES", "yes"}, {"NO", "no"},
                                 {"DAMAGE_TYPE_SINGLE", "single"}, {"PRIORITY_TARGET_ANY", "any"},
                                 {"PRIORITY_TARGET_DEFENSES", "defences"}, {"PRIORITY_TARGET_WALLS", "walls"}})
            say(key, text);
        openAndShow();
        // Enough for the marine's next level at 1,000. Tests that depend on a shortage or on a
        // dearer start set their own stock.
        sim.state.resources[resources::rtTitan] = 4000;
        sim.state.resources[resources::rtEnergy] = 4000;
    }

    // The building's type name as build() and the button table know it, with the id its research
    // popup is shown by.
    struct Screen {
        const char* type;
        const char* id;
    };
    static constexpr Screen kAcademy{"academy", PopupAcademyTroops::id};
    static constexpr Screen kShop{"machine_shop", PopupMachineShopTroops::id};
    static constexpr Screen kFactory{"heavy_vehicle_factory", PopupHeavyFactoryTroops::id};

    // The building of that level, selected, and its research popup opened and shown (over its information
    // popup when asked).
    sim::SimRecordPtr open(const Screen& s, int level, const std::function<void(sim::SimRecord&)>& prepare = {},
                           bool overInformation = false) {
        // Tests call open() several times in a loop; clearing first leaves a single building and
        // keeps {10, 10} free for it.
        sim.gameState.clearBase();
        // prepare is handed on to build() and receives the record, which is how a test sets
        // refusals or the way the start is reported before the popup is up.
        auto building = build(s.type, {10, 10}, prepare, level);
        // A null result lets the caller's ASSERT_TRUE end the test instead of reading a popup that
        // was not opened.
        if (!building) return nullptr;
        // The selection comes before the popup, which takes its building from it on opening and
        // keeps it afterwards.
        select(building);
        if (overInformation) {
            // The information popup's id comes from the table by type and button name, so a
            // missing entry makes open() return null.
            const auto info = sim.game().state<UIBuffer::State>().BufferObjectType.target(s.type, "info");
            if (!info) return nullptr;
            sim.pages.showPopupFromScript(*info, 15000);
            sim.frames(6, kStep);
        }
        // Shown by its id and not through a button; that the buttons lead to the same ids is
        // checked by the last test.
        sim.pages.showPopupFromScript(s.id, 15000);
        sim.frames(6, kStep);
        return recordOf(building);
    }
    // the research popup opened last
    sim::SimElementPtr root() const {
        // Searched from the newest popup down, so the research popup is found even with another
        // one above it, such as the shop. The hire popup is excluded by id because the suffix
        // alone would not tell it apart.
        const auto& popups = sim.pages.popups();
        for (auto p = popups.rbegin(); p != popups.rend(); ++p)
            if (p->id.ends_with("Troops") && p->id != PopupHireTroops::id) return sim::asSim(p->root);
        return nullptr;
    }
    // Null when no research popup is open; shown() and textAt() rely on that and do not check for
    // the popup themselves.
    sim::SimElementPtr at(const std::string& path) const {
        auto r = root();
        return r ? sim::asSim(r->getChildByPath(path)) : nullptr;
    }
    // A missing element reads the same as a hidden one, so EXPECT_FALSE(shown(...)) holds for
    // both.
    bool shown(const std::string& path) const {
        auto e = at(path);
        return e && e->shownOnScreen();
    }
    std::string textAt(const std::string& path) const {
        auto e = at(path);
        return e && e->textPart ? e->textPart->text : "<none>";
    }
    // For example, "speed" reads Body.ImageScaledBg.StatsContainer.speed.Value.
    std::string stat(const char* tag) const { return textAt(std::string("Body.ImageScaledBg.StatsContainer.") + tag + ".Value"); }
    // Tabs count from 1. A failed ASSERT_TRUE leaves only this helper, so the test goes on and its
    // next check reads the tab that was open before.
    void tab(int n) {
        ASSERT_TRUE(sim.pages.tap(PopupResearchTroops::tabPath(n)));
    }

    // The research panel as the player reads it: the large warning, each bar ("8 [+3] 30%/42%"), and then
    // the research's line, time and price, the small warning, or nothing.
    std::string panel() const {
        std::string out;
        // The large warning is only a prefix: the rows and controls are still read after it, so a
        // locked unit shows that its bars are hidden by their absence from the string.
        if (shown(PopupResearchTroops::LockWarning)) out = "locked: " + textAt(PopupResearchTroops::LockWarning) + "; ";
        // A hidden row adds nothing. A shown row must have both bars, since their parts are read
        // without a check.
        for (const char* row : {"Container1", "Container2", "Container3"}) {
            const std::string bg = std::string(kParam) + row + ".BarBgImage.";
            if (!shown(std::string(kParam) + row)) continue;
            // The bar's own progress comes first and the shadow bar's, for the next level, second.
            // A marine at level 1 has damage 8 of a top 26 and 11 at level 2, which reads "8 [+3]
            // 30%/42%", the fractions cut off.
            out += textAt(bg + "Text") + " " + numberToString(at(bg + "Bar")->barPart->progress) + "%/" +
                   numberToString(at(bg + "ShadowBar")->barPart->progress) + "%; ";
        }
        // The button is asked first, so the small warning is reported only when no start is
        // offered.
        if (shown(std::string(kParam) + "UpgradeButton")) {
            out += textAt(std::string(kParam) + "UpgradeText") + ", " + textAt(std::string(kParam) + "TimeBg.AlignContainer.Text") +
                   ", " + textAt(std::string(kParam) + "ResourceBg.AlignContainer.Text");
            // Both icons are tried and each one shown is added, so a price with the wrong icon or
            // with two icons changes the string.
            for (const char* icon : {"IconTitan", "IconEnergy"})
                if (shown(std::string(kParam) + "ResourceBg.AlignContainer." + icon)) out += std::string(" ") + icon;
        } else if (shown(PopupResearchTroops::LevelWarningBox)) {
            out += "needs: " + textAt(PopupResearchTroops::LevelWarning);
        } else {
            out += "no controls";
        }
        return out;
    }
    // Tests compare the number of plates before and after a step, so plates that already stand do
    // not matter.
    std::vector<sim::SimElementPtr> plates() const { return overlay("BuildingProgressUIContainer"); }
    const UIBuffer::BufferNoResourcesRecord& asked() { return sim.game().state<UIBuffer::State>().BufferNoResources; }
};

// Only the first unit is researched, to level 3; the others expect the level 1 picture, which
// covers units with no entry in researchedLevels.
TEST_F(PopupResearchTroopsTest, EachBuildingShowsItsUnitsAsTabsAndItsFiguresAtItsLevel) {
    struct Case {
        Screen screen;
        const char* root;
        const char* header;
        std::vector<std::string> icons; // each tab's unit picture
        // The academy reads the first unit's figures at its researched level, 3, while the other
        // two buildings read them at level 1 although the unit's picture is that of level 3.
        int statLevel;                  // where the first unit's figures are read
    };
    const Case cases[] = {
        {kAcademy, "PopupAcademyTroops", "ACADEMY troops", {"icon_space_marine_3.png", "icon_grenadier_1.png", "icon_raider_1.png"}, 3},
        {kShop, "PopupMachineTroops", "Machine shop troops",
         {"icon_light_robot_3.png", "icon_robomine_1.png", "icon_helicopter_1.png", "icon_buggy_1.png"}, 1},
        {kFactory, "PopupHeavyFacTroops", "Factory troops",
         {"icon_protoplasm_emitter_3.png", "icon_battlecruiser_1.png", "icon_heavy_robot_1.png"}, 1},
    };
    for (const auto& c : cases) {
        // Cuts "icon_" (5) from the front and "_3.png" (6) from the end: "icon_space_marine_3.png"
        // has 23 characters, so 12 are kept from the fifth on, giving "space_marine".
        const int first = sim.gameState.unitTable.getUnitTypeByName(c.icons[0].substr(5, c.icons[0].size() - 11));
        sim.state.researchedLevels = {{first, 3}};
        // Speeds of 101, 102 and 103 make the shown figure tell which level it was read at.
        for (int level = 1; level <= 3; ++level) sim.gameState.unitTable.figures(first, level).speed = 100 + level;
        ASSERT_TRUE(open(c.screen, 4)) << c.root;
        EXPECT_EQ(root()->name, c.root);
        EXPECT_EQ(textAt("Head.HeadText"), c.header) << c.root;
        EXPECT_FALSE(shown("Body.AssistScaledBg")) << c.root;
        const auto tabs = at("Body.TabContainer");
        ASSERT_TRUE(tabs) << c.root;
        // Must stop the test on a mismatch, because the loop below dereferences a tab for each
        // expected icon.
        ASSERT_EQ(tabs->children.size(), c.icons.size()) << c.root;
        for (std::size_t i = 0; i < c.icons.size(); ++i)
            EXPECT_EQ(at(PopupResearchTroops::tabPath(static_cast<int>(i) + 1) + ".UnitImage")->imagePart->picture, c.icons[i]) << c.root;
        EXPECT_EQ(stat("speed"), std::to_string(100 + c.statLevel)) << c.root;
        // The selected tab is disabled, so this flag serves throughout as the sign of which tab is
        // open.
        EXPECT_TRUE(at(PopupResearchTroops::tabPath(1))->disabled) << "the first tab stands selected";
        // The popup needs frames to go after the tap; without them the next case would open while
        // this one is still closing.
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

// Target types 0, 1 and 2 read as ground, air and both. The last row uses 7, which has no word,
// and expects an empty text.
TEST_F(PopupResearchTroopsTest, TheStaticFiguresReadAsTheirWords) {
    struct Case {
        int targetType, favourite;
        bool overWalls;
        const char* area;
        const char* target;
        const char* sow;
    };
    const Case cases[] = {
        {0, Building::bgNone, false, "Ground", "any", "no"},
        {1, Building::bgDefense, true, "Air", "defences", "yes"},
        {2, Building::bgWall, false, "Ground/Air", "walls", "no"},
        {7, Building::bgNone, false, "", "any", "no"},
    };
    for (const auto& c : cases) {
        // A reference into the unit table itself, so the row is changed in place; it is written
        // before open() so that the popup is filled from the new figures.
        auto& f = sim.gameState.unitTable.figures(units::utMarine, 1);
        f.targetType = c.targetType;
        f.favoriteTarget = c.favourite;
        f.shootOverWall = c.overWalls;
        f.range = 7.5;
        f.room = 2;
        ASSERT_TRUE(open(kAcademy, 1));
        EXPECT_EQ(stat("dmgArea"), c.area) << c.targetType;
        EXPECT_EQ(stat("target"), c.target) << c.targetType;
        EXPECT_EQ(stat("sow"), c.sow) << c.targetType;
        EXPECT_EQ(stat("dmgType"), "single");
        EXPECT_EQ(stat("range"), "7.5");
        EXPECT_EQ(stat("room"), "2");
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

// The marine's damage is 8, 11 ... 26 by level, its research needs the academy at 1, 1, 2, 3, 5 and 7;
// the raider opens at academy level 2.
TEST_F(PopupResearchTroopsTest, TheResearchPanelFollowsTheUnitsAndTheBuildingsLevels) {
    // Made by the game's own formatter, so the expected panel fixes the duration and not how it is
    // written.
    const std::string hour = UITools::getTimeStringWithLetter(3600);
    struct Case {
        const char* name;
        int academy, marine, tab;
        std::string panel;
    };
    // Marine level 3 needs academy level 2, so a marine at 2 under an academy at 1 gets the
    // warning in place of the button. At the top level there is no next one: the gain is +0 and
    // both bars stand at 100%.
    const Case cases[] = {
        {"a research to start", 1, 1, 1,
         "8 [+3] 30%/42%; 45 [+9] 40%/49%; 25 [+15] 20%/33%; MARINE to level 2, " + hour + ", 1,000 IconTitan"},
        {"the next level needs a higher academy", 1, 2, 1,
         "11 [+3] 42%/53%; 54 [+11] 49%/59%; 40 [+20] 33%/50%; needs: ACADEMY level 2 needed"},
        {"the top level", 6, 6, 1, "26 [+0] 100%/100%; 110 [+0] 100%/100%; 120 [+0] 100%/100%; no controls"},
        {"a locked unit", 1, 1, 3, "locked: ACADEMY level 2 needed; no controls"},
    };
    for (const auto& c : cases) {
        // Replaces the whole map, so nothing researched in an earlier case carries over.
        sim.state.researchedLevels = {{units::utMarine, c.marine}};
        ASSERT_TRUE(open(kAcademy, c.academy)) << c.name;
        // The first tab is already selected and disabled on opening, so only another one is
        // tapped.
        if (c.tab != 1) tab(c.tab);
        EXPECT_EQ(panel(), c.panel) << c.name;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

// Left open by the tables: a figure of 0 at the top level, a figure that falls, and units of one building
// researched in different resources.
TEST_F(PopupResearchTroopsTest, AFigureOfNoneAtTheTopFillsNothingAndEachTabShowsOnlyItsPricesIcon) {
    // The local name does not hide the scope: before "::" the language looks only for namespaces
    // and types, so units::utLightRobot still resolves.
    auto& units = sim.gameState.unitTable;
    // The bars are measured against the top level's figure. With 0 there nothing can be divided by
    // it, and both bars are expected at 0% while the text still reads "14 [+3]".
    units.figures(units::utLightRobot, 6).dps = 0;
    units.figures(units::utLightRobot, 2).health = 70; // below level 1's 80
    ASSERT_TRUE(open(kShop, 3));
    // The plus sign is written whatever the gain, so a fall from 80 to 70 reads "[+-10]", and the
    // shadow bar ends at 38%, below the main bar's 44%.
    EXPECT_EQ(panel(), "14 [+3] 0%/0%; 80 [+-10] 44%/38%; 150 [+50] 31%/41%; LIGHT ROBOT to level 2, " +
                           UITools::getTimeStringWithLetter(7200) + ", 5,000 IconEnergy");
    EXPECT_TRUE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconEnergy"));
    EXPECT_FALSE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconTitan"));
    tab(3); // the helicopter's research is paid in titan
    EXPECT_TRUE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconTitan"));
    EXPECT_FALSE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconEnergy"));
    // Changing tabs has to release the old tab as well as mark the new one, in both the disabled
    // flag and the selection picture.
    EXPECT_FALSE(at(PopupResearchTroops::tabPath(1))->disabled);
    EXPECT_FALSE(at(PopupResearchTroops::tabPath(1) + ".SelectImage")->visible);
    EXPECT_TRUE(at(PopupResearchTroops::tabPath(3))->disabled);
    EXPECT_TRUE(at(PopupResearchTroops::tabPath(3) + ".SelectImage")->visible);
    // Going back checks the other direction: the titan icon has to be hidden again, not merely the
    // energy one shown.
    tab(1);
    EXPECT_TRUE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconEnergy"));
    EXPECT_FALSE(shown(std::string(kParam) + "ResourceBg.AlignContainer.IconTitan"));
}

// The order checked is: the start call and the payment within the tap, then the popups closing and
// the counter rolling over the frames, then the host's report, which must leave exactly one plate.
TEST_F(PopupResearchTroopsTest, AStartClosesEveryPopupRollsTheCountersAndPutsUpThePlate) {
    struct Case {
        Screen screen;
        int unit;
        int resource;
        int price;
        Report report;
        // With the report held, the shop and the factory still put the plate up during the tap,
        // while the academy has none until the report comes.
        bool plateAtOnce;
    };
    const Case cases[] = {
        {kAcademy, units::utMarine, resources::rtTitan, 1000, Report::held, false},
        {kAcademy, units::utMarine, resources::rtTitan, 1000, Report::insideCall, true}, // the host's report puts it up
        {kShop, units::utLightRobot, resources::rtEnergy, 5000, Report::held, true},
        {kFactory, units::utProtoplasmemitter, resources::rtEnergy, 20000, Report::held, true},
    };
    for (const auto& c : cases) {
        // Covers the dearest start, 20,000, and is set anew for each case since the case before
        // has spent from it.
        sim.state.resources[resources::rtTitan] = sim.state.resources[resources::rtEnergy] = 30000;
        auto record = open(c.screen, 5, [&c](sim::SimRecord& r) { r.researchStartReport = c.report; }, true);
        ASSERT_TRUE(record) << c.screen.type;
        // Two popups are open here, so finding none after the start shows that the information
        // popup is closed along with the research.
        ASSERT_EQ(sim.pages.popups().size(), 2u) << "over the building's information " << c.screen.type;
        // Brings the banner to the stock just set before it is read, so that the comparison after
        // the tap is not against the last case's figure.
        hud()->updateResources(true);
        const std::string banner = c.resource == resources::rtTitan ? "TitanButton" : "EnergyButton";
        const std::string before = counter(banner);
        const auto platesBefore = plates().size();
        // Taken just before the tap, so the count below covers only the calls the tap makes.
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(std::string(kParam) + "UpgradeButton")) << c.screen.type;
        EXPECT_EQ(sim.journal.count("startUnitUpgrade(" + std::to_string(record->uid) + ", " + std::to_string(c.unit) + ")", mark), 1u);
        // The stock falls inside the tap, before a frame has run, while the banner still shows the
        // old figure.
        EXPECT_EQ(sim.state.resources[c.resource], 30000 - c.price) << c.screen.type;
        EXPECT_EQ(plates().size() - platesBefore, c.plateAtOnce ? 1u : 0u) << c.screen.type;
        EXPECT_EQ(counter(banner), before) << "it rolls from the frames on " << c.screen.type;
        sim.frames(60, kStep);
        EXPECT_TRUE(sim.pages.popups().empty()) << c.screen.type;
        EXPECT_EQ(counter(banner), UITools::getNumber(30000 - c.price)) << c.screen.type;
        // Sent in every case, also where a plate is already up, and even a second time after the
        // report made inside the call; the difference must still be 1.
        record->reportResearchStarted();
        sim.frame(kStep);
        EXPECT_EQ(plates().size() - platesBefore, 1u) << "the host's report finds it, or puts it up " << c.screen.type;
    }
}

TEST_F(PopupResearchTroopsTest, AShortStockAsksForTheShortfallAndAnotherRefusalShowsNothing) {
    sim.state.resources[resources::rtTitan] = 600; // the marine's next level costs 1,000
    ASSERT_TRUE(open(kAcademy, 1));
    ASSERT_TRUE(sim.pages.tap(std::string(kParam) + "UpgradeButton"));
    // The request carries only what is missing: 1,000 less the 600 in stock is 400. Research uses
    // the same action type as hiring.
    EXPECT_EQ(asked().resourcesType, Const::resTypeTitan);
    EXPECT_EQ(asked().resourcesCount, 400);
    EXPECT_EQ(asked().actionType, Const::actTypeHireUnits);
    sim.frames(6, kStep);
    ASSERT_TRUE(sim.pages.tap("ButtonBuy"));
    sim.frames(12, kStep);
    // The research popup and the shop make two, so the request popup has closed itself on the way
    // to the shop.
    ASSERT_EQ(sim.pages.popups().size(), 2u);
    EXPECT_EQ(sim.pages.popups().back().id, PopupShopListClon::id);
    EXPECT_EQ(sim.pages.popups().front().id, PopupAcademyTroops::id) << "the research stays beneath";
    EXPECT_EQ(sim.game().state<UIBuffer::State>().BufferShopType.currentClonType, UIBuffer::BufferShopTypeRecord::stResources);

    // Closes the shop first and then the research beneath it, each with its frames, so the
    // refusals start with nothing open.
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
    // the host refuses with the price in stock, before the start or at it
    sim.state.resources[resources::rtTitan] = 4000;
    // The first name refuses the question asked before the start, the second the start itself.
    // With 4,000 in stock against a price of 1,000, money cannot be the reason.
    for (const char* refusal : {"canUnitUpgrade", "startUnitUpgrade"}) {
        auto record = open(kAcademy, 1, [refusal](sim::SimRecord& r) { r.refuses.insert(refusal); });
        ASSERT_TRUE(record);
        const std::string before = panel();
        // Marked after open(), which shows a popup itself and would otherwise be counted.
        const auto mark = sim.journal.mark();
        const auto platesBefore = plates().size();
        ASSERT_TRUE(sim.pages.tap(std::string(kParam) + "UpgradeButton"));
        sim.frames(6, kStep);
        EXPECT_EQ(sim.journal.count("showPopupFromScript", mark), 0u) << refusal;
        ASSERT_EQ(sim.pages.popups().size(), 1u) << refusal;
        EXPECT_EQ(panel(), before) << refusal;
        EXPECT_EQ(plates().size(), platesBefore) << refusal;
        // Also holds when the start call itself is refused: nothing is taken for a research that
        // did not begin.
        EXPECT_EQ(sim.state.resources[resources::rtTitan], 4000) << refusal;
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        sim.frames(6, kStep);
    }
}

TEST_F(PopupResearchTroopsTest, ReopenedAfterAnotherTabTheFirstUnitIsFilled) {
    ASSERT_TRUE(open(kAcademy, 2));
    tab(2);
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(6, kStep);
    ASSERT_TRUE(sim.pages.popups().empty());
    // Shown directly, because open() would clear the base and build a new academy; here the same
    // building is still selected.
    sim.pages.showPopupFromScript(PopupAcademyTroops::id, 15000);
    sim.frames(6, kStep);
    EXPECT_TRUE(at(PopupResearchTroops::tabPath(1))->disabled);
    EXPECT_FALSE(at(PopupResearchTroops::tabPath(2))->disabled);
    EXPECT_EQ(stat("speed"), "10");
    // The first 7 characters are the damage bar's text and the space after it, which is enough to
    // tell that the marine's figures are back.
    EXPECT_EQ(panel().substr(0, 7), "8 [+3] ");
}

// While the popup's background page covers the map, a finger on the map reaches nothing; and a selection
// that goes all the same (the logic's own unselect) leaves the popup on the building it opened on, each
// tab read at its levels.
TEST_F(PopupResearchTroopsTest, TheMapUnderThePopupTakesNoTapAndThePopupKeepsItsBuilding) {
    ASSERT_TRUE(open(kAcademy, 4));
    std::vector<std::string> panels;
    // Tab 1 is disabled on opening, so it is tapped last. That also leaves it selected, so the
    // second pass below can use the same order.
    for (int n : {2, 3, 1}) {
        tab(n);
        panels.push_back(panel());
    }
    auto selected = sim.world.input_getSelectedObject();
    ASSERT_TRUE(selected);
    const auto mark = sim.journal.mark();
    EXPECT_FALSE(sim.world.tap(nullptr));
    EXPECT_FALSE(sim.world.tap(selected));
    EXPECT_FALSE(sim.world.dragTo({20, 20}));
    // Not one journal entry may appear, so the taps and the drag are stopped before any call is
    // made, not merely refused later.
    EXPECT_EQ(sim.journal.since(mark).size(), 0u) << sim.journal.dump();
    EXPECT_EQ(sim.world.input_getSelectedObject(), selected);

    // Called directly, since a finger cannot change the selection while the popup is open; the
    // next line makes sure that it is really gone.
    sim.world.input_unselectObject();
    ASSERT_FALSE(sim.game().state<UIBuffer::State>().BufferGameObjects.SelectedGameObject.lock());
    std::vector<std::string> after;
    for (int n : {2, 3, 1}) {
        tab(n);
        after.push_back(panel());
    }
    EXPECT_EQ(after, panels);
    // Switching tabs with nothing selected must not only give the same panels but also leave no
    // error in the journal.
    EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();

    // closed, the map takes the finger again
    ASSERT_TRUE(sim.pages.tap("CloseButton"));
    sim.frames(6, kStep);
    // The same tap that returned false under the popup now succeeds, which ties the earlier
    // refusal to the popup.
    EXPECT_TRUE(sim.world.tap(selected));
}

// The toolkit names these screens by their entries, below the classes: each entry is its class's id.
TEST_F(PopupResearchTroopsTest, TheActionBarOpensEachScreenByItsClasssId) {
    // Each key is a building type with a button name, and the value is the id of the class that
    // the button must open.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"command_center", "hire_advisors"}, PopupHireAdvisors::id},
        {{"academy", "research"}, PopupAcademyTroops::id},
        {{"machine_shop", "research"}, PopupMachineShopTroops::id},
        {{"heavy_vehicle_factory", "research"}, PopupHeavyFactoryTroops::id},
    };
    const auto& table = sim.game().state<UIBuffer::State>().BufferObjectType;
    // The lookup gives an optional, so the id is wrapped in one to compare; a missing entry is
    // empty and fails the check.
    for (const auto& [button, id] : cases)
        EXPECT_EQ(table.target(button.first, button.second), std::optional<std::string>(id)) << button.first;
}

} // namespace
