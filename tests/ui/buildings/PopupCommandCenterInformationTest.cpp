// The command centre's and the starport's information popups: their rows of the base's live state, and
// the events and returns to the top that rewrite them while open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/exports.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "ui/buildings/InformationPopupFixture.h"
#include "ui/buildings/PopupAcademyInformation.h"
#include "ui/buildings/PopupCommandCenterInformation.h"
#include "ui/buildings/PopupStarportInformation.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/Screen.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

constexpr const char* kRow2 = "Body.ParamScaledBg.Container2";
constexpr const char* kRow3 = "Body.ParamScaledBg.Container3";
// Not part of the creator's layout: the command centre adds it in information mode, so its absence
// is meaningful in upgrade mode.
constexpr const char* kRow4 = "Body.ParamScaledBg.Container4";

struct Room {
    int capacity, free;
};

// Adds starports and command centres whose records a test can set and change while a popup is
// open. Changes made straight on the state are silent, while troopProduced goes through the record
// and raises the event, and the tests depend on that difference.
class LiveInformationTest : public InformationPopupTest {
protected:
    void SetUp() override {
        InformationPopupTest::SetUp();
        for (auto [key, text] : {std::pair{"COMMAND_CENTER", "Command centre"}, {"PRODUCTION_SPEED", "Speed"},
                                 {"ADVISORS", "Advisors"}, {"TROOPS", "Troops"}, {"STARSHIPS", "Starships"},
                                 {"STARPORT_INFO_HEADER", "Starport &level"}})
            say(key, text);
        sim.state.resources[resources::rtTitan] = 1000000;
    }
    // Side by side, in rows.
    Vec2 nextCell() {
        // Five cells to a row, 8 apart from an offset of 6: the eighth building, n = 7, lands at
        // 22, 14. The counter lives for the whole test, so buildings of successive cases do not
        // overlap.
        const int n = placed_++;
        return {6.0 + 8 * (n % 5), 6.0 + 8 * (n / 5)};
    }
    // Room is given as capacity and what is left of it, while the record stores what is housed:
    // {20, 5} becomes 15 of 20.
    sim::SimRecordPtr starport(Room room, int ships = 0, int level = 1) {
        auto port = build("star_port", nextCell(), [&](sim::SimRecord& r) {
            r.troopCapacity = room.capacity;
            r.troopsHoused = room.capacity - room.free;
            r.numShips = ships;
        }, level);
        // Null when the building could not be placed; openOn passes that on as a null root.
        return port ? recordOf(port) : nullptr;
    }
    sim::SimRecordPtr commandCentre(int level = 1) {
        auto centre = build("command_center", nextCell(), {}, level);
        return centre ? recordOf(centre) : nullptr;
    }
    sim::SimElementPtr openOn(const sim::SimRecordPtr& record, const char* id, bool upgrade) {
        if (!record) return nullptr;
        // The selection has to be in place and settled before the popup opens, because the popup
        // takes its figures from the selected building.
        select(objects::getObjectByUID(record->uid));
        settle();
        return openPopup(id, upgrade);
    }
    sim::SimElementPtr openCommandCentre(int level, bool upgrade) {
        return openOn(commandCentre(level), PopupCommandCenterInformation::id, upgrade);
    }
    sim::SimElementPtr openStarport(const sim::SimRecordPtr& port, bool upgrade) {
        return openOn(port, PopupStarportInformation::id, upgrade);
    }
    // A popup opened over the top one and closed again through its close button.
    void coverAndUncover() {
        // Any other popup would do as a cover. The close button tapped next belongs to the one on
        // top, so the popup under test stays open and is told that it is on top again.
        sim.pages.showPopupFromScript(PopupAcademyInformation::id, 15000);
        settle();
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
    }
    void troopProduced(const sim::SimRecordPtr& port, int room) {
        // The argument is the room the troop takes, not a number of troops: 3 moves a starport
        // from 15 to 18 housed.
        port->completeTroop(room);
        settle();
    }
    GUICallbackCenter::State& hub() { return sim.game().state<GUICallbackCenter::State>(); }

