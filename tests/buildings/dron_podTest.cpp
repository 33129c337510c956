// The drone pod: its one drone, made on the first establishment and removed with the pod, and its glows.

#include <gtest/gtest.h>

#include "buildings/ServiceFixture.h"
#include "game/exports.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using dron_podTest = ServiceBuildingFixture;

// Builds drone pods in the simulated world and checks what they own: one drone and two glow
// sprites. Establishing the pod creates the drone and gives it the pod as home, and later
// establishments must not create another. When the pod is destroyed, cancelled or removed, it asks
// for the drone's removal at once, and the world carries that out when it is flushed. The drone's
// taking off and parking reach the pod through setActiveGlow, which hides or shows both glows.
constexpr const char* kGlowNormal = "dron_pod_glow_normal.png";
constexpr const char* kGlowAdd = "dron_pod_glow_add.png";

// Picking a pod up and setting it down establishes it again, so creation has to depend on whether
// a drone was already made. The journal also fixes the order: the pod takes its cells, then the
// drone is created, then it is told its home.
TEST_F(dron_podTest, ThePodMakesExactlyOneDroneAndKeepsItThroughMoves) {
    auto pod = make<DronPod>("dron_pod", {10, 10});
    ASSERT_TRUE(pod);
    EXPECT_EQ(sim.world.count("dron"), 1u);
    EXPECT_TRUE(sim.journal.inOrder({"fillCellsWithObject((10, 10), 2, \"dron_pod\")", "createGameObject(\"dron\")",
                                     "log: dron setHomeDronPod dron_pod"}))
        << sim.journal.dump();
    auto drone = std::dynamic_pointer_cast<stand_in::PodDrone>(firstOf("dron")->getScriptObj());
    ASSERT_TRUE(drone);
    EXPECT_EQ(drone->home.lock(), pod);

    // picked up, dragged and set down: an establishment that makes nothing
    sim.world.tap(containerOf(pod));
    ASSERT_TRUE(sim.world.dragTo({14, 14}));
    sim.world.release();
    EXPECT_EQ(pod->getPosition(), Vec2(14, 14));
    // Counted over the whole journal, so the one creation from the first establishment is
    // included. A drone that was removed and made again would pass the world count but fail here.
    EXPECT_EQ(sim.journal.count("createGameObject(\"dron\")"), 1u);
    EXPECT_EQ(sim.world.count("dron"), 1u);
    EXPECT_EQ(pod->getHudButtons(), std::vector<std::string>{"info"});
}

TEST_F(dron_podTest, APreviewGetsNoDrone) {
    auto preview = objects::createProxyAt("dron_pod", {10, 10});
    ASSERT_TRUE(preview);
    EXPECT_EQ(sim.world.count("dron"), 0u);
}

// Each case ends the pod by a different path, and all of them must release the drone. Level 0 with
// an upgrade under way stands for a first build, which is what doCancel needs in the second case.
TEST_F(dron_podTest, TheDroneGoesWhenThePodIsDestroyedOrLeavesTheMap) {
    struct Case {
        const char* name;
        DoruVizu::Mode mode;
        int level;
        std::function<void(DronPod&)> end;
    };
    const Case cases[] = {
        {"destroyed in battle", DoruVizu::modeAttack, 1,
         [](DronPod& pod) { GameLogic::inflictDamageToBuildingByUID(*pod.getUID(), 5000); }},
        {"first build cancelled", DoruVizu::modeOwn, 0, [](DronPod& pod) { EXPECT_TRUE(pod.doCancel()); }},
        {"removed in the editor", DoruVizu::modeDeveloper, 1, [](DronPod& pod) { pod.removeSelf(); }},
    };
    for (const auto& c : cases) {
        sim.state.mode = c.mode;
        auto pod = make<DronPod>("dron_pod", {10, 10}, [&](sim::SimRecord& r) {
            r.level = c.level;
            r.upgrading = c.level == 0;
        });
        ASSERT_TRUE(pod) << c.name;
        ASSERT_EQ(sim.world.count("dron"), 1u) << c.name;
        const auto mark = sim.journal.mark();
        c.end(*pod);
        // asked at once, before the pod's own removal
        EXPECT_EQ(countSince(mark, "removeSelf(\"dron\")"), 1u) << c.name << sim.journal.dump();
        // Removal is in two stages: the request is journalled at once, and the object leaves the
        // world on the flush.
        sim.world.flush();
        EXPECT_EQ(sim.world.count("dron"), 0u) << c.name;
        // Some paths leave the pod object alive, so it is removed here to free cell (10, 10) for
        // the next case.
        if (pod->isAlive()) removeNow(pod);
        EXPECT_TRUE(sim.journal.errors().empty()) << c.name << sim.journal.dump();
    }
    // Belongs to the editor case, the last to run: the drone is asked to go first, then the
    // building's removal is requested, and then the pod itself goes.
    EXPECT_TRUE(sim.journal.inOrder({"removeSelf(\"dron\")", "dev_buildingRemove", "removeSelf(\"dron_pod\")"}));
}

