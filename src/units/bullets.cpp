/*
 * Runs projectiles in a list the caller owns and flies a rocket at its target, re-aimed as it
 * goes. addBullet puts a bullet on the list, updateBullets steps it and drops it once isAlive
 * turns false, and destroyBullets clears what is left. Rocket fixes its flight time at launch and
 * counts time_ up through flight, landing with damage, and explosion. Its two sprites are made up
 * front and sit in the base's sprite list, through which the base destroys them.
 */
#include "units/bullets.h"

#include <algorithm>

#include "core/Game.h"
#include "core/anims.h"
#include "core/base_object.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/MapGrid.h"
#include "host/Sprites.h"
#include "units/targets.h"

namespace starbase {

namespace bullets {

namespace {

constexpr int kLayer = 3000;
constexpr double kMaxFadeIn = 0.5;

host::AnimSpritePtr makeSprite(anims::AnimationCfg* cfg, Vec2 px) {
    if (!cfg) return nullptr;
    host::AnimSpritePtr sprite = cfg->createAnimSprite(kLayer, px);
    if (sprite && cfg->additive.value_or(false)) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    return sprite;
}

// Where the bullet stands now: an update or a destroy may have changed the list around it.
std::optional<std::size_t> locate(const BulletList& list, std::size_t hint, const BulletPtr& bullet) {
    if (hint < list.size() && list[hint] == bullet) return hint;
    auto it = std::find(list.begin(), list.end(), bullet);
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

} // namespace

bool BaseBullet::isAlive() { return anims::areSpritesAlive(sprites); }

void BaseBullet::destroy() { anims::destroyAllSprites(sprites); }

void updateBullets(BulletList& list, double dt) {
    for (std::size_t i = 0; i < list.size();) {
        // This copy keeps the bullet alive through its own update, which may take it off the list.
        BulletPtr bullet = list[i];
        bullet->update(dt);
        auto at = locate(list, i, bullet);
        if (!at) continue; // taken off the list by whoever emptied it; the next now stands at i
        i = *at;
        if (bullet->isAlive()) {
            ++i;
            continue;
        }
        bullet->destroy();
        // The destroy may have changed the list too, so the place is looked up again. After the
        // erase i stays, as the next bullet moves into it.
        if ((at = locate(list, i, bullet))) {
            i = *at;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void addBullet(BulletList& list, BulletPtr bullet) {
    // A null is dropped here, since the loops above and below call through the entries unchecked.
    if (bullet) list.push_back(std::move(bullet));
}

bool hasBullets(const BulletList& list) { return !list.empty(); }

void destroyBullets(BulletList& list) {
    // Taken off the list first: a destroy may reach the list again (what it adds stays there).
    BulletList doomed;
    doomed.swap(list);
    for (auto& bullet : doomed) bullet->destroy();
}

Rocket::Rocket(const ShotConfig& shot, std::shared_ptr<BaseTarget> target, Vec2 startCell, double damage,
               std::optional<double> splashDistance)
    : target_(std::move(target)), damage_(damage), splash_(splashDistance) {
    auto& grid = *game().host.grid;
    pos_ = grid.cellToPos(startCell);
    // 12 cells at speed 4 give 3 s. A target that moves later changes the rocket's pace, not its
    // arrival time. Without a target the time stays 0 and the first update lands it.
    if (target_ && shot.speed > 0) flightTime_ = util::getDistance(startCell, target_->getPosition()) / shot.speed;
    if (shot.Explosion) explosionTime_ = shot.Explosion->getTotalAnimTime();

    rocket_ = makeSprite(shot.Rocket, pos_);
    explosion_ = makeSprite(shot.Explosion, pos_);
    if (explosion_) explosion_->setVisible(false);
    for (const auto& s : {rocket_, explosion_})
        if (s) sprites.push_back(s);

    // A rocket launched from behind the building it flies at would show through its picture.
    auto aimed = target_ ? target_->getTarget() : nullptr;
    if (rocket_ && aimed && aimed->isBuilding() && aimed->getInside(pos_) &&
        aimed->getZ() > base_object::getZ(startCell)) {
        // At most half the flight: 0.6 s of flight fades in over 0.3 s, 2 s over 0.5 s.
        fadeInTime_ = std::min(kMaxFadeIn, flightTime_ / 2);
        if (fadeInTime_ > 0) rocket_->setAlpha(0);
    }
}

void Rocket::applyDamage() {
    if (!target_) return;
    if (splash_) {
        const Vec2 centre = target_->getPosition();
        for (const auto& object : objects::getObjects()) {
            // The aimed target takes its damage below and would otherwise be hit twice.
            if (target_->isTarget(object.get())) continue;
            // Measured to the object's rim: size 4 at distance 5 counts as 3, so a splash of 3
            // reaches it.
            const double d = util::getDistance(object->getCenterPosition(), centre) - object->getSize() / 2.0;
            if (d <= *splash_) object->receiveDamage(damage_);
        }
    }
    target_->applyDamage(damage_);
}

void Rocket::update(double dt) {
    const double before = time_;
    time_ += dt;
    const bool landsNow = !landed_ && flightTime_ <= time_;
    if (landsNow) applyDamage();

    if (target_) target_->updateTarget();
    if (before < flightTime_ && target_) {
        // re-aim at where the target is now and arrive exactly at the flight time
        const Vec2 aim = target_->getCenterPositionForEffects();
        const double remaining = flightTime_ - before;
        // With 0.1 s left and a dt of 0.3 the share is capped at 1, so the rocket stops on the aim
        // point. The test on before keeps remaining above zero.
        pos_ = pos_ + (aim - pos_) * (std::min(dt, remaining) / remaining);
    }

    auto& grid = *game().host.grid;
    if (rocket_ && !landed_) {
        rocket_->setPosFromCenter(pos_ + getRocketPositionOffset());
        rocket_->setAngle(util::radToDeg(getRocketRotation()));
        rocket_->setLayer(base_object::getZ(grid.posToCell(pos_)) + 100);
        if (fadeInTime_ > 0) rocket_->setAlpha(std::min(1.0, time_ / fadeInTime_));
        anims::updateAnimSprite(rocket_, dt);
    }
    if (landsNow) {
        landed_ = true;
        if (rocket_) rocket_->setVisible(false);
        if (explosion_) {
            explosion_->setVisible(true);
            // The explosion starts with the overshoot: due at 1.0 and reached at 1.2, it begins
            // 0.2 s in.
            anims::updateAnimSprite(explosion_, time_ - flightTime_, pos_);
        }
    } else if (landed_) {
        anims::updateAnimSprite(explosion_, dt);
    }
}

// Without an explosion the time is up in the landing update itself.
bool Rocket::isAlive() { return BaseBullet::isAlive() && time_ < flightTime_ + explosionTime_; }

} // namespace bullets

} // namespace starbase
