// BaseBuilding: damage from units, the host and replays, the fire of a badly damaged building, and the
// destruction with its camera shake, explosion, shock wave, splash, smoke trails and ruin decals.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <random>

#include "buildings/base_building.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/camera_shaker.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/Materials.h"
#include "host/Effects.h"
#include "host/Camera.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "units/base_army.h"

namespace starbase {

namespace {

using namespace BuildStates;

// Turns hits into lost health, a fire and finally a destroyed building. Both damage entries end in
// receiveDamageImpl, which offers the hit to createDamageFX, passes the amount to the host record
// and, when the record is used up, sets the state and calls the hooks. The explosion is a path of
// its own: onShowExplosion shakes the camera, then startExplosionAnimation stacks ruins, wave,
// blast, splash and smoke as far as the performance settings allow. A sprite that gets no effect
// to own it is destroyed again, except for the ruins, which the building keeps in explosionDecals.
constexpr double kDestroyedHealth = 0.0001; // a record at or below it is destroyed
constexpr double kFireBelowShare = 0.7;     // of the maximum health
constexpr double kFireFadeIn = 1;
constexpr const char* kSmokeTemplate = "smoke_trails_building";
constexpr int kSmokeTrails = 32;
constexpr const char* kWave = "expl_wave.png";
constexpr const char* kSplash = "expl_splash.png";

host::Host& hostServices() { return game().host; }

double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(game().random()); }

// One entry of an animation set, picked at random; none from an empty set.
std::shared_ptr<anims::AnimationCfg> randomAnimation(const base_building::AnimSet& set) {
    if (set.empty()) return nullptr;
    // Both bounds are inclusive, hence size() - 1; the check for an empty set keeps that from
    // wrapping round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, set.size() - 1);
    // The drawn number counts entries in the order of the set, and the key plays no part in the
    // choice.
    return std::next(set.begin(), static_cast<std::ptrdiff_t>(pick(game().random())))->second;
}

// An animated sprite of the configuration, when its frames are loaded.
host::AnimSpritePtr animSprite(anims::AnimationCfg& cfg, int layer, Vec2 centre) {
    if (!cfg.getFrameStorageId()) return nullptr;
    host::AnimSpritePtr sprite = cfg.createAnimSprite(layer, centre);
    if (sprite) sprite->setPosFromCenter(centre);
    return sprite;
}

// A sprite handed to an effect that owns it; without the effect nothing would ever end it, so it goes.
host::GameSpritePtr owningEffect(const host::SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto& h = hostServices();
    host::GameSpritePtr gs = h.effects->GameSprite_createFromSprite(sprite);
    if (!gs) h.sprites->tools_destroySprite(sprite);
    return gs;
}

} // namespace

// --- damage ---------------------------------------------------------------------------------------------

void BaseBuilding::receiveDamage(double amount) {
    // In replay mode these hits are dropped, and damage comes in through replay_receiveDamage,
    // which has no such check.
    if (BaseArmy::msIsReplayMode()) return;
    receiveDamageImpl(amount);
}

// The percentage is taken of the maximum health, not of what is left: 25 with a maxHealth of 400
// asks for 100.
void BaseBuilding::replay_receiveDamage(double percent) { receiveDamageImpl(0.01 * percent * maxHealth); }

// A hit that the record refuses is logged and calls neither hook. An accepted one reaches
// onObjectRecievesDamage whether or not it destroyed the building.
void BaseBuilding::receiveDamageImpl(double amount) {
    // A destroyed building takes no more hits, even from a record that kept a remainder of health.
    if (!_api || isStateDestroyed() || getHealth() <= 0) return;
    // the fire sees the health before this hit
    if (settings::isPerfHigh()) createDamageFX();
    if (!_api->makeDamage(amount)) {
        print(util::format("BaseBuilding:receiveDamageImpl(%s) FAIL, health: %s", {amount, health}));
        return;
    }
    auto me = self();
    // The record is asked again after the hit, and the threshold lets a tiny rest such as 0.00005
    // count as destroyed.
    if (_api->getHealth() <= kDestroyedHealth) {
        // Health and state are set before the hook, so the handlers of onObjectDestroyed run after
        // the change.
        health = 0;
        setState(bsDestroyed);
        hooks().onObjectDestroyed.call(me);
        if (auto sound = sfx("destroy")) hostServices().sound->GameSound_play(*sound);
    }
    // For the last hit this follows onObjectDestroyed, so a handler can be given a building that
    // is already destroyed.
    hooks().onObjectRecievesDamage.call(me);
}

