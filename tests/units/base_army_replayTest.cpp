// Troops in replays: the records a live battle sends through the host, their playback as the host's
// commands, and the live battle after a replay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/GameTables.h"
#include "sim/SimGameState.h"
#include "sim/SimReplay.h"
#include "sim/SimScene.h"
#include "units/UnitsFixture.h"

using namespace starbase;

namespace {

using Record = sim::SimReplay::Record;
using Kind = Record::Kind;

class base_armyReplayTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        sim.gameState.unitTable.figures(units::utGrenadier, 1).attackSpeed = 1;
    }
    std::vector<Record> recordsOf(int unitId) const {
        std::vector<Record> out;
        for (const auto& r : sim.gameState.replay.log)
            if (r.unitId == unitId) out.push_back(r);
        return out;
    }
    void loadScene(DoruVizu::Mode mode) {
        sim.state.mode = mode;
        sim.state.scene = {{"headquarters", {20, 20}, 1}};
        sim.scene.loadBase();
        sim.frame(0.05); // the follow-up of the loaded scene
    }
};

TEST_F(base_armyReplayTest, ALiveTroopRecordsItsTargetsAttacksAndHits) {
    auto hq = place("headquarters", {20, 20});
    auto t = spawned(units::utGrenadier, {19, 22}); // 20 health, in range at once
    const int id = *t->getUID();
    t->receiveDamage(5);
    destroyBuilding(hq);
    sim.frames(30, 0.05); // the cycle ends; no other building: the troop stands without a target
    EXPECT_EQ(t->getTarget(), nullptr);
    t->setTarget(nullptr);
    const int hqUid = *hq->getUID();
    EXPECT_EQ(recordsOf(id), (std::vector<Record>{{Kind::target, id, hqUid},
                                                  {Kind::attack, id, 0},
                                                  {Kind::hit, id, 25},
                                                  {Kind::target, id, -1}}))
        << "a cleared target once, the same target again not at all";

    // tutorial and debugging troops have no unit id and record nothing
    const std::size_t before = sim.gameState.replay.log.size();
    auto hq2 = place("headquarters", {30, 30});
    auto tutorial = create<BaseArmy>("grenadier", {29, 31});
    tutorial->setLevel(1);
    tutorial->deploy({29, 31});
    tutorial->receiveDamage(5);
    sim.frames(30, 0.05);
    EXPECT_EQ(sim.gameState.replay.log.size(), before);
    EXPECT_EQ(tutorial->getTarget(), hq2) << "it fought all the same";
}

TEST_F(base_armyReplayTest, PlaybackFollowsTheHostsCommandsAndIgnoresLiveDamage) {
    // a live battle: two attacks, then hits of 40, 35 and 25 points kill the troop
    auto hq = place("headquarters", {20, 20});
    auto live = spawned(units::utGrenadier, {19, 22});
    sim.frames(21, 0.05);
    for (double d : {8.0, 7.0, 5.0}) {
        live->receiveDamage(d);
        sim.frames(2, 0.05);
    }
    ASSERT_FALSE(live->isAlive());
    std::vector<Record> log = recordsOf(*live->getUID());
    ASSERT_EQ(log.size(), 6u); // target, two attacks, three hits

    // the replay: the host spawns the troop anew and plays the battle's records to it
    BaseArmy::msIsReplayMode() = true;
    sim.gameState.replay.startListening();
    auto replayed = spawned(units::utGrenadier, {19, 22});
    const int id = *replayed->getUID();
    EXPECT_EQ(replayed->getTarget(), nullptr) << "its own search finds nothing in a replay";
    for (auto& r : log) r.unitId = id;
    sim.gameState.replay.play(log);
    const auto mark = sim.journal.mark();
    sim.frame(0.05);
    EXPECT_EQ(replayed->getTarget(), hq);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"grenadier_attack\")"), 1u) << "the first attack command";
    EXPECT_EQ(picture(replayed)->picture, "grenadier_1_attack_3_000%02d.png");

    replayed->receiveDamage(10); // a live hit: ignored
    EXPECT_EQ(replayed->getHealth(), 20);
    sim.frames(60, 0.05);
    EXPECT_EQ(countSince(mark, "GameSound_play(\"grenadier_attack\")"), 2u) << "as many attacks as recorded";
    EXPECT_FALSE(replayed->isAlive()) << "40, 35 and 25 points kill it";
    EXPECT_EQ(replayed->getHealth(), 0);
    EXPECT_TRUE(recordsOf(id).empty()) << "a replayed troop records nothing";
    EXPECT_EQ(sim.gameState.replay.pending(), 0u);
    EXPECT_EQ(logs("BaseArmy:onDeath()"), 2u) << "it died in its effects as the live one did";

    // a recorded share is taken from health whatever the shield
    auto shielded = spawned(units::utGrenadier, {10, 10});
    shielded->setShild(100);
    shielded->replay_receiveDamage(50);
    EXPECT_EQ(shielded->getHealth(), 10);
    EXPECT_EQ(shielded->getShild(), 100);

    // an attack command without a target only logs
    shielded->replay_attackTarget();
    EXPECT_TRUE(sim.journal.containsLog("BaseArmy:replay_attackTarget(), no target: grenadier " +
                                        std::to_string(*shielded->getUID())));
    shielded->replay_setTargetByUID(-1);
    EXPECT_EQ(shielded->getTarget(), nullptr);
}

TEST_F(base_armyReplayTest, ALiveBattleAfterAReplayTakesDamageAgain) {
    loadScene(DoruVizu::modeReplay);
    ASSERT_TRUE(BaseArmy::msIsReplayMode());
    auto replayed = spawned(units::utMarine, {10, 10});
    replayed->receiveDamage(20);
    EXPECT_EQ(replayed->getHealth(), replayed->getMaxHealth());

    loadScene(DoruVizu::modeAttack);
    EXPECT_FALSE(BaseArmy::msIsReplayMode());
    auto live = spawned(units::utMarine, {10, 10});
    const auto mark = sim.journal.mark();
    live->receiveDamage(20);
    EXPECT_EQ(live->getMaxHealth() - live->getHealth(), 20);
    EXPECT_EQ(countSince(mark, "hitUnit(" + std::to_string(*live->getUID()) + ", "), 1u) << "and records again";
}

} // namespace
