// Upgrade, queue and cancel against the record, buying a preview, and the completion with its effect.

#include <gtest/gtest.h>

#include <functional>

#include "buildings/BuildingFixture.h"
#include "core/BaseObjectHooks.h"
#include "sim/SimSound.h"
#include "support/BuildingStandIns.h"
#include "support/UnitStandIns.h"

using namespace starbase;

namespace {

using namespace BuildStates;

constexpr const char* kStartSound = "building_start_upgrade";

// Two things can go wrong with a command, and the table keeps them apart. A refusal gives false,
// no sound and no new state. A hollow command says yes but the record then reports no work: the
// answer and the sound follow the command, while the state follows the record and stays bsInited.
TEST_F(base_buildingTest, DoUpgradeFollowsTheRecordsAnswers) {
    struct Case {
        const char* name;
        // Edits the record before the building is made, so each case meets its script from set-up
        // on.
        std::function<void(sim::SimRecord&)> script;
        bool answer;
        bool sound;
        int state;
        const char* command; // the record command that ran, or none
    };
    const Case cases[] = {
        {"started", [](sim::SimRecord&) {}, true, true, bsUpgrading, "startUpgrade"},
        {"start refused", [](sim::SimRecord& r) { r.refuses = {"startUpgrade"}; }, false, false, bsInited, "startUpgrade"},
        {"started but not reported running", [](sim::SimRecord& r) { r.hollow = {"startUpgrade"}; }, true, true, bsInited,
         "startUpgrade"},
        {"queued", [](sim::SimRecord& r) { r.upgradeAllowed = false; }, true, true, bsUpgrading, "queueUpgrade"},
        {"queue refused",
         [](sim::SimRecord& r) {
             // With the upgrade itself not allowed, doUpgrade turns to the queue; the start
             // command is tried only when the record allows it.
             r.upgradeAllowed = false;
             r.refuses = {"queueUpgrade"};
         },
         false, false, bsInited, "queueUpgrade"},
        {"queued but not reported queued",
         [](sim::SimRecord& r) {
             r.upgradeAllowed = false;
             r.hollow = {"queueUpgrade"};
         },
         true, true, bsInited, "queueUpgrade"},
        {"neither",
         [](sim::SimRecord& r) {
             // Both ways are closed, so no command is sent at all.
             r.upgradeAllowed = false;
             r.queueAllowed = false;
         },
         false, false, bsInited, nullptr},
    };
    auto d = drone(1);
    for (const auto& c : cases) {
        auto b = build({4, 4}, [&](sim::SimRecord& r) {
            // Leaves levels above the current one, so that the flags of the script and not the
            // level limit decide each case.
            r.maxLevel = 5;
            c.script(r);
        });
        ASSERT_TRUE(b) << c.name;
        // The list of played sounds grows through the whole test, so it is emptied for each case.
        sim.sound.played.clear();
        const auto mark = sim.journal.mark();
        EXPECT_EQ(b->doUpgrade(), c.answer) << c.name;
        EXPECT_EQ(sim.sound.played.size(), c.sound ? 1u : 0u) << c.name;
        if (c.sound) {
            EXPECT_EQ(sim.sound.played.front(), kStartSound) << c.name;
        }
        EXPECT_EQ(b->getState(), c.state) << c.name;
        // A drone is asked only when the work state is entered, so a hollow start that plays the
        // sound still sends no drone.
        EXPECT_EQ(countSince(mark, "log: dron 1 requestToWork academy"), c.state == bsUpgrading ? 1u : 0u) << c.name;
        if (c.command) {
            EXPECT_EQ(countSince(mark, c.command), 1u) << c.name;
        }
        // The warning belongs to the last case alone: it is logged when no command could be sent,
        // not when a command was sent and refused.
        EXPECT_EQ(countSince(mark, "log: cannot start upgrade! this is bad!"), c.command ? 0u : 1u) << c.name;
        removeNow(b);
    }
}

TEST_F(base_buildingTest, AStartedUpgradeAnswersTheRecordsTimes) {
    auto b = build({4, 4}, [](sim::SimRecord& r) {
        r.maxLevel = 5;
        // Starting the upgrade turns this into both the time left and the total, 300 of 300.
        r.nextUpgradeTime = 300;
    });
    ASSERT_TRUE(b->doUpgrade());
    EXPECT_EQ(b->getWorkTimeLeftAndTotal(), std::make_pair(300.0, 300.0));
    // Only the time left changes in the record, so the pair becomes 120 of 300; the building keeps
    // no clock of its own.
    recordOf(b)->upgradeRemained = 120;
    EXPECT_EQ(b->getWorkTimeLeftAndTotal(), std::make_pair(120.0, 300.0));
    // Levels remain up to 5, but a running upgrade rules out another one.
    EXPECT_FALSE(b->canUpgrade()); // running now
}

TEST_F(base_buildingTest, AQueuedUpgradeWaitsWithoutTimeUntilTheHostStartsIt) {
    auto d = drone(1);
    auto b = build({4, 4}, [](sim::SimRecord& r) {
        r.maxLevel = 5;
        r.upgradeAllowed = false;
    });
    ASSERT_TRUE(b->doUpgrade());
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 1u);
    // The building is in the work state with no time left, so a zero here does not mean that the
    // work is done.
    EXPECT_DOUBLE_EQ(b->getWorkTimeLeft(), 0);

