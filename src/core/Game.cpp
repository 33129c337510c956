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
    for (auto& world : replaced_) world.clear();
    world_.clear();
    modules_.clear();
}

void Game::beginWorld() {
    ++worldNumber_;
    // Taken out first, so that what the old parts do on their way out lands in the new world.
    StateStore previous = std::move(world_);
    world_ = StateStore();
    if (worldsInUse_ > 0) {
        replaced_.push_back(std::move(previous));
        return;
    }
    previous.clear();
}

Game::WorldInUse::~WorldInUse() {
    if (--game_.worldsInUse_ > 0 || game_.replaced_.empty()) return;
    // the oldest first, as they would have gone; one going may begin another world, which waits no more
    std::vector<StateStore> gone = std::move(game_.replaced_);
    game_.replaced_.clear();
    for (auto& world : gone) world.clear();
}

} // namespace starbase
