// Debris removal through the record: the buttons, start and cancel, the host's report, the crystal
// reward, and the editor's removal.

#include <gtest/gtest.h>

#include "garbage/base.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "support/RecordFixture.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using garbage_baseTest = RecordTest;
using Debris = garbage::base::Object;
using Buttons = std::vector<std::string>;

// Drives a removal from the player's side: doRemove and doCancel ask the record, and the state and
// buttons change once it agrees. Later tests enter from the host's side, where onGarbageRemoved
// finds the object by its UID, and from the editor's drag and removal.
TEST_F(garbage_baseTest, ARemovalStartsAndCancelsThroughTheRecord) {
    auto debris = make<Debris>("titan_wagon", {10, 10});
    ASSERT_TRUE(debris);
    auto record = recordOf(debris);
    EXPECT_FALSE(debris->isBuilding());
    EXPECT_TRUE(debris->isGarbage());
    EXPECT_EQ(debris->getHudButtons(), Buttons{"remove"});

    // A name in refuses makes the record turn that call down. doRemove then answers false and the
    // state stays bsInited, so the same object can try again below.
    record->refuses.insert("startRemove");
    EXPECT_FALSE(debris->doRemove());
    EXPECT_EQ(debris->getState(), bsInited);
    record->refuses.clear();

    ASSERT_TRUE(debris->doRemove());
    EXPECT_EQ(debris->getState(), bsRemoving);
    EXPECT_EQ(debris->getHudButtons(), Buttons{"cancel"});
    // The time left is read from the record when asked, so this change shows at once: 12 s left of
    // 30.
    record->removeRemained = 12;
    EXPECT_EQ(debris->getWorkTimeLeftAndTotal(), std::make_pair(12.0, 30.0));

    record->refuses.insert("cancelRemove");
    EXPECT_FALSE(debris->doCancel());
    EXPECT_EQ(debris->getState(), bsRemoving);
    record->refuses.clear();
    ASSERT_TRUE(debris->doCancel());
    // A cancel leads to bsIdle, not back to bsInited, though both offer the remove button.
    EXPECT_EQ(debris->getState(), bsIdle);
    EXPECT_EQ(debris->getHudButtons(), Buttons{"remove"});
    EXPECT_EQ(debris->getWorkTimeLeftAndTotal(), std::make_pair(0.0, 0.0));
    // Refused calls reach the journal too, hence two lines for each name: the refused one, then
    // the accepted one.
    EXPECT_TRUE(sim.journal.inOrder({"startRemove", "startRemove", "cancelRemove", "cancelRemove"}));
}

TEST_F(garbage_baseTest, ARemovalTheHostReportsDoneEndsTheObject) {
    // The lambda fills the record before the object binds to it, so the object comes up in
    // bsRemoving without a doRemove.
    auto debris = make<Debris>("old_generator", {10, 10}, [](sim::SimRecord& r) { r.removing = true; });
    ASSERT_TRUE(debris);
    EXPECT_EQ(debris->getState(), bsRemoving) << "a removal running at the binding goes on";
    EXPECT_EQ(debris->getSize(), 6);
    recordOf(debris)->completeRemove();
    handler().onGarbageRemoved(*debris->getUID());
    EXPECT_EQ(debris->getState(), bsRemoved);
    EXPECT_TRUE(debris->getHudButtons().empty());
    // The state changes with the report itself, but the logic is dropped when update next runs,
    // which takes a frame.
    sim.frame(0.1);
    EXPECT_FALSE(containerOf(debris)->hasBasicLogic()) << "update answered false";
    EXPECT_EQ(sim.sprites.live("hud_icon_crystals.png").size(), 0u) << "no crystals, no reward";
}

