#include "core/Game.h"

#include "core/ObjectManager.h"
#include "core/base_object.h"
#include "core/game_sprites.h"
#include "core/objects.h"
#include "core/timed.h"
#include "ui/Screen.h"

Game::Game(const host::Host& services, std::uint32_t seed)
    : host(services),
      random_(seed),
      baseObject_(std::make_unique<BaseObjectHooks>()),
      factory_(std::make_unique<ObjectManager::State>()),
      objects_(std::make_unique<objects::State>()),
      timed_(std::make_unique<timed::State>()),
      gameSprites_(std::make_unique<game_sprites::State>()),
      screens_(std::make_unique<ScreenRegistry>()) {
    ObjectManager::registerBuiltinClasses(*factory_);
}

Game::~Game() = default;

void Game::beginWorld() { objects_->preview.reset(); }
