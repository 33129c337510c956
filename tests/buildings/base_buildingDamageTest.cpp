// Damage from units, the host and replays; the fire; destruction with its notices, camera shake,
// explosion, shock wave, splash, smoke trails and ruin decals.

#include <gtest/gtest.h>

#include <cmath>

#include "buildings/BuildingFixture.h"
#include "core/BaseObjectHooks.h"
#include "sim/SimScene.h"
#include "sim/SimSound.h"
#include "core/GameLogicHooks.h"
#include "game/exports.h"
#include "support/BuildingStandIns.h"
#include "support/UnitStandIns.h"
#include "units/base_army.h"

using namespace starbase;

namespace {

using namespace BuildStates;

// The tests make buildings whose records hold a chosen health, strike them mostly through
// GameLogic by identifier, and read the result from the simulated host: journal lines counted
// after a mark, live sprites and their effects, and the building's own state. Memory level,
// camera, game mode and effect limits are host state that a test sets before the hit it should
// influence. The cases of a table share one host, so a case removes its building, and where needed
// lets time pass, before the next one counts sprites. Listeners sit in hooks that belong to no
// single building and must be unregistered afterwards.
constexpr const char* kFireMasks[] = {"building_fire_1_000%02d.png", "building_fire_2_000%02d.png",
                                      "building_fire_3_000%02d.png", "building_tlen_1_000%02d.png",
                                      "building_tlen_2_000%02d.png", "building_tlen_3_000%02d.png"};

// Affectors end on values reached by ramps, so up to rounding.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

class base_buildingDamageTest : public base_buildingTest {
protected:
    // A building whose record holds this much health.
    std::shared_ptr<stand_in::Building> withHealth(double health, Vec2 cell = {4, 4}, const std::string& type = kType) {
        return build(cell, [health](sim::SimRecord& r) { r.health = health; }, type);
    }
    // Goes through the lookup by identifier rather than calling the building, so the check for
    // replay mode is part of what a hit tests. The building must have an identifier, because it is
    // dereferenced here.
    void hit(const std::shared_ptr<BaseBuilding>& b, double points) {
        GameLogic::inflictDamageToBuildingByUID(*b->getUID(), points);
    }
    // Sums over all six masks because a test cannot tell which look the building picks; a second
    // fire with another look would still raise the count.
    std::size_t fires() const {
        std::size_t n = 0;
        for (const char* mask : kFireMasks) n += live(mask);
        return n;
    }
    std::size_t decals() const {
        std::size_t n = 0;
        for (int i = 1; i <= 12; ++i) n += live(util::format("build_destroyed_%02d.png", {i}));
        return n;
    }
    // Listeners that note the damage and destruction collections in the journal.
    void listen() {
        // What a listener prints shows up in the journal with "log: " in front, which is the form
        // the tests search for. Both callbacks use the name "test", and TearDown must unregister
        // under that same name.
        BaseObject::hooks().onObjectDestroyed.registerCallback("test", [](const BaseObjectPtr&) { print("destroyed"); });
        BaseObject::hooks().onObjectRecievesDamage.registerCallback("test", [](const BaseObjectPtr&) { print("damaged"); });
    }
    // Runs after tests that never called listen() too, so unRegister has to accept a name nobody
    // registered.
    void TearDown() override {
        BaseObject::hooks().onObjectDestroyed.unRegister("test");
        BaseObject::hooks().onObjectRecievesDamage.unRegister("test");
        base_buildingTest::TearDown();
    }
};

TEST_F(base_buildingDamageTest, AReplayPlaysItsDamageAsSharesAndIgnoresLiveHits) {
    auto b = withHealth(800);
    const host::Uid uid = *b->getUID();
    // The flag is static and not tied to this building, so it stays on until the test clears it
    // below.
    BaseArmy::msIsReplayMode() = true;
    auto mark = sim.journal.mark();
    GameLogic::inflictDamageToBuildingByUID(uid, 100);
    EXPECT_EQ(countSince(mark, "makeDamage"), 0u);
    // The replay's number is a percentage: 25 percent of 800 is 200 points, which leaves 600.
    GameLogic::replay_inflictDamageToBuildingByUID(uid, 25);
    EXPECT_EQ(countSince(mark, "makeDamage"), 1u);
    EXPECT_EQ(countSince(mark, util::format("makeDamage(%d, 200)", {uid})), 1u);
    EXPECT_DOUBLE_EQ(b->getHealth(), 600);

    // live again: the hit goes to the record
    BaseArmy::msIsReplayMode() = false;
    mark = sim.journal.mark();
    GameLogic::inflictDamageToBuildingByUID(uid, 100);
    EXPECT_EQ(countSince(mark, util::format("makeDamage(%d, 100)", {uid})), 1u);
    // an identifier nobody holds is ignored
    GameLogic::inflictDamageToBuildingByUID(uid + 1000, 100);
    // Only the live hit of 100 came off the 600; the one for the unknown identifier touched no
    // building.
    EXPECT_DOUBLE_EQ(b->getHealth(), 500);
}

TEST_F(base_buildingDamageTest, TheFireStartsOnTheFirstHitThatLandsBelowSeventyPercentOnHighMemoryOnly) {
    struct Case {
        PerfLevel::Level mem;
        std::size_t fires;
    };
    const Case cases[] = {{PerfLevel::high, 1}, {PerfLevel::med, 0}, {PerfLevel::low, 0}};
    for (const auto& c : cases) {
        sim.state.memLevel = c.mem;
        const auto mark = sim.journal.mark();
        auto b = withHealth(1000);
        // This hit leaves 600 of 1000, already under seventy percent, yet nothing burns: the share
        // is tested before the hit is subtracted. The next hit finds 600 and lights the fire.
        hit(b, 400); // the fire test saw 1000
        EXPECT_EQ(fires(), 0u) << c.mem;
        hit(b, 10); // it saw 600
        EXPECT_EQ(fires(), c.fires) << c.mem;
        hit(b, 10);
        EXPECT_EQ(fires(), c.fires) << c.mem; // never a second
        // Counting the log line as well catches a fire that was started again in place of the
        // first, which the count of live sprites would miss.
        EXPECT_EQ(countSince(mark, "log: createDamageFX"), c.fires) << c.mem;
        if (c.fires) {
            // at the footprint centre, in the building's layer, fading in over a second
            std::shared_ptr<sim::SimSprite> fire;
            for (const char* mask : kFireMasks)
                if (auto s = one(mask)) fire = s;
            ASSERT_TRUE(fire);
            EXPECT_EQ(fire->center, px(b->getCenterPosition()));
            EXPECT_EQ(fire->layer, b->getZ());
            auto gs = effectOf(fire);
            ASSERT_TRUE(gs);
            EXPECT_DOUBLE_EQ(*gs->alphaAt(gs->createdAt + 1), 1);
            // it burns on until the building goes
            sim.frames(100, 0.1);
            EXPECT_EQ(fires(), 1u);
        }
        // The fire has no end of its own, so without this removal it would be counted in the next
        // case.
        removeNow(b);
        EXPECT_EQ(fires(), 0u) << c.mem;
    }
}

TEST_F(base_buildingDamageTest, ABuildingIsDestroyedAtOneTenThousandthOrLess) {
    struct Case {
        double health, hit;
        bool destroyed;
    };
    // 0.0002 - 0.0001 is exactly the threshold in binary
    const Case cases[] = {{0.0003, 0.0001, false}, {0.0002, 0.0001, true}, {10, 20, true}, {10, 9, false}};
    for (const auto& c : cases) {
        auto b = withHealth(c.health);
        hit(b, c.hit);
        EXPECT_EQ(b->isKaput(), c.destroyed) << c.health << " - " << c.hit;
        // Ties the destroyed state to the health the building reports, so the two cannot drift
        // apart. The hit of 20 on 10 shows that damage beyond the remaining health also counts as
        // destruction.
        EXPECT_EQ(b->getHealth() <= 0.0001, c.destroyed);
        removeNow(b);
    }
}

TEST_F(base_buildingDamageTest, TheDestroyingHitRunsItsStepsInOrderAndOnlyOnce) {
    // The unit has to exist before the building falls, since its notice is one of the steps
    // checked below.
    auto unit = create<stand_in::Unit>("space_marine");
    // 100.5 less 50 and then 50.5 is exactly zero in binary, so the health can be compared with 0
    // afterwards.
    auto b = withHealth(100.5);
    listen();
    hit(b, 50);
    EXPECT_EQ(sim.journal.count("log: damaged"), 1u);
    const auto mark = sim.journal.mark();
    hit(b, 50.5);
    // The record takes the damage first, then the shake and the wave start, and only then does the
    // state change. The unit hears of it before the destruction listeners do, and the damage
    // notice closes the sequence, after the sound.
    EXPECT_TRUE(sim.journal.inOrder({"makeDamage", "shaker_start", "tools_createSprite(\"expl_wave.png\"",
                                     "log: academy onStateChanged 4",
                                     "log: space_marine onBuildingDestroyed academy", "log: destroyed",
                                     "GameSound_play(\"building_destroy\")", "log: damaged"}))
        << sim.journal.dump();
    EXPECT_EQ(countSince(mark, "log: destroyed"), 1u);
    EXPECT_TRUE(b->isKaput());
    EXPECT_DOUBLE_EQ(b->getHealth(), 0);

    // A record left with a remainder under the threshold: the destroyed building ignores late hits.
    recordOf(b)->health = 0.0001;
    // The remainder matters: at zero health a hit is dropped anyway, so only a value above zero
    // shows that the destroyed state itself turns away both live and replayed damage.
    const auto late = sim.journal.mark();
    hit(b, 10);
    b->replay_receiveDamage(50);
    EXPECT_EQ(countSince(late, "makeDamage"), 0u);
    EXPECT_EQ(countSince(late, "log: destroyed"), 0u);
    EXPECT_EQ(countSince(late, "log: damaged"), 0u);
    EXPECT_EQ(countSince(late, "shaker_start"), 0u);
}

TEST_F(base_buildingDamageTest, HitsWithoutHealthOrRecordOrAcceptanceChangeNothing) {
    listen();
    // Zero health in the record does not make a building destroyed by itself, and a hit on it must
    // not trigger the destruction late.
    auto spent = withHealth(0);
    auto mark = sim.journal.mark();
    hit(spent, 10);
    EXPECT_EQ(countSince(mark, "makeDamage"), 0u);
    EXPECT_FALSE(spent->isKaput());

    // The preview stands for no record, so it is struck directly. The call has to return quietly,
    // and the count at the end of the test also covers any notice it might send.
    auto preview = objects::createProxyAt(kType, {12, 12});
    preview->receiveDamage(10);

    // The record turns down makeDamage, so the call is journaled but the health stays at 100. A
    // hit of 200 would otherwise destroy the building.
    auto refusing = build({20, 20}, [](sim::SimRecord& r) {
        r.health = 100;
        r.refuses = {"makeDamage"};
    });
    mark = sim.journal.mark();
    hit(refusing, 200);
    EXPECT_EQ(countSince(mark, "makeDamage"), 1u);
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:receiveDamageImpl(200) FAIL, health: 100"));
    EXPECT_FALSE(refusing->isKaput());
    // Counted over the whole journal rather than from a mark, so it holds for all three buildings.
    EXPECT_EQ(sim.journal.count("log: damaged") + sim.journal.count("log: destroyed"), 0u);
}

TEST_F(base_buildingDamageTest, RuinDecalsByFootprintWithTheHighestPictureAtTheCentre) {
    registerSized("wall", 2);
    registerSized("machine_shop", 6);
    struct Case {
        const char* type;
        int size;
        PerfLevel::Level mem;
        std::size_t decals;
    };
    // A footprint of 2 gets six decals and the larger ones twelve. Medium memory still shows them;
    // low memory shows none.
    const Case cases[] = {
        {"wall", 2, PerfLevel::high, 6},          {kType, 4, PerfLevel::med, 12},
        {"machine_shop", 6, PerfLevel::high, 12}, {"headquarters", 8, PerfLevel::high, 12},
        {"headquarters", 8, PerfLevel::low, 0},
    };
    for (const auto& c : cases) {
        sim.state.memLevel = c.mem;
        auto b = withHealth(10, {10, 10}, c.type);
        ASSERT_EQ(b->getSize(), c.size);
        hit(b, 10);
        EXPECT_EQ(decals(), c.decals) << c.type;
        if (c.decals) {
            // decal 1 at the centre shows the highest picture in use
            bool atCentre = false;
            // Several decals may share a picture, so it is enough that one of them lies at the
            // centre.
            for (const auto& s : sim.sprites.live(util::format("build_destroyed_%02d.png", {static_cast<int>(c.decals)})))
                atCentre = atCentre || s->center == px(b->getCenterPosition());
            EXPECT_TRUE(atCentre) << c.type;
            for (int i = static_cast<int>(c.decals) + 1; i <= 12; ++i)
                EXPECT_EQ(live(util::format("build_destroyed_%02d.png", {i})), 0u) << c.type;
            // every decal lies on the ground layer, within a quarter of the footprint from the centre
            for (int i = 1; i <= 12; ++i)
                for (const auto& s : sim.sprites.live(util::format("build_destroyed_%02d.png", {i}))) {
                    EXPECT_EQ(s->layer, GameLogic::ZLayers().ground);
                    // Positions are turned back from pixels into cells, hence the small tolerance.
                    // For a footprint of 8 a decal may lie up to 2 cells from the centre on each
                    // axis, for a footprint of 2 only half a cell.
                    const Vec2 off = sim.grid.posToCell(s->center) - b->getCenterPosition();
                    EXPECT_LE(std::abs(off.x), c.size / 4.0 + 1e-9) << c.type;
                    EXPECT_LE(std::abs(off.y), c.size / 4.0 + 1e-9) << c.type;
                }
        }
        removeNow(b);
        EXPECT_EQ(decals(), 0u) << c.type; // the ruins go with the building
    }
}

TEST_F(base_buildingDamageTest, ExplosionAndWaveScaleWithTheFootprint) {
    registerSized("machine_shop", 6);
    struct Case {
        const char* type;
        double explosionScale;
        double waveEnd;
    };
    // The explosion's scale is the footprint divided by 4, and the wave ends at five times that: a
    // footprint of 6 gives 1.5 and 7.5.
    const Case cases[] = {{kType, 1, 5}, {"machine_shop", 1.5, 7.5}, {"headquarters", 2, 10}};
    for (const auto& c : cases) {
        auto b = withHealth(10, {10, 10}, c.type);
        hit(b, 10);
        const int L = base_object::getZ(b->getCenterPosition());
        std::shared_ptr<sim::SimSprite> explosion;
        for (const char* mask : {"expl_big_1_000%02d.png", "expl_big_2_000%02d.png"})
            if (auto s = one(mask)) explosion = s;
        ASSERT_TRUE(explosion) << c.type;
        EXPECT_DOUBLE_EQ(explosion->scale, c.explosionScale) << c.type;
        EXPECT_FALSE(explosion->flags & anims::flags::SPRITE_FLAG_ANIM_LOOP) << c.type; // it plays once
        EXPECT_EQ(explosion->layer, L + 3);
        auto wave = one("expl_wave.png");
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->layer, L + 3);
        EXPECT_EQ(wave->center, px(b->getCenterPosition()));
        auto waveFx = effectOf(wave);
        ASSERT_TRUE(waveFx);
        // At 0.8 seconds the wave is at its full size and has just faded out completely.
        expectNear(*waveFx->scaleAt(waveFx->createdAt + 0.8), Vec2(c.waveEnd, c.waveEnd), c.type);
        EXPECT_NEAR(*waveFx->alphaAt(waveFx->createdAt + 0.8), 0, 1e-9);
        auto splash = one("expl_splash.png");
        ASSERT_TRUE(splash);
        EXPECT_EQ(splash->layer, L + 5);
        auto splashFx = effectOf(splash);
        ASSERT_TRUE(splashFx);
        // Unlike the explosion and the wave, the splash ignores the footprint: it swells to 2.5
        // and shrinks back to 1 in every case.
        expectNear(*splashFx->scaleAt(splashFx->createdAt + 0.25), Vec2(2.5, 2.5), c.type);
        expectNear(*splashFx->scaleAt(splashFx->createdAt + 0.8), Vec2(1, 1), c.type);
        // the one-shot pieces end by themselves
        sim.frames(40, 0.1);
        EXPECT_EQ(live("expl_wave.png") + live("expl_splash.png"), 0u);
        EXPECT_FALSE(one("expl_big_1_000%02d.png") || one("expl_big_2_000%02d.png"));
        removeNow(b);
    }
}

