/*
 * Stands in for textures, atlas loading and content packages with plain sets, maps and lists, so
 * requests change recorded state without any real file being read. The loader and the texture
 * store share one map of loaded textures: names queued or loaded directly go through the same
 * step, which puts an empty texture in that map and notes the name as the loader's own. Unloading
 * later walks those noted names, sparing the retained ones. Packages asked for wait in a list
 * until the driver completes the download, and a size answer likewise comes only when the driver
 * gives it.
 */
#include "sim/SimResources.h"

#include <algorithm>

#include "game/exports.h"
#include "sim/Journal.h"
#include "sim/SimHost.h"

using namespace starbase;

namespace sim {

namespace {
const char* storageName(file::StorageType s) { return s == file::stData ? "stData" : "stDocuments"; }
JArg atlasArg() { return JArg::raw("rtAtlas"); }
} // namespace

// --- textures ------------------------------------------------------------------------------------

bool SimTextures::textureFileExists(const std::string& name, const std::string& folder, file::StorageType storage) {
    // Only the game data has files here, so a name asked for in the documents storage is reported
    // absent even when the same pair is listed.
    return storage == file::stData && files.count({name, folder}) != 0;
}

host::TexturePtr SimTextures::get(const std::string& name) {
    auto it = loaded.find(name);
    return it == loaded.end() ? nullptr : it->second;
}

void SimTextures::addPages(const std::string& name, const std::string& folder, int pages) {
    for (int k = 0; k < pages; ++k) files.insert({name + "_" + std::to_string(k), folder});
}

// --- resource loader ---------------------------------------------------------------------------------

void SimResourceLoader::loadNow(const std::string& name) {
    auto& loaded = h_.textures.loaded;
    // A texture already in the map keeps its object, so pointers handed out earlier stay current.
    // The name still counts as the loader's from here on, and the next unload can drop it.
    if (!loaded.count(name)) loaded[name] = std::make_shared<host::Texture>();
    byLoader.insert(name);
}

void SimResourceLoader::resource_loader_add(resource_loader::ResourceType, const std::string& name,
                                            const std::string& folder, file::StorageType storage) {
    h_.journal.call("resource_loader_add", {atlasArg(), name, folder, JArg::raw(storageName(storage))});
    queue.push_back(name);
}

void SimResourceLoader::resource_loader_addAndLoad(resource_loader::ResourceType, const std::string& name,
                                                   const std::string& folder, file::StorageType storage) {
    h_.journal.call("resource_loader_addAndLoad", {atlasArg(), name, folder, JArg::raw(storageName(storage))});
    loadNow(name);
}

void SimResourceLoader::resource_loader_retain(resource_loader::ResourceType, const std::string& name,
                                               const std::string& folder, file::StorageType storage) {
    h_.journal.call("resource_loader_retain", {atlasArg(), name, folder, JArg::raw(storageName(storage))});
    retains.insert(name);
}

void SimResourceLoader::resource_loader_unloadResource(resource_loader::ResourceType, const std::string& name,
                                                       const std::string& folder, file::StorageType storage) {
    h_.journal.call("resource_loader_unloadResource", {atlasArg(), name, folder, JArg::raw(storageName(storage))});
    // Takes effect at once and ignores a retain; the name also leaves the loader's set, so a later
    // unload has nothing to do for it.
    h_.textures.loaded.erase(name);
    byLoader.erase(name);
}

void SimResourceLoader::resource_loader_load() {
    h_.journal.call("resource_loader_load");
    for (const auto& name : queue) loadNow(name);
    queue.clear();
}

void SimResourceLoader::resource_loader_unload() {
    h_.journal.call("resource_loader_unload");
    // Erasing invalidates the iterator, so the loop advances by what erase returns. With a and b
    // loaded and b retained, a goes and b stays; as the retains are then cleared, a second unload
    // drops b too.
    for (auto it = byLoader.begin(); it != byLoader.end();) {
        if (retains.count(*it)) {
            ++it;
            continue;
        }
        h_.textures.loaded.erase(*it);
        it = byLoader.erase(it);
    }
    retains.clear();
}

// --- content packages --------------------------------------------------------------------------------

void SimContent::perf_manager_openZipIfNotOpen(const std::string& package) {
    // A package already open leaves no journal line.
    if (open.count(package)) return;
    h_.journal.call("perf_manager_openZipIfNotOpen", {package});
    open.insert(package);
}

void SimContent::perf_manager_wantZip(const std::string& package) {
    h_.journal.call("perf_manager_wantZip", {package});
    wanted.push_back(package);
}

void SimContent::perf_manager_queryContent() { h_.journal.call("perf_manager_queryContent"); }

void SimContent::perf_manager_clearZipSizeQueue() {
    h_.journal.call("perf_manager_clearZipSizeQueue");
    sizeQueue.clear();
}

void SimContent::perf_manager_wantZipSize(const std::string& package) {
    h_.journal.call("perf_manager_wantZipSize", {package});
    sizeQueue.push_back(package);
}

void SimContent::perf_manager_queryContentSize() {
    h_.journal.call("perf_manager_queryContentSize");
    ++sizeQueries;
}

void SimContent::answerSize(double bytes) {
    h_.guard("scriptOnGotDownloadContentSize", [&] { GameLogic::scriptOnGotDownloadContentSize(bytes); });
}

void SimContent::completeDownload() {
    for (const auto& p : wanted) present.insert(p);
    wanted.clear();
    needDownload = false;
}

} // namespace sim
