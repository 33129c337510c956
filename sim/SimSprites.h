#pragma once
// Sprites and game sprites of the simulated host, as records of their properties.

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/Effects.h"
#include "host/Sprites.h"

using namespace starbase;

namespace sim {

class SimHost;
class SimMaterial;
class SimGameSprite;

// One record serves plain and animated sprites; a plain one has no frame group.
class SimSprite : public host::AnimSprite, public std::enable_shared_from_this<SimSprite> {
public:
    // What the effects clock reads of a sprite each frame comes first, together.
    bool destroyed = false;
    bool visible = true;
    double animTime = 0; // seconds the frames were advanced
    std::string picture;
    int layer = 0;

    void setPosFromCenter(Vec2 px) override;
    Vec2 getPosition() override;
    Vec2 getCenter() override;
    Vec2 getSize() override;
    Vec2 getMaterialOffset() override;
    void setPicture(const std::string& p) override;
    void setVisible(bool on) override;
    bool isVisible() override;
    void setAlpha(double a) override;
    void setColorRGBA(double r, double g, double b, double a) override;
    void setScale1(double s) override;
    void setScaleX(double s) override;
    void setAngle(double degrees) override;
    void setLayer(int l) override;
    int getLayer() override;
    void setFlag(int flag, bool on) override;
    void setFrameRate(double f) override;
    void update(double dt) override;
    void changeFrames(int groupId, bool flag) override;
    int getFrameStorageId() override { return frameGroup; }

    Vec2 center;
    Vec2 size{64, 64};
    Vec2 materialOffset;
    double alpha = 1;
    struct Colour {
        double r = 1, g = 1, b = 1, a = 1;
        bool operator==(const Colour&) const = default;
    } colour; // the tint
    double scale = 1;
    double scaleX = 1;
    double angle = 0;
    int flags = 0;
    int frameGroup = -1;
    // The frame group it was given, as the host counts its users: id and serial, -1 for none.
    int shownGroup = -1;
    std::uint64_t shownSerial = 0;
    double fps = 0;
    std::string font;    // a text sprite's; its picture is the text
    SimHost* host = nullptr;
    // The game sprites made on it that do not own it: they end when it is destroyed.
    std::vector<std::weak_ptr<SimGameSprite>> borrowers;

private:
    bool live(const char* op);
};

class SimSprites : public host::Sprites {
public:
    explicit SimSprites(SimHost& h);
    void tools_destroySprite(const host::SpritePtr& sprite) override;
    host::SpritePtr tools_createSprite(const std::string& picture, int layer) override;
    // A text sprite shows its text as its picture, in its font; the sim sets it c pixels high and
    // c / 2 wide per character.
    host::SpritePtr tools_createTextSprite(const std::string& text, double a, int layer, Vec2 pos, double b,
                                           const std::string& font, double c, double d, double e, double f,
                                           bool flag) override;
    int createAnimFramesGroup(const std::string& mask, int firstFrame, int lastFrame, bool flag) override;
    void removeFramesStorage(int groupId) override;
    host::AnimSpritePtr createAnimSprite(int groupId, int layer, Vec2 pos) override;

