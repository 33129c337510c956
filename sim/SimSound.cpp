#include "sim/SimSound.h"

#include "sim/SimHost.h"

namespace sim {

void SimSound::GameSound_play(const std::string& name) {
    h_.journal.call("GameSound_play", {name});
    played.push_back(name);
}

} // namespace sim
