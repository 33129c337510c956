#include <gtest/gtest.h>

#include "core/anims.h"
#include "sim/SimGrid.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/CoreFixture.h"
#include "support/UnitStandIns.h"
#include "units/bullets.h"
#include "units/targets.h"

using namespace starbase;

namespace {

class bulletsTest : public CoreTest {
protected:
    void SetUp() override {
        registerRow<stand_in::BigBuilding>("academy");
        rocket.frameStorageMask = "rocket_%02d.png";
        explosion.frameStorageMask = "rocket_expl_%02d.png";
        // Ten frames at 10 fps make an explosion of one second; the rocket tests' last steps are
        // sized to that.
        explosion.numFrames = 10;
        explosion.fps = 10;
        explosion.additive = true;
        rocket.addAllDepends();
        explosion.addAllDepends();
    }
    anims::AnimationCfg rocket;
    anims::AnimationCfg explosion;
};

// Lives for a given number of updates and logs its calls, so a test can read the order in which
// the list treats its bullets. With a life of 1 it is dead after its first update.
class Counted : public bullets::BaseBullet {
public:
    Counted(std::string n, int life) : name(std::move(n)), left(life) {}
    void update(double) override {
        --left;
        print(name + " update");
    }
    bool isAlive() override { return left > 0; }
    void destroy() override { print(name + " destroy"); }
    std::string name;
    int left;
};

// Two neighbours die in the same pass. A loop that erased "a" and then stepped on would miss "b";
// the log also shows each dead bullet destroyed before the next one is updated.
TEST_F(bulletsTest, UpdateBulletsDropsTheDeadWithoutSkipping) {
    bullets::BulletList list;
    bullets::addBullet(list, std::make_shared<Counted>("a", 1));
    bullets::addBullet(list, std::make_shared<Counted>("b", 1));
    bullets::addBullet(list, std::make_shared<Counted>("c", 2));
    bullets::updateBullets(list, 0.1);
    EXPECT_EQ(logsSince(0), (std::vector<std::string>{"a update", "a destroy", "b update", "b destroy", "c update"}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(bullets::hasBullets(list));
    bullets::destroyBullets(list);
    EXPECT_FALSE(bullets::hasBullets(list));
    EXPECT_EQ(logsSince(0).back(), "c destroy");
}

TEST_F(bulletsTest, RocketFliesLandsOnceAndExplodes) {
    auto target = create<stand_in::BigBuilding>("academy", {10, 10}); // centre (11.5, 11.5)
    // It is hit with a splash argument of 2.0 although its centre is 4 cells from the impact, so
    // the reach is not a plain distance between centres.
    auto near = create<stand_in::BigBuilding>("academy", {14, 10});   // centre 4 cells away, radius 2
    auto far = create<stand_in::BigBuilding>("academy", {30, 30});
    bullets::ShotConfig shot{5, &rocket, &explosion};
    bullets::BulletList list;
    auto r = std::make_shared<bullets::Rocket>(shot, std::make_shared<TargetBuilding>(target), Vec2(1.5, 11.5), 40, 2.0);
    bullets::addBullet(list, r);
    // Both sprites exist from the launch on; the explosion waits hidden, which is why it can be
    // held here before the landing.
    auto sprites = sim.sprites.live("rocket_%02d.png");
    auto blasts = sim.sprites.live("rocket_expl_%02d.png");
    ASSERT_EQ(sprites.size(), 1u);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FALSE(blasts[0]->visible);
    EXPECT_TRUE(blasts[0]->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);

    // 10 cells at 5 cells per second: two seconds of flight
    bullets::updateBullets(list, 1.0);
    EXPECT_EQ(sprites[0]->center, px({6.5, 11.5})) << "half way";
    EXPECT_EQ(logCount("academy receiveDamage 40"), 0u);
    // 2.25 seconds are now spent and the flight needs 2. The 0.25 left over is not lost but goes
    // into the explosion's animation, as its animTime below shows.
    bullets::updateBullets(list, 1.25);
    EXPECT_EQ(logCount("academy receiveDamage 40"), 2u) << "the target and the building within the splash";
    EXPECT_FALSE(sprites[0]->visible);
    EXPECT_TRUE(blasts[0]->visible);
    EXPECT_EQ(blasts[0]->center, px({11.5, 11.5}));
    EXPECT_DOUBLE_EQ(blasts[0]->animTime, 0.25);

    // The explosion is now at 0.75 of its one second, so the rocket stays in the list although its
    // damage is done.
    bullets::updateBullets(list, 0.5);
    EXPECT_EQ(logCount("academy receiveDamage 40"), 2u) << "it lands once";
    ASSERT_EQ(list.size(), 1u);
    bullets::updateBullets(list, 0.5); // past the explosion's second
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(sim.sprites.live("rocket_%02d.png").empty());
    EXPECT_TRUE(sim.sprites.live("rocket_expl_%02d.png").empty());
    (void)near;
    (void)far;
}

// A bullet whose update ends the whole list, as a battle end clearing the shots would.
class ListEnder : public Counted {
public:
    explicit ListEnder(bullets::BulletList& l) : Counted("ender", 1), list(l) {}
    void update(double dt) override {
        Counted::update(dt);
        // Empties the list from inside updateBullets(), which is still walking it. This bullet has
        // just used up its life of 1, so it is also due for removal as a dead one and must not be
        // destroyed a second time.
        bullets::destroyBullets(list);
    }
    bullets::BulletList& list;
};

TEST_F(bulletsTest, ABulletMayEmptyItsOwnListWhileItUpdates) {
    bullets::BulletList list;
    bullets::addBullet(list, std::make_shared<Counted>("a", 2));
    bullets::addBullet(list, std::make_shared<ListEnder>(list));
    bullets::addBullet(list, std::make_shared<Counted>("c", 2));
    bullets::updateBullets(list, 0.1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(logsSince(0), (std::vector<std::string>{"a update", "ender update", "a destroy", "ender destroy",
                                                      "c destroy"}))
        << "each destroyed once, and the one behind never updated";
}

// The rocket has flown 5 of about 10 cells when the unit steps aside, and 2.5 more when it is
// removed. The last step covers 3.75 cells, enough to reach the last known place.
TEST_F(bulletsTest, ARocketAtAUnitTakenOffTheMapLandsWhereItLastStood) {
    registerRow<stand_in::Troop>("space_marine", false);
    auto unit = create<stand_in::Troop>("space_marine", {11, 6});
    bullets::ShotConfig shot{5, &rocket, &explosion};
    bullets::BulletList list;
    auto target = std::make_shared<TargetUnit>(unit);
    bullets::addBullet(list, std::make_shared<bullets::Rocket>(shot, target, Vec2(1, 6), 40));
    auto blasts = sim.sprites.live("rocket_expl_%02d.png");
    ASSERT_EQ(blasts.size(), 1u);

    bullets::updateBullets(list, 1.0);
    unit->setPosition({11, 7});
    bullets::updateBullets(list, 0.5);
    // Taken before the removal, while the unit's cell is still known to the test.
    const Vec2 lastSeen = game().host.grid->cellToPos({11, 7});
    unit->removeSelf();
    sim.world.flush(); // destroyed, while something still holds it
    bullets::updateBullets(list, 0.75);
    EXPECT_TRUE(blasts[0]->visible);
    EXPECT_EQ(blasts[0]->center, lastSeen);
}

} // namespace