    // --- drivers and the host's view ----------------------------------------------------------
    std::shared_ptr<SimSprite> make(const std::string& picture, int layer = 0);
    std::size_t liveCount() const;
    // Lets go of the destroyed ones now, as a scene that is shut down leaves them.
    void dropDestroyed();
    // Live sprites showing a picture (or, for animated ones, made from a frame group's mask).
    std::vector<std::shared_ptr<SimSprite>> live(const std::string& picture) const;
    // Every live sprite, in the order made.
    std::vector<std::shared_ptr<SimSprite>> liveAll() const;
    // Frame groups: the lowest free id is handed out; masks in this set have no frames.
    std::set<std::string> missingMasks;
    std::size_t liveGroups() const { return groups_.size(); }
    // The pictures of live sprites whose frame group was freed under them; each is a host error too (a
    // real host would draw freed memory).
    std::vector<std::string> freedWhileShown;
    const std::string& groupMask(int groupId) const; // empty for a group that is not there
    std::map<std::string, Vec2> pictureSizes; // sprite sizes by picture, else 64 x 64
    std::map<std::string, Vec2> materialOffsets; // hit-box offsets by picture, else (0, 0)
    void applyPicture(SimSprite& s, const std::string& picture) const;

private:
    static constexpr std::size_t kMinCompaction = 256;
    SimHost& h_;
    // The host keeps every sprite until it is destroyed, so a sprite the logic forgets still counts.
    // Destroyed ones are dropped each time the list has doubled since they last were.
    std::vector<std::shared_ptr<SimSprite>> all_;
    std::size_t keptAfterCompaction_ = kMinCompaction;
    // The pictures of destroyed records that nobody holds any more: a new sprite takes one's room. A
    // make looks through the latest destroyed for one when it has none.
    std::vector<std::string> sparePictures_;
    std::vector<std::shared_ptr<SimSprite>> recentlyDestroyed_; // a ring, each also in all_
    std::size_t recentNext_ = 0;
    std::size_t recentLook_ = 0;
    void findSparePictures();
    // Each group counts the sprites given it, so that freeing one with none left looks at no sprite.
    struct Group {
        std::string mask;
        std::uint64_t serial = 0; // tells a group from an earlier one of the same id
        std::size_t shown = 0;    // sprites given it and not destroyed since (forgotten ones still count)
    };
    std::map<int, Group> groups_; // by id
    std::uint64_t lastGroupSerial_ = 0;
    int groupIdsEnd_ = 0;         // above every id in use
    std::set<int> freeGroupIds_;  // the free ids below it
    // The sprite no longer shows the group it was given.
    void unshow(SimSprite& s);
public:
    // A sprite shows a group's frames (made from it, or changed to it).
    void showsGroup(SimSprite& s, int groupId);
    // The sprite is destroyed (by the logic or with its effect): it no longer counts as showing its
    // group, and its picture's room may serve a later sprite.
    void destroyed(const std::shared_ptr<SimSprite>& s);
};

// An affector as data: its kind, its times and values, and the affectors it wraps.
class SimAffector : public host::Affector {
public:
    enum class Kind {
        visible,
        alpha,
        position,
        scale,
        rotation,
        randomPosition,
        randomScale,
        randomRotate,
        loop,
        sequence,
        floating,           // k in `from`, the height and the amplitude in `fromV`
        restartAnimation,   // at t0
        trajectory,         // from `fromV` to `toV` (the objects' points when made), arc height in `from`
        grenadeTrajectory,  // as a trajectory
        rotateOnTrajectory, // angle offset in `from`, start point in `fromV`
        updateLayer,        // layer offset in `from`
        frame,              // sets `frame` at t0
        followPosition,     // on `fromObject` at `fromOffset`, where it stands at each moment
        rocketTrajectory,   // like a trajectory, launched at `from` degrees; the offsets kept
        emitter,            // particles of `particles`, with `from`, `to` and `extra`
        stretch,            // between the two objects at their offsets, with their overlaps
        move,               // between the two game positions at their offsets
        stretchSprites,     // between `spriteA` (or the point `fromV`) and `spriteB` (or the point `toV`)
    };
    Kind kind = Kind::visible;
    double t0 = 0, t1 = 0;
    double from = 0, to = 0; // alpha, rotation; loop: period in `from`, random extra in `to`
    Vec2 fromV, toV;         // position, scale, random ranges
    std::vector<Vec2> values; // random scale choices
    bool flag = false;       // visible
    std::vector<std::shared_ptr<SimAffector>> inner; // loop: one; sequence: two
    // trajectory: the map objects it flies between; follow: the one it follows
    std::weak_ptr<host::GameObjectContainer> fromObject, toObject;
    // follow, rocket, stretch and move: the offsets at the two ends, the overlaps and the game positions
    Vec2 fromOffset, toOffset, fromOverlap, toOverlap;
    std::weak_ptr<host::GamePosition> fromPosition, toPosition;
    int frame = 0;
    double extra = 0;
    std::shared_ptr<host::GameSpriteTemplate> particles;
    SimHost* host = nullptr;
    // stretchSprites: the sprites at its ends, when it was given them (their offsets in `fromV` and `toV`)
    std::weak_ptr<host::Sprite> spriteA, spriteB;
    bool hasSpriteA = false, hasSpriteB = false;

    host::AffectorPtr clone() override { return std::make_shared<SimAffector>(*this); }

