#include "sim/SimMissions.h"

#include <cstddef>

#include "sim/SimHost.h"
#include "sim/SimState.h"

using namespace starbase;

namespace sim {

std::string SimMissions::getInfo_getReferenceMissionName(int index) {
    const auto& names = h_.state.missionNames;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : std::string();
}

} // namespace sim
