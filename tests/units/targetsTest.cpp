#include <gtest/gtest.h>

#include <numbers>

#include "core/camera_shaker.h"
#include "sim/Journal.h"
#include "sim/SimGrid.h"
#include "sim/SimWorld.h"
#include "support/BuildingStandIns.h"
#include "support/CoreFixture.h"
#include "support/UnitStandIns.h"
#include "units/targets.h"

using namespace starbase;

namespace {

class targetsTest : public CoreTest {
protected:
    // The rows must stand before an object is created by name. Marine and grenadier share one
    // class, so only the type name can tell them apart in the closest-unit tests.
    void SetUp() override {
        registerRow<stand_in::BigBuilding>("academy");
        registerRow<stand_in::Troop>("space_marine", false);
        registerRow<stand_in::Troop>("grenadier", false);
        registerRow<stand_in::Drone>("dron", false);
    }
    std::shared_ptr<stand_in::Troop> troop(Vec2 cell, const std::string& type = "space_marine") {
        return create<stand_in::Troop>(type, cell);
    }
};

TEST_F(targetsTest, TargetBuildingAimsAtTheCentreAndHandsTheDamageOn) {
    auto building = create<stand_in::BigBuilding>("academy", {10, 10}); // centre (11.5, 11.5)
    TargetBuilding target(building, Vec2(0.5, 0));
    // The offset is added to the centre: 11.5 + 0.5 = 12.
    EXPECT_EQ(target.getPosition(), Vec2(12, 11.5));
    EXPECT_DOUBLE_EQ(*target.getAngle(Vec2(1.5, 11.5)), 0.0);
    // The angle is taken to the centre without the offset: from (11.5, 21.5) it points straight
    // along -y, which is exactly -pi/2. Towards (12, 11.5) it would be slightly off that. The
    // effect point below leaves the offset out too.
    EXPECT_DOUBLE_EQ(*target.getAngle(Vec2(11.5, 21.5)), -std::numbers::pi / 2);
    EXPECT_EQ(target.getCenterPositionForEffects(), px({11.5, 11.5}));
    EXPECT_EQ(target.getTarget(), building);
    EXPECT_TRUE(target.isTarget(building.get()));
    target.applyDamage(30);
    EXPECT_TRUE(sim.journal.containsLog("academy receiveDamage 30"));

    // the building leaves the map while the shot flies: the shot still lands where it stood
    building->removeSelf();
    sim.world.flush();
    // The test's own pointer is dropped as well, so that it cannot keep the building alive for the
    // target.
    building.reset();
    EXPECT_TRUE(target.hasTarget());
    EXPECT_EQ(target.getPosition(), Vec2(12, 11.5));
    EXPECT_EQ(target.getTarget(), nullptr);
    target.applyDamage(30);
    EXPECT_EQ(logCount("academy receiveDamage 30"), 1u);
}

TEST_F(targetsTest, TargetUnitKeepsWhereADeadUnitStood) {
    auto unit = troop({4, 6});
    TargetUnit target(unit);
    EXPECT_TRUE(target.hasTarget());
    EXPECT_EQ(target.getPosition(), Vec2(4, 6));
    EXPECT_EQ(target.getCenterPositionForEffects(), px({4, 6}));
    EXPECT_DOUBLE_EQ(*target.getAngle(Vec2(0, 6)), 0.0);
    target.applyDamage(12);
    EXPECT_TRUE(sim.journal.containsLog("space_marine receiveDamage 12"));

    // The unit moves and dies with no update in between, yet the point expected below is (5, 6)
    // and not the (4, 6) at which the target was made.
    unit->setPosition({5, 6});
    unit->alive = false;
    EXPECT_FALSE(target.hasTarget());
    // With the unit dead the angle is an empty optional, so a caller has to test it before using
    // it.
    EXPECT_FALSE(target.getAngle(Vec2(0, 0)).has_value());
    target.applyDamage(12);
    EXPECT_EQ(logCount("space_marine receiveDamage 12"), 1u);
    target.updateTarget();
    EXPECT_EQ(target.getPosition(), Vec2(5, 6)) << "the last centre it saw";
    EXPECT_EQ(target.getTarget(), nullptr);
}

TEST_F(targetsTest, TargetUnitKeepsItsPointsWhenItsUnitIsTakenOffTheMapWhileHeld) {
    auto unit = troop({4, 6});
    TargetUnit target(unit);
    unit->setPosition({5, 7});
    // This update takes in the new cell while the unit is still on the map; the one after the
    // removal must not overwrite it.
    target.updateTarget();
    const Vec2 effects = target.getCenterPositionForEffects();
    EXPECT_EQ(effects, game().host.grid->cellToPos({5, 7}));

    unit->removeSelf();
    sim.world.flush(); // destroyed, and still held here
    target.updateTarget();
    EXPECT_FALSE(target.hasTarget());
    EXPECT_EQ(target.getPosition(), Vec2(5, 7));
    EXPECT_EQ(target.getCenterPositionForEffects(), effects);
}

TEST_F(targetsTest, ClosestUnitOutsideTheDeadZone) {
    TargetClosestUnitWithType target({"space_marine"});
    target.setDeadZone(2);
    // With a dead zone of 2 and a range of 10 both ends count as inside: 2 and 10 are accepted, 1
    // and 10.5 refused.
    const std::pair<Vec2, bool> cases[] = {{{1, 0}, false}, {{2, 0}, true}, {{10, 0}, true}, {{10.5, 0}, false}};
    for (const auto& [cell, accepted] : cases) {
        auto unit = troop(cell);
        EXPECT_EQ(target.canAttackUnit({0, 0}, 10, unit), accepted) << cell.toString();
        unit->removeSelf();
        sim.world.flush();
    }
    // At distance 3 the grenadier is within both limits, so only its type can refuse it.
    EXPECT_FALSE(target.canAttackUnit({0, 0}, 10, troop({3, 0}, "grenadier"))) << "not one of its types";
    // Testing a unit with canAttackUnit does not make it the target, so there is no id to give and
    // the call throws.
    EXPECT_THROW(target.getUID(), ScriptError);
}

TEST_F(targetsTest, ClosestUnitPicksTheEarlierOfEqualsAndHoldsItsTarget) {
    TargetClosestUnitWithType target({"space_marine", "grenadier"});
    create("dron", {0, 3}); // no enemy
    auto first = troop({0, 5});
    // Both candidates are 5 away; the one created first wins the tie.
    auto second = troop({5, 0}, "grenadier");
    first->setUnitID(41);
    target.updateTarget({0, 0}, 10);
    EXPECT_EQ(target.getTarget(), first);
    EXPECT_EQ(target.getUID(), 41);
    EXPECT_EQ(target.getPosition(), Vec2(0, 5));
    EXPECT_EQ(target.getCenterPositionForEffects(), px({0, 5}));

    // It is about 1.4 away against 5 for the held unit, which shows that an update does not look
    // for a better one while the held unit is valid.
    auto nearer = troop({1, 1});
    target.updateTarget({0, 0}, 10);
    EXPECT_EQ(target.getTarget(), first) << "a held unit in range stays the target";

    first->alive = false;
    target.updateTarget({0, 0}, 10);
    EXPECT_EQ(target.getTarget(), nearer);
    // About 28 cells away is beyond the range of 10, which leaves the grenadier at 5.
    nearer->setPosition({20, 20});
    target.updateTarget({0, 0}, 10);
    EXPECT_EQ(target.getTarget(), second) << "out of range: let go, and the next is picked";
}

TEST_F(targetsTest, PointTarget) {
    Target target;
    target.setPos({3, 4});
    EXPECT_DOUBLE_EQ(*target.getAngle({3, 0}), std::numbers::pi / 2);
    EXPECT_EQ(target.getCenterPositionForEffects(), px({3, 4}));
    EXPECT_TRUE(target.hasTarget());
    // A plain point counts as a target although no object stands behind it, so hasTarget does not
    // promise that getTarget gives one.
    EXPECT_EQ(target.getTarget(), nullptr);
    target.applyDamage(10); // nothing to hit
}

TEST_F(targetsTest, CameraShakeSetsUpOnceAndPassesTheNumbers) {
    camera_shaker::shake(1, 1.0 / 30, 2.5, 0.75);
    // Only the third number differs from the first call, which lets the journal tell the two
    // starts apart while the set-up is logged once.
    camera_shaker::shake(1, 1.0 / 30, 5, 0.75);
    EXPECT_EQ(sim.journal.count("shaker_init"), 1u);
    EXPECT_TRUE(sim.journal.inOrder({"shaker_init", "shaker_start(1, 0.033333333333333, 2.5, 0.75)",
                                     "shaker_start(1, 0.033333333333333, 5, 0.75)"}));
}

} // namespace
