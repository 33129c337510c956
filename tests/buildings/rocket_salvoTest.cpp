// The rocket salvos of the rocket launcher, the anti-aircraft tower and the multi-rocket tower: their
// launch geometry, timing, smoke trails and landings, thinned by the memory level; and the multi-rocket
// tower's dead-zone circle.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "buildings/TowerFixture.h"
#include "buildings/defense/rocket_launcher.h"
#include "core/GameLogicHooks.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimTowers.h"

using namespace starbase;

namespace {

using Kind = sim::SimAffector::Kind;
constexpr double kPi = std::numbers::pi;

// Keeps the order of the incoming list, which the salvo tests rely on when they pair rockets[i]
// with bursts[i] or with a launch time. Effects whose sprite is not a SimSprite are passed over,
// because the failed cast yields null.
std::vector<sim::SimGameSpritePtr> showing(const std::vector<sim::SimGameSpritePtr>& list, const std::string& picture) {
    std::vector<sim::SimGameSpritePtr> out;
    for (const auto& gs : list)
        if (auto s = std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite); s && s->picture == picture) out.push_back(gs);
    return out;
}

// For points that went through grid scaling or trigonometry, where exact equality could fail on
// rounding. Points expected to be copied unchanged are compared with EXPECT_EQ instead.
bool near(Vec2 a, Vec2 b) { return (a - b).length() < 1e-6; }

// These are frame masks, not file names. An animated sprite carries its mask unexpanded as its
// picture, so showing() matches the literal text with the %02d in it.
constexpr const char* kLauncherRocket = "rlauncher_rocket_1_%02d.png";
constexpr const char* kSmallExplosion = "expl_small_2_000%02d.png";
constexpr const char* kAntiAirRocket = "anti_air_rocket_1_000%02d.png";
constexpr const char* kMultiRocket = "multirocket_rocket_1_000%02d.png";

