#pragma once
// A list runner for projectiles and a straight-flying rocket. No module uses it yet.

#include <memory>
#include <optional>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

class BaseTarget;
namespace anims {
class AnimationCfg;
}

namespace bullets {

class BaseBullet {
public:
    virtual ~BaseBullet() = default;
    virtual void update(double) {}
    virtual bool isAlive();
    virtual void destroy();

protected:
    std::vector<host::SpritePtr> sprites;
};

using BulletPtr = std::shared_ptr<BaseBullet>;
using BulletList = std::vector<BulletPtr>;

// Updates each in order; destroys and drops those that are no longer alive.
void updateBullets(BulletList& list, double dt);
void addBullet(BulletList& list, BulletPtr bullet);
bool hasBullets(const BulletList& list);
void destroyBullets(BulletList& list);

// A shot: speed in cells per second and the two animations, whose frames the caller holds.
struct ShotConfig {
    double speed = 1;
    anims::AnimationCfg* Rocket = nullptr;
    anims::AnimationCfg* Explosion = nullptr;
};

class Rocket : public BaseBullet {
public:
    Rocket(const ShotConfig& shot, std::shared_ptr<BaseTarget> target, Vec2 startCell, double damage,
           std::optional<double> splashDistance = std::nullopt);
    void update(double dt) override;
    bool isAlive() override;
    virtual double getRocketRotation() { return 0; }
    virtual Vec2 getRocketPositionOffset() { return {}; }

private:
    void applyDamage();

    std::shared_ptr<BaseTarget> target_;
    double damage_;
    std::optional<double> splash_;
    double flightTime_ = 0;
    double explosionTime_ = 0;
    double fadeInTime_ = 0;
    double time_ = 0;
    bool landed_ = false;
    Vec2 pos_; // map pixels
    host::AnimSpritePtr rocket_;
    host::AnimSpritePtr explosion_;
};

} // namespace bullets

} // namespace starbase
