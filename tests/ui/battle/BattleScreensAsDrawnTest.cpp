// The battle, replay, galaxy map and editor screens as a player sees them on a 1136 x 640 screen: each
// row opens its screen through the simulated host and reads one element's place, colour, fill or touch
// highlight.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "host/GameStateTypes.h"
#include "sim/SimAchievements.h"
#include "sim/SimGameState.h"
#include "sim/SimPages.h"
#include "sim/SimState.h"
#include "sim/SimUI.h"
#include "ui/battle/BattleHUDFixture.h"
#include "ui/editor/Editor.h"
#include "ui/battle/PopupDebriefing.h"
#include "ui/galaxy/PopupEvent.h"
#include "ui/galaxy/PopupGalaxyMap.h"
#include "ui/battle/ReplayHUD.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

enum class On { editor, attackPage, battleResult, replay, galaxyMap, battleLogs, battleLogsOnDefence };
enum class Reads {
    box,       // where it lies on the screen: left, top, right, bottom
    colour,    // its text's colour
    tint,      // its bar's colour
    fillsFrom, // the end its bar fills from
    highlight, // a finger on it shows its highlight over the whole button, of this size
};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& b, std::ostream* os) { *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")"; }

Box onScreen(sim::SimElement& e) {
    auto [lt, rb] = e.screenBox();
    return {lt.x, lt.y, rb.x, rb.y};
}

struct Row {
    const char* what;
    On on;
    const char* path;
    Reads reads;
    Box box{};
    int red = 0, green = 0, blue = 0;
    BarDirection::Direction direction = BarDirection::LEFT;
    Vec2 size{};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

class BattleScreensTest : public BattleHUDTest {
protected:
    void open(On on) {
        switch (on) {
        case On::editor: openEditor(); break;
        case On::attackPage: openAndShow(); break;
        case On::battleResult: openBattleResult(); break;
        case On::replay: openReplay(); break;
        case On::galaxyMap: openOverOwnBase(PopupGalaxyMap::id); break;
        case On::battleLogs: openOverOwnBase(PopupEvent::id); break;
        case On::battleLogsOnDefence: {
            sim::SimMatchLog log;
            log.matchId = "m-1";
            sim.gameState.matchLogs.add(MatchLogList::ltDefense, log);
            openOverOwnBase(PopupEvent::id);
            break;
        }
        }
    }
    // The element at the path of the screen the row opened.
    sim::SimElementPtr at(On on, const std::string& path) const {
        const char* popup = on == On::battleResult ? PopupDebriefing::id
                            : on == On::galaxyMap  ? PopupGalaxyMap::id
                            : on == On::battleLogs || on == On::battleLogsOnDefence ? PopupEvent::id
                                                                                    : nullptr;
        if (!popup) return el(path);
        for (const auto& p : sim.pages.popups())
            if (p.id == popup && p.root) return sim::asSim(p.root->getChildByPath(path));
        return nullptr;
    }

private:
    void openEditor() {
        sim.state.canManageOwnBase = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        sim.frames(2, kFrame);
    }
    void openBattleResult() {
        sim.state.scene = {{"headquarters", {16, 16}, 2}, {"titan_storage", {8, 16}, 1}};
        groups({{units::utMarine, 2, 4, 0}});
        openAndShow();
        startBattle();
        sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, {2, 2}); });
        sim.pages.showPopupFromScript(PopupDebriefing::id, 15000);
        sim.frames(2, 0.1);
    }
    void openReplay() {
        sim.state.mode = DoruVizu::modeReplay;
        sim.pages.gotoPageFromScriptWithParam(ReplayHUD::id, 10000, InitPageType::tDoruVizuForReplay, "", -1, -1, "m-9");
        sim.frames(2, kFrame);
    }
    void openOverOwnBase(const char* popup) {
        sim.state.mode = DoruVizu::modeOwn;
        sim.state.missionNames.assign(PopupGalaxyMap::MissionCount, "planet");
        HUDTest::openAndShow();
        sim.pages.showPopupFromScript(popup, 15000);
        sim.frames(10, 0.05);
    }
};

class BattleScreensAsDrawnTest : public BattleScreensTest, public ::testing::WithParamInterface<Row> {};

std::pair<double, double> sizeOf(Vec2 v) { return {v.x, v.y}; }

TEST_P(BattleScreensAsDrawnTest, AsThePlayerSeesIt) {
    const Row& row = GetParam();
    open(row.on);
    auto e = at(row.on, row.path);
    ASSERT_TRUE(e) << row.path;
    switch (row.reads) {
    case Reads::box: EXPECT_EQ(onScreen(*e), row.box); break;
    case Reads::colour:
        ASSERT_TRUE(e->textPart);
        EXPECT_EQ(e->textPart->color, UITools::getColor(row.red, row.green, row.blue));
        break;
    case Reads::tint:
        ASSERT_TRUE(e->barPart);
        EXPECT_EQ(e->barPart->color, UITools::getColor(row.red, row.green, row.blue));
        break;
    case Reads::fillsFrom:
        ASSERT_TRUE(e->barPart);
        EXPECT_EQ(e->barPart->direction, row.direction);
        EXPECT_EQ(sizeOf(e->size), sizeOf(row.size));
        break;
    case Reads::highlight: {
        EXPECT_EQ(sizeOf(e->size), sizeOf(row.size)) << "the button";
        ASSERT_TRUE(sim.pages.touch(row.path));
        auto add = sim::asSim(e->getChild("AddImage"));
        ASSERT_TRUE(add);
        EXPECT_TRUE(add->visible);
        EXPECT_EQ(onScreen(*add), onScreen(*e)) << "over the whole button";
        ASSERT_TRUE(sim.pages.untouch(row.path));
        EXPECT_FALSE(add->visible);
        break;
    }
    }
}

