// The host interfaces hold only what the logic asks of the host: every operation has a caller in src/.
// A caller is a call of the operation's name on an object (`.name(` or `->name(`) outside src/host/.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = STARBASE_SOURCE_DIR;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string withoutComments(const std::string& text) { return std::regex_replace(text, std::regex("//[^\n]*"), ""); }

// The names called on an object anywhere in the text: `.name(` and `->name(`.
std::set<std::string> calledNames(const std::string& text) {
    std::set<std::string> names;
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t at;
        if (text[i] == '.') at = i + 1;
        else if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '>') at = i + 2;
        else continue;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && isWord(text[end])) ++end;
        std::size_t open = end;
        while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
        if (end > at && open < text.size() && text[open] == '(') names.insert(text.substr(at, end - at));
    }
    return names;
}

struct Operation {
    std::string owner, name;
};

// The pure virtual operations of the interfaces of a host header, with the class that declares each.
std::vector<Operation> operationsOf(const std::string& header) {
    static const std::regex declaration(R"(\bclass\s+(\w+)|\bvirtual\s[^;{}]*?\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?=\s*0\s*;)");
    std::vector<Operation> found;
    std::string owner;
    const std::string text = withoutComments(header);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) owner = (*it)[1];
        else found.push_back({owner, (*it)[2]});
    }
    return found;
}

TEST(hostTest, EveryOperationHasACallerInTheLogic) {
    std::vector<Operation> operations;
    std::string logic;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string text = read(entry.path());
        if (entry.path().parent_path() == kSource / "src" / "host") {
            for (auto& op : operationsOf(text)) operations.push_back(std::move(op));
        } else {
            logic += withoutComments(text);
        }
    }
    EXPECT_GT(operations.size(), 100u); // the walk found the interfaces

    const auto called = calledNames(logic);
    std::string uncalled;
    for (const auto& op : operations)
        if (!called.count(op.name)) uncalled += "\n  " + op.owner + "::" + op.name;
    EXPECT_TRUE(uncalled.empty()) << "host operations that nothing in src/ calls:" << uncalled;
}

} // namespace
