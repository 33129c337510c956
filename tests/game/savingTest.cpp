// Saving: the scene dictionary with an entry per saved object, a base saved to a file and loaded
// back whole, the profile with its version first, and the local notifications of work under way.

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "sim/Journal.h"
#include "sim/SimAssets.h"
#include "sim/SimDevice.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "support/RecordFixture.h"

using namespace starbase;

namespace {

using Keys = std::vector<std::string>;

// The tests go the whole way from a scene in sim.state, through GameLogic or the save functions of
// sim, to a dictionary, a file or a list of notifications, and compare what arrives there. Files
// go to a folder named after the process and the test, so tests running side by side do not meet.
// Tests that save to a file build their own sim::SimHost, while the others use the fixture's sim.
// A scene has to be in the state before loadBase() makes objects of it.
class savingTest : public RecordTest {
protected:
    // A fresh folder for the files of the test.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("starbase_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // dir already has its name from the member initializer, which can ask for the current test
    // because the fixture is built while that test runs.
    void SetUp() override { std::filesystem::create_directories(dir); }
    // The files go first and the base class finishes last.
    void TearDown() override {
        std::filesystem::remove_all(dir);
        RecordTest::TearDown();
    }

    void load(std::vector<sim::SimState::SceneObject> objects) {
        sim.state.scene = std::move(objects);
        sim.scene.loadBase();
    }
    // Every call fills a new dictionary, so nothing of an earlier save can show up in the result.
    std::shared_ptr<sim::SimPlistElem> saved() {
        auto root = sim::SimPlistElem::makeDict();
        GameLogic::saveScene(root);
        return root;
    }
    // The text is stored under the language in use at the time of the call.
    void text(const std::string& key, const std::string& value) { sim.localization.set(sim.localization.language, key, value); }

