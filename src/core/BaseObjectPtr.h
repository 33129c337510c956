#pragma once
// What a header needs to hand map objects around without calling them: the class by name, its handle
// and its type identity. The class itself is core/base_object.h.

#include <cstdint>
#include <memory>

namespace starbase {

class BaseObject;
using BaseObjectPtr = std::shared_ptr<BaseObject>;

// The identity of a type name (ObjectManager::typeId, ObjectManager::internType).
using ObjectTypeId = std::uint32_t;
inline constexpr ObjectTypeId kNoObjectType = ~ObjectTypeId{0};

} // namespace starbase
