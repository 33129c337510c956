#pragma once
// The helicopter's troop class (a hovering flyer), on its type's tables of the catalogue: it fires three
// rockets at each attack without stopping first, which share the attack's damage as area damage round
// the target, and when it is shot down it falls and crashes, its blast hurting the buildings round it.

#include <optional>

#include "units/army/catalogue.h"
#include "units/army/rocket_salvo.h"

namespace starbase {

namespace helicopter {

class Unit : public RocketSalvoArmy {
public:
    static constexpr const char* typeName = "helicopter";
    explicit Unit(host::ContainerPtr container);
    static ArmyTypePtr tables() { return army::typeTables(typeName); }

    // It attacks, or seeks on, as soon as it arrives.
    void playWalkToStopAnimation() override;
    Vec2 getSpriteOffset() override;
    // The crash in place of the base's death: the fall, the wreck and, halfway through, the blast.
    void onDeath() override;
    // The crash's blast and its damage.
    void onInflictDieDamage();
    void revive() override;

protected:
    int salvoSize() override;

private:
    std::optional<bool> startedFall;
};

} // namespace helicopter

} // namespace starbase
