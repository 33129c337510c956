#pragma once
// The protoplasm emitter: the attacker's flying support troop. It never harms a building; it flies to a
// friendly ground troop and, at every attack start, shields that troop and every unit close to it with
// the strength of its damage, while a ray joins it to the troop and an aura plays on the troop.

#include <memory>
#include <utility>
#include <vector>

#include "units/army/catalogue.h"
#include "units/base_army.h"

namespace starbase {

class TargetUnit;

class ProtoplasmEmitter : public BaseArmy {
public:
    static constexpr const char* typeName = "protoplasm_emitter";
    static constexpr double flyHeight = army::kProtoplasmEmitterFlyHeight; // map pixels
    explicit ProtoplasmEmitter(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    // The ray to the unit the target wraps and the aura on it; none for a target without a unit.
    void shootRays(const RayTable& cfg, TargetUnit& aim);
    bool isRayAnimationPlaying() const { return rayGameSprite != nullptr; }
    void stopRayAnimation();
    // The shield pass, then a ray when none plays.
    void onStartedAttack() override;
    void onDeath() override;
    // The attack sound stops, the ray goes and the shields drop.
    void onLostTarget() override;
    bool isMyPatient(const BaseUnit* unit) const;
    void gotoNewDestination() override;
    void replay_setTargetByUID(host::Uid uid) override;
    // The ray and the aura on a unit that leaves the map go with it.
    void onUnitLeaving(BaseUnit& unit) override;
    // The ray, the aura and the hover never outlive the emitter's sprites.
    void destroy() override;

protected:
    BaseObjectPtr def_findNewTarget() override;
    BaseObjectPtr replay_findNewTarget() override { return getTarget(); }
    bool def_hasTargetInRange() override;
    bool replay_hasTargetInRange() override { return getTarget() != nullptr; }

private:
    // Shielded by another emitter.
    bool shieldedByOther(const BaseObjectPtr& object) const;
    void dropShields();
    // After 1 s the choice is made again, or, for a unit another emitter shields, it flies there first.
    void waitAndSearch(bool thenFlyToShielded);

    // The units shielded at the last attack start, in the registry's order; held weakly, since a patient
    // may leave the map.
    std::vector<std::weak_ptr<BaseUnit>> patients;
    host::GameSpritePtr rayGameSprite;
    host::AnimSpritePtr raySprite;
    host::GameSpritePtr shieldGameSprite;
    host::AnimSpritePtr shieldSprite;
    std::weak_ptr<BaseUnit> rayTarget_; // the unit the ray and the aura were drawn to
};

} // namespace starbase
