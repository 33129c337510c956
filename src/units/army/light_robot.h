#pragma once
// The light robot's troop class (a ground machine), on its type's tables of the catalogue: the whole
// damage of an attack lands on the target as the attack starts, with the hit sound; then four bullets
// fly at it (one on a device of low memory), which carry none.

#include <memory>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

namespace light_robot {

class Unit : public BaseArmy {
public:
    static constexpr const char* typeName = "light_robot";
    explicit Unit(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    // The attack's whole damage on the aim, then the hit sound.
    void onApplyDamage(const std::shared_ptr<BaseTarget>& aim) override;
    void onStartedAttack() override;
    using BaseArmy::shootRocket;
    // One bullet at a random moment of the attack's first 0.15 s, to the target's point with the aim
    // offset, from the muzzle.
    void shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, Vec2 aimOffset, Vec2 muzzle,
                     double angleOffset);
};

} // namespace light_robot

} // namespace starbase
