// The host side (the simulated host, the scenario engine, the program, the fuzz programs) reaches the
// logic only through the host interfaces, the export table and the classes it hands out; the logic
// includes by folder only, since a relative include resolves beside its file and so passes the layer
// wall, and wraps every file in its namespace.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = STARBASE_SOURCE_DIR;

bool isLogicFolder(const std::string& name) { return fs::is_directory(kSource / "src" / name); }

std::vector<fs::path> sourcesUnder(const fs::path& folder) {
    std::vector<fs::path> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) found.push_back(entry.path());
    }
    return found;
}

std::string where(const fs::path& file, int line) {
    return fs::relative(file, kSource).string() + ":" + std::to_string(line);
}

std::string listed(const std::vector<std::string>& found) {
    std::string list;
    for (const auto& f : found) list += "\n  " + f;
    return list;
}

// A quoted include that does not start at a folder of src/, or that steps through "." or "..".
bool isRelative(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos || !isLogicFolder(path.substr(0, slash))) return true;
    for (std::size_t at = 0; at <= path.size();) {
        const auto next = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, next - at);
        if (part == "." || part == "..") return true;
        at = next + 1;
    }
    return false;
}

struct Include {
    int line;
    std::string path;
};

// The quoted includes of a file, with their lines.
std::vector<Include> quotedIncludes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, include)) found.push_back({number, m[1]});
    }
    return found;
}

std::vector<std::string> relativeIncludes(const fs::path& file) {
    std::vector<std::string> found;
    for (const auto& [line, path] : quotedIncludes(file))
        if (isRelative(path)) found.push_back(where(file, line) + ": " + path);
    return found;
}

// What is wrong with the file's namespace: before "namespace starbase {" only comments, blank lines and
// preprocessor lines; the file ends with its close, and the namespace is opened and closed once.
std::optional<std::string> namespaceFault(const fs::path& file) {
    static const std::string open = "namespace starbase {", close = "} // namespace starbase";
    std::ifstream in(file);
    std::string line, last;
    int opened = 0, closed = 0, lastNumber = 0;
    bool inComment = false;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t");
        const std::string text = first == std::string::npos ? "" : line.substr(first);
        if (text.empty()) continue;
        last = line;
        lastNumber = number;
        if (line.starts_with(open)) ++opened;
        if (line == close) ++closed;
        if (opened > 0) continue;
        if (inComment) {
            inComment = text.find("*/") == std::string::npos;
            continue;
        }
        if (text.starts_with("/*")) {
            inComment = text.find("*/") == std::string::npos;
            continue;
        }
        if (!text.starts_with("//") && !text.starts_with("#")) return where(file, number) + ": code before " + open;
    }
    if (opened != 1 || closed != 1) return where(file, lastNumber) + ": " + open + " opened " + std::to_string(opened) +
                                           " and closed " + std::to_string(closed) + " times";
    if (last != close) return where(file, lastNumber) + ": code after " + close;
    return std::nullopt;
}

// The export table, and the headers of the classes it hands out (map objects, screens, the game-event
// handler), which a host includes where it calls their operations.
bool isExportHeader(const std::string& path) {
    for (const char* exported : {"game/exports.h", "core/base_object.h", "uikit/Screen.h", "game/gameapi_event_handler.h"})
        if (path == exported) return true;
    return false;
}

// The includes of a file that name a file of src/ other than a host header or an export header (or, for
// a fuzzer, the door to the corporation client, which is no part of the table).
std::vector<std::string> forbiddenIncludes(const fs::path& file, bool fuzzer) {
    std::vector<std::string> found;
    for (const auto& [line, path] : quotedIncludes(file)) {
        const std::string folder = path.substr(0, path.find('/'));
        if (folder == path || !isLogicFolder(folder)) continue;
        if (folder == "host" || isExportHeader(path)) continue;
        if (fuzzer && path == "game/corporation_door.h") continue;
        found.push_back(where(file, line) + ": " + path);
    }
    return found;
}

TEST(exportsTest, TheHostSideIncludesOnlyHostHeadersAndTheExportTable) {
    std::vector<std::string> found;
    std::size_t files = 0;
    for (const char* side : {"sim", "scenario", "app", "fuzz"}) {
        for (const auto& file : sourcesUnder(kSource / side)) {
            ++files;
            for (auto& f : forbiddenIncludes(file, side == std::string_view("fuzz"))) found.push_back(std::move(f));
        }
    }
    EXPECT_GT(files, 10u); // the walk found the sources
    EXPECT_TRUE(found.empty()) << "includes past the export table:" << listed(found);
}

TEST(exportsTest, TheLogicIncludesByFolderAndWrapsEveryFileInItsNamespace) {
    const auto files = sourcesUnder(kSource / "src");
    EXPECT_GT(files.size(), 100u);
    std::vector<std::string> relative, outside;
    for (const auto& file : files) {
        for (auto& f : relativeIncludes(file)) relative.push_back(std::move(f));
        if (auto fault = namespaceFault(file)) outside.push_back(*fault);
    }
    EXPECT_TRUE(relative.empty()) << "includes that do not name a folder of src/:" << listed(relative);
    EXPECT_TRUE(outside.empty()) << "code outside namespace starbase:" << listed(outside);
}

// The wall catches what it is for: a planted file shows each fault, a sound one none.
TEST(exportsTest, TheWallRefusesRelativeIncludesAndCodeOutsideTheNamespace) {
    const fs::path dir = fs::temp_directory_path() / ("starbase_exportsTest_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto plant = [&](const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        return file;
    };
    const std::string wrapped = "\nnamespace starbase {\nint x = 0;\n} // namespace starbase\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t relative;
        bool namespaceFault;
    };
    const Case cases[] = {
        {"sound.cpp", "// a file\n#include \"core/Game.h\"\n#include <vector>\n" + wrapped, 0, false},
        {"up.cpp", "#include \"../ui/ObjectTypes.h\"\n" + wrapped, 1, false},
        {"beside.cpp", "#include \"ObjectTypes.h\"\n#include \"core/../ui/HUD.h\"\n#include \"./x.h\"\n" + wrapped, 3, false},
        {"bare.cpp", "#include \"core/Game.h\"\nint y = 0;\n" + wrapped, 0, true},
        {"after.cpp", wrapped + "int z = 0;\n", 0, true},
        {"none.cpp", "#include \"core/Game.h\"\nint w = 0;\n", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = plant(c.name, c.text);
        EXPECT_EQ(relativeIncludes(file).size(), c.relative);
        EXPECT_EQ(namespaceFault(file).has_value(), c.namespaceFault);
    }
    fs::remove_all(dir);
}

} // namespace
