#pragma once
// The documents storage of the simulated host: a temporary folder of its own per host, made at the first
// use and removed with the host, one subfolder per storage. Every path is resolved under its storage's
// folder; one that leaves it is refused with a log line. Levels are scenes written and read through the
// host's scene saving; a load brings the saved base at the next frame, as a base request does.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Files.h"
#include "sim/SimSaving.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimFiles : public host::Files {
public:
    explicit SimFiles(SimHost& h) : h_(h) {}
    ~SimFiles() override;
    SimFiles(const SimFiles&) = delete;
    SimFiles& operator=(const SimFiles&) = delete;

    void tools_openDir(file::StorageType storage, const std::string& folder) override;
    std::optional<std::string> tools_readDir() override;
    void tools_closeDir() override;
    void tools_removeFile(file::StorageType storage, const std::string& path) override;
    void gameSave(file::StorageType storage, const std::string& path) override;
    void gameLoadMap(file::StorageType storage, const std::string& path) override;

    // --- the host's view and drivers -------------------------------------------------------------
    // Where a path of that storage lies on the disk; none for one that leaves the storage (logged).
    std::optional<std::filesystem::path> resolve(file::StorageType storage, const std::string& path);
    // The last scene written (its path in the storage, and on the disk) and the objects it held; the
    // last one loaded; how many were written.
    std::string lastSaved, lastSavedFile;
    std::size_t lastSavedObjects = 0;
    std::string lastLoaded;
    int saves = 0;
    std::optional<FailedWrite> failedSave; // the first level the host could not write, kept

private:
    std::filesystem::path storageFolder(file::StorageType storage);

    SimHost& h_;
    std::filesystem::path root_; // empty until first used
    std::vector<std::string> listing_;
    std::size_t next_ = 0;
    bool open_ = false;
};

} // namespace sim
