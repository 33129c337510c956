#pragma once
// The troops whose projectiles carry the attack's damage to the target: the buggy, the grenadier and the
// helicopter fire a salvo at each attack, each projectile with its share, and differ only in the salvo's
// figures.

#include <memory>
#include <optional>

#include "host/Vec2.h"
#include "units/base_army.h"

namespace starbase {

class RocketSalvoArmy : public BaseArmy {
public:
    // How one type's projectiles fly, in seconds and map pixels.
    struct Salvo {
        int layerOffset = 0;   // of the launch layer, from the troop's depth layer
        double recoil = 0;     // the launch point lies this far behind the effects point, against the heading
        bool grenade = false;  // thrown rather than fired
        double arc = 0;        // the arc's height ...
        double arcPerDraw = 0; // ... plus this times a whole number drawn from 1 to 50
        Vec2 aimSpread{};      // the aim point lies uniformly within this rectangle round the target
        std::optional<double> fadeIn{}; // seconds of fading in from the launch
        double angleOffset = 0;       // of the turn along the course, degrees
        bool layerFromHalfway = false; // the layer follows the depth from half the flight, else from the launch
        bool area = false;             // the share is area damage round the target, else the target's alone
    };

    RocketSalvoArmy(host::ContainerPtr container, ArmyTypePtr type, const Salvo& salvo);

    // The salvo: its projectiles 0.1 s apart, each with an equal share of the attack's damage.
    void onStartedAttack() override;
    using BaseArmy::shootRocket;
    // One projectile, launched after the delay; it hands its share over when it lands, whether the troop
    // is still there or not.
    void shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, double delay, double share);
    using BaseArmy::onApplyDamage;
    void onApplyDamage(const std::shared_ptr<BaseTarget>& aim, double share);

protected:
    // The projectiles of one attack.
    virtual int salvoSize() = 0;

private:
    const Salvo& salvo_;
};

} // namespace starbase