// The drone may disappear first. The pod must then not ask for its removal a second time, and its
// own removal must still go through.
TEST_F(dron_podTest, ADroneRemovedBeforeItsPodIsOnlyForgotten) {
    auto pod = make<DronPod>("dron_pod", {10, 10});
    auto drone = firstOf("dron");
    ASSERT_TRUE(drone);
    removeNow(drone->getScriptObj());
    const auto mark = sim.journal.mark();
    sim.state.mode = DoruVizu::modeDeveloper;
    removeNow(pod);
    EXPECT_EQ(countSince(mark, "removeSelf(\"dron\")"), 0u);
    EXPECT_FALSE(pod->isAlive());
}

// Both glows lie on the pod's picture, one layer above the pod's z. The additive one carries the
// pulse, while the plain one has no effect and is just shown or hidden.
TEST_F(dron_podTest, TheGlowsPulseWhileTheDroneIsParked) {
    auto pod = make<DronPod>("dron_pod", {10, 10});
    auto plain = one(kGlowNormal);
    auto add = one(kGlowAdd);
    ASSERT_TRUE(plain && add);
    auto main = one("dron_pod_dron_pod.png");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->center, px({10, 10}) + Vec2(40, -10));
    for (const auto& glow : {plain, add}) {
        EXPECT_EQ(glow->center, main->center);
        EXPECT_EQ(glow->layer, pod->getZ() + 1);
        EXPECT_TRUE(glow->visible);
    }
    EXPECT_EQ(pod->getZ(), containerOf(pod)->getGamePosition()->getZ() - 2);
    EXPECT_TRUE(add->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    EXPECT_FALSE(plain->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    // no plate under a pod
    EXPECT_EQ(live("plate_1.png"), 0u);

    // the pulse: in over a second from 0, out over a second from 1, every 2 s
    auto pulse = effectOf(add);
    ASSERT_TRUE(pulse);
    EXPECT_FALSE(effectOf(plain));
    // Two loops share the 2 s period, held in the loop's from field. The first starts at 0 and
    // raises alpha to 1, the second starts at 1 and lowers it to 0, so at 0.5 s the glow is rising
    // and at 1.5 s falling.
    ASSERT_EQ(pulse->affectors.size(), 2u);
    const auto& fadeIn = *pulse->affectors[0].affector;
    const auto& fadeOut = *pulse->affectors[1].affector;
    EXPECT_EQ(fadeIn.kind, sim::SimAffector::Kind::loop);
    EXPECT_DOUBLE_EQ(fadeIn.t0, 0);
    EXPECT_DOUBLE_EQ(fadeIn.from, 2);
    EXPECT_DOUBLE_EQ(fadeIn.inner[0]->to, 1);
    EXPECT_DOUBLE_EQ(fadeOut.t0, 1);
    EXPECT_DOUBLE_EQ(fadeOut.inner[0]->from, 1);
    EXPECT_DOUBLE_EQ(fadeOut.inner[0]->to, 0);

    // the drone takes off: hidden, the pulse started again; it parks: shown
    pod->setActiveGlow(false);
    EXPECT_FALSE(plain->visible || add->visible);
    EXPECT_DOUBLE_EQ(add->alpha, 0);
    auto again = effectOf(add);
    ASSERT_TRUE(again);
    // The effect must be a new object, so the pulse starts from alpha 0 and not from wherever it
    // had got to.
    EXPECT_NE(again, pulse);
    pod->setActiveGlow(true);
    EXPECT_TRUE(plain->visible && add->visible);
    // Showing the glow again must not stack a second pulse on the first.
    EXPECT_EQ(sim.effects.live(add).size(), 1u);

    // destroyed: hidden with the rest of the building
    GameLogic::inflictDamageToBuildingByUID(*pod->getUID(), 5000);
    EXPECT_FALSE(plain->visible || add->visible || main->visible);
    removeNow(pod);
    EXPECT_EQ(live(kGlowNormal) + live(kGlowAdd), 0u);
    EXPECT_EQ(sim.effects.live(add).size(), 0u);
}

// A pod at level 0 with an upgrade running offers the building buttons instead of info, and its
// picture must stay visible because no scaffolding covers it.
TEST_F(dron_podTest, BuiltOrUpgradedThePodKeepsItsPictureAndOffersCancel) {
    auto d = drone(1);
    auto pod = make<DronPod>("dron_pod", {10, 10}, [](sim::SimRecord& r) {
        r.level = 0;
        r.upgrading = true;
    });
    ASSERT_TRUE(pod);
    EXPECT_EQ(pod->getHudButtons(), (std::vector<std::string>{"cancel", "finish_now"}));
    // one big cell has no scaffolding art: the pod stays in view
    EXPECT_TRUE(one("dron_pod_dron_pod.png")->visible);
    EXPECT_EQ(live("scaffolding_1x1_head.png"), 0u);
}

} // namespace
