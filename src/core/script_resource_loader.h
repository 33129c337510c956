#pragma once
// Which atlases and sounds a base scene needs, driving the host's resource loader with it (an atlas
// entry becomes host textures by the page rule of atlas_manager); and which content packages a base, a
// building level, a unit level or the whole game needs, with the download size queries.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AtlasList.h"
#include "host/Device.h"
#include "host/GameStateTypes.h"
#include "host/Host.h"

namespace starbase {

namespace script_resource_loader {

// --- the fixed lists -----------------------------------------------------------------------------
namespace ResourceSets {
const AtlasList& always();
const AtlasList* modes(DoruVizu::Mode mode);        // none for a mode without a list
const AtlasList* perf_level(PerfLevel::Level level); // only low has one
} // namespace ResourceSets

// --- the loader's state ---------------------------------------------------------------------------
class ResourceLoaderState {
public:
    AtlasList preloadedAtlases;             // queued since the last unload, in queue order
    std::set<std::pair<std::string, std::string>> preloadedKeys; // the same by (name, folder)
    std::vector<std::string> preloadedSFXs; // likewise
    bool inBattle = false;

    void setInBattleStatus(bool flag) { inBattle = flag; }
    bool isInBattle() const { return inBattle; }
    bool wasPreloaded(const AtlasEntry& entry) const;
    bool wasPreloadedSFX(const std::string& name) const;
    void preload(const AtlasEntry& entry);
    void preloadSFX(const std::string& name);
    void preloadAtlasesAsync(const AtlasList& list);             // skips what was queued already
    void preloadSFXsAsync(const std::vector<std::string>& names); // repeats included
    void addRetains(const AtlasList& list);
    void addRetainSFXs(const std::vector<std::string>& names);
    void startLoading();
    void unloadPreloadedResources();
};

using SizeCallback = std::function<void(double bytes)>;

struct State {
    ResourceLoaderState loader;
    SizeCallback pendingSizeCallback; // the latest size query's
};

// --- walking the set of a base ----------------------------------------------------------------------
using AtlasReceiver = std::function<void(const AtlasList&)>;
using SoundReceiver = std::function<void(const std::vector<std::string>&)>;
// Hands the lists of the base's set to the receivers: the fixed lists, then each (type, level) of its
// buildings once, each type of its debris and decorations once and, in battle, each (type, level) of its
// units once; an atlas may still come in more than one list. Sounds come with each list of a class,
// only in battle and only when there is a sound receiver.
void forEachBaseResourceList(const host::StarBasePtr& base, bool battle, const AtlasReceiver& atlases,
                             const SoundReceiver& sounds = nullptr);
// The set of a base as one list: each atlas once, in the order the walk first names it, and the sounds
// in the order the walk gives them.
struct BaseResources {
    AtlasList atlases;
    std::vector<std::string> sounds;
};
BaseResources collectBaseResources(const host::StarBasePtr& base, bool battle);
// The names of a sound table, without the roles "select" and "start_upgrade" and without flags.
std::vector<std::string> soundNames(const SoundTable& table);

// --- scene resources ---------------------------------------------------------------------------------
void preloadResources(const host::StarBasePtr& base);
void addRetains(const host::StarBasePtr& base);
// A scene load's resources from one walk of its set: keep it, unload the rest, queue it and start.
void retainUnloadAndPreload(const host::StarBasePtr& base);
void unloadPreloadedResources();
void setInBattleStatus(bool flag);
bool isInBattle();
void loadSFX(const std::string& name);
void retainSFX(const std::string& name);

// --- content packages ------------------------------------------------------------------------------
using PackageSet = std::set<std::string>;
// The package of an atlas folder beginning with "zip", else none.
std::optional<std::string> packageName(const std::string& folder);
// Adds the missing packages of the list; opens the present ones.
void appendAtlasesForDownloadOrOpenZip(PackageSet& set, const AtlasList& list);
PackageSet buildingPackagesForDownload(const std::string& typeName, int level);
PackageSet getUnitZipsForDownload(const std::string& typeName, int level);
PackageSet allContentPackagesForDownload();

bool hasResourcesForBuilding(const std::string& typeName, int level);
void queueDownloadBuildingResources(const std::string& typeName, int level);
bool hasResourcesForUnit(const std::string& typeName, int level);
void queueDownloadUnitResources(const std::string& typeName, int level);
bool checkNeedDownloadResources(const host::StarBasePtr& base);
void downloadNeededResources(const host::StarBasePtr& base);
void queueAllResourcesForDownload();
bool areAllResourcesDownloaded();
void clearResourcesListForGettingDownloadSize();
void getResourcesDownloadSize(SizeCallback callback);
void onGotDownloadResourcesSize(double bytes);
void getBuildingResourcesSize(const std::string& typeName, int level, SizeCallback callback);
void wantUnitResourcesDownloadSize(const std::string& typeName, int level);
void getAllResourcesSize(SizeCallback callback);
void getDoruVizuResourcesDownloadSize(const host::StarBasePtr& base, SizeCallback callback);

} // namespace script_resource_loader

} // namespace starbase
