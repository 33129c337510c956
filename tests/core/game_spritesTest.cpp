/*
 * Checks that a function registered for a sprite runs when that sprite finishes, and that a finish
 * uses the function up. Functions go in through setHandler; a finish comes either from the
 * simulated effects or from a direct call to onGameSpriteFinish. The journal of host calls shows
 * how many handler objects were created, one for each world that needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_sprites.h"
#include "core/game_sprites_handler.h"
#include "core/log.h"
#include "sim/Journal.h"
#include "sim/SimSprites.h"
#include "sim/SimWorld.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class game_spritesTest : public SimTest {};

TEST_F(game_spritesTest, FunctionRunsOnceWhenItsSpriteFinishes) {
    auto gs = sim.effects.make();
    int runs = 0;
    host::GameSpritePtr heard;
    game_sprites::setHandler(gs, [&](const host::GameSpritePtr& s) {
        ++runs;
        heard = s;
    });
    // The first registration creates the handler object through the host. The same count at the
    // end of the test is still 1, so later lookups reuse that object.
    EXPECT_EQ(sim.journal.count("createGameObject(\"game_sprites_handler\")"), 1u);
    EXPECT_TRUE(sim.journal.contains("gamesprite_setGameScriptObjectAsListener("));
    sim.effects.finish(gs);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(heard, gs);

    // the host reports a finish again, or a sprite without a function finishes: nothing
    game_sprites::getHandler()->onGameSpriteFinish(gs);
    auto bare = sim.effects.make();
    game_sprites::getHandler()->onGameSpriteFinish(bare);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sim.journal.count("createGameObject(\"game_sprites_handler\")"), 1u);
}

TEST_F(game_spritesTest, SecondFunctionForASpriteRaisesAndKeepsTheFirst) {
    auto gs = sim.effects.make();
    std::string ran;
    game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ran += "first "; });
    try {
        game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ran += "second "; });
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "game sprite handle already exists for sprite with address: 1000");
    }
    // Calling the handler directly lets the test finish one sprite twice, once for each accepted
    // function.
    auto handler = game_sprites::getHandler();
    handler->onGameSpriteFinish(gs);
    EXPECT_EQ(ran, "first ");

    // after the finish the address is free again
    EXPECT_NO_THROW(game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ran += "third "; }));
    handler->onGameSpriteFinish(gs);
    EXPECT_EQ(ran, "first third ");
}

TEST_F(game_spritesTest, HandlerGoesWithItsWorldAndIsMadeAgain) {
    auto gs = sim.effects.make();
    int oldRuns = 0;
    game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ++oldRuns; });
    sim.world.teardownWorld();
    EXPECT_EQ(sim.world.count("game_sprites_handler"), 0u);

    // the old world's function went with it; the address may be used again
    int newRuns = 0;
    EXPECT_NO_THROW(game_sprites::setHandler(gs, [&](const host::GameSpritePtr&) { ++newRuns; }));
    // The count covers the whole journal: one creation before the teardown and one for the
    // registration after it.
    EXPECT_EQ(sim.journal.count("createGameObject(\"game_sprites_handler\")"), 2u);
    sim.effects.finish(gs);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 1);
}

} // namespace