    // the host starts it: scaffolding again, a drone asked again, the record's times
    recordOf(b)->startQueuedUpgrade();
    const auto mark = sim.journal.mark();
    b->onUpgradeStartedFromQueue();
    EXPECT_EQ(b->getState(), bsUpgrading);
    // The state was bsUpgrading before and is again, so it is left and entered once more: the old
    // piece is destroyed and one new piece stands, not two.
    EXPECT_EQ(countSince(mark, "tools_destroySprite(\"scaffolding_2x2_fg.png\")"), 1u);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 1u);
    EXPECT_EQ(countSince(mark, "log: dron 1 requestToWork academy"), 1u);
    // The times are answered from the moment the record reports the upgrade as running rather than
    // queued.
    EXPECT_EQ(b->getWorkTimeLeftAndTotal(), std::make_pair(60.0, 60.0));
}

TEST_F(base_buildingTest, DoCancelCancelsWhatTheRecordLets) {
    struct Case {
        const char* name;
        std::function<void(sim::SimRecord&)> prepare;
        bool answer;
        int state;
    };
    const Case cases[] = {
        {"running upgrade", [](sim::SimRecord& r) { r.upgrading = true; }, true, bsIdle},
        {"queued upgrade", [](sim::SimRecord& r) { r.queuedUpgrade = true; }, true, bsIdle},
        {"refused cancel",
         [](sim::SimRecord& r) {
             r.upgrading = true;
             r.refuses = {"cancelUpgrade"};
         },
         false, bsUpgrading},
        {"refused queue removal",
         [](sim::SimRecord& r) {
             r.queuedUpgrade = true;
             r.refuses = {"cancelQueuedUpgrade"};
         },
         false, bsUpgrading},
        {"nothing to cancel", [](sim::SimRecord&) {}, false, bsInited},
    };
    auto d = drone(1);
    for (const auto& c : cases) {
        auto b = build({4, 4}, [&](sim::SimRecord& r) {
            // Any level above 0 means that the building has been finished once, so a successful
            // cancel brings it back to rest instead of removing it as a first build.
            r.level = 3;
            c.prepare(r);
        });
        const auto mark = sim.journal.mark();
        EXPECT_EQ(b->doCancel(), c.answer) << c.name;
        EXPECT_EQ(b->getState(), c.state) << c.name;
        EXPECT_EQ(b->getLevel(), 3) << c.name;
        // The drones are let go only on the way to bsIdle. After a refused cancel the drone must
        // keep its work, as the record's upgrade goes on.
        EXPECT_EQ(countSince(mark, "log: dron 1 cancelRequestToWork academy"), c.state == bsIdle ? 1u : 0u) << c.name;
        EXPECT_EQ(countSince(mark, "removeSelf"), 0u) << c.name;
        // a refusal leaves the record's work as it was
        EXPECT_EQ(recordOf(b)->isUpgrading() || recordOf(b)->hasQueuedUpgrade(), c.state == bsUpgrading) << c.name;
        removeNow(b);
    }
}

