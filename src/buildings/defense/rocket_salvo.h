#pragma once
// The salvo the three rocket kinds share: hidden rockets leaving one after another, each shown at its
// start, flown to the target with a smoke trail, turned along its course and drawn over what it passes;
// the kinds aim each rocket and add its landing.

#include <string>

#include "core/Game.h"
#include "core/anims.h"
#include "host/Effects.h"
#include "host/Sprites.h"
#include "host/Vec2.h"

namespace starbase {

namespace rocket_salvo {

inline constexpr int kRocketLayer = 5000;
inline constexpr double kAngleOffset = 45;
inline constexpr int kLayerOffset = 100;
inline constexpr double kEmitterStep = 0.025;
inline constexpr double kEmitterLimit = 100;

// One rocket: its number from 0 and its flight from t0 to t1, seconds from the salvo's start.
struct Rocket {
    int index;
    double t0, t1;
};

// How the kind flies one rocket.
struct Aim {
    host::AffectorPtr trajectory;
    Vec2 rotateStart; // where the turn along the course starts, map pixels
    Vec2 targetOffset;
};

struct Plan {
    anims::AnimationCfg* rocket = nullptr;
    int count = 0;
    double spacing = 0;
    double flightTime = 0;
    host::GameSpriteTemplatePtr smoke; // none: no trail
    double emitterValue = 0;
    double emitterDelayShare = 0; // the trail starts this share of the flight after the rocket leaves
    anims::EffectList* effects = nullptr; // the tower's, which ends the rockets still in flight with it
};

// The hidden rocket and the game sprite that runs it; no sprite is left behind without one.
inline std::pair<host::GameSpritePtr, host::AnimSpritePtr> createRocketGameSprite(anims::AnimationCfg& cfg) {
    auto& h = game().host;
    host::AnimSpritePtr sprite = cfg.createAnimSprite(kRocketLayer, Vec2());
    if (!sprite) return {};
    if (cfg.additive.value_or(false)) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    sprite->setVisible(false);
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(sprite);
    if (!gs) {
        h.sprites->tools_destroySprite(sprite);
        return {};
    }
    return {gs, sprite};
}

// aim(rocket) -> Aim; impact(rocket, game sprite, sprite, aim) adds the landing.
template <class AimFn, class ImpactFn>
void shoot(const Plan& plan, AimFn&& aim, ImpactFn&& impact) {
    if (!plan.rocket) return;
    host::Effects& fx = *game().host.effects;
    for (int i = 0; i < plan.count; ++i) {
        const double t0 = i * plan.spacing;
        const Rocket rocket{i, t0, t0 + plan.flightTime};
        auto [gs, sprite] = createRocketGameSprite(*plan.rocket);
        if (!gs) continue;
        if (plan.effects) plan.effects->track(gs);
        gs->addAffectorFromWrapper(fx.createSetVisibleAffector(rocket.t0, true));
        const Aim a = aim(rocket);
        if (a.trajectory) gs->addAffectorFromWrapper(a.trajectory);
        if (plan.smoke)
            gs->addAffectorFromWrapper(fx.createEmitterAffector(rocket.t0 + plan.emitterDelayShare * plan.flightTime,
                                                                rocket.t1, plan.smoke, plan.emitterValue,
                                                                kEmitterStep, kEmitterLimit));
        gs->addAffectorFromWrapper(fx.createRotateOnTrajectoryAffector(rocket.t0, rocket.t1, kAngleOffset, a.rotateStart));
        gs->addAffectorFromWrapper(fx.createUpdateLayerAffector(rocket.t0, rocket.t1, kLayerOffset));
        impact(rocket, gs, sprite, a);
    }
}

// A smoke trail template by name: made at the first salvo that needs it, in the depth layer given,
// with the pictures "white_smoke_%02d.png" from the first number on, and reused as it is found.
struct SmokeLook {
    const char* name;
    int firstPicture;
    double fadeInStart, fadeInEnd;
    Vec2 scales[3];
};
host::GameSpriteTemplatePtr smokeTemplate(const SmokeLook& look, int layer);

} // namespace rocket_salvo

} // namespace starbase
