/*
 * Draws the rocket salvo of a tower that doesn't turn. configureLogic gives the host's logic the
 * shot timing, spawnBulletEffects checks for a target and the held effect tables, and shootRockets
 * plans one rocket per rail for rocket_salvo. Each rocket gets a handler that plays its burst
 * where the rocket sprite is at that moment. The salvo is handed the tower's live effects list and
 * the bursts join the same list, which ends when the tower releases its tables.
 */
#include "buildings/defense/anti_air_tower.h"

#include "buildings/defense/rocket_salvo.h"
#include "core/game_sprites.h"
#include "core/settings.h"
#include "host/Sound.h"
#include "host/World.h"

namespace starbase {

namespace anti_air_tower {

namespace {

constexpr double kShootingAnimationTime = 2.5;
constexpr int kShootDelayFrames = 22; // frames of its rocket animation at 30 fps before the rockets leave
constexpr double kShootDelayFps = 30;
constexpr double kAimSpread = 75;
constexpr double kEmitterDelayShare = 0.4;

// Fades in first, unlike the rocket launcher's: whichever kind makes the shared template fixes it.
const rocket_salvo::SmokeLook kSmoke{"rocket_smoke_trails", 1, 0, 0.1, {{0.5, 0.5}, {0.75, 0.75}, {1, 1}}};

} // namespace

Tables::Tables()
    : rocket(base_defense_building::animation({"anti_air_rocket_1_000%02d.png"}, 9, 30)),
      explosion(base_defense_building::animation({"expl_small_2_000%02d.png"}, 38, 30, false, 8)),
      atlases{{"garbage_renewable_0", "textures/garbage"}},
      rocketLaunchParams{{-107.5, {-20, -71}}, {-108, {-37, -60}}, {-117.5, {-35, -40}}, {-102.5, {-20, -30}},
                         {-77.5, {20, -30}},   {-62.5, {35, -40}},  {-72, {37, -60}},     {-72.5, {20, -71}}} {
    // Even rows keep the salvo balanced, with two rails on each side: x is -20, -35, 20 and 37.
    for (std::size_t row : {0u, 2u, 4u, 6u}) rocketLaunchParamsLow.push_back(rocketLaunchParams[row]);
}

DefenseConfigPtr Tower::getTowerConfigs() { return base_defense_building::classConfig("anti_aircraft_tower", AntiAirTowerCfg); }

host::TowerLogicPtr Tower::createUpdateLogic() { return _container ? _container->createAntiAirUpdateLogic() : nullptr; }

// postConstruct calls this only with a logic in hand and after loadEffects, so neither updateLogic
// nor effects_ is checked here.
void Tower::configureLogic() {
    updateLogic->setCanRotate(false);
    updateLogic->setBulletSpeed(effects_->speed);
    updateLogic->setShootingAnimationTotalTime(kShootingAnimationTime);
    // 22 frames at 30 fps make a delay of about 0.73 s, within the 2.5 s of the shooting
    // animation.
    updateLogic->setShootDelay(kShootDelayFrames / kShootDelayFps);
}

host::GameSpriteTemplatePtr Tower::getSmokeTemplate() {
    return rocket_salvo::smokeTemplate(kSmoke, base_object::getZ(getCenterPosition()));
}

// effects_ is empty once the tower is destroyed, so a late call draws nothing. The angle is
// ignored because each rail brings its own rotation.
void Tower::spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double) {
    if (!target || !effects_) return;
    shootRockets(*effects_, target, flightTime);
}

void Tower::shootRockets(const Tables& shot, const BaseObjectPtr& target, double flightTime) {
    host::Effects& fx = *game().host.effects;
    const bool low = settings::isPerfLow();
    const std::vector<LaunchParams>& rails = low ? shot.rocketLaunchParamsLow : shot.rocketLaunchParams;
    // The count comes from the list that the aim callback indexes, so the two must stay in step:
    // eight rockets, or four on low performance.
    const rocket_salvo::Plan plan{.rocket = shot.rocket.get(),
                                  .count = static_cast<int>(rails.size()),
                                  .spacing = 0.05,
                                  .flightTime = flightTime,
                                  .smoke = getSmokeTemplate(),
                                  .emitterValue = settings::isPerfHigh() ? 0.01 : 0.2,
                                  .emitterDelayShare = kEmitterDelayShare,
                                  .effects = &effects_.live()};
    const host::ContainerPtr own = getContainer();
    const host::ContainerPtr aimed = target->getContainer();
    const Vec2 centre = centrePx();
    const Vec2 targetOffset = target->getEffectsOffset();
    // The handler can fire after this function has returned. It holds the tower weakly, so a
    // rocket in flight doesn't keep it alive, but shares ownership of the explosion table it will
    // need.
    std::weak_ptr<BaseBuilding> weak = self();
    std::shared_ptr<anims::AnimationCfg> explosion = shot.explosion;
    // The outer callbacks capture locals by reference and are valid only during this call; the
    // handler set inside copies what it uses.
    rocket_salvo::shoot(
        plan,
        [&](const rocket_salvo::Rocket& r) {
            const LaunchParams& rail = rails[static_cast<std::size_t>(r.index)];
            // Rolled once per rocket and used for both the trajectory and the returned aim, which
            // would disagree if each rolled its own.
            const Vec2 to = targetOffset + getRandomOffsetVec2(kAimSpread, kAimSpread);
            return rocket_salvo::Aim{fx.createAdvancedRocketTrajectoryAffector(r.t0, r.t1, rail.rotation + 45, own,
                                                                               rail.offset, aimed, to),
                                     centre, to};
        },
        [&](const rocket_salvo::Rocket&, const host::GameSpritePtr& gs, const host::AnimSpritePtr& sprite,
            const rocket_salvo::Aim&) {
            host::SpritePtr rocketSprite = sprite;
            game_sprites::setHandler(gs, [weak, rocketSprite, explosion](const host::GameSpritePtr&) {
                // The lock covers a tower that has been freed, isAlive one that is destroyed but
                // still referenced.
                if (auto tower = std::dynamic_pointer_cast<Tower>(weak.lock()); tower && tower->isAlive())
                    tower->onCreateExplosion(rocketSprite, *explosion);
            });
        });
}

// The sound comes before the sprite check, so a rocket without a sprite is still heard.
void Tower::onCreateExplosion(const host::SpritePtr& rocketSprite, anims::AnimationCfg& explosion) {
    auto& h = game().host;
    if (auto boom = sfx("bullet_boom")) h.sound->GameSound_play(*boom);
    if (!rocketSprite) return;
    const Vec2 p = rocketSprite->getCenter();
    auto burst = effects_.oneShot(explosion, rocketSprite->getLayer());
    if (!burst) return;
    burst.sprite->setPosFromCenter(p);
    // Start and end are the same point, which holds the burst in place for the whole animation.
    burst.gs->addAffectorFromWrapper(h.effects->createPositionAffector(0, explosion.getTotalAnimTime(), p, p));
}

} // namespace anti_air_tower

DefenseConfig AntiAirTowerCfg() {
    using namespace base_defense_building;
    DefenseConfig c = towerConfig("antiair_attack", "antiair_select",
                                  {{0, -22}, 30, 64, 0.6, "anti_air_%d_%%02d.png", "anti_air_%d_s.png",
                                   "1f_anti_air_%d_%%02d.png", "1f_anti_air_%d_s.png"});
    // Must follow towerConfig, which assigns the whole sound table. onCreateExplosion looks this
    // key up.
    c.building.sfxs["bullet_boom"] = "rocket_hit";
    // The last level in the first folder equals the level count, so all eight use that folder;
    // raising the count alone would send new levels to the second one.
    c.levelAtlases = levelLists({"anti_air_", "zip/textures/builds/towers/anti_air", 8, ""}, 8);
    c.levelAtlasesNonBattle = levelLists({"1f_anti_air_", "zip/textures/builds/towers_one_frame/anti_air", 8, ""}, 8);
    c.atlases = {{"anti_air_rocket", "zip/textures/builds/towers/anti_air"}};
    return c;
}

} // namespace starbase
