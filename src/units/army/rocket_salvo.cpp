/*
 * Splits an attack into projectiles that each carry a share of its damage. The attack sets the
 * launch delays and shares, shootRocket fixes the flight figures and passes them to fly, and a
 * callback attached to the game sprite delivers the hit and then shows the explosion. That
 * callback holds the hit by value and captures no pointer to the troop.
 */
#include "units/army/rocket_salvo.h"

#include <cmath>
#include <random>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/effect_holds.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

constexpr double kSalvoSpacing = 0.1; // seconds between two launches
constexpr int kArcDraw = 50;

int draw(int least, int most) { return std::uniform_int_distribution<int>(least, most)(game().random()); }

} // namespace

// Only a reference to the salvo is kept, so the figures passed in must outlive the troop.
RocketSalvoArmy::RocketSalvoArmy(host::ContainerPtr container, ArmyTypePtr type, const Salvo& salvo)
    : BaseArmy(std::move(container), std::move(type)), salvo_(salvo) {}

void RocketSalvoArmy::onStartedAttack() {
    const auto& cfg = type_->RocketCfg;
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    if (!cfg || !building) return;
    const int n = salvoSize();
    // A salvo of 4 launches at 0, 0.1, 0.2 and 0.3 s with a share of 0.25 each; a size of zero
    // fires nothing and never reaches the division.
    for (int i = 0; i < n; ++i)
        shootRocket(*cfg, std::make_shared<TargetBuilding>(building), kSalvoSpacing * i, 1.0 / n);
}

void RocketSalvoArmy::shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, double delay,
                                  double share) {
    const BaseObjectPtr aimed = aim ? aim->getTarget() : nullptr;
    if (!cfg.Rocket || !aimed || !aimed->getContainer() || !_container) return;
    auto [gs, rocket] = anims::createSpriteAndGameSprite(*cfg.Rocket, getZ() + salvo_.layerOffset);
    if (!gs) {
        // not launched: its share is not dealt
        if (rocket) game().host.sprites->tools_destroySprite(rocket);
        return;
    }
    const double h = getHeading();
    Flight f;
    f.delay = delay;
    f.time = getBulletTimeToTarget(cfg.speed, *aim);
    f.grenade = salvo_.grenade;
    // A type with no arcPerDraw takes no number from the game's random generator here.
    f.arc = salvo_.arc + (salvo_.arcPerDraw != 0 ? salvo_.arcPerDraw * draw(1, kArcDraw) : 0);
    f.launch = getEffectsOffset() - Vec2(std::cos(h), std::sin(h)) * salvo_.recoil;
    f.aim = getRandomOffsetVec2(salvo_.aimSpread.x, salvo_.aimSpread.y);
    f.angleOffset = salvo_.angleOffset;
    if (salvo_.fadeIn) f.fadeUntil = delay + *salvo_.fadeIn;
    // With a delay of 0.2 s and a flight of 1 s, a halfway change comes at 0.7 s, counted like the
    // delay itself.
    f.layerFrom = salvo_.layerFromHalfway ? delay + f.time / 2 : delay;
    fly(gs, f, aimed->getContainer());

    // What it hands over and the explosion it ends in are settled now; it keeps their frames until then.
    const auto& small = base_army::getTables()->Explosions.Small;
    std::shared_ptr<anims::AnimationCfg> boom;
    // An empty list must skip the draw, since its upper bound would be -1, below the lower one.
    if (!small.empty()) boom = small[static_cast<std::size_t>(draw(0, static_cast<int>(small.size()) - 1))];
    EffectHolds::hold(gs, {cfg.Rocket.get(), boom.get()}, {},
                                 [hit = hitOf(share, salvo_.area), aim, boom, sprite = host::SpritePtr(rocket)] {
                                     base_army::deliver(hit, *aim);
                                     if (boom) base_army::createHitExplosion(sprite, *boom);
                                 });
}

void RocketSalvoArmy::onApplyDamage(const std::shared_ptr<BaseTarget>& aim, double share) {
    if (aim) base_army::deliver(hitOf(share, salvo_.area), *aim);
}

} // namespace starbase
