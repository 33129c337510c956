#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "core/atlas_manager.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "core/timed.h"
#include "corporation_client/chat.h"
#include "game/GameLogic.h"
#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimCorporation.h"
#include "sim/SimNetwork.h"
#include "sim/SimPages.h"
#include "sim/SimResources.h"
#include "sim/SimScene.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/CoreFixture.h"
#include "support/UnitStandIns.h"
#include "uikit/Loading.h"
#include "uikit/Notification.h"

using namespace starbase;

using Step = sim::SimScene::Step;

namespace {

class GameLogicTest : public CoreTest {
protected:
    void SetUp() override {
        registerRow<stand_in::Storage>("headquarters");
        registerRow<stand_in::Building>("gattling_tower");
        registerRow<stand_in::Mine>("titan_mine");
        registerRow<stand_in::Mine>("energy_generator");
        registerRow<stand_in::Mine>("antimatter_generator");
        registerRow<stand_in::Storage>("titan_storage");
        registerRow<stand_in::Building>("academy");
        for (const char* t : {"civilian_0", "civilian_1", "civilian_2", "civilian_3", "space_marine"})
            registerRow<stand_in::Troop>(t, false);
        registerRow<stand_in::Drone>("dron", false);
    }

    // The index follows the order of the scene's object list. Identifiers run from 100 in that
    // order, so the second object of a scene shows up in the logs as 101.
    BaseObjectPtr objectOf(std::size_t sceneIndex) { return objects::getObjectByUID(record(sceneIndex)->uid); }