// Rotations go in as radians, and the launch angle comes out in degrees, snapped to a fixed
// direction. One tower fires the four salvos, so the same object has to answer correctly for
// changing rotations.
TEST_F(rocket_salvoTest, TheLauncherFiresFromTheSideItFaces) {
    auto tower = build<RocketLauncher>("rocket_launcher");
    auto target = troop({18, 10});
    // The lift is in map pixels and is added after the cell vector is scaled, so it is the same
    // for each direction.
    const Vec2 lift{0, -45};
    struct Case {
        double rotation;
        double launchAngle;
        Vec2 towards; // cells
    };
    // The third row probes a sector edge: 3 * pi / 8 is 67.5 degrees, halfway between 45 and 90,
    // and a hair less must still snap down to 45. The last row shows that a negative rotation is
    // reported as 270, not -90. The four cell vectors are all 2 cells long.
    const Case cases[] = {
        {0, 0, {2, 0}},
        {kPi / 2, 90, {0, 2}},
        {3 * kPi / 8 - 1e-6, 45, {std::sqrt(2.0), std::sqrt(2.0)}}, // still the second direction
        {-kPi / 2, 270, {0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        const Vec2 launch = sim.grid.scaleCellToMap(c.towards) + lift;
        EXPECT_TRUE(near(tower->getShootEffectsOffset(c.rotation), launch));
        // The clock does not move between cases, so rockets of the earlier salvos carry the same
        // picture. The mark limits the search to the four that this spawn makes.
        const auto mark = sim.effects.mark();
        logicOf(tower).spawn(1, target, c.rotation);
        auto rockets = showing(effectsSince(mark), kLauncherRocket);
        ASSERT_EQ(rockets.size(), 4u);
        for (const auto& r : rockets) {
            auto flight = first(r, Kind::rocketTrajectory);
            ASSERT_TRUE(flight);
            // The trajectory stores its start as an offset from the launch object, while the
            // rotation stores an absolute map point. That is why the tower's centre is added in
            // the second check only. Both must describe the same launch point, or the rocket would
            // point along a different path from the one it flies.
            EXPECT_NEAR(flight->from, c.launchAngle, 1e-9);
            EXPECT_TRUE(near(flight->fromOffset, launch));
            EXPECT_TRUE(near(first(r, Kind::rotateOnTrajectory)->fromV, px(tower->getCenterPosition()) + launch));
        }
    }
}

// Checks the whole schedule right after spawn, before the clock moves: rockets and bursts already
// exist, hidden, and their affectors hold the times at which they appear.
TEST_F(rocket_salvoTest, TheLauncherSalvoLandsWhereEachRocketWasAimed) {
    auto tower = build<RocketLauncher>("rocket_launcher");
    auto target = troop({18, 10});
    const double flight = 0.8;
    const auto mark = sim.effects.mark();
    logicOf(tower).spawn(flight, target, 0);
    const auto made = effectsSince(mark);
    auto rockets = showing(made, kLauncherRocket);
    auto bursts = showing(made, kSmallExplosion);
    ASSERT_EQ(rockets.size(), 4u);
    ASSERT_EQ(bursts.size(), 4u);
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        SCOPED_TRACE(i);
        // Rockets leave 0.1 s apart and fly equally long. With a flight of 0.8 the first is in the
        // air from 0 to 0.8 and the fourth from 0.3 to 1.1.
        const double t0 = 0.1 * static_cast<double>(i), t1 = t0 + flight;
        auto sprite = spriteOf(rockets[i]);
        EXPECT_EQ(sprite->layer, 5000);
        EXPECT_FALSE(sprite->visible);
        EXPECT_DOUBLE_EQ(first(rockets[i], Kind::visible)->t0, t0);
        auto path = first(rockets[i], Kind::rocketTrajectory);
        EXPECT_DOUBLE_EQ(path->t0, t0);
        EXPECT_DOUBLE_EQ(path->t1, t1);
        EXPECT_EQ(path->toObject.lock(), target->getContainer());
        // aimed at the troop's effect point, scattered over a 75-pixel box
        const Vec2 aim = path->toOffset - target->getEffectsOffset();
        // Half of the 75-pixel box to either side. The scatter is not fixed, so the test bounds it
        // instead of expecting exact points.
        EXPECT_LE(std::abs(aim.x), 37.5);
        EXPECT_LE(std::abs(aim.y), 37.5);
        auto smoke = first(rockets[i], Kind::emitter);
        ASSERT_TRUE(smoke);
        EXPECT_DOUBLE_EQ(smoke->t0, t0);
        // The launcher's interval at high memory, as in the table of the memory test. This test
        // sets no level itself, so it depends on the fixture's default.
        EXPECT_DOUBLE_EQ(smoke->from, 0.01);
        EXPECT_DOUBLE_EQ(smoke->to, 0.025);
        EXPECT_DOUBLE_EQ(smoke->extra, 100);
        EXPECT_DOUBLE_EQ(first(rockets[i], Kind::rotateOnTrajectory)->from, 45);
        EXPECT_EQ(first(rockets[i], Kind::updateLayer)->from, 100);
        // its burst is ready from the start and shows at its landing, where it was aimed
        auto burst = bursts[i];
        EXPECT_FALSE(spriteOf(burst)->visible);
        EXPECT_EQ(spriteOf(burst)->layer, 1);
        EXPECT_DOUBLE_EQ(first(burst, Kind::visible)->t0, t1);
        EXPECT_DOUBLE_EQ(first(burst, Kind::frame)->t0, t1);
        // From the landing on, the burst follows the troop with the same offset the rocket was
        // aimed at. The explosion therefore stays on the scattered point of impact even if the
        // troop walks on.
        auto ride = first(burst, Kind::followPosition);
        EXPECT_DOUBLE_EQ(ride->t0, t1);
        EXPECT_EQ(ride->fromObject.lock(), target->getContainer());
        EXPECT_TRUE(near(ride->fromOffset, path->toOffset));
        auto layer = first(burst, Kind::updateLayer);
        // The layer updates last as long as the burst, 38 / 30 or about 1.27 s. For the fourth
        // rocket that ends near 2.37 s.
        EXPECT_DOUBLE_EQ(layer->t1, t1 + 38.0 / 30);
    }
    // only the first rocket's landing is heard
    advance(1.2);
    // At 1.2 s the fourth rocket has landed too, at 1.1 s, so a count of one means the other three
    // landed silently.
    EXPECT_EQ(sounds("rocket_hit"), 1u);
    // This brings the elapsed time to 3.2 s, past the end of the last burst near 2.37 s, so no
    // explosion may still be live.
    advance(2);
    EXPECT_EQ(sounds("rocket_hit"), 1u);
    EXPECT_TRUE(showing(sim.effects.live(), kSmallExplosion).empty());
}

TEST_F(rocket_salvoTest, TheMemoryLevelThinsEverySalvo) {
    struct Case {
        const char* type;
        const char* rocket;
        PerfLevel::Level memory;
        std::size_t rockets;
        double emitter;
    };
    // The two savings are separate steps: medium keeps the rocket count and only raises the
    // emitter figure to 0.2, while low also halves the rockets. The multi-rocket tower starts from
    // 0.025 at high, the other two from 0.01.
    const Case cases[] = {
        {"rocket_launcher", kLauncherRocket, PerfLevel::high, 4, 0.01},
        {"rocket_launcher", kLauncherRocket, PerfLevel::med, 4, 0.2},
        {"rocket_launcher", kLauncherRocket, PerfLevel::low, 2, 0.2},
        {"anti_aircraft_tower", kAntiAirRocket, PerfLevel::high, 8, 0.01},
        {"anti_aircraft_tower", kAntiAirRocket, PerfLevel::med, 8, 0.2},
        {"anti_aircraft_tower", kAntiAirRocket, PerfLevel::low, 4, 0.2},
        {"multi_rocket", kMultiRocket, PerfLevel::high, 4, 0.025},
        {"multi_rocket", kMultiRocket, PerfLevel::med, 4, 0.2},
        {"multi_rocket", kMultiRocket, PerfLevel::low, 2, 0.2},
    };
    auto target = troop({18, 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.memory));
        // The level is set before the tower is built and fired, so it holds for both.
        setMemory(c.memory);
        auto tower = build(c.type);
        const auto mark = sim.effects.mark();
        logicOf(tower).spawn(1, target);
        auto rockets = showing(effectsSince(mark), c.rocket);
        ASSERT_EQ(rockets.size(), c.rockets);
        for (const auto& r : rockets) EXPECT_DOUBLE_EQ(first(r, Kind::emitter)->from, c.emitter);
        // The next case builds its own tower, so this one is removed and the removal flushed
        // first.
        tower->removeSelf();
        sim.world.flush();
    }
}

