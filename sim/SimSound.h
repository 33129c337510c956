#pragma once
// Sound effects, sound templates and music of the simulated host.

#include <string>
#include <vector>

#include "host/Sound.h"

namespace sim {

class SimHost;

class SimSounds : public host::Sounds {
public:
    explicit SimSounds(SimHost& h) : h_(h) {}
    void GameSound_play(const std::string& name) override;
    void GameSoundTemplate_preloadByName(const std::string& name, bool flag) override;
    void GameSoundTemplate__retainTmpByName(const std::string& name) override;

    // --- the host's view --------------------------------------------------------------------------
    std::vector<std::string> played;    // effects, in order
    std::vector<std::string> preloaded; // in call order, repeats included
    std::vector<std::string> retained;

private:
    SimHost& h_;
};

class SimMusic : public host::MusicManager {
public:
    explicit SimMusic(SimHost& h) : h_(h) {}
    void playTemp(const std::string& name, bool repeat) override;
    void unmute() override;

    std::string playing;
    bool repeating = false;
    bool muted = false;

private:
    SimHost& h_;
};

} // namespace sim