// --- fire -----------------------------------------------------------------------------------------------

void BaseBuilding::createDamageFX() {
    const double max = getMaxHealth();
    // A maximum of 0 must be ruled out before the division, and a fire already in the list stops a
    // second one. Out of 1000, a health of 700 starts nothing and 699 does. As the health is read
    // before the damage, a hit from 750 to 650 lights no fire, but the next hit does.
    if (!mTables || max <= 0 || getHealth() / max >= kFireBelowShare || !damageFxGameSprites.empty()) return;
    auto cfg = randomAnimation(mTables->BuildingDamage.Fire);
    if (!cfg) return;
    const std::size_t n = damageFxGameSprites.size() + 1;
    // The list is empty at this point, so n is 1 and the offset at index 0 is taken.
    const Vec2 offset = getDamageFxOffsets()[std::min<std::size_t>(2, n) - 1];
    auto& h = hostServices();
    host::AnimSpritePtr sprite = animSprite(*cfg, getZ(), h.grid->cellToPos(getCenterPosition()) + offset);
    if (!sprite) return;
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSpriteAndWaitFinish(sprite);
    // The list stays empty on this path, so the next hit can try again to light the fire.
    if (!gs) {
        h.sprites->tools_destroySprite(sprite);
        return;
    }
    gs->addAffectorFromWrapper(h.effects->createAlphaAffector(0, kFireFadeIn, 0, 1));
    print("createDamageFX");
    damageFxGameSprites.push_back(gs);
}

// --- explosion ------------------------------------------------------------------------------------------

void BaseBuilding::onShowExplosion() {
    auto& camera = *hostServices().camera;
    const Vec2 screen = camera.tools_getScreenSize();
    const Vec2 d = camera.tools_convertWorldToScreen(getCenterPositionForEffects()) - screen / 2;
    const double diagonal = screen.length();
    // Falls evenly from 1 in the middle of the screen to 0 at a full diagonal away. On a screen of
    // 800 by 600 the diagonal is 1000, so a building 250 off the middle gives 0.75 and shakes with
    // 3.75. A screen without size gives 0 instead of a division by zero.
    const double strength = diagonal > 0 ? 1 - std::min(1.0, d.length() / diagonal) : 0;
    if (strength > 0) camera_shaker::shake(1, 1.0 / 30, 5 * strength, 0.75);
    // The explosion starts even when the building is too far off to shake the camera.
    startExplosionAnimation();
}

