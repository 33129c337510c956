#include "core/effect_holds.h"

#include <exception>

#include "core/Game.h"
#include "core/atlas_manager.h"
#include "core/game_sprites.h"
#include "host/Effects.h"

namespace starbase {

namespace {

constexpr double kNextTick = 0.0001; // a timer of no delay would never run

EffectHolds& holds() { return game().world<EffectHolds>(); }

void release(const EffectHolds::Hold& hold) {
    for (int group : hold.frameGroups) anims::removeDepends(group);
    if (!hold.atlases.empty()) atlas_manager::removeDepends(hold.atlases);
}

// A free slot, its lists emptied but keeping their room.
std::uint32_t takeSlot(EffectHolds& s) {
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
        // every slot may come free at once, in an effect's end, which makes nothing
        s.freeSlots.reserve(s.slots.capacity());
        s.ended.reserve(s.slots.capacity());
    }
    auto& h = s.slots[slot];
    h.frameGroups.clear();
    h.atlases.clear();
    h.then = nullptr;
    return slot;
}

void releaseEnded(timed::Timed&) {
    auto& later = holds();
    // released by index: nothing a release does comes back here
    for (std::size_t i = 0; i < later.ended.size(); ++i) {
        const std::uint32_t at = later.ended[i];
        later.slots[at].holding = false;
        release(later.slots[at]);
        later.freeSlots.push_back(at);
    }
    later.ended.clear();
}

void onEffectEnd(std::uint32_t slot, std::uint32_t generation) {
    auto& now = holds();
    if (slot >= now.slots.size() || now.slots[slot].generation != generation || !now.slots[slot].running) return;
    // the function first, while the art it may show again is still held (it may hold others: the
    // slots may move)
    if (now.slots[slot].then) {
        std::function<void()> fn = std::move(now.slots[slot].then);
        now.slots[slot].then = nullptr;
        fn();
    }
    // The host destroys the effect's sprite once this returns: the art goes at the next tick. The
    // list and its timer serve again and again, so that an effect's end costs no new ones.
    now.slots[slot].running = false;
    now.slots[slot].effect.reset();
    now.ended.push_back(slot);
    if (now.releasing && now.releasing->isActive()) return;
    if (timed::restartTimedEvent(now.releasing, kNextTick)) return;
    now.releasing = timed::createTimedEvent(kNextTick, releaseEnded);
}

// Counts the slot's art and waits for the effect's end.
void startHold(const host::GameSpritePtr& gs, std::uint32_t slot) {
    auto& h = holds().slots[slot];
    h.running = true;
    h.holding = true;
    h.effect = gs;
    const std::uint32_t generation = ++h.generation;
    for (int group : h.frameGroups) anims::addDepends(group);
    if (!h.atlases.empty()) atlas_manager::addDepends(h.atlases);
    // two words: the function keeps them in place
    game_sprites::setHandler(gs, [slot, generation](const host::GameSpritePtr&) { onEffectEnd(slot, generation); });
}

} // namespace

void EffectHolds::hold(const host::GameSpritePtr& gs, std::initializer_list<anims::AnimationCfg*> cfgs,
                       const AtlasList& atlases, std::function<void()> then) {
    if (!gs) return;
    auto& s = holds();
    const std::uint32_t slot = takeSlot(s);
    Hold& h = s.slots[slot];
    for (const anims::AnimationCfg* cfg : cfgs)
        if (cfg)
            for (const auto& [id, group] : cfg->frameStorageIds)
                if (group >= 0) h.frameGroups.push_back(group);
    h.atlases = atlases;
    h.then = std::move(then);
    startHold(gs, slot);
}

void EffectHolds::holdGroup(const host::GameSpritePtr& gs, std::optional<int> group) {
    if (!gs) return;
    auto& s = holds();
    const std::uint32_t slot = takeSlot(s);
    if (group) s.slots[slot].frameGroups.push_back(*group);
    startHold(gs, slot);
}

EffectHolds::~EffectHolds() {
    for (const auto& hold : slots) {
        if (!hold.holding) continue;
        try {
            if (auto gs = hold.running ? hold.effect.lock() : nullptr) game().host.effects->GameSprite_remove(gs);
            release(hold);
        } catch (const std::exception&) {
            // a count that went wrong elsewhere must not end the world's teardown
        }
    }
}

} // namespace starbase
