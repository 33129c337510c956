/*
 * Counts the users of each atlas and loads or unloads its pages when the count leaves or returns
 * to zero. All page operations share one walk that turns an entry into texture names; loading asks
 * which files exist, while retaining and unloading ask which textures are loaded. The counts
 * belong to the Game, the unloading flag to the current world.
 */
#include "core/atlas_manager.h"

#include "core/Game.h"
#include "core/util.h"
#include "host/ResourceLoader.h"
#include "host/Textures.h"

namespace starbase {

namespace atlas_manager {

namespace {

State& state() { return game().state<State>(); }

// The folder text is taken as given: "textures/units/" and "textures/units" are two atlases.
AtlasKeyLess::View keyOf(const AtlasEntry& e) { return {e.folder, e.name}; }

// Upper bound of the walk: pages 0 to 255 at most.
constexpr int kMaxPages = 256;

// Stops at the first gap: with pages 0, 1 and 3 present, only 0 and 1 are handed on. The bare name
// is handed over without asking present, so hand must cope with a texture that is not there.
template <class Present, class Hand>
void walkPages(const AtlasEntry& entry, Present present, Hand hand) {
    int k = 0;
    for (; k < kMaxPages; ++k) {
        const std::string page = util::format("%s_%d", {entry.name, k});
        if (!present(page)) break;
        hand(page);
    }
    if (k == 0) hand(entry.name);
}

bool fileExists(const AtlasEntry& entry, const std::string& page) {
    return game().host.texture->textureFileExists(page, entry.folder, file::stData);
}

bool isLoaded(const std::string& page) { return game().host.texture->get(page) != nullptr; }

host::ResourceLoader& loader() { return *game().host.resourceLoader; }

} // namespace

// An entry repeated in the list counts once per occurrence but loads only the first time, so
// releases must repeat it as often.
void addDepends(const AtlasList& list) {
    auto& counts = state().atlasRefCounts;
    for (const auto& entry : list) {
        auto it = counts.find(keyOf(entry));
        if (it != counts.end()) {
            ++it->second;
            continue;
        }
        counts.emplace(std::pair(entry.folder, entry.name), 1);
        loadAtlasInstantly(entry);
    }
}

// Entries without a count are ignored. While the map unloads, the count is still erased, so the
// next addDepends of that atlas loads it again.
void removeDepends(const AtlasList& list) {
    auto& counts = state().atlasRefCounts;
    for (const auto& entry : list) {
        auto it = counts.find(keyOf(entry));
        if (it == counts.end()) continue;
        if (--it->second > 0) continue;
        counts.erase(it);
        if (!game().world<World>().unloadingMap) unloadAtlas(entry);
    }
}

// Nothing here sets the flag back; it lasts as long as this World state.
void setStateUnloadingMap() { game().world<World>().unloadingMap = true; }

void copyAtlases(AtlasList& destination, const AtlasList& source) {
    destination.insert(destination.end(), source.begin(), source.end());
}

void loadAtlas(const AtlasEntry& entry) {
    walkPages(entry, [&](const std::string& page) { return fileExists(entry, page); },
              [&](const std::string& page) {
                  loader().resource_loader_add(resource_loader::rtAtlas, page, entry.folder, file::stData);
              });
}

void loadAtlasInstantly(const AtlasEntry& entry) {
    walkPages(entry, [&](const std::string& page) { return fileExists(entry, page); },
              [&](const std::string& page) {
                  loader().resource_loader_addAndLoad(resource_loader::rtAtlas, page, entry.folder, file::stData);
              });
}

// Asks for loaded textures rather than files, so the pages kept are those actually in memory.
void retainAtlas(const AtlasEntry& entry) {
    walkPages(entry, isLoaded, [&](const std::string& page) {
        loader().resource_loader_retain(resource_loader::rtAtlas, page, entry.folder, file::stData);
    });
}

void unloadAtlas(const AtlasEntry& entry) {
    walkPages(entry, isLoaded, [&](const std::string& page) {
        loader().resource_loader_unloadResource(resource_loader::rtAtlas, page, entry.folder, file::stData);
    });
}

} // namespace atlas_manager

} // namespace starbase