TEST_F(garbage_baseTest, TheCrystalRewardRisesAndFades) {
    auto debris = make<Debris>("radio_module", {10, 10}, [](sim::SimRecord& r) { r.numCrystals = 25; });
    ASSERT_TRUE(debris->doRemove());
    handler().onGarbageRemoved(*debris->getUID());

    const Vec2 p0 = px(debris->getCenterPosition()) + Vec2(-30, -100);
    auto icons = sim.sprites.live("hud_icon_crystals.png");
    auto texts = sim.sprites.live("+25");
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->font, "font_default");
    // Sprites are placed by their centres, so half of each width makes the edges touch: an icon 40
    // wide and a text 60 wide would lie 50 apart.
    const Vec2 textStart = p0 + Vec2(icons[0]->size.x / 2 + texts[0]->size.x / 2, 0);
    struct Expect {
        std::shared_ptr<sim::SimSprite> sprite;
        Vec2 start;
    };
    for (const auto& [sprite, start] : {Expect{icons[0], p0}, Expect{texts[0], textStart}}) {
        auto effects = sim.effects.live(sprite);
        ASSERT_EQ(effects.size(), 1u) << sprite->picture;
        const auto& gs = *effects[0];
        const double t0 = gs.createdAt;
        EXPECT_EQ(sprite->center, start) << sprite->picture;
        // The rise is fast, slow, then fast: 50 px in 0.2 s, 10 px in the next 0.3 s and 40 px in
        // the last 0.2 s, during which the alpha falls from 1 to 0.
        EXPECT_EQ(gs.positionAt(t0 + 0.2), start + Vec2(0, -50)) << sprite->picture;
        EXPECT_EQ(gs.positionAt(t0 + 0.5), start + Vec2(0, -60)) << sprite->picture;
        EXPECT_EQ(gs.positionAt(t0 + 0.7), start + Vec2(0, -100)) << sprite->picture;
        EXPECT_EQ(gs.alphaAt(t0 + 0.5), 1.0) << sprite->picture;
        EXPECT_EQ(gs.alphaAt(t0 + 0.7), 0.0) << sprite->picture;
        EXPECT_TRUE(gs.owned) << sprite->picture;
    }
    // Ten frames make 1 s, past the 0.7 s at which the sprites have faded out.
    sim.frames(10, 0.1);
    EXPECT_EQ(sim.sprites.live("+25").size(), 0u) << "the reward ends with its effect";
}

TEST_F(garbage_baseTest, ARewardWithoutItsEffectShowsNothing) {
    auto debris = make<Debris>("radio_module", {10, 10}, [](sim::SimRecord& r) { r.numCrystals = 25; });
    // Without an effect nothing would move the icon and text or end them, so neither may stay.
    sim.effects.refuseGameSprites = true;
    handler().onGarbageRemoved(*debris->getUID());
    EXPECT_EQ(sim.sprites.live("hud_icon_crystals.png").size(), 0u);
    EXPECT_EQ(sim.sprites.live("+25").size(), 0u);
}

TEST_F(garbage_baseTest, DebrisMoveOnlyInTheEditor) {
    for (DoruVizu::Mode mode : {DoruVizu::modeOwn, DoruVizu::modeDeveloper}) {
        sim.state.mode = mode;
        const bool editor = mode == DoruVizu::modeDeveloper;
        auto debris = make<Debris>("old_turret", {10, 10});
        sim.world.tap(containerOf(debris));
        EXPECT_EQ(debris->canDrag(), editor);
        EXPECT_EQ(sim.grid.isOccupied({10, 10}), !editor) << "selected on the own base, it frees no cells";
        EXPECT_EQ(sim.sprites.live("ground_rect_green.png").size(), editor ? 4u : 0u) << "move squares";
        EXPECT_EQ(sim.world.dragTo({14, 10}), editor);
        sim.world.release();
        EXPECT_EQ(debris->getPosition(), editor ? Vec2(14, 10) : Vec2(10, 10));
        sim.world.tap(nullptr);
        const auto mark = sim.journal.mark();
        debris->removeSelf();
        EXPECT_EQ(countSince(mark, "dev_garbageRemove"), editor ? 1u : 0u);
        // Takes the removed object out before the next pass puts a new one on the same cell.
        sim.world.flush();
    }
}

} // namespace
