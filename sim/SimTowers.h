#pragma once
// The tower logics of the simulated host. A logic records every setting the tower gives it, in call
// order, draws the tower and its shadow from the name formats, and answers its hit test. In a battle it
// fights as little as lets the tower's flows run: on its cycle it hits the nearest live enemy unit in
// range (outside the dead zone, of the kind it engages) through the unit's receiveDamage, and calls the
// tower back with that target as its kind's logic would: the tesla's chain of links to the units near the
// target, the plasma tower's appearing once a unit has been in range for its appear delay.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ObjectRecord.h"
#include "host/TowerLogic.h"
#include "host/World.h"

using namespace starbase;

namespace starbase { class BaseObject; }

namespace sim {

class SimHost;
class SimSprite;

class SimTowerLogic : public host::TowerLogic {
public:
    enum class Kind { gatling, rocketLauncher, multiRocket, antiAir, tesla, plasma };

    SimTowerLogic(SimHost& h, Kind kind, std::string ownerType, host::GamePositionPtr position);

    void configureAttackSound(const std::string& sound, bool flag) override;
    void configureAnimation(const std::string& towerFormat, const std::string& shadowFormat, Vec2 offset, double fps,
                            int frames, double shadowAlpha) override;
    void setSpriteNames(const std::string& towerFormat, const std::string& shadowFormat) override;
    void setCanRotate(bool canRotate) override;
    void setAttackCycleTime(double seconds) override;
    void setAttackRange(double cells) override;
    void setDeadZone(double cells) override;
    void setSplashRange(double cells) override;
    void setDPS(double dps) override;
    void setTargetType(int targetType) override;
    void setBulletSpeed(double speed) override;
    void setShootingAnimationTotalTime(double seconds) override;
    void setShootDelay(double seconds) override;
    void setTimeToTarget(double seconds) override;
    void setAppearDelay(double seconds) override;
    void setAdditionalAttackRange(double reach) override;
    void setLightningsDelays(double first, double between) override;
    void setGameAPIUID(host::Uid uid) override;
    void createSprites() override;
    void destroySprites() override;
    void updateSpritePosition() override;
    bool isPointInside(Vec2 px) override;
    void setVisible(bool visible) override;
    void setDestroyed() override;
    void pause() override;
    void setAppeared() override;
    bool hasAppeared() override;
    void startAppearTowerSprite() override;

    // --- drivers -------------------------------------------------------------------------------------
    // One frame: in a battle the logic fights; otherwise, and once destroyed or paused, nothing.
    void step(double dt, const std::shared_ptr<BaseObject>& tower);
    // The tower callbacks, called through the host boundary on the tower's logic object.
    void hit(const std::shared_ptr<BaseObject>& target);
    void spawn(double flightTime, const std::shared_ptr<BaseObject>& target, double angle = 0);
    void attackStarted();
    void firstLightning(const std::shared_ptr<BaseObject>& target);
    void chainLink(const std::shared_ptr<BaseObject>& previous, const std::shared_ptr<BaseObject>& next);
    void appear();
    void shootFx();

    // --- the host's view -----------------------------------------------------------------------------
    Kind kind;
    std::vector<std::string> settings; // "setAttackRange(5)" ..., in call order
    std::string attackSound;
    bool attackSoundFlag = false;
    std::string towerFormat, shadowFormat;
    Vec2 offset;
    double fps = 0;
    int frames = 0;
    double shadowAlpha = 1;
    bool canRotate = false;
    double cycleTime = 1, range = 0, deadZone = 0, splash = 0, dps = 0;
    int targetType = 0;
    double bulletSpeed = 0, shootingTime = 0, shootDelay = 0, timeToTarget = 0, appearDelay = 0;
    double additionalRange = 0, firstLightningDelay = 0, linkDelay = 0;
    std::optional<host::Uid> uid;
    std::shared_ptr<SimSprite> tower, shadow;
    bool visible = true;
    bool destroyed = false;
    bool paused = false;
    bool appeared = false;
    int shots = 0; // attacks made in a battle
    std::weak_ptr<BaseObject> lastTarget;
    // Its container was removed: the logic answers as removed from then on, and journals each use.
    bool detached = false;

private:
    bool live(const char* op);
    void record(const std::string& line);
    std::shared_ptr<BaseObject> towerObject() const;
    // The level the art shows: the record's, at least 1; 1 without a record.
    int artLevel() const;
    Vec2 centreCell() const;
    // The nearest live enemy unit in range that the tower engages, or none.
    std::shared_ptr<BaseObject> nearestTarget(const std::shared_ptr<BaseObject>& except = nullptr,
                                              std::optional<Vec2> around = std::nullopt,
                                              double reach = 0) const;
    void attack(const std::shared_ptr<BaseObject>& target);
    void damage(const std::shared_ptr<BaseObject>& target, double amount);
    void runChain(double dt);

    SimHost& h_;
    std::string ownerType_;
    std::weak_ptr<host::GamePosition> position_;
    double sinceShot_;       // seconds since the last attack: ready at first
    double inRangeFor_ = 0;  // a hidden plasma tower: seconds a unit has been in range
    // a tesla attack under way: its targets and the time since it started
    static constexpr std::size_t kChainLength = 8;
    std::array<std::weak_ptr<BaseObject>, kChainLength> chain_{};
    std::size_t chainSize_ = 0;
    std::size_t chainDone_ = 0; // strikes drawn
    double chainClock_ = 0;
};

using SimTowerLogicPtr = std::shared_ptr<SimTowerLogic>;

} // namespace sim
