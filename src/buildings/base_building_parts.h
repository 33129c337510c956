#pragma once
// What the files of BaseBuilding share: the host, the mode and sprite making.

#include <string>

#include "core/Game.h"
#include "host/GameStateTypes.h"
#include "host/PlistElem.h"
#include "host/Sprites.h"
#include "host/Vec2.h"

namespace starbase {

namespace base_building::parts {

inline host::Host& hostServices() { return game().host; }
DoruVizu::Mode mode(); // of the loaded base

inline host::SpritePtr createSprite(const std::string& picture, int layer) {
    return hostServices().sprites->tools_createSprite(picture, layer);
}

// An integer of a scene entry; 0 when the entry or the key is missing.
inline int entryInt(const host::PlistElemPtr& entry, const std::string& key) {
    auto child = entry ? entry->getElem(key) : nullptr;
    return child ? static_cast<int>(child->getInt()) : 0;
}
// The cell ("x", "y") of a scene entry.
inline Vec2 entryCell(const host::PlistElemPtr& entry) {
    return Vec2(static_cast<double>(entryInt(entry, "x")), static_cast<double>(entryInt(entry, "y")));
}

inline void destroySprite(host::SpritePtr& sprite) {
    if (!sprite) return;
    hostServices().sprites->tools_destroySprite(sprite);
    sprite.reset();
}

} // namespace base_building::parts

} // namespace starbase
