// The tower base: the settings of each kind's logic, the figures of every level, peace and battle art
// with their atlases, the class-level lists, visibility, demolition, input, pause, and the ground plate.

#include <gtest/gtest.h>

#include "buildings/TowerFixture.h"
#include "core/ObjectManager.h"
#include "game/exports.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimBattle.h"
#include "sim/SimDoruVizu.h"
#include "sim/SimGameState.h"
#include "sim/SimSound.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using sim::JArg;
using sim::Journal;

// Expected settings are built as text here and compared as whole strings with what the tower logic
// recorded, so a different name, argument or argument order fails the comparison.
std::string call(std::string_view name, std::initializer_list<JArg> args = {}) { return Journal::callLine(name, args); }

// One row holds everything that differs between the tower types. The field bt does double duty: it
// indexes the rows of the tower table and is also the building type a tower without a record has
// to answer.
struct Kind {
    const char* type;
    int bt;
    std::vector<std::string> construction; // what the constructor sets, after the two art settings
    std::string attackSound;
    bool soundFlag;
    // The formats are filled in two passes. The first puts in the level, and for some kinds a
    // second number, and turns the doubled percent sign into a single one; the second puts in the
    // frame. So 1f_rlauncher_%d_%d_%%02d.png at level 2 becomes 1f_rlauncher_2_0_%02d.png and then
    // 1f_rlauncher_2_0_00.png.
    std::string towerFormat, shadowFormat; // of the peace art
    Vec2 offset;
    double fps;
    int frames;
    double shadowAlpha;
};

// The calls in each construction list stand in the order the tower has to make them, because the
// test compares the whole list and not a set. A new call in a constructor needs its line here at
// the same place.
std::vector<Kind> kinds() {
    // Delays given as fractions keep a floating numerator: 22.0 / 30 is about 0.73, while 22 / 30
    // would be an integer division and give 0.
    return {
        {"gattling_tower", Building::btGattlingTower, {call("setCanRotate", {true}), call("setAttackCycleTime", {0.25})},
         "gattling_attack", true, "gatling_%d_%d_0%%d.png", "gatling_%d_5_s.png", {0, -12}, 30, 6, 0.6},
        {"rocket_launcher", Building::btRocketLauncher,
         {call("setCanRotate", {true}), call("setBulletSpeed", {40.0}), call("setShootingAnimationTotalTime", {0.5})},
         "rocketlauncher_attack", false, "1f_rlauncher_%d_%d_%%02d.png", "1f_rlauncher_%d_1_s.png", {2, -20}, 30, 2, 0.6},
        {"multi_rocket", Building::btMultiRocket,
         {call("setCanRotate", {false}), call("setTimeToTarget", {1.1}), call("setShootingAnimationTotalTime", {5.0})},
         "multirocket_attack", false, "1f_multi_rocket_%d_%%02d.png", "1f_multi_rocket_%d_s.png", {0, -20}, 20, 17, 1},
        {"anti_aircraft_tower", Building::btAntiAircraftTower,
         {call("setCanRotate", {false}), call("setBulletSpeed", {20.0}), call("setShootingAnimationTotalTime", {2.5}),
          call("setShootDelay", {22.0 / 30})},
         "antiair_attack", false, "1f_anti_air_%d_%%02d.png", "1f_anti_air_%d_s.png", {0, -22}, 30, 64, 0.6},
        {"tesla_tower", Building::btTeslaTower,
         {call("setCanRotate", {false}), call("setAdditionalAttackRange", {2.0}), call("setLightningsDelays", {16.0 / 30, 0.2})},
         "tesla_attack", false, "1f_tesla_%d_%%02d.png", "1f_tesla_%d_s.png", {0, -20}, 30, 42, 0.6},
        {"plasma_tower", Building::btPlasmaTower,
         {call("setCanRotate", {false}), call("setAppearDelay", {1.0}), call("setBulletSpeed", {20.0}), call("setAppeared")},
         "plasma_attack", false, "1f_plasma_%d_%%02d.png", "1f_plasma_%d_s.png", {-4, -13}, 30, 19, 0.6},
    };
}

