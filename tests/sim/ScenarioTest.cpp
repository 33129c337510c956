#include <gtest/gtest.h>

#include <sstream>

#include "sim/Scenario.h"

TEST(ScenarioTest, DefaultScenarioRuns) {
    std::ostringstream out;
    const auto s = sim::Scenario::parse(sim::Scenario::defaultJson(), "default");
    EXPECT_EQ(sim::runScenario(s, out), 0);
    EXPECT_NE(out.str().find("timer collect reminder fired"), std::string::npos) << out.str();
}
