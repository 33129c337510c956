#pragma once
// The raider's troop class (a ground troop), on its type's tables of the catalogue: its path prefers the
// way round walls; the whole damage of an attack lands on the target as the attack starts, and a laser
// beam and a hit flash show for a second.

#include <memory>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

class Raider : public BaseArmy {
public:
    static constexpr const char* typeName = "raider";
    explicit Raider(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    // The base's path, which is told to go round walls.
    void postConstruct() override;
    void onStartedAttack() override;
    // The beam from the raider's muzzle to the target's centre and the flash there, for the lifetime; both
    // stay where they were laid.
    void shoot(const RayTable& cfg, const std::shared_ptr<BaseTarget>& aim, double lifetime);
};

} // namespace starbase