// What a level pushes: the multi-rocket tower's splash first, the gatling tower's own cycle last.
std::vector<std::string> figures(const Kind& k, double range, double dead, double splash, double dps, double cycle,
                                 int target) {
    std::vector<std::string> out;
    if (k.bt == Building::btMultiRocket) out.push_back(call("setSplashRange", {splash}));
    // These five are common to all kinds. Except for the gatling tower, setTargetType comes last,
    // and the level one test relies on that when it looks only at the final setting of a rocket
    // launcher.
    out.insert(out.end(), {call("setAttackRange", {range}), call("setDeadZone", {dead}), call("setDPS", {dps}),
                           call("setAttackCycleTime", {cycle}), call("setTargetType", {target})});
    // The cycle from the table is pushed first and then replaced, so the gatling logic ends each
    // level change with the 0.25 its constructor set, whatever the table says.
    if (k.bt == Building::btGattlingTower) out.push_back(call("setAttackCycleTime", {0.25}));
    return out;
}

// The expected list is never restarted: the lines of the second level are added to those of the
// first. Comparing it with the full record therefore also shows that a level change makes no
// further calls and does not repeat the construction settings.
TEST_F(base_defense_buildingTest, EachKindConfiguresItsLogicInOrderAtTwoLevels) {
    // The coefficient reaches only the damage: 10 from the table is pushed as 15 and 20 as 30,
    // while ranges, cycle and target type come through without it.
    sim.state.corpBuildingsDamageCoef = 1.5;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.type);
        // distances in tenths of a big cell: 25 is 5 cells
        sim.gameState.towerTable.figures(k.bt, 2) = {10, 5, 25, 10, 1.5, 1};
        // A row reads damage, splash, range, dead zone, cycle, target type, which is not the order
        // of the pushed settings. Here 20 becomes a DPS of 30, 10 tenths a splash of 2 cells, 40
        // tenths a range of 8, and the dead zone stays 0.
        sim.gameState.towerTable.figures(k.bt, 3) = {20, 10, 40, 0, 2, 2};
        auto tower = build(k.type, {10, 10}, 2);
        ASSERT_TRUE(tower);
        // This is a reference, so the settings made later by setLevel appear in it without asking
        // for the logic again.
        auto& logic = logicOf(tower);
        std::vector<std::string> expected = {
            call("configureAttackSound", {k.attackSound, k.soundFlag}),
            call("configureAnimation", {k.towerFormat, k.shadowFormat, k.offset, k.fps, k.frames, k.shadowAlpha})};
        expected.insert(expected.end(), k.construction.begin(), k.construction.end());
        expected.push_back(call("setGameAPIUID", {recordOf(tower)->uid}));
        // the plasma tower appears again with every art it makes outside battle
        if (k.bt == Building::btPlasmaTower) expected.push_back(call("setAppeared"));
        for (const auto& s : figures(k, 5, 2, 1, 15, 1.5, 1)) expected.push_back(s);
        EXPECT_EQ(logic.settings, expected);

        // The record and the tower both carry a level, so the test raises them together and the
        // record goes first.
        recordOf(tower)->level = 3;
        tower->setLevel(3);
        if (k.bt == Building::btPlasmaTower) expected.push_back(call("setAppeared"));
        for (const auto& s : figures(k, 8, 0, 2, 30, 2, 2)) expected.push_back(s);
        EXPECT_EQ(logic.settings, expected);
        EXPECT_DOUBLE_EQ(tower->getRange(), 8);
        // The next kind is built on the same cell, so this tower has to be gone from the world
        // before the loop continues.
        tower->removeSelf();
        sim.world.flush();
    }
}

