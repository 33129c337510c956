// The flag: its base picture with the glow and the floating cloth, moved only in the editor, sold
// through its record, and its scene entry.

#include <gtest/gtest.h>

#include "decoration/flagge.h"
#include "sim/Journal.h"
#include "sim/SimPlist.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "support/RecordFixture.h"

using namespace starbase;

namespace {

using namespace BuildStates;
using flaggeTest = RecordTest;
using Buttons = std::vector<std::string>;
// From the pixel position of the flag's cell to the centre of its pictures. All three share it, so
// they stay aligned wherever the flag stands.
constexpr Vec2 kOffset{53, -43};

// Gives null for none and for several, so a picture drawn twice fails a check just as a missing
// one does.
std::shared_ptr<sim::SimSprite> only(const std::vector<std::shared_ptr<sim::SimSprite>>& all) {
    return all.size() == 1 ? all.front() : nullptr;
}

TEST_F(flaggeTest, TheFlagShowsItsGlowAndFloatingClothOverItsBase) {
    auto flag = make<Flagge>("flag_rus", {10, 10});
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->isDecoration());
    EXPECT_FALSE(flag->isBuilding());
    EXPECT_EQ(flag->getSize(), 2);
    auto base = only(sim.sprites.live("flagge_base.png"));
    auto glow = only(sim.sprites.live("flagge_glow.png"));
    auto cloth = only(sim.sprites.live("flagge_F.png"));
    ASSERT_TRUE(base && glow && cloth);
    for (const auto& s : {base, glow, cloth}) EXPECT_EQ(s->center, px({10, 10}) + kOffset) << s->picture;
    // Looks the effects up by the sprite they act on: the floating belongs to the cloth alone, not
    // to the base or the glow.
    auto floating = sim.effects.live(cloth);
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_TRUE(floating[0]->has(sim::SimAffector::Kind::floating));
    EXPECT_FALSE(floating[0]->owned);
    EXPECT_FALSE(floating[0]->endTime()) << "it floats for ever";
    EXPECT_TRUE(sim.sprites.live("plate_1.png").empty()) << "no ground plate";

    // The floating has no end time, so it must go with the flag. The counts are read after the
    // flush, when the removal has been carried out.
    flag->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.sprites.liveCount(), 0u);
    EXPECT_EQ(sim.effects.liveCount(), 0u);
}

TEST_F(flaggeTest, OnlyTheEditorMovesIt) {
    auto flag = make<Flagge>("flag_rus", {10, 10});
    // Outside the editor a tap still clicks, but the flag is not lifted: it shows no squares,
    // keeps its cells and refuses the drag.
    sim.world.tap(containerOf(flag));
    EXPECT_TRUE(sim.journal.contains("GameSound_play(\"click\")"));
    EXPECT_FALSE(flag->canDrag());
    EXPECT_TRUE(sim.sprites.live("ground_rect_green.png").empty()) << "no move squares";
    EXPECT_TRUE(sim.grid.isOccupied({10, 10})) << "its cells stay taken";
    EXPECT_FALSE(sim.world.dragTo({14, 10}));
    sim.world.tap(nullptr);

    // The same tap now lifts the flag. Releasing it reports the new cell under the flag's uid, and
    // the three pictures follow with their offset unchanged.
    sim.state.mode = DoruVizu::modeDeveloper;
    sim.world.tap(containerOf(flag));
    EXPECT_EQ(sim.sprites.live("ground_rect_green.png").size(), 1u);
    ASSERT_TRUE(sim.world.dragTo({14, 12}));
    sim.world.release();
    EXPECT_TRUE(sim.journal.contains(util::format("ObjectAPI.dev_setPosition(%d, (14, 12))", {*flag->getUID()})));
    for (const char* picture : {"flagge_base.png", "flagge_glow.png", "flagge_F.png"})
        EXPECT_EQ(only(sim.sprites.live(picture))->center, px({14, 12}) + kOffset) << picture;
}

TEST_F(flaggeTest, ASoldFlagEnds) {
    auto flag = make<Flagge>("flag_rus", {10, 10});
    auto record = recordOf(flag);
    EXPECT_EQ(flag->getHudButtons(), Buttons{"sell"});
    // A sale can fail in two ways: the record does not allow it, or it allows it and the call
    // itself is refused. doRemove answers false to both.
    record->sellAllowed = false;
    EXPECT_FALSE(flag->doRemove());
    EXPECT_EQ(flag->getState(), bsInited);
    record->sellAllowed = true;
    record->refuses.insert("sell");
    EXPECT_FALSE(flag->doRemove());
    record->refuses.clear();

    // as the action bar sells it: through the record, the state unchanged until the host reports
    EXPECT_TRUE(record->sell());
    // The host's report, matched by uid, is what moves the flag to bsRemoved and takes its sell
    // button away.
    handler().onDecorationSold(*flag->getUID());
    EXPECT_EQ(flag->getState(), bsRemoved);
    EXPECT_TRUE(flag->getHudButtons().empty());
    // Only what the next frame logs is compared. In that frame the removed flag's update answers
    // false, and its container loses its logic.
    const auto mark = sim.journal.mark();
    sim.frame(0.1);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"Object:update(dt) - false"});
    EXPECT_FALSE(containerOf(flag)->hasBasicLogic());

    // the debris report does not reach a decoration
    auto other = make<Flagge>("flag_rus", {20, 20});
    handler().onGarbageRemoved(*other->getUID());
    EXPECT_EQ(other->getState(), bsInited);
}

TEST_F(flaggeTest, ItsSceneEntryIsItsTypeAndCell) {
    auto flag = make<Flagge>("flag_rus", {10, 12});
    auto entry = sim::SimPlistElem::makeDict();
    flag->saveToPlist(entry);
    // The keys are compared as a whole list, so any further field written to the scene would fail
    // here.
    EXPECT_EQ(entry->keys(), (std::vector<std::string>{"type", "x", "y"}));
    EXPECT_EQ(entry->child("type")->getString(), "flag_rus");
    EXPECT_EQ(entry->child("x")->getInt(), 10);
    EXPECT_EQ(entry->child("y")->getInt(), 12);

    // Replaces the saved 10, so the loaded flag stands at (30, 12), clear of the first one, which
    // is still at (10, 12). The record is made for the same cell.
    entry->addInt("x", 30);
    auto record = sim.gameState.addRecord(sim::SimRecord::Kind::decoration, 0, {30, 12});
    ASSERT_TRUE(sim.gameState.bind(record, entry));
    auto loaded = objects::getObjectByUID(record->uid);
    EXPECT_EQ(loaded->getPosition(), Vec2(30, 12));
    EXPECT_TRUE(sim.journal.contains("fillCellsWithObject((30, 12), 2, \"flag_rus\")"));
    // A flag from a scene is set down at once, its 2 by 2 cells filled, and does not wait to be
    // placed.
    EXPECT_FALSE(loaded->isMoving());
}

TEST_F(flaggeTest, TheClassAnswersItsAtlasesWithOrWithoutAType) {
    const auto* row = ObjectManager::getObjectTable("flag_rus");
    // The row answers without any flag being made, so the atlases can be asked for before the
    // first one exists. An empty type gives the same list.
    ASSERT_TRUE(row && row->getAtlases);
    const AtlasList expected{{"flagge_0", "zip/textures/decor"}};
    EXPECT_EQ(row->getAtlases(""), expected);
    EXPECT_EQ(row->getAtlases("flag_rus"), expected);
    EXPECT_EQ(row->getSrcSize("flag_rus"), 2);
}

} // namespace
