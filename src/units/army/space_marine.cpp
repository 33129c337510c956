/*
 * Deals the damage first and treats the rest of an attack as show: a chance ricochet, then a
 * bullet sprite flown to the target. Everything after the damage may therefore be skipped, for low
 * performance, a missing table or a failed sprite, without changing the battle's result.
 */
#include "units/army/space_marine.h"

#include <random>
#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

// A draw from 1 to the odds is compared with one fixed number; any number in that range would give
// the same chance.
constexpr int kRicochetOdds = 40, kRicochetDraw = 20; // one attack in 40
constexpr int kRadioOdds = 10, kRadioDraw = 9;        // one deployment in 10
constexpr const char* kRadio = "spacemarine_deploy_radio";
constexpr Vec2 kAimSpread{25, 25};

int draw(int least, int most) { return std::uniform_int_distribution<int>(least, most)(game().random()); }

} // namespace

SpaceMarine::SpaceMarine(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {
    ricochet_ = sfx("ricochet");
}

void SpaceMarine::onStartedAttack() {
    if (!hasTargetInRange()) return;
    auto current = getTarget();
    // This tests whether an id is present, not its value, so an id of zero would still deal
    // damage.
    if (getUID()) current->receiveDamage(getDamage());
    // The draw stands first in the condition, so a random number is used up even when the type has
    // no ricochet sound.
    if (draw(1, kRicochetOdds) == kRicochetDraw && ricochet_) game().host.sound->GameSound_play(*ricochet_);
    if (settings::isPerfLow() || !type_->BulletCfg) return;
    if (auto building = std::dynamic_pointer_cast<BaseBuilding>(current))
        traceBullet(*type_->BulletCfg, std::make_shared<TargetBuilding>(building), 0);
}

void SpaceMarine::traceBullet(const BulletTable& cfg, const std::shared_ptr<TargetBuilding>& aim, double angleOffset) {
    const BaseObjectPtr aimed = aim ? aim->getTarget() : nullptr;
    if (!aimed || !aimed->getContainer() || !_container || cfg.sprites.empty()) return;
    auto& h = game().host;
    const std::string& picture = cfg.sprites[static_cast<std::size_t>(draw(0, static_cast<int>(cfg.sprites.size()) - 1))];
    host::SpritePtr bullet = h.sprites->tools_createSprite(picture, getZ());
    if (!bullet) return;
    bullet->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    // The bullet starts fully transparent, and fadeUntil below equals the flight time, so the fade
    // spans the whole flight.
    bullet->setAlpha(0);
    bullet->setPosFromCenter(h.grid->cellToPos(getCenterPosition()));
    host::GameSpritePtr gs = h.effects->GameSprite_createFromSprite(bullet);
    // A bare sprite cannot be handed to fly, so it is destroyed before leaving.
    if (!gs) {
        h.sprites->tools_destroySprite(bullet);
        return;
    }
    Flight f;
    f.time = getBulletTimeToTarget(cfg.speed, *aim);
    f.launch = cfg.Bullet ? cfg.Bullet->offset : Vec2();
    f.aim = getRandomOffsetVec2(kAimSpread.x, kAimSpread.y);
    f.angleOffset = angleOffset;
    f.fadeUntil = f.time;
    fly(gs, f, aimed->getContainer());
    endInHit(gs, bullet, nullptr, cfg.Explosion, true);
}

void SpaceMarine::deploy(Vec2 cell) {
    print("SpaceMarine:deploy(pos)");
    BaseArmy::deploy(cell);
    if (draw(1, kRadioOdds) == kRadioDraw) game().host.sound->GameSound_play(kRadio);
}

} // namespace starbase
