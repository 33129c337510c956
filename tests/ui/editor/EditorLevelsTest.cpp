// The editor's level files and test units: the level-name rule at every door, the name field, saving,
// the level list, loading, deleting and the test units, driven through the host's entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/exports.h"
#include "host/GameStateTypes.h"
#include "sim/SimFiles.h"
#include "sim/SimPages.h"
#include "sim/SimPlayer.h"
#include "sim/SimUI.h"
#include "sim/SimWorld.h"
#include "ui/editor/Editor.h"
#include "ui/editor/EditorLevels.h"
#include "ui/pages/HUDFixture.h"
#include "uikit/UITools.h"
#include "units/base.h"

using namespace starbase;

namespace {

// Works the editor's level handling through the entries the host calls, with real files in a
// levels folder under the documents root. Saving, loading and deleting pass the name rule before
// they reach the file service, which in turn refuses paths that leave its root. Saving a level
// makes its name the current one, shown in the name bar and reused by a save without a name. The
// level list and the name field take the bar's place while they are open. The entries find the
// open Editor page themselves, so a test opens that page first unless its absence is the point.
constexpr const char* kRows = "ContainerLoadMap.Scroller._container.";

class EditorLevelsTest : public HUDTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the values below are the ones the editor page
        // finds.
        HUDTest::SetUp();
        sim.state.canManageOwnBase = true;
        sim.state.mode = DoruVizu::modeDeveloper;
        sim.state.headquartersLevel = 3;
        // apart, so that a saved level loads back
        sim.state.scene = {{"headquarters", {20, 20}, 3}, {"gattling_tower", {30, 30}, 1}};
    }
    void openEditor() {
        sim.pages.gotoPageFromScript(Editor::id, 10000);
        // The page needs frames to come up before Editor::find can return it.
        sim.frames(2, kFrame);
        ASSERT_TRUE(Editor::find());
    }
    std::filesystem::path levels() { return *sim.files.resolve(file::stDocuments, "levels"); }
    bool levelExists(const std::string& name) { return std::filesystem::exists(levels() / name); }
    std::string current() const { return Editor::find()->currentFileName; }
    // The list is created and removed rather than hidden, so the container's existence is the
    // answer.
    bool listShown() const { return el("ContainerLoadMap") != nullptr; }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        // Rows are numbered from 1 without gaps, so the first missing number ends the list.
        for (int i = 1; el(std::string(kRows) + "Button_LoadFile_" + std::to_string(i)); ++i)
            out.push_back(text(std::string(kRows) + "Button_LoadFile_" + std::to_string(i) + ".Text"));
        return out;
    }
    std::string toast() const { return text("NotificationBg.Text"); }
    // A file put into the levels folder behind the editor's back.
    void putFile(const std::string& name) {
        // The folder may not exist yet if no level has been saved.
        std::filesystem::create_directories(levels());
        std::ofstream(levels() / name) << "not a level";
    }
};

