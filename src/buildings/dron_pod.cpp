/*
 * Keeps one drone for a building and draws two glows over the building's sprite. The first
 * establishment creates the drone and tells it its home; destruction or removal of the building
 * takes it away again. The glows are made and destroyed together with the building's sprites, and
 * a separate game sprite animates the additive one. That game sprite only borrows the glow, so it
 * has to be stopped before the glow is destroyed.
 */
#include "buildings/dron_pod.h"

#include "buildings/civil_config.h"
#include "core/Game.h"
#include "core/anims.h"
#include "core/log.h"
#include "host/Effects.h"
#include "host/Sprites.h"
#include "host/World.h"
#include "units/dron.h"

namespace starbase {

namespace {

constexpr const char* kDronType = "dron";
constexpr const char* kGlowNormal = "dron_pod_glow_normal.png";
constexpr const char* kGlowAdd = "dron_pod_glow_add.png";

host::Host& hostServices() { return game().host; }

} // namespace

BuildingConfig DronPodCfg() {
    return civil_config::make(2, {40, -10}, "dron_pod_dron_pod.png", "drone_pod_select",
                              {{1, {civil_config::civil("dron_pod_0")}}});
}

void DronPod::onEstablished() {
    // once: later establishments are moves
    if (dron) return;
    host::ContainerPtr container = hostServices().world->createGameObject(kDronType);
    BaseObjectPtr made = container ? container->getScriptObj() : nullptr;
    auto drone = std::dynamic_pointer_cast<Dron>(made);
    if (!drone) {
        print("DronPod:onEstablished(): the host made no drone");
        // An object of another type would stay in the world without an owner, so it is removed. A
        // non-null made also implies a non-null container.
        if (made) container->removeSelf();
        return;
    }
    // Stored before the drone learns its home, so the pod already holds its drone during that
    // call.
    dron = container;
    drone->setHomeDronPod(std::static_pointer_cast<DronPod>(shared_from_this()));
}

// Two below the usual depth leaves room for the glows at getZ() + 1: above the pod, yet still one
// below the depth the base class would give.
int DronPod::getZ() { return BaseBuilding::getZ() - 2; }

void DronPod::updateSpritePosition() {
    BaseBuilding::updateSpritePosition();
    if (!mSprite) return;
    const Vec2 centre = mSprite->getCenter();
    for (const auto& glow : {glow1, glow2})
        if (glow) {
            glow->setPosFromCenter(centre);
            glow->setLayer(getZ() + 1);
        }
}

void DronPod::createSprites(int levelIndex) {
    BaseBuilding::createSprites(levelIndex);
    // Sprites may be created again, for example at another level; the old glows and their pulse
    // must go before the pointers are overwritten.
    destroyGlows();
    auto& sprites = *hostServices().sprites;
    glow1 = sprites.tools_createSprite(kGlowNormal, getZ() + 1);
    glow2 = sprites.tools_createSprite(kGlowAdd, getZ() + 1);
    if (glow2) glow2->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    startPulse();
}

void DronPod::destroyAllSprites() {
    BaseBuilding::destroyAllSprites();
    destroyGlows();
}

void DronPod::setVisible(bool flag) {
    BaseBuilding::setVisible(flag);
    for (const auto& glow : {glow1, glow2})
        if (glow) glow->setVisible(flag);
}

void DronPod::setActiveGlow(bool flag) {
    for (const auto& glow : {glow1, glow2})
        if (glow) glow->setVisible(flag);
    // Zero matches the start of the pulse, which is restarted below and begins with the fade-in.
    if (glow2) glow2->setAlpha(0);
    stopPulse();
    startPulse();
}

void DronPod::onStateChanged(int state) {
    if (state == BuildStates::bsDestroyed) removeDron();
}

void DronPod::removeSelf() {
    // A pod that leaves the map takes its drone along: removed in developer mode, or its first build
    // cancelled.
    removeDron();
    BaseBuilding::removeSelf();
}

// Safe to repeat: once the pointer is reset, a second call, such as removal after destruction,
// does nothing.
void DronPod::removeDron() {
    if (!dron) return;
    // a drone the host removed already is only forgotten
    if (auto drone = dron->getScriptObj(); drone && drone->isAlive()) dron->removeSelf();
    dron.reset();
}

// The additive glow fades in and out, once every 2 s; the plain one stays.
void DronPod::startPulse() {
    if (!glow2) return;
    auto& fx = *hostServices().effects;
    glowGameSprite = fx.GameSprite_createFromExternallyManagedSprite(glow2);
    if (!glowGameSprite) return;
    // Both loops have a period of 2 s and the second starts 1 s later. Alpha rises from 0 to 1
    // during the first second and falls back during the next: 0.5 at 0.5 s, 1 at 1 s, 0.5 at 1.5
    // s.
    glowGameSprite->addAffectorFromWrapper(fx.createLoopAnotherAffector(0, 2, 0, fx.createAlphaAffector(0, 1, 0, 1)));
    glowGameSprite->addAffectorFromWrapper(fx.createLoopAnotherAffector(1, 2, 0, fx.createAlphaAffector(0, 1, 1, 0)));
}

void DronPod::stopPulse() {
    if (!glowGameSprite) return;
    hostServices().effects->GameSprite_remove(glowGameSprite);
    glowGameSprite.reset();
}

void DronPod::destroyGlows() {
    stopPulse();
    anims::destroySprite(glow1);
    anims::destroySprite(glow2);
}

} // namespace starbase