// A building under construction has level 0 in its record, and a preview has no record at all.
// Both have to fall back to level 1, for the art as well as for the figures.
TEST_F(base_defense_buildingTest, ANewTowerAndAPreviewGetTheFiguresAndArtOfLevelOne) {
    // The target type 0 and the range of 25 tenths, which is 5 cells, are the marks by which the
    // checks below recognise this row.
    sim.gameState.towerTable.figures(Building::btRocketLauncher, 1) = {10, 0, 25, 0, 2, 0};
    auto building = build("rocket_launcher", {10, 10}, 0, [](sim::SimRecord& r) { r.upgrading = true; });
    ASSERT_TRUE(building);
    EXPECT_TRUE(loaded("1f_rlauncher_1"));
    EXPECT_EQ(logicOf(building).settings.back(), call("setTargetType", {0}));
    EXPECT_DOUBLE_EQ(building->getRange(), 5);

    // a preview has no record; it is made at level 1 and shows the range of level 1 when picked up
    auto preview = std::dynamic_pointer_cast<BaseDefenseBuilding>(objects::createProxyAt("rocket_launcher", {20, 20}));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isProxy());
    EXPECT_EQ(logicOf(preview).settings.back(), call("setTargetType", {0}));
    // The tap picks the preview up, and that is what brings out the range circle checked next.
    sim.world.tap(sim.world.find(preview.get()));
    auto circles = sim.sprites.live("tower_range.png");
    // The size is asserted and not merely expected, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles.front()->center, px(preview->getCenterPosition()));
    EXPECT_TRUE(sim.journal.containsLog("BaseDefenseBuilding:getRange(): rocket_launcher 5"));
}

TEST_F(base_defense_buildingTest, PeaceArtOutsideBattleAndOneSwitchToBattleArt) {
    // The count is taken before the tower exists, so the comparison at the end covers the atlases
    // of construction, of both switches and of the level change together.
    const auto before = sim.textures.loaded.size();
    auto tower = build("rocket_launcher", {10, 10}, 2);
    auto& logic = logicOf(tower);
    EXPECT_TRUE(loaded("1f_rlauncher_2"));
    EXPECT_TRUE(loaded("rlauncher_effects"));
    EXPECT_TRUE(loaded("garbage_renewable_0"));
    // The battle atlas has to be absent here, otherwise its presence after the switch would prove
    // nothing.
    EXPECT_FALSE(loaded("rlauncher_2"));
    ASSERT_TRUE(logic.tower);
    EXPECT_EQ(logic.tower->picture, "1f_rlauncher_2_0_00.png");
    EXPECT_EQ(logic.shadow->picture, "1f_rlauncher_2_1_s.png");

    auto mark = sim.journal.mark();
    tower->switchToBattleAtlases();
    // The order is the point of the check. The sprites go before the atlas they were drawn from is
    // unloaded, and the new names and the new atlas are in place before the sprites are created
    // again.
    EXPECT_TRUE(sim.journal.inOrder({"TowerLogic.destroySprites", "resource_loader_unloadResource(rtAtlas, \"1f_rlauncher_2\"",
                                     "TowerLogic.setSpriteNames(\"rlauncher_%d_%d_%%02d.png\", \"rlauncher_%d_1_s.png\")",
                                     "resource_loader_addAndLoad(rtAtlas, \"rlauncher_2\"", "TowerLogic.createSprites"}));
    EXPECT_FALSE(loaded("1f_rlauncher_2"));
    EXPECT_TRUE(loaded("rlauncher_2"));
    EXPECT_EQ(logic.tower->picture, "rlauncher_2_0_00.png");
    EXPECT_EQ(tower->getSpriteNameFormat(), "rlauncher_%d_%d_%%02d.png");

    // a second switch holds one battle list still: the atlas stays loaded, and destruction frees it
    mark = sim.journal.mark();
    tower->switchToBattleAtlases();
    EXPECT_TRUE(loaded("rlauncher_2"));
    // The peace atlas was given up by the first switch. Unloading it again would release a
    // reference this tower no longer holds.
    EXPECT_EQ(countSince(mark, "resource_loader_unloadResource(rtAtlas, \"1f_"), 0u);
    // and a level change keeps to the battle art
    recordOf(tower)->level = 3;
    tower->setLevel(3);
    EXPECT_FALSE(loaded("rlauncher_2"));
    EXPECT_TRUE(loaded("rlauncher_3"));
    EXPECT_EQ(logic.tower->picture, "rlauncher_3_0_00.png");

    tower->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.textures.loaded.size(), before);
    EXPECT_EQ(sim.sprites.liveCount(), 0u);
}

