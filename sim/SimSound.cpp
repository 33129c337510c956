/*
 * Keeps sound and music as plain data: nothing is heard, but playing, stopping and muting are
 * journalled and leave their result in fields that the host's view reads. A sound object is made
 * by GameSound_create, played and stopped through its own methods, and freed by GameSound_remove.
 * It stays listed afterwards with its removed flag set, so a late call on it is reported and
 * changes nothing.
 */
#include "sim/SimSound.h"

#include "sim/Journal.h"
#include "sim/SimHost.h"

namespace sim {

void SimSounds::GameSound_play(const std::string& name) {
    h_.journal.call("GameSound_play", {name});
    played.push_back(name);
}

host::SoundPtr SimSounds::GameSound_create(const std::string& name) {
    h_.journal.call("GameSound_create", {name});
    auto s = std::make_shared<SimSound>(h_, name);
    objects.push_back(s);
    return s;
}

void SimSounds::GameSound_remove(const host::SoundPtr& sound) {
    // The cast gives null for a null pointer and for a sound of another type alike, so both end in
    // the error.
    auto s = std::dynamic_pointer_cast<SimSound>(sound);
    if (!s) {
        h_.journal.error("GameSound_remove: no sound");
        return;
    }
    h_.journal.call("GameSound_remove", {s->name});
    if (s->removed) h_.journal.error("GameSound_remove: " + s->name + " freed twice");
    s->removed = true;
    s->playing = false;
}

std::size_t SimSounds::playing(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& s : objects)
        if (s->name == name && s->playing && !s->removed) ++n;
    return n;
}

bool SimSound::live(const char* op) {
    if (!removed) return true;
    h_.journal.error(std::string(op) + " on freed sound " + name);
    return false;
}

void SimSound::setLoop(bool on) {
    // This sets a flag but leaves no call in the journal, unlike play and stop.
    if (live("Sound.setLoop")) looping = on;
}

void SimSound::play() {
    if (!live("Sound.play")) return;
    h_.journal.call("Sound.play", {name});
    playing = true;
}

void SimSound::stop() {
    if (!live("Sound.stop")) return;
    h_.journal.call("Sound.stop", {name});
    playing = false;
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

void SimSounds::mute() {
    h_.journal.call("SoundManagerHelper.mute");
    muted = true;
}

void SimSounds::unmute() {
    h_.journal.call("SoundManagerHelper.unmute");
    muted = false;
}

void SimMusic::mute() {
    // The track, its repeat flag and the volume stay as they are, so getVolume gives the old level
    // again after unmute.
    h_.journal.call("MusicManager.mute");
    muted = true;
}

void SimMusic::unmute() {
    h_.journal.call("MusicManager.unmute");
    muted = false;
}

} // namespace sim
