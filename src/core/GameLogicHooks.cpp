/*
 * Both accessors keep their state in the Game, not the world, so hooks and layers outlast a scene
 * change.
 */
#include "core/GameLogicHooks.h"

#include "core/Game.h"
#include "host/MapGrid.h"

namespace starbase {

namespace GameLogic {

Layers::Layers(Game& game) {
    auto* grid = game.host.grid;
    // Without a grid all layers stay 0 for the Game's life.
    if (!grid) return;
    ground = grid->toGameLayer(1);
    plates = grid->toGameLayer(5);
    shadow = grid->toGameLayer(10);
    groundUI = grid->toGameLayer(15);
    up = grid->maxGameLayer() - 100;
}

Callbacks& GameLogicCallbacks() { return game().state<Callbacks>(); }
const Layers& ZLayers() { return game().state<Layers>(); }

} // namespace GameLogic

} // namespace starbase
