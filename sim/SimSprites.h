#pragma once
// Sprites and game sprites of the simulated host, as records of their properties.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Effects.h"
#include "host/Sprites.h"

namespace sim {

class SimHost;

class SimSprite : public host::Sprite {
public:
    std::string picture;
    int layer = 0;
    bool destroyed = false;
};

class SimSprites : public host::Sprites {
public:
    explicit SimSprites(SimHost& h) : h_(h) {}
    void tools_destroySprite(const host::SpritePtr& sprite) override;

    // --- drivers and the host's view ----------------------------------------------------------
    std::shared_ptr<SimSprite> make(const std::string& picture, int layer = 0);
    std::size_t liveCount() const;

private:
    SimHost& h_;
    std::vector<std::weak_ptr<SimSprite>> all_;
};

class SimGameSprite : public host::GameSprite {
public:
    std::uint64_t address = 0;
    std::weak_ptr<host::GameObjectContainer> listener;
    bool finished = false;
};

class SimEffects : public host::Effects {
public:
    explicit SimEffects(SimHost& h) : h_(h) {}
    std::uint64_t getGameSpriteAddress(const host::GameSpritePtr& gs) override;
    void gamesprite_setGameScriptObjectAsListener(const host::GameSpritePtr& gs, const host::ContainerPtr& c) override;

    // --- drivers ---------------------------------------------------------------------------------
    std::shared_ptr<SimGameSprite> make();
    // The game sprite ends: its listener's logic object hears of it once.
    void finish(const std::shared_ptr<SimGameSprite>& gs);

private:
    SimHost& h_;
    std::uint64_t nextAddress_ = 0x1000;
};

} // namespace sim
