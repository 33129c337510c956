/*
 * Checks the small helpers the game code shares: vectors and rectangles, number and string
 * functions, tables with their text dumps, formatting, random choices, and the mode and device
 * level queries. Most tests list inputs beside expected results and loop over them, printing a
 * row's label when it fails. The rest set fields of the simulated state, such as mode, memLevel or
 * clockSeconds, before calling the helper, or read the journal to see what was logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/log.h"
#include "core/params.h"
#include "core/settings.h"
#include "core/util.h"
#include "game/exports.h"
#include "game/init.h"
#include "host/Rect.h"
#include "host/Vec2.h"
#include "sim/Journal.h"
#include "sim/SimState.h"
#include "support/SimFixture.h"

using namespace starbase;

namespace {

class utilTest : public SimTest {};

constexpr double pi = std::numbers::pi;

TEST_F(utilTest, VectorsAndRectangles) {
    const struct {
        const char* what;
        Vec2 got;
        Vec2 want;
    } vectors[] = {
        {"Vec2(3)", Vec2(3), {3, 0}},
        {"Vec2()", Vec2(), {0, 0}},
        {"zero", Vec2::zero(), {0, 0}},
        {"+", Vec2(1, 2) + Vec2(3, 4), {4, 6}},
        {"-", Vec2(1, 2) - Vec2(3, 4), {-2, -2}},
        {"/ vector", Vec2(24, 8) / Vec2(2, 4), {12, 2}},
        {"* number", Vec2(25, 8) * 4, {100, 32}},
        {"* vector", Vec2(2, 3) * Vec2(4, 5), {8, 15}},
        {"/ number", Vec2(2, 4) / 2, {1, 2}},
    };
    for (const auto& v : vectors) EXPECT_EQ(v.got, v.want) << v.what;

    EXPECT_TRUE(Vec2(1, 2) == Vec2(1, 2));
    EXPECT_FALSE(Vec2(1, 2) == Vec2(2, 1));
    const Vec2 turned = Vec2(1, 0).rotate(pi / 2);
    // The cosine of pi / 2 is not exactly 0 in double arithmetic, so the turned vector is compared
    // with a tolerance.
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);
    EXPECT_DOUBLE_EQ(Vec2(1, 2).dot({3, 4}), 11);
    EXPECT_DOUBLE_EQ(Vec2(3, 4).length(), 5);
    EXPECT_EQ(Vec2(1.5, -2).toString(), "(1.5, -2)");
    print(Vec2(1.5, -2));
    EXPECT_TRUE(sim.journal.containsLog("Vector(x=1.5,y=-2)"));

    for (int i = 0; i < 50; ++i) {
        const Vec2 off = getRandomOffsetVec2(10, 4);
        // The arguments are full extents centred on zero: 10 by 4 gives x from -5 and y from -2,
        // with the upper ends 5 and 2 excluded.
        EXPECT_TRUE(off.x >= -5 && off.x < 5 && off.y >= -2 && off.y < 2) << off.toString();
    }

    Rect r(0, 0, 2, 2);
    // Grows the rectangle to cover both: the smaller of each minimum gives 0 and -1, the larger of
    // each maximum gives 3 and 2.
    r.fitRect({1, -1, 3, 1});
    EXPECT_EQ(r, Rect(0, -1, 3, 2));
    r.move({1, 2});
    EXPECT_EQ(r, Rect(1, 1, 4, 4));
    // The corners are given in reverse order, yet the sizes come out positive: 3 from 5 and 2, 4
    // from 5 and 1.
    const Rect inverted(5, 5, 2, 1);
    EXPECT_DOUBLE_EQ(inverted.width(), 3);
    EXPECT_DOUBLE_EQ(inverted.height(), 4);
}

TEST_F(utilTest, Numbers) {
    const struct {
        const char* what;
        double got;
        double want;
    } numbers[] = {
        {"clampCycled(370, 0, 360)", util::clampCycled(370, 0, 360), 10},
        {"clampCycled(-30, 0, 360)", util::clampCycled(-30, 0, 360), 330},
        {"clampCycled(5, 10)", util::clampCycled(5, 10), 5},
        {"clampCycled(360, 0, 360)", util::clampCycled(360, 0, 360), 0},
        {"clampCycled(-720, 0, 360)", util::clampCycled(-720, 0, 360), 0},
        {"clampCycled(25, 10, 20)", util::clampCycled(25, 10, 20), 15},
        {"clampCycled(5, 10, 20)", util::clampCycled(5, 10, 20), 15},
        {"round(2.5)", util::round(2.5), 3},
        {"round(-2.5)", util::round(-2.5), -2},
        {"round(1.2345, 2)", util::round(1.2345, 2), 1.23},
        {"round(1.49)", util::round(1.49), 1},
        {"getDistance", util::getDistance({0, 0}, {3, 4}), 5},
        {"getAngle: from b to a", util::getAngle({0, 1}, {0, 0}), pi / 2},
        {"_getAngle: from a to b", util::_getAngle({0, 1}, {0, 0}), -pi / 2},
        {"getAngleDegrees(-1, 0)", util::getAngleDegrees({-1, 0}), 180},
        {"getAngleDegrees(0, -1)", util::getAngleDegrees({0, -1}), -90},
        {"radToDeg(pi)", util::radToDeg(pi), 180},
        {"convertRange(25)", params::convertRange(25), 5},
        {"convertSpeed(10)", params::convertSpeed(10), 2},
    };
    for (const auto& n : numbers) EXPECT_NEAR(n.got, n.want, 1e-9) << n.what;

    // A cycled value stays below its upper bound, however small the negative remainder.
    const std::tuple<double, double, double> edges[] = {{-1e-15, 0, 360}, {-1e-300, 0, 360}, {10 - 1e-15, 10, 20}};
    for (auto [x, lo, hi] : edges) {
        const double cycled = util::clampCycled(x, lo, hi);
        EXPECT_LT(cycled, hi) << x;
        EXPECT_GE(cycled, lo) << x;
    }

    const struct {
        const char* what;
        bool got;
        bool want;
    } tests[] = {
        {"tresholdReached(10, 5, 10)", util::tresholdReached(10, 5, 10), false},
        {"tresholdReached(10, 5, 15)", util::tresholdReached(10, 5, 15), true},
        {"tresholdReached(10, 5, 15.1)", util::tresholdReached(10, 5, 15.1), false},
        {"reachedTreshold(12, 10, 5)", util::reachedTreshold(12, 10, 5), true},
        {"reachedTresholdBefore(10, 10, 5)", util::reachedTresholdBefore(10, 10, 5), true},
        {"reachedTresholdBefore(5, 10, 5)", util::reachedTresholdBefore(5, 10, 5), false},
        {"endsWith(abc, \"\")", util::endsWith("abc", ""), true},
        {"startsWith(abc, \"\")", util::startsWith("abc", ""), true},
        {"endsWith(abc, bc)", util::endsWith("abc", "bc"), true},
        {"endsWith(c, abc)", util::endsWith("c", "abc"), false},
        {"startsWith(abc, abd)", util::startsWith("abc", "abd"), false},
        {"contains(list)", util::contains(std::vector<int>{1, 2}, 2), true},
        {"contains(map) looks at values", util::contains(std::map<std::string, int>{{"a", 1}}, 1), true},
        {"empty", util::empty(std::vector<int>{}), true},
    };
    for (const auto& t : tests) EXPECT_EQ(t.got, t.want) << t.what;
}

TEST_F(utilTest, TablesAndDumps) {
    using util::Table;
    using util::Value;
    auto empty = Table::make();
    auto nested = Table::make();
    // Emptiness is judged through the nesting: a table that holds just an empty table still counts
    // as empty, but the number in mixed is enough to make it not so.
    nested->set("inner", Table::make());
    auto mixed = Table::make();
    mixed->set("inner", Table::make());
    mixed->set("n", 1);
    EXPECT_TRUE(util::emptyOrContainsOnlyEmptyTables(*empty));
    EXPECT_TRUE(util::emptyOrContainsOnlyEmptyTables(*nested));
    EXPECT_FALSE(util::emptyOrContainsOnlyEmptyTables(*mixed));
    EXPECT_EQ(util::length(mixed->entries), 2u);

    auto t = Table::make();
    t->set("name", "x");
    t->push("y");
    auto sub = Table::make();
    sub->set("level", 3);
    t->set("sub", sub);
    // Entries appear in the order they were added. A pushed value is printed without a key, a
    // nested table has its key in brackets and its content indented, and the number 3 is quoted
    // inside a table although a bare 2.5 is not.
    EXPECT_EQ(util::toString(t), "name = \"x\"\n"
                                 "\"y\"\n"
                                 "[\"sub\"] = {\n"
                                 "  level = \"3\"\n"
                                 "}\n");
    EXPECT_EQ(util::toString(Value()), "nil");
    EXPECT_EQ(util::toString("text"), "text");
    EXPECT_EQ(util::toString(2.5), "2.5");

    // a table that holds itself is dumped once more as a child, then named only
    t->set("self", t);
    const std::string dump = util::toString(t);
    std::size_t opened = 0;
    // Each search resumes one character after the last match, so the loop counts every opening of
    // self in the dump.
    for (std::size_t at = dump.find("[\"self\"] = {"); at != std::string::npos; at = dump.find("[\"self\"] = {", at + 1))
        ++opened;
    EXPECT_EQ(opened, 1u) << dump;
    t->entries.clear(); // let the cycle go
}

TEST_F(utilTest, FormatNeverReadsPastItsArguments) {
    const struct {
        const char* fmt;
        std::vector<util::Value> args;
        const char* want;
    } cases[] = {
        {"%d and %s", {3.7, "x"}, "3 and x"},
        {"%x", {4096}, "1000"},
        {"%5.2f|%-3d|", {3.14159, 7}, " 3.14|7  |"},
        {"100%%", {}, "100%"},
        {"%s %d", {"only"}, "only nil"},
        {"%d", {"text"}, "text"},
        {"tail %", {}, "tail %"},
    };
    for (const auto& c : cases) EXPECT_EQ(util::format(c.fmt, c.args), c.want) << c.fmt;
}

TEST_F(utilTest, RandomChoices) {
    std::vector<int> none;
    // An empty list yields an empty result rather than an error, so callers must check before they
    // dereference.
    EXPECT_FALSE(util::randomElement(none));
    EXPECT_FALSE(util::popRandomElement(none));
    std::vector<int> list{1, 2, 3};
    const auto picked = util::popRandomElement(list);
    ASSERT_TRUE(picked);
    EXPECT_EQ(list.size(), 2u);
    // The three values are distinct, so the absence of the picked one proves that it was removed
    // and not just copied.
    EXPECT_FALSE(util::contains(list, *picked));
    EXPECT_TRUE(util::contains(list, *util::randomElement(list)));
}

TEST_F(utilTest, DebugErrorRaisesOnlyInADebugTest) {
    util::debug_error("soft");
    // Only the end of the line is compared, which leaves room for a prefix before the message.
    EXPECT_TRUE(util::endsWith(sim.journal.logLines().back(), "soft"));
    sim.state.debugTest = true;
    EXPECT_THROW(util::debug_error("hard"), ScriptError);
}

TEST_F(utilTest, ModesAndDeviceLevels) {
    const struct {
        DoruVizu::Mode mode;
        bool battle;
    } modes[] = {{DoruVizu::modeOwn, false}, {DoruVizu::modeAttack, true}, {DoruVizu::modeReplay, true},
                 {DoruVizu::modeDeveloper, false}};
    // The two queries must be exact opposites in every mode; a replay counts as battle and the
    // developer mode as building.
    for (const auto& m : modes) {
        sim.state.mode = m.mode;
        EXPECT_EQ(settings::isBattleMode(), m.battle) << m.mode;
        EXPECT_EQ(settings::buildingMode(), !m.battle) << m.mode;
    }

    // both read the memory level, never the performance level
    const struct {
        PerfLevel::Level mem, perf;
        bool low, high;
    } levels[] = {
        {PerfLevel::med, PerfLevel::high, false, false},
        {PerfLevel::high, PerfLevel::low, false, true},
        {PerfLevel::low, PerfLevel::high, true, false},
    };
    for (const auto& l : levels) {
        sim.state.memLevel = l.mem;
        sim.state.perfLevel = l.perf;
        EXPECT_EQ(init::isPerfLow(), l.low) << l.mem << "/" << l.perf;
        EXPECT_EQ(init::isPerfHigh(), l.high) << l.mem << "/" << l.perf;
    }
}

TEST_F(utilTest, InitSeedsFromTheWallClockSeconds) {
    sim.state.clockSeconds = 1234.9;
    init::run();
    // The fraction of 1234.9 is cut off, not rounded, so the seed is 1234. Equal first draws show
    // this only while nothing else has drawn from the game's generator since init::run seeded it.
    std::mt19937 expected(1234);
    EXPECT_EQ(sim.game().random()(), expected());
}

} // namespace