    // Fires the destroyed-object collection as a building does when it is destroyed.
    void destroyBuilding(std::size_t sceneIndex) {
        // Only the hook is called, with the object as its argument. The destroyed percentage and
        // the battle status stay as the test set them, and the same building can be passed again.
        sim.guard("onObjectDestroyed", [&] { BaseObject::hooks().onObjectDestroyed.call(objectOf(sceneIndex)); });
    }
};

// --- the scene load --------------------------------------------------------------------------------

struct ModeCase {
    DoruVizu::Mode mode;
    const char* music;
    bool preview;
    // Stands for two expectations: one listener in onObjectDestroyed after the follow-up, and one
    // finishBattle when a building then falls.
    bool battleEnd;
    bool replay;
    const char* border;
    bool borderShown;
    int civilians;
};

// Each mode is loaded up to the step before the follow-up, so that the calls made by the load and
// those made by the next tick can be told apart.
TEST_F(GameLogicTest, FollowUpRunsOnceOnTheNextTickInEachMode) {
    const ModeCase cases[] = {
        {DoruVizu::modeOwn, "base_01", false, false, false, "doruvizu_border_setup(2, 0xFFB2E5FA, 0xFFB2E5FA)", false, 4},
        {DoruVizu::modeAttack, "thinking", true, true, false, "doruvizu_border_setup(30, 0xFFFF4343, 0xFFFF4343)", true, 0},
        {DoruVizu::modeReplay, "thinking", true, false, true, "doruvizu_border_setup(30, 0xFFFF4343, 0xFFFF4343)", true, 0},
        {DoruVizu::modeDeveloper, "thinking", false, false, false, "doruvizu_border_setup(2, 0xFFB2E5FA, 0xFFB2E5FA)", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // The end of each pass leaves a running battle at 100 percent, so both values go back to
        // zero before the next mode is loaded.
        sim.state.status = 0;
        sim.state.destroyedPercent = 0;
        const auto mark = sim.journal.mark();
        // Cleared by hand because the previous pass turned input on. The check before the tick
        // would otherwise see the old value.
        sim.world.listeningInput = false;
        loadScene(c.mode, {{"headquarters", {20, 20}, 3}}, Step::afterSceneLoaded);
        EXPECT_EQ(countSince(mark, "MusicManager.playTemp"), 0u) << "nothing before the tick";
        EXPECT_FALSE(sim.world.listeningInput);

        // The scene reaches its follow-up step and a single frame follows. The counts of exactly
        // one below therefore also show that the work does not run twice.
        sim.scene.continueTo(Step::followUp);
        sim.frame(1.0 / 30);
        auto count = [&](std::string_view p) { return countSince(mark, p); };
        // This counts any track and the next line the exact one. Together they rule out a second
        // track started beside the expected one.
        EXPECT_EQ(count("MusicManager.playTemp"), 1u);
        EXPECT_EQ(count(std::string("MusicManager.playTemp(\"") + c.music + "\", true)"), 1u);
        EXPECT_EQ(count("startPreview"), c.preview ? 1u : 0u);
        EXPECT_EQ(count("goToBattle"), c.replay ? 1u : 0u);
        EXPECT_EQ(count("setupReplayListener"), c.replay ? 1u : 0u);
        EXPECT_EQ(BaseArmy::msIsReplayMode(), c.replay);
        EXPECT_EQ(count("pageFadeIn(0)"), 1u);
        EXPECT_EQ(count(c.border), 1u);
        EXPECT_EQ(count("doruvizu_border_show"), c.borderShown ? 1u : 0u);
        EXPECT_EQ(count("createGameObject(\"civilian_"), static_cast<std::size_t>(c.civilians));
        EXPECT_EQ(count("gameStartListenInput"), 1u);
        // Input has to come last, after music, fade and border, so that the player cannot act on a
        // scene still being set up.
        EXPECT_TRUE(sim.journal.inOrder({"MusicManager.playTemp", "pageFadeIn", "doruvizu_border_recreate",
                                         "doruvizu_border_setup", "gameStartListenInput"}));
        EXPECT_EQ(BaseObject::hooks().onObjectDestroyed.size(), c.battleEnd ? 1u : 0u);

        // the automatic battle end listens only in attack scenes
        sim.state.status = AttackInfo::sBattle;
        // Both conditions for an automatic end now hold in every mode, so a count of zero can only
        // come from the missing listener.
        sim.state.destroyedPercent = 100;
        destroyBuilding(0);
        EXPECT_EQ(count("finishBattle"), c.battleEnd ? 1u : 0u);
    }
}

TEST_F(GameLogicTest, TheFollowUpIsNeverRunInline) {
    // The load stops before the after-load step, and the test calls that entry itself. Whatever
    // ran inline would be in the journal before the first frame.
    loadScene(DoruVizu::modeOwn, {}, Step::objectsCreated);
    const auto mark = sim.journal.mark();
    sim.guard("onAfterSceneLoaded", [] { GameLogic::onAfterSceneLoaded(); });
    EXPECT_EQ(countSince(mark, "MusicManager.playTemp"), 0u);
    EXPECT_EQ(countSince(mark, "gameStartListenInput"), 0u);
    // A frame of zero length still ticks, but adds no time. The follow-up has to wait for a tick
    // that moves the clock, however short.
    sim.frame(0.0);
    EXPECT_EQ(countSince(mark, "gameStartListenInput"), 0u) << "a tick of no time has not reached the timer";
    sim.frame(1.0 / 60);
    EXPECT_EQ(countSince(mark, "gameStartListenInput"), 1u);
}

TEST_F(GameLogicTest, AFollowUpLeftWaitingDoesNotReachTheNextScene) {
    // The attack scene is left with its follow-up still pending when the next load begins.
    loadScene(DoruVizu::modeAttack, {}, Step::afterSceneLoaded);
    const auto mark = sim.journal.mark();
    loadScene(DoruVizu::modeOwn, {});
    // Had the pending follow-up survived, its own track would make this two. The exact count below
    // shows that the one start belongs to the own base.
    EXPECT_EQ(countSince(mark, "MusicManager.playTemp"), 1u);
    EXPECT_EQ(countSince(mark, "MusicManager.playTemp(\"base_01\", true)"), 1u);
}

TEST_F(GameLogicTest, CameraGoesToTheHeadquartersCentre) {
    // Replaces the row from SetUp with a footprint of 4 cells a side, whose centre lies between
    // cells: 20 + (4 - 1) / 2 = 21.5 on both axes.
    registerRow<stand_in::BigBuilding>("headquarters");
    // A scale other than 1 makes a missing multiplication visible in the camera position.
    sim.state.cameraScale = 2;
    loadScene(DoruVizu::modeOwn, {{"headquarters", {20, 20}, 1}});
    // the pixel of the centre cell (21.5, 21.5) of the 4 x 4 footprint, times the camera scale
    EXPECT_EQ(sim.journal.count("setCameraPos"), 1u);
    EXPECT_EQ(sim.state.cameraPos, px({21.5, 21.5}) * 2);

    const auto mark = sim.journal.mark();
    // The mark is taken after the first load, which did move the camera, so only calls of this
    // second scene are counted.
    loadScene(DoruVizu::modeOwn, {{"titan_mine", {4, 4}, 1}});
    EXPECT_EQ(countSince(mark, "setCameraPos"), 0u) << "without a headquarters the camera stays";
}

TEST_F(GameLogicTest, CiviliansByPerformanceLevel) {
    const std::pair<PerfLevel::Level, int> cases[] = {{PerfLevel::low, 0}, {PerfLevel::med, 4}, {PerfLevel::high, 4}};
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        sim.state.perfLevel = level;
        const auto mark = sim.journal.mark();
        loadScene(DoruVizu::modeOwn, {});
        EXPECT_EQ(countSince(mark, "createGameObject(\"civilian_"), static_cast<std::size_t>(expected));
        // At the low level there are no civilians, hence no log lines to compare.
        if (expected == 0) continue;
        // Each civilian gets its level before it is deployed, and the four start at the corners of
        // a square of 10 cells, taken in turn around it.
        const std::vector<std::string> want = {
            "civilian_0 setLevel 1", "civilian_0 deploy (0, 0)",   "civilian_1 setLevel 1", "civilian_1 deploy (10, 0)",
            "civilian_2 setLevel 1", "civilian_2 deploy (10, 10)", "civilian_3 setLevel 1", "civilian_3 deploy (0, 10)",
        };
        std::vector<std::string> got;
        // Other objects may write logs during a load, so only the civilians' lines are kept before
        // the exact comparison.
        for (const auto& l : logsSince(mark))
            if (util::startsWith(l, "civilian_")) got.push_back(l);
        EXPECT_EQ(got, want);
    }
}

TEST_F(GameLogicTest, TutorialAttackGetsItsOwnUnitGroup) {
    sim.state.tutorialActive = true;
    // A group is already there when the scene loads, which gives the clearing something to remove.
    sim.state.unitGroups = {{0, 1, 5, 0}};
    loadScene(DoruVizu::modeAttack, {});
    // The clearing must come before the tutorial group is added, or it would remove that group
    // too. Both have to be done by the time the music starts.
    EXPECT_TRUE(sim.journal.inOrder({"clearUnitGroups", "addUnitGroupTutorial(9, 1, 4, false)", "MusicManager.playTemp"}));

    sim.state.tutorialActive = false;
    const auto mark = sim.journal.mark();
    // Without the tutorial an attack scene must leave the player's own groups alone.
    loadScene(DoruVizu::modeAttack, {});
    EXPECT_EQ(countSince(mark, "clearUnitGroups"), 0u);
}

// --- per world ---------------------------------------------------------------------------------------

TEST_F(GameLogicTest, AWorldAfterAReplayIsLiveAgain) {
    loadScene(DoruVizu::modeReplay, {{"headquarters", {20, 20}, 1}});
    // Both flags must be set by the replay first. Without this the checks after the next load
    // would also hold if nothing had ever been switched.
    ASSERT_TRUE(BaseArmy::msIsReplayMode());
    ASSERT_TRUE(script_resource_loader::isInBattle());

    loadScene(DoruVizu::modeAttack, {{"headquarters", {20, 20}, 1}});
    EXPECT_FALSE(BaseArmy::msIsReplayMode());
    EXPECT_FALSE(script_resource_loader::isInBattle()) << "an attack scene loads its peace set first";

    loadScene(DoruVizu::modeOwn, {});
    EXPECT_FALSE(script_resource_loader::isInBattle());
}

// One run: a replay with timers, a base frame and a preview of its own, then a live attack. Nothing of
// the replay's world may act in the attack's.
TEST_F(GameLogicTest, NothingOfAReplayActsInTheLiveBattleAfterIt) {
    const std::vector<sim::SimState::SceneObject> base = {{"headquarters", {20, 20}, 1}};
    loadScene(DoruVizu::modeReplay, base);
    int fired = 0;
    // One timer runs once after 3 and one loops every 1. Two frames of 0.5 bring the clock to 1.0,
    // so the loop has fired once and the single timer not at all.
    timed::createTimedEvent(3, [&](timed::Timed&) { ++fired; });
    timed::createLoopedTimedEvent(1, [&](timed::Timed&) { ++fired; });
    // The frame and the academy preview below are held in state of their own, apart from the
    // scene's objects, and each has to be let go when the world changes.
    GameLogic::showBasaFrame();
    ASSERT_FALSE(sim.sprites.live("ground_rect_green.png").empty());
    ASSERT_TRUE(objects::createProxyAt("academy", {4, 4}));
    ASSERT_TRUE(BaseArmy::msIsReplayMode());
    sim.frames(2, 0.5);
    ASSERT_EQ(fired, 1);

    sim.state.status = AttackInfo::sBattle;
    loadScene(DoruVizu::modeAttack, base);
    // Taken after the load, so that whatever the load itself clears away is not counted against
    // the attack.
    const auto mark = sim.journal.mark();
    // Ten frames of 1 would let the looping timer fire again and the 3 run out, if either had
    // lived on.
    sim.frames(10, 1);
    EXPECT_EQ(fired, 1) << "a timer of the replay fired in the attack";
    EXPECT_TRUE(sim.sprites.live("ground_rect_green.png").empty()) << "the replay's base frame is still drawn";
    // The attack has shown no frame, so hiding it must find nothing. A list kept from the replay
    // would show here as sprites being destroyed a second time.
    GameLogic::hideBasaFrame();
    EXPECT_EQ(countSince(mark, "tools_destroySprite"), 0u) << "the attack reached the replay's frame";
    EXPECT_FALSE(BaseArmy::msIsReplayMode());
    EXPECT_EQ(sim.world.count("academy"), 0u);
    // Creating a preview replaces an earlier one. With none left over from the replay there is
    // nothing to remove, so no removeSelf may appear.
    ASSERT_TRUE(objects::createProxyAt("academy", {6, 6}));
    EXPECT_EQ(countSince(mark, "removeSelf"), 0u) << "the attack removed a preview of the replay";

    // and the attack is live: damage reaches the building, its battle end listens once
    GameLogic::inflictDamageToBuildingByUID(record(0)->uid, 10);
    // The replay flag must be off for the live damage to arrive, and the identifier in the log
    // shows that the attack's own headquarters took it.
    EXPECT_EQ(logCount("headquarters " + std::to_string(record(0)->uid) + " receiveDamage 10"), 1u);
    EXPECT_EQ(BaseObject::hooks().onObjectDestroyed.size(), 1u);
}

TEST_F(GameLogicTest, TheBattleEndListenerIsHeldOnce) {
    sim.state.status = AttackInfo::sBattle;
    sim.state.destroyedPercent = 100;
    loadScene(DoruVizu::modeAttack, {{"headquarters", {20, 20}, 1}});
    // The second attack load must replace the listener of the first. If both stayed, one destroyed
    // building would end the battle twice.
    loadScene(DoruVizu::modeAttack, {{"headquarters", {20, 20}, 1}});
    EXPECT_EQ(BaseObject::hooks().onObjectDestroyed.size(), 1u);
    destroyBuilding(0);
    EXPECT_EQ(logCount("onBuildingDestroyed  all buildings destroyed"), 1u);
    EXPECT_EQ(sim.journal.count("finishBattle"), 1u);

    loadScene(DoruVizu::modeOwn, {});
    EXPECT_TRUE(BaseObject::hooks().onObjectDestroyed.empty()) << "no battle end on the own base";
}

TEST_F(GameLogicTest, AtlasesUnloadAgainAfterAShutdown) {
    const AtlasList list = {{"walls_0", "textures/builds/civil"}};
    loadScene(DoruVizu::modeOwn, {});
    atlas_manager::addDepends(list);
    sim.scene.shutdown(); // the unloading-map state
    // The dependency was added in a world that has since been shut down, so giving it up now must
    // not ask the host to unload anything.
    atlas_manager::removeDepends(list);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource"), 0u);

    loadScene(DoruVizu::modeOwn, {});
    // A new pair of add and remove has to end in exactly one unload. A count left over from before
    // the shutdown could hold the atlas back.
    atlas_manager::addDepends(list);
    atlas_manager::removeDepends(list);
    EXPECT_EQ(sim.journal.count("resource_loader_unloadResource(rtAtlas, \"walls_0\""), 1u);
}

// Buildings of the model with art in atlases of several pages and a blinking smoke: a small scene,
// loaded twice so that its pages are loaded when the second load keeps them.
TEST_F(GameLogicTest, ASmallSceneMakesEachEffectOnceAndKeepsEachAtlasPageOnce) {
    const std::string folder = "textures/builds/civil";
    for (const std::string type : {"academy", "machine_shop"}) {
        // The config callback captures type and folder by value, because it is kept in the
        // registered row and may run after the loop's variables are gone.
        ObjectManager::registerClass(type, base_building::classRow<stand_in::Building>(type, [type, folder] {
            BuildingConfig c;
            c.size = 2;
            c.spriteNameFormat = type + "_%d.png";
            // Each building needs an atlas of its own and one shared by both types. The shared one
            // is where a page could most easily be kept twice.
            c.atlases = LevelList<AtlasList>{{1, {{type + "_1", folder}, {"civil_common", folder}}}};
            auto& idle = base_building::getTables()->IddleAnimations;
            c.vfxs = LevelList<IdleEffectList>{{1, {idle.create(idle.smoke[1], {10, 0}, {}, true, 0.5, 2, 0, 0.3, false)}}};
            return c;
        }));
        // Two pages under this name become academy_1_0 and academy_1_1, the names counted at the
        // end of the test.
        sim.textures.addPages(type + "_1", folder, 2);
    }
    // The configs are built again now that both classes have their new rows.
    base_building::rebuildConfigs();
    sim.textures.addPages("civil_common", folder, 1);
    // Two of the three buildings are of the same type, so their atlas is wanted twice and must
    // still be kept once per page.
    const std::vector<sim::SimState::SceneObject> scene = {
        {"academy", {4, 4}, 1}, {"academy", {8, 4}, 1}, {"machine_shop", {12, 4}, 1}};
    loadScene(DoruVizu::modeOwn, scene);
    const auto mark = sim.journal.mark();
    loadScene(DoruVizu::modeOwn, scene);

    // the second load, from its first step on (the old scene's objects went before it)
    const auto lines = sim.journal.since(mark);
    const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return util::startsWith(l, "resource_loader_retain");
    });
    // Without a retained page the range would be empty, and every check for a count of zero would
    // pass without proving anything.
    ASSERT_NE(start, lines.end());
    // The counts run from the first retained page to the end. Most prefixes include the opening
    // bracket, which keeps calls with a longer name out.
    auto count = [&](std::string_view prefix) {
        return std::count_if(start, lines.end(), [&](const std::string& l) { return util::startsWith(l, prefix); });
    };
    EXPECT_EQ(count("createAnimSprite("), 3) << "one smoke per building";
    EXPECT_EQ(count("GameSprite_createFromExternallyManagedUpdatableAnimSprite"), 3);
    EXPECT_EQ(count("tools_destroySprite("), 0) << "nothing is made to be destroyed again";
    EXPECT_EQ(count("GameSprite_remove"), 0);
    for (const char* page : {"academy_1_0", "academy_1_1", "machine_shop_1_0", "machine_shop_1_1", "civil_common_0"})
        EXPECT_EQ(count(std::string("resource_loader_retain(rtAtlas, \"") + page + "\""), 1) << page;
    std::vector<std::string> kept;
    std::copy_if(start, lines.end(), std::back_inserter(kept),
                 [](const std::string& l) { return util::startsWith(l, "resource_loader_retain"); });
    // A set drops duplicates, so equal sizes mean that every line is different. This also covers
    // pages not named in the list above.
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), kept.size()) << "no page kept twice";
}