    int placed_ = 0;
};

// --- the command centre ----------------------------------------------------------------------------------

TEST_F(LiveInformationTest, TheCommandCentreCountsTheAdvisorsHiredOfFour) {
    sim.state.financialAdvisor = true;
    sim.state.builderAdvisor = true;
    auto root = openCommandCentre(1, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(rowValue(root, kRow3), "2/4");
    // Two of four is 50 for the bar and the shadow alike, and equal shares hide the split mark.
    EXPECT_EQ(progress(root, kRow3, "Bar"), 50);
    EXPECT_EQ(progress(root, kRow3, "ShadowBar"), 50);
    EXPECT_FALSE(markShown(root, kRow3));
    EXPECT_EQ(textAt(root, std::string(kRow3) + ".Text"), "Advisors:");
    EXPECT_EQ(at(root, std::string(kRow3) + ".IconImage")->imagePart->picture, "icon_advisors.png");
    EXPECT_EQ(at(root, std::string(kRow3) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlue);
}

TEST_F(LiveInformationTest, TheCommandCentreCountsTheTroopsHousedInAllStarportsOfTheirRoom) {
    struct Case {
        std::vector<Room> starports;
        const char* text;
        double bar;
    };
    // each case adds its starports to the base
    for (const Case& c : {Case{{}, "0/0", 0}, Case{{{20, 5}, {25, 0}, {30, 30}}, "40/75", 53},
                          Case{{{1500, 75}}, "1,465/1,575", 93}}) {
        // The base keeps the starports of earlier cases, so the expected texts are running totals.
        // The second case houses 15 + 25 + 0 = 40 of 75, shown as 53; the third adds 1,425 of
        // 1,500, giving 1,465 of 1,575, shown as 93. The first has no starport, and its capacity
        // of 0 must give an empty bar.
        for (Room room : c.starports) ASSERT_TRUE(starport(room));
        auto root = openCommandCentre(1, false);
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(rowValue(root, kRow4), c.text);
        EXPECT_EQ(progress(root, kRow4, "Bar"), c.bar) << c.text;
        EXPECT_FALSE(at(root, std::string(kRow4) + ".BarBgImage.ShadowBar")) << "a single bar";
        EXPECT_FALSE(at(root, std::string(kRow4) + ".BarBgImage.SplitImage"));
        EXPECT_EQ(textAt(root, std::string(kRow4) + ".Text"), "Troops:");
        EXPECT_EQ(at(root, std::string(kRow4) + ".IconImage")->imagePart->picture, "icon_soldiers.png");
        EXPECT_EQ(at(root, std::string(kRow4) + ".BarBgImage.Bar")->barPart->color, UITools::getColor(236, 189, 103));
        // Continues the 45 px spacing of the creator's rows at 80, 125 and 170.
        EXPECT_NEAR(at(root, kRow4)->position.y, 215, 1e-9);
        // Closed before the next case, so that the root read there belongs to a freshly opened
        // popup.
        sim.pages.closePopupFromScript();
        settle();
    }
}

TEST_F(LiveInformationTest, TheProductionSpeedReadsAsItStandsAndTheUpgradeShowsTwoRowsAndTheFirstPicture) {
    // the factor: 1, 1.1, 1.2, 1.35 and 1.5 by level
    auto root = openCommandCentre(5, false);
    // The bar measures the factor against the highest level's, so 1.5 fills it.
    EXPECT_EQ(rowValue(root, kRow2), "x1.5");
    EXPECT_EQ(progress(root, kRow2, "Bar"), 100);
    EXPECT_EQ(textAt(root, std::string(kRow2) + ".Text"), "Speed:");
    EXPECT_EQ(at(root, std::string(kRow2) + ".BarBgImage.Bar")->barPart->color, UITools::getColor(191, 165, 129));
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_command_center_1.png");
    EXPECT_EQ(textAt(root, "Head.HeadText"), "Command centre, level 5");
    sim.pages.closePopupFromScript();
    settle();

    root = openCommandCentre(2, true);
    EXPECT_EQ(rowValue(root, kRow2), "x1.1 [+0.1]");
    // 1.1 of 1.5 is 73.3, shown as 73, and the next level's 1.2 of 1.5 is 80. The bar stands for
    // the current level and the shadow for the one after the upgrade.
    EXPECT_EQ(progress(root, kRow2, "Bar"), 73);
    EXPECT_EQ(progress(root, kRow2, "ShadowBar"), 80);
    EXPECT_TRUE(shown(root, std::string(kRow1) + ".BarBgImage.Text"));
    EXPECT_TRUE(shown(root, std::string(kRow2) + ".BarBgImage.Text"));
    // The third row is only hidden, whereas the fourth is not in the tree at all, hence the two
    // different checks.
    EXPECT_FALSE(shown(root, std::string(kRow3) + ".BarBgImage.Text"));
    EXPECT_FALSE(at(root, kRow4)) << "no troop row in upgrade mode";
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_command_center_1.png");
    EXPECT_TRUE(shown(root, kUpgrade));
}

// --- the starport ------------------------------------------------------------------------------------------

TEST_F(LiveInformationTest, TheStarportShowsItsStarshipsOfWhatTheHighestLevelAllowsAndItsTroopsOfItsRoom) {
    // four starships at the highest level, whatever this one's
    for (int level : {1, 5}) {
        // Three ships of four and 15 housed of 20 both come to 75. Running the same figures at
        // levels 1 and 5 shows that the ship limit does not follow the level of the selected
        // starport.
        auto root = openStarport(starport({20, 5}, 3, level), false);
        ASSERT_TRUE(root);
        EXPECT_EQ(rowValue(root, kRow2), "3/4") << level;
        EXPECT_EQ(progress(root, kRow2, "Bar"), 75) << level;
        EXPECT_EQ(progress(root, kRow2, "ShadowBar"), 75) << level;
        EXPECT_EQ(rowValue(root, kRow3), "15/20") << level;
        EXPECT_EQ(progress(root, kRow3, "Bar"), 75) << level;
        EXPECT_EQ(progress(root, kRow3, "ShadowBar"), 75) << level;
        EXPECT_EQ(textAt(root, "Head.HeadText"), "Starport " + std::to_string(level));
        EXPECT_EQ(at(root, std::string(kRow2) + ".IconImage")->imagePart->picture, "icon_starships.png");
        EXPECT_EQ(at(root, std::string(kRow2) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlues);
        EXPECT_EQ(at(root, std::string(kRow3) + ".IconImage")->imagePart->picture, "icon_soldiers.png");
        EXPECT_EQ(at(root, std::string(kRow3) + ".BarBgImage.Bar")->barPart->color, UITools::Color::BarBlue);
        sim.pages.closePopupFromScript();
        settle();
    }
    // numbers are plain
    auto root = openStarport(starport({2000, 0}), false);
    // No digit groups here, although the command centre separates thousands in its own troop row.
    EXPECT_EQ(rowValue(root, kRow3), "2000/2000");
}

TEST_F(LiveInformationTest, WithoutASelectionTheStarportHasNoStarshipsAndTenOfRoom) {
    // Nothing is selected, so the popup has to fall back on its defaults instead of reading a
    // record.
    auto root = openPopup(PopupStarportInformation::id, false);
    ASSERT_TRUE(root);
    EXPECT_EQ(rowValue(root, kRow2), "0/4");
    EXPECT_EQ(rowValue(root, kRow3), "0/10");
    EXPECT_EQ(progress(root, kRow3, "Bar"), 0);
}

// A host figure of 0 to divide by gives an empty bar; the text stays.
TEST_F(LiveInformationTest, NoStarshipsAllowedOrNoRoomGiveEmptyBars) {
    // Replaces the list of limits by a single 0, so the limit at the highest level is 0 and the
    // ship share has nothing to divide by; the room of {0, 0} does the same for the troops.
    sim.gameState.buildingTable.row(Building::btStarPort)->shipsMaxCount = {0};
    auto root = openStarport(starport({0, 0}, 2), false);
    EXPECT_EQ(rowValue(root, kRow2), "2/0");
    EXPECT_EQ(progress(root, kRow2, "Bar"), 0);
    EXPECT_EQ(rowValue(root, kRow3), "0/0");
    EXPECT_EQ(progress(root, kRow3, "Bar"), 0);
}

TEST_F(LiveInformationTest, TheStarportInUpgradeModeShowsItsHitPointsAlone) {
    auto root = openStarport(starport({20, 5}, 3, 2), true);
    EXPECT_TRUE(shown(root, std::string(kRow1) + ".BarBgImage.Text"));
    // The current hit points at level 2, followed by what level 3 adds.
    EXPECT_EQ(rowValue(root, kRow1), "600 [+100]");
    for (const char* row : {kRow2, kRow3}) EXPECT_FALSE(shown(root, std::string(row) + ".BarBgImage.Text")) << row;
    EXPECT_TRUE(shown(root, kUpgrade));
    // A level 2 starport shows the picture of level 3, the level it is upgraded to, whereas the
    // command centre keeps its first picture.
    EXPECT_EQ(at(root, "Body.ImageScaledBg.Image")->imagePart->picture, "icon_star_port_3.png");
}

// --- what rewrites the live rows while open ------------------------------------------------------------------

TEST_F(LiveInformationTest, EventsAndReturnsToTheTopRewriteTheLiveRowsOfAnOpenPopupAlone) {
    auto port = starport({20, 5}, 3);
    auto centre = commandCentre();
    ASSERT_TRUE(port && centre);
    struct Case {
        const char* name;
        const char* id;
        bool upgrade;
        const char* row;            // the row the change shows in
        const char *before, *after; // none: the row is not there
        std::function<void()> change;
    };
    // The lambdas hold their own copy of the record pointer, and the hub event comes from the
    // record itself, so this change reaches an open popup at once.
    auto produce = [this, port] { troopProduced(port, 3); };
    auto shipBuilt = [port] { port->completeShipUpgrade(3); };
    // Only flips the flag in the state, with no event, so the open popup must go on showing 0/4.
    auto hired = [this] { sim.state.militaryAdvisor = true; };
    // The same silent change followed by a return to the top, which is what makes the popup read
    // the advisors again.
    auto hiredAndBack = [this] {
        sim.state.militaryAdvisor = true;
        coverAndUncover();
    };
    // Writes the record's fields directly and raises no event, so new figures can only come from
    // the return to the top.
    auto roomAndBack = [this, port] {
        port->troopsHoused = 20;
        port->numShips = 4;
        coverAndUncover();
    };
    const char* cc = PopupCommandCenterInformation::id;
    const char* sp = PopupStarportInformation::id;
    // Each case names the row to watch and its text before and after. A finished troop moves 15/20
    // to 18/20 in both popups, and a finished starship moves 3/4 to 4/4 in the starport's. The
    // command centre has no row for ships, so its troop row must stay as it was.
    const Case cases[] = {
        {"troops, command centre", cc, false, kRow4, "15/20", "18/20", produce},
        {"troops, command centre upgrade", cc, true, kRow4, nullptr, nullptr, produce},
        {"troops, starport", sp, false, kRow3, "15/20", "18/20", produce},
        {"starship, starport", sp, false, kRow2, "3/4", "4/4", shipBuilt},
        {"starship, command centre", cc, false, kRow4, "15/20", "15/20", shipBuilt},
        {"advisor alone, command centre", cc, false, kRow3, "0/4", "0/4", hired},
        {"back on top, command centre", cc, false, kRow3, "0/4", "1/4", hiredAndBack},
        {"back on top, starport troops", sp, false, kRow3, "15/20", "20/20", roomAndBack},
        {"back on top, starport ships", sp, false, kRow2, "3/4", "4/4", roomAndBack},
    };
    for (const Case& c : cases) {
        // The cases share one starport and one state, so what the previous case changed is put
        // back before the popup opens and reads it.
        sim.state.militaryAdvisor = false;
        port->troopsHoused = 15;
        port->numShips = 3;
        port->shipLevels.clear();
        // Compares pointers, not text, which works because the ids in the table are copies of
        // these two variables.
        auto root = openOn(c.id == sp ? port : centre, c.id, c.upgrade);
        ASSERT_TRUE(root) << c.name;
        if (c.before)
            EXPECT_EQ(rowValue(root, c.row), c.before) << c.name;
        else
            EXPECT_FALSE(at(root, c.row)) << c.name;
        c.change();
        settle();
        // The root would stay readable after its popup was closed, so this makes sure the figures
        // below come from an open one.
        ASSERT_TRUE(sim.pages.isOpen(c.id)) << c.name;
        if (c.after)
            EXPECT_EQ(rowValue(root, c.row), c.after) << c.name;
        else
            EXPECT_FALSE(at(root, c.row)) << c.name;
        // closed, it leaves no listener behind and the starship slot empty
        ASSERT_TRUE(sim.pages.tap("CloseButton"));
        settle();
        EXPECT_FALSE(sim.pages.isOpen(c.id)) << c.name;
        EXPECT_EQ(hub().productionTroopCompeteCallback.size(), 0u) << c.name;
        EXPECT_FALSE(hub().upgradeStarshipCompleteCallback) << c.name;
        // Raises both events once more with the popup gone; they must run through without a
        // listener to receive them.
        troopProduced(port, 1);
        port->completeShipUpgrade(4);
        settle();
    }
}

// The starship slot follows the starport popup in both modes; the upgrade mode's rows stay hidden.
TEST_F(LiveInformationTest, TheStarportInUpgradeModeFollowsTheEventsOnItsHiddenRows) {
    auto port = starport({20, 5}, 3, 2);
    auto root = openStarport(port, true);
    // The slot holds a single callback, so this shows that the starport takes it in upgrade mode
    // too.
    EXPECT_TRUE(hub().upgradeStarshipCompleteCallback);
    port->completeShipUpgrade(3);
    troopProduced(port, 3);
    // The rows are rewritten although they are hidden: the ship count goes from 3 to 4 and the
    // housed troops from 15 to 18.
    EXPECT_EQ(rowValue(root, kRow2), "4/4");
    EXPECT_EQ(rowValue(root, kRow3), "18/20");
    for (const char* row : {kRow2, kRow3}) EXPECT_FALSE(shown(root, std::string(row) + ".BarBgImage.Text")) << row;
}

// Every building's information and upgrade target opens a screen of its own.
TEST_F(LiveInformationTest, EveryInformationAndUpgradeTargetOpensARegisteredScreen) {
    const auto& registry = sim.game().state<ScreenRegistry>();
    // Counted because the loop skips entries without a target, and an empty table would otherwise
    // pass without checking anything.
    int targets = 0;
    for (const auto& entry : UIBuffer::load().BufferObjectType.entries) {
        for (const char* kind : {"info", "upgrade"}) {
            const auto target = UIBuffer::load().BufferObjectType.target(entry.typeName, kind);
            if (!target) continue;
            ++targets;
            EXPECT_TRUE(registry.has(*target)) << entry.typeName << " " << kind << " " << *target;
        }
    }
    // 18 buildings have both targets, and one has information only, which makes 37.
    EXPECT_EQ(targets, 2 * 18 + 1) << "every building but the antimatter ones, the drone pod without an upgrade";
}

} // namespace
