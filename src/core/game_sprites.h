#pragma once
// The sprite-finish handler: runs a function once when the host reports that a game sprite (a sprite
// with time-based affectors) has finished.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>

#include "host/Host.h"

namespace starbase {

namespace game_sprites {

using FinishFn = std::function<void(const host::GameSpritePtr&)>;

class Handler; // core/game_sprites_handler.h

// The handler object, made on first use through the host.
std::shared_ptr<Handler> getHandler();
void setHandler(const host::GameSpritePtr& gs, FinishFn fn);
// Forgets the function of a game sprite removed before it finished, so that its address may serve again.
void removeHandler(const host::GameSpritePtr& gs);

struct State {
    std::weak_ptr<Handler> _handler;
    // effects come and go all the time: their entries' memory serves again
    std::pmr::unsynchronized_pool_resource entries;
    std::pmr::map<std::uint64_t, FinishFn> funcs{&entries}; // by game-sprite address
};

} // namespace game_sprites

} // namespace starbase
