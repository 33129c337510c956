#include "buildings/corparate_hq.h"

#include "buildings/civil_config.h"
#include "core/util.h"

namespace starbase {

BuildingConfig CorparateHQCfg() {
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= 10; ++level) atlases[level] = {civil_config::zip(util::format("corparate_hq_%d", {level}))};
    // the picture numbers its level with two digits
    return civil_config::make(6, {206, -38}, "corparate_hq_%02d.png", "corporate_HQ_select", std::move(atlases));
}

} // namespace starbase
