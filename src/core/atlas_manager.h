#pragma once
// Counted use of the map's texture atlases: the first user of an atlas loads it at once, the last
// user's release unloads it. And the page rule by which one atlas entry becomes host textures: pages
// "name_k" from k = 0 as long as they are present; without page 0, the single texture of its bare name.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/AtlasList.h"

namespace starbase {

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

// An atlas by folder and name, looked up with views of an entry's strings: a count costs no string
// (the troops' shots count their atlases in and out all through a battle).
struct AtlasKeyLess {
    using is_transparent = void;
    using View = std::pair<std::string_view, std::string_view>;
    static View view(const std::pair<std::string, std::string>& k) { return {k.first, k.second}; }
    static View view(const View& v) { return v; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return view(a) < view(b);
    }
};

struct State {
    std::map<std::pair<std::string, std::string>, int, AtlasKeyLess> atlasRefCounts; // (folder, name) -> users
};

// Of the world being shut down.
struct World {
    bool unloadingMap = false;
};

} // namespace atlas_manager

} // namespace starbase
