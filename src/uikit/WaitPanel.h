#pragma once
// The banner a screen lays over the area that will show a server reply while it waits: a dark box with
// "requesting" and zero to three dots that cycle every second. It takes the touches on that area.

#include <optional>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace WaitPanel {

struct State {
    std::optional<std::string> mWaitStr; // taken on first use and again after a language switch
};

// The caller adds the banner over the area to cover and keeps it.
host::UIElementPtr create(Vec2 size);
// Advances the banner's age and its dots; no banner, nothing to do.
void update(const host::UIElementPtr& banner, double dt);
// Removes the banner with its children; the caller forgets it.
void remove(const host::UIElementPtr& banner);
void reloadString();

} // namespace WaitPanel

} // namespace starbase
