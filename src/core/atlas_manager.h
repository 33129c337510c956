#pragma once
// Counted use of the map's texture atlases: the first user of an atlas loads it at once, the last
// user's release unloads it.

#include <map>
#include <string>

#include "core/AtlasList.h"

namespace atlas_manager {

void addDepends(const AtlasList& list);
void removeDepends(const AtlasList& list);
// Before a scene is shut down: releases to zero only forget their count from then on.
void setStateUnloadingMap();
// Appends a fresh copy of each source entry, in order.
void copyAtlases(AtlasList& destination, const AtlasList& source);

struct State {
    std::map<std::string, int> atlasRefCounts; // folder + "/" + name -> users
    bool unloadingMap = false;
};

} // namespace atlas_manager
