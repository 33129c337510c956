/*
 * Splits an attack into damage and show: onStartedAttack deals the whole damage to the target
 * building at once, then sends two bullets that only draw the shot. Both go through shootRocket,
 * which makes the sprite, describes its path in a Flight and hands it to the base's fly and
 * endInHit. startAttackingTarget fits the animation's speed to the attack time.
 */
#include "units/army/heavy_robot.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

constexpr Vec2 kArms{0, -30};  // the bullets leave from either side of this point
constexpr double kArmReach = 30;
constexpr Vec2 kAimSpread{25, 25};

} // namespace

HeavyRobot::HeavyRobot(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}

void HeavyRobot::onStartedAttack() {
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    if (!building) return;
    onApplyDamage(building);
    const auto& cfg = type_->RocketCfg;
    if (!cfg) return;
    // Map y grows downwards, hence the minus before the sine. Heading 0 gives s = (0, -30), so the
    // bullets leave from (0, 0) and (0, -60); a quarter turn gives (-30, 0), so from (30, -30) and
    // (-30, -30).
    const double side = getHeading() + std::numbers::pi / 2;
    const Vec2 s(kArmReach * std::cos(side), -kArmReach * std::sin(side));
    shootRocket(*cfg, std::make_shared<TargetBuilding>(building), kArms - s, 0);
    shootRocket(*cfg, std::make_shared<TargetBuilding>(building), kArms + s, getAttackTime() * 0.5);
}

void HeavyRobot::onApplyDamage(const BaseBuildingPtr& building) {
    if (!building) return;
    building->receiveDamage(getDamage());
    BaseArmy::onApplyDamage(nullptr); // the hit sound

}

void HeavyRobot::shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, Vec2 launch,
                             double delay) {
    const BaseObjectPtr aimed = aim ? aim->getTarget() : nullptr;
    if (!cfg.Rocket || !aimed || !aimed->getContainer() || !_container) return;
    auto& h = game().host;
    // A bullet that flies towards the viewer starts in front of the robot, one that flies away behind it;
    // from half its flight on its layer follows its depth either way.
    const double targetY = h.grid->cellToPos(aim->getPosition()).y;
    const double bodyY = sprites.sprite ? sprites.sprite->getCenter().y : h.grid->cellToPos(getCenterPosition()).y;
    auto [gs, bullet] = anims::createSpriteAndGameSprite(*cfg.Rocket, getZ() + (targetY > bodyY ? 1 : -1));
    if (!gs) {
        if (bullet) h.sprites->tools_destroySprite(bullet);
        return;
    }
    // The second bullet is created at once too, so it must stay unseen until its delay is over.
    bullet->setAlpha(0);
    Flight f;
    f.delay = delay;
    f.time = getBulletTimeToTarget(cfg.speed, *aim);
    f.launch = launch;
    f.aim = getRandomOffsetVec2(kAimSpread.x, kAimSpread.y);
    f.fadeUntil = delay + f.time / 2;
    f.layerFrom = delay + f.time / 2;
    fly(gs, f, aimed->getContainer());
    endInHit(gs, bullet, cfg.Rocket.get(), cfg.Explosion, false);
}

void HeavyRobot::startAttackingTarget() {
    BaseArmy::startAttackingTarget();
    // 12 frames over an attack of 1.5 s give 8 frames a second; a zero attack time keeps the
    // present rate.
    const double attack = getAttackTime();
    if (sprites.sprite && curAnimCfg && attack > 0) sprites.sprite->setFrameRate(curAnimCfg->numFrames / attack);
}

} // namespace starbase
