// The plasma tower: hidden in battle until it appears, its glows over the tower, the appear sequence,
// the shots that dim the glows, and the plasma ball that bursts on its target.

#include <gtest/gtest.h>

#include "buildings/TowerFixture.h"
#include "buildings/defense/plasma.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace {

using Kind = sim::SimAffector::Kind;
using namespace BuildStates;

// Drives a plasma tower through its logic object and reads the resulting effects by picture,
// affector and time. In an attack the tower starts hidden with dark glows, and appear() fades in
// the tower, its shadow and then the glows, while a timer makes the sprite visible. On the own
// base it has appeared from the start. A shot sets the glows to zero and lets them build up again,
// and the ball is a separate pair of sprites that moves to the target and bursts there. Times are
// compared with the effects clock, so the order of marks and advances matters.
constexpr const char* kBulletGlow = "plasma_bullet_1_000%02d.png";
constexpr const char* kBackGlow = "plasma_bullet_glow_1_000%02d.png";

class plasmaTest : public TowerTest {
protected:
    // The prepare callback edits the record before the tower is built, so health or an upgrade set
    // there is in force from the start. Tests that need battle behaviour must set the mode before
    // calling this.
    std::shared_ptr<plasma::Tower> tower(const std::function<void(sim::SimRecord&)>& prepare = {}) {
        auto t = build<plasma::Tower>("plasma_tower", {10, 10}, 1, prepare);
        t->establishHere();
        return t;
    }
    // The two glows over the tower: the glow and the back glow.
    std::vector<sim::SimGameSpritePtr> glows() const {
        std::vector<sim::SimGameSpritePtr> out;
        for (const char* picture : {kBulletGlow, kBackGlow})
            for (const auto& gs : effectsOf(picture))
                if (!gs->owned) out.push_back(gs);
        return out;
    }
    // alphaAt has no value when no affector of the effect sets alpha, and then the sprite's own
    // alpha is what shows.
    double glowAlpha(const sim::SimGameSpritePtr& gs) const {
        auto a = gs->alphaAt(sim.effects.clock());
        return a ? *a : spriteOf(gs)->alpha;
    }
};

// Outside an attack there is no appear sequence: the tower is visible and its glows are at full
// strength at once. The glows follow the tower's container at an offset of (-6, -60), the glow at
// layer 100 and the back glow just below at 99.
TEST_F(plasmaTest, OnTheOwnBaseItIsVisibleSelectableAndGlowing) {
    auto t = tower();
    auto& logic = logicOf(t);
    EXPECT_TRUE(logic.appeared);
    EXPECT_TRUE(logic.tower->visible);
    EXPECT_TRUE(sim.sprites.live("plate_2.png").empty()) << "the plasma tower has no plate";
    auto g = glows();
    ASSERT_EQ(g.size(), 2u);
    for (const auto& gs : g) {
        EXPECT_DOUBLE_EQ(glowAlpha(gs), 1);
        EXPECT_TRUE(gs->updatable);
        EXPECT_FALSE(gs->continuous);
        auto ride = first(gs, Kind::followPosition);
        EXPECT_EQ(ride->fromObject.lock(), t->getContainer());
        EXPECT_EQ(ride->fromOffset, Vec2(-6, -60));
        EXPECT_FALSE(gs->endTime().has_value()) << "the glows last as long as the tower's art";
    }
    EXPECT_EQ(first(g[0], Kind::updateLayer)->from, 100);
    EXPECT_EQ(first(g[1], Kind::updateLayer)->from, 99);
    sim.world.tap(sim.world.find(t.get()));
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(sounds("plasma_select"), 1u);
    // isHidden holds even though the tower is in plain view here, so it does not tell whether the
    // tower can be seen; logic.appeared does.
    EXPECT_TRUE(t->isHidden());
}

// While hidden, a tap neither selects the tower nor plays its sound, so it does not give its place
// away. After appear() the same tap selects it.
TEST_F(plasmaTest, InAnAttackItIgnoresSelectionUntilItHasAppeared) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower();
    auto& logic = logicOf(t);
    EXPECT_FALSE(logic.appeared);
    EXPECT_FALSE(logic.tower->visible);
    for (const auto& gs : glows()) EXPECT_DOUBLE_EQ(glowAlpha(gs), 0);
    sim.world.tap(sim.world.find(t.get()));
    EXPECT_FALSE(t->isSelected());
    EXPECT_EQ(sounds("plasma_select"), 0u);
    logic.appear();
    sim.world.tap(sim.world.find(t.get()));
    EXPECT_TRUE(t->isSelected());
    // and unselecting is ignored the same way while hidden: here it is honoured
    sim.world.tap(nullptr);
    EXPECT_FALSE(t->isSelected());
}

