// Falling debris: the pictures the host chose, the fall on its timers (trail, impact, explosion,
// smoke), shown once in the base's life, the variant swap with its counted art, and numbers out of range.

#include <gtest/gtest.h>

#include "garbage/renewable.h"
#include "sim/Journal.h"
#include "sim/SimPlist.h"
#include "sim/SimResources.h"
#include "sim/SimSprites.h"
#include "sim/SimState.h"
#include "support/RecordFixture.h"

using namespace starbase;

namespace {

using renewableTest = RecordTest;
using Falling = garbage::renewable::Object;
// The tests set up a record, step the simulated host by this fixed time and read the outcome from
// the live sprites, the effects and the journal. Timers are checked by counting frames: 0.125 is a
// power of two, so its sums carry no rounding error, and 3 s is 24 frames and 0.5 s is 4. A step
// such as 0.1 could make a timer fire one frame off.
constexpr double kDt = 0.125; // whole timer steps: 3 s and 0.5 s are exact

// Gives null for several matches as well as for none, so one ASSERT_TRUE on the result catches a
// missing picture and a doubled one.
std::shared_ptr<sim::SimSprite> only(const std::vector<std::shared_ptr<sim::SimSprite>>& all) {
    return all.size() == 1 ? all.front() : nullptr;
}

// The frames until the journal holds the line, from a mark; -1 when it does not come within the limit.
int framesUntil(sim::SimHost& sim, const std::string& line, int limit = 100) {
    // The mark leaves out lines written before the call. A line that comes during the first frame
    // gives 1, and the limit itself is still tried.
    const auto mark = sim.journal.mark();
    for (int frame = 1; frame <= limit; ++frame) {
        sim.frame(kDt);
        if (sim.journal.count(line, mark)) return frame;
    }
    return -1;
}

TEST_F(renewableTest, ANewObjectShowsItsPicturesThenFallsAndLands) {
    auto debris = make<Falling>("satellite1", {10, 10}, [](sim::SimRecord& r) {
        r.sprite = 2;
        r.decal = 3;
    });
    ASSERT_TRUE(debris);
    EXPECT_TRUE(sim.sprites.live("Solnechnaya_batareya2.png").empty()) << "chosen at the first update";
    sim.frame(kDt);
    auto picture = only(sim.sprites.live("Solnechnaya_batareya2.png"));
    auto decal = only(sim.sprites.live("GarbageDecals3.png"));
    ASSERT_TRUE(picture && decal);
    const Vec2 c = px(debris->getCenterPosition());
    EXPECT_EQ(picture->center, c);
    EXPECT_EQ(picture->layer, sim.grid.toGameLayer(c.y));
    EXPECT_TRUE(picture->visible);
    // The record learns of the fall at the first update, 3 s before anything drops, and a record
    // marked fallen plays no fall when it is bound again.
    EXPECT_EQ(sim.journal.count("setFallen"), 1u) << "told at once";

    EXPECT_EQ(framesUntil(sim, "GameSound_play(\"garbage_landing\")"), 24) << "3 s after the first update";
    // The resting picture and its decal hide while the falling sprite is on its way, and the
    // picture comes back at the impact.
    EXPECT_FALSE(picture->visible);
    EXPECT_FALSE(decal->visible);
    // The camera position is in scaled pixels, so the debris centre is multiplied by the scale
    // before the two are compared.
    EXPECT_EQ(sim.state.cameraPos, c * sim.state.cameraScale);
    auto trail = sim.effects.templateNamed("smoke_trails");
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->obtained, 24);
    std::vector<std::shared_ptr<sim::SimSprite>> falling;
    // The fall may use either of two animations. The test gathers the sprites of both and asks for
    // one in total, so it holds whichever was picked.
    for (const char* mask : {"garbage_fall_sattelite_000%02d.png", "garbage_fall_comm_module_000%02d.png"})
        for (auto& s : sim.sprites.live(mask)) falling.push_back(s);
    ASSERT_EQ(falling.size(), 1u);
    auto fall = sim.effects.live(falling[0]);
    ASSERT_EQ(fall.size(), 1u);
    // The fall starts 625 px to the right of the landing point and 750 px above it, since y grows
    // downwards, and reaches the centre after 0.5 s, when the impact comes.
    EXPECT_EQ(fall[0]->positionAt(fall[0]->createdAt), c + Vec2(625, -750));
    EXPECT_EQ(fall[0]->positionAt(fall[0]->createdAt + 0.5), c);

