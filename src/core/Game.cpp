#include "core/Game.h"

namespace starbase {

StateStore& StateStore::operator=(StateStore&& other) noexcept {
    if (this == &other) return *this;
    clear();
    index_ = std::move(other.index_);
    slots_ = std::move(other.slots_);
    other.index_.clear();
    other.slots_.clear();
    return *this;
}

void StateStore::clear() {
    while (!slots_.empty()) {
        auto [key, slot] = std::move(slots_.back());
        slots_.pop_back();
        index_.erase(key);
        slot.reset();
    }
}

Game::Game(const host::Host& services, std::uint32_t seed) : host(services), random_(seed) {}

// The world goes first: its parts may still reach the modules' states.
Game::~Game() {
    world_.clear();
    modules_.clear();
}

void Game::beginWorld() {
    // Taken out first, so that what the old parts do on their way out lands in the new world.
    StateStore previous = std::move(world_);
    world_ = StateStore();
    previous.clear();
}

} // namespace starbase
