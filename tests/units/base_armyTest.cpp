// Troops: set-up by level with counted art, the direction table, and the cycle of walking, stopping
// and attacking on the simulated host's paths.

#include <gtest/gtest.h>

#include <cmath>

#include "game/GameLogic.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "support/Allocations.h"
#include "support/UnitStandIns.h"
#include "units/UnitsFixture.h"
#include "units/army/space_marine.h"
#include "units/targets.h"

using namespace starbase;

namespace {

using stand_in::Trooper;

// A troop that shoots without a word, so that its frames are the troop's own.
class QuietTrooper : public Trooper {
public:
    using Trooper::Trooper;
    void onStartedAttack() override { ++shots; }
    int shots = 0;
};

class base_armyTest : public UnitsTest {
protected:
    // Counts the requests of all troops of the type together, so a test with two troops of one
    // type sees their sum.
    std::size_t requests(const std::string& typeName, const std::string& target) const {
        return sim.journal.count("Path.gotoTarget(\"" + typeName + "\", \"" + target + "\")");
    }
    static std::string attacks(const std::string& target) { return std::string(kTroop) + " attacks " + target; }
};

// --- set-up ------------------------------------------------------------------------------------------

TEST_F(base_armyTest, SetLevelTakesTheHostsFiguresForTheTypeAndLevel) {
    sim.state.corpTroopsDamageCoef = 1.5;
    // A reference into the host's table, so the values written here are what setLevel reads. They
    // have to be in place before it is called.
    auto& figures = sim.gameState.unitTable.figures(units::utMarine, 2);
    figures.health = 54;
    figures.dps = 10;
    figures.attackSpeed = 2;
    figures.splash = 0.5;
    // Distances and speeds of the host are five to a cell: a range of 15 becomes 3 cells, and a
    // speed of 20 becomes 4 cells a second.
    figures.range = 15;
    figures.speed = 20;
    figures.shootOverWall = true;

    auto t = create<Trooper>(kTroop);
    // Until the level is set the troop has default figures, and numBuildingGroups stands for "no
    // group chosen yet".
    EXPECT_EQ(t->getHealth(), 100);
    EXPECT_EQ(t->getAttackRange(), 1) << "the type's own range, 5 host units, until the level is set";
    EXPECT_EQ(t->getPriorityBuildingGroup(), Building::numBuildingGroups);
    t->setLevel(2);
    EXPECT_EQ(t->getLevel(), 2);
    EXPECT_EQ(t->getHealth(), 54);
    EXPECT_EQ(t->getMaxHealth(), 54);
    EXPECT_EQ(t->getAttackTime(), 2);
    // Damage for one attack, not for one second: 10 a second times 2 seconds times the
    // corporation's coefficient of 1.5 makes 30.
    EXPECT_EQ(t->getDamage(), 10 * 2 * 1.5);
    EXPECT_EQ(t->getDamageArea(), 0.5);
    EXPECT_EQ(t->getAttackRange(), 3);
    EXPECT_EQ(t->getPriorityBuildingGroup(), Building::bgNone) << "no favourite target";
    EXPECT_EQ(t->getPriorityBuildingDamageCoeff(), 1);
    auto path = pathOf(t);
    EXPECT_EQ(path->speed, 4);
    EXPECT_EQ(path->range, 3);
    EXPECT_TRUE(path->shootOverWall);

    // the picture and its shadow, carried by the update logic
    auto logic = logicOf(t);
    // Exactly two, the picture first and its shadow second. The checks below rely on that order.
    ASSERT_EQ(logic->sprites.size(), 2u);
    EXPECT_EQ(logic->sprites[0].sprite, picture(t));
    EXPECT_EQ(logic->sprites[0].offset, Vec2(4, -16));
    EXPECT_EQ(logic->sprites[0].layer, 0) << "a layer offset for the picture";
    EXPECT_FALSE(logic->sprites[0].shadow);
    EXPECT_EQ(logic->sprites[1].layer, GameLogic::ZLayers().shadow);
    EXPECT_TRUE(logic->sprites[1].shadow);
    // Level 2, and direction digit 3, which is the view along +x that a troop has before it turns.
    EXPECT_EQ(picture(t)->picture, mask("move", 2, 3));
    EXPECT_EQ(picture(t)->layer, 3000);
    EXPECT_EQ(shadowOf(t)->alpha, 0.6);
    EXPECT_TRUE(logic->isEnemy);
    EXPECT_EQ(logic->type, units::ttGround);
}

TEST_F(base_armyTest, AFavouriteTargetTypeTakesItsGroupAndFactor) {
    ObjectManager::registerClass("grenadier", base_army::classRow<Trooper>()); // favourite: defence, 1.5
    auto t = create<Trooper>("grenadier");
    t->setLevel(1);
    EXPECT_EQ(t->getPriorityBuildingGroup(), Building::bgDefense);
    EXPECT_EQ(t->getPriorityBuildingDamageCoeff(), 1.5);
}

TEST_F(base_armyTest, AWorkerKeepsItsOwnFigures) {
    auto w = create<Trooper>(kWorker);
    // For a worker the level brings in none of the host's figures: health, range and building
    // group stay as they were at creation.
    w->setLevel(1);
    EXPECT_EQ(w->getHealth(), 100);
    EXPECT_EQ(w->getMaxHealth(), 100);
    EXPECT_EQ(w->getPriorityBuildingGroup(), Building::numBuildingGroups);
    EXPECT_EQ(w->getAttackRange(), 1);
    EXPECT_FALSE(logicOf(w)->isEnemy);
}

TEST_F(base_armyTest, TheSameLevelAgainRemakesNothing) {
    auto t = create<Trooper>(kTroop);
    t->setLevel(1);
    // The identity of the sprite is kept, because a sprite remade from the same mask would look
    // just like this one.
    const auto sprite = picture(t);
    const auto mark = sim.journal.mark();
    t->setLevel(1);
    EXPECT_EQ(picture(t), sprite);
    EXPECT_EQ(countSince(mark, "createAnimSprite"), 0u);
}

TEST_F(base_armyTest, ALevelWithoutArtIsRefused) {
    auto t = create<Trooper>(kTroop);
    // Taken after creation, so that what the troop loads when it is made does not count against
    // the refused level.
    const auto mark = sim.journal.mark();
    t->setLevel(4); // the type has art for levels 1 to 3
    // The check comes before any change: the level stays unset, and neither frames nor atlases are
    // asked for, so there is nothing to undo.
    EXPECT_FALSE(t->getLevel().has_value());
    EXPECT_EQ(picture(t), nullptr);
    EXPECT_EQ(countSince(mark, "createAnimFramesGroup"), 0u);
    EXPECT_EQ(countSince(mark, "resource_loader_addAndLoad"), 0u);
    EXPECT_TRUE(sim.journal.containsLog("BaseArmy:setLevel(4): space_marine has no atlases for this level, level not set"));

    // a level it has still takes
    t->setLevel(3);
    // The refusal leaves the troop usable, and the next valid level is set up in full.
    EXPECT_EQ(t->getLevel(), 3);
    EXPECT_EQ(picture(t)->picture, mask("move", 3, 3));
}

TEST_F(base_armyTest, ALevelChangeSwapsTheLevelsArt) {
    auto t = create<Trooper>(kTroop);
    t->setLevel(1);
    EXPECT_TRUE(sim.textures.loaded.count("trooper_1_0"));
    t->setLevel(2);
    // This troop was the last one using level 1, so that atlas goes when level 2 comes in.
    EXPECT_FALSE(sim.textures.loaded.count("trooper_1_0"));
    EXPECT_TRUE(sim.textures.loaded.count("trooper_2_0"));
    // No sprite with the old mask may stay behind, or the troop would be drawn twice.
    EXPECT_EQ(sim.sprites.live(mask("move", 1, 3)).size(), 0u);
    EXPECT_EQ(picture(t)->picture, mask("move", 2, 3));
    EXPECT_EQ(logicOf(t)->sprites.size(), 2u) << "the old sprites left the update logic";
}

TEST_F(base_armyTest, TroopsOfOneTypeAndLevelShareOneLoadOfTheirArt) {
    // Both counts are taken before the first troop exists, so that the end of the test can ask for
    // exactly this state again.
    const std::size_t groupsBefore = sim.sprites.liveGroups();
    const std::size_t texturesBefore = sim.textures.loaded.size();
    auto a = create<Trooper>(kTroop);
    a->setLevel(2);
    auto b = create<Trooper>(kTroop);
    b->setLevel(2);
    EXPECT_EQ(sim.journal.count("createAnimFramesGroup(\"" + mask("move", 2, 3) + "\""), 1u);
    // The explosion's frames belong to no level, and they too are shared rather than created for
    // each troop.
    EXPECT_EQ(sim.journal.count("createAnimFramesGroup(\"expl_small_1_000%02d.png\""), 1u);
    EXPECT_EQ(sim.journal.count("resource_loader_addAndLoad(rtAtlas, \"trooper_2_0\""), 1u);
    // The same handle in both sprites is what makes the release order matter: the group may go
    // only with its last user.
    EXPECT_EQ(picture(a)->frameGroup, picture(b)->frameGroup);

    // The first to leave is the one that caused the loading, so its release must not take the art
    // from the other.
    a->removeSelf();
    sim.world.flush();
    EXPECT_TRUE(sim.textures.loaded.count("trooper_2_0"));
    EXPECT_TRUE(sim.textures.loaded.count("garbage_decals_0"));
    EXPECT_FALSE(picture(b)->destroyed);
    EXPECT_GT(sim.sprites.liveGroups(), groupsBefore);
    EXPECT_EQ(sim.sprites.groupMask(picture(b)->frameGroup), mask("move", 2, 3));

    b->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.sprites.liveGroups(), groupsBefore) << "the last troop frees every frame group";
    EXPECT_EQ(sim.textures.loaded.size(), texturesBefore) << "and every atlas";
}