// Checks one appearance in full. The effects are created together when appear() is called, each
// with its own start and end, so most of the sequence can be read at once with alphaAt, without
// advancing the clock.
TEST_F(plasmaTest, TheAppearSequence) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower();
    auto& logic = logicOf(t);
    // Layer, centre and clock are taken before appear() so that the expected values do not depend
    // on what the sequence changes.
    const int k = logic.tower->layer;
    const Vec2 c = logic.tower->center;
    const auto mark = sim.effects.mark();
    const double now = sim.effects.clock();
    logic.appear();
    EXPECT_DOUBLE_EQ(logic.tower->alpha, 0);
    EXPECT_DOUBLE_EQ(logic.shadow->alpha, 0);
    const auto made = effectsSince(mark);
    sim::SimGameSpritePtr glow, flash, built, towerFade, shadowFade;
    // The fades of the tower and its shadow drive the existing sprites, so they are recognised by
    // the sprite itself. The other three have sprites of their own and are told apart by picture.
    for (const auto& gs : made) {
        auto s = spriteOf(gs);
        if (s == logic.tower) towerFade = gs;
        else if (s == logic.shadow) shadowFade = gs;
        else if (s->picture == "plasma_glow_1_000%02d.png") glow = gs;
        else if (s->picture == kBackGlow) flash = gs;
        else if (s->picture == "built_glow.png") built = gs;
    }
    ASSERT_TRUE(glow && flash && built && towerFade && shadowFade);
    EXPECT_EQ(spriteOf(glow)->layer, k + 1);
    EXPECT_EQ(spriteOf(glow)->center, c);
    EXPECT_NE(spriteOf(glow)->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0);
    EXPECT_DOUBLE_EQ(*glow->alphaAt(now + 0.1), 1);
    EXPECT_DOUBLE_EQ(*glow->alphaAt(now + 1), 0);
    EXPECT_EQ(spriteOf(flash)->layer, k + 1);
    EXPECT_DOUBLE_EQ(spriteOf(flash)->scale, 2);
    EXPECT_DOUBLE_EQ(flash->endTime().value(), now + 1.2);
    EXPECT_EQ(spriteOf(built)->layer, t->getZ() + 10);
    EXPECT_DOUBLE_EQ(built->endTime().value(), now + 0.8);
    // the tower is fully there at 0.5, its shadow at 0.6 at 0.7, the glows at 0.8
    EXPECT_DOUBLE_EQ(*towerFade->alphaAt(now + 0.1), 0);
    EXPECT_DOUBLE_EQ(*towerFade->alphaAt(now + 0.5), 1);
    EXPECT_DOUBLE_EQ(*shadowFade->alphaAt(now + 0.7), 0.6);
    for (const auto& gs : glows()) {
        EXPECT_DOUBLE_EQ(*gs->alphaAt(now + 0.5), 0);
        EXPECT_DOUBLE_EQ(*gs->alphaAt(now + 0.8), 1);
    }
    // the logic shows the tower sprite at 0.2
    advance(0.15);
    EXPECT_FALSE(sim.journal.contains("TowerLogic.startAppearTowerSprite"));
    advance(0.1);
    EXPECT_EQ(sim.journal.count("TowerLogic.startAppearTowerSprite"), 1u);
    EXPECT_TRUE(logic.tower->visible);
}

// The glows climb evenly from 0 to 1 in half a second, so 0.3 s after a shot they stand at 0.6.
// The second shot comes before they are full and must start them from zero again, not add to the
// running climb.
TEST_F(plasmaTest, EachShotDimsTheGlowsWhichBuildUpAgain) {
    auto t = tower();
    auto& logic = logicOf(t);
    logic.shootFx();
    for (const auto& gs : glows()) EXPECT_DOUBLE_EQ(glowAlpha(gs), 0);
    advance(0.3, 0.1);
    for (const auto& gs : glows()) EXPECT_NEAR(glowAlpha(gs), 0.6, 1e-9);
    logic.shootFx();
    for (const auto& gs : glows()) EXPECT_DOUBLE_EQ(glowAlpha(gs), 0);
    advance(0.5, 0.1);
    for (const auto& gs : glows()) EXPECT_NEAR(glowAlpha(gs), 1, 1e-9);
}

