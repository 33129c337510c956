#pragma once
// Sound of the simulated host: the effects played, in order.

#include <string>
#include <vector>

#include "host/Sound.h"

namespace sim {

class SimHost;

class SimSound : public host::SoundService {
public:
    explicit SimSound(SimHost& h) : h_(h) {}
    void GameSound_play(const std::string& name) override;

    std::vector<std::string> played;

private:
    SimHost& h_;
};

} // namespace sim