TEST_F(base_armyTest, TheClassAnswersItsTablesToTheLoader) {
    const ObjectClass* row = ObjectManager::getObjectTable(kTroop);
    ASSERT_NE(row, nullptr);
    const auto atlases = row->getUnitAtlases();
    ASSERT_TRUE(atlases.has_value());
    EXPECT_EQ(atlases->levels.size(), 3u);
    // Keyed by level, starting at 1. The loader thus learns what to load from the class alone,
    // without a troop being made.
    EXPECT_EQ(atlases->levels.at(2), (AtlasList{{"trooper_2", stand_in::TrooperTables::kFolder}}));
    EXPECT_EQ(row->getEffectsAtlases(),
              (AtlasList{{"garbage_decals_0", "textures/garbage"}, {"garbage_decals_1", "textures/garbage"}}));
    EXPECT_EQ(row->getSFXs()->at("deploy").asString(), stand_in::TrooperTables::kDeploy);
}

// --- animation configurations -------------------------------------------------------------------------

TEST_F(base_armyTest, ALevelFormFillsTheLevelIntoTheMasks) {
    auto walk = stand_in::TrooperTables::body("trooper_%d_move_", 0, 30, 30);
    // The doubled percent sign outlives the filling in of the level: %d becomes 2, and %%02d
    // becomes the %02d that later takes the frame number.
    EXPECT_EQ(walk->getMaskCount(), 8);
    EXPECT_EQ(walk->getMask(2), "trooper_%d_move_2_000%%02d.png") << "the master keeps its masks as written";
    anims::AnimationCfg& two = walk->get(2);
    // The addresses are compared, since a new form on each call would be equal in its values and
    // still a different object.
    EXPECT_EQ(&walk->get(2), &two) << "one form per level, kept";
    EXPECT_EQ(two.getMaskCount(), 8);
    // Mask 1 carries the digit 3 and mask 8 the digit 4: the position in the list is the direction
    // index, the digit is how the art names that direction.
    EXPECT_EQ(two.getMask(1), "trooper_2_move_3_000%02d.png");
    EXPECT_EQ(two.getMask(8), "trooper_2_move_4_000%02d.png");
    EXPECT_EQ(two.offset, Vec2(4, -16));
    EXPECT_EQ(two.numFrames, 30);
    // The master still has an open level in its masks, so no sprite can be made from it directly.
    EXPECT_THROW(walk->createAnimSpriteById(1, 0, Vec2()), ScriptError);
}