// clang-format off
const Row kRows[] = {
    // the editor's folder buttons stand on the palette's upper edge (the bar spans y 490 to 640)
    {"editor: buildings folder", On::editor, "ContainerScroller.ButtonFolderBuildings", Reads::box, {65, 418, 181, 490}},
    {"editor: debris folder", On::editor, "ContainerScroller.ButtonFolderPregenGarbage", Reads::box, {191, 418, 307, 490}},
    {"editor: decorations folder", On::editor, "ContainerScroller.ButtonFolderPregenDecor", Reads::box, {317, 418, 433, 490}},
    // the battle result's loot bars
    {"result: titan bar fills", On::battleResult, "TitanBg.Bar", Reads::fillsFrom, {}, 0, 0, 0, BarDirection::LEFT, {214, 32}},
    {"result: energy bar fills", On::battleResult, "EnergyBg.Bar", Reads::fillsFrom, {}, 0, 0, 0, BarDirection::LEFT, {214, 32}},
    {"result: antimatter bar fills", On::battleResult, "AntimatterBg.Bar", Reads::fillsFrom, {}, 0, 0, 0, BarDirection::LEFT, {214, 32}},
    {"result: titan bar tint", On::battleResult, "TitanBg.Bar", Reads::tint, {}, 255, 63, 63},
    {"result: energy bar tint", On::battleResult, "EnergyBg.Bar", Reads::tint, {}, 59, 174, 255},
    {"result: antimatter bar tint", On::battleResult, "AntimatterBg.Bar", Reads::tint, {}, 187, 99, 255},
    // the damage banner (its picture 64 x 64 on the simulated host): the replay's at the top right, the
    // attack page's at the bottom right above its buttons
    {"replay: damage banner", On::replay, "Screen.ProgressBgImage", Reads::box, {1062, 10, 1126, 74}},
    {"attack page: damage banner", On::attackPage, "Screen.ProgressBgImage", Reads::box, {1062, 470, 1126, 534}},
    // the galaxy map (its root spans x 88 to 1048; the battle panel x 665 to 1036, y 79 to 498); the
    // search price's lower 14 px lie over the Find button's top, as drawn
    {"galaxy map: heading", On::galaxyMap, "Head.HeadText", Reads::colour, {}, 19, 38, 81},
    {"galaxy map: search price 70 above the panel's bottom", On::galaxyMap, "Body.BattlePanel.CostCon", Reads::box,
     {698.5, 388, 1002.5, 428}},
    {"galaxy map: find button", On::galaxyMap, "Body.BattlePanel.FindButton", Reads::box, {687, 414, 1014, 488}},
    {"galaxy map: find button's highlight", On::galaxyMap, "Body.BattlePanel.FindButton", Reads::highlight, {}, 0, 0, 0,
     BarDirection::LEFT, {327, 74}},
    // the battle logs' tabs; the selected one takes no highlight
    {"battle logs: defence tab's highlight", On::battleLogs, "Body.DefenceTabButton", Reads::highlight, {}, 0, 0, 0,
     BarDirection::LEFT, {236, 64}},
    {"battle logs: attack tab's highlight", On::battleLogsOnDefence, "Body.AttackTabButton", Reads::highlight, {}, 0, 0, 0,
     BarDirection::LEFT, {236, 64}},
    {"battle logs: defence tab", On::battleLogs, "Body.DefenceTabButton", Reads::box, {108, 77, 344, 141}},
    {"battle logs: attack tab", On::battleLogs, "Body.AttackTabButton", Reads::box, {354, 77, 590, 141}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, BattleScreensAsDrawnTest, ::testing::ValuesIn(kRows));

TEST_F(BattleScreensTest, AFingerReachesEachEditorFolderAndItsTapShowsTheFolder) {
    open(On::editor);
    const std::pair<const char*, std::size_t> folders[] = {
        {"ContainerScroller.ButtonFolderPregenGarbage", 6}, {"ContainerScroller.ButtonFolderPregenDecor", 1},
        {"ContainerScroller.ButtonFolderBuildings", 20}};
    for (auto [path, buttons] : folders) {
        SCOPED_TRACE(path);
        auto e = el(path);
        ASSERT_TRUE(e);
        const Box b = onScreen(*e);
        EXPECT_GE(b.left, 0);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.right, 1136);
        EXPECT_LE(b.bottom, 640);
        ASSERT_TRUE(sim.pages.tap(path));
        EXPECT_EQ(el("ContainerScroller.Scroller._container")->children.size(), buttons);
    }
}

} // namespace
