/*
 * Fires salvos of rockets and draws the circle of the tower's dead zone. A shot goes from
 * spawnBulletEffects() to shootRockets(), which gives the salvo code one callback to aim each
 * rocket and another to hang a handler on its sprite. That handler calls onCreateExplosion() for
 * the scorch mark, burst and flash. The dead-zone circle is a separate sprite with its own effect,
 * made, moved and removed along with the base class's range circle.
 */
#include "buildings/defense/multirocket.h"

#include "buildings/base_building_parts.h"
#include "buildings/defense/rocket_salvo.h"
#include "core/GameLogicHooks.h"
#include "core/game_sprites.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/MapGrid.h"
#include "host/Sound.h"
#include "host/World.h"

namespace starbase {

using namespace base_building::parts;

namespace {

constexpr double kShootingAnimationTime = 5;
constexpr Vec2 kLaunchSpread{75, 25};
constexpr Vec2 kTargetSpread{150, 30};
// Moves burst and flash off the rocket's centre by the same offset the explosion animation is
// given; the scorch mark stays at the unshifted point.
constexpr Vec2 kExplosionLift{0, -19};
constexpr const char* kFlash = "expl_splash.png";
constexpr const char* kDeadZonePicture = "tower_dead_range.png";
// The radius the dead-zone picture has at scale 1; deadZoneScale() divides by it, so it must
// change with the picture.
constexpr double kDeadZonePictureRadius = 250;
constexpr double kCircleAppearTime = 0.07;

const rocket_salvo::SmokeLook kSmoke{"multirocket_smoke_trails", 0, 0.1, 0.2, {{0.75, 0.75}, {1, 1}, {1.5, 1.5}}};

} // namespace

namespace multirocket {
Tables::Tables()
    : RocketToSky(base_defense_building::animation({"multirocket_rocket_1_000%02d.png"}, 16, 30)),
      Explosion(base_defense_building::animation(
          {"multirocket_expl_1_000%02d.png", "multirocket_expl_2_000%02d.png", "multirocket_expl_3_000%02d.png"}, 57, 30,
          false, 0, {0, -19})) {
    // Names GarbageDecals1.png to GarbageDecals8.png; onCreateExplosion() picks one at random for
    // each rocket.
    for (int i = 1; i <= 8; ++i) Decals.sprites.push_back(util::format("GarbageDecals%d.png", {i}));
    Decals.atlases = {{"garbage_decals_0", "textures/garbage"}, {"garbage_decals_1", "textures/garbage"}};
}
} // namespace multirocket

DefenseConfig MultirocketCfg() {
    using namespace base_defense_building;
    // The doubled percent sign survives a first printf-style pass: filling in 3 turns
    // multi_rocket_%d_%%02d.png into multi_rocket_3_%02d.png, which leaves the frame number for a
    // second pass.
    DefenseConfig c = towerConfig("multirocket_attack", "multirocket_select",
                                  {{0, -20}, 20, 17, 1, "multi_rocket_%d_%%02d.png", "multi_rocket_%d_s.png",
                                   "1f_multi_rocket_%d_%%02d.png", "1f_multi_rocket_%d_s.png"});
    c.building.sfxs["bullet_boom"] = "rocket_hit";
    c.effectsOffset = Vec2(24, -100);
    c.levelAtlases = levelLists(
        {"multi_rocket_", "textures/builds/towers/multirocket", 1, "zip/textures/builds/towers/multirocket"}, 7);
    c.levelAtlasesNonBattle = levelLists({"1f_multi_rocket_", "textures/builds/towers_one_frame/multirocket", 1,
                                          "zip/textures/builds/towers_one_frame/multirocket"},
                                         7);
    // Only the explosion and rocket atlases are listed here; those of the scorch marks come from
    // Tables::heldAtlases().
    c.atlases = {{"multirocket_explosions", "textures/builds/towers/multirocket"},
                 {"multirocket_rocket", "textures/builds/towers/multirocket"}};
    return c;
}

DefenseConfigPtr Multirocket::getTowerConfigs() { return base_defense_building::classConfig("multi_rocket", MultirocketCfg); }

host::TowerLogicPtr Multirocket::createUpdateLogic() {
    return _container ? _container->createMultiRocketUpdateLogic() : nullptr;
}

// Needs both the logic and the effect tables in place, since neither is checked here.
void Multirocket::configureLogic() {
    updateLogic->setCanRotate(false);
    updateLogic->setTimeToTarget(effects_->flyToTargetAnimTime);
    updateLogic->setShootingAnimationTotalTime(kShootingAnimationTime);
}

host::GameSpriteTemplatePtr Multirocket::getSmokeTemplate() {
    return rocket_salvo::smokeTemplate(kSmoke, base_object::getZ(getCenterPosition()));
}

void Multirocket::spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double) {
    if (!target || !effects_) return;
    shootRockets(*effects_, target, flightTime);
}

