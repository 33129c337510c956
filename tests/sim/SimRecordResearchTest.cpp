// The host's side of a unit research: what lets a research building start one, and the start's price,
// time and report.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/GameStateTypes.h"
#include "host/GameTables.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimState.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

// Each test starts from an academy that may research the grenadier, then checks the start against
// the base's resources, the record and the journal.
class SimRecordResearchTest : public SimTest {
protected:
    // An academy of that level on a base with 5,000 of each resource; the grenadier's research from level
    // 1 needs the academy at 2 and costs 1,500 energy.
    sim::SimRecordPtr academy(int level) {
        // Written anew on each call, so whatever an earlier start or case took from the stock is
        // made good.
        sim.state.resources[resources::rtTitan] = sim.state.resources[resources::rtEnergy] = 5000;
        return sim.gameState.addRecord(sim::SimRecord::Kind::building, Building::btAcademy, {0, 0}, level);
    }
};

TEST_F(SimRecordResearchTest, AResearchStartsOnlyWithTheLevelThePriceAndNothingElseAtWork) {
    struct Case {
        const char* name;
        std::function<void(sim::SimHost&, sim::SimRecord&)> set;
        bool allowed;
    };
    // The first case changes nothing and is allowed; each other one breaks a single condition, so
    // a wrong answer points to the check that failed. The energy case sits one below the price,
    // 1499 against 1500.
    const Case cases[] = {
        {"allowed", [](sim::SimHost&, sim::SimRecord&) {}, true},
        {"the academy too low", [](sim::SimHost&, sim::SimRecord& r) { r.level = 1; }, false},
        {"too little energy", [](sim::SimHost& h, sim::SimRecord&) { h.state.resources[resources::rtEnergy] = 1499; }, false},
        {"a research running", [](sim::SimHost&, sim::SimRecord& r) { r.researchingUnit = units::utMarine; }, false},
        {"an upgrade running", [](sim::SimHost&, sim::SimRecord& r) { r.upgrading = true; }, false},
        {"at the top level", [](sim::SimHost& h, sim::SimRecord&) { h.state.researchedLevels[units::utGrenadier] = 6; }, false},
        {"refused", [](sim::SimHost&, sim::SimRecord& r) { r.refuses.insert("canUnitUpgrade"); }, false},
    };
    for (const auto& c : cases) {
        // Researched levels live in the shared state, not in the record. Without this, the level 6
        // set by the top level case would still be there for the one after it and refuse that
        // start for the wrong reason.
        sim.state.researchedLevels.clear();
        auto r = academy(2);
        // Has to follow academy(), which would put the energy back to 5000.
        c.set(sim, *r);
        EXPECT_EQ(r->canUnitUpgrade(units::utGrenadier), c.allowed) << c.name;
        // Read before the start, because in one case a research is already running and must still
        // be running after the refusal.
        const bool running = r->isUnitUpgrading();
        const long long energy = sim.state.resources[resources::rtEnergy];
        // The start has to agree with the check, even when only canUnitUpgrade is named as
        // refused.
        EXPECT_EQ(r->startUnitUpgrade(units::utGrenadier), c.allowed) << c.name;
        // A refused start must leave the energy as it was, while an allowed one takes the 1500 at
        // once.
        EXPECT_EQ(sim.state.resources[resources::rtEnergy], energy - (c.allowed ? 1500 : 0)) << c.name;
        if (!c.allowed) {
            EXPECT_EQ(r->isUnitUpgrading(), running) << c.name;
        }
    }
}

TEST_F(SimRecordResearchTest, AStartTakesThePriceAndRunsTheTablesTime) {
    auto r = academy(2);
    // Only journal entries after this mark are counted, which leaves out whatever the setup wrote.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(r->startUnitUpgrade(units::utGrenadier));
    EXPECT_EQ(sim.journal.count("startUnitUpgrade(" + std::to_string(r->uid) + ", 1)", mark), 1u);
    // 5000 less the price of 1500, taken at the start and not at the end of the research.
    EXPECT_EQ(sim.state.resources[resources::rtEnergy], 3500);
    EXPECT_EQ(r->getUpgradingUnitType(), units::utGrenadier);
    EXPECT_DOUBLE_EQ(r->getUnitUpgradeRemainedTime(), 3600);
    // No time has passed since the start, so all 3600 seconds remain and the share done is 0.
    EXPECT_DOUBLE_EQ(r->getUnitUpgradePercent(), 0);
    EXPECT_EQ(r->getUnitLevel(units::utGrenadier), 1) << "until the research ends";
    EXPECT_FALSE(r->canUnitUpgrade(units::utMarine)) << "one research at a time";
}

} // namespace
