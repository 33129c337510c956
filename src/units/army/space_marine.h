#pragma once
// The space marine's troop class (a ground troop), on its type's tables of the catalogue: the whole damage
// of an attack lands on the target as the attack starts, when the marine has a unit id (the tutorial's
// have none and deal nothing); a bullet trace shows the shot, now and then a ricochet sounds.

#include <memory>
#include <string>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

class TargetBuilding;

class SpaceMarine : public BaseArmy {
public:
    static constexpr const char* typeName = "space_marine";
    explicit SpaceMarine(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    void onStartedAttack() override;
    // One bullet from the marine's muzzle to the target, ending in a hit; it carries no damage.
    void traceBullet(const BulletTable& cfg, const std::shared_ptr<TargetBuilding>& aim, double angleOffset);
    // The base's deployment, and now and then the radio.
    void deploy(Vec2 cell) override;

private:
    const std::string* ricochet_ = nullptr;
};

} // namespace starbase
