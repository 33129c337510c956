#pragma once
// The logic object of an attacking troop of any kind and of the civilian workers: what a troop type is
// made of (its tables and animation configurations whose pictures carry the unit level), the set-up
// of a troop by level with its counted art, its cycle of walking, stopping and attacking, its shots,
// the damage it takes and its death, and its replay records and commands.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AtlasList.h"
#include "core/ObjectManager.h"
#include "core/anims.h"
#include "core/timed.h"
#include "host/PathFinder.h"
#include "host/Vec2.h"
#include "units/base.h"

namespace starbase {

class BaseTarget;

// The host path's result codes.
namespace PathResults {
enum Code : int { kPathNoFound = 0, kPathOK = 1, kPathTimeLimit = 2 };
}

namespace States {
enum State : int { Alive = 1, Dead = 2 };
}

// --- animation configurations ------------------------------------------------------------------------

// A configuration with a form per unit level.
class LevelAnimCfg : public anims::AnimationCfg {
public:
    virtual anims::AnimationCfg& get(int level) = 0;
};

class UnitAnimCfg;

// One level of a UnitAnimCfg: its masks carry the level number; its frame storages are its own.
class UnitAnimCfgLevelProxy : public anims::AnimationCfg {
public:
    UnitAnimCfgLevelProxy(UnitAnimCfg& master, int level);
    int getMaskCount() override;
    std::string getMask(int id = 1) override;

