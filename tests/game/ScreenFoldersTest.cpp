// Where a screen lives: the screen "scripts/ui/X" is the class X, declared in src/ui/<folder>/X.h of one
// domain folder; an identifier with a folder of its own ("scripts/ui/corporation/X") in that folder. The
// toolkit's own screens are src/uikit/X.h. The registry is walked as the host fills it; a table of wrong
// places shows what the walk refuses.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/SimFixture.h"
#include "uikit/Screen.h"

namespace {

namespace fs = std::filesystem;

// The path comes from the build as a macro. The tests read the headers from disk when they run, so
// the source tree has to be there then.
const fs::path kSource = STARBASE_SOURCE_DIR;

// Header paths below src/ ("ui/shop/PopupShop.h") to their text.
using Headers = std::map<std::string, std::string>;

// Reads the whole text of each header below the two folders. The keys are relative to src/ and use
// forward slashes on every platform, which the place check relies on when it splits them.
Headers screenHeaders() {
    Headers found;
    for (const char* folder : {"ui", "uikit"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / "src" / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            found[fs::relative(entry.path(), kSource / "src").generic_string()] = text.str();
        }
    }
    return found;
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free and not
    // with delete. The text is copied into the returned string before that happens.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : type.name();
}

// The header declares the class and gives it the id (as a text or as its entry of ScreenIds).
bool declares(const std::string& text, const std::string& name, const std::string& id) {
    // The class must start a line and reach an opening brace without a semicolon between, which
    // rules out a forward declaration. The word boundary keeps PopupSample from matching
    // PopupSampleList. The id is searched with its quotes, so a longer id does not match. The name
    // goes into the pattern as it is and has to be a plain identifier.
    return std::regex_search(text, std::regex("(^|\\n)class " + name + "\\b[^;]*\\{")) &&
           (text.find('"' + id + '"') != std::string::npos || text.find("ScreenIds::" + name + ";") != std::string::npos);
}

// What is wrong with where the screen `id`, made as `className`, lives among `headers`; empty when
// nothing is.
std::string placeFault(const std::string& id, const std::string& className, const Headers& headers) {
    const std::string prefix = "scripts/ui/";
    if (id.rfind(prefix, 0) != 0) return id + " does not begin with " + prefix;
    const std::string rest = id.substr(prefix.size());
    // Split at the last slash: "corporation/PopupWarEnded" gives the folder "corporation" and the
    // name "PopupWarEnded". Without a slash the folder stays empty, which the place rule below
    // reads as any one domain folder.
    const auto slash = rest.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : rest.substr(0, slash);
    const std::string name = rest.substr(slash == std::string::npos ? 0 : slash + 1);
    const auto colons = className.rfind("::");
    // Drops the namespace, so "starbase::PopupSample" is compared as "PopupSample".
    const std::string made = colons == std::string::npos ? className : className.substr(colons + 2);
    if (made != name) return id + " is made as the class " + className + ", not " + name;

    std::vector<std::string> places;
    for (const auto& [path, text] : headers) {
        const fs::path p(path);
        // File name and declaration must both fit. A class declared inside another screen's header
        // is therefore not found.
        if (p.filename() != name + ".h" || !declares(text, name, id)) continue;
        places.push_back(path);
    }
    if (places.empty()) return id + ": no header " + name + ".h declares the class " + name;
    std::string list;
    for (const auto& place : places) list += " src/" + place;
    // One right place is enough, even when other headers match too.
    for (const auto& place : places) {
        const fs::path p(place);
        const auto parent = p.parent_path().generic_string();
        // For an id without a folder, "uikit" or exactly one level below "ui/" is right: "ui/shop"
        // passes, "ui/shop/old" has a further slash after position 3, and plain "ui" lacks the
        // first one. An id with a folder accepts that folder alone.
        if (folder.empty() ? (parent == "uikit" || (parent.rfind("ui/", 0) == 0 &&
                                                       parent.find('/', 3) == std::string::npos))
                           : parent == "ui/" + folder)
            return "";
    }
    return id + " belongs in " + (folder.empty() ? "src/ui/<folder>/" : "src/ui/" + folder + "/") + name +
           ".h, found at" + list;
}

class ScreenFoldersTest : public SimTest {};

TEST_F(ScreenFoldersTest, EveryRegisteredScreenIsItsClassInTheHeaderOfItsNameInOneFolder) {
    auto& registry = sim.game().state<ScreenRegistry>();
    const auto headers = screenHeaders();
    const auto ids = registry.ids();
    // An empty or barely filled registry would let the loop pass without checking much.
    ASSERT_GT(ids.size(), 80u);
    for (const auto& id : ids) {
        auto screen = registry.create(id);
        ASSERT_TRUE(screen) << id;
        // Through this reference typeid gives the class that was really created, not the base
        // class Screen.
        const Screen& made = *screen;
        EXPECT_EQ(placeFault(id, demangled(typeid(made)), headers), "");
    }
}

TEST_F(ScreenFoldersTest, NothingLiesDirectlyInTheScreensFolder) {
    // Looks at the direct entries alone: any file there fails, while files inside the domain
    // folders are not visited.
    for (const auto& entry : fs::directory_iterator(kSource / "src" / "ui"))
        EXPECT_TRUE(entry.is_directory()) << entry.path().filename();
}

TEST(ScreenPlaceFault, RefusesAScreenOutOfItsPlace) {
    // Builds the least header text that counts as a declaration: the class line with its brace and
    // the quoted id.
    const auto screen = [](const std::string& name, const std::string& id) {
        return "class " + name + " : public Popup {\n    static constexpr const char* id = \"" + id + "\";\n};\n";
    };
    const std::string popup = screen("PopupSample", "scripts/ui/PopupSample");
    const std::string war = screen("PopupWarEnded", "scripts/ui/corporation/PopupWarEnded");
    struct Case {
        const char* what;
        std::string id;
        std::string className;
        Headers headers;
        bool fault;
    } cases[] = {
        {"in a domain folder", "scripts/ui/PopupSample", "starbase::PopupSample", {{"ui/shop/PopupSample.h", popup}}, false},
        {"directly in src/ui/", "scripts/ui/PopupSample", "starbase::PopupSample", {{"ui/PopupSample.h", popup}}, true},
        {"a folder too deep", "scripts/ui/PopupSample", "starbase::PopupSample", {{"ui/shop/old/PopupSample.h", popup}}, true},
        {"the folder its id names", "scripts/ui/corporation/PopupWarEnded", "starbase::PopupWarEnded",
         {{"ui/corporation/PopupWarEnded.h", war}}, false},
        {"another folder than its id names", "scripts/ui/corporation/PopupWarEnded", "starbase::PopupWarEnded",
         {{"ui/battle/PopupWarEnded.h", war}}, true},
        {"inside another screen's header", "scripts/ui/PopupHelpTopic", "starbase::PopupHelpTopic",
         {{"ui/player/PopupHelpTopics.h", screen("PopupHelpTopic", "scripts/ui/PopupHelpTopic")}}, true},
        {"made as another class", "scripts/ui/PopupSample", "starbase::PopupSampleList", {{"ui/shop/PopupSample.h", popup}},
         true},
        {"a header of another screen of that name", "scripts/ui/PopupWarStarted", "starbase::PopupWarStarted",
         {{"ui/corporation/PopupWarStarted.h", screen("PopupWarStarted", "scripts/ui/corporation/PopupWarStarted")}}, true},
        {"a header that only names the class", "scripts/ui/PopupSample", "starbase::PopupSample",
         {{"ui/shop/PopupSample.h", "class PopupSample;\n"}}, true},
        {"a toolkit screen", "scripts/ui/PopupBackground", "starbase::PopupBackground",
         {{"uikit/PopupBackground.h", screen("PopupBackground", "scripts/ui/PopupBackground")}}, false},
    };
    for (const auto& c : cases) {
        // An empty answer means no fault, so the answer is turned into a yes or no. The wording of
        // the message is not checked.
        EXPECT_EQ(!placeFault(c.id, c.className, c.headers).empty(), c.fault) << c.what;
    }
}

} // namespace