    // The base of the tests: three buildings and two debris, one of them falling.
    static std::vector<sim::SimState::SceneObject> base() {
        // An object is given by type, cell and level; the two debris carry a level here too,
        // although the save leaves it out for them.
        return {{"headquarters", {20, 20}, 3}, {"titan_mine", {10, 20}, 4}, {"wall", {30, 30}, 2},
                {"titan_wagon", {4, 4}, 1},    {"asteroid2", {36, 4}, 1}};
    }
};

TEST_F(savingTest, TheSceneHoldsAnEntryPerObjectOfTheBase) {
    load(base());
    objects::createProxyAt("academy", {30, 10}); // a placement preview is no part of the base
    auto root = saved();
    auto objects = root->child("objects");
    ASSERT_TRUE(objects->isDict());
    // The keys count from 1 without a gap, so the preview neither gets an entry nor uses up a
    // number.
    EXPECT_EQ(objects->keys(), (Keys{"1", "2", "3", "4", "5"}));
    std::map<std::string, std::shared_ptr<sim::SimPlistElem>> byType;
    // The entries are sorted by type, so the checks below do not depend on which number an object
    // got. This works only while no type occurs twice in base(), which the size check after it
    // confirms.
    for (const auto& key : objects->keys()) byType[objects->child(key)->child("type")->getString()] = objects->child(key);
    ASSERT_EQ(byType.size(), 5u);
    for (const char* building : {"headquarters", "titan_mine", "wall"})
        EXPECT_EQ(byType[building]->keys(), (Keys{"type", "x", "y", "level"})) << building;
    EXPECT_EQ(byType["titan_mine"]->child("x")->getInt(), 10);
    EXPECT_EQ(byType["titan_mine"]->child("level")->getInt(), 4);
    // Debris is saved without a level, and asteroid2 adds three entries of its own to the common
    // ones. The comparison is exact, so a new key in the save has to be added here as well.
    EXPECT_EQ(byType["titan_wagon"]->keys(), (Keys{"type", "x", "y"}));
    EXPECT_EQ(byType["asteroid2"]->keys(), (Keys{"type", "x", "y", "animationPlayed", "objectSpriteId", "objectDecalId"}));
}

TEST_F(savingTest, ABaseSavedAndLoadedAgainComesBackWhole) {
    const std::string file = (dir / "base.plist").string();
    std::vector<std::string> before;
    // Type, cell and level are what has to survive the round trip. Identifiers are left out, and
    // since the result is a list, the order of the records counts too.
    auto describe = [](sim::SimHost& h) {
        std::vector<std::string> out;
        for (const auto& r : h.gameState.records())
            out.push_back(util::format("%s %s %d", {r->typeName, r->cell.toString(), r->getLevel()}));
        return out;
    };
    {
        // The first host lives in this block only. When the second one loads, the file and the
        // texts in before are what is left of it.
        sim::SimHost h;
        // The two walls differ in cell and level, so a mix-up between objects of one type would
        // show.
        h.state.scene = {{"headquarters", {20, 20}, 3}, {"titan_storage", {10, 20}, 5}, {"wall", {30, 30}, 2},
                         {"wall", {32, 30}, 7}, {"old_generator", {4, 4}, 1}, {"satellite3", {36, 4}, 1}, {"flag_rus", {2, 40}, 1}};
        h.scene.loadBase();
        h.frame(0.1);
        before = describe(h);
        EXPECT_EQ(sim::saveSceneFile(h, file), 7u);
    }
    // read back by an ordinary reader of property lists
    std::ifstream in(file, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // It starts as null so that the check after the parse can tell a failed read.
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    ASSERT_TRUE(root);
    plist_t objects = plist_dict_get_item(root, "objects");
    ASSERT_TRUE(objects);
    EXPECT_EQ(plist_dict_get_size(objects), 7u);
    // Entry "2" is the second object of the scene, the titan_storage of level 5.
    plist_t storage = plist_dict_get_item(objects, "2");
    char* type = nullptr;
    // The library allocates the string and the caller has to free it. The nodes from
    // plist_dict_get_item, in contrast, stay owned by root and go with the one plist_free below.
    plist_get_string_val(plist_dict_get_item(storage, "type"), &type);
    EXPECT_STREQ(type, "titan_storage");
    std::free(type);
    uint64_t level = 0;
    plist_get_uint_val(plist_dict_get_item(storage, "level"), &level);
    EXPECT_EQ(level, 5u);
    plist_free(root);

    // and by the host, which makes the base of it again
    sim::SimHost h;
    // The stored entry is handed on with type, cell and level, so that an object can read back
    // what it saved beyond these three.
    for (const auto& o : sim::loadSceneFile(file, h.state.mapWidth, h.state.mapHeight))
        h.state.scene.push_back({o.type, o.cell, o.level, {}, o.entry});
    h.scene.loadBase();
    EXPECT_EQ(describe(h), before);
    for (const auto& c : h.scene.created) EXPECT_TRUE(c.made) << c.record->typeName;
    // This journal belongs to the second host, so the calls of the first are not in it. 5 and 2
    // add up to the seven objects.
    EXPECT_EQ(h.journal.count("fillCellsWithObject"), 5u) << "each set down where it was saved";
    EXPECT_EQ(h.journal.count("fillCellsWithWeight"), 2u);
    EXPECT_TRUE(h.journal.errors().empty()) << h.journal.dump();
}

// A save that cannot be written whole (a full disk: here a file size limit) or that names a device
// leaves the previous file as it was, and no part of the new one beside it.
TEST_F(savingTest, ASaveCutShortLeavesTheOldFileWholeAndSaysSo) {
    using Save = std::function<void(sim::SimHost&, const std::string&)>;
    // Both ways of saving have to keep the same promise, so the checks are written once and run
    // for each.
    const std::pair<const char*, Save> saves[] = {
        {"scene", [](sim::SimHost& h, const std::string& path) { sim::saveSceneFile(h, path); }},
        {"profile", [](sim::SimHost& h, const std::string& path) { sim::saveProfileFile(h, path); }},
    };
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        const std::string file = (dir / (std::string(what) + ".plist")).string();
        const std::string old(300, 'o');
        // The stream is a temporary and closes at the end of the statement, so the old content is
        // on disk before the child starts.
        std::ofstream(file) << old;
        // in a child, whose file size limit stops the write a little way in
        const auto cutShort = [&save, &file] {
            // By default this signal ends the process. Ignored, it lets the write fail with an
            // error instead, and that error is the "File too large" expected below.
            std::signal(SIGXFSZ, SIG_IGN);
            // 64 bytes is meant to be less than either save needs. The limit holds for the whole
            // process, and lowering the hard limit too means it cannot simply be raised again,
            // hence the child.
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            sim::SimHost h;
            h.state.scene = {{"headquarters", {20, 20}, 3}, {"wall", {30, 30}, 2}};
            h.scene.loadBase();
            try {
                save(h, file);
            } catch (const sim::SceneError& e) {
                // EXPECT_EXIT matches its pattern against what the child writes to stderr, so the
                // message has to go there.
                std::fprintf(stderr, "%s\n", e.what());
                // _Exit skips destructors and exit handlers, so the child does not clean up the
                // folder that the parent still has to inspect. Code 2 stands for a refused save; 0
                // would mean that the save went through, and fails the test.
                std::_Exit(2);
            }
            std::_Exit(0);
        };
        EXPECT_EXIT(cutShort(), ::testing::ExitedWithCode(2), "cannot be written: File too large");
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), old);
        // The old file must be alone in the folder; a temporary file left behind by the failed
        // save would make it two.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
        EXPECT_EQ(files, 1u) << "no part of the new file is left";
        // The folder has to be empty again before the next kind of save, or its count would start
        // too high.
        std::filesystem::remove(file);

