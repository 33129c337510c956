#pragma once
// What the main module shares with the layers below it: the hook slots that the battle and replay
// screens fill (and empty again when they close), and the map's named draw layers.

#include <functional>

#include "core/callback_collection.h"

namespace starbase {

class Game;

namespace GameLogic {

struct Callbacks {
    HookSlot<> onStartBattle;
    HookSlot<> onFinishBattle;
    HookSlot<> onBattleFinished;
    HookSlot<> onRevengeAccess;
    HookSlot<int> onRevengeDenied; // the host's reason
    HookSlot<int> onSpawnedUnit;   // the host's unit type
};

struct Layers {
    // Asked of the host once, at first use.
    explicit Layers(Game& game);
    int ground = 0;
    int plates = 0;
    int shadow = 0;
    int groundUI = 0;
    int up = 0;
};

Callbacks& GameLogicCallbacks();
const Layers& ZLayers();

} // namespace GameLogic

} // namespace starbase