void BaseBuilding::startExplosionAnimation() {
    if (!mTables) return;
    auto& h = hostServices();
    auto& fx = *h.effects;
    const Vec2 centreCell = getCenterPosition();
    const Vec2 c = h.grid->cellToPos(centreCell);
    const int L = base_object::getZ(centreCell);
    const double size = getSize();

    // Low performance drops only the ruins and the smoke. The smoke needs high performance, so a
    // setting between the two shows everything else.
    if (!settings::isPerfLow()) {
        const auto& pictures = mTables->Decals.sprites;
        // Three ruins for each unit of size, from 1 up to 12: size 2 gives 6, size 4 and above
        // give 12. The same n bounds the picture numbers, so Decals.sprites has to hold at least n
        // entries.
        const int n = static_cast<int>(std::floor(std::max(1.0, std::min(12.0, 12 * size / 4))));
        std::uniform_int_distribution<int> pick(1, n);
        for (int i = 1; i <= n; ++i) {
            // the first ruin lies at the centre with the highest picture in use
            const int picture = i == 1 ? n : pick(game().random());
            const Vec2 offset = i == 1 ? Vec2() : getRandomOffsetVec2(size / 2, size / 2);
            host::SpritePtr decal = h.sprites->tools_createSprite(pictures.at(static_cast<std::size_t>(picture - 1)),
                                                                  GameLogic::ZLayers().ground);
            if (!decal) continue;
            // The random offset is in cells, so it is added before the conversion to a map
            // position.
            decal->setPosFromCenter(h.grid->cellToPos(centreCell + offset));
            decal->setVisible(true);
            // The building holds on to the ruin; the effect made below only fades it in and does
            // not own it.
            explosionDecals.push_back(decal);
            if (auto gs = fx.GameSprite_createFromExternallyManagedSprite(decal))
                gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 1, 0, 1));
        }
    }

    if (host::SpritePtr wave = h.sprites->tools_createSprite(kWave, L + 3)) {
        wave->setPosFromCenter(c);
        wave->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        if (auto gs = owningEffect(wave)) {
            // The wave grows to 2.5 * size / 2, which is 5 for size 4, and fades out over the same
            // 0.8.
            gs->addAffectorFromWrapper(fx.createScaleAffector(0, 0.8, Vec2(1, 1), Vec2(2.5, 2.5) * (size / 2)));
            gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.8, 1, 0));
        }
    }

    createExplosion(mTables->Explosions.Big, L + 3, 0, Vec2());

    if (host::SpritePtr splash = h.sprites->tools_createSprite(kSplash, L + 5)) {
        splash->setPosFromCenter(c);
        splash->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        splash->setScale1(1.2);
        if (auto gs = owningEffect(splash)) {
            gs->addAffectorFromWrapper(fx.createScaleAffector(0, 0.25, Vec2(1.2, 1.2), Vec2(2.5, 2.5)));
            // Takes over at 0.25 with the scale of 2.5 that the affector before it ends on, so the
            // size does not jump. The fade covers the same span, which leaves the splash at full
            // strength while it grows.
            gs->addAffectorFromWrapper(fx.createScaleAffector(0.25, 0.8, Vec2(2.5, 2.5), Vec2(1, 1)));
            gs->addAffectorFromWrapper(fx.createAlphaAffector(0.25, 0.8, 1, 0));
        }
    }

    if (!settings::isPerfHigh()) return;
    base_building::emitSmokeBurst(getExplosionSmokeTemplate(), c, L + 2, kSmokeTrails);
}

void BaseBuilding::createExplosion(const base_building::AnimSet& list, int layer, double delay, Vec2 offset) {
    auto cfg = randomAnimation(list);
    if (!cfg) return;
    auto& h = hostServices();
    const Vec2 c = h.grid->cellToPos(getCenterPosition());
    const Vec2 from = c + offset + cfg->offset;
    host::AnimSpritePtr sprite = animSprite(*cfg, layer, from);
    if (!sprite) return;
    const double size = getSize();
    // Sizes up to 4 are drawn at scale 1, size 6 at 1.5, and size 8 and above at 2.
    sprite->setScale1(std::min(std::max(1.0, size / 4), 2.0));
    sprite->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, false);
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(sprite);
    if (!gs) {
        h.sprites->tools_destroySprite(sprite);
        return;
    }
    auto& fx = *h.effects;
    if (delay > 0) {
        // Without this the sprite would already be on show while its delay runs.
        sprite->setVisible(false);
        gs->addAffectorFromWrapper(fx.createSetVisibleAffector(delay, true));
    }
    // The blast drifts by (15, -50) in the time its animation takes. cfg->offset is part of both
    // ends, so it shifts the path without changing its length.
    gs->addAffectorFromWrapper(
        fx.createPositionAffector(delay, delay + cfg->getTotalAnimTime(), from, c + offset + Vec2(15, -50) + cfg->offset));
}

