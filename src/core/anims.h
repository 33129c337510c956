#pragma once
// Frame animations: configurations that name the frames of one or more animations and make animated
// sprites of them, the counted use of the host's frame groups, and helpers on animated sprites.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace anims {

namespace flags {
// The host's sprite flag bits.
enum SpriteFlag : int {
    SPRITE_FLAG_HIDDEN = 1,
    SPRITE_FLAG_TEX_FILTER_NEAREST = 2,
    SPRITE_FLAG_UI_SCREEN_SPACE = 4,
    SPRITE_FLAG_ANIM_LOOP = 8,
    SPRITE_FLAG_ANIM_STOP_AT_END = 16,
    SPRITE_FLAG_ANIM_HOLD_SIZE = 32,
    SPRITE_FLAG_NOT_STRETCH = 64,
    SPRITE_FLAG_FLIP_HORIZONTAL = 128,
    SPRITE_FLAG_FLIP_VERTICAL = 256,
    SPRITE_FLAG_BLEND_MODE_ADD = 512,
};
// The host's game-sprite flag bits, a separate set.
enum GameSpriteFlag : int {
    GAME_SPRITE_FLAG_REMOVE = 1,
    GAME_SPRITE_FLAG_HIDE = 2,
    GAME_SPRITE_FLAG_UPDATE_ANIM_SPRITE = 4,
    GAME_SPRITE_FLAG_PAUSED = 8,
    GAME_SPRITE_FLAG_WAIT_ANIM_SPRITE_FINISH = 16,
};
} // namespace flags

struct State;

// One or more frame animations. Masks carry one integer placeholder that the host fills with the
// frame number. Subclasses may replace getMask, getMaskCount, getFrameStorageId and
// createAnimSpriteById; frame group creation, counting and sprite creation all go through them.
class AnimationCfg {
public:
    AnimationCfg();
    AnimationCfg(const AnimationCfg& other);
    AnimationCfg& operator=(const AnimationCfg& other);
    virtual ~AnimationCfg();

    Vec2 offset;
    int startFrame = 0;
    int numFrames = 1;
    double fps = 1;
    double scale = 1;
    std::optional<double> rotation; // degrees
    std::optional<bool> additive;
    std::optional<std::string> frameStorageMask;
    std::optional<std::vector<std::string>> frameStorageMasks; // masks 1..n
    std::map<int, int> frameStorageIds;                        // mask index -> frame group

    virtual std::string getMask(int id = 1);
    virtual int getMaskCount();
    int getAnimationsCount() { return getMaskCount(); }
    void createAnimFramesGroupsElement(int id);
    host::AnimSpritePtr _createAnimSprite(int frameGroup, int layer, Vec2 pos);
    virtual host::AnimSpritePtr createAnimSpriteById(int id, int layer, Vec2 pos);
    host::AnimSpritePtr createAnimSprite(int layer, Vec2 pos);
    virtual std::optional<int> getFrameStorageId(int id = 1);
    void createFrameStorageIdIfNotExists(int id = 1);
    void onFrameStorageIdRemoved(int frameGroup);
    double getFrameAnimTime(int frame) const { return frame / fps; }
    double getTotalAnimTime() const { return numFrames / fps; }
    void removeDepends(int id);
    void removeAllDepends();
    void addDepends(int id);
    void addAllDepends();

private:
    static std::uint64_t join(AnimationCfg* cfg);
    std::uint64_t serial_; // its entry in the state's set, which it leaves when destroyed
};

int getFrameIndexFromTime(double time, double fps, int frameCount);
double getFrameAnimTime(double fps, int frame);
bool areSpritesAlive(const std::vector<host::SpritePtr>& sprites);
// Places the centre when one is given; advances the frames only while the sprite is visible.
void updateAnimSprite(const host::AnimSpritePtr& sprite, double dt, std::optional<Vec2> centre = std::nullopt);
// Destroys each sprite and drops its entry; empty entries are skipped.
void destroyAllSprites(std::vector<host::SpritePtr>& sprites);
// Destroys the sprite, when there is one, and drops the handle.
void destroySprite(host::SpritePtr& sprite);
// Ends a game sprite made on a sprite its maker keeps (one that ended already too), and drops the
// handle: its maker calls it before it destroys that sprite, which the effect would otherwise work on.
void endEffect(host::GameSpritePtr& gs);
void endAllEffects(std::vector<host::GameSpritePtr>& effects);

// Effects of one maker, ended together before the art they show goes (its sprites, the frames it
// releases). A list that only grows: an effect the host has let go of (it ended) is dropped as the list
// fills, so that the list keeps its room and a long battle costs no more than its busiest moment.
class EffectList {
public:
    void track(const host::GameSpritePtr& gs);
    void endAll();

private:
    std::vector<std::weak_ptr<host::GameSprite>> effects_;
};
void positionSpriteFromOnePosToOther(const host::SpritePtr& sprite, Vec2 from, Vec2 to);
void positionSpriteFromOnePosToOtherEx(const host::SpritePtr& sprite, Vec2 from, Vec2 to, double angleOffset,
                                       double lengthFactor);
void addDepends(std::optional<int> frameGroup);
// True when the group was freed.
bool removeDepends(std::optional<int> frameGroup);
void massAddAllDepends(const std::vector<AnimationCfg*>& configs);
void massRemoveAllDepends(const std::vector<AnimationCfg*>& configs);
// The game sprite first, then the animated sprite it runs.
std::pair<host::GameSpritePtr, host::AnimSpritePtr> createSpriteAndGameSprite(AnimationCfg& cfg, int layer);
std::pair<host::GameSpritePtr, host::AnimSpritePtr> createSpriteAndGameSpriteByAnimId(AnimationCfg& cfg, int id,
                                                                                      int layer);

struct State {
    std::map<std::uint64_t, AnimationCfg*> animations; // every live configuration, by serial number
    std::uint64_t lastSerial = 0;
    std::map<int, int> frameStorageRefCounts; // frame group -> outstanding uses
};

} // namespace anims

} // namespace starbase
