/*
 * Holds the state behind the asset services in public members, so a scenario can set up texts,
 * sizes and failures directly and read back what was loaded. Each service keeps a reference to the
 * SimHost for its journal and does not own it, so the host must outlive them.
 */
#pragma once
// Localisation, screen atlases and pictures, render layers of the simulated host.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/Localization.h"
#include "host/Materials.h"
#include "host/RenderHelper.h"
#include "host/Vec2.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimLocalization : public host::Localization {
public:
    explicit SimLocalization(SimHost& h) : h_(h) {}
    std::string localization_getString(const std::string& key, const std::string& defaultText) override;
    std::string localization_resolveName(const std::string& picture) override;
    int localization_getLanguage() override { return language; }
    std::string localization_getLanguageName(int lang) override;

    // --- drivers -----------------------------------------------------------------------------
    void set(int lang, const std::string& key, const std::string& text) { strings[lang][key] = text; }
    // A new language needs an entry here and in suffixes and names. Without them it gets default
    // texts, "en" pictures and an empty name.
    std::map<int, std::map<std::string, std::string>> strings; // language -> key -> text
    int language = 0;                                           // 0 English, 1 Russian
    bool refusing = false;                                      // setLanguage switches nothing
    std::map<int, std::string> suffixes{{0, "en"}, {1, "ru"}};  // for "_lng" pictures
    std::map<int, std::string> names{{0, "English"}, {1, "Russian"}};

private:
    SimHost& h_;
};

// A picture the sim can hand out, by name.
class SimMaterial : public host::Material {
public:
    explicit SimMaterial(std::string p) : picture(std::move(p)) {}
    std::string picture;
};

// Atlases and materials are tracked apart: an atlas is counted per load, while a material is
// either present or not.
class SimMaterials : public host::Materials {
public:
    explicit SimMaterials(SimHost& h) : h_(h) {}
    host::MaterialPtr get(const std::string& picture) override;
    void loadAtlas(const std::string& name, const std::string& folder) override;
    void unloadAtlas(const std::string& name, const std::string& folder = "") override;
    bool Material_create(const std::string& name, const std::string& folder) override;
    void Material_release(const std::string& name) override;

    // --- the host's view and drivers -----------------------------------------------------------
    int count(const std::string& atlas) const; // loads not yet released
    int loads(const std::string& atlas) const; // loads ever made
    bool hasMaterial(const std::string& name) const { return materials_.count(name) != 0; }
    // A name listed here makes Material_create return false and leaves the material unregistered,
    // though the call is still journalled.
    std::set<std::string> failingMaterials; // pictures Material_create cannot have
    Vec2 getPictureSize(const std::string& picture) const;
    std::map<std::string, Vec2> pictureSizes;
    // The size given for a picture that has no entry in pictureSizes.
    Vec2 defaultPictureSize{64, 64};

private:
    SimHost& h_;
    std::map<std::string, int> counts_;
    // This only grows, whereas counts_ falls with each release: two loads and one release leave 2
    // here and 1 there.
    std::map<std::string, int> loads_;
    std::set<std::string> materials_;
};

class SimRenderHelper : public host::RenderHelper {
public:
    explicit SimRenderHelper(SimHost& h) : h_(h) {}
    // The parameters share the members' names here; the definition calls them lo and hi so that
    // its assignments reach the members.
    void setLayerThresholds(int minLayer, int maxLayer) override;
    // Until thresholds are set, the range spans practically every int. The two values are stored
    // as given, without a check of their order.
    int minLayer = -2147483647;
    int maxLayer = 2147483647;

private:
    SimHost& h_;
};

} // namespace sim
