/*
 * Replays saved fuzz inputs as ordinary tests and keeps the readers and their corpus directories
 * matched in both directions. A reader's name is also the name of its directory, so the first test
 * goes from each reader to its files and the second from each directory back to a reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzReader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(STARBASE_SOURCE_DIR) / "fuzz/corpus";

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes each run replay in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

// Each input that once failed goes through its reader's fuzz entry again, as the fuzzer ran it.
TEST(FuzzReaderTest, EveryReaderReplaysItsCorpus) {
    ASSERT_FALSE(fuzz::readers().empty());
    for (const auto& reader : fuzz::readers()) {
        const fs::path dir = kCorpus / reader.name;
        ASSERT_TRUE(fs::is_directory(dir)) << "a reader without a corpus: " << dir;
        const auto files = filesIn(dir);
        EXPECT_FALSE(files.empty()) << dir;
        for (const auto& file : files) {
            // The flush matters: the name must be out before the entry runs, since a crash would
            // lose buffered text.
            std::cout << "replaying " << reader.name << "/" << file.filename().string() << std::endl; // names a crash
            std::ifstream in(file, std::ios::binary);
            const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            try {
                reader.entry(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            } catch (const std::exception& e) {
                // An exception fails the test, but the remaining files are still replayed.
                ADD_FAILURE() << reader.name << "/" << file.filename().string() << ": " << e.what();
            }
        }
    }
}

TEST(FuzzReaderTest, EveryCorpusBelongsToAReader) {
    // Plain files count too, so a stray one directly under the corpus fails.
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(fuzz::readers().begin(), fuzz::readers().end(),
                                [&](const fuzz::Reader& r) { return name == r.name; }))
            << "no reader for " << entry.path();
    }
}

} // namespace
