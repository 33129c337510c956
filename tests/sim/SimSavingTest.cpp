// The saved scene as the simulated host reads it: outside input, every field checked with one line
// naming the entry and the field, sizes and counts capped before anything is made of it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/objects.h"
#include "sim/SimGameState.h"
#include "sim/SimPlist.h"
#include "sim/SimSaving.h"
#include "support/SimFixture.h"

namespace {

using Entry = std::function<void(sim::SimPlistElem&)>;

// A scene of one entry "1" filled by the test, or of the entries given under their keys.
std::string scene(const Entry& fill) {
    // The entry's dictionary is made on the way, so fill sees an empty one and decides which
    // fields exist at all.
    auto root = sim::SimPlistElem::makeDict();
    fill(*root->dict("objects")->dict("1"));
    return root->toXml();
}

// The returned function keeps the pointer, not a copy of the text, so type has to outlive it; the
// callers pass string literals.
Entry building(const char* type, int x, int y) {
    return [type, x, y](sim::SimPlistElem& e) {
        e.addString("type", type);
        e.addInt("x", x);
        e.addInt("y", y);
        e.addInt("level", 1);
    };
}

// A scene of the entries in order, "1" on.
std::string entries(const std::vector<Entry>& fills) {
    auto root = sim::SimPlistElem::makeDict();
    auto objects = root->dict("objects");
    // Index 0 becomes key "1", because the reader expects entries numbered from 1 without gaps.
    for (std::size_t i = 0; i < fills.size(); ++i) fills[i](*objects->dict(std::to_string(i + 1)));
    return root->toXml();
}

// Level 3 differs from the 1 that an entry without a level gets, so a test can tell a level that
// was read from a default.
Entry wall(int x, int y) {
    return [x, y](sim::SimPlistElem& e) {
        e.addString("type", "wall");
        e.addInt("x", x);
        e.addInt("y", y);
        e.addInt("level", 3);
    };
}

// Reads the bytes for a map of 44 x 44 cells and gives the message of the SceneError, or an empty
// text when the scene is accepted. Another kind of exception is not caught and fails the test.
std::string errorOf(const std::string& bytes) {
    try {
        sim::readScene(bytes, 44, 44);
    } catch (const sim::SceneError& e) {
        return e.what();
    }
    return "";
}

TEST(SimSavingTest, ASceneReadsItsObjectsInOrder) {
    auto root = sim::SimPlistElem::makeDict();
    auto objects = root->dict("objects");
    // Entry 2 is put in before entry 1: the result has to follow the numbers, not the order of
    // insertion.
    wall(10, 12)(*objects->dict("2"));
    auto debris = objects->dict("1");
    debris->addString("type", "ship3");
    debris->addInt("x", 4);
    debris->addInt("y", 6);
    debris->addBool("animationPlayed", true);
    debris->addInt("objectSpriteId", 99); // the logic checks it against its list
    const auto read = sim::readScene(root->toXml(), 44, 44);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].type, "ship3");
    EXPECT_EQ(read[0].cell, Vec2(4, 6));
    EXPECT_EQ(read[0].level, 1) << "debris have no level";
    EXPECT_EQ(read[1].type, "wall");
    EXPECT_EQ(read[1].level, 3);
    // Each object read keeps its dictionary, so fields the reader does not turn into members can
    // still be fetched from it.
    EXPECT_EQ(read[1].entry->child("x")->getInt(), 10);
}

