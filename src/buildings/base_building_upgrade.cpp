// BaseBuilding: upgrade, queue and cancel against the record, buying a preview, and the completion
// effect. The record decides; the building follows its answers.

#include <utility>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/timed.h"
#include "host/Effects.h"
#include "host/ObjectRecord.h"
#include "host/RecordUpgrade.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "host/World.h"

namespace starbase {

namespace {

using namespace BuildStates;

constexpr double kBuiltEffectTime = 0.2;
constexpr double kSmokeTime = 0.6;
constexpr const char* kBuiltGlow = "built_glow.png";
constexpr int kEffectLayerAbove = 10;

struct SmokePuff {
    const char* picture;
    double scale;
    Vec2 from, to; // from the effects centre
};
constexpr SmokePuff kSmokePuffs[] = {
    {"white_smoke_01.png", 4, {-20, 0}, {-100, 0}},
    {"white_smoke_01.png", 4, {20, 0}, {100, 0}},
    {"white_smoke_02.png", 2, {5, 10}, {-70, -100}},
    {"white_smoke_02.png", 2, {-5, 10}, {70, -100}},
};

host::Host& hostServices() { return game().host; }

} // namespace

bool BaseBuilding::canUpgrade() { return _api && _api->upgrade().canUpgrade(); }

bool BaseBuilding::doUpgrade() {
    if (!_api) return false;
    auto playStart = [this] {
        if (auto sound = sfx("start_upgrade")) hostServices().sound->GameSound_play(*sound);
    };
    if (_api->upgrade().canUpgrade()) {
        if (!_api->upgrade().startUpgrade()) return false;
        playStart();
        if (_api->upgrade().isUpgrading()) setState(bsUpgrading);
        return true;
    }
    if (_api->upgrade().canQueueUpgrade()) {
        if (!_api->upgrade().queueUpgrade()) return false;
        playStart();
        if (_api->upgrade().hasQueuedUpgrade()) setState(bsUpgrading);
        return true;
    }
    print("cannot start upgrade! this is bad!");
    return false;
}

void BaseBuilding::doBuy() {
    if (!isProxy()) {
        print("BaseBuilding:doBuy(): " + getType() + " is no preview");
        return;
    }
    BaseObjectPtr made = objects::createAt(getType(), getPosition());
    // Without the building the player keeps the preview, to confirm again or cancel.
    if (!made) {
        print("BaseBuilding:doBuy(): the host made no " + getType() + ", the preview stays");
        return;
    }
    // selected before the preview goes, so the selection hook sees the new building
    hostServices().world->input_selectObject(made->getContainer());
    removeSelf();
}

bool BaseBuilding::doCancel() {
    if (!_api) {
        removeSelf();
        return true;
    }
    if (_api->upgrade().isUpgrading()) {
        if (!_api->upgrade().cancelUpgrade()) return false;
    } else if (!_api->upgrade().hasQueuedUpgrade() || !_api->upgrade().cancelQueuedUpgrade()) {
        return false;
    }
    if (mLevel > 0) {
        setState(bsIdle);
    } else {
        // a first build cancelled: the building goes
        setState(bsRemoved);
        removeSelf();
    }
    return true;
}

void BaseBuilding::onUpgradeStartedFromQueue() { setState(bsUpgrading); }

void BaseBuilding::onUpgradeCancel() { setState(bsIdle); }

void BaseBuilding::onUpgradeComplete() {
    std::weak_ptr<BaseBuilding> weak = self();
    showBuiltEffect([weak] {
        auto b = weak.lock();
        if (!b || !b->isAlive() || !b->_api) return;
        // the level of the moment the effect ends, not of the host's event
        b->setLevel(b->_api->getLevel());
        b->setState(bsIdle);
        hooks().onUpgradeComplete.call(b);
    });
}

void BaseBuilding::showBuiltEffect(std::function<void()> done) {
    // Owned by the building: a building removed meanwhile takes the timer with it.
    timed::createTimedEvent(
        kBuiltEffectTime, [done = std::move(done)](timed::Timed&) {
            if (done) done();
        },
        getSerial());
    auto& h = hostServices();
    const Vec2 c = getCenterPositionForEffects();
    const int layer = getZ() + kEffectLayerAbove;
    constexpr double T = kBuiltEffectTime;
    for (const auto& puff : kSmokePuffs) {
        host::SpritePtr sprite = h.sprites->tools_createSprite(puff.picture, layer);
        if (!sprite) continue;
        sprite->setScale1(puff.scale);
        sprite->setPosFromCenter(c + puff.from);
        host::GameSpritePtr gs = h.effects->GameSprite_createFromSprite(sprite);
        if (!gs) {
            // nothing would ever end the puff without its effect
            h.sprites->tools_destroySprite(sprite);
            continue;
        }
        gs->addAffectorFromWrapper(h.effects->createAlphaAffector(0, T, 0, 0.5));
        gs->addAffectorFromWrapper(h.effects->createAlphaAffector(T, T + kSmokeTime, 1, 0));
        gs->addAffectorFromWrapper(h.effects->createPositionAffector(T, T + kSmokeTime, c + puff.from, c + puff.to));
    }
    removeBuiltGlow(); // one glow at a time
    builtGlow = h.sprites->tools_createSprite(kBuiltGlow, layer);
    if (!builtGlow) return;
    builtGlow->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    builtGlow->setPosFromCenter(c);
    playBuiltGlow(true);
}

// The glow swells in, then shrinks out; when that ends, it goes.
void BaseBuilding::playBuiltGlow(bool fadingIn) {
    auto& fx = *hostServices().effects;
    builtGlowEffect = fx.GameSprite_createFromExternallyManagedSprite(builtGlow);
    if (!builtGlowEffect) {
        removeBuiltGlow();
        return;
    }
    constexpr double T = kBuiltEffectTime;
    const Vec2 small(1, 1), big(1.5, 1.5);
    builtGlowEffect->addAffectorFromWrapper(fx.createAlphaAffector(0, T, fadingIn ? 0 : 1, fadingIn ? 1 : 0));
    builtGlowEffect->addAffectorFromWrapper(fx.createScaleAffector(0, T, fadingIn ? small : big, fadingIn ? big : small));
    std::weak_ptr<BaseBuilding> weak = self();
    game_sprites::setHandler(builtGlowEffect, [weak, fadingIn](const host::GameSpritePtr& finished) {
        auto b = weak.lock();
        // a glow that went with its building, or was replaced, is not touched again
        if (!b || !b->isAlive() || finished != b->builtGlowEffect) return;
        b->builtGlowEffect.reset();
        if (fadingIn) b->playBuiltGlow(false);
        else b->removeBuiltGlow();
    });
}

void BaseBuilding::removeBuiltGlow() {
    auto& h = hostServices();
    if (builtGlowEffect) {
        game_sprites::removeHandler(builtGlowEffect);
        h.effects->GameSprite_remove(builtGlowEffect);
        builtGlowEffect.reset();
    }
    anims::destroySprite(builtGlow);
}

} // namespace starbase
