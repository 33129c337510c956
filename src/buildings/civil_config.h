#pragma once
// What the configurations of the civil buildings share: their art folders and their sounds.

#include <string>
#include <utility>

#include "buildings/base_building.h"

namespace starbase {

namespace civil_config {

inline constexpr const char* kFolder = "textures/builds/civil";
inline constexpr const char* kZipFolder = "zip/textures/builds/civil"; // content of downloadable packages

inline AtlasEntry civil(const std::string& atlas) { return {atlas, kFolder}; }
inline AtlasEntry zip(const std::string& atlas) { return {atlas, kZipFolder}; }

// A civil building's table: its footprint, picture, selection sound and atlases, with the destroy and
// start-upgrade sounds every one of them has.
inline BuildingConfig make(int size, Vec2 offset, const std::string& spriteNameFormat, const std::string& selectSound,
                           LevelList<AtlasList> atlases) {
    BuildingConfig c;
    c.size = size;
    c.offset = offset;
    c.spriteNameFormat = spriteNameFormat;
    c.sfxs = {{"destroy", "building_destroy"}, {"select", selectSound}, {"start_upgrade", "building_start_upgrade"}};
    c.atlases = std::move(atlases);
    return c;
}

} // namespace civil_config

} // namespace starbase
