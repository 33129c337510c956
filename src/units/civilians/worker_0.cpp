/*
 * Builds the picture and parameter tables of four worker drones and runs their errands at a
 * target. The tables are made together at the first request and kept in the game state, with one
 * ray table shared among them. startAttackingTarget shows the work pictures, arms a timer for the
 * attack time and calls onStartedAttack, which shines the ray if the target is a building. The
 * timer, not the effects, sends the worker to its next destination.
 */
#include "units/civilians/worker_0.h"

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/anims.h"
#include "core/effect_holds.h"
#include "core/settings.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace civilians {

namespace {

constexpr int kWorkers = 4;
constexpr int kLevels = 3; // levels with (empty) atlas lists

std::shared_ptr<UnitAnimCfg> facings(const std::string& before, Vec2 offset, double scale) {
    auto cfg = std::make_shared<UnitAnimCfg>();
    cfg->numFrames = 1;
    cfg->fps = 30;
    cfg->offset = offset;
    cfg->scale = scale;
    cfg->frameStorageMasks = base_army::directionMasks(before, "_000%%02d.png");
    return cfg;
}

// Every worker draws the first worker's ray and light.
RayTable workRay() {
    auto ray = std::make_shared<anims::AnimationCfg>();
    ray->frameStorageMask = "work_dron_0_laser_000%02d.png";
    ray->numFrames = 6;
    ray->fps = 30;
    auto light = std::make_shared<anims::AnimationCfg>();
    light->frameStorageMask = "work_dron_0_hit_000%02d.png";
    light->numFrames = 1;
    light->fps = 30;
    light->additive = true;
    return {ray, light, nullptr};
}

ArmyTypePtr build(int n, const RayTable& ray, bool lowMemory) {
    auto t = std::make_shared<ArmyType>();
    const std::string stem = util::format("work_dron_%d_move_", {n});
    constexpr Vec2 kBody{4, -16};
    constexpr Vec2 kShadow{24, -16};
    constexpr double kShadowScale = 0.9;
    auto& a = t->Animations;
    // the same picture whether it flies, stops or works, but three animations the cycle tells apart
    a.Walk = facings(stem, kBody, 1);
    a.WalkToStop = facings(stem, kBody, 1);
    a.Attack = facings(stem, kBody, 1);
    if (lowMemory) {
        auto round = base_army::roundShadow(0.25);
        t->RoundShadow = round;
        // One round shadow object serves the three states here, whereas the body pictures above
        // are three separate objects.
        a.WalkShadow = a.WalkToStopShadow = a.AttackShadow = round;
    } else {
        a.WalkShadow = facings(stem + "shadow_", kShadow, kShadowScale);
        a.WalkToStopShadow = facings(stem + "shadow_", kShadow, kShadowScale);
        a.AttackShadow = facings(stem + "shadow_", kShadow, kShadowScale);
    }
    // the frames of the ray and the light load with the worker
    a.list = {ray.Ray, ray.Light};
    t->RayCfg = ray;
    for (int level = 1; level <= kLevels; ++level) t->Atlases.levels[level] = {};
    t->Atlases.always_load = AtlasList{};
    t->Params.attackRange = 15;
    t->Params.speed = 15;
    t->Params.effectsOffset = Vec2(-6, -30);
    t->Params.attackTime = 3;
    t->traits.attackAnimationCycled = false;
    // lifted 40 px, bobbing 5 px; taken down when the worker goes, so it never outlives the body
    t->traits.hover = ArmyTraits::Hover{2, -40, 5, false};
    return t;
}

} // namespace

ArmyTypePtr workerTables(int n) {
    // A number outside 0 to 3 gives null, so it never reaches the array.
    if (n < 0 || n >= kWorkers) return nullptr;
    auto& s = game().state<State>();
    // The first entry stands for the set: the four are built in one go, so a filled workers[0]
    // means the others are there too. A later change of the performance setting does not rebuild
    // them.
    if (!s.workers[0]) {
        const bool lowMemory = settings::isPerfLow();
        const RayTable ray = workRay();
        for (int i = 0; i < kWorkers; ++i) s.workers[i] = build(i, ray, lowMemory);
    }
    return s.workers[n];
}

} // namespace civilians

