/*
 * Serves texts, picture names, atlases, materials and layer limits from tables in memory, with no
 * real file or renderer behind them. Lookups use find, so asking for an unknown key adds no entry
 * and gives a fallback. Loads and releases are journalled and counted, which lets a release
 * without its load show up as a journal error.
 */
#include "sim/SimAssets.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

// A missing language and a missing key end alike in the caller's default; no other language is
// tried.
std::string SimLocalization::localization_getString(const std::string& key, const std::string& defaultText) {
    h_.journal.call("localization_getString", {key});
    auto lang = strings.find(language);
    if (lang != strings.end()) {
        auto it = lang->second.find(key);
        if (it != lang->second.end()) return it->second;
    }
    return defaultText;
}

std::string SimLocalization::localization_getLanguageName(int lang) {
    auto it = names.find(lang);
    return it == names.end() ? "" : it->second;
}

// With language 1, "ship_lng.png" becomes "ship_ru.png". Only the first mark is replaced, a name
// without one comes back unchanged, and a language without a suffix takes "en".
std::string SimLocalization::localization_resolveName(const std::string& picture) {
    const std::string mark = "_lng";
    const auto at = picture.find(mark);
    if (at == std::string::npos) return picture;
    auto s = suffixes.find(language);
    const std::string suffix = s == suffixes.end() ? "en" : s->second;
    return picture.substr(0, at) + "_" + suffix + picture.substr(at + mark.size());
}

host::MaterialPtr SimMaterials::get(const std::string& picture) { return std::make_shared<SimMaterial>(picture); }

void SimMaterials::loadAtlas(const std::string& name, const std::string& folder) {
    h_.journal.call("Material.loadAtlas", {name, folder});
    ++counts_[name];
    ++loads_[name];
}

void SimMaterials::unloadAtlas(const std::string& name, const std::string&) {
    h_.journal.call("Material.unloadAtlas", {name});
    auto& n = counts_[name];
    // The count stops at 0, so one release too many does not swallow the next load.
    if (n <= 0) {
        h_.journal.error("Material.unloadAtlas: " + name + " released more often than loaded");
        return;
    }
    --n;
}

bool SimMaterials::Material_create(const std::string& name, const std::string& folder) {
    h_.journal.call("Material_create", {name, folder});
    if (failingMaterials.count(name)) return false;
    materials_.insert(name);
    return true;
}

// Materials are a set, not a count: a name created twice is gone after one release, and a second
// release is an error.
void SimMaterials::Material_release(const std::string& name) {
    h_.journal.call("Material_release", {name});
    if (materials_.erase(name) == 0) h_.journal.error("Material_release: " + name + " was never created");
}

int SimMaterials::count(const std::string& atlas) const {
    auto it = counts_.find(atlas);
    return it == counts_.end() ? 0 : it->second;
}

int SimMaterials::loads(const std::string& atlas) const {
    auto it = loads_.find(atlas);
    return it == loads_.end() ? 0 : it->second;
}

Vec2 SimMaterials::getPictureSize(const std::string& picture) const {
    auto it = pictureSizes.find(picture);
    return it == pictureSizes.end() ? defaultPictureSize : it->second;
}

void SimRenderHelper::setLayerThresholds(int lo, int hi) {
    minLayer = lo;
    maxLayer = hi;
    h_.journal.call("RenderHelper.setLayerThresholds", {lo, hi});
}

} // namespace sim
