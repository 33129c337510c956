// What each troop type's first attack makes: its shots' pictures, how many, on which layer beside the troop
// and how long after the attack each shows, by memory level (where the type makes more or fewer shots) and
// by the draw that picks a salvo's size.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "units/UnitsFixture.h"
#include "units/army/space_marine.h"

using namespace starbase;

namespace {

constexpr double kDt = 0.01;

struct Shot {
    std::string picture;
    int layer = 0;      // beside the troop's
    double delay = 0;   // seconds from the attack's start until it shows
    bool operator==(const Shot& o) const {
        return picture == o.picture && layer == o.layer && std::abs(delay - o.delay) < 1e-9;
    }
};

std::ostream& operator<<(std::ostream& o, const Shot& s) {
    return o << "{\"" << s.picture << "\", " << s.layer << ", " << s.delay << "}";
}

struct Row {
    int unitType = 0;
    PerfLevel::Level mem = PerfLevel::high;
    bool above = false;    // the troop stands above its target on the screen
    unsigned seed = 1;     // of the draws
    std::vector<Shot> shots;
};

void PrintTo(const Row& r, std::ostream* o) {
    *o << "unit type " << r.unitType << ", memory level " << static_cast<int>(r.mem) << (r.above ? ", above" : ", below")
       << ", seed " << r.seed;
}

class army_shotsTest : public UnitsTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        realClass<SpaceMarine>();
    }

    // The game sprites the troop's first attack made, in the order made. The troop stands left of a
    // headquarters, below it on the screen or above it, and attacks it, or, for the emitter, a marine
    // standing there.
    std::vector<Shot> firstAttack(int unitType, bool above) {
        place("headquarters", {20, 20}); // its middle at (22, 22)
        if (unitType == units::utProtoplasmemitter) spawned(units::utMarine, above ? Vec2(26, 25) : Vec2(17, 18));
        auto mark = sim.effects.mark(); // a troop in range attacks as it lands
        auto t = spawned(unitType, above ? Vec2(12, 12) : Vec2(30, 30));
        if (!t) return {};
        const std::string started = "unitAttack(" + std::to_string(*t->getUID()) + ")";
        for (int i = 0; i < 3000 && !sim.journal.count(started); ++i) {
            mark = sim.effects.mark();
            sim.frame(kDt);
        }
        std::vector<Shot> shots;
        for (const auto& gs : sim.effects.live()) {
            auto s = std::dynamic_pointer_cast<sim::SimSprite>(gs->sprite);
            if (gs->address < mark || !s) continue;
            double shows = 0;
            for (const auto& v : gs->of(sim::SimAffector::Kind::visible))
                if (v->flag) shows = v->t0;
            shots.push_back({s->picture, s->layer - t->getZ(), shows});
        }
        return shots;
    }
};

constexpr PerfLevel::Level kHigh = PerfLevel::high, kMed = PerfLevel::med, kLow = PerfLevel::low;
constexpr const char* kRocket = "lrobot_rckt_000%02d.png";
constexpr const char* kHeavyBullet = "heavyrobot_fx_bullet_000%02d.png";
constexpr const char* kEmitterRay = "protoplasmemmiter_fx_laser_000%02d.png";
constexpr const char* kGrenade = "rocket_fx_000%02d.png";

const Row kRows[] = {
    {units::utMarine, kHigh, false, 1, {{"spacemarine_bullet_2.png", 0, 0}}},
    {units::utMarine, kLow, false, 1, {}}, // no trace on a device short of memory
    {units::utGrenadier, kHigh, false, 1, {{kGrenade, 0, 0}, {kGrenade, 0, 0.1}}},
    {units::utGrenadier, kMed, false, 1, {{kGrenade, 0, 0}}},
    {units::utRider, kHigh, false, 1, {{"rider_fx_laser_000%02d.png", 0, 0}, {"raider_fx_hit_000%02d.png", 0, 0}}},
    {units::utLightRobot, kHigh, false, 1,
     {{"lightrobot_fx_bullet_7.png", -1, 0.075}, {"lightrobot_fx_bullet_7.png", -1, 0.06},
      {"lightrobot_fx_bullet_3.png", -1, 0.03}, {"lightrobot_fx_bullet_6.png", -1, 0.09}}},
    {units::utLightRobot, kMed, false, 1,
     {{"lightrobot_fx_bullet_7.png", -1, 0.075}, {"lightrobot_fx_bullet_7.png", -1, 0.06},
      {"lightrobot_fx_bullet_3.png", -1, 0.03}, {"lightrobot_fx_bullet_6.png", -1, 0.09}}},
    {units::utLightRobot, kLow, false, 1, {{"lightrobot_fx_bullet_7.png", -1, 0.075}}},
    {units::utRoboMine, kLow, false, 1, {{"expl_average_2_000%02d.png", 1, 0}}},
    {units::utHelicopter, kLow, false, 1, {{kRocket, -1, 0}, {kRocket, -1, 0.1}, {kRocket, -1, 0.2}}},
    // two, and one or two more: the draw of seed 1 gives one more, that of seed 3 two
    {units::utBuggy, kHigh, false, 1, {{kRocket, -1, 0}, {kRocket, -1, 0.1}, {kRocket, -1, 0.2}}},
    {units::utBuggy, kHigh, false, 3, {{kRocket, -1, 0}, {kRocket, -1, 0.1}, {kRocket, -1, 0.2}, {kRocket, -1, 0.3}}},
    // the ray goes over the emitter towards a marine lower on the screen, under it towards one higher up;
    // the aura over the marine
    {units::utProtoplasmemitter, kHigh, false, 1, {{kEmitterRay, 1, 0}, {"Aura_000%02d.png", 41, 0}}},
    {units::utProtoplasmemitter, kHigh, true, 1, {{kEmitterRay, 1, 0}, {"Aura_000%02d.png", -39, 0}}},
    // over the ship and its target
    {units::utBattleCruiser, kHigh, false, 1,
     {{"battlecruiser_fx_laser_000%02d.png", 1, 0}, {"battlecruiser_fx_hit_000%02d.png", 1, 0}}},
    {units::utBattleCruiser, kHigh, true, 1,
     {{"battlecruiser_fx_laser_000%02d.png", 111, 0}, {"battlecruiser_fx_hit_000%02d.png", 111, 0}}},
    // in front of the robot towards a target lower on the screen, behind it towards one higher up; the
    // second arm half an attack later
    {units::utHeavyRobot, kHigh, false, 1, {{kHeavyBullet, -1, 0}, {kHeavyBullet, -1, 1.25}}},
    {units::utHeavyRobot, kHigh, true, 1, {{kHeavyBullet, 1, 0}, {kHeavyBullet, 1, 1.25}}},
};

TEST_P(army_shotsTest, TheFirstAttackMakesTheTypesShots) {
    const Row& r = GetParam();
    sim.state.memLevel = r.mem;
    game().random().seed(r.seed);
    const auto shots = firstAttack(r.unitType, r.above);
    EXPECT_EQ(shots, r.shots) << sim.gameState.unitTable.getUnitTypeName(r.unitType);
}

INSTANTIATE_TEST_SUITE_P(EachType, army_shotsTest, ::testing::ValuesIn(kRows));

} // namespace
