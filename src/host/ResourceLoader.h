#pragma once
// The scene's resource loader: texture files queued, loaded, kept and released.

#include <string>

#include "host/Host.h"
#include "host/Textures.h"

namespace starbase {

namespace resource_loader {
enum ResourceType : int { rtAtlas };
}

namespace host {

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

} // namespace host

} // namespace starbase