// --- battle ------------------------------------------------------------------------------------------

TEST_F(GameLogicTest, BattleStatusDispatch) {
    loadScene(DoruVizu::modeAttack, {{"headquarters", {20, 20}, 1}, {"gattling_tower", {10, 10}, 1}});
    // The drone and the marine are made after the load and are not part of the scene, so they have
    // no place among its records.
    auto drone = create("dron");
    auto troop = create("space_marine");
    std::vector<std::string> hooks;
    auto& cb = GameLogic::GameLogicCallbacks();
    cb.onStartBattle = [&] { hooks.push_back("start"); };
    cb.onFinishBattle = [&] { hooks.push_back("finish"); };
    cb.onBattleFinished = [&] { hooks.push_back("finished"); };
    // The entry takes no argument and reads the status from the host's state, so the state has to
    // be set first.
    auto status = [&](int s) {
        sim.state.status = s;
        sim.guard("onAttackStatusChanged", [] { GameLogic::onAttackStatusChanged(); });
    };

    // A status outside the three battle states, zero and negative ones included, must write
    // nothing to the journal and call no hook.
    for (int other : {0, 4, 7, -1}) {
        const auto mark = sim.journal.mark();
        status(other);
        EXPECT_TRUE(sim.journal.since(mark).empty()) << other;
    }
    EXPECT_TRUE(hooks.empty());

    auto mark = sim.journal.mark();
    status(AttackInfo::sBattle);
    EXPECT_EQ(hooks, std::vector<std::string>{"start"});
    const auto battle = sim.journal.since(mark);
    // Compared as a whole, so order and absence count as well: the drone goes home, the old border
    // is hidden before the new one is set up, and neither the buildings nor the marine log
    // anything.
    EXPECT_EQ(battle, (std::vector<std::string>{"log: dron goToHome", "doruvizu_border_hide()",
                                                "doruvizu_border_setup(2, 0xFFFF4343, 0xFFFF4343)",
                                                "MusicManager.playTemp(\"battle_01\", true)"}));

    mark = sim.journal.mark();
    status(AttackInfo::sFinishing);
    EXPECT_EQ(hooks.back(), "finish");
    const auto logs = logsSince(mark);
    // Looked up one by one, since the order in which troops and buildings are paused is not fixed
    // here.
    for (const char* line : {"space_marine pause", "headquarters 100 pause", "gattling_tower 101 pause"})
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    EXPECT_EQ(std::find(logs.begin(), logs.end(), "dron pause"), logs.end()) << "drones are no buildings";

    status(AttackInfo::sFinished);
    EXPECT_EQ(hooks.back(), "finished");
}

