/*
 * Deals an attack's damage first and shows the shots afterwards. onStartedAttack checks the
 * target, applies the damage through onApplyDamage, then calls shootRocket for the target's own
 * point and, above low memory, three more times with random offsets. Each call draws its own delay
 * and picture and leaves the flight and the hit to the base.
 */
#include "units/army/light_robot.h"

#include <random>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace light_robot {

namespace {

constexpr int kMoreBullets = 3; // but on a device of low memory
constexpr Vec2 kSpread{60, 60};
constexpr double kDelayStep = 0.015; // seconds
constexpr int kDelaySteps = 10;

// Both ends are included and least must not exceed most, so the draw of a picture passes size - 1
// and needs a list that is not empty.
int draw(int least, int most) { return std::uniform_int_distribution<int>(least, most)(game().random()); }

} // namespace

Unit::Unit(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}

void Unit::onApplyDamage(const std::shared_ptr<BaseTarget>& aim) {
    if (aim) aim->applyDamage(getDamage());
    BaseArmy::onApplyDamage(aim);
}

void Unit::onStartedAttack() {
    // A target out of range costs the whole attack: neither damage nor bullets.
    if (!hasTargetInRange()) return;
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    const auto& cfg = type_->RocketCfg;
    if (!building || !cfg || !cfg->Rocket) return;
    auto aim = std::make_shared<TargetBuilding>(building);
    onApplyDamage(aim);
    // Only the offset is taken from the rocket's table; the pictures come from the type's Bullets.
    const Vec2 muzzle = cfg->Rocket->offset;
    shootRocket(*cfg, aim, Vec2(), muzzle, 0);
    if (settings::isPerfLow()) return;
    for (int i = 0; i < kMoreBullets; ++i)
        shootRocket(*cfg, aim, getRandomOffsetVec2(kSpread.x, kSpread.y), muzzle, 0);
}

void Unit::shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, Vec2 aimOffset, Vec2 muzzle,
                       double angleOffset) {
    const BaseObjectPtr aimed = aim ? aim->getTarget() : nullptr;
    const auto& pictures = type_->Bullets;
    if (!aimed || !aimed->getContainer() || !_container || !pictures || pictures->sprites.empty()) return;
    auto& h = game().host;
    // A draw of 4 waits 0.06 s, so bullets created together leave spread out.
    const double delay = kDelayStep * draw(1, kDelaySteps);
    const std::string& picture =
        pictures->sprites[static_cast<std::size_t>(draw(0, static_cast<int>(pictures->sprites.size()) - 1))];
    host::SpritePtr bullet = h.sprites->tools_createSprite(picture, getZ() - 1);
    if (!bullet) return;
    const Vec2 start = h.grid->cellToPos(getCenterPosition()) + muzzle;
    bullet->setPosFromCenter(start);
    host::GameSpritePtr gs = h.effects->GameSprite_createFromSprite(bullet);
    if (!gs) {
        h.sprites->tools_destroySprite(bullet);
        return;
    }
    Flight f;
    f.delay = delay;
    f.time = getBulletTimeToTarget(cfg.speed, *aim);
    f.launch = muzzle;
    f.aim = aimOffset;
    f.angleOffset = angleOffset;
    // A delay of 0.06 s and a flight of 0.4 s give 0.26 s.
    f.layerFrom = delay + f.time / 2;
    fly(gs, f, aimed->getContainer());
    endInHit(gs, bullet, nullptr, cfg.Explosion, true);
}

} // namespace light_robot

} // namespace starbase
