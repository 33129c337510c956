#pragma once
// Game sprites: sprites driven by time-based affectors, which end by themselves; affectors as values.

#include <cstdint>
#include <string>

#include "host/Host.h"
#include "host/Vec2.h"

namespace starbase {

namespace host {

// A timed change of a game sprite's sprite; times count from the moment it is added.
class Affector {
public:
    virtual ~Affector() = default;
    // A copy of the same change, for another game sprite; its times count from its own addition.
    virtual AffectorPtr clone() = 0;
};

class GameSprite {
public:
    virtual ~GameSprite() = default;
    virtual void addAffectorFromWrapper(const AffectorPtr& affector) = 0;
    virtual SpritePtr getSprite() = 0;
};

// A named pool of particles sharing materials and affectors.
class GameSpriteTemplate {
public:
    virtual ~GameSpriteTemplate() = default;
    virtual void addMaterial(const MaterialPtr& material) = 0;
    virtual void addAffectorFromWrapper(const AffectorPtr& affector) = 0;
    virtual GameSpritePtr obtain() = 0; // none when the pool is empty
};

class Effects {
public:
    virtual ~Effects() = default;
    // A key for the game sprite, stable while it lives.
    virtual std::uint64_t getGameSpriteAddress(const GameSpritePtr& gs) = 0;
    // When the game sprite finishes, the host calls onGameSpriteFinish(gs) on the container's logic object.
    virtual void gamesprite_setGameScriptObjectAsListener(const GameSpritePtr& gs, const ContainerPtr& container) = 0;

    // The creators may answer none. An owning game sprite destroys its sprite when its last affector
    // ends; with an externally managed one the caller keeps the sprite.
    virtual GameSpritePtr GameSprite_createFromAnimSprite(const AnimSpritePtr& sprite) = 0;
    // Owns the sprite and ends when its animation does (a looping one: when removed).
    virtual GameSpritePtr GameSprite_createFromAnimSpriteAndWaitFinish(const AnimSpritePtr& sprite) = 0;
    virtual GameSpritePtr GameSprite_createFromSprite(const SpritePtr& sprite) = 0;
    virtual GameSpritePtr GameSprite_createFromExternallyManagedSprite(const SpritePtr& sprite) = 0;
    // An animated sprite or a plain one; the effect does not advance its frames.
    virtual GameSpritePtr GameSprite_createFromExternallyManagedAnimSprite(const SpritePtr& sprite) = 0;
    // Also advances the frames (flag true: continuously).
    virtual GameSpritePtr GameSprite_createFromExternallyManagedUpdatableAnimSprite(const AnimSpritePtr& sprite,
                                                                                   bool flag) = 0;
    virtual void GameSprite_remove(const GameSpritePtr& gs) = 0; // a borrowed sprite is not destroyed

    // --- particle templates -------------------------------------------------------------------------------
    virtual GameSpriteTemplatePtr GameSpriteTemplate_get(const std::string& name) = 0; // none when not made
    virtual GameSpriteTemplatePtr createGameSpriteTemplate(const std::string& name, int layer) = 0;

