#pragma once
// Counted use of the map's texture atlases: the first user of an atlas loads it at once, the last
// user's release unloads it. And the page rule by which one atlas entry becomes host textures: pages
// "name_k" from k = 0 as long as they are present; without page 0, the single texture of its bare name.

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

// The pages of an entry to the host's resource loader.
void loadAtlas(const AtlasEntry& entry);          // queue for the next load
void loadAtlasInstantly(const AtlasEntry& entry); // load now
void retainAtlas(const AtlasEntry& entry);        // the loaded pages, kept through the next unload
void unloadAtlas(const AtlasEntry& entry);        // the loaded pages, released now

struct State {
    std::map<std::string, int> atlasRefCounts; // folder + "/" + name -> users
    std::string key;                            // the key being looked up, reused
};

// Of the world being shut down.
struct World {
    bool unloadingMap = false;
};

} // namespace atlas_manager