        // a folder, or a device such as /dev/full, is never replaced by a file
        const auto folder = dir / "folder";
        std::filesystem::create_directory(folder);
        sim::SimHost h;
        try {
            save(h, folder.string());
            // Reached only if save() returns without an exception.
            ADD_FAILURE() << "a folder is not replaced";
        } catch (const sim::SceneError& e) {
            EXPECT_STREQ(e.what(), "cannot be written: is not a regular file");
        }
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // remove() takes away a folder only when it is empty and throws otherwise, so this also
        // shows that nothing was written into it.
        std::filesystem::remove(folder);
    }
}

TEST_F(savingTest, TheProfileWritesItsVersionFirstAndReadsItBack) {
    const std::string file = (dir / "profile.plist").string();
    sim::SimHost h;
    // The hook adds its own part to the profile's root. That "settings" comes second in the key
    // list shows that the version was written before the hook was asked.
    BaseObject::hooks().onProfileSave = [](const host::PlistElemPtr& root) {
        root->addDict("settings")->addInt("sfx_volume", 100);
    };
    sim::saveProfileFile(h, file);
    auto root = sim::SimPlistElem::loadFile(file);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->keys(), (Keys{"version", "settings"}));
    EXPECT_EQ(root->child("version")->getInt(), 1);

    // -1 is no volume that was saved, so 100 further down proves that the load hook ran and found
    // the stored value.
    int volume = -1;
    BaseObject::hooks().onProfileLoad = [&](const host::PlistElemPtr& stored) {
        volume = static_cast<int>(stored->getElem("settings")->getElem("sfx_volume")->getInt());
    };
    ASSERT_TRUE(sim::loadProfileFile(h, file));
    EXPECT_EQ(volume, 100);
    EXPECT_TRUE(h.journal.containsLog("onLoadProfile 1"));

    // a stored profile without its version is read all the same, and says so
    EXPECT_TRUE(sim::readProfile(h, sim::SimPlistElem::makeDict()->toXml()));
    EXPECT_TRUE(h.journal.containsLog("onLoadProfile: the profile holds no version"));
    // Text that cannot be parsed is answered with false. Neither this nor the missing version
    // counts as an error in the journal, as the last check shows.
    EXPECT_FALSE(sim::readProfile(h, "no property list"));
    EXPECT_TRUE(h.journal.errors().empty()) << h.journal.dump();
}

