#pragma once
// Localisation, screen atlases and pictures, render layers.

#include <string>
#include "host/Host.h"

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
    virtual void loadAtlas(const std::string& name, const std::string& folder) = 0; // counted
    virtual void unloadAtlas(const std::string& name, const std::string& folder = "") = 0;
    // A single picture as a material under its name (icons); false when the picture cannot be had.
    virtual bool Material_create(const std::string& name, const std::string& folder) = 0;
    virtual void Material_release(const std::string& name) = 0;
};

class RenderHelper {
public:
    virtual ~RenderHelper() = default;
    virtual void setLayerThresholds(int minLayer, int maxLayer) = 0; // draw only layers in range
};

} // namespace host