TEST_F(base_buildingDamageTest, TheShakeWeakensWithTheDistanceFromTheScreenCentre) {
    struct Case {
        Vec2 cameraFromBuilding; // the screen centre's map pixel minus the building's
        std::optional<double> strength;
    };
    const double diagonal = sim.state.screenSize.length();
    // The strength falls in a straight line from 5 at the centre to nothing at one screen
    // diagonal, so half a diagonal gives 2.5. Farther away the line would go negative, and no
    // shake may start at all.
    const Case cases[] = {
        {{0, 0}, 5},
        {{diagonal / 2, 0}, 2.5},
        {{diagonal, 0}, std::nullopt},
        {{0, 3 * diagonal}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto b = withHealth(10, {10, 10});
        sim.state.cameraPos = b->getCenterPositionForEffects() + c.cameraFromBuilding;
        const auto mark = sim.journal.mark();
        hit(b, 10);
        if (c.strength)
            EXPECT_EQ(countSince(mark, util::format("shaker_start(1, %s, %s, 0.75)", {1.0 / 30, *c.strength})), 1u)
                << sim.journal.dump();
        else
            EXPECT_EQ(countSince(mark, "shaker_start"), 0u);
        // the explosion plays either way
        EXPECT_EQ(live("expl_wave.png"), 1u);
        removeNow(b);
        // One second lets the wave finish, since it does not go with the building; otherwise the
        // next case would find two.
        sim.frames(10, 0.1);
    }
}

TEST_F(base_buildingDamageTest, SmokeTrailsComeFromOneSharedTemplateOnHighMemoryOnly) {
    // Set before the first destruction, because that is when the template is created. The first
    // building takes 32 trails, which leaves 8 for the second.
    sim.effects.templatePoolSize = 40;
    auto first = withHealth(10, {4, 4});
    auto mark = sim.journal.mark();
    hit(first, 10);
    EXPECT_EQ(countSince(mark, "createGameSpriteTemplate(\"smoke_trails_building\""), 1u);
    auto smoke = sim.effects.templateNamed("smoke_trails_building");
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->materials.size(), 9u);
    EXPECT_EQ(smoke->materials.front(), "dark_smoke_01.png");
    EXPECT_EQ(smoke->obtained, 32);

    // the next building reuses it and takes what the pool has left
    auto second = withHealth(10, {12, 12});
    mark = sim.journal.mark();
    hit(second, 10);
    EXPECT_EQ(countSince(mark, "createGameSpriteTemplate"), 0u);
    EXPECT_EQ(smoke->obtained, 40);

    sim.state.memLevel = PerfLevel::med;
    auto third = withHealth(10, {20, 20});
    // With plenty of room in the pool, a count that stays at 40 can only come from the memory
    // level, not from a pool that ran dry.
    smoke->poolSize = 1000;
    hit(third, 10);
    EXPECT_EQ(smoke->obtained, 40);
    EXPECT_TRUE(third->isKaput());
}

