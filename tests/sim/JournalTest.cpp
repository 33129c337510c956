/*
 * Checks the simulated host's record of calls: how typed arguments become one line of text, what
 * is still kept while recording is off, and how a limit drops old lines without upsetting marks.
 * The tests write lines and read them back through lines(), count() and since(). A mark is taken
 * before the lines of interest and handed back later, so that what came earlier is left out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Journal.h"
#include "sim/SimRequests.h"
#include "sim/SimScene.h"
#include "support/SimFixture.h"

namespace {

using JournalTest = SimTest;

TEST_F(JournalTest, ArgumentsAreWrittenAsTheHostShowsThem) {
    const std::string name = "hq";
    // A literal, a std::string and a string_view come out quoted alike, while JArg::raw goes in
    // without quotes.
    sim.journal.call("call", {"text", name, std::string_view("view"), true, -3, 7u, 2.5, Vec2(1, -2), sim::JArg::raw("raw")});
    EXPECT_EQ(sim.journal.lines().back(), "call(\"text\", \"hq\", \"view\", true, -3, 7, 2.5, (1, -2), raw)");
    EXPECT_EQ(sim::Journal::callLine("bare"), "bare()");
}

TEST_F(JournalTest, SwitchedOffItKeepsOnlyTheMisuses) {
    sim.journal.setRecording(false);
    const auto mark = sim.journal.mark();
    sim.journal.call("call", {1});
    sim.journal.log("a log line");
    sim.journal.error("a misuse");
    // The misuse lands in errors() without becoming a line, so even error() leaves the mark where
    // it was.
    EXPECT_EQ(sim.journal.mark(), mark);
    EXPECT_TRUE(sim.journal.lines().empty());
    EXPECT_TRUE(sim.journal.logLines().empty());
    EXPECT_EQ(sim.journal.errors(), std::vector<std::string>{"a misuse"});
    expectHostErrors();

    // a base asked for still reaches the scene load with its line
    sim.requests.requestGuestDoruVizu("p1");
    EXPECT_EQ(sim.scene.requested(), std::optional<std::string>("requestGuestDoruVizu(\"p1\")"));
    sim.journal.setRecording(true);
    sim.journal.call("again");
    EXPECT_EQ(sim.journal.lines().back(), "again()");
}

TEST_F(JournalTest, BoundedItKeepsTheLatestLinesAndItsMarks) {
    sim.journal.setLimit(10);
    for (int i = 0; i < 15; ++i) sim.journal.call("early", {i});
    const auto mark = sim.journal.mark();
    EXPECT_EQ(mark, 15u) << "marks count every line written";
    for (int i = 0; i < 12; ++i) sim.journal.call("late", {i});
    // The limit of 10 is a floor for what stays, with up to twice as many lines allowed before old
    // ones must go.
    EXPECT_LE(sim.journal.lines().size(), 20u);
    EXPECT_GE(sim.journal.lines().size(), 10u);
    EXPECT_EQ(sim.journal.count("late", mark), 12u);
    EXPECT_EQ(sim.journal.count("early", mark), 0u);
    EXPECT_EQ(sim.journal.since(mark).front(), "late(0)");
    EXPECT_EQ(sim.journal.lines().back(), "late(11)");
    EXPECT_EQ(sim.journal.mark(), 27u);
    // a mark of lines no longer kept reads from the first kept one
    EXPECT_EQ(sim.journal.since(0).size(), sim.journal.lines().size());
}

} // namespace
