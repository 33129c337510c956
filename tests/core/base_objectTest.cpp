#include <gtest/gtest.h>

#include "core/base_object.h"
#include "core/log.h"
#include "core/objects.h"
#include "host/events.h"
#include "sim/Journal.h"
#include "sim/SimGameState.h"
#include "sim/SimGrid.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"
#include "support/ObjectStandIns.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"

using namespace starbase;

namespace {

class base_objectTest : public StandInTest {};

// A stand-in that owns a main sprite, so destroy has one to release.
class SpriteOwner : public StandInObject {
public:
    using StandInObject::StandInObject;
    void giveSprite(host::SpritePtr s) { mSprite = std::move(s); }
};

// Compares pointers and not identifiers, so it also gives an answer for an object that has already
// lost its identifier.
bool registryHolds(const BaseObjectPtr& obj) {
    for (const auto& o : objects::getObjects())
        if (o == obj) return true;
    return false;
}

TEST_F(base_objectTest, HostCreatesBindsFindsAndDestroysAMapObject) {
    // The class must be registered before createAt, because the host's create call asks the
    // factory for it by name.
    registerStandIn<SpriteOwner>("headquarters", true, 2);

    auto obj = objects::createAt("headquarters", {3, 5});
    ASSERT_TRUE(obj);
    const auto uid = obj->getUID();
    ASSERT_TRUE(uid);
    EXPECT_EQ(objects::getObjectByUID(*uid), obj);
    EXPECT_EQ(obj->getType(), "headquarters");
    EXPECT_FALSE(obj->isProxy());
    EXPECT_TRUE(obj->isAlive());
    EXPECT_TRUE(registryHolds(obj));
    // The point given to createAt is not the corner of the footprint: for the headquarters, (3, 5)
    // becomes the corner (2, 4).
    EXPECT_EQ(obj->getPosition(), Vec2(2, 4));
    // factory and basic logic inside the host's create call, then the binding
    EXPECT_TRUE(sim.journal.inOrder({"createBuilding(0, (2, 4))", "createGameObject(\"headquarters\")",
                                     "createBasicUpdateLogic(\"headquarters\")", "log: BaseObject:setupWithAPI()"}))
        << sim.journal.dump();

    auto owner = std::static_pointer_cast<SpriteOwner>(obj);
    owner->giveSprite(sim.sprites.make("hq_base.png"));
    // The function does nothing. It is registered so that destruction has a subscription to undo,
    // seen in the journal as unregEvent.
    obj->registerEvent(events::EVENT_RENDER_DEBUG_DRAW_2D, [](BaseObject&) {});

    obj->removeSelf();
    EXPECT_TRUE(obj->isAlive()) << "removal takes effect at the end of the frame";
    sim.frame(0.1);

    EXPECT_FALSE(obj->isAlive());
    // The test's own pointer keeps the object in memory, so its cleared links can still be read
    // after the host has dropped it.
    EXPECT_EQ(obj->getContainer(), nullptr);
    EXPECT_EQ(obj->getAPI(), nullptr);
    EXPECT_EQ(objects::getObjectByUID(*uid), nullptr);
    // The lookup by raw pointer must fail too, since a stale entry could later match another
    // object placed at the same address.
    EXPECT_FALSE(objects::getType(obj.get()));
    EXPECT_FALSE(registryHolds(obj));
    // The order matters here: the destroy call comes first, then the event is unsubscribed and
    // then the sprite is released.
    EXPECT_TRUE(sim.journal.inOrder({"destroy(\"headquarters\")", "unregEvent(\"headquarters\", 21)",
                                     "tools_destroySprite(\"hq_base.png\")"}))
        << sim.journal.dump();
    EXPECT_TRUE(sim.world.containers().empty());

    obj->removeSelf(); // on a destroyed object: nothing, and no use of the removed container
    obj->destroy();
}

TEST_F(base_objectTest, BasicUpdateLogicOnlyOutsideAttackAndReplay) {
    registerStandIn<StandInObject>("stand_in");
    const struct {
        DoruVizu::Mode mode;
        // Serves both checks below: whether the container has basic logic, and whether one frame
        // gives 1 update or 0.
        bool updated;
    } cases[] = {
        {DoruVizu::modeOwn, true},
        {DoruVizu::modeAttack, false},
        {DoruVizu::modeReplay, false},
        {DoruVizu::modeDeveloper, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        sim.state.mode = c.mode;
        // Every round spawns a new object, and the update counter belongs to that object. Frames
        // run for earlier rounds therefore do not disturb the expected 1 or 0.
        auto container = sim.world.spawn("stand_in", {});
        auto obj = std::dynamic_pointer_cast<StandInObject>(container->getScriptObj());
        ASSERT_TRUE(obj);
        sim.frame(0.1);
        EXPECT_EQ(container->hasBasicLogic(), c.updated);
        EXPECT_EQ(obj->updates, c.updated ? 1 : 0);
    }
}

TEST_F(base_objectTest, RecordBindingMakesAndUnmakesAProxy) {
    registerStandIn<StandInObject>("headquarters", true, 2);
    // Created directly and not through the host's create call, the object has no record. That
    // makes it a proxy without an identifier.
    auto preview = create("headquarters");
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isProxy());
    EXPECT_FALSE(preview->getUID());

    auto bound = objects::createAt("headquarters", {0, 0});
    ASSERT_TRUE(bound);
    EXPECT_FALSE(bound->isProxy());
    // Taking the record away also takes the identifier, which returns the object to the state of
    // the preview above.
    bound->unsetAPI();
    EXPECT_TRUE(bound->isProxy());
    EXPECT_FALSE(bound->getUID());
}

TEST_F(base_objectTest, RecordWithoutIdentifierRegistersNothing) {
    registerStandIn<StandInObject>("headquarters", true, 2);
    auto obj = create("headquarters");
    ASSERT_TRUE(obj);
    // The record is valid in all but its identifier, which separates holding a record from being
    // found by identifier.
    auto record = std::make_shared<sim::SimRecord>(sim, host::kNoUid, sim::SimRecord::Kind::building, 0,
                                                   "headquarters", Vec2{});
    obj->setAPI(record);
    EXPECT_EQ(obj->getAPI(), record);
    EXPECT_FALSE(obj->getUID());
    // The lookup must stay empty for kNoUid; otherwise records without an identifier would share
    // one key and replace each other.
    EXPECT_EQ(objects::getObjectByUID(host::kNoUid), nullptr);
    EXPECT_TRUE(sim.journal.contains("log: BaseObject:setAPI(): record of headquarters has no identifier"))
        << sim.journal.dump();
}

TEST_F(base_objectTest, CentresAndAimPoints) {
    // the free function: the centre of a square footprint whose corner is the cell
    const struct {
        Vec2 cell;
        int size;
        // The centre is the corner plus (size - 1) / 2 on both axes. Size 3 at (4, 6) adds 1 and
        // gives (5, 7), size 1 adds nothing, and size 2 at (0, 0) gives (0.5, 0.5).
        Vec2 centre;
    } cases[] = {{{4, 6}, 3, {5, 7}}, {{4, 6}, 1, {4, 6}}, {{0, 0}, 2, {0.5, 0.5}}};
    for (const auto& c : cases) EXPECT_EQ(base_object::getCenterPosition(c.cell, c.size), c.centre) << c.size;

    registerStandIn<StandInObject>("stand_in");
    auto one = create("stand_in", {3, 4});
    // With the default size the centre is the object's own cell, so the effect point is that cell
    // turned into a position. Size 3 below moves it to the centre cell first.
    EXPECT_EQ(one->getCenterPositionForEffects(), sim.grid.cellToPos({3, 4}));
    one->setSize(3);
    one->setPosition({4, 6});
    EXPECT_EQ(one->getCenterPosition(), Vec2(5, 7));
    EXPECT_EQ(one->getCenterPositionForEffects(), sim.grid.cellToPos({5, 7}));
    // The layer is derived from the y of the converted position and not from the cell's own y.
    EXPECT_EQ(base_object::getZ({3, 4}), sim.grid.toGameLayer(sim.grid.cellToPos({3, 4}).y));
}

TEST_F(base_objectTest, EventsRunTheirFunctionAndAreUnsubscribedOnDestroy) {
    registerStandIn<StandInObject>("stand_in");
    auto container = sim.world.spawn("stand_in", {});
    auto obj = container->getScriptObj();
    int runs = 0;
    BaseObject* seen = nullptr;
    // The function receives the object as an argument, so it need not capture a pointer to its
    // owner. The address is kept to check that it is the right one.
    obj->registerEvent(events::EVENT_RENDER_DEBUG_DRAW_2D, [&](BaseObject& o) {
        ++runs;
        seen = &o;
    });
    EXPECT_TRUE(container->subscribedEvents().count(events::EVENT_RENDER_DEBUG_DRAW_2D));
    sim.world.fireEvent(events::EVENT_RENDER_DEBUG_DRAW_2D);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, obj.get());
    obj->onEvent(events::EVENT_APP_ACTIVATE); // nothing stored: nothing happens

    obj->removeSelf();
    sim.frame(0.1); // its removal waits for the frame's end, so the frame's debug pass reaches it once more
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(sim.journal.contains("unregEvent(\"stand_in\", 21)"));
    // The object is gone by this frame, so the count stays at 2.
    sim.frame(0.1);
    EXPECT_EQ(runs, 2);

    // without a container the function is only stored
    auto loose = makeObject<StandInObject>(nullptr);
    const auto before = sim.journal.mark();
    loose->registerEvent(events::EVENT_RENDER_DEBUG_DRAW_2D, [&](BaseObject&) { ++runs; });
    loose->onEvent(events::EVENT_RENDER_DEBUG_DRAW_2D);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(sim.journal.since(before).empty());
    EXPECT_FALSE(loose->isAlive());
}

} // namespace