// Each index covers 45 degrees, but the borders lie at 21.5, 66.5 and so on, not at 22.5. It
// amounts to adding 23.5, dividing by 45, rounding down and adding 1: 21.5 gives 45 / 45 = 1 and
// so index 2, while 21.4 stays at 1. Angles below 0 and from 360 up wrap around: -23.6 falls just
// under 0 and gives 8.
TEST_F(base_armyTest, TheDirectionIndexOfAFacing) {
    const struct {
        double angle;
        int index;
    } cases[] = {
        {0, 1},     {21.4, 1},  {21.5, 2},   {66.4, 2},  {66.5, 3},   {111.5, 4}, {156.5, 5}, {201.5, 6},
        {246.5, 7}, {291.5, 8}, {336.4, 8},  {336.5, 1}, {-23.5, 1},  {-23.6, 8}, {-68.5, 8}, {-68.6, 7},
        {360, 1},   {720.5, 1}, {-360, 1},   {180, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseArmy::getRotationIndex(c.angle), c.index) << c.angle;
}

TEST_F(base_armyTest, TheSpriteFollowsTheDirectionTable) {
    auto t = create<Trooper>(kTroop);
    t->setLevel(1);
    // Needed first, because updateAnimSprite does nothing until an animation has been started.
    t->playWalkAnimation();
    // The art's digit for the direction indices 1 to 8. A facing of 90 degrees has index 3 and
    // therefore digit 1.
    const int digits[] = {3, 2, 1, 8, 7, 6, 5, 4};
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 45.0;
        // No time passes, so what changes is the direction alone and not the frame.
        t->updateAnimSprite(0, angle);
        EXPECT_EQ(picture(t)->picture, mask("move", 1, digits[i])) << angle;
        // The shadow turns together with the picture, but its mask has no level: all levels of the
        // type share it.
        EXPECT_EQ(shadowOf(t)->picture, util::format("trooper_shadow_move_%d_000%%02d.png", {digits[i]})) << angle;
    }
    // the sprites stand at the troop's cell, the picture at the depth of its cell
    t->updateAnimSprite(0.1, 0);
    const Vec2 at = px(t->getPosition()) + Vec2(4, -16);
    EXPECT_EQ(picture(t)->center, at);
    EXPECT_EQ(shadowOf(t)->center, at);
    // The picture's layer follows from its position, so that troops and buildings cover each other
    // correctly, whereas the shadow stays on one fixed layer.
    EXPECT_EQ(picture(t)->layer, base_object::getZ(t->getPosition()));
    EXPECT_EQ(shadowOf(t)->layer, GameLogic::ZLayers().shadow);
    EXPECT_GT(picture(t)->animTime, 0);
}

