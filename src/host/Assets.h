#pragma once
// Localisation, screen atlases and pictures, render layers.

#include <string>
#include "host/Host.h"

namespace file {
enum StorageType : int { stData, stDocuments };
}
namespace resource_loader {
enum ResourceType : int { rtAtlas };
}

namespace host {

class Localization {
public:
    virtual ~Localization() = default;
    // The text of the key in the current language, or the default for a missing key.
    virtual std::string localization_getString(const std::string& key, const std::string& defaultText) = 0;
    // That language's picture for a "_lng" picture name.
    virtual std::string localization_resolveName(const std::string& picture) = 0;
};

class Materials {
public:
    virtual ~Materials() = default;
    virtual MaterialPtr get(const std::string& picture) = 0; // Material.get: a picture, for particle templates
    virtual void loadAtlas(const std::string& name, const std::string& folder) = 0; // counted
    virtual void unloadAtlas(const std::string& name, const std::string& folder = "") = 0;
    // A single picture as a material under its name (icons); false when the picture cannot be had.
    virtual bool Material_create(const std::string& name, const std::string& folder) = 0;
    virtual void Material_release(const std::string& name) = 0;
};

// A picture the host can draw.
class Material {
public:
    virtual ~Material() = default;
};

class RenderHelper {
public:
    virtual ~RenderHelper() = default;
    virtual void setLayerThresholds(int minLayer, int maxLayer) = 0; // draw only layers in range
};

// Texture files of the game data and the textures loaded now (atlas pages "name_k").
class Texture {
public:
    virtual ~Texture() = default;
};

class Textures {
public:
    virtual ~Textures() = default;
    virtual bool textureFileExists(const std::string& name, const std::string& folder, file::StorageType storage) = 0;
    virtual TexturePtr get(const std::string& name) = 0; // Texture.get: the loaded texture, or none
};

// The scene's resource loader.
class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // queue for the next load
    virtual void resource_loader_add(resource_loader::ResourceType type, const std::string& name,
                                     const std::string& folder, file::StorageType storage) = 0;
    // load now; usable when the call returns
    virtual void resource_loader_addAndLoad(resource_loader::ResourceType type, const std::string& name,
                                            const std::string& folder, file::StorageType storage) = 0;
    // keep through the next unload
    virtual void resource_loader_retain(resource_loader::ResourceType type, const std::string& name,
                                        const std::string& folder, file::StorageType storage) = 0;
    // release now
    virtual void resource_loader_unloadResource(resource_loader::ResourceType type, const std::string& name,
                                                const std::string& folder, file::StorageType storage) = 0;
    virtual void resource_loader_load() = 0;   // loads the queue asynchronously
    virtual void resource_loader_unload() = 0; // releases what it loaded and was not retained
};

// Downloadable content packages ("zip..." folders). The size answer comes later through
// scriptOnGotDownloadContentSize.
class ContentPackages {
public:
    virtual ~ContentPackages() = default;
    virtual bool perf_manager_needDownload() = 0;
    virtual bool perf_manager_hasZip(const std::string& package) = 0;
    virtual void perf_manager_openZipIfNotOpen(const std::string& package) = 0;
    virtual void perf_manager_wantZip(const std::string& package) = 0;
    virtual void perf_manager_queryContent() = 0;
    virtual void perf_manager_clearZipSizeQueue() = 0;
    virtual void perf_manager_wantZipSize(const std::string& package) = 0;
    virtual void perf_manager_queryContentSize() = 0;
};

} // namespace host
