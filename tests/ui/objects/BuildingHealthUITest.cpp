/*
 * Checks the health bars over damaged troops and buildings. Damage goes in through receiveDamage()
 * for troops and through GameLogic by record uid for buildings, and the bars are then read back
 * from the overlay's container. A troop's bar is green and times out, whereas a building's is red
 * and stays until the health is full or zero. Time moves only by the frames a test runs, so the
 * frame counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "buildings/base_building.h"
#include "game/exports.h"
#include "ui/objects/BuildingHealthUI.h"
#include "ui/objects/BuildingProgressUI.h"
#include "ui/objects/OverlayFixture.h"
#include "uikit/UITools.h"
#include "units/base_army.h"

using namespace starbase;

namespace {

class BuildingHealthUITest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        openAndShow();
    }
    std::vector<sim::SimElementPtr> bars() const { return overlay("BuildingHealthUIContainer"); }
    // The bar's value is a percentage of full health, so 70 means that 30 percent has been lost.
    static double progress(const sim::SimElementPtr& plate) { return sim::asSim(plate->getChild("Bar"))->barPart->progress; }
    static host::Color colour(const sim::SimElementPtr& plate) { return sim::asSim(plate->getChild("Bar"))->barPart->color; }
    // A troop the host puts on the base, as its spawn does.
    std::shared_ptr<BaseArmy> troop(Vec2 cell) {
        auto t = create<BaseArmy>("space_marine");
        t->setLevel(1);
        t->deploy(cell);
        return t;
    }
};

TEST_F(BuildingHealthUITest, ATroopsGreenBarGoesASecondAfterItsLastHit) {
    auto unit = troop({10, 10});
    const double max = unit->getMaxHealth();
    ASSERT_GT(max, 0);
    unit->receiveDamage(max * 0.3);
    ASSERT_EQ(bars().size(), 1u);
    // This one element is kept for the whole test: the second hit has to change it in place, and
    // its valid flag later proves that it was really removed.
    const auto plate = bars().front();
    EXPECT_EQ(colour(plate), UITools::getColor(0, 255, 7));
    EXPECT_EQ(progress(plate), 70);
    EXPECT_EQ(plate->size, Vec2(93, 17));
    EXPECT_EQ(plate->mapPoint({1, 0}), unit->getPosForHud());

    sim.frames(15, 0.05);
    // a second hit where the troop stands now restarts the second and moves the bar there
    unit->setPosition({14, 12});
    // A loss of 30 percent and then 5 percent leaves 65. The bar takes its place from the troop at
    // the moment of the hit, hence the move just before it.
    unit->receiveDamage(max * 0.05);
    EXPECT_EQ(bars().size(), 1u);
    EXPECT_EQ(progress(plate), 65);
    const Vec2 hitAt = unit->getPosForHud();
    EXPECT_EQ(plate->mapPoint({1, 0}), hitAt);
    // it stands still while the troop goes on
    unit->setPosition({20, 20});
    // 15 frames of 0.05 s put the second hit 0.75 s after the first. 19 more make 0.95 s since
    // that hit but 1.70 s since the first, so the bar survives only if the second hit restarted
    // the time. The twentieth frame completes the second and removes it.
    sim.frames(19, 0.05);
    EXPECT_EQ(bars().size(), 1u);
    EXPECT_EQ(plate->mapPoint({1, 0}), hitAt);
    sim.frame(0.05);
    EXPECT_TRUE(bars().empty());
    EXPECT_FALSE(plate->valid);
}

TEST_F(BuildingHealthUITest, ABuildingsRedBarStaysUntilItIsDestroyedOrWhole) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) { r.health = 1000; });
    const int uid = recordOf(hq)->uid;
    GameLogic::inflictDamageToBuildingByUID(uid, 250);
    ASSERT_EQ(bars().size(), 1u);
    EXPECT_EQ(colour(bars().front()), UITools::getColor(255, 0, 0));
    EXPECT_EQ(progress(bars().front()), 75);
    // 1000 - 250 - 180 leaves 570, which has to read as exactly 57 in spite of floating-point
    // rounding.
    GameLogic::inflictDamageToBuildingByUID(uid, 180); // 570 of 1000: a share that does not divide
    EXPECT_EQ(progress(bars().front()), 57);
    // 60 frames of 0.05 s are 3 s, three times as long as a troop's bar lasts.
    sim.frames(60, 0.05); // no time out for buildings
    ASSERT_EQ(bars().size(), 1u);

    // back at full health (the host's repair): the next refresh takes it away
    recordOf(hq)->health = 1000;
    // The health was written straight into the record, so a hit of 0 is used to run the refresh
    // without changing it again.
    GameLogic::inflictDamageToBuildingByUID(uid, 0);
    EXPECT_TRUE(bars().empty());

    GameLogic::inflictDamageToBuildingByUID(uid, 100);
    ASSERT_EQ(bars().size(), 1u);
    // 1000 - 100 - 900 is exactly 0, the boundary at which the bar goes.
    GameLogic::inflictDamageToBuildingByUID(uid, 900); // down to 0
    EXPECT_TRUE(bars().empty());
}

TEST_F(BuildingHealthUITest, AKillingHitAddsNoBar) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) { r.health = 500; });
    // 800 damage against 500 health overshoots zero on the very first hit, so there is no earlier
    // bar that could be removed; none may be created at all.
    GameLogic::inflictDamageToBuildingByUID(recordOf(hq)->uid, 800);
    EXPECT_TRUE(bars().empty());
    auto unit = troop({4, 4});
    unit->receiveDamage(unit->getMaxHealth() + 1);
    EXPECT_TRUE(bars().empty());
}

TEST_F(BuildingHealthUITest, TheWorkPlateStepsDownUnderTheBar) {
    auto hq = build("headquarters", {10, 10}, [](sim::SimRecord& r) {
        r.health = 1000;
        // The running upgrade gives the building a work plate, which shares the space over it with
        // the health bar.
        r.upgrading = true;
        r.upgradeTime = r.upgradeRemained = 600;
    });
    const auto plate = el("World.BuildingProgressUIContainer.ProcessContainer.ProcessImage");
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->position, Vec2(0, 0));
    GameLogic::inflictDamageToBuildingByUID(recordOf(hq)->uid, 100);
    // The plate moves by 43 while the bar is there and has to return to 0 when the bar goes, or it
    // would be left hanging below an empty gap.
    EXPECT_EQ(plate->position, Vec2(0, 43));
    recordOf(hq)->health = 1000;
    GameLogic::inflictDamageToBuildingByUID(recordOf(hq)->uid, 0);
    EXPECT_EQ(plate->position, Vec2(0, 0));
}

TEST_F(BuildingHealthUITest, AUnitTakenOffTheMapTakesItsBarWithIt) {
    auto unit = troop({10, 10});
    unit->receiveDamage(1);
    // This makes sure that there was a bar to lose; without it the last check would pass even if
    // no bar had ever been added.
    ASSERT_EQ(bars().size(), 1u);
    unit->removeSelf();
    sim.frame(0.05); // removed at the end of the frame
    sim.frame(0.05);
    EXPECT_TRUE(bars().empty());
}

} // namespace
