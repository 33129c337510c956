/*
 * Draws the salvo of a turning tower and hands the tower's settings to its update logic. A shot
 * enters at spawnBulletEffects, and shootRockets turns it into a rocket_salvo::Plan and two
 * callbacks: one aims a rocket, the other prepares its landing sound and burst. What is seen
 * afterwards is driven by affectors whose times count from the salvo's start. Launch point and
 * launch angle both go through direction(), which keeps them on the same one of eight sides.
 */
#include "buildings/defense/rocket_launcher.h"

#include <cmath>
#include <numbers>

#include "buildings/defense/rocket_salvo.h"
#include "core/game_sprites.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/MapGrid.h"
#include "host/Sound.h"
#include "host/World.h"

namespace starbase {

namespace {

constexpr double kShootingAnimationTime = 0.5;
constexpr int kDirections = 8;
constexpr double kLaunchReach = 2; // cells from the centre towards the facing
constexpr Vec2 kLaunchLift{0, -45};
constexpr double kAimSpread = 75;
constexpr int kExplosionLayer = 1;

// Numbering from 1 gives the trail the pictures white_smoke_01.png to white_smoke_09.png. The
// fade-in from 0.1 to 0.2 has to end before the fade-out, which smokeTemplate fixes at 0.4 to 0.6.
const rocket_salvo::SmokeLook kSmoke{"rocket_smoke_trails", 1, 0.1, 0.2, {{0.5, 0.5}, {0.75, 0.75}, {1, 1}}};

} // namespace

namespace rocket_launcher {
Tables::Tables()
    : rocket(base_defense_building::animation({"rlauncher_rocket_1_%02d.png"}, 13, 30)),
      explosion(base_defense_building::animation({"expl_small_2_000%02d.png"}, 38, 30, false, 8)),
      atlases{{"garbage_renewable_0", "textures/garbage"}} {}
} // namespace rocket_launcher

DefenseConfig RocketLauncherCfg() {
    using namespace base_defense_building;
    // The doubled percent signs survive the first formatting, which fills in the %d numbers. What
    // is left is a mask such as rlauncher_3_1_%02d.png, ready for the frame number.
    DefenseConfig c = towerConfig("rocketlauncher_attack", "rocketlauncher_select",
                                  {{2, -20}, 30, 2, 0.6, "rlauncher_%d_%d_%%02d.png", "rlauncher_%d_1_s.png",
                                   "1f_rlauncher_%d_%d_%%02d.png", "1f_rlauncher_%d_1_s.png"});
    // shootRockets looks the landing sound up under this same key.
    c.building.sfxs["bullet_boom"] = "rocket_hit";
    c.levelAtlases =
        levelLists({"rlauncher_", "textures/builds/towers/rlauncher", 4, "zip/textures/builds/towers/rlauncher"}, 11);
    c.levelAtlasesNonBattle = levelLists({"1f_rlauncher_", "textures/builds/towers_one_frame/rlauncher", 4,
                                          "zip/textures/builds/towers_one_frame/rlauncher"},
                                         11);
    c.atlases = {{"rlauncher_effects", "textures/builds/towers/rlauncher"}};
    return c;
}

DefenseConfigPtr RocketLauncher::getTowerConfigs() {
    return base_defense_building::classConfig("rocket_launcher", RocketLauncherCfg);
}

host::TowerLogicPtr RocketLauncher::createUpdateLogic() {
    return _container ? _container->createRocketLauncherUpdateLogic() : nullptr;
}

// Uses updateLogic and effects_ unchecked, so both must exist before the call.
void RocketLauncher::configureLogic() {
    updateLogic->setCanRotate(true);
    updateLogic->setBulletSpeed(effects_->speed);
    updateLogic->setShootingAnimationTotalTime(kShootingAnimationTime);
}

// The shift by half a sector (pi/8) moves the sector borders midway between directions, so the
// nearest one is chosen. A turn of 0.5 becomes about 0.89, past the border at pi/4 (0.785), and
// gives 1; a turn of 0.3 becomes 0.69 and stays 0.
int RocketLauncher::direction(double rotation) {
    return game().host.grid->rotationToIntRange(rotation + std::numbers::pi / kDirections, kDirections);
}

// The turn is snapped first, then two cells towards that side are converted to map pixels.
// Direction 2, for example, gives (0, 2) cells. The lift is added after the conversion, so it is
// the same number of pixels for each side.
Vec2 RocketLauncher::getShootEffectsOffset(double rotation) {
    const double angle = direction(rotation) * 2 * std::numbers::pi / kDirections;
    const Vec2 towards(std::cos(angle) * kLaunchReach, std::sin(angle) * kLaunchReach);
    return game().host.grid->scaleCellToMap(towards) + kLaunchLift;
}

// The layer counts only for the call that creates the template; later calls get the existing one
// back with the layer it was made with.
host::GameSpriteTemplatePtr RocketLauncher::getSmokeTemplate() {
    return rocket_salvo::smokeTemplate(kSmoke, base_object::getZ(getCenterPosition()));
}

void RocketLauncher::spawnBulletEffects(double flightTime, const BaseObjectPtr& target, double angle) {
    if (!target || !effects_) return;
    shootRockets(*effects_, target, flightTime, angle);
}

void RocketLauncher::shootRockets(const rocket_launcher::Tables& shot, const BaseObjectPtr& target, double flightTime,
                                  double rotation) {
    auto& h = game().host;
    host::Effects& fx = *h.effects;
    const bool low = settings::isPerfLow();
    // With four rockets 0.1 s apart the starts are 0, 0.1, 0.2 and 0.3, so the last one lands 0.3
    // s after the first. Low performance halves the count.
    const rocket_salvo::Plan plan{.rocket = shot.rocket.get(),
                                  .count = low ? 2 : 4,
                                  .spacing = 0.1,
                                  .flightTime = flightTime,
                                  .smoke = getSmokeTemplate(),
                                  .emitterValue = settings::isPerfHigh() ? 0.01 : 0.2,
                                  .effects = &effects_.live()};
    const Vec2 launch = getShootEffectsOffset(rotation);
    // In degrees, unlike the rotation passed in: direction 3 gives 135.
    const double launchAngle = direction(rotation) * 360.0 / kDirections;
    const host::ContainerPtr own = getContainer();
    const host::ContainerPtr aimed = target->getContainer();
    const Vec2 rotateStart = centrePx() + launch;
    const Vec2 targetOffset = target->getEffectsOffset();
    const std::string boom = sfx("bullet_boom").value_or("");
    rocket_salvo::shoot(
        plan,
        [&](const rocket_salvo::Rocket& r) {
            // Drawn once per rocket and returned in the Aim, so the burst below uses the same
            // scattered point instead of drawing another.
            const Vec2 to = targetOffset + getRandomOffsetVec2(kAimSpread, kAimSpread);
            return rocket_salvo::Aim{
                fx.createAdvancedRocketTrajectoryAffector(r.t0, r.t1, launchAngle, own, launch, aimed, to), rotateStart,
                to};
        },
        [&](const rocket_salvo::Rocket& r, const host::GameSpritePtr& gs, const host::AnimSpritePtr&,
            const rocket_salvo::Aim& a) {
            // one landing sound for the salvo
            if (r.index == 0 && !boom.empty())
                game_sprites::setHandler(gs, [boom](const host::GameSpritePtr&) { game().host.sound->GameSound_play(boom); });
            // the burst is prepared now and shows at the landing, where the rocket was aimed
            anims::AnimationCfg& ex = *shot.explosion;
            auto burst = effects_.oneShot(ex, kExplosionLayer);
            if (!burst) return;
            burst.sprite->setVisible(false);
            burst.gs->addAffectorFromWrapper(fx.createSetVisibleAffector(r.t1, true));
            // Starts the explosion from its first picture at the landing, whatever frame it
            // reached while hidden.
            burst.gs->addAffectorFromWrapper(fx.createSetFrameAffector(r.t1, 0));
            // The interval begins and ends at t1: the burst is placed at the landing and not
            // carried along during the flight.
            burst.gs->addAffectorFromWrapper(fx.createFollowPositionAffector(r.t1, r.t1, aimed, ex.offset + a.targetOffset));
            burst.gs->addAffectorFromWrapper(
                fx.createUpdateLayerAffector(r.t1, r.t1 + ex.getTotalAnimTime(), rocket_salvo::kLayerOffset));
        });
}

} // namespace starbase
