/*
 * Ties a function to a game sprite's address and runs it when the host reports that sprite
 * finished. The functions lie in the world's state, while the map object the host notifies is made
 * on first use and held only weakly. Setting a handler stores the function and names that object
 * as the sprite's listener.
 */
#include "core/game_sprites.h"

#include "core/Game.h"
#include "core/game_sprites_handler.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/World.h"

namespace starbase {

namespace game_sprites {

namespace {
State& state() { return game().world<State>(); }
} // namespace

std::shared_ptr<Handler> getHandler() {
    auto& s = state();
    // A handler that has lost its container counts as dead even while something still holds it,
    // and is replaced.
    if (auto h = s._handler.lock(); h && h->isAlive()) return h;
    s._handler.reset();
    auto container = game().host.world->createGameObject("game_sprites_handler");
    if (!container) {
        print("game_sprites: the host made no sprite-finish handler");
        return nullptr;
    }
    auto h = std::dynamic_pointer_cast<Handler>(container->getScriptObj());
    s._handler = h;
    return h;
}

void setHandler(const host::GameSpritePtr& gs, FinishFn fn) {
    if (auto h = getHandler()) h->setHandlerFunc(gs, std::move(fn));
}

void removeHandler(const host::GameSpritePtr& gs) {
    if (gs) state().funcs.erase(game().host.effects->getGameSpriteAddress(gs));
}

void Handler::setHandlerFunc(const host::GameSpritePtr& gs, FinishFn fn) {
    auto& effects = *game().host.effects;
    const std::uint64_t address = effects.getGameSpriteAddress(gs);
    auto& funcs = state().funcs;
    if (funcs.count(address))
        throw ScriptError(util::format("game sprite handle already exists for sprite with address: %x", {address}));
    funcs[address] = std::move(fn);
    effects.gamesprite_setGameScriptObjectAsListener(gs, _container);
}

void Handler::onGameSpriteFinish(const host::GameSpritePtr& gs) {
    auto& funcs = state().funcs;
    const std::uint64_t address = game().host.effects->getGameSpriteAddress(gs);
    auto it = funcs.find(address);
    if (it == funcs.end()) return;
    // Taken out and erased before the call, so that the function may set a new handler, even for
    // this address.
    FinishFn fn = std::move(it->second);
    funcs.erase(it);
    if (fn) fn(gs);
}

void Handler::destroy() {
    // The game sprites of this world end with it; their addresses may come back in the next one.
    auto& s = state();
    // A handler that has been replaced must not drop its successor's functions.
    if (s._handler.lock().get() == this) {
        s.funcs.clear();
        s._handler.reset();
    }
    BaseObject::destroy();
}

} // namespace game_sprites

} // namespace starbase
