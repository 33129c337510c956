#pragma once
// The hold that keeps an effect's art loaded until the effect ends, so that an effect plays on when the
// object that made it has gone (a troop that fell, a building removed, debris that burst).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/AtlasList.h"
#include "core/anims.h"
#include "core/timed.h"
#include "host/Host.h"

namespace starbase {

// An effect keeps the frame groups and atlases it shows counted until its game sprite finishes, so that it
// plays on when what made it has gone; then the function runs. What is still held when the
// world ends goes with it, the effects still playing ended first.
struct EffectHolds {
    struct Hold {
        std::vector<int> frameGroups;
        AtlasList atlases;
        std::function<void()> then;
        std::uint32_t generation = 0; // a finish that comes for an earlier use of the slot finds nothing
        std::weak_ptr<host::GameSprite> effect; // ended first when the world goes while it still plays
        bool running = false;         // until the effect ends
        bool holding = false;         // until the art is released, the tick after the end
    };
    // Holds the frame groups of the configurations (none skipped) and the atlases until the effect ends,
    // then runs `then`.
    static void hold(const host::GameSpritePtr& gs, std::initializer_list<anims::AnimationCfg*> cfgs,
                     const AtlasList& atlases = {}, std::function<void()> then = {});
    // Holds one frame group, if any.
    static void holdGroup(const host::GameSpritePtr& gs, std::optional<int> group);
    ~EffectHolds();
    // Slots serve again once released, with their lists' room, so that an effect's start costs no new
    // ones once the base has run a while.
    std::vector<Hold> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> ended; // released at the next timer tick
    timed::TimedPtr releasing;
};

} // namespace starbase
