#pragma once
// Saved scenes and profiles of the simulated host, as property-list files. A saved scene is outside
// input: every field the host reads is checked before any object is made of it.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/Vec2.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimPlistElem;

// A saved scene that cannot be read: one line, without the file's name.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file the host could not write when the logic asked it to: where on the disk, and why
// ("cannot be written: File too large").
struct FailedWrite {
    std::string path;
    std::string why;
};

// An object of a saved scene as the host reads it: its record's type, cell and level, and the entry the
// logic reads it back from.
struct SavedObject {
    std::string type;
    Vec2 cell;
    int level = 1;
    std::shared_ptr<SimPlistElem> entry;
};

inline constexpr std::size_t kMaxSceneFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxSceneObjects = 10'000;

// The objects of a saved scene for a map of that size, "1" to "n" in order.
std::vector<SavedObject> readScene(std::string_view bytes, int mapWidth, int mapHeight);
std::vector<SavedObject> loadSceneFile(const std::string& path, int mapWidth, int mapHeight);

// The logic writes the scene of the live world, the host the file; the number of objects saved.
std::size_t saveSceneFile(SimHost& host, const std::string& path);

// The profile: written by the logic into a new dictionary; read back by the logic from the bytes of a
// stored one (false when they hold no property list).
void saveProfileFile(SimHost& host, const std::string& path);
// The same kept only as the stored profile.
void saveProfile(SimHost& host);
bool readProfile(SimHost& host, std::string_view bytes);
bool loadProfileFile(SimHost& host, const std::string& path);
// The stored profile handed to the logic (an empty one when none is stored: a first start).
void handStoredProfile(SimHost& host);

} // namespace sim