TEST_F(base_armyTest, BeforeAnyAnimationTheFrameUpdateDoesNothing) {
    auto t = create<Trooper>(kTroop);
    t->setLevel(1);
    const Vec2 before = picture(t)->center;
    // Both a time and a new facing are passed, and neither may have an effect: picture, place and
    // animation time stay as setLevel left them.
    t->updateAnimSprite(0.5, 90);
    EXPECT_EQ(picture(t)->picture, mask("move", 1, 3));
    EXPECT_EQ(picture(t)->center, before);
    EXPECT_EQ(picture(t)->animTime, 0);
}

TEST_F(base_armyTest, ARoundShadowKeepsItsOnePicture) {
    auto type = stand_in::TrooperTables::make();
    auto round = std::make_shared<ShadowAnimCfgDummy>();
    round->frameStorageMask = "unit_round_shadow_%01d.png";
    // One configuration object fills all three slots, so the troop takes the same frames three
    // times and has to give them back as often.
    type->Animations.WalkShadow = type->Animations.WalkToStopShadow = type->Animations.AttackShadow = round;
    // Put in place before the troop is made, as the troop takes its animations from this state.
    game().state<stand_in::TrooperTables>().type = type;

    auto t = create<Trooper>(kTroop);
    t->setLevel(1);
    t->playWalkAnimation();
    for (double angle : {0.0, 90.0, 200.0}) {
        t->updateAnimSprite(0, angle);
        EXPECT_EQ(shadowOf(t)->picture, "unit_round_shadow_%01d.png");
    }
    // The picture keeps turning above the fixed shadow: the last angle, 200, has direction index 5
    // and so digit 7.
    EXPECT_EQ(picture(t)->picture, mask("move", 1, 7));
    const std::size_t groups = sim.sprites.liveGroups();
    t->removeSelf();
    sim.world.flush();
    EXPECT_LT(sim.sprites.liveGroups(), groups) << "taken three times, released three times";
}

// --- the cycle ---------------------------------------------------------------------------------------------

TEST_F(base_armyTest, DeployWalksToTheNearestBuildingStopsAndThenAttacks) {
    // The building placed first is the farther one, so the order of placing cannot explain the
    // choice.
    place("academy", {34, 2});
    place("headquarters", {20, 20}); // its cells 20..23; the nearest cell in range is (19, 21)
    auto t = troop({10, 21});
    EXPECT_TRUE(sim.journal.contains("GameSound_play(\"trooper_deploy\")"));
    EXPECT_EQ(requests(kTroop, "headquarters"), 1u);
    EXPECT_EQ(t->getTarget()->getType(), "headquarters");
    EXPECT_EQ(picture(t)->picture, mask("move", 1, 3)) << "walking along +x";

    // Runs frames until the attack is logged and gives back the seconds that took, which are
    // checked against the walk plus the stop.
    const double walked = runUntilLog(attacks("headquarters"));
    EXPECT_EQ(t->getPosition(), Vec2(19, 21));
    // 9 cells at 2 cells a second, then the 36 frames of the stop at 30 a second
    EXPECT_NEAR(walked, 4.5 + 1.2, 0.11);
    EXPECT_EQ(picture(t)->picture, mask("attack", 1, 3));
    // The stop before the attack uses the same mask but plays once, so the loop flag is what tells
    // the attack from the stop.
    EXPECT_TRUE(picture(t)->flags & anims::flags::SPRITE_FLAG_ANIM_LOOP);

    // the next cycle after the host's attack time of a second
    EXPECT_EQ(logs(attacks("headquarters")), 1u);
    // 21 frames of 0.05 make 1.05 seconds, just past the attack time: one more attack and not two.
    sim.frames(21, 0.05);
    EXPECT_EQ(logs(attacks("headquarters")), 2u);
}

TEST_F(base_armyTest, DeployedInRangeItAttacksWithoutTheStop) {
    place("headquarters", {20, 20});
    auto t = troop({19, 22});
    // No frame has been run yet: the attack begins within the deployment itself.
    EXPECT_TRUE(sim.journal.containsLog(attacks("headquarters")));
    EXPECT_EQ(pathOf(t)->walking, false);
    EXPECT_EQ(picture(t)->picture, mask("attack", 1, 3));
    EXPECT_EQ(sim.journal.count("createAnimFramesGroup(\"" + mask("attack", 1, 3) + "\", 0"), 1u);
}

TEST_F(base_armyTest, AFavouriteGroupAnywhereGoesFirst) {
    ObjectManager::registerClass("grenadier", base_army::classRow<Trooper>()); // favourite: defence
    // The headquarters is next to the troop and the tower far away, so only the favourite group
    // can lead to the tower.
    place("headquarters", {12, 20});
    place("gattling_tower", {40, 40});
    auto t = troop({10, 21}, 1, "grenadier");
    EXPECT_EQ(t->getTarget()->getType(), "gattling_tower");
}