    EXPECT_EQ(framesUntil(sim, "GameSound_play(\"garbage_exploited\")"), 4) << "0.5 s later";
    // The interval goes through numberToString because the journal line is compared as text, digit
    // for digit.
    EXPECT_TRUE(sim.journal.contains("shaker_start(1, " + numberToString(1.0 / 30) + ", 5, 0.75)")) << sim.journal.dump();
    EXPECT_TRUE(picture->visible);
    auto fadeIn = sim.effects.live(picture);
    ASSERT_EQ(fadeIn.size(), 1u);
    EXPECT_EQ(fadeIn[0]->alphaAt(fadeIn[0]->createdAt), 0.0);
    EXPECT_EQ(fadeIn[0]->alphaAt(fadeIn[0]->createdAt + 1), 1.0);
    // The counter runs on from the fall: 24 taken for the trail and 32 more at the impact make 56.
    EXPECT_EQ(trail->obtained, 24 + 32);
    struct Explosion {
        const char* mask;
        double length;
        Vec2 offset;
    };
    int explosions = 0;
    // One of two explosions plays, each with its own length and offset. The first lasts 46 / 30,
    // about 1.53 s, and sits at (15, -50) + (0, -53) = (15, -103) from the centre; the second sits
    // at (21, -95).
    for (const Explosion e : {Explosion{"expl_big_1_000%02d.png", 46.0 / 30, {0, -53}},
                              Explosion{"expl_big_2_000%02d.png", 43.0 / 30, {6, -45}}})
        for (auto& s : sim.sprites.live(e.mask)) {
            ++explosions;
            auto effect = sim.effects.live(s).front();
            EXPECT_NEAR(*effect->endTime() - effect->createdAt, e.length, 1e-9) << e.mask;
            EXPECT_EQ(effect->positionAt(effect->createdAt + e.length), c + Vec2(15, -50) + e.offset) << e.mask;
        }
    EXPECT_EQ(explosions, 1);
    // Another 2.5 s pass, and the count then covers the whole journal, so a second landing at any
    // point would show.
    sim.frames(20, kDt);
    EXPECT_EQ(sim.journal.count("GameSound_play(\"garbage_landing\")"), 1u) << "shown once";
}

TEST_F(renewableTest, AFallShownBeforeIsNotShownAgain) {
    // the record remembers the landing
    make<Falling>("ship2", {10, 10}, [](sim::SimRecord& r) { r.fallen = true; });
    // and a saved scene's entry says whether it played
    auto entry = sim::SimPlistElem::makeDict();
    entry->addInt("x", 20);
    entry->addInt("y", 20);
    entry->addBool("animationPlayed", false);
    entry->addInt("objectSpriteId", 4);
    entry->addInt("objectDecalId", 8);
    // Here the record is added and bound by hand, because the entry has to be handed over with the
    // binding. The pictures are then there without a frame being run.
    auto record = sim.gameState.addRecord(sim::SimRecord::Kind::garbage, sim.gameState.garbageTable.getTypeByName("ship3"), {20, 20});
    ASSERT_TRUE(sim.gameState.bind(record, entry));
    EXPECT_EQ(sim.sprites.live("Fuzelyaj_zvezdolyota4.png").size(), 1u) << "shown as the entry says at once";
    EXPECT_EQ(sim.sprites.live("GarbageDecals8.png").size(), 1u);
    EXPECT_TRUE(sim.grid.isOccupied({25, 25}));
    // 40 frames are 5 s, well past the 3 s after which a fall would sound its landing.
    EXPECT_EQ(framesUntil(sim, "GameSound_play(\"garbage_landing\")", 40), -1);
    EXPECT_EQ(sim.journal.count("setFallen"), 0u);
}

TEST_F(renewableTest, ACraterSwappingItsVariantReleasesTheOldArtFirst) {
    // Registers both atlases with the simulated host, so that loading them by name can succeed.
    sim.textures.files.insert({"voronka_1_0", "textures/garbage"});
    sim.textures.files.insert({"voronka_2_0", "textures/garbage"});
    auto crater = make<Falling>("asteroid1", {10, 10}, [](sim::SimRecord& r) { r.fallen = true; });
    sim.frame(kDt);
    auto first = only(sim.sprites.live("voronka_1_000%02d.png"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(sim.textures.loaded.count("voronka_1_0"));
    const auto mark = sim.journal.mark();
    crater->changeSprite(2, 1);
    auto since = sim.journal.since(mark);
    // Gives the position of the first journal line with this start, or -1, so that the order of
    // two calls becomes a comparison of numbers.
    auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < since.size(); ++i)
            if (util::startsWith(since[i], prefix)) return static_cast<int>(i);
        return -1;
    };
    // The pointer held in first keeps the old sprite's data readable after the swap, so its group
    // number can still be asked for.
    const int released = at("AnimSprite.removeFramesStorage(" + std::to_string(first->frameGroup) + ")");
    const int unloaded = at("resource_loader_unloadResource(rtAtlas, \"voronka_1_0\"");
    const int loaded = at("resource_loader_addAndLoad(rtAtlas, \"voronka_2_0\"");
    const int frames = at("createAnimFramesGroup(\"voronka_2_000%02d.png\"");
    ASSERT_GE(released, 0) << sim.journal.dump();
    EXPECT_GE(unloaded, 0);
    // A missing line fails here too: released is at least 0, so it cannot be less than a frames of
    // -1. The same goes for unloaded and loaded below.
    EXPECT_LT(released, frames);
    EXPECT_LT(unloaded, loaded);
    EXPECT_EQ(sim.sprites.live("voronka_1_000%02d.png").size(), 0u);
    EXPECT_EQ(sim.sprites.live("voronka_2_000%02d.png").size(), 1u);

    // the animation of a crater plays; its fire stands still
    auto second = only(sim.sprites.live("voronka_2_000%02d.png"));
    sim.frame(kDt);
    EXPECT_DOUBLE_EQ(second->animTime, kDt);
    crater->removeSelf();
    sim.world.flush();
    EXPECT_EQ(sim.sprites.liveGroups(), 0u) << "every frame group released";
    // The removal gives back the second variant's atlas as the swap gave back the first one's, so
    // the load count ends at none.
    EXPECT_FALSE(sim.textures.loaded.count("voronka_2_0"));
}

