#include "sim/SimSprites.h"

#include "core/base_object.h"
#include "sim/SimHost.h"

namespace sim {

void SimSprites::tools_destroySprite(const host::SpritePtr& sprite) {
    auto s = std::dynamic_pointer_cast<SimSprite>(sprite);
    if (!s) {
        h_.journal.error("tools_destroySprite: no sprite");
        return;
    }
    if (s->destroyed) {
        h_.journal.error("tools_destroySprite: sprite " + s->picture + " destroyed twice");
        return;
    }
    s->destroyed = true;
    h_.journal.call("tools_destroySprite", {s->picture});
}

std::shared_ptr<SimSprite> SimSprites::make(const std::string& picture, int layer) {
    auto s = std::make_shared<SimSprite>();
    s->picture = picture;
    s->layer = layer;
    all_.push_back(s);
    return s;
}

std::size_t SimSprites::liveCount() const {
    std::size_t n = 0;
    for (const auto& w : all_)
        if (auto s = w.lock(); s && !s->destroyed) ++n;
    return n;
}

std::uint64_t SimEffects::getGameSpriteAddress(const host::GameSpritePtr& gs) {
    auto s = std::dynamic_pointer_cast<SimGameSprite>(gs);
    return s ? s->address : 0;
}

void SimEffects::gamesprite_setGameScriptObjectAsListener(const host::GameSpritePtr& gs, const host::ContainerPtr& c) {
    auto s = std::dynamic_pointer_cast<SimGameSprite>(gs);
    if (!s) {
        h_.journal.error("gamesprite_setGameScriptObjectAsListener: no game sprite");
        return;
    }
    s->listener = c;
    h_.journal.call("gamesprite_setGameScriptObjectAsListener", {JArg::raw(std::to_string(s->address))});
}

std::shared_ptr<SimGameSprite> SimEffects::make() {
    auto s = std::make_shared<SimGameSprite>();
    s->address = nextAddress_++;
    return s;
}

void SimEffects::finish(const std::shared_ptr<SimGameSprite>& gs) {
    if (!gs || gs->finished) return;
    gs->finished = true;
    auto c = gs->listener.lock();
    if (!c) return;
    if (auto obj = c->getScriptObj()) h_.guard("onGameSpriteFinish", [&] { obj->onGameSpriteFinish(gs); });
}

} // namespace sim