TEST_F(base_armyTest, WithNothingToAttackItStands) {
    place("wall", {14, 21});
    place("wall", {15, 21});
    auto t = troop({10, 21});
    // Walls are no target for a troop without that favourite, so the search comes back empty and
    // no path is asked for.
    EXPECT_EQ(t->getTarget(), nullptr);
    EXPECT_EQ(sim.journal.count("Path.gotoTarget"), 0u);
    sim.frames(20, 0.1);
    EXPECT_EQ(t->getPosition(), Vec2(10, 21));
    EXPECT_EQ(picture(t)->picture, mask("move", 1, 3)) << "its animation left as it was";
}

TEST_F(base_armyTest, AWallOnTheWayIsAttackedAndItsFallSendsTheTroopOnAfterTheCycle) {
    auto hq = place("headquarters", {20, 20});
    // It stands on the straight line from (10, 21) to the goal at (19, 21).
    auto wall = place("wall", {15, 21});
    auto t = troop({10, 21});
    runUntilLog(std::string(kTroop) + " attacks wall");
    // The obstacle has replaced the headquarters as the target, so the attack cycle is the
    // ordinary one with another target.
    EXPECT_EQ(t->getTarget(), wall);
    EXPECT_LT(t->getPosition().x, 15);
    EXPECT_TRUE(pathOf(t)->meetsAnObstacle());

    const auto mark = sim.journal.mark();
    destroyBuilding(wall);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget"), 0u) << "it finishes its cycle first";
    // 1.25 seconds, enough for the running cycle to end. At that point the troop searches again
    // and finds the headquarters.
    sim.frames(25, 0.05); // the attack time is one second
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"space_marine\", \"headquarters\")"), 1u);
    runUntilLog(attacks("headquarters"));
    EXPECT_EQ(t->getPosition(), Vec2(19, 21));
}

TEST_F(base_armyTest, CrowdedTroopsSpreadOutAroundTheirTarget) {
    place("headquarters", {20, 20});
    // Same start and same speed, so both reach (19, 21) together and the crowding shows on
    // arrival.
    auto a = troop({10, 21});
    auto b = troop({10, 21});
    // 7 seconds: the walk and the stop take 5.7, and the rest is for the move to another cell.
    sim.frames(140, 0.05);
    EXPECT_EQ(logs(attacks("headquarters")) > 0, true);
    EXPECT_EQ(a->getPosition(), Vec2(19, 21));
    EXPECT_NE(b->getPosition(), a->getPosition()) << "the later arrival moved on";
    // One of the two gives way. If both did, they could meet again elsewhere.
    EXPECT_EQ(sim.journal.count("Path.gotoPos"), 1u);
    // a free cell near it from which the building is in range
    const Vec2 p = b->getPosition();
    // The search covers two cells in each direction, and the corner of that square is at the root
    // of 2 * 2 + 2 * 2.
    EXPECT_LE((p - a->getPosition()).length(), std::sqrt(8.0));
    EXPECT_LE(sim.paths.getDistToBuilding(sim.world.find(b->getTarget().get()), p), b->getAttackRange()) << p.toString();
    EXPECT_EQ(b->getTarget()->getType(), "headquarters");
    // The direction depends on which free cell was picked at random, so only the start of the name
    // is compared.
    EXPECT_EQ(picture(b)->picture.find("trooper_1_attack_"), 0u);
}

TEST_F(base_armyTest, ACrowdedTroopWithNoFreeCellNearbyAttacksFromItsCell) {
    place("headquarters", {20, 20});
    // every cell within two of (19, 21) from which it could hit the building
    for (Vec2 c : {Vec2(19, 20), Vec2(19, 22), Vec2(19, 23), Vec2(20, 19), Vec2(21, 19)}) sim.grid.occupy(c, 1);
    auto a = troop({10, 21});
    auto b = troop({10, 21});
    sim.frames(140, 0.05);
    // No free cell in range means no move, and two troops in one cell is the accepted outcome.
    EXPECT_EQ(sim.journal.count("Path.gotoPos"), 0u);
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(picture(b)->picture, mask("attack", 1, 3));
}