TEST_F(rocket_salvoTest, TheAntiAirTowerLaunchesFromItsRails) {
    struct Rail {
        double rotation;
        Vec2 offset;
    };
    // Rows stand in firing order, since rocket i is matched to a row by index. The rotation is
    // that of the rail, and the trajectory is expected to hold it plus 45: the first row gives
    // -107.5 + 45 = -62.5.
    const Rail rails[] = {{-107.5, {-20, -71}}, {-108, {-37, -60}}, {-117.5, {-35, -40}}, {-102.5, {-20, -30}},
                          {-77.5, {20, -30}},   {-62.5, {35, -40}},  {-72, {37, -60}},     {-72.5, {20, -71}}};
    auto target = troop({18, 10});
    const double flight = 1.5;
    for (PerfLevel::Level memory : {PerfLevel::med, PerfLevel::low}) {
        setMemory(memory);
        auto tower = build("anti_aircraft_tower");
        const auto mark = sim.effects.mark();
        logicOf(tower).spawn(flight, target);
        auto rockets = showing(effectsSince(mark), kAntiAirRocket);
        const std::size_t step = memory == PerfLevel::low ? 2 : 1; // rows 1, 3, 5, 7 on low memory
        ASSERT_EQ(rockets.size(), 8 / step);
        for (std::size_t i = 0; i < rockets.size(); ++i) {
            SCOPED_TRACE(i);
            // On low memory every second rail is skipped, so the rocket with index 3 leaves from
            // rails[6], at offset (37, -60).
            const Rail& rail = rails[i * step];
            auto path = first(rockets[i], Kind::rocketTrajectory);
            EXPECT_DOUBLE_EQ(path->from, rail.rotation + 45);
            EXPECT_EQ(path->fromOffset, rail.offset);
            // The delay counts the rockets fired, not the rails. A thinned salvo therefore closes
            // up: its last rocket leaves at 0.15 s, against 0.35 s for the full eight.
            const double t0 = 0.05 * static_cast<double>(i);
            EXPECT_DOUBLE_EQ(path->t0, t0);
            auto smoke = first(rockets[i], Kind::emitter);
            // The smoke starts only after 40 percent of the flight and ends at the landing. For
            // the first rocket that is from 0.6 to 1.5 s.
            EXPECT_DOUBLE_EQ(smoke->t0, t0 + 0.4 * flight);
            EXPECT_DOUBLE_EQ(smoke->t1, t0 + flight);
            // Unlike the launcher's, this rotation starts from the bare tower centre, without the
            // rail offset.
            EXPECT_EQ(first(rockets[i], Kind::rotateOnTrajectory)->fromV, px(tower->getCenterPosition()));
        }
        // every rocket bursts where it came down and is heard
        const auto heard = sounds("rocket_hit");
        // The wait of 2 s lies between two limits. The last of eight rockets lands at 0.35 + 1.5 =
        // 1.85 s, and the first burst, begun at 1.5 s, ends near 2.77 s, so the bursts are all
        // live together.
        advance(flight + 0.5);
        EXPECT_EQ(sounds("rocket_hit") - heard, rockets.size());
        auto bursts = showing(effectsSince(mark), kSmallExplosion);
        ASSERT_EQ(bursts.size(), rockets.size());
        for (const auto& b : bursts) {
            // Start and end of the hold are the same point, so the burst stays on the ground where
            // the rocket fell and does not follow the troop, as the launcher's burst does.
            auto hold = first(b, Kind::position);
            ASSERT_TRUE(hold);
            EXPECT_EQ(hold->fromV, spriteOf(b)->center);
            EXPECT_EQ(hold->toV, spriteOf(b)->center);
            EXPECT_DOUBLE_EQ(hold->t1, 38.0 / 30);
            // the landing point: near the troop's effect point
            const Vec2 aim = spriteOf(b)->center - (px(target->getCenterPosition()) + target->getEffectsOffset());
            EXPECT_LE(std::abs(aim.x), 37.5);
            EXPECT_LE(std::abs(aim.y), 37.5);
        }
        tower->removeSelf();
        sim.world.flush();
    }
}