TEST_F(GameLogicTest, AutomaticBattleEndOnlyInBattleAtFullDestruction) {
    loadScene(DoruVizu::modeAttack, {{"headquarters", {20, 20}, 1}});
    // 99.9 is just short of full, and 100 while finishing has the wrong status. 120 shows that the
    // limit is reached from above too, so a test for equality with 100 would miss it.
    const std::tuple<int, double, bool> cases[] = {
        {AttackInfo::sBattle, 99.9, false},
        {AttackInfo::sFinishing, 100, false},
        {AttackInfo::sBattle, 120, true},
    };
    for (const auto& [status, percent, ends] : cases) {
        sim.state.status = status;
        sim.state.destroyedPercent = percent;
        const auto mark = sim.journal.mark();
        // The scene is loaded once. Since only the hook is fired, the same headquarters can serve
        // all three cases.
        destroyBuilding(0);
        EXPECT_EQ(countSince(mark, "finishBattle"), ends ? 1u : 0u) << percent;
    }
}

TEST_F(GameLogicTest, SpawnUnitDeploysOrCallsNoHook) {
    loadScene(DoruVizu::modeAttack, {});
    // The group holds a single marine of level 3, so the first spawn succeeds and empties it.
    sim.state.unitGroups = {{units::utMarine, 3, 1, 0}};
    std::vector<int> spawned;
    GameLogic::GameLogicCallbacks().onSpawnedUnit = [&](int ut) { spawned.push_back(ut); };

    auto mark = sim.journal.mark();
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, Vec2(7, 8)); });
    // The exact list fixes the order: level and unit number are set before the unit is deployed on
    // the map.
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"space_marine setLevel 3", "space_marine setUnitID 1",
                                                         "space_marine deploy (7, 8)"}));
    EXPECT_EQ(spawned, std::vector<int>{units::utMarine});

    mark = sim.journal.mark();
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, Vec2(7, 8)); }); // the group is empty now
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(5, Vec2(7, 8)); }); // no such group
    EXPECT_EQ(countSince(mark, "createGameObject"), 0u);
    // The hook must follow a real spawn. Called for an empty or unknown group, it would report a
    // unit that was not created.
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(GameLogicTest, RevengeAnswersReachTheirHooks) {
    std::vector<int> got;
    // The access hook has no argument, so it pushes -100 as a marker. One list can then show which
    // hook ran and in which order.
    GameLogic::GameLogicCallbacks().onRevengeAccess = [&] { got.push_back(-100); };
    GameLogic::GameLogicCallbacks().onRevengeDenied = [&](int reason) { got.push_back(reason); };
    GameLogic::onRevengeAccess();
    GameLogic::onRevengeDenied(3);
    EXPECT_EQ(got, (std::vector<int>{-100, 3}));
    GameLogic::GameLogicCallbacks().onRevengeDenied.reset();
    GameLogic::onRevengeDenied(4); // an empty slot is not called
}

