// The host side (the simulated host, the scenario engine, the program, the fuzz programs) reaches the logic only through
// the host interfaces and the export table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = STARBASE_SOURCE_DIR;

bool isLogicFolder(const std::string& name) { return fs::is_directory(kSource / "src" / name); }

// The includes of a file that name a file of src/ other than a host header or the export table.
std::vector<std::string> forbiddenIncludes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string path = m[1];
        const std::string folder = path.substr(0, path.find('/'));
        if (folder == path || !isLogicFolder(folder)) continue;
        if (folder == "host" || path == "game/exports.h") continue;
        found.push_back(fs::relative(file, kSource).string() + ":" + std::to_string(number) + ": " + path);
    }
    return found;
}

TEST(exportsTest, TheHostSideIncludesOnlyHostHeadersAndTheExportTable) {
    std::vector<std::string> found;
    std::size_t files = 0;
    for (const char* side : {"sim", "scenario", "app", "fuzz"}) {
        if (!fs::is_directory(kSource / side)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / side)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            for (auto& f : forbiddenIncludes(entry.path())) found.push_back(std::move(f));
        }
    }
    EXPECT_GT(files, 10u); // the walk found the sources
    std::string list;
    for (const auto& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "includes past the export table:" << list;
}

} // namespace