// The host loads an attack before its battle starts, as a host does: the towers fight in battle art.
TEST_F(base_defense_buildingTest, TheHostLoadsTheAttackBeforeTheBattleAndTheTowersFightInBattleArt) {
    sim.state.mode = DoruVizu::modeAttack;
    auto tower = build("tesla_tower", {10, 10}, 1);
    auto& logic = logicOf(tower);
    EXPECT_EQ(logic.tower->picture, "1f_tesla_1_00.png");
    const auto mark = sim.journal.mark();
    // Only this call starts the loading. Attack mode alone left the tower in peace art, as the
    // picture checked above shows.
    sim.battle.startBattle();
    EXPECT_TRUE(sim.journal.inOrder({"log: Handler:onLoadingAttackStart()", "resource_loader_load",
                                     "log: Handler:onLoadingAttackFinish()", "TowerLogic.setSpriteNames(\"tesla_%d_%%02d.png\"",
                                     "TowerLogic.createSprites"}));
    // The prefix is common to the start and finish lines, and both were found above, so a total of
    // 2 means that each ran exactly once.
    EXPECT_EQ(countSince(mark, "log: Handler:onLoadingAttack"), 2u);
    EXPECT_EQ(logic.tower->picture, "tesla_1_00.png");
    EXPECT_EQ(sim.state.status, AttackInfo::sBattle);
    EXPECT_TRUE(sim.state.inBattle);
}

// Level 0 has to map to level 1 in the switch as well as in construction. Otherwise the peace
// atlas of level 1 would stay loaded or battle art of a level 0 would be asked for.
TEST_F(base_defense_buildingTest, ATowerStillBeingBuiltSwitchesToTheBattleArtOfLevelOne) {
    const auto before = sim.textures.loaded.size();
    auto tower = build("rocket_launcher", {10, 10}, 0, [](sim::SimRecord& r) { r.upgrading = true; });
    ASSERT_TRUE(tower);
    EXPECT_TRUE(loaded("1f_rlauncher_1"));
    const auto mark = sim.journal.mark();
    tower->switchToBattleAtlases();
    EXPECT_FALSE(loaded("1f_rlauncher_1"));
    EXPECT_TRUE(loaded("rlauncher_1"));
    // The sprites made at construction come before the mark, so this counts the switch alone,
    // which has to rebuild them once.
    EXPECT_EQ(countSince(mark, "TowerLogic.createSprites"), 1u);
    ASSERT_TRUE(logicOf(tower).tower);
    EXPECT_EQ(logicOf(tower).tower->picture, "rlauncher_1_0_00.png");
    tower->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.textures.loaded.size(), before);
}

