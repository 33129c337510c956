// The starport: its ship and shadow, and buttons, work time and cancel over its three kinds of work.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "buildings/ServiceFixture.h"
#include "buildings/starport.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using starportTest = ServiceBuildingFixture;

// Builds star ports from prepared simulation records and checks the HUD buttons, the work time,
// the cancel command, and the ship and shadow sprites. Small functions write one kind of work each
// into a record, and the table tests combine them to show which work wins when several run. Cancel
// is judged by the commands in the journal after a mark, not only by its return value. The sprite
// tests look pictures up by name and compare them with an anchor derived from the building's cell.
constexpr const char* kShip = "star_port_ship.png";
constexpr const char* kShadow = "star_port_ship_shadow.png";
// Pixels from the building's cell point to the ship's rest point. Y grows downward, so -65 puts
// the ship above that point.
constexpr Vec2 kOffset{300, -65};

void upgrading(sim::SimRecord& r) {
    r.upgrading = true;
    r.upgradeRemained = 100;
    r.upgradeTime = 400;
}
// The list holds a time for ship 1 as well, so a total taken from the wrong entry shows: ship 2 in
// work must give 30 of 500, not 30 of 99.
void buildingAShip(sim::SimRecord& r) {
    r.upgradingShip = 2;
    r.shipUpgradeRemained = 30;
    r.shipUpgradeTimes = {{1, 99}, {2, 500}};
}
void training(sim::SimRecord& r) {
    r.production = true;
    r.productionRemained = 20;
    r.productionTotal = 60;
}

// The work is ranked: an upgrade or a starship build hides a production running beside it, in both
// the buttons and the times. Upgrade plus production must give {100, 400}, never production's {20,
// 60}. Production alone does not bring the cancel buttons; it only takes away "upgrade" and
// "starships".
TEST_F(starportTest, ButtonsAndWorkTimeFollowTheFirstWorkThatRuns) {
    struct Case {
        const char* name;
        std::vector<void (*)(sim::SimRecord&)> work;
        std::vector<std::string> buttons;
        std::pair<double, double> time;
    };
    const std::vector<std::string> cancel{"cancel", "finish_now"};
    const Case cases[] = {
        {"nothing", {}, {"info", "upgrade", "starships", "hire_troops"}, {0, 0}},
        {"upgrade", {upgrading}, cancel, {100, 400}},
        {"starship", {buildingAShip}, cancel, {30, 500}},
        {"production", {training}, {"info", "hire_troops"}, {20, 60}},
        {"upgrade and production", {upgrading, training}, cancel, {100, 400}},
        {"starship and production", {buildingAShip, training}, cancel, {30, 500}},
    };
    for (const auto& c : cases) {
        auto port = make<StarPort>("star_port", {10, 10}, [&](sim::SimRecord& r) {
            for (auto w : c.work) w(r);
        });
        ASSERT_TRUE(port) << c.name;
        EXPECT_EQ(port->getHudButtons(), c.buttons) << c.name;
        EXPECT_EQ(port->getWorkTimeLeftAndTotal(), c.time) << c.name;
        // Each case builds on the same cell, so the port has to go before the next one is made.
        removeNow(port);
    }
    // a starship build while the building rests
    auto port = make<StarPort>("star_port", {10, 10}, buildingAShip);
    // The state is still bsInited although a ship is in work, so the buttons have to come from the
    // ship build and not from the building's state.
    EXPECT_EQ(port->getState(), bsInited);
    EXPECT_EQ(port->getHudButtons(), cancel);
    // A preview made as a proxy has no work to report: it offers no buttons and gives zero for
    // both times.
    auto preview = std::dynamic_pointer_cast<StarPort>(objects::createProxyAt("star_port", {20, 20}));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->getHudButtons().empty());
    EXPECT_EQ(preview->getWorkTimeLeftAndTotal(), std::make_pair(0.0, 0.0));
}

TEST_F(starportTest, CancelTakesTheUpgradeThenTheStarshipThenTheProduction) {
    struct Case {
        const char* name;
        std::vector<void (*)(sim::SimRecord&)> work;
        // Names of the commands the record turns down. A refused command must make doCancel answer
        // false.
        std::set<std::string> refuses;
        bool answer;
        const char* cancelled; // the record command that ran, or none
    };
    const Case cases[] = {
        {"upgrade and production", {upgrading, training}, {}, true, "cancelUpgrade"},
        {"starship and production", {buildingAShip, training}, {}, true, "cancelShipUpgrade"},
        {"production", {training}, {}, true, "cancelUnitProduction"},
        {"production refused", {training}, {"cancelUnitProduction"}, false, "cancelUnitProduction"},
        {"starship refused", {buildingAShip}, {"cancelShipUpgrade"}, false, "cancelShipUpgrade"},
        // the player cancels the upgrade shown; a refusal cancels nothing else
        {"upgrade refused, production", {upgrading, training}, {"cancelUpgrade"}, false, "cancelUpgrade"},
        {"nothing", {}, {}, false, nullptr},
    };
    for (const auto& c : cases) {
        auto port = make<StarPort>("star_port", {10, 10}, [&](sim::SimRecord& r) {
            r.level = 3;
            for (auto w : c.work) w(r);
            r.refuses = c.refuses;
        });
        // Marked after the port is built, so that only what doCancel itself sends is counted.
        const auto mark = sim.journal.mark();
        EXPECT_EQ(port->doCancel(), c.answer) << c.name;
        std::size_t cancels = 0;
        // Summing all the cancel commands catches a fall-through: with the upgrade refused and
        // production running, going on to cancelUnitProduction would give 2 instead of 1. A
        // refused command still counts, as it was sent.
        for (const char* command : {"cancelUpgrade", "cancelShipUpgrade", "cancelUnitProduction", "cancelQueuedUpgrade"})
            cancels += countSince(mark, command);
        EXPECT_EQ(cancels, c.cancelled ? 1u : 0u) << c.name;
        if (c.cancelled) {
            // a starship is cancelled by the index of the one in work
            const std::string line = std::string(c.cancelled) == "cancelShipUpgrade"
                                         ? util::format("cancelShipUpgrade(%d, 2)", {*port->getUID()})
                                         : c.cancelled;
            EXPECT_EQ(countSince(mark, line), 1u) << c.name << sim.journal.dump();
        }
        removeNow(port);
    }
}