TEST_F(renewableTest, NumbersOutsideTheListsShowTheFirst) {
    struct Case {
        const char* name;
        int sprite, decal;
        const char* picture;
        const char* decalPicture;
        std::vector<std::string> logs;
    };
    // Picture and decal are checked apart: a bad number falls back to 1 and is logged, while a
    // good one beside it stays. When both are bad, the picture's line comes first.
    const Case cases[] = {
        {"both in range", 4, 8, "Sputnik4.png", "GarbageDecals8.png", {}},
        {"picture past the list", 9, 2, "Sputnik1.png", "GarbageDecals2.png",
         {"renewable.Object:changeSprite(): satellite3 has no picture 9, showing picture 1"}},
        {"no decal 0", 8, 0, "Sputnik8.png", "GarbageDecals1.png",
         {"renewable.Object:changeSprite(): there is no decal 0, showing decal 1"}},
        {"negative picture", -3, 9, "Sputnik1.png", "GarbageDecals1.png",
         {"renewable.Object:changeSprite(): satellite3 has no picture -3, showing picture 1",
          "renewable.Object:changeSprite(): there is no decal 9, showing decal 1"}},
    };
    for (const auto& c : cases) {
        auto debris = make<Falling>("satellite3", {10, 10}, [&](sim::SimRecord& r) {
            // Marked as fallen, the object shows its pictures at the first update instead of
            // hiding them for a fall.
            r.fallen = true;
            r.sprite = c.sprite;
            r.decal = c.decal;
        });
        // The numbers are checked at the first update, so the mark stands before that frame. The
        // comparison takes the whole list of logs, and the case in range must log nothing.
        const auto mark = sim.journal.mark();
        sim.frame(kDt);
        EXPECT_EQ(sim.sprites.live(c.picture).size(), 1u) << c.name;
        EXPECT_EQ(sim.sprites.live(c.decalPicture).size(), 1u) << c.name;
        EXPECT_EQ(logsSince(mark), c.logs) << c.name;
        // Several cases share picture 1 or decal 1, so a sprite left over from one would spoil the
        // next one's count.
        debris->removeSelf();
        sim.world.flush();
    }
    // a saved scene's numbers are checked alike
    auto entry = sim::SimPlistElem::makeDict();
    entry->addInt("x", 20);
    entry->addInt("y", 20);
    entry->addInt("objectSpriteId", 12);
    entry->addInt("objectDecalId", 3);
    auto record = sim.gameState.addRecord(sim::SimRecord::Kind::garbage, sim.gameState.garbageTable.getTypeByName("ship1"), {20, 20});
    // With an entry the check happens during the binding, so the mark has to come before bind and
    // no frame is needed.
    const auto mark = sim.journal.mark();
    ASSERT_TRUE(sim.gameState.bind(record, entry));
    EXPECT_EQ(sim.sprites.live("Krilo_zvezdolyota1.png").size(), 1u);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"renewable.Object:changeSprite(): ship1 has no picture 12, showing picture 1"});
}

TEST_F(renewableTest, TheDeveloperSpawnerDropsOneAtAFreePlaceAndKeepsTen) {
    sim.state.mode = DoruVizu::modeDeveloper;
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(garbage::renewable::spawn()) << i;
    sim.frames(2, kDt);
    // Two frames are 0.25 s, so spawned debris skips the 3 s wait that a new object on a base goes
    // through.
    EXPECT_EQ(sim.journal.count("GameSound_play(\"garbage_landing\")"), 12u) << "each falls at once, once";
    EXPECT_EQ(sim.journal.count("dev_garbageCreate"), 12u);
    garbage::renewable::restartAnimation();
    sim.world.flush();
    std::size_t live = 0;
    // The cast picks the falling debris out of the containers, and its true or false adds 1 or 0.
    // Of the 12 spawned, restartAnimation leaves 10 and adds one, which gives 11.
    for (const auto& c : sim.world.containers()) live += std::dynamic_pointer_cast<Falling>(c->getScriptObj()) != nullptr;
    EXPECT_EQ(live, 11u) << "ten kept, one more spawned";
}

} // namespace
