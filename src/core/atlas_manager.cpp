#include "core/atlas_manager.h"

#include "core/Game.h"
#include "core/script_resource_loader.h"

namespace atlas_manager {

namespace {
State& state() { return game().atlasManager(); }
// The folder text is taken as given: "textures/units/" and "textures/units" are two atlases.
std::string keyOf(const AtlasEntry& e) { return e.folder + "/" + e.name; }
} // namespace

void addDepends(const AtlasList& list) {
    auto& counts = state().atlasRefCounts;
    for (const auto& entry : list) {
        auto it = counts.find(keyOf(entry));
        if (it != counts.end()) {
            ++it->second;
            continue;
        }
        counts[keyOf(entry)] = 1;
        script_resource_loader::loadAtlasInstantly(entry);
    }
}

void removeDepends(const AtlasList& list) {
    auto& s = state();
    for (const auto& entry : list) {
        auto it = s.atlasRefCounts.find(keyOf(entry));
        if (it == s.atlasRefCounts.end()) continue;
        if (--it->second > 0) continue;
        s.atlasRefCounts.erase(it);
        if (!s.unloadingMap) script_resource_loader::unloadAtlas(entry);
    }
}

void setStateUnloadingMap() { state().unloadingMap = true; }

void copyAtlases(AtlasList& destination, const AtlasList& source) {
    destination.insert(destination.end(), source.begin(), source.end());
}

} // namespace atlas_manager
