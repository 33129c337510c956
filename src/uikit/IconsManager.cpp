#include "uikit/IconsManager.h"

#include <vector>

#include "core/Game.h"
#include "core/log.h"
#include "host/Materials.h"

namespace starbase {

namespace IconsManager {

const std::map<int, std::string> Dirs = {
    {IconType::BUILDING, "textures/ui/icons/buildings"},
    {IconType::UNIT, "textures/ui/icons/units"},
    {IconType::CORP_LOGO, "textures/ui/icons/corp_logo"},
    {IconType::RESOURCE, "textures/ui/icons/shop_res"},
};

namespace {
State& state() { return game().state<State>(); }
} // namespace

void load(const std::string& owner, const std::string& name, IconType::Type type) {
    auto& icons = state().Array;
    if (auto it = icons.find(name); it != icons.end()) {
        it->second.owners.insert(owner);
        return;
    }
    // The entry stays even when the picture cannot be had, so the failure is reported once.
    Icon& icon = icons[name];
    icon.owners.insert(owner);
    auto dir = Dirs.find(type);
    icon.loaded = dir != Dirs.end() && game().host.material->Material_create(name, dir->second);
    if (!icon.loaded) print("IconsManager.ERROR: Can't load icon '" + name + "'");
}

void unload(const std::string& owner) {
    auto& icons = state().Array;
    std::vector<std::string> unused;
    for (auto& [name, icon] : icons)
        if (icon.owners.erase(owner) && icon.owners.empty()) unused.push_back(name);
    for (const auto& name : unused) {
        const bool loaded = icons[name].loaded;
        icons.erase(name);
        // a picture the host never had is not the host's to release
        if (loaded) game().host.material->Material_release(name);
    }
}

} // namespace IconsManager

} // namespace starbase
