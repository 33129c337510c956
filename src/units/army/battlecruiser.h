#pragma once
// The battlecruiser's troop class (a hovering flyer), on its type's tables of the catalogue: the whole
// damage of each attack lands on the target at once, and one laser beam with its hit glow burns on from
// the first attack on a target until the target is lost or the ship dies.

#include <memory>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

class Battlecruiser : public BaseArmy {
public:
    static constexpr const char* typeName = "battlecruiser";
    static constexpr double flyHeight = army::kBattlecruiserFlyHeight; // map pixels
    explicit Battlecruiser(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    void onStartedAttack() override;
    // The attack's whole damage on the aim; no hit sound.
    void onApplyDamage(const std::shared_ptr<BaseTarget>& aim) override;
    // The beam from the hovering ship to the target's centre, and the glow there.
    void shoot(const RayTable& cfg, const std::shared_ptr<BaseTarget>& aim);
    void destroyRay();
    void onLostTarget() override;
    void onDeath() override;
    void _createExplosion() override;
    // The hover goes, its affector stays for a later beam; the beam and the glow stay on screen.
    void pause() override;
    void destroy() override;

private:
    host::GameSpritePtr ray;
    host::GameSpritePtr rayHit;
};

} // namespace starbase
