#pragma once
// The sprite-finish handler's map object "game_sprites_handler", to which the host reports finished
// game sprites; the functions it runs are given through core/game_sprites.h.

#include "core/base_object.h"
#include "core/game_sprites.h"
#include "host/Host.h"

namespace starbase {

namespace game_sprites {

class Handler : public BaseObject {
public:
    using BaseObject::BaseObject;
    // Raises when a function is already stored for the sprite; the first one stays.
    void setHandlerFunc(const host::GameSpritePtr& gs, FinishFn fn);
    void onGameSpriteFinish(const host::GameSpritePtr& gs) override;
    void destroy() override;
};

} // namespace game_sprites

} // namespace starbase
