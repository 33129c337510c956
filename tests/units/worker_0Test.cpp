// The worker drones: four troops of no side that roam the own base, shine their work ray on what they
// visit for 3 s and move on, untouched by any damage.

#include <gtest/gtest.h>

#include "units/UnitsFixture.h"
#include "units/civilians/worker_0.h"
#include "units/civilians/worker_1.h"
#include "units/civilians/worker_2.h"
#include "units/civilians/worker_3.h"

using namespace starbase;

namespace {

constexpr const char* kRay = "work_dron_0_laser_000%02d.png";
constexpr const char* kLight = "work_dron_0_hit_000%02d.png";

class worker_0Test : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        sim.state.mode = DoruVizu::modeOwn;
        ObjectManager::registerClass("civilian_0", base_army::classRow<worker_0::Unit>());
        ObjectManager::registerClass("civilian_1", base_army::classRow<worker_1::Unit>());
        ObjectManager::registerClass("civilian_2", base_army::classRow<worker_2::Unit>());
        ObjectManager::registerClass("civilian_3", base_army::classRow<worker_3::Unit>());
    }
    // As the scene start makes them: level 1, then deployed.
    std::shared_ptr<BaseArmy> worker(const std::string& typeName, Vec2 cell) {
        auto container = sim.world.createGameObject(typeName);
        auto w = std::dynamic_pointer_cast<BaseArmy>(container->getScriptObj());
        w->setLevel(1);
        w->deploy(cell);
        return w;
    }
};

TEST_F(worker_0Test, AWorkerFliesToAnObjectShinesItsRayForThreeSecondsAndMovesOn) {
    place("academy", {6, 0});
    auto w = worker("civilian_2", {0, 0});
    EXPECT_TRUE(sim.journal.contains("Path.gotoTarget(\"civilian_2\", \"academy\")"));
    // it hovers 40 px up, bobbing 5 px
    auto hover = sim.effects.live(picture(w));
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_TRUE(hover.front()->has(sim::SimAffector::Kind::floating));

    ASSERT_TRUE(runUntil([&] { return !sim.sprites.live(kRay).empty(); }, 10, 0.05));
    EXPECT_EQ(sim.sprites.live(kLight).size(), 1u) << "every worker draws the first one's ray and light";
    auto ray = sim.effects.live(sim.sprites.live(kRay).front());
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_TRUE(ray.front()->has(sim::SimAffector::Kind::stretchSprites));
    EXPECT_EQ(ray.front()->endTime(), ray.front()->createdAt + 3);
    // the academy's centre lies below the worker on the screen: the ray is one layer behind it
    EXPECT_EQ(sim.sprites.live(kRay).front()->layer, w->getZ() - 1);

    const auto mark = sim.journal.mark();
    EXPECT_FALSE(runUntil([&] { return countSince(mark, "Path.gotoTarget(\"civilian_2\"") > 0; }, 2.9, 0.05));
    EXPECT_TRUE(runUntil([&] { return countSince(mark, "Path.gotoTarget(\"civilian_2\"") > 0; }, 0.2, 0.05));
    EXPECT_FALSE(ray.front()->live()) << "the ray ends by itself";
    EXPECT_EQ(countSince(mark, "GameSound_"), 0u) << "workers make no sound";
}

TEST_F(worker_0Test, NothingHarmsAWorkerAndItIsNoEnemy) {
    auto w = worker("civilian_0", {0, 0});
    EXPECT_FALSE(w->isEnemy());
    w->receiveDamage(1000);
    EXPECT_TRUE(w->isAlive());
    EXPECT_DOUBLE_EQ(w->getHealth(), 100);
    sim.frames(20, 0.05);
    EXPECT_FALSE(w->getTarget()) << "nothing to visit: it stays where it is";
}

TEST_F(worker_0Test, ARemovedWorkerTakesItsHoverWithIt) {
    place("academy", {6, 0});
    auto w = worker("civilian_1", {0, 0});
    auto body = picture(w);
    ASSERT_EQ(sim.effects.live(body).size(), 1u);
    w->removeSelf();
    sim.frame(0.05);
    EXPECT_TRUE(sim.effects.live(body).empty());
    EXPECT_TRUE(sim.effects.reachingGone().empty());
}

} // namespace