TEST_F(base_defense_buildingTest, ATowerMadeInBattleShowsBattleArtAndSwitchesWithoutASecondReference) {
    // a replay's scene is loaded as a battle set
    sim.state.mode = DoruVizu::modeReplay;
    GameLogic::scriptUnloadUnneededAndLoad(sim.doruVizu.getDoruVizu());
    // Taken after the scene has been loaded, so the atlases of the scene belong to the baseline
    // and only those of the tower are measured.
    const auto before = sim.textures.loaded.size();
    auto tower = build("tesla_tower", {10, 10}, 1);
    EXPECT_TRUE(loaded("tesla_1"));
    EXPECT_FALSE(loaded("1f_tesla_1"));
    // Entry 0 is the attack sound and entry 1 the animation. Searching backwards from position 0
    // can match only at the very start, so this is a test of the prefix and leaves the remaining
    // arguments open.
    EXPECT_EQ(logicOf(tower).settings[1].rfind("configureAnimation(\"tesla_%d_%%02d.png\"", 0), 0u);
    // The tower already holds its battle atlas. A further reference taken here would not be
    // matched by the release at removal, and tesla_1 would remain loaded.
    tower->switchToBattleAtlases();
    EXPECT_TRUE(loaded("tesla_1"));
    tower->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.textures.loaded.size(), before);
}

TEST_F(base_defense_buildingTest, EveryKindLeavesTheHostAsItFoundIt) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.type);
        // The three counts are read anew for each kind, so a leftover is reported under the kind
        // that caused it and does not fail the kinds after it.
        const auto sprites = sim.sprites.liveCount(), groups = sim.sprites.liveGroups(),
                   textures = sim.textures.loaded.size();
        auto tower = build(k.type, {10, 10}, 2);
        EXPECT_GT(sim.sprites.liveGroups(), groups) << "its effect frames are held";
        tower->switchToBattleAtlases();
        recordOf(tower)->level = 3;
        tower->setLevel(3);
        // The tower is still picked up when it is removed below, so whatever the selection has put
        // on the map has to go with it.
        sim.world.tap(sim.world.find(tower.get()));
        tower->removeSelf();
        sim.world.flush();
        EXPECT_EQ(sim.sprites.liveCount(), sprites);
        EXPECT_EQ(sim.sprites.liveGroups(), groups);
        EXPECT_EQ(sim.textures.loaded.size(), textures);
    }
}

TEST_F(base_defense_buildingTest, ShotsStillPlayingEndBeforeTheLastTowerOfTheirKindReleasesTheirFrames) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.type);
        auto target = troop({16, 10});
        auto other = troop({17, 11});
        // Counted after the two troops and before the tower, so frames the troops may hold are
        // part of the baseline and what is left over at the end belongs to the tower or its shots.
        const auto groups = sim.sprites.liveGroups();
        auto tower = build(k.type, {10, 10}, 2);
        tower->switchToBattleAtlases();
        const auto mark = sim.effects.mark();
        auto& logic = logicOf(tower);
        // All five events are sent to every kind, whether or not its own attack uses them.
        // Together they only have to produce at least one effect, which the check below demands.
        logic.attackStarted();
        logic.spawn(5, target);
        logic.hit(target);
        logic.firstLightning(target);
        logic.chainLink(target, other);
        // The step is short so that the shots are begun but still playing when the tower is
        // removed. With a long one they could end by themselves, and the test would no longer
        // reach the release of frames in use.
        sim.frame(0.05);
        const auto shots = effectsSince(mark);
        EXPECT_FALSE(shots.empty()) << "a shot is in the air";
        tower->removeSelf();
        sim.world.flush();
        EXPECT_EQ(sim.sprites.liveGroups(), groups);
        // The list still holds the effects after the removal, so each can be asked whether it is
        // live, and its picture names the one that failed.
        for (const auto& gs : shots) EXPECT_FALSE(gs->live()) << spriteOf(gs)->picture;
        EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();
        // The troops stand on the same cells for every kind and would otherwise pile up and be
        // counted in the next baseline.
        for (const auto& troop : {target, other}) troop->removeSelf();
        sim.world.flush();
    }
}

