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
    s->host = &h_;
    if (auto it = pictureSizes.find(picture); it != pictureSizes.end()) s->size = it->second;
    all_.push_back(s);
    return s;
}

std::vector<std::shared_ptr<SimSprite>> SimSprites::live(const std::string& picture) const {
    std::vector<std::shared_ptr<SimSprite>> out;
    for (const auto& w : all_)
        if (auto s = w.lock(); s && !s->destroyed && s->picture == picture) out.push_back(s);
    return out;
}

host::SpritePtr SimSprites::tools_createSprite(const std::string& picture, int layer) {
    h_.journal.call("tools_createSprite", {picture, layer});
    return make(picture, layer);
}

int SimSprites::createAnimFramesGroup(const std::string& mask, int firstFrame, int lastFrame, bool flag) {
    h_.journal.call("createAnimFramesGroup", {mask, firstFrame, lastFrame, flag});
    if (missingMasks.count(mask)) return -1;
    int id = 0;
    while (groups_.count(id)) ++id;
    groups_[id] = mask;
    return id;
}

void SimSprites::removeFramesStorage(int groupId) {
    h_.journal.call("AnimSprite.removeFramesStorage", {groupId});
    if (!groups_.erase(groupId)) h_.journal.error("removeFramesStorage: no frame group " + std::to_string(groupId));
}

std::string SimSprites::groupMask(int groupId) const {
    auto it = groups_.find(groupId);
    return it == groups_.end() ? "" : it->second;
}

host::AnimSpritePtr SimSprites::createAnimSprite(int groupId, int layer, Vec2 pos) {
    h_.journal.call("createAnimSprite", {groupId, layer, pos});
    if (!groups_.count(groupId)) h_.journal.error("createAnimSprite: no frame group " + std::to_string(groupId));
    auto s = make(groupMask(groupId), layer);
    s->frameGroup = groupId;
    s->center = pos;
    return s;
}

// --- sprite records ------------------------------------------------------------------------------

bool SimSprite::live(const char* op) {
    if (!destroyed) return true;
    if (host) host->journal.error(std::string(op) + " on destroyed sprite " + picture);
    return false;
}

void SimSprite::setPosFromCenter(Vec2 px) {
    if (live("setPosFromCenter")) center = px;
}
Vec2 SimSprite::getSize() { return size; }
void SimSprite::setVisible(bool on) {
    if (live("setVisible")) visible = on;
}
bool SimSprite::isVisible() { return !destroyed && visible; }
void SimSprite::setAlpha(double a) {
    if (live("setAlpha")) alpha = a;
}
void SimSprite::setScale1(double s) {
    if (live("setScale1")) scale = s;
}
void SimSprite::setScaleX(double s) {
    if (live("setScaleX")) scaleX = s;
}
void SimSprite::setAngle(double degrees) {
    if (live("setAngle")) angle = degrees;
}
void SimSprite::setLayer(int l) {
    if (live("setLayer")) layer = l;
}
void SimSprite::setFlag(int flag, bool on) {
    if (!live("setFlag")) return;
    flags = on ? (flags | flag) : (flags & ~flag);
}
void SimSprite::setFrameRate(double f) {
    if (live("setFrameRate")) fps = f;
}
void SimSprite::update(double dt) {
    if (live("update")) animTime += dt;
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

host::GameSpritePtr SimEffects::GameSprite_createFromAnimSprite(const host::AnimSpritePtr& sprite) {
    h_.journal.call("GameSprite_createFromAnimSprite");
    if (refuseGameSprites) return nullptr;
    auto gs = make();
    gs->sprite = sprite;
    return gs;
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
