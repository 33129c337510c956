#pragma once
// The main module: the face of the game logic towards the host. Its entry points are in the export
// table (game/exports.h); here are the steps they share with the rest of the game.

#include <optional>
#include <vector>

#include "buildings/GameLogicResources.h"
#include "core/GameLogicHooks.h"
#include "core/callback_collection.h"
#include "game/exports.h"

namespace starbase {

namespace GameLogic {

// The main module's part of a game world: the base frame on show, and the automatic battle end of an
// attack scene. Both go with the world.
struct World {
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();
    std::optional<std::vector<host::SpritePtr>> baseFrame; // none while the frame is hidden
    bool listensForBattleEnd = false;
};

// The key of the automatic battle end on the destroyed-object collection.
CallbackKey battleEndListenerKey();

void onAfterSceneLoadedFractionOfSecondLater();
void startAttack();
void battleFinish();
void battleFinished();

} // namespace GameLogic

} // namespace starbase
