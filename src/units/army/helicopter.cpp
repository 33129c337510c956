/*
 * Sets the shared rocket salvo to three rockets and replaces the base's death with a timed crash.
 * onDeath hides the body, puts a falling wreck and its shadow on the map as game sprites of their
 * own, sets startedFall and leaves a timer that calls onInflictDieDamage after half the fall
 * animation. startedFall lasts until revive, and while it is set getSpriteOffset is zero.
 */
#include "units/army/helicopter.h"

#include <memory>
#include <utility>

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/effect_holds.h"
#include "core/settings.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/Sound.h"
#include "host/Sprites.h"

namespace starbase {

namespace helicopter {

namespace {

const RocketSalvoArmy::Salvo kSalvo{.layerOffset = -1, .arcPerDraw = 1, .aimSpread = {60, 60}, .angleOffset = 90,
                                     .layerFromHalfway = true, .area = true};

constexpr int kRockets = 3;
constexpr int kCrashExplosions = 5;
constexpr double kFallHeight = 100; // pixels the wreck drops
constexpr double kWreckFade = 2;    // seconds after the fall
constexpr double kWreckShadowAlpha = 0.6;
constexpr Vec2 kBlastSpread{25, 0};
constexpr double kBlastScale = 1.5;

host::Host& hostServices() { return game().host; }

// The small explosions of the crash round the helicopter, placed with the sprite offset of the moment.
void crashExplosions(BaseArmy& unit) {
    const auto& small = base_army::getTables()->Explosions.Small;
    // Runs from (55, 35) for i = 1 to (75, 75) for i = 5, with 0.2 on odd turns and 0.1 on even
    // ones.
    for (int i = 1; i <= kCrashExplosions; ++i)
        unit.createExplosion(small, Vec2(50 + 5 * i, 25 + 10 * i), i % 2 == 1 ? 0.2 : 0.1);
}

} // namespace

Unit::Unit(host::ContainerPtr container) : RocketSalvoArmy(std::move(container), tables(), kSalvo) {}

int Unit::salvoSize() { return kRockets; }

// Skips the stopping animation by reporting it finished at once.
void Unit::playWalkToStopAnimation() { onWalkToStopAnimationFinished(); }

// Tests whether the optional holds a value, not which one, so revive has to reset it; storing
// false would still count as falling.
Vec2 Unit::getSpriteOffset() { return startedFall ? Vec2() : BaseArmy::getSpriteOffset(); }

void Unit::onDeath() {
    auto& h = hostServices();
    // Must come before the blast's timer is made below, or that timer would be dropped with the
    // rest.
    dropTimers();
    const std::string* explosion = sfx("death");
    if (explosion) h.sound->GameSound_play(*explosion);
    crashExplosions(*this); // on every memory level
    if (sprites.sprite) sprites.sprite->setVisible(false);

    const Vec2 c = h.grid->cellToPos(getCenterPosition());
    // Stays 0 for a type without a fall table: the blast is then due at once and the shadow starts
    // to fade straight away.
    double fall = 0;
    if (type_->Fall && level) {
        anims::AnimationCfg& cfg = type_->Fall->get(*level);
        fall = cfg.getTotalAnimTime();
        const int layer = sprites.sprite ? sprites.sprite->getLayer() : getZ();
        if (host::AnimSpritePtr wreck = cfg.createAnimSpriteById(1, layer, c + cfg.offset)) {
            wreck->setPosFromCenter(c + cfg.offset);
            wreck->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, false);
            host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(wreck);
            if (gs) {
                // With an animation of 2 s the wreck reaches the ground at 1 s, when the blast is
                // due, lies there until 2 s and has faded out at 4 s.
                gs->addAffectorFromWrapper(h.effects->createPositionAffector(0, fall / 2, c - Vec2(0, kFallHeight), c));
                gs->addAffectorFromWrapper(h.effects->createAlphaAffector(fall, fall + kWreckFade, 1, 0));
                EffectHolds::hold(gs, {&cfg});
            } else {
                // nothing would ever end it
                h.sprites->tools_destroySprite(wreck);
            }
        }
    }
    if (type_->FallShadow && level) {
        anims::AnimationCfg& cfg = type_->FallShadow->get(*level);
        if (host::AnimSpritePtr shadow = cfg.createAnimSpriteById(1, GameLogic::ZLayers().shadow, c)) {
            shadow->setAlpha(kWreckShadowAlpha);
            shadow->setPosFromCenter(c);
            shadow->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, false);
            host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(shadow);
            if (gs) {
                gs->addAffectorFromWrapper(
                    h.effects->createAlphaAffector(fall, fall + kWreckFade, kWreckShadowAlpha, 0));
                EffectHolds::hold(gs, {&cfg});
            } else {
                h.sprites->tools_destroySprite(shadow);
            }
        }
    }
    if (sprites.shadow) sprites.shadow->setVisible(false);
    // Set only now, so the explosions above still used the flying offset, while those of the blast
    // get none.
    startedFall = true;
    // the blast comes when the wreck hits the ground; pause and destruction drop it with the other timers
    std::weak_ptr<BaseArmy> weak = self();
    // The weak pointer lets the unit go before the blast; the sound's name is held by plain
    // pointer, so its string must outlive the timer.
    timed::createTimedEvent(
        fall / 2,
        [weak, explosion](timed::Timed&) {
            auto me = std::static_pointer_cast<Unit>(weak.lock());
            if (!me) return;
            me->onInflictDieDamage();
            if (explosion) hostServices().sound->GameSound_play(*explosion);
        },
        getSerial());
}

void Unit::onInflictDieDamage() {
    createExplosion(base_army::getTables()->Explosions.Average, kBlastSpread, 0, kBlastScale);
    if (!settings::isPerfLow()) crashExplosions(*this);
    applyAreaDamage(getCenterPosition(), getDamageArea(), getDamage());
}

// Back in the air: its body is drawn where a flying one's is.
void Unit::revive() {
    startedFall.reset();
    BaseArmy::revive();
    if (sprites.sprite) sprites.sprite->setVisible(true);
}

} // namespace helicopter

} // namespace starbase