void Multirocket::shootRockets(const multirocket::Tables& shot, const BaseObjectPtr& target, double flightTime) {
    host::Effects& fx = *game().host.effects;
    // The performance setting thins out the salvo: low gives 2 rockets and an emitter value of
    // 0.2, high gives 4 and 0.025, and anything between gives 4 and 0.2.
    const rocket_salvo::Plan plan{.rocket = shot.RocketToSky.get(),
                                  .count = settings::isPerfLow() ? 2 : 4,
                                  .spacing = 0.1,
                                  .flightTime = flightTime,
                                  .smoke = getSmokeTemplate(),
                                  .emitterValue = settings::isPerfHigh() ? 0.025 : 0.2,
                                  .effects = &effects_.live()};
    const host::ContainerPtr own = getContainer();
    const host::ContainerPtr aimed = target->getContainer();
    const Vec2 launchFrom = getEffectsOffset();
    const Vec2 centre = centrePx();
    // The handlers can outlast this call and the tower, so they hold the tower weakly but share
    // ownership of the explosion animation.
    std::weak_ptr<BaseBuilding> weak = self();
    std::shared_ptr<anims::AnimationCfg> explosion = shot.Explosion;
    // Both callbacks capture locals of this method by reference, so the salvo code must run them
    // before it returns. Only the inner sprite handler may run later, and it captures by value.
    rocket_salvo::shoot(
        plan,
        [&](const rocket_salvo::Rocket& r) {
            const Vec2 launch = launchFrom + getRandomOffsetVec2(kLaunchSpread.x, kLaunchSpread.y);
            // around the target's own position, not its effect point
            const Vec2 to = getRandomOffsetVec2(kTargetSpread.x, kTargetSpread.y);
            // The trajectory takes offsets relative to the two containers, while the start point
            // is absolute. With the centre at (400, 300), an effects offset of (24, -100) and a
            // random offset of (10, 5), launch is (34, -95) and the start point (434, 205).
            return rocket_salvo::Aim{
                fx.createMultiRocketTrajectoryAffector(r.t0, r.t1, shot.height, own, launch, aimed, to), centre + launch,
                to};
        },
        [&](const rocket_salvo::Rocket&, const host::GameSpritePtr& gs, const host::AnimSpritePtr& sprite,
            const rocket_salvo::Aim&) {
            host::SpritePtr rocketSprite = sprite;
            game_sprites::setHandler(gs, [weak, rocketSprite, explosion](const host::GameSpritePtr&) {
                auto tower = std::dynamic_pointer_cast<Multirocket>(weak.lock());
                // If the tower is gone or dead by now, its rocket ends with neither explosion nor
                // sound.
                if (!tower || !tower->isAlive()) return;
                tower->onCreateExplosion(rocketSprite, *explosion);
                if (auto boom = tower->sfx("bullet_boom")) game().host.sound->GameSound_play(*boom);
            });
        });
}