TEST_F(GameLogicTest, DamageByIdentifier) {
    loadScene(DoruVizu::modeAttack, {{"gattling_tower", {10, 10}, 1}});
    const host::Uid uid = record(0)->uid;
    const auto mark = sim.journal.mark();
    // The live and the replay entry reach different methods of the building, and the amounts 25
    // and 40 tell them apart. The two unknown identifiers that follow must leave no log line.
    GameLogic::inflictDamageToBuildingByUID(uid, 25);
    GameLogic::replay_inflictDamageToBuildingByUID(uid, 40);
    GameLogic::inflictDamageToBuildingByUID(9999, 25);
    GameLogic::replay_inflictDamageToBuildingByUID(-1, 25);
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"gattling_tower 100 receiveDamage 25",
                                                         "gattling_tower 100 replay_receiveDamage 40"}));
}

// --- application -------------------------------------------------------------------------------------

TEST_F(GameLogicTest, RemindersOnlyLeaveTheOwnBase) {
    for (auto mode : {DoruVizu::modeAttack, DoruVizu::modeReplay, DoruVizu::modeDeveloper}) {
        // The mode is set directly without loading a scene, as the entry reads it from the host's
        // state.
        sim.state.mode = mode;
        const auto mark = sim.journal.mark();
        GameLogic::onAppDeactivate();
        EXPECT_TRUE(sim.journal.since(mark).empty()) << "mode " << mode;
    }
    sim.state.mode = DoruVizu::modeOwn;
    GameLogic::onAppDeactivate();
    EXPECT_EQ(sim.journal.count("notification_cancelAllLocalNotifications"), 1u);
    // Coming back cancels the notifications in an attack as well, whereas leaving does so on the
    // own base alone. The count is for the whole test, hence 2.
    sim.state.mode = DoruVizu::modeAttack;
    GameLogic::onAppActivate();
    EXPECT_EQ(sim.journal.count("notification_cancelAllLocalNotifications"), 2u);
}

