#pragma once
// Sound effects and music.

#include <string>
#include "host/Host.h"

namespace host {

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void GameSound_play(const std::string& name) = 0; // a one-shot effect
};

} // namespace host