TEST_F(base_armyTest, BackAtACellItTriedTheTroopAttacksFromWhereItStands) {
    place("headquarters", {20, 20});
    // the cells in range near (19, 21) but two are taken, and somebody stands on both of those
    for (Vec2 c : {Vec2(19, 20), Vec2(19, 23), Vec2(20, 19), Vec2(21, 19), Vec2(20, 24), Vec2(21, 24)})
        sim.grid.occupy(c, 1);
    // A unit does not occupy the grid, so its cell still counts as free when one is searched for
    // and turns out to be crowded on arrival. Both cells therefore attract the troop and both send
    // it away again.
    create<stand_in::Walker>("test_ground_unit", {19, 21});
    create<stand_in::Walker>("test_ground_unit", {19, 22});
    auto t = troop({10, 21});
    sim.frames(160, 0.05);
    // to (19, 22), back to (19, 21), and (19, 22) was tried already: it stays and attacks
    EXPECT_EQ(sim.journal.count("Path.gotoPos(\"space_marine\", (19, 22))"), 1u);
    // One move to each cell. Without a memory of the cells it has tried, the troop would go back
    // and forth without end.
    EXPECT_EQ(sim.journal.count("Path.gotoPos(\"space_marine\", (19, 21))"), 1u);
    EXPECT_EQ(t->getPosition(), Vec2(19, 21));
    EXPECT_TRUE(sim.journal.containsLog(attacks("headquarters")));
}

TEST_F(base_armyTest, ADestroyedTargetMakesItsAttackersChooseAgain) {
    auto hq = place("headquarters", {20, 20});
    place("titan_mine", {20, 30});
    auto walker = troop({10, 21});
    auto attacker = troop({19, 22});
    ASSERT_TRUE(sim.journal.containsLog(attacks("headquarters")));
    // Half a second, the middle of the attacker's cycle, so that the fall of the building meets it
    // with time still to run.
    sim.frames(10, 0.05);

    const auto mark = sim.journal.mark();
    destroyBuilding(hq);
    // the walking one at once, the attacking one after its cycle
    EXPECT_EQ(walker->getTarget()->getType(), "titan_mine");
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"space_marine\", \"titan_mine\")"), 1u);
    // The destroyed building stays its target until the cycle is over. Code that runs in between
    // has to cope with a target that is no longer alive.
    EXPECT_EQ(attacker->getTarget(), hq);
    // Another 0.6 seconds bring the attacker to 1.1, past the end of its cycle.
    sim.frames(12, 0.05);
    EXPECT_EQ(attacker->getTarget()->getType(), "titan_mine");
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"space_marine\", \"titan_mine\")"), 2u);
    // The cycle that ends after the fall must not start another attack on the ruin.
    EXPECT_EQ(countSince(mark, "log: " + attacks("headquarters")), 0u);
}

TEST_F(base_armyTest, AWallFallingAnywhereSendsTroopsWithATargetOnANewRoute) {
    place("headquarters", {20, 20});
    // Far from the route of either troop: the news of a fallen wall goes to all units, since it
    // may open a shorter way for them.
    auto wall = place("wall", {5, 40});
    auto walker = troop({10, 21});
    auto attacker = troop({19, 22});
    auto idle = create<stand_in::Walker>("test_ground_unit");
    sim.frames(4, 0.05);

    const auto mark = sim.journal.mark();
    destroyBuilding(wall);
    // The walker asks again at once for the target it already has, because only its route may have
    // become outdated.
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"space_marine\", \"headquarters\")"), 1u) << "the walking one";
    EXPECT_TRUE(sim.journal.containsLog("test_ground_unit hears wall"));
    // 1.2 seconds in all since the deployment, so the attacker's first cycle is over.
    sim.frames(20, 0.05);
    EXPECT_EQ(countSince(mark, "Path.gotoTarget(\"space_marine\", \"headquarters\")"), 2u)
        << "the attacking one searched anew after its cycle";
    EXPECT_EQ(walker->getTarget()->getType(), "headquarters");
    EXPECT_EQ(attacker->getTarget()->getType(), "headquarters");
}

TEST_F(base_armyTest, PauseStopsEverything) {
    place("headquarters", {20, 20});
    auto walking = troop({10, 21});
    auto stopping = troop({18, 21});
    sim.frames(3, 0.05); // at the goal (19, 21) after half a second: stopping
    // 0.55 seconds in all: the second troop has covered its one cell and is within the 1.2 seconds
    // of its stop, while the first is still walking. The pause thus meets both phases.
    sim.frames(8, 0.05);
    ASSERT_FALSE(sim.journal.containsLog(attacks("headquarters")));

    sim.guard("battleFinish", [] { GameLogic::battleFinish(); });
    EXPECT_EQ(sim.journal.count("UnitUpdateLogic.setState(\"space_marine\", 1)"), 2u);
    const Vec2 at = walking->getPosition();
    // 3 seconds, well beyond what was left of the stop. A timer still running would have started
    // the attack.
    sim.frames(60, 0.05);
    EXPECT_EQ(walking->getPosition(), at);
    EXPECT_FALSE(sim.journal.containsLog(attacks("headquarters"))) << "the stop's timer was dropped";
    EXPECT_TRUE(stopping->isAlive()) << "paused, not dead";
}