TEST_F(base_buildingTest, CancellingAFirstBuildRemovesTheBuilding) {
    auto d = drone(1);
    auto unit = create<stand_in::Unit>("space_marine");
    auto b = build({4, 4}, [](sim::SimRecord& r) {
        // Level 0 with a running upgrade is a building under its first construction; there is no
        // earlier level to fall back to when it is cancelled.
        r.level = 0;
        r.upgrading = true;
    });
    ASSERT_EQ(b->getState(), bsUpgrading);
    EXPECT_EQ(live("scaffolding_2x2_head.png"), 1u);
    const auto mark = sim.journal.mark();
    EXPECT_TRUE(b->doCancel());
    EXPECT_EQ(b->getState(), bsRemoved);
    // The host's cancel comes first, since nothing may change if it refuses. Then the drones are
    // let go, the state hook runs with bsRemoved, the units are told, and the container is asked
    // to go last, while the building can still answer the others.
    EXPECT_TRUE(sim.journal.inOrder({"cancelUpgrade", "log: dron 1 cancelRequestToWork academy",
                                     "log: academy onStateChanged 7", "log: space_marine onBuildingDestroyed academy",
                                     "removeSelf(\"academy\")"}))
        << sim.journal.dump();
    // Both the cancel and the new state belong to the removal, yet the container may be asked to
    // go just once.
    EXPECT_EQ(countSince(mark, "removeSelf"), 1u);
    // removeSelf is only a request; the building dies when the world carries it out here.
    sim.world.flush();
    EXPECT_FALSE(b->isAlive());
    EXPECT_EQ(live("scaffolding_2x2_head.png"), 0u);
}

TEST_F(base_buildingTest, APreviewIsCancelledByRemovingItAndNeverUpgrades) {
    auto p = std::dynamic_pointer_cast<stand_in::Building>(objects::createProxyAt(kType, {6, 6}));
    ASSERT_TRUE(p);
    // There is no record to ask, so the answer is false and no start sound is played.
    EXPECT_FALSE(p->doUpgrade());
    EXPECT_FALSE(p->canUpgrade());
    EXPECT_TRUE(sim.sound.played.empty());
    // For a preview, cancelling means taking it off the map. It answers true and sends no command
    // to a record.
    EXPECT_TRUE(p->doCancel());
    sim.world.flush();
    EXPECT_FALSE(p->isAlive());
    EXPECT_FALSE(sim.journal.contains("cancelUpgrade"));
}

TEST_F(base_buildingTest, BuyingAPreviewSelectsTheNewBuildingBeforeThePreviewGoes) {
    auto p = std::dynamic_pointer_cast<stand_in::Building>(objects::createProxyAt(kType, {7, 7}));
    ASSERT_TRUE(p);
    // Selected before the hook is installed, so this selection does not appear in the list checked
    // below.
    sim.world.tap(containerOf(p));
    std::vector<BaseObjectPtr> selected;
    BaseObject::hooks().onSelectedObjectChangedCallback = [&](const BaseObjectPtr& o) {
        selected.push_back(o);
        // the preview is still there while the new building is selected
        if (o) {
            // Checked inside the hook because this is the moment that counts: if the preview went
            // first, the selection would pass through an object on its way out.
            EXPECT_TRUE(p->isAlive() && !containerOf(p)->removeRequested());
        }
    };
    // The preview stands at (7, 7), and each coordinate is brought down to the even number below,
    // so the host is asked for (6, 6).
    p->doBuy();
    // the cell is snapped to even coordinates
    EXPECT_TRUE(sim.journal.inOrder({"createBuilding(9, (6, 6))", "input_selectObject(\"academy\")", "removeSelf(\"academy\")"}))
        << sim.journal.dump();
    // Stops the test here on any other count, since the next lines index the list. The first entry
    // is null as the preview loses the selection, the second is the new building.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], nullptr); // the preview let go
    auto bought = selected[1];
    ASSERT_TRUE(bought && bought->getUID());
    EXPECT_EQ(containerOf(bought), sim.world.input_getSelectedObject());
    sim.world.flush();
    EXPECT_FALSE(p->isAlive());
    EXPECT_TRUE(bought->isAlive());
    BaseObject::hooks().onSelectedObjectChangedCallback.reset();
}

