#pragma once
// The protoplasm emitter's troop class (a hovering flyer), on its type's tables of the catalogue.

#include <utility>

#include "units/army/catalogue.h"
#include "units/base_army.h"

class ProtoplasmEmitter : public BaseArmy {
public:
    static constexpr const char* typeName = "protoplasm_emitter";
    static constexpr double flyHeight = army::kProtoplasmEmitterFlyHeight; // map pixels
    explicit ProtoplasmEmitter(host::ContainerPtr container) : BaseArmy(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return army::typeTables(typeName); }
};
