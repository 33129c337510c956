// The one place every logic class is registered under its type name.

#include "core/Game.h"
#include "core/ObjectManager.h"
#include "core/game_sprites.h"
#include "core/timed.h"
#include "game/registration.h"

namespace registration {

void registerClasses(Game& game) {
    auto& classes = game.state<ObjectManager::State>().classes;
    classes["timed_updater"] = ObjectManager::classRow<timed::TimedUpdater>();
    classes["game_sprites_handler"] = ObjectManager::classRow<game_sprites::Handler>();
}

} // namespace registration