TEST_F(base_buildingTest, ABuyTheHostDoesNotCarryOutKeepsThePreview) {
    auto p = std::dynamic_pointer_cast<stand_in::Building>(objects::createProxyAt(kType, {6, 6}));
    ASSERT_TRUE(p);
    sim.world.tap(containerOf(p));
    // The host will make no building. As doBuy returns nothing, the log, the selection and the
    // preview itself are the only signs of the failure.
    sim.state.refuseCreate = true;
    const auto mark = sim.journal.mark();
    p->doBuy();
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:doBuy(): the host made no academy, the preview stays"));
    EXPECT_EQ(countSince(mark, "input_selectObject"), 0u);
    EXPECT_EQ(countSince(mark, "removeSelf"), 0u);
    sim.world.flush();
    EXPECT_TRUE(p->isAlive());
    // A failed purchase leaves the preview both alive and selected, so the player can simply
    // confirm again.
    EXPECT_EQ(containerOf(p), sim.world.input_getSelectedObject());
    // a second confirmation that the host carries out buys it
    sim.state.refuseCreate = false;
    p->doBuy();
    sim.world.flush();
    EXPECT_FALSE(p->isAlive());

    // a building that is no preview buys nothing
    auto b = build({20, 20});
    const auto before = sim.journal.mark();
    // A real building has no purchase to confirm. The call is logged and ends before it reaches
    // the host, so the building does not remove itself as a bought preview would.
    b->doBuy();
    EXPECT_EQ(countSince(before, "createBuilding"), 0u);
    EXPECT_EQ(countSince(before, "removeSelf"), 0u);
    EXPECT_TRUE(sim.journal.containsLog("BaseBuilding:doBuy(): academy is no preview"));
}

TEST_F(base_buildingTest, CompletionPlaysAtOnceAndSetsTheLevelReadWhenItFires) {
    auto d = drone(1);
    auto b = build({4, 4}, [](sim::SimRecord& r) {
        r.level = 2;
        r.upgrading = true;
    });
    std::vector<std::string> order;
    // Both callbacks write the level they see into one list, so the list proves the order of
    // level, state and completion as well as the values.
    BaseObject::hooks().onObjectStateChangedCallback = [&](const BaseObjectPtr&, int s) {
        order.push_back(util::format("state %d at level %d", {s, b->getLevel()}));
    };
    BaseObject::hooks().onUpgradeComplete.registerCallback("test", [&](const BaseObjectPtr& o) {
        EXPECT_EQ(o, b);
        order.push_back(util::format("complete at level %d", {b->getLevel()}));
    });
    // The record completes first and the event follows, as the building takes its new level from
    // the record.
    recordOf(b)->completeUpgrade();
    const auto mark = sim.journal.mark();
    b->onUpgradeComplete();
    // the effect plays at once; level and state wait
    EXPECT_EQ(live("white_smoke_01.png"), 2u);
    EXPECT_EQ(live("white_smoke_02.png"), 2u);
    auto glow = one("built_glow.png");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->center, b->getCenterPositionForEffects());
    EXPECT_EQ(glow->layer, b->getZ() + 10);
    // Still the old level although the record has moved on: the building changes only when the
    // delayed step fires, hidden by the effect.
    EXPECT_EQ(b->getLevel(), 2);
    EXPECT_EQ(b->getState(), bsUpgrading);
    EXPECT_TRUE(order.empty());

    // the host's level moves on before the effect ends: the completion reads it then
    recordOf(b)->level = 4;
    // Five frames of 0.05 s make 0.25 s, just past the 0.2 s at which the level and state are set.
    sim.frames(5, 0.05);
    EXPECT_EQ(b->getLevel(), 4);
    EXPECT_EQ(b->getState(), bsIdle);
    // The state hook already sees level 4, so the level is set before the state, and the
    // completion callback comes after both.
    EXPECT_EQ(order, (std::vector<std::string>{"state 2 at level 4", "complete at level 4"}));
    EXPECT_TRUE(sim.journal.inOrder({"log: academy onLevelChanged 4", "log: dron 1 cancelRequestToWork academy",
                                     "log: academy onStateChanged 2"}));
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 0u);
    EXPECT_GT(countSince(mark, "GameSprite_createFromSprite"), 3u);

    // the glow swells in, then shrinks out, then goes; so do the puffs
    sim.frames(15, 0.05);
    EXPECT_EQ(live("built_glow.png"), 0u);
    EXPECT_EQ(live("white_smoke_01.png"), 0u);
    BaseObject::hooks().onObjectStateChangedCallback.reset();
    BaseObject::hooks().onUpgradeComplete.unRegister("test");
}

