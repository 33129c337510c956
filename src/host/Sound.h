#pragma once
// Sound effects, sound templates and music.

#include <string>
#include "host/Host.h"

namespace host {

class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void GameSound_play(const std::string& name) = 0; // a one-shot effect
    // Loads a sound template for the scene (the flag is always true).
    virtual void GameSoundTemplate_preloadByName(const std::string& name, bool flag) = 0;
    // Keeps a loaded template through the next unload.
    virtual void GameSoundTemplate__retainTmpByName(const std::string& name) = 0;
};

class MusicManager {
public:
    virtual ~MusicManager() = default;
    virtual void playTemp(const std::string& name, bool repeat) = 0;
    virtual void unmute() = 0;
};

} // namespace host
