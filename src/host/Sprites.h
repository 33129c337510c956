#pragma once
// Plain and animated sprites of the map.

#include "host/Host.h"

namespace host {

class Sprite {
public:
    virtual ~Sprite() = default;
};

class Sprites {
public:
    virtual ~Sprites() = default;
    virtual void tools_destroySprite(const SpritePtr& sprite) = 0;
};

} // namespace host
