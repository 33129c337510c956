// The developer's editor page: the base it asks for and the right it needs, selection, levels, placing,
// removing, clearing, the save prompt and the object palette.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base_object.h"
#include "host/GameStateTypes.h"
#include "sim/SimAssets.h"
#include "sim/SimCorporation.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimPages.h"
#include "sim/SimPlayer.h"
#include "sim/SimResources.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "ui/editor/Editor.h"
#include "ui/pages/HUDFixture.h"
#include "ui/editor/PopupAttackConfiguration.h"
#include "ui/editor/PopupEditResources.h"
#include "uikit/ScreenIds.h"
#include "uikit/UITools.h"

using namespace starbase;

namespace {

using Objects = std::vector<sim::SimState::SceneObject>;

// Drives the developer's editor page inside a simulated host and judges it by three things: the
// elements on screen, the objects left in the simulated world, and the journal of host calls. A
// test sets the rights and the scene in sim.state, opens the page, taps by element path and reads
// the result back. Scene data has to be in place before the page opens, because the load builds
// the map from it. Journal checks take a mark just before the action, so calls made while loading
// are not counted. The tests at the end cover the save prompt, the palette folders and the fitting
// of palette icons.
class EditorTest : public HUDTest {
protected:
    // The base fixture is set up first and its state then adjusted. The defaults give a developer
    // with the right to the own base and a lone level 3 headquarters; a test that needs another
    // scene passes it to openEditor.
    void SetUp() override {
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        // The level is held twice, here and on the scene's headquarters below. A test can lower
        // this one by itself to make the limits tighter while the map stays as it is.
        sim.state.headquartersLevel = 3;
        sim.state.scene = {{"headquarters", {20, 20}, 3}};
    }

    // Opened as the launcher opens it, and shown: the load, then the fade's end with the palette.
    void openEditor(const Objects& objects = {}) {
        // An empty list means "keep the scene already set", so it cannot be used to open an empty
        // map.
        if (!objects.empty()) sim.state.scene = objects;
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        sim.frames(2, kFrame);
    }
    std::shared_ptr<Editor> editor() const { return Editor::find(); }