TEST_F(starportTest, TheShipBobsAndItsShadowSlidesTheOtherWay) {
    auto port = make<StarPort>("star_port", {10, 10});
    auto ship = one(kShip);
    auto shadow = one(kShadow);
    auto main = one("star_port_01.png");
    ASSERT_TRUE(ship && shadow && main);
    const Vec2 anchor = px({10, 10}) + kOffset;
    EXPECT_EQ(ship->center, anchor);
    // At time zero the shadow is not under the anchor but at the right end of its slide, 5 px from
    // it.
    EXPECT_EQ(shadow->center, anchor + Vec2(5, 0));
    EXPECT_EQ(ship->layer, main->layer + 2);
    EXPECT_EQ(shadow->layer, main->layer + 1);
    EXPECT_DOUBLE_EQ(shadow->alpha, 0.6);

    // a quarter swing: 5 px below the rest point, the shadow 1.5 px left of the anchor
    sim.frame(std::numbers::pi / 6);
    EXPECT_NEAR(ship->center.x, anchor.x, 1e-9);
    EXPECT_NEAR(ship->center.y, anchor.y + 5, 1e-9);
    EXPECT_NEAR(shadow->center.x, anchor.x - 1.5, 1e-9);
    EXPECT_NEAR(shadow->center.y, anchor.y, 1e-9);
    // a full cycle takes 2 pi / 3 s
    sim.frame(std::numbers::pi / 2);
    EXPECT_NEAR(ship->center.y, anchor.y, 1e-9);
}

TEST_F(starportTest, TheShipIsAwayOnlyWhileTheStarportIsBuiltOrUpgraded) {
    auto port = make<StarPort>("star_port", {10, 10}, upgrading);
    auto ship = one(kShip);
    ASSERT_TRUE(ship);
    // With the "or" inside EXPECT_FALSE, both sprites must be hidden from the start, before any
    // setState call.
    EXPECT_FALSE(ship->visible || one(kShadow)->visible);
    // The order makes the ship switch both ways: hidden by the upgrade record, shown by bsIdle,
    // hidden again for two states, and shown once more by bsDestroyed.
    for (int state : {bsIdle, bsBuilding, bsUpgrading, bsDestroyed}) {
        port->setState(state);
        const bool away = state == bsBuilding || state == bsUpgrading;
        EXPECT_EQ(ship->visible, !away) << state;
        EXPECT_EQ(one(kShadow)->visible, !away) << state;
    }
    // new art keeps to the state
    port->setState(bsUpgrading);
    port->setLevel(3);
    // The ship is looked up again rather than through the earlier pointer, so the check holds for
    // whichever sprite is live after the level change.
    EXPECT_FALSE(one(kShip)->visible);
    EXPECT_TRUE(one("star_port_03.png"));
}

TEST_F(starportTest, InBattlesTheShipStandsWithTheStarportThoughNothingBobsIt) {
    for (auto mode : {DoruVizu::modeAttack, DoruVizu::modeReplay}) {
        sim.state.mode = mode;
        auto port = make<StarPort>("star_port", {12, 8});
        // Without basic logic and with no frame run in this test, the sprites must get their
        // places when the port is made, including the shadow's 5 px shift.
        EXPECT_FALSE(containerOf(port)->hasBasicLogic());
        const Vec2 anchor = px({12, 8}) + kOffset;
        EXPECT_EQ(one(kShip)->center, anchor) << mode;
        EXPECT_EQ(one(kShadow)->center, anchor + Vec2(5, 0)) << mode;
        removeNow(port);
    }
}

TEST_F(starportTest, EveryLevelLoadsTheShipAtlasWithItsOwn) {
    const ObjectClass* cls = ObjectManager::getObjectTable("star_port");
    ASSERT_TRUE(cls);
    // Level 4 falls in the 3-5 atlas and level 9 in the 9-10 one. The building's atlas may come
    // from another folder, as at level 9, while the ship's stays in kCivil.
    EXPECT_EQ(*cls->getNormalModeAtlases(4),
              (AtlasList{{"star_port_3-5", kCivil}, {"star_port_ship", kCivil}}));
    EXPECT_EQ(*cls->getNormalModeAtlases(9),
              (AtlasList{{"star_port_9-10", kZip}, {"star_port_ship", kCivil}}));
    EXPECT_EQ(cls->getSrcSize("star_port"), 8);
}

} // namespace