// This tower uses the plain trajectory with absolute end points, so the tower and troop centres
// are subtracted before the scatter is checked.
TEST_F(rocket_salvoTest, TheMultiRocketSalvoFallsAroundTheTargetAndScorchesTheGround) {
    auto tower = build("multi_rocket");
    auto target = troop({18, 10});
    const auto mark = sim.effects.mark();
    const auto journalMark = sim.journal.mark();
    logicOf(tower).spawn(1.1, target);
    auto rockets = showing(effectsSince(mark), kMultiRocket);
    ASSERT_EQ(rockets.size(), 4u);
    for (const auto& r : rockets) {
        auto path = first(r, Kind::trajectory);
        ASSERT_TRUE(path);
        EXPECT_DOUBLE_EQ(path->from, -600);
        EXPECT_EQ(path->fromObject.lock(), tower->getContainer());
        EXPECT_EQ(path->toObject.lock(), target->getContainer());
        const Vec2 launch = path->fromV - px(tower->getCenterPosition());
        // The launch point is scattered as well, around (24, -100) from the tower centre in a box
        // of 75 by 25 pixels. The aim below scatters over 150 by 30.
        const Vec2 spread = launch - Vec2(24, -100);
        EXPECT_LE(std::abs(spread.x), 37.5);
        EXPECT_LE(std::abs(spread.y), 12.5);
        // around the target's own position, without its effect offset
        const Vec2 aim = path->toV - px(target->getCenterPosition());
        EXPECT_LE(std::abs(aim.x), 75);
        EXPECT_LE(std::abs(aim.y), 15);
        EXPECT_TRUE(near(first(r, Kind::rotateOnTrajectory)->fromV, path->fromV));
    }
    advance(1.6);
    // All four landings are heard, where the launcher sounds only its first.
    EXPECT_EQ(sounds("rocket_hit"), 4u);
    const auto made = effectsSince(mark);
    std::size_t decals = 0, flashes = 0, bursts = 0;
    for (const auto& gs : made) {
        auto s = spriteOf(gs);
        // Searching backwards from position 0 makes this a prefix test, which accepts any variant
        // of the decal picture.
        if (s->picture.rfind("GarbageDecals", 0) == 0) {
            ++decals;
            EXPECT_EQ(s->layer, GameLogic::ZLayers().ground);
            // Halfway through its 4 s life the decal is still fully opaque, so any fading has to
            // come later.
            EXPECT_DOUBLE_EQ(*gs->alphaAt(gs->createdAt + 2), 1);
            EXPECT_DOUBLE_EQ(gs->endTime().value() - gs->createdAt, 4);
        } else if (s->picture == "expl_splash.png") {
            ++flashes;
            EXPECT_DOUBLE_EQ(s->scale, 2);
            EXPECT_NE(s->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0);
        } else if (s->picture.rfind("multirocket_expl_", 0) == 0) {
            ++bursts;
            // A burst lasts 57 / 30 = 1.9 s. No rocket lands before 1.1 s, so none of the four can
            // have ended at 1.6 s.
            EXPECT_DOUBLE_EQ(first(gs, Kind::position)->t1, 57.0 / 30);
        }
    }
    // the flashes are short: only the last one still shows
    EXPECT_EQ(decals, 4u);
    EXPECT_EQ(flashes, 1u);
    EXPECT_EQ(bursts, 4u);
    // The list of effects no longer holds the flashes that have ended, so their full number is
    // read from the journal of created sprites.
    EXPECT_EQ(countSince(journalMark, "tools_createSprite(\"expl_splash.png\""), 4u);
}

