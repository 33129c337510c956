#pragma once
// The host's fighting logic of a defence tower: it picks the targets, turns the tower, times the
// attacks, deals the damage and draws the tower and its shadow from the name formats it is given. At the
// moments of an attack it calls the tower's logic object back to draw shots and hits.

#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

class TowerLogic {
public:
    virtual ~TowerLogic() = default;

    // --- art -----------------------------------------------------------------------------------------
    // The attack sound; the meaning of the flag (true for the gatling tower only) is the logic's.
    virtual void configureAttackSound(const std::string& sound, bool flag) = 0;
    // The formats are filled with the level (the turning kinds also with a direction), then with the
    // frame number, for which the doubled percent sign stands; the shadow's take the level only.
    virtual void configureAnimation(const std::string& towerFormat, const std::string& shadowFormat, Vec2 offset,
                                    double fps, int frames, double shadowAlpha) = 0;
    // Used by the next createSprites.
    virtual void setSpriteNames(const std::string& towerFormat, const std::string& shadowFormat) = 0;
    virtual void setCanRotate(bool canRotate) = 0;

    // --- figures (ranges in cells) ------------------------------------------------------------------------
    virtual void setAttackCycleTime(double seconds) = 0;
    virtual void setAttackRange(double cells) = 0;
    virtual void setDeadZone(double cells) = 0;
    virtual void setSplashRange(double cells) = 0;
    virtual void setDPS(double dps) = 0;
    virtual void setTargetType(int targetType) = 0; // 0 ground, 1 air, 2 both

    // --- timings of shots and effects; their units are the logic's ---------------------------------------
    virtual void setBulletSpeed(double speed) = 0;
    virtual void setShootingAnimationTotalTime(double seconds) = 0;
    virtual void setShootDelay(double seconds) = 0;
    virtual void setTimeToTarget(double seconds) = 0;
    virtual void setAppearDelay(double seconds) = 0;
    virtual void setAdditionalAttackRange(double reach) = 0;
    virtual void setLightningsDelays(double first, double between) = 0;

    // --- the tower ---------------------------------------------------------------------------------------
    // Binds the logic to the tower's game-state record.
    virtual void setGameAPIUID(Uid uid) = 0;
    virtual void createSprites() = 0;
    virtual void destroySprites() = 0;
    // The sprites are placed at the object's position.
    virtual void updateSpritePosition() = 0;
    virtual bool isPointInside(Vec2 px) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setDestroyed() = 0;
    virtual void pause() = 0;

    // --- the plasma tower's hidden state -----------------------------------------------------------------
    virtual void setAppeared() = 0;
    virtual bool hasAppeared() = 0;
    virtual void startAppearTowerSprite() = 0;
};

} // namespace host

} // namespace starbase