// These lists are asked of the class and not of a tower, so a level's atlases can be found before
// any tower of it exists. In battle and in peace the gatling tower names its effect atlas after
// the atlas of its level.
TEST_F(base_defense_buildingTest, ClassLevelListsForTheResourceLoader) {
    const ObjectClass* gatling = ObjectManager::getObjectTable("gattling_tower");
    ASSERT_TRUE(gatling && gatling->getBattleModeAtlases && gatling->getNormalModeAtlases);
    const AtlasEntry fx{"spacemarine_fx_0", "textures/units/space_marine"};
    EXPECT_EQ(*gatling->getBattleModeAtlases(2), (AtlasList{AtlasEntry{"gatling_2", "textures/builds/towers/gatling"}, fx}));
    // Level 5 differs from the other kinds in two ways that are easy to miss: its path begins with
    // zip/, and its peace atlas has no 1f_ prefix.
    EXPECT_EQ(*gatling->getNormalModeAtlases(5), (AtlasList{AtlasEntry{"gatling_5", "zip/textures/builds/towers/gatling"}, fx}));
    const ObjectClass* multi = ObjectManager::getObjectTable("multi_rocket");
    EXPECT_EQ(*multi->getNormalModeAtlases(1),
              (AtlasList{{"1f_multi_rocket_1", "textures/builds/towers_one_frame/multirocket"},
                         {"multirocket_explosions", "textures/builds/towers/multirocket"},
                         {"multirocket_rocket", "textures/builds/towers/multirocket"}}));
    EXPECT_TRUE(gatling->isBuilding);
    EXPECT_EQ(gatling->getSrcSize("gattling_tower"), 4);
    EXPECT_EQ(gatling->getSFXs()->at("ricochet").asString(), "gun_ricochet");

    // beyond the tables: an empty list and a diagnostic
    EXPECT_TRUE(gatling->getNormalModeAtlases(13)->empty());
    // The result is dereferenced, so a level past the table has to yield a pointer to an empty
    // list and not null.
    EXPECT_TRUE(gatling->getBattleModeAtlases(13)->empty());
    EXPECT_TRUE(sim.journal.count("log: ") > 0);
    bool normal = false, battle = false;
    for (const auto& l : sim.journal.logLines()) {
        normal = normal || l.find("BaseDefenseBuilding: no normal atlases for level 13 exists!") != std::string::npos;
        battle = battle || l.find("BaseDefenseBuilding: no battle atlases for level 13 exists!") != std::string::npos;
    }
    EXPECT_TRUE(normal && battle);

    // and a tower of such a level takes no level atlas
    auto tower = build("gattling_tower", {10, 10}, 1);
    // Set after the tower is built, so the atlases of level 1 are not counted and the zero below
    // speaks only of the change to level 13.
    const auto mark = sim.journal.mark();
    recordOf(tower)->level = 13;
    tower->setLevel(13);
    EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 0u);
    EXPECT_TRUE(sim.journal.containsLog("BaseDefenseBuilding:loadPeaceAtlases(): gattling_tower has no atlases for level 13"));
    expectHostErrors(); // the host's own table has no figures for level 13
}

// There is no record to read the type from, so the answer has to come from the class of the tower
// itself.
TEST_F(base_defense_buildingTest, EveryKindAnswersItsBuildingTypeWithoutARecord) {
    for (const Kind& k : kinds()) {
        auto proxy = std::dynamic_pointer_cast<BaseDefenseBuilding>(objects::createProxyAt(k.type, {20, 20}));
        ASSERT_TRUE(proxy) << k.type;
        EXPECT_EQ(proxy->getBuildingType(), k.bt) << k.type;
        proxy->removeSelf();
        sim.world.flush();
    }
}