    int level;
    UnitAnimCfg* master;
};

// An animation whose masks hold the unit level ("%d") and the frame number written doubled ("%%02d").
// Sprites are made from the form of a level only.
class UnitAnimCfg : public LevelAnimCfg {
public:
    anims::AnimationCfg& get(int level) override; // made on first request, then kept
    host::AnimSpritePtr createAnimSpriteById(int id, int layer, Vec2 pos) override;

private:
    std::map<int, std::unique_ptr<UnitAnimCfgLevelProxy>> levelProxies;
};

// An animation without levels (shadows): every level is the configuration itself.
class UnitAnimCfgDummy : public LevelAnimCfg {
public:
    anims::AnimationCfg& get(int) override { return *this; }
};

// One picture for every direction: the round shadow.
class ShadowAnimCfgDummy : public UnitAnimCfgDummy {
public:
    std::optional<int> getFrameStorageId(int id = 1) override;
};

// --- what a troop type is made of ------------------------------------------------------------------

struct ArmyAnimations {
    // The keyed level animations; absent ones stay empty.
    std::shared_ptr<LevelAnimCfg> Walk, WalkToStop, Attack, WalkShadow, WalkToStopShadow, AttackShadow;
    // The effect animations (rays, bullets, rockets), and level animations of some types.
    std::vector<std::shared_ptr<anims::AnimationCfg>> list;
};

// The type's design figures; the host's figures replace range and speed once the level is set. Build
// time, housing space and the per-level damage and health are the host's alone and not kept here.
struct ArmyParams {
    double attackRange = 0; // host units
    double speed = 0;       // host units per second
    std::optional<Vec2> effectsOffset;
    std::optional<double> attackTime;
};

// The shot and effect tables of the types; the animations stand in the list part of the type's
// animations as well, so their frames load with each troop.
struct RocketTable {
    std::shared_ptr<anims::AnimationCfg> Rocket, Explosion;
    double speed = 0; // cells per second
    std::optional<double> damageArea;
};
struct RayTable {
    std::shared_ptr<anims::AnimationCfg> Ray, Light, Splash;
};
struct BulletTable {
    std::shared_ptr<anims::AnimationCfg> Bullet, Explosion;
    std::vector<std::string> sprites;
    double speed = 0; // cells per second
};
struct BulletSprites {
    std::vector<std::string> sprites;
};

// The simple hooks in which a type differs; each default is the troop's own behaviour.
struct ArmyTraits {
    int walker = pathFinder::kDefaulWalker;
    int zLayerOffset = 0;
    std::optional<Vec2> spriteOffset;  // fixed, in place of the current animation's offset
    std::optional<Vec2> effectsOffset; // fixed, in place of the one of the parameters
    bool attackAnimationCycled = true;
    bool inMeBlood = false;
    std::optional<double> hudHeight; // pixels above the centre where overlays stand, in place of 100
    bool singleFacing = false;       // every facing shows the frames of the first direction
    // Floating above the ground: the float affector's k, height and amplitude (pixels).
    struct Hover {
        double k = 0;
        double height = 0;
        double amplitude = 0;
        bool keptAtDeath = false; // the crash takes the float down with the hidden body
    };
    std::optional<Hover> hover;
};

// The tables of a type module, built once and shared by every troop of the type.
struct ArmyType {
    UnitAtlases Atlases;
    ArmyAnimations Animations;
    SoundTable SFXs;
    ArmyParams Params;
    ArmyTraits traits;
    // The crash animations of a type that has them; their frames load with the level.
    std::shared_ptr<LevelAnimCfg> Fall, FallShadow;
    // The one round shadow of every facing on a device of low memory.
    std::shared_ptr<LevelAnimCfg> RoundShadow;
    std::optional<RocketTable> RocketCfg;
    std::optional<RayTable> RayCfg;
    std::optional<BulletTable> BulletCfg;
    std::optional<BulletSprites> Bullets;
};
using ArmyTypePtr = std::shared_ptr<const ArmyType>;

namespace base_army {

// The module's effect tables, shared by every troop.
struct Tables {
    Tables();
    struct {
        std::vector<std::shared_ptr<anims::AnimationCfg>> Small, Average, Blood;
    } Explosions;
    struct {
        std::vector<std::string> sprites; // wreck pictures of a destroyed machine
        AtlasList atlases;
    } Decals;
};

struct State {
    std::shared_ptr<Tables> tables;
};

// Built at first use.
std::shared_ptr<Tables> getTables();

// A hit animation of a random mask of the configuration where the sprite stands, one layer above it; it
// needs no troop.
void createHitExplosion(const host::SpritePtr& sprite, anims::AnimationCfg& cfg);

// What a shot hands over when it lands, taken from its troop at launch: the troop may be gone by then.
struct Hit {
    double amount = 0;
    std::optional<double> area; // the splash size of area damage around the aim's position; none: the aim alone
    int favouriteGroup = 0;
    double favouriteCoeff = 1;
    ArmyTypePtr type;                  // holds the sound's name
    const std::string* sound = nullptr; // the hit sound, when the type names one
};
// The hit on the aim, or on every building around its position, then the sound.
void deliver(const Hit& hit, BaseTarget& aim);
// Every building within twice the area of the centre takes the amount, those of the favourite group more.
void applyAreaDamage(Vec2 centre, double area, double amount, int favouriteGroup, double favouriteCoeff);

// The eight masks of one animation in the order of the direction index: the direction numbers
// 3, 2, 1, 8, 7, 6, 5, 4 between the two parts.
std::vector<std::string> directionMasks(const std::string& before, const std::string& after);

// The one round picture that stands for every shadow on a device of low memory, at the scale given.
std::shared_ptr<ShadowAnimCfgDummy> roundShadow(double scale);

} // namespace base_army

class BaseArmy : public BaseUnit {
public:
    BaseArmy(host::ContainerPtr container, ArmyTypePtr type);
    // The path, the update logic and the level-independent art.
    void postConstruct() override;

    // --- class-level answers (the resource loader asks them of the class) ------------------------------
    static AtlasList getEffectsAtlases();

    // --- set-up ------------------------------------------------------------------------------------------
    virtual int getZLayerOffset() { return type_->traits.zLayerOffset; }
    int getPathfinderType() override { return type_->traits.walker; }
    Vec2 getPosForHud() override;
    // The unit's host identifier, which getUID answers from then on.
    virtual void setUnitID(int id);
    std::optional<host::Uid> getUID() override { return unitID; }
    void loadStuff();
    void unloadStuff();
    // The configurations whose frames a level needs.
    virtual std::vector<LevelAnimCfg*> getLevelAnims();
    // Sprites, art and figures of the level; a level the type has no art for is refused.
    void setLevel(int level) override;
    std::optional<int> getLevel() const { return level; }
    // Looked up by the type name once, then an integer the towers' aim compares.
    int getUnitCType() override;
    int getPriorityBuildingGroup() const { return priorityBuildingGroup; }
    double getPriorityBuildingDamageCoeff() const { return priorityBuildingDamageCoeff; }
    double getAttackRange() const { return attackRange; }
    double getDamage() const { return damage; }
    double getDamageArea() const { return splashSize; }
    double getAttackTime() const { return attackTime; }
    double getHealth() override { return health; }
    double getMaxHealth() override { return maxHealth; }
    Vec2 getEffectsOffset() override;
    virtual Vec2 getSpriteOffset();
    // The body picture, which other troops' effects are drawn to; none before a level is set.
    const host::AnimSpritePtr& getBodySprite() const { return sprites.sprite; }
    // The map pixel of the centre of the troop's picture, where hits on it show.
    Vec2 getSpriteCenterPos();