TEST_F(EditorLevelsTest, EveryDoorRefusesANameThatCouldLeaveTheFolder) {
    openEditor();
    // Gives the page a current name, so that a refused name which replaced it would be noticed.
    editor::saveMap("keep");
    ASSERT_TRUE(levelExists("keep"));
    // Covers parent steps, both separators, an empty name, a control character, a leading dot, a
    // colon and 65 characters, one over the limit. The literal with \x01 is split because the b
    // after it would otherwise be read as part of the hex number.
    const std::string bad[] = {"../x", "a/b", "x\\y", "..", ".", "", std::string(65, 'a'), std::string("a\x01" "b"),
                               ".hidden", "a:b", "/etc/passwd"};
    for (const auto& name : bad) {
        const auto mark = sim.journal.mark();
        editor::saveMap(name);
        editor::loadMap(name);
        editor::removeFile(name);
        EXPECT_EQ(countSince(mark, "gameSave"), 0u) << name;
        EXPECT_EQ(countSince(mark, "gameLoadMap"), 0u) << name;
        EXPECT_EQ(countSince(mark, "tools_removeFile"), 0u) << name;
        // One log line from each of the three calls: a refusal is reported, never silent.
        EXPECT_EQ(logsSince(mark).size(), 3u) << name;
        EXPECT_EQ(current(), "keep") << name;
        EXPECT_EQ(toast(), EditorLevels::kInvalidName) << name;
    }
    EXPECT_TRUE(levelExists("keep"));
    // Where "../x" would have ended up, beside the levels folder.
    EXPECT_FALSE(std::filesystem::exists(levels().parent_path() / "x"));

    // Names just inside the rule: 64 characters is the longest allowed, and two dots are accepted
    // when they stand within a name.
    for (const std::string& good : {std::string("demo"), std::string("Level 2_a-b.v1"), std::string(64, 'z'), std::string("a..b")}) {
        EXPECT_TRUE(EditorLevels::isValidName(good)) << good;
        const auto mark = sim.journal.mark();
        editor::saveMap(good);
        EXPECT_EQ(countSince(mark, "gameSave(1, \"levels/" + good + "\")"), 1u) << good;
        EXPECT_TRUE(levelExists(good)) << good;
        EXPECT_EQ(current(), good);
    }
}

TEST_F(EditorLevelsTest, AListedNameThatBreaksTheRuleGetsNoRow) {
    openEditor();
    // Put there directly, as saveMap would refuse these names. The folder then holds five files,
    // of which the list may show one.
    for (const char* name : {".hidden", "bad!name", "x\\y", "tab\there"}) putFile(name);
    editor::saveMap("good");
    editor::showLoadScroller();
    EXPECT_EQ(rows(), std::vector<std::string>{"good"});
    EXPECT_FALSE(el(std::string(kRows) + "Button_RemoveFile_2"));
}