    // Seconds after its addition when it has done all it does; infinity for a loop.
    double end() const;
    // The visibility, alpha, position or scale it gives at a time after its addition; none before it
    // acts, or when it changes nothing of that kind.
    std::optional<bool> visibleAt(double t) const;
    std::optional<double> alphaAt(double t) const;
    std::optional<Vec2> positionAt(double t) const;
    std::optional<Vec2> scaleAt(double t) const;
    // A float's rocking: the vertical offset it gives at a time after its addition.
    std::optional<double> rockAt(double t) const;
    bool isFlight() const { return kind == Kind::trajectory || kind == Kind::grenadeTrajectory; }
    // The layer offset it gives from t0 on.
    std::optional<int> layerOffsetAt(double t) const;
    // A follow or stretch whose map object or sprite is gone: the host leaves it inert.
    bool reachesGone() const;

private:
    // Where an end of a follow or move stands now, in map pixels; none once its object is gone.
    std::optional<Vec2> endPoint(bool fromEnd) const;
    template <class T, class F>
    std::optional<T> evaluate(double t, F&& own) const;
};
using SimAffectorPtr = std::shared_ptr<SimAffector>;

class SimGameSprite : public host::GameSprite {
public:
    SimGameSprite() = default;
    // its affector list's memory from there
    explicit SimGameSprite(std::pmr::memory_resource& records) : affectors(&records) {}

    void addAffectorFromWrapper(const host::AffectorPtr& affector) override;
    host::SpritePtr getSprite() override { return sprite; }

    // What the effects clock reads of every game sprite each frame comes first, together.
    bool finished = false;
    bool removed = false;
    bool updatable = false; // advances an animated sprite's frames
    bool continuous = false;
    bool owned = true;      // destroys its sprite when it ends
    bool waitsForAnimation = false; // ends with its looping animation: only when removed

private:
    bool endKnown_ = false; // end_ stands for the affectors and the wait as they are
    bool endWaited_ = false;
    double end_ = 0; // infinity: it never ends
    SimSprite* typed_ = nullptr;
    const host::Sprite* typedFrom_ = nullptr; // the sprite typed_ was found for

public:
    host::SpritePtr sprite;
    std::uint64_t address = 0;
    std::weak_ptr<host::GameObjectContainer> listener;
    double createdAt = 0;
    struct Attached {
        SimAffectorPtr affector;
        double addedAt = 0;
    };
    std::pmr::vector<Attached> affectors; // added to by attach
    SimHost* host = nullptr;
    // the float's offset it last gave its sprite, and where that left the sprite
    double rocked = 0;
    Vec2 rockedAt;

    void attach(const SimAffectorPtr& affector, double addedAt);
    bool live() const { return !finished && !removed; }
    // The sim-clock time at which its last finite affector ends; none while it never ends.
    std::optional<double> endTime() const; // a projectile's: where its last flight lands
    // The same, worked out again only once affectors were added: what the effects clock asks each frame.
    std::optional<double> endTimeOnce();
    // Its sprite as the host's record, or none.
    SimSprite* simSprite();
    // The sprite it last found, for the effects clock to fetch ahead; it is not read through.
    const void* prefetchTarget() const { return typed_; }
    // What its affectors give at a sim-clock time (the last affector of the kind to start wins).
    std::optional<bool> visibleAt(double clock) const;
    std::optional<double> alphaAt(double clock) const;
    std::optional<Vec2> positionAt(double clock) const;
    std::optional<Vec2> scaleAt(double clock) const;
    std::optional<int> layerOffsetAt(double clock) const;
    // Its affectors of a kind, at the top level, in the order added.
    std::vector<SimAffectorPtr> of(SimAffector::Kind kind) const;
    bool has(SimAffector::Kind kind) const; // an affector of the kind, at the top or wrapped
    const SimAffector* first(SimAffector::Kind kind) const; // the first at the top, or none
};
using SimGameSpritePtr = std::shared_ptr<SimGameSprite>;

class SimGameSpriteTemplate : public host::GameSpriteTemplate {
public:
    void addMaterial(const host::MaterialPtr& material) override;
    void addAffectorFromWrapper(const host::AffectorPtr& affector) override;
    host::GameSpritePtr obtain() override;