TEST_F(base_buildingDamageTest, EffectsTheHostCannotRunAreLeftOutAndTheDestructionGoesOn) {
    auto b = withHealth(10);
    sim.effects.refuseGameSprites = true;
    hit(b, 10);
    EXPECT_TRUE(b->isKaput());
    // nothing would ever end a one-shot piece without its effect
    EXPECT_EQ(live("expl_wave.png") + live("expl_splash.png"), 0u);
    EXPECT_FALSE(one("expl_big_1_000%02d.png") || one("expl_big_2_000%02d.png"));
    // the ruins stay with the building
    EXPECT_EQ(decals(), 12u);
}

TEST_F(base_buildingDamageTest, DestroyedInAnAttackAtFullDestructionEndsTheBattleOnce) {
    sim.state.mode = DoruVizu::modeAttack;
    sim.state.scene = {{kType, {4, 4}, 1}, {kType, {12, 12}, 1}};
    // Mode and scene must be in place before the base is loaded from them.
    sim.scene.loadBase();
    auto b = std::dynamic_pointer_cast<BaseBuilding>(objects::getObjectByUID(sim.scene.created.at(0).record->uid));
    ASSERT_TRUE(b);
    recordOf(b)->health = 10;
    sim.state.status = AttackInfo::sBattle;
    // The percentage is set by hand, so the battle can end although the second building of the
    // scene still stands.
    sim.state.destroyedPercent = 100;
    hit(b, 10);
    EXPECT_EQ(sim.journal.count("finishBattle"), 1u);
    EXPECT_EQ(sim.journal.count("log: onBuildingDestroyed  all buildings destroyed"), 1u);
    // a late hit on the ruin is not a second destruction
    recordOf(b)->health = 0.00005;
    // The status is put back to battle so that a second finish would be possible; the checks below
    // then show that none came.
    sim.state.status = AttackInfo::sBattle;
    hit(b, 10);
    EXPECT_EQ(sim.journal.count("finishBattle"), 1u);
    EXPECT_EQ(sim.state.status, AttackInfo::sBattle);
}

TEST_F(base_buildingDamageTest, ShowExplosionCentresTheCameraOnTheHeadquartersAndExplodesIt) {
    // Made first and placed elsewhere, so a search that simply took the first building would
    // centre the camera on the wrong spot.
    auto notTheHeadquarters = withHealth(10, {4, 4});
    auto hq = withHealth(10, {20, 20}, "headquarters");
    const auto mark = sim.journal.mark();
    base_building::showExplosion();
    const Vec2 centre = px(hq->getCenterPosition());
    EXPECT_EQ(countSince(mark, util::format("setCameraPos(%s, %s)", {centre.x, centre.y})), 1u) << sim.journal.dump();
    auto wave = one("expl_wave.png");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->center, centre);
}

} // namespace
