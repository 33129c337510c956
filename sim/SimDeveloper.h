#pragma once
// The developer's tools in the simulated host.

#include <string>
#include <vector>

#include "host/Developer.h"

using namespace starbase;

namespace sim {

class SimHost;

class SimDeveloper : public host::Developer {
public:
    explicit SimDeveloper(SimHost& h) : h_(h) {}

    // --- the base search ---------------------------------------------------------------------------------
    // Journalled and kept; the answer comes when the test or scenario gives it.
    void searchDoruVizu(int kind, int param, const std::string& text) override;
    struct Search {
        int kind = 0;
        int param = 0;
        std::string text;
    };
    std::vector<Search> searches; // in the order sent
    // The host's answer to a search, through the logic's onDoruVizuFound.
    void answerSearch(const std::string& playerId, int second = 0);

private:
    SimHost& h_;
};

} // namespace sim