    std::string name;
    int layer = 0;
    std::vector<std::string> materials; // picture names
    std::vector<SimAffectorPtr> affectorList;
    int poolSize = 64;
    int obtained = 0;
    SimHost* host = nullptr;
};

class SimEffects : public host::Effects {
public:
    explicit SimEffects(SimHost& h) : h_(h) {}
    std::uint64_t getGameSpriteAddress(const host::GameSpritePtr& gs) override;
    void gamesprite_setGameScriptObjectAsListener(const host::GameSpritePtr& gs, const host::ContainerPtr& c) override;
    host::GameSpritePtr GameSprite_createFromAnimSprite(const host::AnimSpritePtr& sprite) override;
    host::GameSpritePtr GameSprite_createFromAnimSpriteAndWaitFinish(const host::AnimSpritePtr& sprite) override;
    host::GameSpritePtr GameSprite_createFromSprite(const host::SpritePtr& sprite) override;
    host::GameSpritePtr GameSprite_createFromExternallyManagedSprite(const host::SpritePtr& sprite) override;
    host::GameSpritePtr GameSprite_createFromExternallyManagedAnimSprite(const host::SpritePtr& sprite) override;
    host::GameSpritePtr GameSprite_createFromExternallyManagedUpdatableAnimSprite(const host::AnimSpritePtr& sprite,
                                                                                 bool flag) override;
    void GameSprite_remove(const host::GameSpritePtr& gs) override;

    host::AffectorPtr createSetVisibleAffector(double t, bool visible) override;
    host::AffectorPtr createAlphaAffector(double t0, double t1, double from, double to) override;
    host::AffectorPtr createPositionAffector(double t0, double t1, Vec2 fromPx, Vec2 toPx) override;
    host::AffectorPtr createScaleAffector(double t0, double t1, Vec2 from, Vec2 to) override;
    host::AffectorPtr createRotationAffector(double t0, double t1, double fromDeg, double toDeg) override;
    host::AffectorPtr createRandomPositionOffsetAffector(double t, Vec2 lower, Vec2 upper) override;
    host::AffectorPtr createRandomScaleAffector(double t0, double t1, Vec2 s1, Vec2 s2, Vec2 s3) override;
    host::AffectorPtr createRandomRotateAffector(double t0, double t1, double fromRad, double toRad) override;
    host::AffectorPtr createLoopAnotherAffector(double start, double period, double randomExtra,
                                                const host::AffectorPtr& inner) override;
    host::AffectorPtr createSequenceAffector(const host::AffectorPtr& a, const host::AffectorPtr& b) override;
    double floatInfinity() override;
    host::AffectorPtr createFloatAffector(double t0, double t1, double k, double heightPx, double amplitudePx) override;
    host::AffectorPtr createRestartAnimationAffector(double t) override;
    host::AffectorPtr createMultiRocketTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                         const host::ContainerPtr& from, Vec2 fromOffsetPx,
                                                         const host::ContainerPtr& to, Vec2 toOffsetPx) override;
    host::AffectorPtr createGrenadeTrajectoryAffector(double t0, double t1, double arcHeightPx,
                                                      const host::ContainerPtr& from, Vec2 fromOffsetPx,
                                                      const host::ContainerPtr& to, Vec2 toOffsetPx) override;
    host::AffectorPtr createRotateOnTrajectoryAffector(double t0, double t1, double angleOffsetDeg, Vec2 startPx) override;
    host::AffectorPtr createUpdateLayerAffector(double t0, double t1, int layerOffset) override;
    host::AffectorPtr createSetFrameAffector(double t, int frame) override;
    host::AffectorPtr createFollowPositionAffector(double t0, double t1, const host::ContainerPtr& followed,
                                                   Vec2 offsetPx) override;
    host::AffectorPtr createAdvancedRocketTrajectoryAffector(double t0, double t1, double launchAngleDegrees,
                                                             const host::ContainerPtr& own, Vec2 launchOffset,
                                                             const host::ContainerPtr& target,
                                                             Vec2 targetOffset) override;
    host::AffectorPtr createEmitterAffector(double t0, double t1, const host::GameSpriteTemplatePtr& particles,
                                            double value, double b, double c) override;
    host::AffectorPtr createStretchSpriteBetweenPointsWithOverlapAffector(double t0, double t1,
                                                                          const host::ContainerPtr& first,
                                                                          Vec2 firstOffset, Vec2 firstOverlap,
                                                                          const host::ContainerPtr& second,
                                                                          Vec2 secondOffset,
                                                                          Vec2 secondOverlap) override;
    host::AffectorPtr createMoveFromObjectToObjectAffector(double t0, double t1, const host::GamePositionPtr& own,
                                                           Vec2 ownOffset, const host::GamePositionPtr& target,
                                                           Vec2 targetOffset) override;
    host::AffectorPtr createStretchSpriteBetweenSpritesAffector(double t0, double t1, const host::SpritePtr& spriteA,
                                                                Vec2 pointOrOffsetA, const host::SpritePtr& spriteB,
                                                                Vec2 pointOrOffsetB) override;

