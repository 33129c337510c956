// The host's record of a live battle (troops deployed, their records and walks, the buildings' whole-percent
// losses) and its playback on a replay base through the troops' replay entries and
// replay_inflictDamageToBuildingByUID.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/base_object.h"
#include "game/exports.h"
#include "sim/SimGameState.h"
#include "sim/SimPaths.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

using Event = sim::SimReplay::Event;

// Fixture for recording a battle and playing it back: both halves load the same four objects, so a
// battle recorded in attack mode finds the same buildings when the base is loaded again as a
// replay. The helpers look objects up by type name, which works because the scene holds one of
// each.
class SimReplayTest : public SimTest {
protected:
    // The mode is set before loadBase so the base is loaded under it. A second call builds the
    // base afresh, with the earlier damage gone.
    void load(DoruVizu::Mode mode) {
        sim.state.mode = mode;
        sim.state.scene = {{"headquarters", {20, 20}, 1}, {"titan_storage", {10, 20}, 1}, {"academy", {30, 20}, 1},
                           {"wall", {10, 30}, 1}};
        sim.scene.loadBase();
    }
    // Gives null when no container has that type. The other helpers dereference the result
    // unchecked, so they need the object to be on the map.
    sim::SimContainerPtr first(const std::string& type) {
        for (const auto& c : sim.world.containers())
            if (c->typeName() == type) return c;
        return nullptr;
    }
    double healthShare(const std::string& type) {
        auto obj = first(type)->getScriptObj();
        return obj->getHealth() / obj->getMaxHealth();
    }
    // Frames until the troop of that type stands still (or a limit): where it stands.
    Vec2 standing(const std::string& type) {
        // The troop is looked up once, before the frames run, so it must have been spawned by
        // then; the replay test runs one frame first for this.
        const auto& path = first(type)->unitLogic()->path;
        // Standing still is not enough in a replay, since a troop can pause while recorded events
        // are still to come, hence the second condition. The cap of 400 frames is 40 s of game
        // time; a troop still walking then fails the check below.
        for (int i = 0; i < 400 && (path->walking || sim.gameState.replay.battlePending()); ++i) sim.frame(0.1);
        EXPECT_FALSE(path->walking);
        return path->pos;
    }
    // spawnUnit takes the index of a group, so a new group is appended and its index, size - 1, is
    // passed on.
    void deploy(int unitType, Vec2 cell) {
        sim.state.unitGroups.push_back({unitType, 1, 1, 0});
        GameLogic::spawnUnit(static_cast<int>(sim.state.unitGroups.size()) - 1, cell);
    }
    std::size_t count(Event::Kind kind) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : sim.gameState.replay.battle().events) n += e.kind == kind;
        return n;
    }
};

TEST_F(SimReplayTest, AReplayTakesTheSameWholePercentsAndWalksTheSameWay) {
    load(DoruVizu::modeAttack);
    const int raider = sim.gameState.unitTable.getUnitTypeByName("raider");
    deploy(raider, {4, 4});
    sim.frames(10, 0.1);
    const auto storage = first("titan_storage")->getScriptObj();
    const auto hq = first("headquarters")->getScriptObj();
    // 37.5 % and then all of it: the record keeps 37 and 63 points
    GameLogic::inflictDamageToBuildingByUID(*storage->getUID(), storage->getMaxHealth() * 0.375);
    sim.frames(5, 0.1);
    GameLogic::inflictDamageToBuildingByUID(*hq->getUID(), hq->getMaxHealth() * 0.375);
    sim.frames(5, 0.1);
    // Asks for the full maximum although 62.5 % is left; the record holds only the 63 points that
    // were still missing from 100.
    GameLogic::inflictDamageToBuildingByUID(*hq->getUID(), hq->getMaxHealth());
    const Vec2 walkedTo = standing("raider");
    EXPECT_EQ(count(Event::Kind::deploy), 1u);
    EXPECT_GE(count(Event::Kind::walk), 1u);
    // One hit on the storage and two on the headquarters.
    EXPECT_EQ(count(Event::Kind::building), 3u);
    EXPECT_NEAR(sim.state.destroyedPercent, 100.0 / 3, 1e-9) << "the headquarters of three buildings; walls do not count";

    load(DoruVizu::modeReplay);
    sim.frame(0.1); // the follow-up starts the replay listener
    const Vec2 replayedTo = standing("raider");
    EXPECT_EQ(sim.gameState.replay.battlePending(), 0u);
    // 100 - 37 leaves 63 %, where the live storage stood at 62.5 %.
    EXPECT_NEAR(healthShare("titan_storage"), 0.63, 1e-9) << "the recorded whole percent, not the live 37.5";
    EXPECT_TRUE(first("headquarters")->getScriptObj()->isKaput());
    EXPECT_FALSE(first("academy")->getScriptObj()->isKaput());
    EXPECT_NEAR(replayedTo.x, walkedTo.x, 1e-9);
    EXPECT_NEAR(replayedTo.y, walkedTo.y, 1e-9);
}

TEST_F(SimReplayTest, OnlyAnAttackBaseIsRecordedAndAReplayWithoutABattlePlaysNothing) {
    // Nothing has been recorded in this test yet, so the replay base starts with an empty battle.
    load(DoruVizu::modeReplay);
    sim.frames(5, 0.1);
    EXPECT_EQ(sim.gameState.replay.battlePending(), 0u);
    EXPECT_TRUE(sim.gameState.replay.battle().events.empty());

    load(DoruVizu::modeOwn);
    deploy(sim.gameState.unitTable.getUnitTypeByName("space_marine"), {4, 4});
    sim.frames(5, 0.1);
    EXPECT_FALSE(sim.gameState.replay.recording());
    EXPECT_TRUE(sim.gameState.replay.battle().events.empty());
}

} // namespace
