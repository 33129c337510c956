#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/Game.h"
#include "host/Pages.h"
#include "sim/Journal.h"
#include "sim/SimPages.h"
#include "sim/SimWorld.h"
#include "support/ObjectStandIns.h"
#include "support/SimFixture.h"
#include "support/StandInFixture.h"

using namespace starbase;

namespace {

// A map object whose destroy makes a replacement that asks for its own removal at once, for as long as
// the test allows.
class Phoenix : public BaseObject {
public:
    using BaseObject::BaseObject;
    static inline int replacementsLeft = 0;
    void destroy() override {
        if (replacementsLeft-- > 0)
            if (auto next = game().host.world->createGameObject(getType())->getScriptObj()) next->removeSelf();
        BaseObject::destroy();
    }
};

// A map object that asks for its own removal in its update.
class Quitter : public StandInObject {
public:
    using StandInObject::StandInObject;
    bool update(double dt) override {
        removeSelf();
        return StandInObject::update(dt);
    }
};

// A map object that has the host shut the game world down in its update, then goes on counting.
class Closer : public StandInObject {
public:
    using StandInObject::StandInObject;
    static inline std::function<void()> shutdown;
    bool update(double) override {
        if (shutdown) shutdown();
        ++updates;
        return true;
    }
};

using SimWorldTest = StandInTest;

TEST_F(SimWorldTest, WhatTheEndOfFrameRemovalAsksToRemoveGoesAtTheEndOfTheNextFrame) {
    registerStandIn<Phoenix>("phoenix");
    Phoenix::replacementsLeft = 50;
    create("phoenix")->removeSelf();
    for (int frame = 1; frame <= 3; ++frame) {
        const auto mark = sim.journal.mark();
        sim.frame(1.0 / 30);
        EXPECT_EQ(countSince(mark, "destroy(\"phoenix\")"), 1u) << "frame " << frame;
        EXPECT_EQ(sim.world.count("phoenix"), 1u) << "frame " << frame << ": the replacement waits for its frame";
    }
    Phoenix::replacementsLeft = 0;
    sim.frame(1.0 / 30);
    EXPECT_EQ(sim.world.count("phoenix"), 0u);

    // a removal asked inside a callback of the frame still takes effect at its end
    registerStandIn<Quitter>("quitter");
    auto quitter = create("quitter");
    const auto mark = sim.journal.mark();
    sim.frame(1.0 / 30);
    EXPECT_EQ(countSince(mark, "destroy(\"quitter\")"), 1u) << sim.journal.dump();
    EXPECT_FALSE(quitter->isAlive());
}

// An object the host destroys while it runs stays alive until its call has returned.
TEST_F(SimWorldTest, RemovalsTakeEffectInTheOrderTheObjectsWereMade) {
    std::vector<BaseObjectPtr> made;
    for (const char* type : {"first", "second", "third", "fourth"}) {
        registerStandIn<StandInObject>(type);
        made.push_back(create(type));
    }
    for (int i : {3, 0, 2}) made[static_cast<std::size_t>(i)]->removeSelf();
    made[3]->removeSelf(); // asked twice: once
    const auto mark = sim.journal.mark();
    sim.frame(0.1);
    EXPECT_EQ(countSince(mark, "destroy("), 3u);
    EXPECT_TRUE(sim.journal.inOrder({"destroy(\"first\")", "destroy(\"third\")", "destroy(\"fourth\")"}))
        << sim.journal.dump();
    ASSERT_EQ(sim.world.containers().size(), 1u);
    EXPECT_EQ(sim.world.containers()[0]->getScriptObj(), made[1]);
}

TEST_F(SimWorldTest, AnObjectTornDownInItsOwnUpdateFinishesTheUpdate) {
    registerStandIn<Closer>("closer");
    Closer::shutdown = [this] { sim.pages.gameShutdown(); };
    std::weak_ptr<BaseObject> closer = create("closer");
    sim.frame(1.0 / 30);
    EXPECT_TRUE(sim.journal.inOrder({"gameShutdown", "destroy(\"closer\")"})) << sim.journal.dump();
    EXPECT_TRUE(closer.expired());
    Closer::shutdown = nullptr;
}

} // namespace