    host::GameSpriteTemplatePtr GameSpriteTemplate_get(const std::string& name) override;
    host::GameSpriteTemplatePtr createGameSpriteTemplate(const std::string& name, int layer) override;

    bool refuseGameSprites = false; // the creators answer none
    int templatePoolSize = 64;      // particles a new template can give

    // --- drivers and the host's view -----------------------------------------------------------------
    std::shared_ptr<SimGameSprite> make();
    // The game sprite ends: its listener's logic object hears of it once, then an owned sprite goes.
    void finish(const std::shared_ptr<SimGameSprite>& gs);
    // The effects clock moves on: each game sprite's affectors set its sprite's visibility, alpha,
    // position (flights, pins, follows, the float's rocking), turn, stretch and layer; updatable
    // sprites advance; game sprites whose affectors are done end.
    void advance(double dt);
    // Lets go of the ended ones now, as a scene that is shut down leaves them, rather than at the next
    // frame.
    void dropEnded();
    double clock() const { return clock_; }
    // The address the next game sprite gets: a mark from which the ones made later are told apart.
    std::uint64_t mark() const { return nextAddress_; }
    // A sprite was destroyed: the game sprites that borrowed it end with it, and those that were still
    // at work on it are noted and journalled as a host error (a real host would read freed memory).
    void onSpriteDestroyed(const host::SpritePtr& sprite);
    // The pictures of sprites destroyed while a game sprite that borrowed them still worked on them.
    std::vector<std::string> destroyedUnderEffect;
    // Live game sprites (of a sprite, when one is given).
    std::vector<SimGameSpritePtr> live(const host::SpritePtr& sprite = nullptr) const;
    std::size_t liveCount() const { return live().size(); }
    // Live game sprites with a follow or stretch affector whose map object or sprite is gone.
    std::vector<SimGameSpritePtr> reachingGone() const;
    std::shared_ptr<SimGameSpriteTemplate> templateNamed(const std::string& name) const;
    // The map pixel a flight starts from or aims at: a unit's path position, else the object's centre.
    Vec2 objectPoint(const host::ContainerPtr& container) const;

private:
    SimGameSpritePtr create(const char* what, const host::SpritePtr& sprite, bool owned);
    host::AffectorPtr flight(SimAffector::Kind kind, const char* what, double t0, double t1, double arcHeightPx,
                             const host::ContainerPtr& from, Vec2 fromOffsetPx, const host::ContainerPtr& to,
                             Vec2 toOffsetPx);
    // Sets the sprite as the game sprite's affectors give it now; its layer is settled when it ends.
    void apply(SimGameSprite& gs);
    std::shared_ptr<SimAffector> affector(SimAffector::Kind kind, double t0, double t1, double from = 0, double to = 0,
                                          Vec2 fromV = {}, Vec2 toV = {});
    // An affector between two map objects, each end at its offset.
    std::shared_ptr<SimAffector> between(SimAffector::Kind kind, double t0, double t1, double x,
                                         const host::ContainerPtr& first, Vec2 firstOffset,
                                         const host::ContainerPtr& second, Vec2 secondOffset);
    // A finished game sprite's sprite is left where its affectors took it.
    void settle(SimGameSprite& gs);

    SimHost& h_;
    std::uint64_t nextAddress_ = 0x1000;
    double clock_ = 0;
    std::vector<SimGameSpritePtr> all_; // kept until they end; walked in place, ended ones dropped after
    bool advancing_ = false;
    std::map<std::string, std::shared_ptr<SimGameSpriteTemplate>> templates_;
};

} // namespace sim