    // Finds the nth object of a type, counted from 0. The countdown runs on matching objects
    // alone, since && skips it for other types: with nth = 1 the first match compares 1 and leaves
    // 0, and the second match is returned. Null when there are too few.
    sim::SimContainerPtr containerOf(const std::string& type, std::size_t nth = 0) const {
        for (const auto& c : sim.world.containers())
            if (c->typeName() == type && nth-- == 0) return c;
        return nullptr;
    }
    // Selects as a player would, by a tap on the map. A failed assertion here ends this helper but
    // not the calling test, so the type is printed to explain the failures that follow.
    void select(const std::string& type) {
        auto c = containerOf(type);
        ASSERT_TRUE(c) << type;
        sim.world.tap(c);
    }
    // Gives the simulated host's record behind a map object, through which a test can read the
    // level or force the host's answers. Null if the object is absent, has no script object, or
    // its API is of another kind.
    sim::SimRecordPtr recordOf(const std::string& type) const {
        auto c = containerOf(type);
        auto object = c ? c->getScriptObj() : nullptr;
        return object ? std::dynamic_pointer_cast<sim::SimRecord>(object->getAPI()) : nullptr;
    }
    // A missing element counts as not shown, so a false result does not tell a hidden element from
    // one that was never built.
    bool shown(const std::string& path) const {
        auto e = el(path);
        return e && e->shownOnScreen();
    }
    std::string toast() const { return text("NotificationBg.Text"); }
    // Each refusal plays the error sound, which makes the sound a count of notices. The toast
    // cannot serve for that, as it holds just the latest text.
    std::size_t errorSounds(std::size_t mark) const { return countSince(mark, "GameSound_play(\"error\")"); }
    // Returns 0 when the scroller itself is missing, so an exact count above 0 also proves that
    // the palette was built.
    std::size_t paletteButtons() const {
        auto scroller = el("ContainerScroller.Scroller._container");
        return scroller ? scroller->children.size() : 0;
    }
};

// Starts the page once per row with its own rights and start parameters, then looks for the one
// request expected. A refused start must end on the HUD with the own base requested instead.
TEST_F(EditorTest, EachStartAsksForItsBaseOnlyWithTheRightForIt) {
    sim.corporation.playerId = "p-own";
    struct Rights {
        bool own, other, mission;
    };
    struct Case {
        const char* what;
        bool given;
        int kind;
        const char* text;
        Rights rights;
        const char* request; // "" when nothing is asked for
    };
    // With every right granted, the first rows test nothing but the mapping from kind to request.
    // The later rows take rights away one at a time.
    const Rights all{true, true, true};
    const Case cases[] = {
        {"none", false, 0, "", all, "dev_requestDoruVizu(\"\")"},
        {"unknown", true, InitPageType::tMission, "m-1", all, "dev_requestDoruVizu(\"\")"},
        {"own", true, InitPageType::tOwnDoruVizu, "", all, "requestOwnDoruVizu()"},
        {"guest", true, InitPageType::tGuestDoruVizu, "p-9", all, "requestGuestDoruVizu(\"p-9\")"},
        {"attack", true, InitPageType::tDoruVizuForAttack, "p-9", all, "requestDoruVizuForAttack(7, \"p-9\")"},
        {"developer", true, InitPageType::tDevDoruVizu, "p-9", all, "dev_requestDoruVizu(\"p-9\")"},
        {"mission", true, InitPageType::tDevMission, "m-1", all, "dev_requestMission(\"m-1\")"},
        {"developer attack", true, InitPageType::tDevDoruVizuForAttack, "p-9", all,
         "dev_requestDoruVizuForAttack(\"p-9\", 3)"},
        // the right each needs, and only that one
        {"own id needs the own right", true, InitPageType::tDevDoruVizu, "p-own", {true, false, false},
         "dev_requestDoruVizu(\"p-own\")"},
        {"none without the own right", false, 0, "", {false, true, true}, ""},
        {"another player's without its right", true, InitPageType::tDevDoruVizu, "p-9", {true, false, true}, ""},
        {"attack without it", true, InitPageType::tDevDoruVizuForAttack, "p-9", {true, false, true}, ""},
        {"mission without it", true, InitPageType::tDevMission, "m-1", {true, true, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.state.canManageOwnBase = c.rights.own;
        sim.state.canManageOtherBases = c.rights.other;
        sim.state.canManageMissions = c.rights.mission;
        // The page of the previous row is left before the mark is taken, so whatever leaving it
        // writes to the journal stays out of this row's counts.
        sim.pages.leavePage();
        const auto mark = sim.journal.mark();
        // The two numbers differ so that a swap would show: the plain attack row expects the 7 in
        // its request, the developer attack row the 3.
        if (c.given) sim.pages.gotoPageFromScriptWithParam(Editor::id, 10000, c.kind, c.text, 3, 7, "");
        else sim.pages.gotoPageFromScript(Editor::id, 10000);
        // An empty request string marks a row where the right is lacking.
        if (*c.request) {
            EXPECT_EQ(countSince(mark, c.request), 1u);
            EXPECT_EQ(sim.pages.page()->id, Editor::id);
        } else {
            // only the own-base page's own request
            EXPECT_EQ(countSince(mark, "dev_request") + countSince(mark, "requestGuest") +
                          countSince(mark, "requestDoruVizuForAttack"),
                      0u);
            // Exactly one request for the own base shows that the fallback went through the HUD
            // once and did not loop.
            EXPECT_EQ(countSince(mark, "requestOwnDoruVizu()"), 1u);
            EXPECT_TRUE(sim.journal.containsLog("Editor: no right to manage that base, back to the own base"));
            ASSERT_TRUE(sim.pages.page());
            EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD);
        }
    }
    // Written by the row that starts without parameters; a start with none of them falls through
    // to the same default request as an unknown kind.
    EXPECT_TRUE(sim.journal.containsLog(
        "type not found (none, none, none, none, none). call default:  dev_requestDoruVizu(\"\")"));
}

// Checks what the load alone puts on screen, before anything is selected: owner name, counters, a
// permanently visible outline, and the palette open on the building folder with its 20 entries.
TEST_F(EditorTest, TheLoadedPageShowsTheOwnerCountersOutlineAndTheBuildingFolder) {
    sim.state.playerName = "Owner";
    sim.state.resources[0] = 1200;
    sim.state.crystals = 77;
    openEditor();
    EXPECT_EQ(text("MapName.Text"), "Owner");
    // The capacity is asked from the simulated player instead of being written out, so the
    // expectation follows the game tables.
    EXPECT_EQ(text("TitanCurrentText"), "Titan: 1200 / " + std::to_string(sim.player.getResourceCapacity(0)));
    EXPECT_EQ(text("CrystalsCurrentText"), "Crystals: 77");
    EXPECT_TRUE(sim.grid.border.alwaysVisible);
    EXPECT_FALSE(el("Screen")) << "one root";
    EXPECT_EQ(paletteButtons(), 20u);
    // With nothing selected, neither the remove button nor the level bar may show.
    EXPECT_FALSE(shown("ButtonRemove"));
    EXPECT_FALSE(shown("ChangeLevelBg"));
    // a counter follows a closed popup
    sim.state.crystals = 90;
    // The crystals were changed behind the page's back. Opening and closing the resources popup is
    // what makes the page read them again, so 77 becomes 90 without a reload.
    ASSERT_TRUE(sim.pages.tap("ButtonResources"));
    EXPECT_TRUE(sim.pages.isOpen(PopupEditResources::id));
    sim.pages.closePopupFromScript();
    EXPECT_EQ(text("CrystalsCurrentText"), "Crystals: 90");
}

// Follows the selection bar through a building, a piece of debris and the headquarters, then
// through a removal and a tap with nothing selected. The steps build on each other, so their order
// matters.
TEST_F(EditorTest, ASelectionShowsItsTypeLevelAndRemoveTheHeadquartersStays) {
    openEditor({{"headquarters", {20, 20}, 3}, {"titan_storage", {30, 20}, 2}, {"old_tesla", {38, 38}, 1}});
    select("titan_storage");
    EXPECT_EQ(text("MapName.Text"), "titan_storage");
    EXPECT_TRUE(shown("ChangeLevelBg"));
    EXPECT_EQ(text("ChangeLevelBg.LevelText"), "Level: 2");
    EXPECT_TRUE(shown("ButtonRemove"));
    select("old_tesla");
    EXPECT_FALSE(shown("ChangeLevelBg")) << "debris has no level";
    EXPECT_TRUE(shown("ButtonRemove"));

    select("headquarters");
    // The refused removal still redraws the outline once. The toast and the unchanged count are
    // what show that it was refused.
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ButtonRemove"));
    EXPECT_EQ(toast(), "REMOVE BUILDING\nYou shan't remove headquarters!");
    EXPECT_EQ(sim.world.count("headquarters"), 1u);
    EXPECT_EQ(countSince(mark, "doruvizu_border_recreate"), 1u);

    select("old_tesla");
    // Debris is removed by a garbage call of its own. The world is looked at after one more frame.
    ASSERT_TRUE(sim.pages.tap("ButtonRemove"));
    sim.frame(kFrame);
    EXPECT_EQ(sim.world.count("old_tesla"), 0u);
    EXPECT_TRUE(sim.journal.contains("dev_garbageRemove("));
    EXPECT_FALSE(shown("ButtonRemove")) << "the removal reports the end of the selection";
    EXPECT_EQ(text("MapName.Text"), "old_tesla") << "the bar keeps its text";

    // nothing selected on the map (the button left shown): nothing goes, the counters and the outline are
    // refreshed all the same
    sim.state.crystals = 5;
    // The removal has just hidden the button, and the host would not deliver a tap to it. Forcing
    // it visible reaches the handler in the state where no object is selected.
    el("ButtonRemove")->setVisible(true);
    mark = sim.journal.mark();
    // The total of all objects is compared, not the count of one type, so the removal of any wrong
    // object would show.
    const auto before = sim.world.containers().size();
    ASSERT_TRUE(sim.pages.tap("ButtonRemove"));
    sim.frame(kFrame);
    EXPECT_EQ(sim.world.containers().size(), before);
    EXPECT_EQ(countSince(mark, "doruvizu_border_recreate"), 1u);
    EXPECT_EQ(text("CrystalsCurrentText"), "Crystals: 5");
}

// Tests the two level buttons against forced host answers. A refused step gives a notice and
// leaves the level alone; an allowed one makes a single developer call and moves the level by one.
TEST_F(EditorTest, TheLevelRule) {
    struct Case {
        const char* what;
        const char* type;
        int level;
        // These are the host's answers, set on the record directly, so a row needs no real base
        // that would produce them.
        bool hqEnough, canDecrease;
        const char* button;
        std::size_t notices;
        const char* lastNotice;
        int levelAfter;
    };
    const char* up = "ChangeLevelBg.ButtonIncreaseLevel";
    const char* down = "ChangeLevelBg.ButtonDecreaseLevel";
    // In the row with both obstacles, two notices are counted and the toast holds the headquarters
    // one. That fixes the order: the maximum level is reported first, and the check goes on
    // instead of stopping there.
    const Case cases[] = {
        {"highest level", "titan_storage", 10, true, true, up, 1, "INCREASE LEVEL\nMax level reached", 10},
        {"headquarters too low", "titan_storage", 3, false, true, up, 1, "INCREASE LEVEL\nHQ level is not enough", 3},
        {"both, in order", "titan_storage", 10, false, true, up, 2, "INCREASE LEVEL\nHQ level is not enough", 10},
        {"lowest level", "titan_storage", 1, true, true, down, 1, "DECREASE LEVEL\nMinimum level reached", 1},
        {"headquarters others need", "headquarters", 3, true, false, down, 1,
         "DECREASE LEVEL\nCan't decrease HQ level (other buildings need it)", 3},
        {"allowed up", "titan_storage", 3, true, true, up, 0, "", 4},
        {"allowed down", "titan_storage", 3, true, true, down, 0, "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Objects objects{{"headquarters", {20, 20}, 3}};
        // The headquarters is already in the list; adding it again for its own row would put two
        // on the map.
        if (std::string(c.type) != "headquarters") objects.push_back({c.type, {30, 20}, c.level});
        openEditor(objects);
        // The record is fetched after the load because each row opens the editor on a new scene.
        // Its flags are set before the tap that asks for them.
        auto record = recordOf(c.type);
        ASSERT_TRUE(record);
        record->hqLevelEnough = c.hqEnough;
        record->canDecrease = c.canDecrease;
        select(c.type);
        const auto mark = sim.journal.mark();
        ASSERT_TRUE(sim.pages.tap(c.button));
        EXPECT_EQ(errorSounds(mark), c.notices);
        if (c.notices) EXPECT_EQ(toast(), c.lastNotice);
        else EXPECT_EQ(countSince(mark, "dev_"), 1u) << "one developer level step";
        EXPECT_EQ(record->level, c.levelAfter);
        // The label has to agree with the record after a refusal as well as after a step.
        EXPECT_EQ(text("ChangeLevelBg.LevelText"), "Level: " + std::to_string(c.levelAfter));
    }
}

// Raising or placing something whose art is not loaded must not change the base. The art is queued
// and the editor starts again on the default base, with one request and one build.
TEST_F(EditorTest, MissingArtIsQueuedAndAFreshEditorLoadsTheDefaultBaseOnce) {
    sim.state.canManageMissions = true;
    sim.state.scene = {{"headquarters", {20, 20}, 3}, {"gattling_tower", {30, 20}, 4}};
    // The page starts on a mission so that the reload can be told apart from the first load: the
    // request that follows carries an empty id and not "m-1".
    sim.pages.gotoPageFromScriptWithParam(Editor::id, 10000, InitPageType::tDevMission, "m-1", 0, 0, "");
    sim.frames(2, kFrame);
    select("gattling_tower");
    // The tower stands at level 4, so the tap asks for level 5. The art request appears at once
    // and no level call is made; the new load is seen after two more frames.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ChangeLevelBg.ButtonIncreaseLevel"));
    EXPECT_EQ(countSince(mark, "perf_manager_wantZip("), 1u);
    EXPECT_EQ(countSince(mark, "dev_incLevel"), 0u);
    sim.frames(2, kFrame);
    EXPECT_EQ(countSince(mark, "dev_requestDoruVizu(\"\")"), 1u);
    EXPECT_EQ(countSince(mark, "doruvizu_border_dev_setAlwaysVisible"), 1u) << "one build per load";
    // The reload must leave a live editor that can be found, with a full palette and not a doubled
    // one.
    ASSERT_TRUE(editor());
    EXPECT_EQ(paletteButtons(), 20u);

    // placing a type whose first level is missing does the same
    const auto again = sim.journal.mark();
    // The second round starts from the reloaded page and takes a new mark, so the requests of the
    // first round cannot satisfy it.
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_5")); // tesla
    EXPECT_GE(countSince(again, "perf_manager_wantZip("), 1u);
    EXPECT_EQ(countSince(again, "dev_buildingCreate"), 0u);
    sim.frames(2, kFrame);
    EXPECT_EQ(countSince(again, "dev_requestDoruVizu(\"\")"), 1u);
    EXPECT_EQ(countSince(again, "doruvizu_border_dev_setAlwaysVisible"), 1u);
}

// Covers the three ways a limit acts: a decoration over its limit is refused, a building is placed
// in spite of the notice, and debris is not tested at all.
TEST_F(EditorTest, PlacingHeedsTheLimits) {
    openEditor({{"headquarters", {20, 20}, 3}, {"flag_rus", {2, 2}, 1}});
    // one flag where one is allowed: refused, and nothing refreshed
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.ButtonFolderPregenDecor"));
    auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_1"));
    EXPECT_EQ(toast(), "CREATE DECORATION\nMax decorations 'flag_rus': 1/1");
    // The flag from the scene is the one that remains. With no new object there is no reason to
    // redraw the outline.
    EXPECT_EQ(sim.world.count("flag_rus"), 1u);
    EXPECT_EQ(countSince(mark, "doruvizu_border_recreate"), 0u);
    EXPECT_TRUE(sim.journal.since(mark).front().starts_with("tap(")) << "the selection is cleared first";
    EXPECT_EQ(countSince(mark, "input_unselectObject"), 1u);

    // a building over its limit and too early is told so, and placed all the same
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.ButtonFolderBuildings"));
    // Lowered after the page has opened, which shows that the limits are read at the time of the
    // tap. The headquarters on the map is still level 3, yet the checks below answer for level 1.
    sim.state.headquartersLevel = 1;
    // Two towers fill the limit at this level. The third tap therefore reports 2/2, the count
    // before placing, and the world then holds 3.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_1"));
    EXPECT_EQ(sim.world.count("gattling_tower"), 2u);
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_1"));
    EXPECT_EQ(errorSounds(mark), 1u);
    EXPECT_EQ(toast(), "CREATE BUILDING\nMax buildings 'gattling_tower': 2/2");
    EXPECT_EQ(sim.world.count("gattling_tower"), 3u);
    EXPECT_EQ(countSince(mark, "doruvizu_border_recreate"), 1u);
    mark = sim.journal.mark();
    // Nothing of this type stands on the map yet, so the notice comes from the required
    // headquarters level and not from a count.
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_3")); // multi_rocket: headquarters 3
    EXPECT_EQ(toast(), "CREATE BUILDING\nNeed HQ level: 3");
    EXPECT_EQ(sim.world.count("multi_rocket"), 1u);

    // debris has no test
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.ButtonFolderPregenGarbage"));
    mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_1"));
    EXPECT_EQ(errorSounds(mark), 0u);
    EXPECT_EQ(sim.world.count("titan_wagon"), 1u);
    EXPECT_EQ(countSince(mark, "dev_garbageCreate"), 1u);
}

// Calls the clearing function directly, without the button or its confirmation, on a map with
// examples of both what stays and what goes.
TEST_F(EditorTest, ClearKeepsWhatABaseNeedsDecorationsAndUnits) {
    // Types that stay appear here in numbers above one too, with two star ports and three mines,
    // so a clear that kept just one of each would fail.
    Objects objects{{"headquarters", {20, 20}, 3}, {"command_center", {32, 8}, 1}, {"dron_pod", {10, 32}, 1},
                    {"star_port", {4, 4}, 1},      {"star_port", {4, 10}, 1},     {"titan_mine", {10, 20}, 1},
                    {"titan_mine", {10, 16}, 1},   {"titan_mine", {10, 12}, 1},   {"wall", {16, 12}, 1},
                    {"wall", {18, 12}, 1},         {"gattling_tower", {26, 26}, 1}, {"academy", {20, 32}, 1},
                    {"titan_storage", {30, 20}, 1}, {"old_tesla", {38, 38}, 1},   {"ship1", {4, 30}, 1},
                    {"flag_rus", {2, 2}, 1}};
    openEditor(objects);
    // The unit is spawned after the load, since it is not among the scene's objects.
    sim.world.spawn("space_marine", {4, 40});
    auto before = [&](const char* type) { return sim.world.count(type); };
    // Counted from the world rather than assumed, so the comparison holds whatever the load itself
    // has put there.
    const std::size_t hq = before("headquarters"), marines = before("space_marine");
    clearMap();
    sim.frame(kFrame);
    struct Kept {
        const char* type;
        std::size_t count;
    };
    const Kept kept[] = {{"headquarters", hq}, {"command_center", 1}, {"dron_pod", 1}, {"star_port", 2},
                         {"titan_mine", 3},    {"flag_rus", 1},      {"space_marine", marines},
                         {"wall", 0},          {"gattling_tower", 0}, {"academy", 0},
                         {"titan_storage", 0}, {"old_tesla", 0},     {"ship1", 0}};
    for (const auto& k : kept) EXPECT_EQ(sim.world.count(k.type), k.count) << k.type;
    EXPECT_TRUE(sim.journal.contains("doruvizu_border_recreate"));
}

// Walks the prompt through three buttons that raise it. SAVE does nothing further, the attack
// button opens its popup after a confirmed save, and Exit leaves the page even when saving is
// declined.
TEST_F(EditorTest, TheSavePromptStoresOnlyOnConfirmAndBlocksThePage) {
    expectHostErrors(); // taps under the prompt's wall are the host's to refuse
    openEditor({{"headquarters", {20, 20}, 3}, {"titan_storage", {30, 20}, 2}});
    // Taken after the load, when the host has a base to give. The cast to a reference throws if
    // that base is of another type, which fails the test at this point.
    auto& base = dynamic_cast<sim::SimStarBase&>(*sim.doruVizu.getDoruVizu());

    ASSERT_TRUE(sim.pages.tap("ButtonSave"));
    ASSERT_TRUE(shown("BlockButton"));
    EXPECT_EQ(el("BlockButton")->layer, 3100);
    // Samples the page's own buttons and the palette's. The untouched tower count below confirms
    // that no refused tap got through to placing.
    for (const char* path : {"ButtonExit", "ButtonClear", "ContainerScroller.Scroller._container.Button_1",
                             "ContainerScroller.ButtonFolderPregenDecor"})
        EXPECT_FALSE(sim.pages.tap(path)) << path;
    EXPECT_EQ(sim.world.count("gattling_tower"), 0u);
    ASSERT_TRUE(sim.pages.tap("BlockButton.ButtonNoSave"));
    EXPECT_FALSE(el("BlockButton"));
    EXPECT_EQ(base.savedChanges, 0);
    EXPECT_EQ(sim.pages.page()->id, Editor::id) << "SAVE has no follow-up";

    ASSERT_TRUE(sim.pages.tap("ButtonAttackConfig"));
    // The counter goes from 0 to 1 here and must still be 1 after the declined exit, so each
    // answer is tested against a known value.
    ASSERT_TRUE(sim.pages.tap("BlockButton.ButtonConfirmSave"));
    EXPECT_EQ(base.savedChanges, 1);
    EXPECT_TRUE(sim.pages.isOpen(PopupAttackConfiguration::id));
    sim.pages.closePopupFromScript();

    // Exit refused leaves without storing
    ASSERT_TRUE(sim.pages.tap("ButtonExit"));
    ASSERT_TRUE(sim.pages.tap("BlockButton.ButtonNoSave"));
    EXPECT_EQ(base.savedChanges, 1);
    EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD);
}

// The other half of the exit: the changes are stored before the HUD asks for the own base, since
// that request replaces the base being edited.
TEST_F(EditorTest, ExitConfirmedStoresFirst) {
    openEditor();
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.pages.tap("ButtonExit"));
    ASSERT_TRUE(sim.pages.tap("BlockButton.ButtonConfirmSave"));
    const auto lines = sim.journal.since(mark);
    EXPECT_TRUE(sim.journal.inOrder({"dev_saveChanges", "requestOwnDoruVizu"}));
    EXPECT_EQ(sim.pages.page()->id, ScreenIds::HUD);
}

// Button names are reused in each folder, so Button_1 has to place the type of the folder now
// shown. The page opens on the buildings; starting with the debris makes every row a real switch.
TEST_F(EditorTest, ThePaletteAnswersByTheFolderShown) {
    openEditor();
    struct Case {
        const char* folder;
        std::size_t buttons;
        const char* placed;
    };
    // The counts fall from 6 to 1 and rise to 20, so buttons left over from an earlier folder
    // would be noticed. The buildings come last because the layer checks after the loop need all
    // 20.
    const Case cases[] = {{"ButtonFolderPregenGarbage", 6, "titan_wagon"},
                          {"ButtonFolderPregenDecor", 1, "flag_rus"},
                          {"ButtonFolderBuildings", 20, "gattling_tower"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(sim.pages.tap(std::string("ContainerScroller.") + c.folder));
        EXPECT_EQ(paletteButtons(), c.buttons) << "no button of the folder before";
        ASSERT_TRUE(sim.pages.tap("ContainerScroller.Scroller._container.Button_1"));
        EXPECT_EQ(sim.world.count(c.placed), 1u);
    }
    // the first entry on the highest layer, in a row
    EXPECT_EQ(el("ContainerScroller.Scroller._container.Button_1")->layer, 19);
    // Layers count down along the row: with 20 entries, entry 1 gets 20 - 1 = 19 and entry 20 gets
    // 0.
    EXPECT_EQ(el("ContainerScroller.Scroller._container.Button_20")->layer, 0);
    // the arrows move the scroll by 5, unbounded
    ASSERT_TRUE(sim.pages.tap("ContainerScroller.ButtonLeft"));
    // From 0 one tap gives -5: the value is not held at the start of the range.
    EXPECT_EQ(UITools::getScrollPercent(sim.pages.page()->root, "ContainerScroller.Scroller"), -5);
}

// Builds palette buttons directly, without opening the page, and checks how a picture's size
// becomes the icon's size.
TEST_F(EditorTest, APaletteIconIsFittedIntoItsBoxAndAMissingOneThrows) {
    struct Case {
        Vec2 picture, shown;
    };
    // The longer side is brought down to 128 and the proportions are kept: 256x64 is halved to
    // 128x32, and 200x300 becomes about 85.33x128. A picture that already fits, such as 100x50, is
    // not enlarged.
    const Case cases[] = {{{256, 64}, {128, 32}}, {{200, 300}, {128.0 * 200 / 300, 128}}, {{100, 50}, {100, 50}}};
    for (const auto& c : cases) {
        // Set before the button is created, because the size is read at creation. The same name is
        // reused, so each row overwrites the last.
        sim.materials.pictureSizes["icon_x.png"] = c.picture;
        auto button = sim::asSim(createObjectButton("Button_1", 3, "icon_x.png"));
        auto icon = button ? sim::asSim(button->getChild("Icon")) : nullptr;
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->size.x, c.shown.x, 1e-9);
        EXPECT_NEAR(icon->size.y, c.shown.y, 1e-9);
        EXPECT_EQ(icon->layer, 6);
        // The button keeps its own size whatever the picture measures.
        EXPECT_EQ(button->size, (Vec2{116, 72}));
    }
    // A size of zero is how the simulated host reports a picture it does not have; creating the
    // button then throws instead of giving an empty icon.
    sim.materials.pictureSizes["icon_missing.png"] = {0, 0};
    EXPECT_THROW(createObjectButton("Button_2", 3, "icon_missing.png"), ScriptError);
}

} // namespace