// The ball consists of two sprites that move alike and differ in picture and layer. Both ends of
// the path are tied to game positions, and the move ends exactly at the flight time passed in.
TEST_F(plasmaTest, TheBallFliesToTheTargetAndBurstsOnIt) {
    auto t = tower();
    auto target = troop({16, 10});
    const double flight = 0.6;
    const auto mark = sim.effects.mark();
    logicOf(t).spawn(flight, target);
    auto made = effectsSince(mark);
    ASSERT_EQ(made.size(), 2u);
    for (const auto& gs : made) {
        auto move = first(gs, Kind::move);
        ASSERT_TRUE(move);
        EXPECT_DOUBLE_EQ(move->t1, flight);
        EXPECT_EQ(move->fromPosition.lock(), t->getGamePosition());
        EXPECT_EQ(move->fromOffset, Vec2(-8, -60));
        EXPECT_EQ(move->toPosition.lock(), target->getGamePosition());
        EXPECT_EQ(move->toOffset, target->getEffectsOffset());
    }
    EXPECT_EQ(spriteOf(made[0])->picture, kBulletGlow);
    // 101 and 102 put the ball above the tower's own glows at 100 and 99.
    EXPECT_EQ(first(made[0], Kind::updateLayer)->from, 101);
    EXPECT_EQ(spriteOf(made[1])->picture, kBackGlow);
    EXPECT_EQ(first(made[1], Kind::updateLayer)->from, 102);
    EXPECT_TRUE(sim.journal.containsLog("plasma Tower:spawnBulletEffects(): at space_marine (16, 10)"));

    // The burst must wait for the landing, so none is there right after the call; the small extra
    // 0.05 carries the clock past the end of the flight.
    EXPECT_TRUE(effectsOf("plasma_explosion_1_000%02d.png").empty());
    advance(flight + 0.05);
    auto bursts = effectsOf("plasma_explosion_1_000%02d.png");
    ASSERT_EQ(bursts.size(), 1u);
    auto burst = bursts.front();
    EXPECT_EQ(spriteOf(burst)->layer, target->getZ());
    EXPECT_NE(spriteOf(burst)->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0);
    auto ride = first(burst, Kind::followPosition);
    EXPECT_EQ(ride->fromObject.lock(), target->getContainer());
    EXPECT_EQ(ride->fromOffset, target->getEffectsOffset());
    // 40 frames at 30 per second last about 1.33 s, during which the burst stays with the target
    // if it moves.
    EXPECT_DOUBLE_EQ(ride->t1, 40.0 / 30);
    EXPECT_EQ(first(burst, Kind::updateLayer)->from, 100);
    advance(40.0 / 30 + 0.05);
    EXPECT_TRUE(effectsOf("plasma_explosion_1_000%02d.png").empty());
}

// A null target must lead to one logged error and no crash. expectHostErrors comes first because
// this test causes an error on purpose.
TEST_F(plasmaTest, WithoutATargetTheBallIsRefused) {
    expectHostErrors();
    logicOf(tower()).spawn(1, nullptr);
    ASSERT_EQ(sim.journal.errors().size(), 1u);
    EXPECT_NE(sim.journal.errors().front().find("cannot do it!"), std::string::npos);
}

// With 5 health and 10 damage the tower dies before it has appeared. It must go straight to the
// destroyed state without being revealed, and its glows must be hidden as sprites, not just dark.
TEST_F(plasmaTest, DestroyedWhileHiddenItDoesNotAppear) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower([](sim::SimRecord& r) { r.health = 5; });
    auto& logic = logicOf(t);
    t->receiveDamage(10);
    EXPECT_EQ(t->getState(), bsDestroyed);
    EXPECT_FALSE(logic.appeared);
    EXPECT_TRUE(logic.destroyed);
    for (const auto& gs : glows()) EXPECT_FALSE(spriteOf(gs)->visible);
}

// A tower being upgraded is shown at once in battle, with no fades. Since the fade would also have
// lit the glows, they stay at zero here, and the first shot's build-up is what brings them to
// full.
TEST_F(plasmaTest, AnUpgradeUnderWayInBattleMakesItAppearAtOnce) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower([](sim::SimRecord& r) { r.upgrading = true; });
    auto& logic = logicOf(t);
    EXPECT_TRUE(logic.appeared);
    EXPECT_TRUE(logic.tower->visible);
    EXPECT_EQ(sim.journal.count("GameSprite_createFromSprite"), 0u) << "no appear animation";
    // its glows stay dark until the first shot
    for (const auto& gs : glows()) EXPECT_DOUBLE_EQ(glowAlpha(gs), 0);
    logic.shootFx();
    advance(0.5, 0.1);
    for (const auto& gs : glows()) EXPECT_NEAR(glowAlpha(gs), 1, 1e-9);
}

// Switching atlases replaces the glow effects, and the new ones must take over the hidden state.
// If they started at full strength, they would show where the unseen tower stands. The old ones
// must have ended, or four glows would be running.
TEST_F(plasmaTest, TheSwitchToBattleArtMakesTheGlowsAnewDarkWhileHidden) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower();
    auto before = glows();
    t->switchToBattleAtlases();
    auto after = glows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0], before[0]);
    for (const auto& gs : after) EXPECT_DOUBLE_EQ(glowAlpha(gs), 0);
    for (const auto& gs : before) EXPECT_FALSE(gs->live());
}

// The tower is removed before the timer's 0.2 s have passed, and the clock then runs well beyond
// it. A timer that outlived its tower would call into logic whose tower is gone.
TEST_F(plasmaTest, TheAppearTimerGoesWithTheTower) {
    sim.state.mode = DoruVizu::modeAttack;
    auto t = tower();
    logicOf(t).appear();
    t->removeSelf();
    sim.world.flush();
    advance(0.5);
    EXPECT_FALSE(sim.journal.contains("TowerLogic.startAppearTowerSprite"));
}

} // namespace
