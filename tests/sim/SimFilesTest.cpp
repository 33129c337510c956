// The simulated documents storage: a folder's listing and the files it lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/Textures.h"
#include "sim/SimFiles.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class SimFilesTest : public SimTest {
protected:
    // Reads one folder whole: open, read until the optional comes back empty, close. The empty
    // optional is the end mark, so no count is needed, and an unmade folder still gives the two
    // dot entries.
    std::vector<std::string> list(const std::string& folder) {
        std::vector<std::string> out;
        sim.files.tools_openDir(file::stDocuments, folder);
        while (auto name = sim.files.tools_readDir()) out.push_back(*name);
        sim.files.tools_closeDir();
        return out;
    }
};

TEST_F(SimFilesTest, AListingGivesTheDotEntriesThenTheNamesInOrder) {
    EXPECT_EQ(list("levels/"), (std::vector<std::string>{".", ".."})); // no folder yet
    const auto folder = *sim.files.resolve(file::stDocuments, "levels");
    std::filesystem::create_directories(folder);
    // The names are made as b, a, c so that the sorted listing cannot come from creation order.
    // Each stream is a temporary that closes with its statement, so the files are written before
    // the listing.
    for (const char* name : {"b", "a", "c"}) std::ofstream(folder / name) << "x";
    EXPECT_EQ(list("levels/"), (std::vector<std::string>{".", "..", "a", "b", "c"}));
    EXPECT_FALSE(sim.files.tools_readDir()); // closed
    sim.files.tools_removeFile(file::stDocuments, "levels/b");
    EXPECT_EQ(list("levels/"), (std::vector<std::string>{".", "..", "a", "c"}));
}

TEST_F(SimFilesTest, TheStorageIsOneFolderPerHostRemovedWithIt) {
    std::filesystem::path root;
    {
        sim::SimHost other;
        root = *other.files.resolve(file::stDocuments, "levels");
        EXPECT_NE(root, *sim.files.resolve(file::stDocuments, "levels"));
        // The folder has to exist here, or the check after the scope would pass with nothing
        // removed.
        std::filesystem::create_directories(root);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

} // namespace