namespace worker_0 {

BaseObjectPtr Unit::findNewTarget() { return units::findRandomMapObject(getCenterPosition()); }

void Unit::startAttackingTarget() {
    const auto& a = type_->Animations;
    showAnimation(a.Attack.get(), a.AttackShadow.get(), false);
    const double duration = params.attackTime.value_or(0);
    // The second timer is tried if the first does not restart, so one errand arms one timer. If
    // neither does, a new one is made below.
    const bool restarted =
        timed::restartTimedEvent(workTimers_[0], duration) || timed::restartTimedEvent(workTimers_[1], duration);
    if (!restarted) {
        // A strong pointer in the callback would form a cycle, as the worker holds the timer and
        // the timer holds the callback.
        std::weak_ptr<Unit> weak = std::static_pointer_cast<Unit>(shared_from_this());
        // the one not running now
        auto& slot = workTimers_[0] && workTimers_[0]->isActive() ? workTimers_[1] : workTimers_[0];
        slot = timed::createTimedEvent(
            duration,
            [weak](timed::Timed&) {
                if (auto me = weak.lock()) me->gotoNewDestination();
            },
            getSerial());
    }
    onStartedAttack();
}

void Unit::onStartedAttack() {
    // A target that is gone or is not a BaseBuilding gets no ray. The timer is armed before this
    // call, so the worker still moves on after the attack time.
    auto building = std::dynamic_pointer_cast<BaseBuilding>(getTarget());
    if (!building || !type_->RayCfg) return;
    // A local is enough, since shoot reads the position at once and keeps no reference to it.
    TargetBuilding aim(building);
    shoot(*type_->RayCfg, aim, params.attackTime.value_or(0));
}

void Unit::shoot(const RayTable& cfg, TargetBuilding& aim, double duration) {
    if (!sprites.sprite) return;
    auto& h = game().host;
    auto& effects = *h.effects;
    const Vec2 to = h.grid->cellToPos(aim.getPosition());
    const Vec2 from = sprites.sprite->getCenter();
    // A target at greater y puts the effects one layer under the worker's Z, otherwise, equal y
    // included, one above: Z 100 gives 99 or 101.
    const int layer = getZ() + (to.y > from.y ? -1 : 1);
    // Each effect ends by itself, and keeps its frames while it plays: it may outlive the worker.
    const auto start = [&](const std::shared_ptr<anims::AnimationCfg>& anim, auto&& set) {
        if (!anim) return;
        auto [gs, sprite] = anims::createSpriteAndGameSprite(*anim, layer);
        if (!gs) {
            // No game sprite took the bare sprite over, so it has to be destroyed here or it would
            // be left behind.
            if (sprite) h.sprites->tools_destroySprite(sprite);
            return;
        }
        sprite->setPosFromCenter(to);
        set(gs, sprite);
        EffectHolds::hold(gs, {anim.get()});
    };
    start(cfg.Ray, [&](const host::GameSpritePtr& gs, const host::AnimSpritePtr& sprite) {
        sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        // Both ends are points measured once above, so the ray does not follow a worker that moves
        // while it shines.
        gs->addAffectorFromWrapper(
            effects.createStretchSpriteBetweenSpritesAffector(0, duration, nullptr, to, nullptr, from));
    });
    start(cfg.Light, [&](const host::GameSpritePtr& gs, const host::AnimSpritePtr&) {
        // The light is hidden at the end of the duration, which is 3 s with the tables above.
        gs->addAffectorFromWrapper(effects.createSetVisibleAffector(duration, false));
    });
}

} // namespace worker_0

} // namespace starbase