TEST_F(base_armyTest, TheResultOfTheSearchDecidesAboutTheTarget) {
    place("headquarters", {20, 20});

    // no route: the target goes and the next arrival searches again
    sim.paths.nextResults = {PathResults::kPathNoFound};
    // The result queued above serves the first request only, and the request after it finds its
    // route as usual.
    auto t = troop({10, 21});
    EXPECT_TRUE(sim.journal.containsLog("BaseArmy:gotoTarget(), PathResults.kPathNoFound"));
    EXPECT_FALSE(pathOf(t)->isFinished()) << "a failed search is never finished";
    sim.frame(0.05);
    // The failed search leaves the troop without a target but not stuck: the very next frame asks
    // again.
    EXPECT_EQ(requests(kTroop, "headquarters"), 2u);
    runUntilLog(attacks("headquarters"));
    EXPECT_EQ(t->getPosition(), Vec2(19, 21));
}

TEST_F(base_armyTest, ATimeLimitedWalkKeepsItsTarget) {
    place("headquarters", {20, 20});
    const struct {
        double share;
        // Path requests expected until the troop attacks: one if the shortened route already ends
        // in range, two if it has to go on from there.
        std::size_t requests;
    } cases[] = {{1, 1}, {0.5, 2}};
    for (const auto& c : cases) {
        // Set before the deployment, because that is when the route is searched.
        sim.paths.timeLimitShare = c.share;
        sim.paths.nextResults = {PathResults::kPathTimeLimit};
        const auto mark = sim.journal.mark();
        auto t = troop({10, 21});
        sim.frames(200, 0.05);
        // the whole way: it attacks what it was after; half of it: out of range, it searches on
        EXPECT_EQ(countSince(mark, "Path.gotoTarget"), c.requests) << c.share;
        EXPECT_EQ(t->getTarget()->getType(), "headquarters");
        // The first troop would otherwise still stand near the goal, and the second would have to
        // evade it.
        t->removeSelf();
        sim.world.flush();
    }
}

TEST_F(base_armyTest, InAReplayTheTroopTakesNoDecisionOfItsOwn) {
    place("headquarters", {20, 20});
    // A reference to the flag, set before the troop is deployed because deploying would start the
    // search.
    BaseArmy::msIsReplayMode() = true;
    auto t = troop({19, 21});
    EXPECT_EQ(sim.journal.count("Path.gotoTarget"), 0u);
    // The troop stands within range of the headquarters, where outside a replay it would already
    // be attacking.
    EXPECT_EQ(t->getTarget(), nullptr);
    EXPECT_FALSE(sim.journal.containsLog(attacks("headquarters")));
}

TEST_F(base_armyTest, InAReplayAnArrivalNextToTheTargetStopsAndWaitsForTheHost) {
    auto hq = place("headquarters", {20, 20});
    BaseArmy::msIsReplayMode() = true;
    auto t = troop({12, 21});
    t->setTarget(hq);
    EXPECT_EQ(t->getTarget(), nullptr) << "only the host sets targets in a replay";
    // A separate entry for the host's commands, which works in a replay where setTarget is
    // ignored. The id is an optional, so the building must have one.
    t->replay_setTargetByUID(*hq->getUID()); // the host's replay command
    t->gotoTarget(hq);
    EXPECT_EQ(sim.journal.count("Path.gotoTarget"), 0u) << "the host moves the path in a replay";
    t->onDestinationReached(); // the host's walk ended
    EXPECT_EQ(picture(t)->picture, mask("attack", 1, 3)) << "the stop, turned to the target";
    EXPECT_FALSE(picture(t)->flags & anims::flags::SPRITE_FLAG_ANIM_LOOP);
    // 3 seconds are more than twice the length of the stop, so a timer would have fired by now.
    sim.frames(60, 0.05);
    EXPECT_FALSE(sim.journal.containsLog(attacks("headquarters"))) << "no timer of its own";
    // Each command is worth one attack: in a replay the next cycle has to be ordered as well.
    t->replay_attackTarget(); // the host's attack command
    EXPECT_EQ(logs(attacks("headquarters")), 1u);
    sim.frames(60, 0.05);
    EXPECT_EQ(logs(attacks("headquarters")), 1u) << "and no cycle after it";
    EXPECT_EQ(t->getTarget(), hq);
}

