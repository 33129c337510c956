#pragma once
// Game sprites: sprites driven by time-based affectors, which end by themselves.

#include <cstdint>
#include "host/Host.h"

namespace host {

class GameSprite {
public:
    virtual ~GameSprite() = default;
};

class Effects {
public:
    virtual ~Effects() = default;
    // A key for the game sprite, stable while it lives.
    virtual std::uint64_t getGameSpriteAddress(const GameSpritePtr& gs) = 0;
    // When the game sprite finishes, the host calls onGameSpriteFinish(gs) on the container's logic object.
    virtual void gamesprite_setGameScriptObjectAsListener(const GameSpritePtr& gs, const ContainerPtr& container) = 0;
    // A self-running game sprite that owns the animated sprite and ends with its affectors; may be none.
    virtual GameSpritePtr GameSprite_createFromAnimSprite(const AnimSpritePtr& sprite) = 0;
};

} // namespace host
