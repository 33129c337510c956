/*
 * Applies an attack's whole damage in one call, then draws effects that carry none. The hit does
 * not wait for the beam or depend on it: a target that is no building, or a type without a ray
 * table, still takes the damage and merely shows nothing. Both effects come from one helper that
 * makes them hide themselves after the lifetime, so the troop keeps no handle on them.
 */
#include "units/army/raider.h"

#include <utility>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/effect_holds.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace {

constexpr Vec2 kLowMuzzle{0, 20}; // facing down the map, the muzzle lies lower on the picture
constexpr double kDefaultLifetime = 1; // seconds, where the parameters give none

host::Host& hostServices() { return game().host; }

// An effect of the configuration on the layer that hides after the lifetime; its frames stay with it.
host::AnimSpritePtr timedEffect(anims::AnimationCfg& cfg, int layer, double lifetime) {
    auto [gs, sprite] = anims::createSpriteAndGameSprite(cfg, layer);
    if (!sprite) return nullptr;
    sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    sprite->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, true);
    // Without a game sprite there is nothing to carry the hiding affector, so the bare sprite is
    // destroyed here instead of staying visible.
    if (!gs) {
        hostServices().sprites->tools_destroySprite(sprite);
        return nullptr;
    }
    gs->addAffectorFromWrapper(hostServices().effects->createSetVisibleAffector(lifetime, false));
    EffectHolds::hold(gs, {&cfg});
    return sprite;
}

} // namespace

Raider::Raider(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}

void Raider::postConstruct() {
    BaseArmy::postConstruct();
    if (path) path->setBypassWallsPriority(true);
}

void Raider::onStartedAttack() {
    if (!hasTargetInRange()) return;
    auto current = getTarget();
    current->receiveDamage(getDamage());
    auto building = std::dynamic_pointer_cast<BaseBuilding>(current);
    if (building && type_->RayCfg) shoot(*type_->RayCfg, std::make_shared<TargetBuilding>(building), params.attackTime.value_or(kDefaultLifetime));
}

void Raider::shoot(const RayTable& cfg, const std::shared_ptr<BaseTarget>& aim, double lifetime) {
    if (!aim) return;
    auto& grid = *hostServices().grid;
    const int layer = getZ();
    Vec2 start = grid.cellToPos(getCenterPosition());
    if (cfg.Ray) start = start + cfg.Ray->offset;
    // Only directions 1 and 2 use the low muzzle: a start of (100, 50) becomes (100, 70), on top
    // of the configured ray offset.
    if (dir == 1 || dir == 2) start = start + kLowMuzzle;
    const Vec2 end = grid.cellToPos(aim->getPosition());
    if (cfg.Ray)
        if (auto beam = timedEffect(*cfg.Ray, layer, lifetime)) anims::positionSpriteFromOnePosToOther(beam, start, end);
    if (cfg.Light)
        if (auto flash = timedEffect(*cfg.Light, layer, lifetime)) flash->setPosFromCenter(end);
}

} // namespace starbase