// The anti-aircraft tower and the launcher use one smoke template by name, and whoever fires first
// creates it. The order of the spawn calls below is therefore what decides the expected fade-in,
// not the order of building.
TEST_F(rocket_salvoTest, WhicheverKindFiresFirstFixesTheSharedSmoke) {
    auto target = troop({18, 10});
    auto antiAir = build("anti_aircraft_tower", {10, 10});
    auto launcher = build("rocket_launcher", {20, 10});
    logicOf(antiAir).spawn(1, target);
    logicOf(launcher).spawn(1, target);
    logicOf(build("multi_rocket", {10, 20})).spawn(1, target);
    EXPECT_EQ(sim.journal.count("createGameSpriteTemplate(\"rocket_smoke_trails\""), 1u);
    auto shared = sim.effects.templateNamed("rocket_smoke_trails");
    ASSERT_TRUE(shared);
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(shared->affectorList.size(), 5u);
    EXPECT_DOUBLE_EQ(shared->affectorList[2]->t0, 0); // the anti-aircraft tower's fade-in
    EXPECT_DOUBLE_EQ(shared->affectorList[2]->t1, 0.1);
    // The shared trail takes pictures 01 to 09, while the multi-rocket tower's own template takes
    // 00 to 08.
    EXPECT_EQ(shared->materials.front(), "white_smoke_01.png");
    EXPECT_EQ(shared->materials.back(), "white_smoke_09.png");
    auto multi = sim.effects.templateNamed("multirocket_smoke_trails");
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->materials.front(), "white_smoke_00.png");
    EXPECT_EQ(multi->materials.back(), "white_smoke_08.png");
    EXPECT_EQ(multi->affectorList[4]->values.back(), Vec2(1.5, 1.5));
}