    // --- animations -------------------------------------------------------------------------------------
    void changeAnimation(LevelAnimCfg* animation);
    bool isCurAnim(LevelAnimCfg* animation);
    static int getRotationIndex(double angleDegrees);
    virtual std::optional<int> getAnimId(anims::AnimationCfg& cfg, double angleDegrees);
    void onRotationIndexChanged(double angleDegrees) override;
    // The host's per-frame update of the sprites while the update logic runs.
    void updateAnimSprite(double dt, double angleDegrees) override;

    // --- the cycle -------------------------------------------------------------------------------------
    // Puts the troop down at the cell and starts it.
    virtual void deploy(Vec2 cell);
    void setPosition(Vec2) override {} // a troop stands where its path stands
    Vec2 getPosition() override;
    bool isTargetInRange(const BaseObjectPtr& object);
    virtual bool hasTargetInRange();
    virtual void playWalkAnimation();
    virtual void playWalkToStopAnimation();
    void onWalkToStopAnimationFinished();
    // The path came to the end of its walk; true when a request was finished as it was made.
    void onDestinationReached(bool arrivalAtOnce = false) override;
    void onDestinationFailed() override {}
    virtual BaseObjectPtr findNewTarget();
    bool mayBeNeedAnotherPosNearTarget();
    bool gotoAnotherPointNearTarget();
    virtual void gotoNewDestination();
    void gotoOldDestination();
    void gotoPos(Vec2 cell);
    void gotoTarget(const BaseObjectPtr& object);
    virtual void onLostTarget();
    bool update(double) override { return true; }
    void onIdleAnimationFinished() override { gotoNewDestination(); }
    void recheckPathAfterAttackCycle() { recheckPathAfterAttackCycleFlag = true; }
    bool needRecheckPath(const BaseBuildingPtr& building);
    void onBuildingDestroyed(const BaseBuildingPtr& building) override;
    void pause() override;

    // --- attack ------------------------------------------------------------------------------------------
    virtual void startAttackingTarget();
    void onAttackAnimationFinished();
    virtual bool isAttackAnimationCycled() { return type_->traits.attackAnimationCycled; }
    // The type's shot, at the start of every attack cycle.
    virtual void onStartedAttack() {}
    // The attack sound: once per cycle, or one loop per target.
    virtual void playAttackSfx();
    virtual void stopAttackSfx();

    // --- shots: what the types build their own on ----------------------------------------------------
    // Seconds a shot of that speed (cells per second) flies from the troop's centre to the aim.
    double getBulletTimeToTarget(double cellsPerSecond, BaseTarget& aim);
    // One projectile on an arc to the aim, which gets onApplyDamage when it lands.
    virtual void shootRocket(const RocketTable& cfg, const std::shared_ptr<BaseTarget>& aim);
    // What a landing shot does to its aim: the hit sound.
    virtual void onApplyDamage(const std::shared_ptr<BaseTarget>& aim);
    // Every building within twice the area of the centre takes the amount, the favourite group more.
    void applyAreaDamage(Vec2 centre, double area, double amount);
    // A hit animation where the sprite stands, one layer above it.
    void onCreateExplosion(const host::SpritePtr& sprite, anims::AnimationCfg& cfg);
    // A share of the attack's damage as a landing shot hands it over, with the troop's figures of now and
    // its hit sound; on the aim alone, or as area damage of the troop's splash size.
    base_army::Hit hitOf(double share, bool area) const;