// Everything is placed from the rocket sprite's centre and layer, so the sprite must still be
// valid here. The scorch mark lies on the ground layer, the burst one layer above the rocket and
// the flash two above.
void Multirocket::onCreateExplosion(const host::SpritePtr& rocketSprite, anims::AnimationCfg& explosion) {
    if (!rocketSprite || !effects_) return;
    auto& h = game().host;
    host::Effects& fx = *h.effects;
    const Vec2 p = rocketSprite->getCenter();
    const Vec2 q = p + kExplosionLift;
    const int layer = rocketSprite->getLayer();
    // the scorch mark
    if (auto picture = util::randomElement(effects_->Decals.sprites))
        if (host::SpritePtr decal = createSprite(*picture, GameLogic::ZLayers().ground)) {
            decal->setPosFromCenter(p);
            decal->setAlpha(0);
            if (host::GameSpritePtr gs = fx.GameSprite_createFromSprite(decal)) {
                effects_.live().track(gs);
                // The three alpha steps join end to end: fade in until 0.5, full until 3, gone at
                // 4. Changing one boundary means changing its neighbour, or the mark jumps.
                gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.5, 0, 1));
                gs->addAffectorFromWrapper(fx.createAlphaAffector(0.5, 3, 1, 1));
                gs->addAffectorFromWrapper(fx.createAlphaAffector(3, 4, 1, 0));
            } else {
                // With no game sprite to own it, the mark would otherwise stay behind, invisible
                // at alpha 0.
                destroySprite(decal);
            }
        }
    // the burst
    if (auto burst = effects_.oneShot(explosion, layer + 1,
                                                    base_defense_building::randomIndex(explosion.getAnimationsCount()))) {
        burst.sprite->setPosFromCenter(q);
        // Start and end are the same point, which holds the burst in place for its whole play
        // time.
        burst.gs->addAffectorFromWrapper(fx.createPositionAffector(0, explosion.getTotalAnimTime(), q, q));
    }
    // the flash
    if (auto flash = effects_.oneShotPicture(kFlash, layer + 2, true)) {
        flash.sprite->setPosFromCenter(q);
        flash.sprite->setScale1(2);
        flash.sprite->setAlpha(0);
        flash.gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.3, 1, 0));
    }
}

// --- the dead-zone circle ---------------------------------------------------------------------------

bool Multirocket::showRange() {
    if (!BaseDefenseBuilding::showRange()) return false;
    // The result tells whether the base circle is shown, so a missing dead zone, or a picture that
    // cannot be made, still returns true.
    if (deadZone <= 0) return true;
    deadZoneRangeSprite = createSprite(kDeadZonePicture, GameLogic::ZLayers().up + 1);
    if (!deadZoneRangeSprite) return true;
    deadZoneRangeSprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    updateDeadZoneRangeSprite();
    auto& fx = *game().host.effects;
    // The effect does not own the sprite, which is why hideRange() has to end the one and destroy
    // the other.
    deadZoneEffect = fx.GameSprite_createFromExternallyManagedSprite(deadZoneRangeSprite);
    if (deadZoneEffect) {
        const double s = deadZoneScale();
        // Shrunk and made invisible until the affectors take over, so the circle does not flash at
        // full size first. It then grows from 70% to full scale while fading in to 0.6. Without an
        // effect the sprite keeps the full scale set above.
        deadZoneRangeSprite->setScale1(0.05);
        deadZoneEffect->addAffectorFromWrapper(fx.createScaleAffector(0, kCircleAppearTime, Vec2(s, s) * 0.7, Vec2(s, s)));
        deadZoneRangeSprite->setAlpha(0);
        deadZoneEffect->addAffectorFromWrapper(fx.createAlphaAffector(0, kCircleAppearTime, 0, 0.6));
    }
    return true;
}

// Turns the dead zone from cells into a picture scale. Subtracting the position of cell (0, 0)
// leaves a pure distance, and stretching y by the cell's width-to-height ratio undoes the
// flattened view. If the difference is (120, 80) and cells are 40 by 20, y becomes 160, the length
// 200 and the scale 200 / 250 = 0.8. A cell height of zero skips the stretch to avoid dividing by
// it.
double Multirocket::deadZoneScale() {
    auto& grid = *game().host.grid;
    Vec2 v = grid.cellToPos(Vec2(deadZone, 0)) - grid.cellToPos(Vec2(0, 0));
    const Vec2 cell = grid.getCellSizes();
    if (cell.y != 0) v.y *= cell.x / cell.y;
    return v.length() / kDeadZonePictureRadius;
}

// Also reached through updateRangeSprite() when no dead-zone circle exists, hence the null check.
void Multirocket::updateDeadZoneRangeSprite() {
    if (!deadZoneRangeSprite) return;
    deadZoneRangeSprite->setScale1(deadZoneScale());
    deadZoneRangeSprite->setPosFromCenter(centrePx());
}

void Multirocket::updateRangeSprite() {
    BaseDefenseBuilding::updateRangeSprite();
    updateDeadZoneRangeSprite();
}

void Multirocket::hideRange() {
    BaseDefenseBuilding::hideRange();
    // The effect works on the sprite, so it ends before the sprite is destroyed.
    anims::endEffect(deadZoneEffect);
    destroySprite(deadZoneRangeSprite);
}

} // namespace starbase