// The counterpart of the test above. It needs a simulation in which the template does not exist
// yet, so nothing else may fire before the launcher.
TEST_F(rocket_salvoTest, TheLauncherFirstGivesTheSharedSmokeItsLaterFadeIn) {
    logicOf(build("rocket_launcher")).spawn(1, troop({18, 10}));
    auto shared = sim.effects.templateNamed("rocket_smoke_trails");
    ASSERT_TRUE(shared);
    EXPECT_DOUBLE_EQ(shared->affectorList[2]->t0, 0.1);
    EXPECT_DOUBLE_EQ(shared->affectorList[2]->t1, 0.2);
}

TEST_F(rocket_salvoTest, TheMultiRocketShowsItsDeadZoneInsideItsRange) {
    const int bt = Building::btMultiRocket;
    // Distances in this table are five to a cell: 50 gives the range of 10 cells and 15 the dead
    // zone of 3. Level 2 has 0 there, which means no dead zone.
    sim.gameState.towerTable.figures(bt, 1) = {10, 5, 50, 15, 5, 0}; // range 10 cells, dead zone 3
    sim.gameState.towerTable.figures(bt, 2) = {10, 5, 50, 0, 5, 0};
    auto tower = build("multi_rocket");
    tower->establishHere();
    sim.world.tap(sim.world.find(tower.get()));
    auto dead = sim.sprites.live("tower_dead_range.png");
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(sim.sprites.live("tower_range.png").size(), 1u);
    Vec2 v = px({3, 0}) - px({0, 0});
    const Vec2 cell = sim.grid.getCellSizes();
    // A cell is not equally wide and high on the map. Stretching y by the ratio of the two undoes
    // this before the length is taken as the circle's size.
    v.y *= cell.x / cell.y;
    auto circle = dead.front();
    EXPECT_EQ(circle->center, px(tower->getCenterPosition()));
    EXPECT_EQ(circle->layer, GameLogic::ZLayers().up + 1);
    EXPECT_NE(circle->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, 0);
    auto grow = sim.effects.live(circle);
    ASSERT_EQ(grow.size(), 1u);
    // The circle grows from 70 percent to full size in 0.07 s. Its full scale is the corrected
    // length over 250, so a length of 250 would show the picture at scale 1.
    EXPECT_DOUBLE_EQ(grow.front()->scaleAt(sim.effects.clock() + 0.07)->x, v.length() / 250);
    EXPECT_DOUBLE_EQ(grow.front()->scaleAt(sim.effects.clock())->x, 0.7 * v.length() / 250);
    EXPECT_DOUBLE_EQ(*grow.front()->alphaAt(sim.effects.clock() + 0.07), 0.6);
    sim.world.tap(nullptr);
    EXPECT_TRUE(sim.sprites.live("tower_dead_range.png").empty());

    // without a dead zone, the range circle alone; in battle neither
    recordOf(tower)->level = 2;
    // The host's record and the tower are both moved to level 2, whose dead zone is 0.
    tower->setLevel(2);
    sim.world.tap(sim.world.find(tower.get()));
    EXPECT_TRUE(sim.sprites.live("tower_dead_range.png").empty());
    EXPECT_EQ(sim.sprites.live("tower_range.png").size(), 1u);
    sim.world.tap(nullptr);
    tower->setLevel(1);
    // The range circle showed at both levels outside battle, so its absence now comes from the
    // battle alone.
    sim.state.inBattle = true;
    sim.world.tap(sim.world.find(tower.get()));
    EXPECT_TRUE(sim.sprites.live("tower_dead_range.png").empty());
    EXPECT_TRUE(sim.sprites.live("tower_range.png").empty());
}

} // namespace