    // --- affectors (times in seconds) -------------------------------------------------------------------
    virtual AffectorPtr createSetVisibleAffector(double t, bool visible) = 0;
    virtual AffectorPtr createAlphaAffector(double t0, double t1, double from, double to) = 0;
    virtual AffectorPtr createPositionAffector(double t0, double t1, Vec2 fromPx, Vec2 toPx) = 0;
    virtual AffectorPtr createScaleAffector(double t0, double t1, Vec2 from, Vec2 to) = 0;
    virtual AffectorPtr createRotationAffector(double t0, double t1, double fromDeg, double toDeg) = 0;
    virtual AffectorPtr createRandomPositionOffsetAffector(double t, Vec2 lower, Vec2 upper) = 0;
    virtual AffectorPtr createRandomScaleAffector(double t0, double t1, Vec2 s1, Vec2 s2, Vec2 s3) = 0;
    virtual AffectorPtr createRandomRotateAffector(double t0, double t1, double fromRad, double toRad) = 0;
    // Repeats the inner affector from start, every period plus up to randomExtra.
    virtual AffectorPtr createLoopAnotherAffector(double start, double period, double randomExtra,
                                                  const AffectorPtr& inner) = 0;
    virtual AffectorPtr createSequenceAffector(const AffectorPtr& a, const AffectorPtr& b) = 0;
    // An end time that never comes.
    virtual double floatInfinity() = 0;
    // Lifts the sprite by the height and rocks it by the amplitude (pixels); the meaning of k is the host's.
    virtual AffectorPtr createFloatAffector(double t0, double t1, double k, double heightPx, double amplitudePx) = 0;
    // The animation starts again at its first frame at that time.
    virtual AffectorPtr createRestartAnimationAffector(double t) = 0;
    // A flight on an arc of that height from one map object to another, each point with its pixel offset.
    virtual AffectorPtr createMultiRocketTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                           const ContainerPtr& from, Vec2 fromOffsetPx,
                                                           const ContainerPtr& to, Vec2 toOffsetPx) = 0;
    // A grenade's throw, with the same arguments as the rocket flight; the curve is the host's.
    virtual AffectorPtr createGrenadeTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                        const ContainerPtr& from, Vec2 fromOffsetPx,
                                                        const ContainerPtr& to, Vec2 toOffsetPx) = 0;
    // Turns the sprite along its course, which starts at the point.
    virtual AffectorPtr createRotateOnTrajectoryAffector(double t0, double t1, double angleOffsetDeg, Vec2 startPx) = 0;
    // The layer follows the depth of the sprite's position plus the offset.
    virtual AffectorPtr createUpdateLayerAffector(double t0, double t1, int layerOffset) = 0;
    virtual AffectorPtr createSetFrameAffector(double t, int frame) = 0;
    // Keeps the sprite on a map object, at an offset in pixels; inert once the object is gone.
    virtual AffectorPtr createFollowPositionAffector(double t0, double t1, const ContainerPtr& followed,
                                                     Vec2 offsetPx) = 0;
    // A rocket's flight from one map object to another, leaving at a launch angle in degrees, each point
    // with its pixel offset.
    virtual AffectorPtr createAdvancedRocketTrajectoryAffector(double t0, double t1, double launchAngleDegrees,
                                                               const ContainerPtr& own, Vec2 launchOffset,
                                                               const ContainerPtr& target, Vec2 targetOffset) = 0;
    // Emits particles of a template along the sprite's way; how it uses its numbers is the host's.
    virtual AffectorPtr createEmitterAffector(double t0, double t1, const GameSpriteTemplatePtr& particles,
                                              double value, double b, double c) = 0;
    // Stretches the sprite between two map objects as they move, each point at its offset and overlap.
    virtual AffectorPtr createStretchSpriteBetweenPointsWithOverlapAffector(double t0, double t1,
                                                                            const ContainerPtr& first, Vec2 firstOffset,
                                                                            Vec2 firstOverlap,
                                                                            const ContainerPtr& second,
                                                                            Vec2 secondOffset, Vec2 secondOverlap) = 0;
    // A straight move between two game positions that follows both.
    virtual AffectorPtr createMoveFromObjectToObjectAffector(double t0, double t1, const GamePositionPtr& own,
                                                             Vec2 ownOffset, const GamePositionPtr& target,
                                                             Vec2 targetOffset) = 0;
    // The sprite is stretched between two ends: a sprite's centre plus the offset, or without a sprite the
    // point itself.
    virtual AffectorPtr createStretchSpriteBetweenSpritesAffector(double t0, double t1, const SpritePtr& spriteA,
                                                                  Vec2 pointOrOffsetA, const SpritePtr& spriteB,
                                                                  Vec2 pointOrOffsetB) = 0;
};

} // namespace host

} // namespace starbase
