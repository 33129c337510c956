#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimPlist.h"
#include "support/TempDir.h"

namespace {

using SimPlistTest = TempDirTest;

TEST_F(SimPlistTest, DictionaryRoundTripsThroughAFile) {
    auto root = sim::SimPlistElem::makeDict();
    root->addInt("count", 42);
    root->addInt("debt", -17);
    root->addInt("far", 1LL << 40);
    root->addInt("farBack", -(1LL << 40));
    root->addBool("yes", true);
    root->addBool("no", false);
    root->addString("name", "Star <Base> & co");
    root->addString("empty", "");
    auto inner = root->addDict("inner");
    inner->addInt("level", 3);
    inner->addDict("deeper")->addString("key", "value");
    auto list = root->addArray("list");
    list->appendInt(7);
    list->appendInt(-2);
    list->appendString("s");
    list->appendDict()->addInt("x", -1);

    const std::string file = (dir / "scene.plist").string();
    ASSERT_TRUE(root->saveFile(file));
    auto back = sim::SimPlistElem::loadFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getNumElems(), 10);
    EXPECT_EQ(back->child("count")->getInt(), 42);
    EXPECT_EQ(back->child("debt")->getInt(), -17);
    EXPECT_EQ(back->child("far")->getInt(), 1LL << 40);
    EXPECT_EQ(back->child("farBack")->getInt(), -(1LL << 40));
    EXPECT_TRUE(back->child("yes")->getBool());
    EXPECT_TRUE(back->child("no")->isValid());
    EXPECT_FALSE(back->child("no")->getBool());
    EXPECT_EQ(back->child("name")->getString(), "Star <Base> & co");
    EXPECT_TRUE(back->child("empty")->isValid());
    EXPECT_EQ(back->child("inner")->child("level")->getInt(), 3);
    EXPECT_EQ(back->child("inner")->child("deeper")->child("key")->getString(), "value");

    auto items = back->child("list");
    ASSERT_EQ(items->getNumElems(), 4);
    EXPECT_EQ(items->plist_getElemByIndex(0)->getInt(), 7);
    EXPECT_EQ(items->plist_getElemByIndex(1)->getInt(), -2);
    EXPECT_EQ(items->plist_getElemByIndex(2)->getString(), "s");
    EXPECT_EQ(items->plist_getElemByIndex(3)->getElem("x")->getInt(), -1);
    EXPECT_FALSE(items->plist_getElemByIndex(4)->isValid());
    EXPECT_FALSE(items->plist_getElemByIndex(-1)->isValid());
}

TEST_F(SimPlistTest, InvalidNodesReadEmptyAndHaveInvalidChildren) {
    auto root = sim::SimPlistElem::makeDict();
    root->addInt("n", 5);
    for (const auto& node : {root->child("missing"), root->child("missing")->child("deeper"),
                             root->child("n")->child("inside"), root->elemAt(0)}) {
        EXPECT_FALSE(node->isValid());
        EXPECT_EQ(node->getInt(), 0);
        EXPECT_FALSE(node->getBool());
        EXPECT_EQ(node->getString(), "");
        EXPECT_EQ(node->getNumElems(), 0);
        EXPECT_FALSE(node->child("any")->isValid());
        EXPECT_FALSE(node->plist_getElemByIndex(0)->isValid());
        node->addInt("ignored", 1); // writing through an invalid node changes nothing
    }
    EXPECT_EQ(root->getNumElems(), 1);
    EXPECT_EQ(root->child("n")->getString(), "") << "a number is not a text";
}

