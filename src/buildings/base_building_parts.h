#pragma once
// What the files of BaseBuilding share: the host, the mode and sprite making.

#include <string>

#include "core/Game.h"
#include "host/GameState.h"
#include "host/Sprites.h"

namespace base_building::parts {

inline host::Host& hostServices() { return game().host; }
inline DoruVizu::Mode mode() { return game().host.doruVizu->getMode(); }

inline host::SpritePtr createSprite(const std::string& picture, int layer) {
    return hostServices().sprites->tools_createSprite(picture, layer);
}

inline void destroySprite(host::SpritePtr& sprite) {
    if (!sprite) return;
    hostServices().sprites->tools_destroySprite(sprite);
    sprite.reset();
}

} // namespace base_building::parts