TEST_F(savingTest, RemindersOfWorkUnderWay) {
    // &buildingname, &unitname and &level are filled in when the reminder is made: an academy at
    // level 0 gives "Academy reaches level 1".
    text("LOCAL_NOTIFICATION_UPGRADING_BUILDING", "&buildingname reaches level &level");
    text("LOCAL_NOTIFICATION_UPGRADING_UNIT", "&unitname reaches level &level");
    text("LOCAL_NOTIFICATION_TROOPS_HIRED", "Troops ready");
    text("LOCAL_NOTIFICATION_SHIELD_EXPIRED", "Shield gone");
    text("ACADEMY", "Academy");
    text("STAR_PORT", "Starport");
    text("SPACE_MARINE", "Marine");
    text("BUTTON_OK", "OK");
    text("GALAXY_MAP_BUTTON_BATTLE", "Battle");
    text("LOCAL_NOTIFICATION_BUTTON_ACTIVE_SHIELD", "Shield");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> reminders;
    };
    // The helper returns the preparation instead of running it, because the building may be made
    // only after the loop has cleared the base. Type and changes are captured by value, since the
    // parameters are gone by then.
    auto building = [this](const char* type, std::function<void(sim::SimRecord&)> r) {
        return [this, type, r] { make(type, {10, 10}, r); };
    };
    // The level named is the one being reached: 3 becomes 4, and a researched level of 2 becomes
    // 3. A queued upgrade has not started and gives no reminder.
    const Case cases[] = {
        {"nothing at work", [] {}, {}},
        {"a building under construction",
         building("academy", [](sim::SimRecord& r) { r.level = 0, r.upgrading = true, r.upgradeRemained = 600; }),
         {"Academy reaches level 1 | OK | 600"}},
        {"an upgrade of level 3", building("star_port", [](sim::SimRecord& r) {
             r.level = 3, r.upgrading = true, r.upgradeRemained = 90;
         }),
         {"Starport reaches level 4 | OK | 90"}},
        {"a queued upgrade", building("academy", [](sim::SimRecord& r) { r.queuedUpgrade = true; }), {}},
        {"two starports",
         [this] {
             // Two producing starports share one reminder, whose delay is the sum of both: 300 +
             // 500 = 800.
             make("star_port", {10, 10}, [](sim::SimRecord& r) { r.production = true, r.productionRemained = 300; });
             make("star_port", {20, 10}, [](sim::SimRecord& r) { r.production = true, r.productionRemained = 500; });
         },
         {"Troops ready | Battle | 800"}},
        {"a unit under research",
         [this] {
             sim.state.researchedLevels[units::utMarine] = 2;
             make("academy", {10, 10}, [](sim::SimRecord& r) { r.researchingUnit = units::utMarine, r.researchRemained = 1200; });
         },
         {"Marine reaches level 3 | OK | 1200"}},
        {"a shield", [this] { sim.state.shieldActive = true, sim.state.shieldRemained = 3600; },
         {"Shield gone | Shield | 3600"}},
    };
    for (const auto& c : cases) {
        // World, records, grid and shield are cleared so that work from the row before cannot add
        // a reminder. The researched level is not reset; the shield row after it sets up no
        // research.
        sim.world.teardownWorld();
        sim.gameState.clearBase();
        sim.grid.clear();
        sim.state.shieldActive = false;
        c.prepare();
        GameLogic::onAppDeactivate();
        std::vector<std::string> seen;
        for (const auto& n : sim.device.notifications) {
            // Text, button and delay are joined into one line, the form in which the table states
            // them.
            seen.push_back(n.text + " | " + n.button + " | " + numberToString(n.delay));
            EXPECT_EQ(n.a, 0) << c.name;
            EXPECT_TRUE(n.b) << c.name;
        }
        EXPECT_EQ(seen, c.reminders) << c.name;
        // Coming back must empty the list, which also lets the next row start without old
        // reminders.
        GameLogic::onAppActivate();
        EXPECT_TRUE(sim.device.notifications.empty()) << c.name;
    }
    // Five of the seven rows expect one reminder each. The count runs over the whole loop, so a
    // reminder scheduled and then replaced would show here.
    EXPECT_EQ(sim.journal.count("notification_scheduleLocalNotification"), 5u);
}

TEST_F(savingTest, AReminderWithoutItsTextIsScheduledAsTheHostsError) {
    // No text is set in this test, so both the message and the button lack their entry; the
    // reminder is scheduled nevertheless.
    make("academy", {10, 10}, [](sim::SimRecord& r) { r.upgrading = true, r.upgradeRemained = 60; });
    GameLogic::onAppDeactivate();
    ASSERT_EQ(sim.device.notifications.size(), 1u);
    EXPECT_EQ(sim.device.notifications[0].text, "ERROR");
    EXPECT_EQ(sim.device.notifications[0].button, "ERROR");
}

TEST_F(savingTest, OutsideTheOwnBaseNothingIsScheduled) {
    sim.state.mode = DoruVizu::modeAttack;
    // A running shield would give a reminder in the own base, as the table above shows, so the
    // attack mode alone accounts for the silence.
    sim.state.shieldActive = true;
    sim.state.shieldRemained = 60;
    GameLogic::onAppDeactivate();
    // The prefix covers every host call whose name starts this way, not just the scheduling.
    EXPECT_FALSE(sim.journal.contains("notification_"));
}

} // namespace