// The binary form of the given objects, each written out whole (marker, counts, references of
// `refSize` bytes); the first is the top.
std::string binaryOf(const std::vector<std::string>& objects, int refSize = 1) {
    const auto put = [](std::string& out, std::uint64_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    const std::size_t table = out.size();
    for (auto o : offsets) put(out, o, 4);
    out += std::string(6, '\0') + '\x04' + static_cast<char>(refSize);
    put(out, objects.size(), 8);
    put(out, 0, 8);
    put(out, table, 8);
    return out;
}

// A text ends at a NUL byte, in every form of the file; the library's own getter aborts on one.
TEST_F(SimPlistTest, TextsEndAtANulByte) {
    using namespace std::string_view_literals;
    const struct {
        const char* form;
        std::string data;
    } cases[] = {
        {"xml", std::string("<plist><dict><key>k</key><string>a\0bc</string></dict></plist>"sv)},
        {"binary", binaryOf({"\xd1\x01\x02", "\x51k", std::string("\x53" "a\0b"sv)})},
        {"utf16", binaryOf({"\xd1\x01\x02", "\x51k", std::string("\x63\0a\0\0\0b"sv)})},
        // the key held twice makes the reader copy the dictionary, which must keep the text whole
        {"utf16 twice", binaryOf({"\xd2\x01\x01\x02\x02", "\x51k", std::string("\x63\0a\0\0\0b"sv)})},
    };
    for (const auto& c : cases) {
        const std::string file = (dir / (std::string("nul.") + c.form)).string();
        std::ofstream(file, std::ios::binary) << c.data;
        auto root = sim::SimPlistElem::loadFile(file);
        ASSERT_TRUE(root) << c.form;
        EXPECT_EQ(root->child("k")->getString(), "a") << c.form;
        auto back = sim::SimPlistElem::fromXml(root->toXml());
        ASSERT_TRUE(back) << c.form;
        EXPECT_EQ(back->child("k")->getString(), "a") << c.form;
    }
}

// A real read as an integer keeps to the integer range; one that is not a number reads as 0.
TEST_F(SimPlistTest, RealsReadAsIntegersStayInRange) {
    const long long most = std::numeric_limits<long long>::max(), least = std::numeric_limits<long long>::min();
    const struct {
        const char* text;
        long long expected;
    } cases[] = {
        {"2.75", 2},        {"-2.75", -2},       {"1e300", most}, {"-1e300", least}, {"9223372036854775808", most},
        {"-9223372036854775808", least}, {"9.2233720368547748e18", 9223372036854774784LL}, {"nan", 0},
    };
    for (const auto& c : cases) {
        auto root = sim::SimPlistElem::fromXml(std::string("<plist><dict><key>r</key><real>") + c.text +
                                               "</real></dict></plist>");
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(root->child("r")->getInt(), c.expected) << c.text;
    }
}

// Nested arrays or dictionaries, `depth` deep, as XML.
std::string nestedXml(int depth, bool dicts = false) {
    std::string xml = "<plist>";
    for (int i = 1; i < depth; ++i) xml += dicts ? "<dict><key>k</key>" : "<array>";
    xml += dicts ? "<dict/>" : "<array/>";
    for (int i = 1; i < depth; ++i) xml += dicts ? "</dict>" : "</array>";
    return xml + "</plist>";
}

// A chain of arrays, each holding the next.
std::string nestedBinary(int depth) {
    std::vector<std::string> arrays;
    for (int i = 1; i < depth; ++i)
        arrays.push_back({'\xa1', '\0', static_cast<char>(i >> 16), static_cast<char>(i >> 8), static_cast<char>(i)});
    arrays.push_back("\xa0");
    return binaryOf(arrays, 4);
}

// The library walks a tree recursively to parse the binary form, to free a tree and to write one:
// a tree nested deeper than any saved scene or reply is refused before it can overflow the stack.
TEST_F(SimPlistTest, DeepTreesAreRefused) {
    const struct {
        const char* what;
        std::string data;
        bool read;
    } cases[] = {
        {"xml at the limit", nestedXml(256), true},
        {"xml past the limit", nestedXml(257), false},
        {"xml far past it", nestedXml(200'000), false},
        {"xml dictionaries at the limit", nestedXml(256, true), true},
        {"xml dictionaries far past it", nestedXml(200'000, true), false},
        {"binary at the limit", nestedBinary(256), true},
        {"binary past the limit", nestedBinary(257), false},
        {"binary far past it", nestedBinary(200'000), false},
        // the top holds two arrays that share a deep one: its depth counts below each
        {"binary shared", binaryOf({"\xa2\x01\x02", "\xa1\x02", "\xa1\x03", "\xa0"}), true},
        {"binary with a loop", binaryOf({"\xa1\x01", std::string("\xa1\0", 2)}), false},
        {"binary naming no object", binaryOf({"\xa1\x05"}), false},
    };
    for (const auto& c : cases) {
        auto root = sim::SimPlistElem::fromXml(c.data);
        EXPECT_EQ(root != nullptr, c.read) << c.what;
        if (root) {
            EXPECT_TRUE(sim::SimPlistElem::fromXml(root->toXml())) << c.what;
        }
    }
}

// Either form reads a key held twice as the XML parser does: its first place, its last value.
TEST_F(SimPlistTest, AKeyHeldTwiceReadsAlikeInEitherForm) {
    using namespace std::string_view_literals;
    const std::string_view xml = "<plist><array><dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
                                 "<key>a</key><integer>3</integer></dict></array></plist>"sv;
    // the same: an array of a dictionary whose keys name objects 2, 3, 2 and values 4, 5, 6
    const std::string binary =
        binaryOf({"\xa1\x01", "\xd3\x02\x03\x02\x04\x05\x06", "\x51" "a", "\x51" "b", "\x10\x01", "\x10\x02", "\x10\x03"});
    for (const std::string& data : {std::string(xml), binary}) {
        auto root = sim::SimPlistElem::fromXml(data);
        ASSERT_TRUE(root) << data;
        auto dict = root->elemAt(0);
        ASSERT_TRUE(dict) << data;
        EXPECT_EQ(dict->keys(), (std::vector<std::string>{"a", "b"})) << data;
        EXPECT_EQ(dict->child("a")->getInt(), 3) << data;
        EXPECT_EQ(dict->child("b")->getInt(), 2) << data;
    }
}

// The binary parser makes a broken key of anything but a text without a NUL byte, and aborts on
// reading it; such a file is refused.
TEST_F(SimPlistTest, BinaryKeysAreTextsWithoutANulByte) {
    using namespace std::string_view_literals;
    const struct {
        const char* what;
        std::string key;
        bool read;
    } cases[] = {
        {"ascii", "\x52ky", true},
        {"utf16", std::string("\x62\0k\0y"sv), true},
        {"a number", "\x10\x07", false},
        {"ascii with a NUL", std::string("\x53k\0y"sv), false},
        {"utf16 with a NUL", std::string("\x62\0k\0\0"sv), false},
    };
    for (const auto& c : cases) {
        auto root = sim::SimPlistElem::fromXml(binaryOf({"\xd1\x01\x02", c.key, "\x10\x01"}));
        ASSERT_EQ(root != nullptr, c.read) << c.what;
        if (root) {
            EXPECT_EQ(root->keys(), std::vector<std::string>{"ky"}) << c.what;
            EXPECT_EQ(root->child("ky")->getInt(), 1) << c.what;
        }
    }
}

TEST_F(SimPlistTest, UnreadableFilesGiveNone) {
    EXPECT_EQ(sim::SimPlistElem::loadFile((dir / "absent.plist").string()), nullptr);
    std::ofstream((dir / "junk.plist").string()) << "not a property list";
    EXPECT_EQ(sim::SimPlistElem::loadFile((dir / "junk.plist").string()), nullptr);
}

} // namespace