TEST_F(GameLogicTest, ReplyEntryIsNamedWhileASceneIsLoaded) {
    int pageBuilt = 0;
    // Registered before the load, as the hook runs at the step where the load stops, ahead of the
    // first object.
    BaseObject::hooks().onResourcesLoaded.registerCallback("page", [&] { ++pageBuilt; });
    loadScene(DoruVizu::modeOwn, {{"headquarters", {20, 20}, 1}}, Step::resourcesLoaded);
    EXPECT_EQ(sim.qvAsync.handlerName, "onQVAsyncRequestFinished");
    EXPECT_EQ(pageBuilt, 1);
    EXPECT_EQ(sim.journal.count("createGameObject(\"headquarters\")"), 0u) << "the page builds before any object";
    sim.scene.continueTo(Step::followUp);

    // The identifier is saved before the shutdown, and the object is shown to exist. The null
    // result afterwards then means that the shutdown removed it.
    const host::Uid uid = record(0)->uid;
    ASSERT_NE(objects::getObjectByUID(uid), nullptr);
    // Shutdown has two phases. The first cuts off server replies and the replay listener while
    // objects still exist, and the second removes the objects.
    sim.guard("onBeforeShutdownGame", [] { GameLogic::onBeforeShutdownGame(); });
    EXPECT_EQ(sim.qvAsync.handlerName, "");
    EXPECT_TRUE(sim.journal.inOrder({"notification_cancelAllLocalNotifications", "QVAsync_setScriptHandlerName(\"\")",
                                     "shutdownReplayListener"}));
    sim.guard("onShutdownGame", [] { GameLogic::onShutdownGame(); });
    EXPECT_EQ(objects::getObjectByUID(uid), nullptr);
    EXPECT_TRUE(objects::getObjects().empty());
}