TEST_F(base_armyTest, SpawnUnitDeploysATroopOfTheGroup) {
    place("headquarters", {20, 20});
    // The group's entry brings the type and the level 2 that the spawned troop must show.
    sim.state.unitGroups = {{units::utMarine, 2, 1, 0}};
    sim.guard("spawnUnit", [] { GameLogic::spawnUnit(0, Vec2(19, 21)); });
    auto t = std::dynamic_pointer_cast<Trooper>(units::getUnitByUID(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getLevel(), 2);
    // The update logic and the path both carry the troop's id, so that the host speaks of the same
    // unit everywhere.
    EXPECT_EQ(logicOf(t)->uid, 1);
    EXPECT_EQ(pathOf(t)->unitId, 1);
    EXPECT_TRUE(sim.journal.containsLog(attacks("headquarters")));
}

TEST_F(base_armyTest, SteadyFramesOfWalkingAndAttackingTroopsAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    // The quiet class takes over this type name, so that no log line is written during the
    // measured frames.
    ObjectManager::registerClass("light_robot", base_army::classRow<QuietTrooper>());
    // Twice the usual rate, so that a few seconds hold several complete cycles.
    sim.gameState.unitTable.figures(units::utLightRobot, 1).attackSpeed = 0.5;
    place("headquarters", {30, 20});
    std::vector<std::shared_ptr<QuietTrooper>> troops;
    auto quiet = [&](Vec2 cell) {
        auto t = create<QuietTrooper>("light_robot");
        t->setLevel(1);
        t->deploy(cell);
        troops.push_back(t);
    };
    // 28 cells to the building, so these troops are still walking when the measurement ends.
    for (int i = 0; i < 5; ++i) quiet({2, 10.0 + 3 * i}); // a long walk
    for (int i = 0; i < 5; ++i) quiet({27, 19.0 + i});     // in range: attacking
    sim.frames(20, 0.05); // the first cycles have made their timers
    TargetClosestUnitWithType aim({"light_robot"}); // a tower's aim, which scans the units every frame
    // Counts only what is allocated while the function runs, which leaves out the set-up above.
    const std::size_t made = Allocations::during([&] {
        for (int i = 0; i < 60; ++i) {
            sim.frame(0.05);
            // Part of the measurement, since walking through the registry each frame must not copy
            // it.
            aim.updateTarget({0, 0}, 1);
        }
    });
    EXPECT_EQ(made, 0u);
    // These two checks keep the zero above meaningful: troops standing idle would allocate nothing
    // either.
    EXPECT_GT(troops.back()->shots, 3) << "they kept attacking";
    EXPECT_GT(troops.front()->getPosition().x, 2 + 5) << "and walking";
}

// The troop types' own cycles: their attack sounds, hovering, their shots in flight, and the hits they
// take from the towers. The troops have no unit ids, so the host writes no records whose journal lines would
// allocate; a shot's launch and its end are commands the host writes down (and makes sprites for), so
// the frames that count are those in which nothing was asked of the host.
TEST_F(base_armyTest, SteadyAttackCyclesOfTheTroopTypesAllocateNothing) {
    if (!Allocations::available()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    realClass<SpaceMarine>();
    place("headquarters", {20, 20});
    // the emitter shields the heavy robot, away from the marine the tower hits: a shielded hit is logged
    const struct {
        const char* type;
        Vec2 cell;
    } troops[] = {{"space_marine", {19, 21}}, {"raider", {19, 23}},          {"heavy_robot", {24, 22}},
                  {"battlecruiser", {25, 25}}, {"protoplasm_emitter", {24, 22}}};
    std::vector<std::shared_ptr<BaseArmy>> fighting;
    for (const auto& t : troops) {
        // The table is asked by name for the type and then for level 1, the level set just below,
        // so the shorter attack time is the one used.
        sim.gameState.unitTable.figures(sim.gameState.unitTable.getUnitTypeByName(t.type), 1).attackSpeed = 0.5;
        auto troop = create<BaseArmy>(t.type, t.cell);
        troop->setLevel(1);
        troop->deploy(t.cell);
        fighting.push_back(troop);
    }
    sim.frames(20, 0.05);
    // Read after the first second and before the measured frames, by when each of the five troops
    // has started its sound.
    const std::size_t attacks = sim.journal.count("GameSound_create");
    TargetClosestUnitWithType aim({"space_marine", "raider", "heavy_robot", "battlecruiser", "protoplasm_emitter"});
    std::size_t made = 0, quiet = 0, flying = 0;
    for (int i = 0; i < 60; ++i) {
        const std::size_t mark = sim.journal.mark();
        const std::size_t frameMade = Allocations::during([&] {
            sim.frame(0.05);
            aim.updateTarget({20, 20}, 30);
            // Small enough that 60 hits kill nobody, and still enough to show in the health at the
            // end.
            aim.applyDamage(0.001); // a tower's hit
        });
        // A longer journal means the host was asked for something in this frame, and its records
        // allocate. Such frames are left out of the sum.
        if (sim.journal.mark() != mark) continue;
        ++quiet;
        made += frameMade;
        // Adds one for each trajectory alive in a quiet frame, so one shot counts once for every
        // such frame it flies through.
        for (const auto& gs : sim.effects.live()) flying += gs->has(sim::SimAffector::Kind::trajectory);
    }
    EXPECT_EQ(made, 0u);
    // More than half of the 60 frames have to qualify, or the sum of 0 would rest on too few of
    // them.
    EXPECT_GT(quiet, 30u) << "most frames ask nothing of the host";
    EXPECT_GT(flying, 0u) << "shots flew in them";
    EXPECT_EQ(attacks, 5u) << "each started its looping attack sound";
    for (const auto& t : fighting) EXPECT_TRUE(t->isAlive());
    EXPECT_LT(fighting.front()->getHealth(), fighting.front()->getMaxHealth()) << "the hits landed";
}

} // namespace
