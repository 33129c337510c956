#pragma once
// Texture files of the game data and the textures loaded now (atlas pages "name_k").

#include <string>

#include "host/Host.h"

namespace starbase {

namespace file {
enum StorageType : int { stData, stDocuments };
}

namespace host {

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

} // namespace host

} // namespace starbase
