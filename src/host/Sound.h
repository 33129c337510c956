#pragma once
// Sound effects, sound templates and music.

#include <string>
#include "host/Host.h"

namespace starbase {

namespace host {

// A sound the logic starts and stops itself (a troop's looping attack sound).
class Sound {
public:
    virtual ~Sound() = default;
    virtual void setLoop(bool on) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void GameSound_play(const std::string& name) = 0; // a one-shot effect
    // The sound effects' switch.
    virtual bool isMute() = 0;
    virtual void mute() = 0;
    virtual void unmute() = 0;
    virtual SoundPtr GameSound_create(const std::string& name) = 0;
    virtual void GameSound_remove(const SoundPtr& sound) = 0; // frees it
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
    virtual void mute() = 0;
    virtual double getVolume() = 0; // 0 to 1
};

} // namespace host

} // namespace starbase
