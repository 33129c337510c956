#pragma once
// Texture files, the resource loader and the content packages of the simulated host.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/ContentPackages.h"
#include "host/ResourceLoader.h"
#include "host/Textures.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimTextures : public host::Textures {
public:
    explicit SimTextures(SimHost& h) : h_(h) {}
    bool textureFileExists(const std::string& name, const std::string& folder, file::StorageType storage) override;
    host::TexturePtr get(const std::string& name) override;

    // --- drivers and the host's view ------------------------------------------------------------
    // The texture files of the game data, as (name, folder).
    std::set<std::pair<std::string, std::string>> files;
    // Adds the pages name_0 .. name_(n-1) of an atlas.
    void addPages(const std::string& name, const std::string& folder, int pages);
    std::map<std::string, host::TexturePtr> loaded; // by texture name

private:
    SimHost& h_;
};

class SimResourceLoader : public host::ResourceLoader {
public:
    explicit SimResourceLoader(SimHost& h) : h_(h) {}
    void resource_loader_add(resource_loader::ResourceType type, const std::string& name, const std::string& folder,
                             file::StorageType storage) override;
    void resource_loader_addAndLoad(resource_loader::ResourceType type, const std::string& name,
                                    const std::string& folder, file::StorageType storage) override;
    void resource_loader_retain(resource_loader::ResourceType type, const std::string& name,
                                const std::string& folder, file::StorageType storage) override;
    void resource_loader_unloadResource(resource_loader::ResourceType type, const std::string& name,
                                        const std::string& folder, file::StorageType storage) override;
    // The queue is loaded at once.
    void resource_loader_load() override;
    // Drops what the loader loaded and was not retained, then forgets the retains.
    void resource_loader_unload() override;

    std::vector<std::string> queue;   // texture names queued for the next load
    std::set<std::string> byLoader;   // texture names this loader loaded
    std::set<std::string> retains;

private:
    void loadNow(const std::string& name);
    SimHost& h_;
};

class SimContent : public host::ContentPackages {
public:
    explicit SimContent(SimHost& h) : h_(h) {}
    bool perf_manager_needDownload() override { return needDownload; }
    bool perf_manager_hasZip(const std::string& package) override { return present.count(package) != 0; }
    void perf_manager_openZipIfNotOpen(const std::string& package) override;
    void perf_manager_wantZip(const std::string& package) override;
    void perf_manager_queryContent() override;
    void perf_manager_clearZipSizeQueue() override;
    void perf_manager_wantZipSize(const std::string& package) override;
    void perf_manager_queryContentSize() override;

    // --- drivers and the host's view ------------------------------------------------------------
    bool needDownload = false;
    std::set<std::string> present;
    std::set<std::string> open;
    std::vector<std::string> wanted;
    std::vector<std::string> sizeQueue;
    int sizeQueries = 0;
    // The host's answer to a size query, delivered when the test says so.
    void answerSize(double bytes);
    // The wanted packages arrive.
    void completeDownload();

private:
    SimHost& h_;
};

} // namespace sim
