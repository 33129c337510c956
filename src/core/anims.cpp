/*
 * Turns animation configurations into looping sprites and counts the uses of the host frame groups
 * behind them. A configuration enters the shared state when constructed; addDepends creates the
 * group of a mask on first need and counts it, and only then can a sprite be made from that mask.
 * Releasing the last use frees the group and goes back through the registered configurations, so
 * that each drops the freed identifier. The remaining functions place, update and end sprites and
 * effects through the host.
 */
#include "core/anims.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Device.h"
#include "host/Effects.h"
#include "host/Sprites.h"

namespace starbase {

namespace anims {

namespace {

State& state() { return game().state<State>(); }

// An absent identifier becomes an empty Value, so the error messages below can be formatted
// without a separate case.
util::Value idValue(std::optional<int> id) { return id ? util::Value(*id) : util::Value(); }

// Leaves by exception every time, so the callers go on to dereference what they have just checked
// without a return of their own.
void failWithTrace(const std::string& message) {
    game().host.device->printCallTrace();
    throw ScriptError(message);
}

} // namespace

// --- AnimationCfg --------------------------------------------------------------------------------

AnimationCfg::AnimationCfg() : serial_(join(this)) {}

// The copy joins the state under its own serial, so it hears of freed groups independently of the
// original. It takes over the frame group identifiers but adds nothing to their use counts.
AnimationCfg::AnimationCfg(const AnimationCfg& other)
    : offset(other.offset),
      startFrame(other.startFrame),
      numFrames(other.numFrames),
      fps(other.fps),
      scale(other.scale),
      rotation(other.rotation),
      additive(other.additive),
      frameStorageMask(other.frameStorageMask),
      frameStorageMasks(other.frameStorageMasks),
      frameStorageIds(other.frameStorageIds),
      serial_(join(this)) {}

// serial_ is left alone: it names this object's entry in the state, which still points here after
// the assignment.
AnimationCfg& AnimationCfg::operator=(const AnimationCfg& other) {
    offset = other.offset;
    startFrame = other.startFrame;
    numFrames = other.numFrames;
    fps = other.fps;
    scale = other.scale;
    rotation = other.rotation;
    additive = other.additive;
    frameStorageMask = other.frameStorageMask;
    frameStorageMasks = other.frameStorageMasks;
    frameStorageIds = other.frameStorageIds;
    return *this;
}

// A configuration that is gone must not hear of freed groups any more. While the Game goes, the state
// may be gone before a configuration held by another module's.
AnimationCfg::~AnimationCfg() {
    if (auto* s = game().findState<State>()) s->animations.erase(serial_);
}

// Serials start at 1 and only rise, so a new configuration gets an entry of its own. The state
// holds a plain pointer and owns nothing; the destructor takes the entry out again.
std::uint64_t AnimationCfg::join(AnimationCfg* cfg) {
    auto& s = state();
    const std::uint64_t serial = ++s.lastSerial;
    s.animations[serial] = cfg;
    return serial;
}

// Masks count from 1. A single frameStorageMask is turned into a list of one on the first call,
// and from then on the list answers: a later change to frameStorageMask alone has no effect here.
std::string AnimationCfg::getMask(int id) {
    if (!frameStorageMasks && frameStorageMask) frameStorageMasks = std::vector<std::string>{*frameStorageMask};
    if (!frameStorageMasks || id < 1 || id > static_cast<int>(frameStorageMasks->size()))
        throw ScriptError(util::format("AnimationCfg:getMask(id), frameStorageMask not set, id = %s", {id}));
    return (*frameStorageMasks)[static_cast<std::size_t>(id - 1)];
}

// Counts as getMask resolves: the list wins over the single mask, even when the list is empty, and
// neither gives 0.
int AnimationCfg::getMaskCount() {
    if (frameStorageMasks) return static_cast<int>(frameStorageMasks->size());
    return frameStorageMask ? 1 : 0;
}

void AnimationCfg::createAnimFramesGroupsElement(int id) {
    const std::string mask = getMask(id);
    const int first = startFrame;
    // The range includes both ends: startFrame 5 with numFrames 4 asks for frames 5 to 8.
    const int last = startFrame + numFrames - 1;
    const int group = game().host.sprites->createAnimFramesGroup(mask, first, last, false);
    if (group < 0) {
        print("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        print(util::format("createAnimFramesGroup returned -1 with parameters: %s %d %d false", {mask, first, last}));
    }
    // Recorded in every case, so the count that follows fails on a missing group.
    frameStorageIds[id] = group;
}

host::AnimSpritePtr AnimationCfg::_createAnimSprite(int frameGroup, int layer, Vec2 pos) {
    host::AnimSpritePtr sprite = game().host.sprites->createAnimSprite(frameGroup, layer, pos);
    if (!sprite) return nullptr;
    sprite->setFrameRate(fps);
    if (rotation) sprite->setAngle(*rotation);
    sprite->setScale1(scale);
    // Every configuration sprite loops until its owner stops it.
    sprite->setFlag(flags::SPRITE_FLAG_ANIM_LOOP, true);
    return sprite;
}

// Throws unless the mask has a recorded group, so addDepends for this id has to come first. A null
// result means the host made no sprite.
host::AnimSpritePtr AnimationCfg::createAnimSpriteById(int id, int layer, Vec2 pos) {
    const auto group = getFrameStorageId(id);
    if (!group)
        throw ScriptError(util::format(
            "AnimationCfg:createAnimSpriteById(id, layer, pos), frameStorageId is nil with id == %s", {id}));
    return _createAnimSprite(*group, layer, pos);
}

// Uses the first mask whatever the number of masks. The lookup goes through getFrameStorageId, so
// a subclass that replaces it decides the group.
host::AnimSpritePtr AnimationCfg::createAnimSprite(int layer, Vec2 pos) {
    const auto group = getFrameStorageId(1);
    if (!group) throw ScriptError("no frame storage id! probably forgot to add depends");
    return _createAnimSprite(*group, layer, pos);
}

std::optional<int> AnimationCfg::getFrameStorageId(int id) {
    auto it = frameStorageIds.find(id);
    if (it == frameStorageIds.end()) return std::nullopt;
    return it->second;
}

void AnimationCfg::createFrameStorageIdIfNotExists(int id) {
    if (!getFrameStorageId(id)) createAnimFramesGroupsElement(id);
}

// Removes by group, not by mask index, because several masks may stand for the same group and all
// of them must forget it.
void AnimationCfg::onFrameStorageIdRemoved(int frameGroup) {
    std::erase_if(frameStorageIds, [&](const auto& kv) { return kv.second == frameGroup; });
}

// The qualified name is needed, since the member hides the module function. A mask without a group
// passes an empty optional, which throws there.
void AnimationCfg::removeDepends(int id) { anims::removeDepends(getFrameStorageId(id)); }

void AnimationCfg::removeAllDepends() {
    // A release may free a group that a later mask shares; that mask is then forgotten already. So the
    // walk goes by mask index, finding the next one afresh after each release.
    for (auto it = frameStorageIds.begin(); it != frameStorageIds.end();) {
        // The index is copied first because the release may erase the entry under the iterator.
        // Say masks 1 and 2 share group 7 with two uses: releasing 1 leaves one use and the walk
        // moves to 2; releasing 2 frees the group, both entries go, and upper_bound(2) ends the
        // walk.
        const int id = it->first;
        removeDepends(id);
        it = frameStorageIds.upper_bound(id);
    }
}

// The group must exist before it can be counted. Creation happens once per mask, counting on every
// call, so each call needs a removeDepends of its own.
void AnimationCfg::addDepends(int id) {
    createFrameStorageIdIfNotExists(id);
    anims::addDepends(getFrameStorageId(id));
}

void AnimationCfg::addAllDepends() {
    const int n = getMaskCount();
    for (int i = 1; i <= n; ++i) addDepends(i);
}

// --- module functions ----------------------------------------------------------------------------

int getFrameIndexFromTime(double time, double fps, int frameCount) {
    // The product is a position in frames, wrapped into the cycle and then rounded down to a frame
    // counted from 0: 0.25 seconds at 10 fps is 2.5, hence frame 2 of a longer cycle.
    return static_cast<int>(std::floor(util::clampCycled(time * fps, 0, frameCount)));
}

double getFrameAnimTime(double fps, int frame) { return frame / fps; }

// Looks only at whether the list has entries, which fits destroyAllSprites taking out each sprite
// it destroys.
bool areSpritesAlive(const std::vector<host::SpritePtr>& sprites) { return !sprites.empty(); }

// The position is set even while the sprite is hidden, so it is in the right place when shown
// again; its frames stand still meanwhile.
void updateAnimSprite(const host::AnimSpritePtr& sprite, double dt, std::optional<Vec2> centre) {
    if (!sprite) return;
    if (centre) sprite->setPosFromCenter(*centre);
    if (sprite->isVisible()) sprite->update(dt);
}

void destroyAllSprites(std::vector<host::SpritePtr>& sprites) {
    auto& host = *game().host.sprites;
    std::erase_if(sprites, [&](const host::SpritePtr& s) {
        if (!s) return false;
        host.tools_destroySprite(s);
        return true;
    });
}

void destroySprite(host::SpritePtr& sprite) {
    if (!sprite) return;
    game().host.sprites->tools_destroySprite(sprite);
    sprite.reset();
}

void endEffect(host::GameSpritePtr& gs) {
    if (!gs) return;
    game().host.effects->GameSprite_remove(gs);
    gs.reset();
}

void endAllEffects(std::vector<host::GameSpritePtr>& effects) {
    for (auto& gs : effects) endEffect(gs);
    effects.clear();
}

// Holds effects weakly, so the list keeps none of them alive. Ended ones are swept out only when
// the next push would reallocate. With capacity 8 full and 5 still alive, 10 > 8 reserves 16; with
// 4 alive, 8 > 8 fails and the four freed places are used instead.
void EffectList::track(const host::GameSpritePtr& gs) {
    if (!gs) return;
    if (effects_.size() == effects_.capacity()) {
        std::erase_if(effects_, [](const std::weak_ptr<host::GameSprite>& w) { return w.expired(); });
        // room to spare after each sweep, so that sweeps stay rare however many still play
        if (effects_.size() * 2 > effects_.capacity()) effects_.reserve(std::max<std::size_t>(8, effects_.capacity() * 2));
    }
    effects_.push_back(gs);
}

// Effects that have already expired fail to lock and are passed over; the others are removed
// through the host before the list is emptied.
void EffectList::endAll() {
    auto& fx = *game().host.effects;
    for (const auto& w : effects_)
        if (auto gs = w.lock()) fx.GameSprite_remove(gs);
    effects_.clear();
}

// The factor 1.1 makes the sprite a tenth longer than the distance it bridges, with the excess
// split between both ends by the centring.
void positionSpriteFromOnePosToOther(const host::SpritePtr& sprite, Vec2 from, Vec2 to) {
    positionSpriteFromOnePosToOtherEx(sprite, from, to, 0, 1.1);
}

// Stretches the sprite along its width to span the two points: a distance of 100 over a width of
// 50 with factor 1.1 gives a scale of 2.2. A zero width leaves the scale as it was, avoiding the
// division. angleOffset is in radians, being added before the conversion to degrees.
void positionSpriteFromOnePosToOtherEx(const host::SpritePtr& sprite, Vec2 from, Vec2 to, double angleOffset,
                                       double lengthFactor) {
    if (!sprite) return;
    const double width = sprite->getSize().x;
    if (width != 0) sprite->setScaleX(util::getDistance(from, to) / width * lengthFactor);
    sprite->setAngle(util::radToDeg(util::getAngle(from, to) + angleOffset));
    sprite->setPosFromCenter(from + (to - from) * 0.5);
}

// Group 0 is valid; absent or negative identifiers throw. The first use creates the count at zero
// and raises it to 1.
void addDepends(std::optional<int> frameGroup) {
    if (!frameGroup || *frameGroup < 0)
        failWithTrace(util::format("addDepends(frameStorageId): invalid frameStorageId: %s", {idValue(frameGroup)}));
    ++state().frameStorageRefCounts[*frameGroup];
}

// Every call must match an earlier addDepends, otherwise it throws. A count of 2 drops to 1 and
// answers false; the next call reaches 0, frees the group and answers true.
bool removeDepends(std::optional<int> frameGroup) {
    if (!frameGroup || *frameGroup < 0)
        failWithTrace(util::format("removeDepends(frameStorageId): invalid frameStorageId: %s", {idValue(frameGroup)}));
    auto& s = state();
    auto it = s.frameStorageRefCounts.find(*frameGroup);
    if (it == s.frameStorageRefCounts.end())
        failWithTrace(
            util::format("removeDepends(frameStorageId): there is no depends with frameStorageId == %d", {*frameGroup}));
    if (--it->second > 0) return false;
    s.frameStorageRefCounts.erase(it);
    game().host.sprites->removeFramesStorage(*frameGroup);
    // The host may hand the identifier out again: no configuration may take it for the old group. Each
    // forgets it in its own table only, so the set is walked in place.
    for (const auto& [serial, cfg] : s.animations) cfg->onFrameStorageIdRemoved(*frameGroup);
    return true;
}

// Null entries are skipped. A configuration listed twice is counted twice, so the release should
// be given the same list.
void massAddAllDepends(const std::vector<AnimationCfg*>& configs) {
    for (AnimationCfg* cfg : configs)
        if (cfg) cfg->addAllDepends();
}

void massRemoveAllDepends(const std::vector<AnimationCfg*>& configs) {
    for (AnimationCfg* cfg : configs)
        if (cfg) cfg->removeAllDepends();
}

namespace {
// Additive blending is switched on before the host wraps the sprite; an unset additive counts as
// off. Without a sprite both halves of the pair are null.
std::pair<host::GameSpritePtr, host::AnimSpritePtr> runAsGameSprite(AnimationCfg& cfg, host::AnimSpritePtr sprite) {
    if (!sprite) return {nullptr, nullptr};
    if (cfg.additive.value_or(false)) sprite->setFlag(flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    return {game().host.effects->GameSprite_createFromAnimSprite(sprite), sprite};
}
} // namespace

// The sprite starts at the origin, and the configuration's offset is not applied here. Mask 1 must
// have its group already, or createAnimSprite throws.
std::pair<host::GameSpritePtr, host::AnimSpritePtr> createSpriteAndGameSprite(AnimationCfg& cfg, int layer) {
    return runAsGameSprite(cfg, cfg.createAnimSprite(layer, Vec2(0, 0)));
}

std::pair<host::GameSpritePtr, host::AnimSpritePtr> createSpriteAndGameSpriteByAnimId(AnimationCfg& cfg, int id,
                                                                                      int layer) {
    return runAsGameSprite(cfg, cfg.createAnimSpriteById(id, layer, Vec2(0, 0)));
}

} // namespace anims

} // namespace starbase
