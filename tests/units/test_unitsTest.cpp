// The debug test units: points that drift down the map, start again at the top, are drawn only in the
// host's 2D debug pass and stand in the unit list while they live.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/SimDebugDraw.h"
#include "units/UnitsFixture.h"
#include "units/test_units.h"

using namespace starbase;

namespace {

class test_unitsTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        sim.state.mode = DoruVizu::modeDeveloper; // the editor makes them; in a battle nothing would move them
        ObjectManager::registerClass("test_ground_unit", ObjectManager::classRow<TestGroundUnit>());
        ObjectManager::registerClass("test_flying_unit", ObjectManager::classRow<TestFlyingUnit>());
    }
    std::shared_ptr<TestUnit> unit(const std::string& typeName) {
        auto container = sim.world.createGameObject(typeName);
        return std::dynamic_pointer_cast<TestUnit>(container->getScriptObj());
    }
    static bool onTopRow(Vec2 cell) {
        return cell.y == 0 && cell.x == std::floor(cell.x) && cell.x >= 0 && cell.x <= 29;
    }
};

TEST_F(test_unitsTest, AUnitStartsOnTheTopRowDriftsDownAndStartsAgainBelowTheMap) {
    auto u = unit("test_ground_unit");
    ASSERT_TRUE(u);
    const Vec2 start = u->getPosition();
    EXPECT_TRUE(onTopRow(start));
    EXPECT_TRUE(u->isAlive());
    sim.frame(1);
    const double speed = u->getPosition().y;
    EXPECT_GE(speed, 2);
    EXPECT_LT(speed, 7);
    EXPECT_EQ(u->getPosition().x, start.x);

    // at y 30 it is still on the map; beyond it is not alive and starts again at the next update
    u->setPosition({start.x, 30});
    EXPECT_TRUE(u->isAlive());
    u->setPosition({start.x, 30.5});
    EXPECT_FALSE(u->isAlive());
    sim.frame(0.1);
    EXPECT_TRUE(onTopRow(u->getPosition()));
    sim.frame(1);
    EXPECT_DOUBLE_EQ(u->getPosition().y, speed) << "with the same speed";
}

TEST_F(test_unitsTest, TheDebugPassDrawsLiveUnitsRedOnTheGroundBlueInTheAirLargerAfterAHit) {
    auto ground = unit("test_ground_unit");
    auto flying = unit("test_flying_unit");
    sim.frame(0.01);
    ASSERT_EQ(sim.debugDraw.points.size(), 2u);
    const auto& red = sim.debugDraw.points[0];
    EXPECT_EQ(red.colour, (sim::SimDebugDraw::Colour{1, 0, 0, 0.5}));
    EXPECT_EQ(red.size, 10);
    EXPECT_EQ(red.px, px(ground->getPosition()));
    EXPECT_EQ(sim.debugDraw.points[1].colour, (sim::SimDebugDraw::Colour{0, 0, 1, 0.5}));
    EXPECT_TRUE(sim.journal.inOrder({"debugDraw_setColor(1, 0, 0, 0.5)", "debugDraw_setPointSize(10)",
                                     "debugDraw_drawPoint2D("}));

    // a hit shows once as a larger point; a hit of its 40 points is not drawn and it starts again
    ground->applyDamage(10);
    sim.frame(0.01);
    EXPECT_EQ(sim.debugDraw.points[0].size, 20);
    sim.frame(0.01);
    EXPECT_EQ(sim.debugDraw.points[0].size, 10);
    ground->applyDamage(30);
    EXPECT_FALSE(ground->isAlive());
    sim.frame(0.01); // the update starts it again before the pass
    EXPECT_TRUE(onTopRow(ground->getPosition()));
    ground->applyDamage(39.5);
    EXPECT_TRUE(ground->isAlive()) << "with 40 points again";
}

TEST_F(test_unitsTest, TestUnitsStandInTheUnitListUntilDestroyedAndIgnoreItsNotices) {
    auto u = unit("test_flying_unit");
    EXPECT_TRUE(units::hasUnits());
    auto hq = place("headquarters", {20, 20});
    destroyBuilding(hq);
    for (const auto& listed : units::getUnits())
        if (listed) listed->pause();
    u->removeSelf();
    sim.frame(0.01);
    EXPECT_FALSE(units::hasUnits());
    EXPECT_TRUE(sim.journal.contains("unregEvent(\"test_flying_unit\", 21)"));
    sim.frame(0.01);
    EXPECT_TRUE(sim.debugDraw.points.empty());

    // the clearing of the list removes them as it removes units
    unit("test_ground_unit");
    auto w = troop({5, 5});
    units::clearUnits();
    sim.frame(0.01);
    EXPECT_FALSE(units::hasUnits());
    EXPECT_EQ(sim.world.count("test_ground_unit"), 0u);
    EXPECT_EQ(sim.world.count(kTroop), 0u);
}

} // namespace
