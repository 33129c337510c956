#pragma once
// The documents storage: the editor's level files, listed, saved as scenes, loaded into the map and
// deleted. Paths are relative to a storage; the host's results are not read.

#include <optional>
#include <string>

#include "host/Host.h"
#include "host/Textures.h"

namespace starbase {

namespace host {

class Files {
public:
    virtual ~Files() = default;
    // Starts listing a folder; tools_readDir then gives its entries' names, none at the end.
    virtual void tools_openDir(file::StorageType storage, const std::string& folder) = 0;
    virtual std::optional<std::string> tools_readDir() = 0;
    virtual void tools_closeDir() = 0;
    virtual void tools_removeFile(file::StorageType storage, const std::string& path) = 0;
    // Saves the current scene into that file; loads a saved scene into the map.
    virtual void gameSave(file::StorageType storage, const std::string& path) = 0;
    virtual void gameLoadMap(file::StorageType storage, const std::string& path) = 0;
};

} // namespace host

} // namespace starbase
