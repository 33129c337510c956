/*
 * Carries out file requests inside a temporary folder and moves whole scenes between the disk and
 * the host's state. A request that names a path is journaled, then the path goes through
 * resolve(), which yields a place on the disk or nothing; on nothing the request goes no further.
 * Reading a directory is a small state machine: opening takes a snapshot, reading steps through
 * it, closing empties it. Scene errors are caught and logged, so a caller learns of them from the
 * log and the recorded fields.
 */
#include "sim/SimFiles.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"
#include "sim/SimScene.h"
#include "sim/SimState.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

int number(file::StorageType storage) { return static_cast<int>(storage); }

} // namespace

SimFiles::~SimFiles() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

fs::path SimFiles::storageFolder(file::StorageType storage) {
    if (root_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "starbase-files-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("the documents storage cannot be made");
        // The links in the temporary path are resolved once here, because resolve() compares real
        // paths with this root by their text. On a system whose temporary folder is itself a link,
        // every path would otherwise seem to lie outside.
        root_ = fs::canonical(pattern);
    }
    const fs::path folder = root_ / (storage == file::stDocuments ? "documents" : "data");
    fs::create_directories(folder);
    return folder;
}

std::optional<fs::path> SimFiles::resolve(file::StorageType storage, const std::string& path) {
    const fs::path base = storageFolder(storage);
    const fs::path given(path);
    std::optional<fs::path> inside;
    if (!path.empty() && given.is_relative() && path.find('\0') == std::string::npos) {
        // lexically first, then through the links that already exist on the disk
        const fs::path full = (base / given).lexically_normal();
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(full, ec);
        auto under = [&](const fs::path& p) {
            const fs::path back = p.lexically_relative(base);
            // For "a/../b" the way back from the base is "b", which is accepted; for "a/../../b"
            // it is "../b", which is refused. The storage folder itself gives "." and is refused
            // too.
            return !back.empty() && *back.begin() != ".." && back != ".";
        };
        if (!ec && under(full) && under(real)) inside = full;
    }
    if (!inside) h_.journal.log("SimFiles: refused the path '" + path + "': it leaves its storage");
    return inside;
}

void SimFiles::tools_openDir(file::StorageType storage, const std::string& folder) {
    h_.journal.call("tools_openDir", {number(storage), folder});
    // The two dot entries come first even when the folder is refused or absent, so such a listing
    // has two names and then ends.
    listing_ = {".", ".."};
    next_ = 0;
    open_ = true;
    const auto dir = resolve(storage, folder);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(*dir, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end()); // the disk's own order is no order
    listing_.insert(listing_.end(), names.begin(), names.end());
}

std::optional<std::string> SimFiles::tools_readDir() {
    if (!open_ || next_ >= listing_.size()) return std::nullopt;
    return listing_[next_++];
}

void SimFiles::tools_closeDir() {
    h_.journal.call("tools_closeDir");
    open_ = false;
    listing_.clear();
    next_ = 0;
}

void SimFiles::tools_removeFile(file::StorageType storage, const std::string& path) {
    h_.journal.call("tools_removeFile", {number(storage), path});
    const auto file = resolve(storage, path);
    std::error_code ec;
    if (file && !fs::remove(*file, ec)) h_.journal.log("SimFiles: nothing to delete at '" + path + "'");
}

void SimFiles::gameSave(file::StorageType storage, const std::string& path) {
    h_.journal.call("gameSave", {number(storage), path});
    const auto file = resolve(storage, path);
    if (!file) return;
    try {
        std::error_code ec;
        fs::create_directories(file->parent_path(), ec);
        if (ec) throw SceneError("cannot be written: " + ec.message());
        // Throws when the scene cannot be written, so the fields below change only after a success
        // and keep describing the last good save.
        lastSavedObjects = saveSceneFile(h_, file->string());
        lastSaved = path;
        lastSavedFile = file->string();
        ++saves;
    } catch (const std::exception& e) {
        h_.journal.log("SimFiles: the level '" + path + "' " + e.what());
        if (!failedSave) failedSave = FailedWrite{file->string(), e.what()};
    }
}

void SimFiles::gameLoadMap(file::StorageType storage, const std::string& path) {
    h_.journal.call("gameLoadMap", {number(storage), path});
    const auto file = resolve(storage, path);
    if (!file) return;
    std::vector<SavedObject> saved;
    try {
        // The file is read completely before the current scene is cleared, so a level that fails
        // to load leaves the scene and lastLoaded as they were.
        saved = loadSceneFile(file->string(), h_.state.mapWidth, h_.state.mapHeight);
    } catch (const std::exception& e) {
        h_.journal.log("SimFiles: the level '" + path + "' " + e.what());
        return;
    }
    h_.state.scene.clear();
    for (auto& o : saved) {
        SimState::SceneObject object;
        object.type = o.type;
        object.cell = o.cell;
        object.level = o.level;
        object.entry = std::move(o.entry);
        h_.state.scene.push_back(std::move(object));
    }
    lastLoaded = path;
    h_.scene.request(Journal::callLine("gameLoadMap", {number(storage), path}));
}

} // namespace sim