// --- others ------------------------------------------------------------------------------------------

TEST_F(GameLogicTest, AdvisorCollectsFromMinesThatAreNotUpgrading) {
    loadScene(DoruVizu::modeOwn, {{"titan_mine", {2, 2}, 1},
                                  {"titan_mine", {6, 2}, 1},
                                  {"energy_generator", {10, 2}, 1},
                                  {"antimatter_generator", {14, 2}, 1}});
    // The second mine has identifier 101 and is missing from the expected list for this reason.
    // The antimatter generator, 103, is missing too although it is not upgrading: the advisor
    // passes over that kind of mine.
    record(1)->upgrading = true;
    const auto mark = sim.journal.mark();
    GameLogic::scriptCollectAllResourcesFromMinesByAdvisor();
    EXPECT_EQ(logsSince(mark), (std::vector<std::string>{"titan_mine 100 takeResources",
                                                         "energy_generator 102 takeResources"}));
}

TEST_F(GameLogicTest, UpdateAllResourcesBuildingsRedrawsStoragesAndMines) {
    loadScene(DoruVizu::modeOwn, {{"headquarters", {20, 20}, 1},
                                  {"titan_mine", {2, 2}, 1},
                                  {"academy", {6, 6}, 1},
                                  {"titan_storage", {10, 10}, 1}});
    const auto mark = sim.journal.mark();
    GameLogic::updateAllResourcesBuildings();
    auto logs = logsSince(mark);
    // Sorted, because the order in which the buildings are visited is not what is tested. The
    // academy, 102, is no storage or mine and must not appear.
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(logs, (std::vector<std::string>{"headquarters 100 onRefreshResources", "titan_mine 101 onRefreshResources",
                                              "titan_storage 103 onRefreshResources"}));
}

TEST_F(GameLogicTest, BaseFrameShowsOnceAndHides) {
    sim.state.mapWidth = 8;
    sim.state.mapHeight = 6;
    sim.state.baseMargin = 2; // base cells x 2..5, y 2..3
    GameLogic::showBasaFrame();
    // The second call must add nothing. The base has 4 columns and 2 rows, so 8 sprites are
    // expected, where a second frame would make 16.
    GameLogic::showBasaFrame();
    auto frame = sim.sprites.live("ground_rect_green.png");
    ASSERT_EQ(frame.size(), 8u);
    for (const auto& s : frame) {
        EXPECT_EQ(s->layer, 3000);
        EXPECT_EQ(s->scale, 0.5);
        EXPECT_EQ(s->alpha, 0.5);
    }
    // The first sprite lies on the lowest base cell and the last on the highest, which fixes both
    // ends of the area inside the margin.
    EXPECT_EQ(frame.front()->center, px({2, 2}));
    EXPECT_EQ(frame.back()->center, px({5, 3}));

    GameLogic::hideBasaFrame();
    EXPECT_TRUE(sim.sprites.live("ground_rect_green.png").empty());
    const auto mark = sim.journal.mark();
    // With no frame on show, hiding must make no call to the host at all.
    GameLogic::hideBasaFrame();
    EXPECT_TRUE(sim.journal.since(mark).empty());
}

