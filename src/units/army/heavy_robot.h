#pragma once
// The heavy robot's troop class (a ground machine), on its type's tables of the catalogue: the whole
// damage of an attack lands on the target as the attack starts; then a bullet leaves each arm, half an
// attack apart, and carries none.

#include <memory>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

class HeavyRobot : public BaseArmy {
public:
    static constexpr const char* typeName = "heavy_robot";
    explicit HeavyRobot(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    void onStartedAttack() override;
    using BaseArmy::onApplyDamage;
    // The attack's whole damage on the building, then the hit sound when the type names one.
    void onApplyDamage(const BaseBuildingPtr& building);
    using BaseArmy::shootRocket;
    // A bullet from the launch point after the delay; it shows the shot and deals nothing.
    void shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim, Vec2 launch, double delay);
    // The attack animation runs through once per attack, in replays too.
    void startAttackingTarget() override;
};

} // namespace starbase