host::GameSpriteTemplatePtr BaseBuilding::getExplosionSmokeTemplate() {
    // Making the template needs the tables, so without them only an existing one can be returned.
    // The result may be null, which emitSmokeBurst accepts.
    if (!mTables) return hostServices().effects->GameSpriteTemplate_get(kSmokeTemplate);
    return base_building::smokeTemplate(kSmokeTemplate, base_object::getZ(getCenterPosition()));
}

// --- smoke ----------------------------------------------------------------------------------------------

void base_building::emitSmokeBurst(const host::GameSpriteTemplatePtr& smoke, Vec2 c, int layer, int particles) {
    if (!smoke) return;
    auto& fx = *hostServices().effects;
    for (int i = 0; i < particles; ++i) {
        host::GameSpritePtr particle = smoke->obtain();
        // The burst ends at the first particle the template cannot supply; those already sent out
        // carry on.
        if (!particle) break;
        const double life = 1 + 2 * random01();
        const double d = 0.5 * random01();
        const double s0 = 0.5 + 0.25 * random01();
        if (host::SpritePtr sprite = particle->getSprite()) {
            sprite->setPosFromCenter(c);
            // Set on each particle, because a template found by name may have been made for
            // another layer.
            sprite->setLayer(layer);
        }
        // The particle waits unseen for d, appears within 0.2 and starts to fade 1 after d. With d
        // = 0.3 and life = 2 it is hidden until 0.3, full from 0.5 to 1.3 and gone at 2.3.
        particle->addAffectorFromWrapper(fx.createAlphaAffector(0, d, 0, 0));
        particle->addAffectorFromWrapper(fx.createAlphaAffector(d, d + 0.2, 0, 1));
        particle->addAffectorFromWrapper(fx.createAlphaAffector(d + 1, d + life, 1, 0));
        particle->addAffectorFromWrapper(fx.createScaleAffector(d, d + life, Vec2(s0, s0), Vec2(1.25, 1.25)));
        const Vec2 u = Vec2(0, -1).rotate(2 * std::numbers::pi * random01());
        const double rx = random01();
        const double ry = random01();
        // Spreads the particles over a box of 100 by 100, from -50 to 50 in x and from -75 to 25
        // in y around c.
        const Vec2 p = c + Vec2(100 * rx, 100 * ry) + Vec2(-50, -75);
        // u has length 1, so the path starts 25 from p and ends 25 to 125 out in the same
        // direction, with a further -50 in y.
        const Vec2 end = p + u * (25 + 100 * random01()) + Vec2(0, -50);
        particle->addAffectorFromWrapper(fx.createPositionAffector(d, d + life, p + u * 25, end));
    }
}

host::GameSpriteTemplatePtr base_building::smokeTemplate(const std::string& name, int layer) {
    auto& h = hostServices();
    // An existing template is returned as it is, and the layer passed in counts only when the
    // template is first made.
    if (auto existing = h.effects->GameSpriteTemplate_get(name)) return existing;
    host::GameSpriteTemplatePtr made = h.effects->createGameSpriteTemplate(name, layer);
    if (!made) return nullptr;
    for (const auto& picture : getTables()->ObjectEffects.SmokeTrail.sprites)
        if (auto material = h.material->get(picture)) made->addMaterial(material);
    return made;
}

// --- the module function --------------------------------------------------------------------------------

void base_building::showExplosion() {
    for (const auto& object : objects::getObjects()) {
        if (!object->isType(ObjectManager::typeId("headquarters"))) continue;
        auto building = std::dynamic_pointer_cast<BaseBuilding>(object);
        // Only the first headquarters is considered; if it is not a BaseBuilding, the search ends
        // without an explosion.
        if (!building) return;
        // The map is centred first because onShowExplosion measures the shake from the middle of
        // the screen.
        objects::centerMapOnObject(building);
        building->onShowExplosion();
        return;
    }
}

} // namespace starbase