TEST_F(GameLogicTest, FirstStartGoesToTheIntro) {
    bool finished = false;
    Loading::state().mFinishCallback = [&] { finished = true; };
    // The intro case has to be last, because it empties the finish callback that the two cases
    // before it expect to find still set.
    const std::tuple<DoruVizu::Mode, int, bool> cases[] = {
        {DoruVizu::modeOwn, 1, false},
        {DoruVizu::modeAttack, 0, false},
        {DoruVizu::modeOwn, 0, true},
    };
    for (const auto& [mode, step, intro] : cases) {
        sim.state.mode = mode;
        sim.state.tutorialStep = step;
        const auto mark = sim.journal.mark();
        bool answer = false;
        sim.guard("isAttackTutorial", [&] { answer = tutorial_checker::isAttackTutorial(); });
        EXPECT_EQ(answer, intro);
        EXPECT_EQ(countSince(mark, "gotoPageFromScriptWithParam(\"scripts/ui/Intro\", 10000, 0, \"\", 0, 0, \"\")"),
                  intro ? 1u : 0u);
        // Going to the intro drops the callback of the loading screen. The check after the loop
        // shows that it was dropped without being called.
        EXPECT_EQ(static_cast<bool>(Loading::state().mFinishCallback), !intro);
    }
    EXPECT_FALSE(finished);
    EXPECT_TRUE(sim.pages.isOpen("scripts/ui/Intro"));
}

TEST_F(GameLogicTest, RefusedDeploysRaiseTheirToasts) {
    // each replaces the toast on show at once: the one on show is the last raised
    const auto& queued = game().state<Notification::State>().mAnim.array;
    GameLogic::spawnUnitWrongPlace();
    // Reading the last element of an empty container is undefined, so the test has to stop here if
    // no toast was raised.
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.back().id, Notification::Enum::nSpawnUnitWrongPlace);
    GameLogic::spawnUnitEmptyUnitGroups();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.back().id, Notification::Enum::nSpawnUnitEmtyUnitGroups);
    EXPECT_EQ(sim.journal.count("GameSound_play(\"error\")"), 2u);
}

TEST_F(GameLogicTest, RelaysToModulesNotLoadedDoNothing) {
    const auto mark = sim.journal.mark();
    GameLogic::scriptShowDownloadResourcesConfirmationDialog();
    EXPECT_TRUE(sim.journal.since(mark).empty());
    // The event handler does not depend on a loaded module, so it must be there even now.
    EXPECT_NE(GameLogic::scriptCreateGameAPIEventHandler(), nullptr);
}

TEST_F(GameLogicTest, ChatAndServerEventsReachTheCorporationClient) {
    const auto mark = sim.journal.mark();
    sim::SimChatMessage message;
    message.body = "hello";
    GameLogic::onChatMessageReceived(std::make_shared<sim::SimChatMessage>(message));
    // Read twice with the same argument, the store gives the same message, so reading does not
    // take it out. The emptying seen below is the work of the connect event.
    ASSERT_TRUE(chat::getNextMessage(nullptr));
    EXPECT_EQ(chat::getNextMessage(nullptr)->messageBody, "hello");
    GameLogic::onChatConnected(); // connecting empties the store
    EXPECT_FALSE(chat::getNextMessage(nullptr));
    GameLogic::onChatNotConnected();
    // a reply to a request the client never sent is logged and goes no further
    GameLogic::onQVAsyncRequestFinished(3, std::make_shared<sim::SimResponse>(host::QVProtocolResponse::sFailed, "", nullptr));
    // The journal is compared whole: the three chat events write nothing to it, and the unknown
    // reply leaves just its log line.
    EXPECT_EQ(sim.journal.since(mark), (std::vector<std::string>{"log: onRequestFinished 3 QVProtocolResponse.sFailed"}));
}

TEST_F(GameLogicTest, ZLayersComeFromTheHost) {
    const auto& z = GameLogic::ZLayers();
    EXPECT_EQ(z.ground, 1);
    EXPECT_EQ(z.plates, 5);
    EXPECT_EQ(z.shadow, 10);
    EXPECT_EQ(z.groundUI, 15);
    // The top layer is taken relative to the host's maximum, so it moves with that value while the
    // others are fixed numbers here.
    EXPECT_EQ(z.up, sim.state.maxGameLayer - 100);
}

} // namespace