    // The course of a projectile, in seconds from its launch and map pixels.
    struct Flight {
        double delay = 0;                // it shows and sets off then
        double time = 0;                 // in the air
        bool grenade = false;            // thrown rather than fired
        double arc = 0;                  // the arc's height
        Vec2 launch;                     // from the troop's container
        Vec2 aim;                        // at the target's container
        double angleOffset = 0;          // of its turn along the course
        std::optional<double> fadeUntil; // it fades in from the delay until then
        double layerFrom = 0;            // from then on its layer follows its depth, 100 above
    };
    // Puts a launched projectile's game sprite on its course from the troop to the object.
    void fly(const host::GameSpritePtr& gs, const Flight& flight, const host::ContainerPtr& to);
    // A projectile that shows nothing but its flight and its hit: when it ends, the hit plays where it
    // ended. The frames of its flight (when it has any) and of its hit stay loaded until then, and a
    // plain picture keeps the type's effect atlases.
    void endInHit(const host::GameSpritePtr& gs, const host::SpritePtr& projectile, anims::AnimationCfg* flying,
                  const std::shared_ptr<anims::AnimationCfg>& hit, bool plainPicture);
    // The heading of the troop's path, in radians.
    double getHeading();

    // --- damage and death --------------------------------------------------------------------------------
    // Through the defence factor and the shield; ignored during a replay.
    void receiveDamage(double amount) override;
    void receiveDamageImpl(double amount);
    void setState(int newState);
    virtual void onDeath();
    // Blood for those who bleed, explosions and a wreck for machines.
    virtual bool inMeBlood() { return type_->traits.inMeBlood; }
    void startExplosionAnimation();
    void startBloodExplosionAnimation();
    void _startExplosionAnimation();
    // The small explosions around a dying machine.
    virtual void _createExplosion();
    // One explosion of a random row, within the spread around the troop, after the delay.
    void createExplosion(const std::vector<std::shared_ptr<anims::AnimationCfg>>& rows, Vec2 spread, double delay,
                         std::optional<double> scale = std::nullopt);
    // Alive again at full health; only debugging aids reach it.
    virtual void revive();

    // --- state ---------------------------------------------------------------------------------------------
    bool isStateAlive() const { return state == States::Alive; }
    bool isAlive() override { return BaseObject::isAlive() && isStateAlive(); }
    bool isEnemy() override { return true; }
    void destroy() override;

    // --- replay --------------------------------------------------------------------------------------------
    // A live troop with a unit id records each change of its target; in a replay only the host sets it.
    void setTarget(const BaseObjectPtr& object) override;
    void replay_setTargetByUID(host::Uid uid) override;
    void replay_attackTarget() override;
    // A share of the maximum health, as recorded; neither the defence factor nor the shield applies.
    void replay_receiveDamage(double percent) override;

    // While set, troops follow the replay commands and buildings ignore live damage. The flag belongs
    // to the world: a new world starts without it.
    static bool& msIsReplayMode();

protected:
    // The live and the replay forms of each decision; the plain operation picks one by the flag.
    virtual bool def_isTargetInRange(const BaseObjectPtr& object);
    virtual bool replay_isTargetInRange(const BaseObjectPtr& object);
    virtual bool def_hasTargetInRange();
    virtual bool replay_hasTargetInRange();
    virtual void def_startAttackingTarget();
    virtual void replay_startAttackingTarget();
    virtual void def_onAttackAnimationFinished();
    virtual void replay_onAttackAnimationFinished() {}
    virtual void def_onDestinationReached(bool arrivalAtOnce);
    virtual void replay_onDestinationReached(bool arrivalAtOnce);
    virtual BaseObjectPtr def_findNewTarget();
    virtual BaseObjectPtr replay_findNewTarget() { return getTarget(); }
    virtual void def_gotoPos(Vec2 cell);
    virtual void def_gotoTarget(const BaseObjectPtr& object);
    // The path is the host's during a replay.
    virtual void replay_gotoPos(Vec2 cell);
    virtual void replay_gotoTarget(const BaseObjectPtr& object);

