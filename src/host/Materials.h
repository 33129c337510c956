#pragma once
// Screen atlases and single pictures.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class Material {
public:
    virtual ~Material() = default;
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

} // namespace host

} // namespace starbase