TEST_F(base_buildingTest, TheCompletionGlowSwellsThenShrinks) {
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.upgrading = true; });
    b->onUpgradeComplete();
    auto glow = one("built_glow.png");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->flags & anims::flags::SPRITE_FLAG_BLEND_MODE_ADD);
    auto in = effectOf(glow);
    ASSERT_TRUE(in);
    // No frame has passed since the event, so the clock still shows the start of the swell: fully
    // transparent here and 1.5 times the size 0.2 s later.
    const double t0 = sim.effects.clock();
    EXPECT_DOUBLE_EQ(*in->alphaAt(t0), 0);
    EXPECT_EQ(*in->scaleAt(t0 + 0.2), Vec2(1.5, 1.5));
    sim.frames(5, 0.05);
    auto out = effectOf(glow);
    ASSERT_TRUE(out);
    // The shrink is a second effect on the same sprite, not a later part of the first, so a
    // pointer kept to the first no longer describes the glow.
    EXPECT_NE(out, in);
    // The second effect begins on whichever frame ended the first, so its own start time is the
    // base for the checks and not t0 + 0.2.
    const double t1 = out->affectors.front().addedAt;
    EXPECT_DOUBLE_EQ(*out->alphaAt(t1), 1);
    EXPECT_DOUBLE_EQ(*out->alphaAt(t1 + 0.2), 0);
    EXPECT_EQ(*out->scaleAt(t1 + 0.2), Vec2(1, 1));
}

TEST_F(base_buildingTest, ABuildingRemovedDuringTheCompletionEffectRunsNoCompletion) {
    struct Case {
        const char* name;
        double removeAfter; // seconds after the completion event
    };
    // gone before the 0.2 s, and gone while the glow shrinks out
    const Case cases[] = {{"during the swell", 0.1}, {"during the shrink", 0.3}};
    for (const auto& c : cases) {
        auto b = build({4, 4}, [](sim::SimRecord& r) {
            r.level = 2;
            r.upgrading = true;
        });
        int completions = 0;
        BaseObject::hooks().onUpgradeComplete.registerCallback("test", [&](const BaseObjectPtr&) { ++completions; });
        recordOf(b)->completeUpgrade();
        b->onUpgradeComplete();
        // Turns seconds into frames of 0.05 s: 0.1 gives 2 and 0.3 gives 6. The 0.5 rounds to the
        // nearest, since 0.3 / 0.05 can come out just under 6 and the cast would cut it to 5.
        sim.frames(static_cast<int>(c.removeAfter / 0.05 + 0.5), 0.05);
        const int before = completions;
        removeNow(b);
        EXPECT_EQ(live("built_glow.png"), 0u) << c.name;
        // One more second, far past the end of both effects, so a step still waiting for the
        // removed building would have fired by now.
        sim.frames(20, 0.05);
        EXPECT_EQ(completions, before) << c.name;
        // Removed at 0.1 s, the completion has not run and must not run later. Removed at 0.3 s,
        // it ran once at 0.2 s and must not run again.
        EXPECT_EQ(completions, c.removeAfter < 0.2 ? 0 : 1) << c.name;
        EXPECT_TRUE(sim.journal.errors().empty()) << c.name << sim.journal.dump();
        // The callback refers to completions, which ends with this pass of the loop, and the next
        // case registers under the same name.
        BaseObject::hooks().onUpgradeComplete.unRegister("test");
    }
}

TEST_F(base_buildingTest, TheHostsCancelOfAnUpgradeRestsTheBuilding) {
    auto d = drone(1);
    auto b = build({4, 4}, [](sim::SimRecord& r) { r.upgrading = true; });
    const auto mark = sim.journal.mark();
    // This is the host's event and not the player's doCancel. The test leaves the record's flag
    // set, so the building has to rest on the event alone, dropping the scaffolding and letting
    // the drone go.
    b->onUpgradeCancel();
    EXPECT_EQ(b->getState(), bsIdle);
    EXPECT_EQ(live("scaffolding_2x2_fg.png"), 0u);
    EXPECT_EQ(countSince(mark, "log: dron 1 cancelRequestToWork academy"), 1u);
}

} // namespace
