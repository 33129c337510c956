#pragma once
// The common test fixture: a fresh simulated host (and with it a fresh Game) per test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "core/util.h"
#include "sim/Journal.h"
#include "sim/SimGrid.h"
#include "sim/SimHost.h"

using namespace starbase;

class SimTest : public ::testing::Test {
protected:
    sim::SimHost sim;

    // No test may misuse the host (a stale handle, a sprite destroyed twice, a tap on nothing, an
    // exception at the boundary) unless it says it expects to.
    void TearDown() override {
        if (!hostErrorsExpected_) {
            EXPECT_TRUE(sim.journal.errors().empty()) << sim.journal.dump();
        }
    }
    // For a test that checks the host's errors itself.
    void expectHostErrors() { hostErrorsExpected_ = true; }

    // The log lines since a journal mark, and the journal lines since it that start with a prefix.
    std::vector<std::string> logsSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (const auto& l : sim.journal.since(mark))
            if (util::startsWith(l, "log: ")) out.push_back(l.substr(5));
        return out;
    }
    std::size_t countSince(std::size_t mark, std::string_view prefix) const { return sim.journal.count(prefix, mark); }
    // Frames of dt until the condition holds: false when the time runs out first.
    template <class F>
    bool runUntil(F&& done, double limit = 30, double dt = 0.02) {
        for (double t = 0; t < limit; t += dt) {
            if (done()) return true;
            sim.frame(dt);
        }
        return done();
    }
    // The map pixel of a cell, through the host's projection.
    Vec2 px(Vec2 cell) { return sim.grid.cellToPos(cell); }

private:
    bool hostErrorsExpected_ = false;
};
