#include "sim/SimSound.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

void SimSounds::GameSound_play(const std::string& name) {
    h_.journal.call("GameSound_play", {name});
    played.push_back(name);
}

void SimSounds::GameSoundTemplate_preloadByName(const std::string& name, bool flag) {
    h_.journal.call("GameSoundTemplate_preloadByName", {name, flag});
    preloaded.push_back(name);
}

void SimSounds::GameSoundTemplate__retainTmpByName(const std::string& name) {
    h_.journal.call("GameSoundTemplate__retainTmpByName", {name});
    retained.push_back(name);
}

void SimMusic::playTemp(const std::string& name, bool repeat) {
    h_.journal.call("MusicManager.playTemp", {name, repeat});
    playing = name;
    repeating = repeat;
}

void SimMusic::unmute() {
    h_.journal.call("MusicManager.unmute");
    muted = false;
}

} // namespace sim