// Runs a table of broken scenes through errorOf. Most cases start from a sound wall and spoil one
// field, so the message can only come from that field.
TEST(SimSavingTest, EveryFieldIsCheckedWithOneLine) {
    // The base runs first and the change second, so a field the change sets again replaces the
    // sound value.
    auto with = [](Entry base, Entry change) {
        return scene([base, change](sim::SimPlistElem& e) {
            base(e);
            change(e);
        });
    };
    // Longer than the 64 characters a message quotes, so the expected text ends in dots after the
    // 64th.
    const std::string longType(100, 'a');
    // The footprint cases follow from position plus size. A headquarters at x 37 covers 8 cells
    // and would need column 44, while the last is 43. Walls at (2, 2) and (3, 3) cover 2 x 2 cells
    // each and share just (3, 3). A headquarters at (10, 10) reaches to (17, 17), so a wall at
    // (16, 17) meets it there first.
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"no property list", "scene", "not a property-list dictionary"},
        {"a list", "<plist><array/></plist>", "not a property-list dictionary"},
        {"no objects", sim::SimPlistElem::makeDict()->toXml(), "holds no dictionary 'objects'"},
        {"a gap", [] {
             // Two entries under the keys 1 and 3: the reader looks for 2 next and reports the
             // number it misses, not the one it did not expect.
             auto root = sim::SimPlistElem::makeDict();
             auto objects = root->dict("objects");
             wall(2, 2)(*objects->dict("1"));
             wall(4, 2)(*objects->dict("3"));
             return root->toXml();
         }(),
         "'objects' holds no dictionary '2': entries are numbered from 1 on"},
        {"a key that is no number", [] {
             // The dictionary is not empty, but its key is not a number, so the search for entry 1
             // fails.
             auto root = sim::SimPlistElem::makeDict();
             wall(2, 2)(*root->dict("objects")->dict("first"));
             return root->toXml();
         }(),
         "'objects' holds no dictionary '1'"},
        {"no type", scene([](sim::SimPlistElem& e) { e.addInt("x", 1); }), "entry 1: field 'type' is missing"},
        {"a type that is no text", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addInt("type", 7); }),
         "entry 1: field 'type' must be a text"},
        {"a unit", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addString("type", "space_marine"); }),
         "entry 1: field 'type' names no building, debris or decoration: 'space_marine'"},
        {"a long type", with(wall(2, 2), [&](sim::SimPlistElem& e) { e.addString("type", longType); }),
         "'" + std::string(64, 'a') + "...'"},
        {"a type with a newline", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addString("type", "wa\nll"); }),
         "names no building, debris or decoration: 'wa\\nll'"},
        {"a cell off the map", scene(wall(44, 2)), "entry 1: field 'x' must lie between 0 and 43"},
        {"a cell before the map", scene(wall(2, -2)), "entry 1: field 'y' must lie between 0 and 43"},
        {"a fraction", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addReal("x", 2.5); }),
         "entry 1: field 'x' must be a whole number"},
        {"a building without level", scene([](sim::SimPlistElem& e) {
             // The same fields would do for debris; only a type that has levels makes the missing
             // one an error.
             e.addString("type", "academy");
             e.addInt("x", 2);
             e.addInt("y", 2);
         }),
         "entry 1: field 'level' is missing"},
        {"a level past the tables", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addInt("level", 1LL << 40); }),
         "entry 1: field 'level' must lie between 0 and 100"},
        {"a fall flag that is no flag", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addInt("animationPlayed", 1); }),
         "entry 1: field 'animationPlayed' must be true or false"},
        {"a picture number past an int", with(wall(2, 2), [](sim::SimPlistElem& e) { e.addInt("objectDecalId", 1LL << 33); }),
         "entry 1: field 'objectDecalId' must lie between"},
        {"a file too large", std::string(sim::kMaxSceneFileBytes + 1, ' '), "a scene file holds at most 4194304 bytes"},
        {"a footprint off the map", scene(building("headquarters", 37, 2)),
         "entry 1: 'headquarters' at (37, 2) covers 8 x 8 cells, which reach off the map"},
        {"a footprint off the map's foot", scene(wall(10, 43)),
         "entry 1: 'wall' at (10, 43) covers 2 x 2 cells, which reach off the map"},
        {"two walls on one cell", entries({wall(2, 2), wall(6, 6), wall(3, 3)}),
         "entry 3: 'wall' at (3, 3) overlaps entry 1 at (3, 3)"},
        {"a wall under the headquarters", entries({building("headquarters", 10, 10), wall(16, 17)}),
         "entry 2: 'wall' at (16, 17) overlaps entry 1 at (16, 17)"},
        {"debris on a tower", entries({building("gattling_tower", 20, 20), building("ship3", 15, 15)}),
         "entry 2: 'ship3' at (15, 15) overlaps entry 1 at (20, 20)"},
        {"too many objects", [] {
             auto root = sim::SimPlistElem::makeDict();
             auto objects = root->dict("objects");
             // 10001 is one past the limit. The entries are plain numbers, not dictionaries, yet
             // the expected message is about the count, so the count has to be checked before the
             // first entry is opened.
             for (int i = 1; i <= 10001; ++i) objects->addInt(std::to_string(i), 0);
             return root->toXml();
         }(),
         "'objects' holds more than 10000 entries"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.bytes);
        // Looks for the expected text anywhere in the message, so a case may name only the part
        // that matters to it. An accepted scene gives an empty message and fails here.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // A message is one line even when the file's own text holds a newline: the type with one
        // is quoted with a backslash and an n in its place.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    // what a debris entry does not read is not checked
    EXPECT_EQ(errorOf(scene([](sim::SimPlistElem& e) {
                  e.addString("type", "titan_wagon");
                  e.addInt("x", 2);
                  e.addInt("y", 2);
                  e.addString("level", "none");
              })),
              "");
}

// Gives the test below the simulated host; the reader's tests above are plain ones that work on
// bytes alone.
class SimSavingFootprintTest : public SimTest {};

// The reader measures a footprint by the host's table: the sizes the logic gives its objects.
TEST_F(SimSavingFootprintTest, TheHostsFootprintsAreTheSizesOfTheLogicsObjects) {
    const auto& tables = sim::SimTables::get();
    // Counts the names of all three lists: garbage and decorations here, the buildings one by one
    // in the loop. The total is compared with the footprint table at the end, so a footprint for a
    // name outside the lists is noticed too.
    std::size_t types = tables.garbage.size() + tables.decorations.size();
    for (const auto& b : tables.buildings) {
        EXPECT_EQ(tables.footprint(b.name), objects::getObjSizeByType(b.name)) << b.name;
        ++types;
    }
    for (const auto& names : {tables.garbage, tables.decorations})
        for (const auto& name : names) EXPECT_EQ(tables.footprint(name), objects::getObjSizeByType(name)) << name;
    EXPECT_EQ(tables.footprints.size(), types);
}

} // namespace
