#pragma once
// Sound effects, sound templates and music of the simulated host.

#include <memory>
#include <string>
#include <vector>

#include "host/Sound.h"

using namespace starbase;

namespace sim {

class SimHost;

// A sound object: looping, playing and freed as the logic set it.
class SimSound : public host::Sound {
public:
    SimSound(SimHost& h, std::string name_) : name(std::move(name_)), h_(h) {}
    void setLoop(bool on) override;
    void play() override;
    void stop() override;

    std::string name;
    bool looping = false;
    bool playing = false;
    bool removed = false;

private:
    bool live(const char* op);
    SimHost& h_;
};
using SimSoundPtr = std::shared_ptr<SimSound>;

class SimSounds : public host::Sounds {
public:
    explicit SimSounds(SimHost& h) : h_(h) {}
    void GameSound_play(const std::string& name) override;
    bool isMute() override { return muted; }
    void mute() override;
    void unmute() override;
    host::SoundPtr GameSound_create(const std::string& name) override;
    void GameSound_remove(const host::SoundPtr& sound) override;
    void GameSoundTemplate_preloadByName(const std::string& name, bool flag) override;
    void GameSoundTemplate__retainTmpByName(const std::string& name) override;

    // --- the host's view --------------------------------------------------------------------------
    std::vector<std::string> played;    // effects, in order
    bool muted = false;
    std::vector<std::string> preloaded; // in call order, repeats included
    std::vector<std::string> retained;
    std::vector<SimSoundPtr> objects; // every sound object made, freed ones included
    // Sound objects of that name that play and are not freed.
    std::size_t playing(const std::string& name) const;

private:
    SimHost& h_;
};

class SimMusic : public host::MusicManager {
public:
    explicit SimMusic(SimHost& h) : h_(h) {}
    void playTemp(const std::string& name, bool repeat) override;
    void unmute() override;
    void mute() override;
    double getVolume() override { return muted ? 0 : volume; } // the level, 0 while muted

    std::string playing;
    double volume = 1;
    bool repeating = false;
    bool muted = false;

private:
    SimHost& h_;
};

} // namespace sim