TEST_F(EditorLevelsTest, TheFileServiceAloneRefusesAPathOutOfItsRoot) {
    auto& files = sim.files;
    // Two steps up from levels is the folder above the documents root, which is where both
    // relative paths below would lead.
    const auto outside = levels().parent_path().parent_path() / "escaped";
    for (const char* path : {"../escaped", "levels/../../escaped", "/tmp/escaped", ""}) {
        const auto mark = sim.journal.mark();
        // Calls the service directly, past the editor's name rule, so its own check is the only
        // thing that can refuse.
        files.gameSave(file::stDocuments, path);
        files.gameLoadMap(file::stDocuments, path);
        files.tools_removeFile(file::stDocuments, path);
        EXPECT_EQ(logsSince(mark).size(), 3u) << path;
        EXPECT_FALSE(std::filesystem::exists(outside)) << path;
    }
    // nor through a link that points out of it
    std::filesystem::create_directories(levels());
    // The path used next has no parent step in it and leaves the root only through the link, so a
    // check of the text alone would let it pass.
    std::filesystem::create_directory_symlink(outside.parent_path(), levels() / "out");
    const auto mark = sim.journal.mark();
    files.gameSave(file::stDocuments, "levels/out/escaped");
    EXPECT_EQ(logsSince(mark).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(EditorLevelsTest, TheLevelListRowsLoadAndDelete) {
    openEditor();
    editor::showLoadScroller();
    EXPECT_TRUE(listShown()); // an empty folder: an open list without rows
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(el("MapName")->visible);
    // The same entry opens and closes the list, and the name bar is hidden in between.
    editor::showLoadScroller();
    EXPECT_FALSE(listShown());
    EXPECT_TRUE(el("MapName")->visible);

    editor::saveMap("alpha");
    editor::saveMap("beta");
    editor::showLoadScroller();
    EXPECT_EQ(rows(), (std::vector<std::string>{"alpha", "beta"}));
    auto first = el(std::string(kRows) + "Button_LoadFile_1");
    auto second = el(std::string(kRows) + "Button_RemoveFile_2");
    EXPECT_EQ(first->position.y, 57);
    // Rows are 57 apart, so the first lies at 57 and the second at 114.
    EXPECT_EQ(second->position.y, 114);
    EXPECT_EQ(second->size, Vec2(42, 42));
    EXPECT_GT(first->layer, second->layer);

    // Deleting also closes the list, so it has to be opened again to see what is left.
    ASSERT_TRUE(sim.pages.tap(std::string(kRows) + "Button_RemoveFile_1"));
    sim.frame(kFrame);
    EXPECT_FALSE(levelExists("alpha"));
    EXPECT_FALSE(listShown());
    editor::showLoadScroller();
    EXPECT_EQ(rows(), std::vector<std::string>{"beta"});

    // a row loads its level: the list closes, the name bar shows it, the saved base comes back
    ASSERT_TRUE(sim.pages.tap(std::string(kRows) + "Button_LoadFile_1"));
    // The level comes back over the following frames, not within the tap.
    sim.frames(3, kFrame);
    EXPECT_TRUE(sim.journal.contains("gameLoadMap(1, \"levels/beta\")"));
    EXPECT_FALSE(listShown());
    EXPECT_EQ(current(), "beta");
    EXPECT_EQ(text("MapName.Text"), "beta");
    EXPECT_EQ(sim.world.count("gattling_tower"), 1u);
}

TEST_F(EditorLevelsTest, ALevelLoadKeepsOnePageWhoseCountersFollowTheResources) {
    openEditor();
    editor::saveMap("demo");
    Editor::find()->clearMap();
    sim.frame(kFrame);
    // Shows that the map is really empty, so the tower counted after the load can only come from
    // the file.
    ASSERT_EQ(sim.world.count("gattling_tower"), 0u);
    // Changed after saving, so the counters must show the state as it is now and not what it was
    // when the level was saved.
    sim.state.resources[0] = 700;
    sim.state.crystals = 12;

    editor::loadMap("demo");
    sim.frames(3, kFrame);
    EXPECT_EQ(sim.world.count("gattling_tower"), 1u) << "the level loaded";
    // Fetched after the load, so the count below is made on the page that is open now.
    auto root = sim::asSim(sim.pages.page()->root);
    for (const char* name : {"ButtonExit", "ButtonSave", "MapName", "TitanCurrentText", "EnergyCurrentText",
                             "AntimatterCurrentText", "CrystalsCurrentText", "ContainerScroller"}) {
        const auto n = std::count_if(root->children.begin(), root->children.end(),
                                     [&](const sim::SimElementPtr& c) { return c->name == name; });
        // Two of a name would mean that the load built the page's elements a second time beside
        // the first ones; none would mean they were lost.
        EXPECT_EQ(n, 1) << name;
    }
    EXPECT_EQ(text("MapName.Text"), "demo");
    EXPECT_EQ(text("TitanCurrentText"), "Titan: 700 / " + std::to_string(sim.player.getResourceCapacity(0)));
    EXPECT_EQ(text("CrystalsCurrentText"), "Crystals: 12");
    // and go on following them
    sim.state.crystals = 90;
    // Opening and closing the resources popup stands between the change of the state and the
    // reading of the counter.
    ASSERT_TRUE(sim.pages.tap("ButtonResources"));
    sim.pages.closePopupFromScript();
    sim.frame(kFrame);
    EXPECT_EQ(text("CrystalsCurrentText"), "Crystals: 90");
}

TEST_F(EditorLevelsTest, LoadingWithTheListClosedLeavesItClosed) {
    openEditor();
    editor::saveMap("demo");
    editor::loadMap("demo");
    // A load closes a list that is open; it must not work as a switch and open one that was
    // closed.
    EXPECT_FALSE(listShown());
    EXPECT_TRUE(el("MapName")->visible);
    EXPECT_EQ(text("MapName.Text"), "demo");
}

TEST_F(EditorLevelsTest, SavingByTheFieldAndWithoutAName) {
    openEditor();
    editor::saveMap(std::nullopt); // nothing named, nothing current
    EXPECT_FALSE(sim.journal.contains("gameSave"));

    editor::showSaveNameInput();
    EXPECT_FALSE(el("MapName")->visible);
    ASSERT_TRUE(el("SaveNameInput.Edit"));
    EXPECT_TRUE(sim.journal.contains("textEdit.startEdit(\"Edit\")"));
    ASSERT_TRUE(sim.pages.typeText("SaveNameInput.Edit", "demo"));
    // Typing alone saves nothing yet; the end of the edit takes the text as the name, saves the
    // level and removes the field.
    ASSERT_TRUE(sim.pages.event("SaveNameInput.Edit", UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT));
    sim.frame(kFrame);
    EXPECT_FALSE(el("SaveNameInput"));
    EXPECT_TRUE(levelExists("demo"));
    EXPECT_EQ(text("MapName.Text"), "demo");

    // a second save without a name reuses the current one
    auto mark = sim.journal.mark();
    editor::saveMap(std::nullopt);
    EXPECT_EQ(countSince(mark, "gameSave(1, \"levels/demo\")"), 1u);

    // an empty field saves nothing, even with a current name; a second field replaces the first
    editor::showSaveNameInput();
    editor::showSaveNameInput();
    // Taken after both fields were opened, so the count covers the end of the edit alone.
    mark = sim.journal.mark();
    // Nothing has been typed, and an empty text must not be treated like a missing name, which
    // would save under the current one.
    ASSERT_TRUE(sim.pages.event("SaveNameInput.Edit", UIProp::TEXT_EDIT, EditEvents::EVENT_UID_FINISH_EDIT));
    sim.frame(kFrame);
    EXPECT_EQ(countSince(mark, "gameSave"), 0u);
    EXPECT_FALSE(el("SaveNameInput"));
    EXPECT_TRUE(el("MapName")->visible);
    EXPECT_EQ(text("MapName.Text"), "demo");
}

TEST_F(EditorLevelsTest, SpawnUnitsAddsTwelveThenRemovesEveryUnit) {
    // The pod brings drones into the world, so units exist before the editor has added any.
    sim.state.scene.push_back({"dron_pod", {10, 32}, 1});
    openEditor();
    // Gives the pod time to put its drones out; the next line makes sure that it has.
    sim.frames(5, kFrame);
    ASSERT_GT(sim.world.count("dron"), 0u);
    editor::spawnUnits(); // a drone is a unit: the first call removes
    sim.frame(kFrame);
    EXPECT_EQ(sim.world.count("dron"), 0u);
    EXPECT_EQ(sim.world.count("test_ground_unit"), 0u);
    ASSERT_FALSE(units::hasUnits());
    // With no unit left the same call now adds six of each kind, 6 + 6 = 12.
    editor::spawnUnits();
    sim.frame(kFrame);
    EXPECT_EQ(sim.world.count("test_ground_unit"), 6u);
    EXPECT_EQ(sim.world.count("test_flying_unit"), 6u);
    // A unit the editor did not add: the removal must take it along with the test units.
    sim.world.spawn("space_marine", {4, 40});
    editor::spawnUnits();
    sim.frame(kFrame);
    EXPECT_EQ(sim.world.count("test_ground_unit") + sim.world.count("test_flying_unit"), 0u);
    EXPECT_EQ(sim.world.count("space_marine"), 0u);
    EXPECT_FALSE(units::hasUnits());
}

TEST_F(EditorLevelsTest, WithNoEditorPageEachEntryOnlyLogs) {
    const auto mark = sim.journal.mark();
    editor::spawnUnits();
    editor::showSaveNameInput();
    editor::showLoadScroller();
    editor::saveMap("demo");
    editor::loadMap("demo");
    editor::removeFile("demo");
    // Six calls and six log lines: each entry reports the missing page and stops before it touches
    // a file or the world.
    EXPECT_EQ(logsSince(mark).size(), 6u);
    for (const char* op : {"tools_openDir", "gameSave", "gameLoadMap", "tools_removeFile", "createGameObject"})
        EXPECT_EQ(countSince(mark, op), 0u) << op;
}

} // namespace