TEST_F(base_defense_buildingTest, ADestroyedTowerIsHiddenToldAndNeverHitByInput) {
    auto tower = build("gattling_tower", {10, 10}, 1, [](sim::SimRecord& r) { r.health = 10; });
    auto& logic = logicOf(tower);
    // The point is copied while the tower stands. The same place can then be tried again after the
    // destruction, when the tower's sprite is hidden.
    const Vec2 onTower = logic.tower->center;
    EXPECT_TRUE(tower->getInside(onTower));
    EXPECT_FALSE(tower->getInside(onTower + Vec2(500, 0)));

    // The damage of 20 exceeds the health of 10, so one hit destroys the tower.
    tower->receiveDamage(20);
    EXPECT_EQ(tower->getState(), bsDestroyed);
    EXPECT_TRUE(logic.destroyed);
    EXPECT_FALSE(logic.tower->visible);
    EXPECT_TRUE(sim.journal.inOrder({"TowerLogic.setDestroyed"}));
    // its sprite still stands, yet input passes through
    EXPECT_FALSE(tower->getInside(onTower));
    auto plates = sim.sprites.live("plate_2.png");
    // The plate is expected to outlast the tower: it is still there and visible while the tower's
    // own sprite is hidden.
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_TRUE(plates.front()->visible);
}

TEST_F(base_defense_buildingTest, TheEndOfABattlePausesEveryTower) {
    sim.state.mode = DoruVizu::modeAttack;
    auto gatling = build("gattling_tower", {10, 10});
    auto plasma = build("plasma_tower", {20, 20});
    // Setting the field alone informs no one. The call after it carries the new status to the
    // towers.
    sim.state.status = AttackInfo::sFinishing;
    GameLogic::onAttackStatusChanged();
    EXPECT_TRUE(logicOf(gatling).paused);
    EXPECT_TRUE(logicOf(plasma).paused);
    EXPECT_TRUE(sim.journal.containsLog("BaseDefenseBuilding:pause(): gattling_tower"));
}

TEST_F(base_defense_buildingTest, TheGroundPlateMovesWithTheTower) {
    auto tower = build("gattling_tower", {10, 10});
    // The tower has to be set down first; the plate is then found under its centre and can be
    // picked up together with it.
    tower->establishHere();
    auto& logic = logicOf(tower);
    auto plates = sim.sprites.live("plate_2.png");
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates.front()->center, px(tower->getCenterPosition()));

    sim.world.tap(sim.world.find(tower.get()));
    ASSERT_TRUE(sim.world.dragTo({16, 12}));
    sim.world.release();
    EXPECT_EQ(tower->getPosition(), Vec2(16, 12));
    // Tower and plate use different anchors. The tower's picture is measured from the pixel of its
    // cell plus the offset of its kind, here 12 up, while the plate lies at the centre of the
    // building.
    EXPECT_EQ(logic.tower->center, px({16, 12}) + Vec2(0, -12));
    EXPECT_EQ(plates.front()->center, px(tower->getCenterPosition()));
    EXPECT_TRUE(plates.front()->visible);
}

// The offset is in pixels and is added after the centre has been turned into pixels, not before.
// Each type is built and tapped once, which is why each selection sound has to be counted exactly
// once at the end.
TEST_F(base_defense_buildingTest, EffectOffsetsAndSounds) {
    const std::pair<const char*, Vec2> offsets[] = {
        {"gattling_tower", {0, 0}}, {"multi_rocket", {24, -100}}, {"tesla_tower", {-5, -35}}, {"plasma_tower", {-8, -60}}};
    for (const auto& [type, offset] : offsets) {
        auto tower = build(type, {10, 10});
        EXPECT_EQ(tower->getEffectsOffset(), offset) << type;
        EXPECT_EQ(tower->getCenterPositionForEffects(), px(tower->getCenterPosition()) + offset) << type;
        // the building model plays the selection sound
        sim.world.tap(sim.world.find(tower.get()));
        // Tapping nothing lets go of the tower, so it is not removed while selected.
        sim.world.tap(nullptr);
        tower->removeSelf();
        sim.world.flush();
    }
    EXPECT_EQ(sounds("gattling_select"), 1u);
    EXPECT_EQ(sounds("plasma_select"), 1u);
}

} // namespace
