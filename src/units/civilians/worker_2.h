#pragma once
// Worker drone 2: the first worker's behaviour with pictures of its own.

#include <utility>

#include "units/civilians/worker_0.h"

namespace starbase {

namespace worker_2 {

class Unit : public worker_0::Unit {
public:
    static constexpr const char* typeName = "civilian_2";
    explicit Unit(host::ContainerPtr container) : worker_0::Unit(std::move(container), tables()) {}
    static ArmyTypePtr tables() { return civilians::workerTables(2); }
};

} // namespace worker_2

} // namespace starbase