    std::shared_ptr<BaseArmy> self() { return std::static_pointer_cast<BaseArmy>(shared_from_this()); }
    // The sound of a role of the type, when it names one; it lives as long as the type's tables.
    const std::string* sfx(const std::string& role) const;
    // Switches picture and shadow to an animation for the path's facing.
    void showAnimation(LevelAnimCfg* animation, LevelAnimCfg* shadowAnimation, bool loop);
    // The troop turns to its target.
    void faceTarget();
    // Drops every pending timer of the troop.
    void dropTimers();
    // The float of a hovering type on the body sprite, made with each level.
    void startFloating();
    void stopFloating();

    ArmyTypePtr type_;
    const ArmyParams& params;
    int state = States::Alive;
    std::optional<int> level;
    double health = 100;
    double maxHealth = 100;
    double defenseCoef = 1;
    double splashSize = 0;
    double attackTime = 0;
    double damage = 0;
    int priorityBuildingGroup;
    double priorityBuildingDamageCoeff = 1;
    struct {
        host::AnimSpritePtr sprite;
        host::AnimSpritePtr shadow;
    } sprites;
    bool shootOverWall = true;
    std::weak_ptr<BaseObject> initialTarget;
    bool recheckPathAfterAttackCycleFlag = false;
    host::UnitUpdateLogicPtr unitUpdateLogic;
    std::weak_ptr<BaseObject> lastTarget;
    std::vector<Vec2> triedNearPos;
    int dir = 0;
    std::optional<host::Uid> unitID;
    anims::AnimationCfg* curAnimCfg = nullptr;
    std::optional<int> unitCType_;
    host::SoundPtr attackSfx; // the looping attack sound while one plays
    host::GameSpritePtr floatGameSprite;
    host::AffectorPtr floatAffector;
    std::vector<host::GameSpritePtr> deathFades; // of the picture and the shadow, where they fell

private:
    // The continuations the troop's own timers run.
    enum class Step { stopped, attackCycleEnded };
    struct CycleTimer {
        timed::TimedPtr timer;
        Step next = Step::stopped;
    };
    void startTimer(double delay, Step next);
    void runStep(std::size_t index);
    // The troop's timers are reused once they have run, so a steady cycle makes none.
    std::vector<CycleTimer> cycleTimers_;
    std::shared_ptr<base_army::Tables> effects_;
    // The type's sound names, looked up once: none where the type names none.
    struct Sounds {
        const std::string* attack = nullptr;
        const std::string* startAttack = nullptr;
        const std::string* death = nullptr;
        const std::string* deploy = nullptr;
        const std::string* bulletBoom = nullptr;
        bool attackLoop = false;
    } sounds_;
    // Set while an arrival that the host reports at once runs, so that a second one in its chain waits.
    bool arrivingAtOnce_ = false;
};

namespace base_army {

// --- debugging aids; no flow calls them -------------------------------------------------------------
// A live troop takes 1000 damage; a dead one shows its death again.
void murder(const std::shared_ptr<BaseArmy>& troop);
// Every enemy unit is murdered at a random moment within two seconds; a second call first drops the
// first one's kills still waiting.
void murderAll();
void reviveAll();
// A troop of the type near the map's centre, at the level; none without a free cell or a class.
std::shared_ptr<BaseArmy> spawn(const std::string& typeName, int level = 1);

// The kills murderAll has scheduled, of this world.
struct Debug {
    std::vector<timed::TimedPtr> murders;
};

// The factory's row of a troop class T, whose static tables() answers its type's tables: the class and
// the class-level atlases, effect atlases and sounds that the resource loader asks.
template <class T>
ObjectClass classRow() {
    ObjectClass row;
    row.create = [](const host::ContainerPtr& c, const std::string&) -> BaseObjectPtr { return std::make_shared<T>(c); };
    row.getSrcSize = [](const std::string&) { return 1; };
    row.getUnitAtlases = []() -> std::optional<UnitAtlases> {
        const ArmyTypePtr type = T::tables();
        if (!type) return std::nullopt;
        return type->Atlases;
    };
    row.getEffectsAtlases = [] { return BaseArmy::getEffectsAtlases(); };
    row.getSFXs = []() -> std::optional<SoundTable> {
        const ArmyTypePtr type = T::tables();
        if (!type) return std::nullopt;
        return type->SFXs;
    };
    return row;
}

} // namespace base_army

} // namespace starbase
