/*
 * Runs a troop from loading its art to its removal: it walks to a building, plays a stop
 * animation, attacks in timed cycles and looks for another target when the current one falls or is
 * out of range. Control moves as a chain: gotoNewDestination asks the path for a route, arrival
 * leads to the stop animation, and timers lead on to the attack and back. In replay mode the same
 * entry points branch to forms that start no timers. The path holds position and facing, while
 * level, curAnimCfg and the two sprites are shared by the drawing methods. postConstruct must run
 * before setLevel, and nothing can be shown until setLevel has made the sprites.
 */
#include "units/base_army.h"

#include <cmath>
#include <random>

#include "buildings/base_building.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/atlas_manager.h"
#include "core/log.h"
#include "core/params.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/Effects.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/PathFinder.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "host/UnitTable.h"
#include "host/World.h"

namespace starbase {

namespace {

// Only the layer at creation; updateAnimSprite replaces it with one worked out from the cell.
constexpr int kPictureLayer = 3000;
constexpr double kShadowAlpha = 0.6;
// The crowding rule looks this many cells around the troop, and a point counts as another cell beyond this.
constexpr int kNearTargetReach = 2;
// The offsets tried are whole cells, so the nearest other point is 1 away and this drops only dx =
// dy = 0.
constexpr double kOwnCell = 0.1;

host::Host& hostServices() { return game().host; }

// For log lines: the type, followed by a space and the uid when the object has one.
std::string who(BaseObject& o) {
    const auto uid = o.getUID();
    return o.getType() + (uid ? " " + std::to_string(*uid) : "");
}

} // namespace

// --- animation configurations ----------------------------------------------------------------------------

UnitAnimCfgLevelProxy::UnitAnimCfgLevelProxy(UnitAnimCfg& master_, int level_) : level(level_), master(&master_) {
    // These fields are copied once, so a later change to the master does not reach an existing
    // proxy. Masks are different: they are read from the master at each call.
    offset = master_.offset;
    startFrame = master_.startFrame;
    numFrames = master_.numFrames;
    fps = master_.fps;
    rotation = master_.rotation;
    scale = master_.scale;
}

int UnitAnimCfgLevelProxy::getMaskCount() { return master->getMaskCount(); }

// "%d" takes the level; the doubled frame placeholder becomes the single one the host fills.
std::string UnitAnimCfgLevelProxy::getMask(int id) { return util::format(master->getMask(id), {level}); }

// Makes the level's proxy on the first request and hands out the same object afterwards. isCurAnim
// relies on that, since it compares addresses to tell which animation is running.
anims::AnimationCfg& UnitAnimCfg::get(int level) {
    auto& proxy = levelProxies[level];
    if (!proxy) proxy = std::make_unique<UnitAnimCfgLevelProxy>(*this, level);
    return *proxy;
}

// A master has no level to put into its frame names, so making a sprite from it is refused.
host::AnimSpritePtr UnitAnimCfg::createAnimSpriteById(int, int, Vec2) {
    throw ScriptError(
        "UnitAnimCfg:createAnimSpriteById(), incorrect usage, instead do: animCfg:get(level):createAnimSpriteById()");
}

// Whatever index is asked for, the answer is the storage of index 1, so one set of frames serves
// all eight facings.
std::optional<int> ShadowAnimCfgDummy::getFrameStorageId(int) { return AnimationCfg::getFrameStorageId(1); }

// --- module tables ---------------------------------------------------------------------------------------

namespace base_army {

namespace {

struct ExplosionRow {
    int startFrame;
    int numFrames;
    const char* mask;
};

// Gives each row a configuration of its own at a common 30 fps, so a row of 30 frames runs for one
// second.
std::vector<std::shared_ptr<anims::AnimationCfg>> explosionRows(std::initializer_list<ExplosionRow> rows) {
    std::vector<std::shared_ptr<anims::AnimationCfg>> out;
    for (const auto& row : rows) {
        auto cfg = std::make_shared<anims::AnimationCfg>();
        cfg->startFrame = row.startFrame;
        cfg->numFrames = row.numFrames;
        cfg->fps = 30;
        cfg->frameStorageMask = row.mask;
        out.push_back(std::move(cfg));
    }
    return out;
}

constexpr int kDecalCount = 8;
constexpr const char* kDecalFolder = "textures/garbage";

} // namespace

// Only describes the art. The atlases behind it are requested later, when a troop runs loadStuff.
Tables::Tables() {
    Explosions.Small = explosionRows({
        {10, 40, "expl_small_1_000%02d.png"},
        {8, 38, "expl_small_2_000%02d.png"},
        {10, 30, "expl_small_3_000%02d.png"},
    });
    Explosions.Average = explosionRows({
        {18, 32, "expl_average_1_000%02d.png"},
        {14, 34, "expl_average_2_000%02d.png"},
        {14, 34, "expl_average_3_000%02d.png"},
    });
    Explosions.Blood = explosionRows({
        {0, 24, "blood_splash_1_000%02d.png"},
        {0, 30, "blood_splash_2_000%02d.png"},
        {0, 31, "blood_splash_3_000%02d.png"},
        {0, 30, "blood_splash_4_000%02d.png"},
        {0, 34, "blood_splash_5_000%02d.png"},
    });
    for (int i = 1; i <= kDecalCount; ++i) Decals.sprites.push_back(util::format("GarbageDecals%d.png", {i}));
    Decals.atlases = {{"garbage_decals_0", kDecalFolder}, {"garbage_decals_1", kDecalFolder}};
}

// Built on the first call and kept in the game state, so the troops of one game share a single
// set. A troop holding the pointer in effects_ keeps the tables alive even if the state lets go of
// them first.
std::shared_ptr<Tables> getTables() {
    auto& s = game().state<State>();
    if (!s.tables) s.tables = std::make_shared<Tables>();
    return s.tables;
}

// The order matters: it counts down from 3 and wraps from 1 to 8. With "a_" and ".png" the first
// mask is a_3.png, the fourth a_8.png and the last a_4.png.
std::vector<std::string> directionMasks(const std::string& before, const std::string& after) {
    std::vector<std::string> masks;
    for (int direction : {3, 2, 1, 8, 7, 6, 5, 4}) masks.push_back(before + std::to_string(direction) + after);
    return masks;
}

// A still shadow of one frame. Its class answers with the same storage for each facing, so it does
// not turn with the troop.
std::shared_ptr<ShadowAnimCfgDummy> roundShadow(double scale) {
    auto round = std::make_shared<ShadowAnimCfgDummy>();
    round->frameStorageMask = "unit_round_shadow_%01d.png";
    round->startFrame = 0;
    round->numFrames = 1;
    round->fps = 1;
    round->offset = Vec2();
    round->scale = scale;
    return round;
}

} // namespace base_army

// --- construction ------------------------------------------------------------------------------------------

BaseArmy::BaseArmy(host::ContainerPtr container, ArmyTypePtr type)
    : BaseUnit(std::move(container)),
      type_(type ? std::move(type) : std::make_shared<const ArmyType>()),
      params(type_->Params),
      priorityBuildingGroup(Building::numBuildingGroups) {
    // These are pointers into the SFXs table of type_, not copies, and stay good because the troop
    // holds type_.
    sounds_.attack = sfx("attack");
    sounds_.startAttack = sfx("start_attack");
    sounds_.death = sfx("death");
    sounds_.deploy = sfx("deploy");
    sounds_.bulletBoom = sfx("bullet_boom");
    auto loop = type_->SFXs.find("attack_loop");
    // This entry is a flag and not a sound name, so it is read as a bool, and a missing entry
    // means false.
    sounds_.attackLoop = loop != type_->SFXs.end() && loop->second.asBool();
}

void BaseArmy::postConstruct() {
    BaseUnit::postConstruct();
    state = States::Alive;
    level.reset();
    loadStuff();
    // From here on attackRange is the converted figure, the one the range tests and the path work
    // with. For an enemy setLevel overwrites it with the figure of the level.
    attackRange = params::convertRange(params.attackRange);
    // A troop without a container gets neither a path nor update logic, which is why the other
    // methods test both for null.
    if (_container) {
        const int walker = getPathfinderType();
        path = hostServices().pathFinder->createPath(Vec2(0, 0), params::convertSpeed(params.speed), attackRange, walker,
                                               _container);
        if (path) path->setShootOverWall(shootOverWall);
        unitUpdateLogic = _container->createUnitUpdateLogic(path);
        if (unitUpdateLogic) {
            unitUpdateLogic->setIsEnemy(isEnemy());
            unitUpdateLogic->setType(walker == pathFinder::kFlyWalker ? units::ttAir : units::ttGround);
        }
    }
}

// The list is a new one, so a caller may change it without touching the shared decal table.
AtlasList BaseArmy::getEffectsAtlases() {
    AtlasList copy;
    atlas_manager::copyAtlases(copy, base_army::getTables()->Decals.atlases);
    return copy;
}

// The path and the update logic are made in postConstruct, so the id has to be set after it to
// reach them.
void BaseArmy::setUnitID(int id) {
    unitID = id;
    if (path) path->setUnitID(id);
    if (unitUpdateLogic) unitUpdateLogic->setUID(id);
}

// Null stands for a missing entry and for one that is not a string, so callers must test before
// they play it.
const std::string* BaseArmy::sfx(const std::string& role) const {
    auto it = type_->SFXs.find(role);
    if (it == type_->SFXs.end() || !it->second.isString()) return nullptr;
    return &it->second.asString();
}

// --- art ------------------------------------------------------------------------------------------------

namespace {

// Every entry of a type's animations, the keyed ones first, with its level form when it has one.
template <class F>
void forEachAnimation(const ArmyAnimations& a, F&& visit) {
    // An animation that is both keyed and listed is visited twice. Loading and unloading both come
    // through here, so they stay paired.
    for (const auto* keyed : {&a.Walk, &a.WalkToStop, &a.Attack, &a.WalkShadow, &a.WalkToStopShadow, &a.AttackShadow})
        if (*keyed) visit(**keyed, keyed->get());
    for (const auto& cfg : a.list)
        if (cfg) visit(*cfg, dynamic_cast<LevelAnimCfg*>(cfg.get()));
}

// Taking the operation as a member pointer lets loading and releasing walk exactly the same rows.
void forEachExplosion(const base_army::Tables& t, void (anims::AnimationCfg::*op)()) {
    for (const auto* rows : {&t.Explosions.Small, &t.Explosions.Average, &t.Explosions.Blood})
        for (const auto& cfg : *rows) ((*cfg).*op)();
}

} // namespace

// Takes only the art that does not depend on the level. Animations with a level form wait for
// setLevel, as their frame names need the number.
void BaseArmy::loadStuff() {
    effects_ = base_army::getTables();
    atlas_manager::addDepends(effects_->Decals.atlases);
    if (type_->Atlases.always_load) atlas_manager::addDepends(*type_->Atlases.always_load);
    forEachAnimation(type_->Animations, [](anims::AnimationCfg& cfg, LevelAnimCfg* levels) {
        if (!levels) cfg.addAllDepends();
    });
    forEachExplosion(*effects_, &anims::AnimationCfg::addAllDepends);
}

// The level forms go as setLevel took them (getLevelAnims), so a level animation that the animation table
// leaves out is released too.
void BaseArmy::unloadStuff() {
    // effects_ doubles as the mark that the art is held, so a second call returns here and
    // releases nothing twice.
    if (!effects_) return;
    forEachExplosion(*effects_, &anims::AnimationCfg::removeAllDepends);
    forEachAnimation(type_->Animations, [](anims::AnimationCfg& cfg, LevelAnimCfg* levels) {
        if (!levels) cfg.removeAllDepends();
    });
    // A troop that never got a level has taken no level art, so there is nothing of that kind to
    // give back.
    if (level)
        for (auto* cfg : getLevelAnims()) cfg->get(*level).removeAllDepends();
    if (level)
        if (auto it = type_->Atlases.levels.find(*level); it != type_->Atlases.levels.end())
            atlas_manager::removeDepends(it->second);
    if (type_->Atlases.always_load) atlas_manager::removeDepends(*type_->Atlases.always_load);
    atlas_manager::removeDepends(effects_->Decals.atlases);
    effects_.reset();
    level.reset();
}

// The keyed animations and the two crash ones, less those the type lacks. setLevel and unloadStuff
// both go by this list; an animation added to one side only would upset the balance of taking and
// releasing.
std::vector<LevelAnimCfg*> BaseArmy::getLevelAnims() {
    const auto& a = type_->Animations;
    std::vector<LevelAnimCfg*> out;
    for (const auto* keyed : {&a.Attack, &a.Walk, &a.WalkToStop, &a.AttackShadow, &a.WalkShadow, &a.WalkToStopShadow})
        if (*keyed) out.push_back(keyed->get());
    for (const auto* crash : {&type_->Fall, &type_->FallShadow})
        if (*crash) out.push_back(crash->get());
    return out;
}

void BaseArmy::setLevel(int newLevel) {
    // An unset level is unequal to every number, so the first call goes through even for level 0.
    if (level == newLevel) return;
    const auto& levels = type_->Atlases.levels;
    const auto atlases = levels.find(newLevel);
    // Tested before anything is torn down, so an unknown level leaves the old sprites, atlases and
    // figures as they were.
    if (atlases == levels.end()) {
        print(util::format("BaseArmy:setLevel(%d): %s has no atlases for this level, level not set", {newLevel, getType()}));
        return;
    }
    // The float and the fades work on the sprites destroyed just below, so they have to end first.
    // The float is attached again to the new sprite at the end.
    stopFloating();
    anims::endAllEffects(deathFades);
    auto& h = hostServices();
    // The loop goes over the addresses of the members, so the reset empties the member itself. If
    // no new sprite is made, the drawing methods then find null and skip it.
    for (auto* sprite : {&sprites.sprite, &sprites.shadow}) {
        if (!*sprite) continue;
        if (unitUpdateLogic) unitUpdateLogic->removeAnimSprite(*sprite);
        h.sprites->tools_destroySprite(*sprite);
        sprite->reset();
    }
    const std::vector<LevelAnimCfg*> levelAnims = getLevelAnims();
    // level still names the old one here; it changes only once the new sprites exist.
    if (level) {
        for (auto* cfg : levelAnims) cfg->get(*level).removeAllDepends();
        if (auto old = levels.find(*level); old != levels.end()) atlas_manager::removeDepends(old->second);
    }
    atlas_manager::addDepends(atlases->second);
    for (auto* cfg : levelAnims) cfg->get(newLevel).addAllDepends();

    const auto& a = type_->Animations;
    if (a.Walk) {
        anims::AnimationCfg& walk = a.Walk->get(newLevel);
        // Storage 1 is just a starting picture. showAnimation and updateAnimSprite switch to the
        // frames for the facing.
        sprites.sprite = walk.createAnimSpriteById(1, kPictureLayer, Vec2());
        if (sprites.sprite && unitUpdateLogic)
            unitUpdateLogic->addAnimSprite(sprites.sprite, walk.offset, getZLayerOffset(), false);
    }
    if (a.WalkShadow) {
        anims::AnimationCfg& shadow = a.WalkShadow->get(newLevel);
        // The shadow keeps this layer: updateAnimSprite moves it but gives a new layer only to the
        // picture.
        const int layer = GameLogic::ZLayers().shadow;
        sprites.shadow = shadow.createAnimSpriteById(1, layer, Vec2());
        if (sprites.shadow) {
            if (unitUpdateLogic) unitUpdateLogic->addAnimSprite(sprites.shadow, shadow.offset, layer, true);
            sprites.shadow->setAlpha(kShadowAlpha);
        }
    }
    level = newLevel;

    // A troop that is not an enemy keeps the health it already has, and maxHealth is taken from
    // that.
    if (isEnemy()) health = h.units->getUnitHealth(getUnitCType(), newLevel);
    maxHealth = health;
    if (isEnemy()) {
        auto& figures = *h.units;
        const int t = getUnitCType();
        const double damageCoef = h.battle->getCorpBonus_troopsDamageCoef();
        defenseCoef = h.battle->getCorpBonus_troopsDefenseCoef();
        attackTime = figures.getUnitAttackSpeed(t, newLevel);
        // The table gives damage per second, while this field holds the amount for one attack
        // time, so attackTime must be set first. With 20 per second, 1.5 seconds and a coefficient
        // of 1.2 it is 20 * 1.5 * 1.2 = 36.
        damage = figures.getUnitDPS(t, newLevel) * attackTime * damageCoef;
        splashSize = figures.getUnitSplashSize(t, newLevel);
        attackRange = params::convertRange(figures.getUnitRange(t, newLevel));
        // The group chosen here is what def_findNewTarget hands to the search for the closest
        // building.
        if (figures.getUnitPriorityTargetType(t, newLevel) == units::pttFavorite) {
            priorityBuildingGroup = figures.getUnitFavoriteTarget(t, newLevel);
            priorityBuildingDamageCoeff = figures.getUnitFavoriteTargetDamageCoef(t, newLevel);
        } else {
            priorityBuildingGroup = Building::bgNone;
        }
        shootOverWall = figures.getUnitShootOverWall(t, newLevel);
        // The path was made with the type's own figures and has to be told the new ones. Otherwise
        // it would stop the troop at a distance that does not fit attackRange.
        if (path) {
            path->setSpeed(params::convertSpeed(figures.getUnitSpeed(t, newLevel)));
            path->setAttackRange(attackRange);
            path->setShootOverWall(shootOverWall);
        }
    }
    // A time step of 0 puts the new sprites in place without moving their animation on.
    if (path) updateAnimSprite(0, path->getAngleDegrees());
    startFloating();
}

// Does nothing for a type without the hover trait. The effect wraps the troop's own sprite, which
// setLevel and destroy still destroy themselves, so stopFloating has to come before either does.
void BaseArmy::startFloating() {
    const auto& hover = type_->traits.hover;
    if (!hover || !sprites.sprite) return;
    auto& effects = *hostServices().effects;
    floatGameSprite = effects.GameSprite_createFromExternallyManagedAnimSprite(sprites.sprite);
    if (!floatGameSprite) return;
    floatAffector = effects.createFloatAffector(0, effects.floatInfinity(), hover->k, hover->height, hover->amplitude);
    if (floatAffector) floatGameSprite->addAffectorFromWrapper(floatAffector);
}

// Harmless when nothing floats, so callers need not check first.
void BaseArmy::stopFloating() {
    if (floatGameSprite) hostServices().effects->GameSprite_remove(floatGameSprite);
    floatGameSprite.reset();
    floatAffector.reset();
}

// The table is asked by name once, and the answer is kept for later calls.
int BaseArmy::getUnitCType() {
    if (!unitCType_) unitCType_ = hostServices().units->getUnitTypeByName(getType());
    return *unitCType_;
}

// A fixed offset in the traits wins, then the one in params, then zero.
Vec2 BaseArmy::getEffectsOffset() {
    if (const auto& fixed = type_->traits.effectsOffset) return *fixed;
    return params.effectsOffset.value_or(Vec2());
}

// Without a fixed trait the offset changes with the current animation, and it is zero until one
// has been chosen.
Vec2 BaseArmy::getSpriteOffset() {
    if (const auto& fixed = type_->traits.spriteOffset) return *fixed;
    return curAnimCfg ? curAnimCfg->offset : Vec2();
}

// The height is taken off after the cell has been turned into a picture position, so it is in
// those units and not in cells.
Vec2 BaseArmy::getPosForHud() {
    const auto& height = type_->traits.hudHeight;
    if (!height) return BaseUnit::getPosForHud();
    return hostServices().grid->cellToPos(getCenterPosition()) - Vec2(0, *height);
}

// Without a sprite, as before setLevel or after destroy, the point is worked out from the cell
// instead.
Vec2 BaseArmy::getSpriteCenterPos() {
    if (sprites.sprite) return sprites.sprite->getCenter();
    return hostServices().grid->cellToPos(getPosition()) + getSpriteOffset();
}

// --- animations -------------------------------------------------------------------------------------------

void BaseArmy::changeAnimation(LevelAnimCfg* animation) {
    // A null animation or an unset level leaves the former choice standing. A type without a stop
    // animation therefore still has its walk as the current one.
    if (animation && level) curAnimCfg = &animation->get(*level);
}

// For null the question becomes whether no animation has been chosen at all.
bool BaseArmy::isCurAnim(LevelAnimCfg* animation) {
    if (!animation) return curAnimCfg == nullptr;
    return level && curAnimCfg == &animation->get(*level);
}

// Eight sectors of 45 degrees, the first centred on the +x axis of the cells, each shifted by one degree.
int BaseArmy::getRotationIndex(double angleDegrees) {
    // An angle of 0 becomes 23.5, and 23.5 / 45 is 0.52, so index 1. An angle of 22 becomes 45.5,
    // which is 1.01 sectors and so index 2. An angle of 350 becomes 373.5, wraps to 13.5 and is
    // index 1 again.
    const double w = util::clampCycled(angleDegrees + 22.5 + 1, 360);
    return static_cast<int>(std::floor(w / 360 * 8)) + 1;
}

std::optional<int> BaseArmy::getAnimId(anims::AnimationCfg& cfg, double angleDegrees) {
    return cfg.getFrameStorageId(type_->traits.singleFacing ? 1 : getRotationIndex(angleDegrees));
}

void BaseArmy::onRotationIndexChanged(double angleDegrees) {
    if (!curAnimCfg) return;
    const int index = getRotationIndex(angleDegrees);
    const std::optional<int> storage = curAnimCfg->getFrameStorageId(index);
    // Missing frames are logged but do not end the turn: the picture keeps its old frames, while
    // dir and the shadow still follow the new index.
    if (!storage)
        print(util::format("self.curAnimCfg:getFrameStorageId(index) is nil: unit %s, type %s, index %d, angle %s",
                           {who(*this), getType(), index, angleDegrees}));
    dir = index;
    if (storage && sprites.sprite) sprites.sprite->changeFrames(*storage, true);
    if (!sprites.shadow || !level) return;
    const auto& a = type_->Animations;
    // The shadow's frames are paired with the running animation. For any other current animation
    // there is no pair, and the shadow keeps the frames it has.
    LevelAnimCfg* shadow = isCurAnim(a.Attack.get())       ? a.AttackShadow.get()
                           : isCurAnim(a.Walk.get())       ? a.WalkShadow.get()
                           : isCurAnim(a.WalkToStop.get()) ? a.WalkToStopShadow.get()
                                                           : nullptr;
    if (!shadow) return;
    if (auto id = shadow->get(*level).getFrameStorageId(index)) sprites.shadow->changeFrames(*id, true);
}

void BaseArmy::updateAnimSprite(double dt, double angleDegrees) {
    const host::AnimSpritePtr& picture = sprites.sprite;
    // A hidden picture stops the whole update, the shadow's included.
    if (!picture || !curAnimCfg || !picture->isVisible()) return;
    const std::optional<int> wanted = getAnimId(*curAnimCfg, angleDegrees);
    // Frames are changed only when the storage for this facing differs from the one shown. An
    // absent storage goes in too, so that it can be logged.
    if (!wanted || *wanted != picture->getFrameStorageId()) onRotationIndexChanged(angleDegrees);
    const Vec2 centre = getCenterPosition();
    const Vec2 at = hostServices().grid->cellToPos(centre) + getSpriteOffset();
    picture->setPosFromCenter(at);
    // The layer depends on the cell, so it has to be renewed along with the position or a moving
    // troop would overlap others wrongly.
    picture->setLayer(base_object::getZ(centre));
    picture->update(dt);
    if (sprites.shadow) {
        sprites.shadow->setPosFromCenter(at);
        sprites.shadow->update(dt);
    }
}

// Makes the animation current, then gives the sprites its frames for the path's facing. loop is
// false for animations that should play once.
void BaseArmy::showAnimation(LevelAnimCfg* animation, LevelAnimCfg* shadowAnimation, bool loop) {
    changeAnimation(animation);
    if (!level || !animation) return;
    const double facing = path ? path->getAngleDegrees() : 0;
    if (auto& picture = sprites.sprite) {
        anims::AnimationCfg& cfg = animation->get(*level);
        if (auto id = getAnimId(cfg, facing)) picture->changeFrames(*id, true);
        picture->setFrameRate(cfg.fps);
        picture->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, loop);
    }
    if (auto& shadow = sprites.shadow; shadow && shadowAnimation) {
        if (auto id = getAnimId(shadowAnimation->get(*level), facing)) shadow->changeFrames(*id, true);
        // The shadow takes the loop flag but no frame rate, which stays as it was.
        shadow->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, loop);
    }
}

// --- the cycle -------------------------------------------------------------------------------------------

bool& BaseArmy::msIsReplayMode() { return game().world<units::State>().msIsReplayMode; }

// The path is the source of the position while it exists; without one the base object's own is
// used.
Vec2 BaseArmy::getPosition() { return path ? path->getPosition() : BaseObject::getPosition(); }

// Treats the drop as an arrival. Outside a replay, a troop with no target in range then goes on to
// gotoNewDestination and picks its first one. The position is set before that, because the range
// test and the search measure from it.
void BaseArmy::deploy(Vec2 cell) {
    if (sounds_.deploy) hostServices().sound->GameSound_play(*sounds_.deploy);
    if (path) path->setPosition(cell);
    onDestinationReached();
}

bool BaseArmy::isTargetInRange(const BaseObjectPtr& object) {
    return msIsReplayMode() ? replay_isTargetInRange(object) : def_isTargetInRange(object);
}

bool BaseArmy::hasTargetInRange() { return msIsReplayMode() ? replay_hasTargetInRange() : def_hasTargetInRange(); }

// A map object the host has taken away counts as fallen: its record is gone with it.
bool BaseArmy::def_isTargetInRange(const BaseObjectPtr& object) {
    if (!object || object->isKaput() || !object->getContainer()) return false;
    // The host measures the range to a building, taking shootOverWall into account. Other objects
    // go by the plain distance between positions with the limit included, so at a range of 3 a
    // target exactly 3 away can be hit.
    if (object->isBuilding()) {
        if (object->isProxy()) throw ScriptError("BaseArmy:isTargetInRange(): target:isBuilding() and target:isProxy()!");
        return hostServices().pathFinder->buildingInRange(object->getContainer(), getPosition(), attackRange, shootOverWall);
    }
    return util::getDistance(object->getPosition(), getPosition()) <= attackRange;
}

// A replay measures no distance: a target that stands and still has its container is enough.
bool BaseArmy::replay_isTargetInRange(const BaseObjectPtr& object) {
    return object && !object->isKaput() && object->getContainer();
}

bool BaseArmy::def_hasTargetInRange() { return isTargetInRange(getTarget()); }

bool BaseArmy::replay_hasTargetInRange() { return isTargetInRange(getTarget()); }

void BaseArmy::playWalkAnimation() {
    const auto& a = type_->Animations;
    showAnimation(a.Walk.get(), a.WalkShadow.get(), true);
}

// Plays once, and a timer of the same length leads on to onWalkToStopAnimationFinished. The length
// is that of curAnimCfg, so a type without a stop animation waits for the length of the one still
// current.
void BaseArmy::playWalkToStopAnimation() {
    const auto& a = type_->Animations;
    showAnimation(a.WalkToStop.get(), a.WalkToStopShadow.get(), false);
    // in a replay the next attack comes from the host
    if (!msIsReplayMode() && curAnimCfg) startTimer(curAnimCfg->getTotalAnimTime(), Step::stopped);
}

// The target may have fallen or moved while the stop animation played, so the range is tested
// again before the attack.
void BaseArmy::onWalkToStopAnimationFinished() {
    if (hasTargetInRange()) startAttackingTarget();
    else gotoNewDestination();
}

// arrivalAtOnce says that the path was finished as soon as it was asked for. The troop has not
// walked, so the stop animation is left out.
void BaseArmy::onDestinationReached(bool arrivalAtOnce) {
    if (msIsReplayMode()) replay_onDestinationReached(arrivalAtOnce);
    else def_onDestinationReached(arrivalAtOnce);
}

// The facing is kept in the path and read back by showAnimation, so this has to run before the
// next animation is shown.
void BaseArmy::faceTarget() {
    auto current = getTarget();
    if (path && current) path->setAngle(util::getAngle(current->getCenterPosition(), getPosition()));
}

void BaseArmy::def_onDestinationReached(bool arrivalAtOnce) {
    // A missing path counts as no route, so such a troop drops its target.
    const int result = path ? path->getResult() : PathResults::kPathNoFound;
    // No route drops the target, a time limit leaves it untouched, and any other result looks for
    // an obstacle and then drops a target that is gone.
    if (result == PathResults::kPathNoFound) {
        setTarget(nullptr);
    } else if (result != PathResults::kPathTimeLimit) {
        // a wall that blocks the way is attacked
        if (path->meetsAnObstacle())
            if (host::ContainerPtr obstacle = path->getObstacle()) setTarget(obstacle->getScriptObj());
        // Runs after the obstacle may have become the target, so it covers a fallen wall as well.
        if (auto current = getTarget(); current && (current->isKaput() || !current->getContainer())) setTarget(nullptr);
    }
    // A target dropped above ends up here too, since no target is never in range.
    if (!hasTargetInRange()) {
        gotoNewDestination();
        return;
    }
    // The second call starts the walk itself, so when it succeeds nothing more may be done here,
    // or the stop animation would replace the walk.
    if (mayBeNeedAnotherPosNearTarget() && gotoAnotherPointNearTarget()) return;
    faceTarget();
    if (arrivalAtOnce) onWalkToStopAnimationFinished();
    else playWalkToStopAnimation();
}

// Without a standing target the troop waits; unlike the normal form, this one neither searches nor
// looks for a free cell.
void BaseArmy::replay_onDestinationReached(bool arrivalAtOnce) {
    if (!replay_isTargetInRange(getTarget())) return;
    faceTarget();
    if (arrivalAtOnce) onWalkToStopAnimationFinished();
    else playWalkToStopAnimation();
}

BaseObjectPtr BaseArmy::findNewTarget() { return msIsReplayMode() ? replay_findNewTarget() : def_findNewTarget(); }

BaseObjectPtr BaseArmy::def_findNewTarget() { return units::findClosestBuilding(getCenterPosition(), priorityBuildingGroup); }

// Crowding means that two units of the list stand at exactly the same point. One match is not
// enough, as that can be the troop itself.
bool BaseArmy::mayBeNeedAnotherPosNearTarget() {
    auto current = getTarget();
    if (!current || !current->isBuilding()) return false;
    const Vec2 here = getPosition();
    int standing = 0;
    for (const auto& unit : units::getUnits())
        if (unit->getPosition() == here && ++standing > 1) return true;
    return false;
}

// Looks for a free cell from which the building can still be reached and sends the troop there.
// False means it should attack from where it stands.
bool BaseArmy::gotoAnotherPointNearTarget() {
    auto current = getTarget();
    if (!current) return false;
    auto& grid = *hostServices().grid;
    auto& paths = *hostServices().pathFinder;
    const host::ContainerPtr building = current->getContainer();
    const Vec2 here = getPosition();
    std::uniform_int_distribution<int> draw(1, 10);
    std::optional<Vec2> choice;
    // Offsets from -2 to 2 both ways make 5 by 5 cells, or 24 without the troop's own.
    for (int dx = -kNearTargetReach; dx <= kNearTargetReach; ++dx)
        for (int dy = -kNearTargetReach; dy <= kNearTargetReach; ++dy) {
            const Vec2 p = here + Vec2(dx, dy);
            if (util::getDistance(p, here) <= kOwnCell || !grid.map_isEmptyCell(p) ||
                paths.getDistToBuilding(building, p) > attackRange)
                continue;
            // Each suitable cell replaces the one before. The break below leaves only the dy loop,
            // so a later column can still change the choice, and without a lucky draw the last
            // suitable cell wins.
            choice = p;
            // two chances in ten to settle for this one in this column
            if (draw(game().random()) > 8) break;
        }
    if (!choice) return false;
    // The tried cells count for one target only, so a new target starts with an empty list.
    if (lastTarget.lock() != current) {
        lastTarget = current;
        triedNearPos.clear();
    }
    // This memory ends the shuffling: a cell that comes up a second time makes the troop stay and
    // attack, where it could otherwise wander among the same cells without end.
    for (const Vec2& tried : triedNearPos)
        if (util::getDistance(tried, *choice) == 0) {
            // back where it was: it attacks from here
            triedNearPos.clear();
            lastTarget.reset();
            return false;
        }
    triedNearPos.push_back(*choice);
    // Shown before gotoPos, because an arrival at once can go on to the attack animation inside
    // that call, and the walk would then cover it.
    playWalkAnimation();
    gotoPos(*choice);
    return true;
}

void BaseArmy::gotoNewDestination() {
    // Silences the attack sound of the former target before the next one is chosen.
    onLostTarget();
    setTarget(findNewTarget());
    auto current = getTarget();
    // Arrival may turn the target into a wall that blocks the way. initialTarget keeps the
    // building that was really wanted, and needRecheckPath compares against it.
    initialTarget = current;
    // With nothing left to attack, the chain of moves ends here.
    if (!current) return;
    if (isEnemy())
        if (auto building = std::dynamic_pointer_cast<BaseBuilding>(current)) building->showTargetFx();
    playWalkAnimation();
    gotoTarget(current);
}

// Keeps both the target and initialTarget and only asks the path again.
void BaseArmy::gotoOldDestination() {
    auto current = getTarget();
    if (!current) return;
    playWalkAnimation();
    gotoTarget(current);
}

void BaseArmy::gotoPos(Vec2 cell) {
    if (msIsReplayMode()) replay_gotoPos(cell);
    else def_gotoPos(cell);
}

void BaseArmy::gotoTarget(const BaseObjectPtr& object) {
    if (msIsReplayMode()) replay_gotoTarget(object);
    else def_gotoTarget(object);
}

void BaseArmy::def_gotoTarget(const BaseObjectPtr& object) {
    if (!path || !object) return;
    path->gotoTarget(object->getContainer());
    if (path->getResult() == PathResults::kPathNoFound) print("BaseArmy:gotoTarget(), PathResults.kPathNoFound");
    // An unfinished path means there is a walk ahead. A finished one means there is nothing to
    // walk, so the arrival is handled right here.
    if (!path->isFinished()) return;
    // A host whose range test passes where the troop's own does not reports arrival at once each time,
    // and the arrival sends the troop to the same target again: the chain would never end. The second
    // arrival at once in one chain is left to the next update.
    if (arrivingAtOnce_) return;
    arrivingAtOnce_ = true;
    onDestinationReached(true);
    // The flag covers the whole nested call and is cleared only when the outer arrival has
    // returned.
    arrivingAtOnce_ = false;
}

void BaseArmy::def_gotoPos(Vec2 cell) {
    if (!path) return;
    path->gotoPos(cell);
    if (path->getResult() == PathResults::kPathNoFound) print("BaseArmy:gotoPos(pos), PathResults.kPathNoFound");
    // gotoAnotherPointNearTarget leaves out the troop's own cell, so a path finished at once is
    // unexpected here and is logged before the arrival is handled.
    if (path->isFinished()) {
        const Vec2 at = getPosition();
        print(util::format("BaseArmy:gotoPos(%s, %s), self.path:isFinished(), unit already at position? "
                           "self:getPosition()=%s, %s",
                           {cell.x, cell.y, at.x, at.y}));
        onDestinationReached(true);
    }
}

// The cell is not passed to the path: a replay gives no move orders here and only acts on a path
// that is already finished.
void BaseArmy::replay_gotoPos(Vec2) {
    if (path && path->isFinished()) onDestinationReached(true);
}

void BaseArmy::replay_gotoTarget(const BaseObjectPtr&) {
    if (path && path->isFinished()) onDestinationReached(true);
}

void BaseArmy::onLostTarget() { stopAttackSfx(); }

// Two events call for a new route: the fall of the building first chosen, and the fall of any wall
// while the troop has a target, since a gap can open another way.
bool BaseArmy::needRecheckPath(const BaseBuildingPtr& building) {
    if (!building) return false;
    if (building == initialTarget.lock()) return true;
    // walls answer the wall group, the integer form of their type
    return getTarget() && building->getBuildingGroup() == Building::bgWall;
}

void BaseArmy::onBuildingDestroyed(const BaseBuildingPtr& building) {
    const BaseObjectPtr current = getTarget();
    // The null test keeps a troop without a target from matching a null building.
    const bool wasTarget = building && building == current;
    if (wasTarget) onLostTarget();
    if (!needRecheckPath(building)) return;
    // An attack is recognised by the current animation. def_onAttackAnimationFinished looks at
    // recheckPathAfterAttackCycleFlag before anything else, so the cycle under way is not cut
    // short.
    if (isCurAnim(type_->Animations.Attack.get())) {
        // the new search waits for the end of the running cycle
        recheckPathAfterAttackCycle();
        return;
    }
    // a wall elsewhere fell: a new route to the same target
    if (!wasTarget && building != initialTarget.lock()) gotoOldDestination();
    else gotoNewDestination();
}

// Keeps the path, the sprites and the art, which destroy gives up. The timers have to go, as one
// still running would start the next step of the cycle.
void BaseArmy::pause() {
    stopAttackSfx();
    dropTimers();
    if (unitUpdateLogic) unitUpdateLogic->setState(host::UnitUpdateLogic::stateDead);
    stopFloating();
}

// --- attack -------------------------------------------------------------------------------------------------

void BaseArmy::startAttackingTarget() {
    if (msIsReplayMode()) replay_startAttackingTarget();
    else def_startAttackingTarget();
}

void BaseArmy::def_startAttackingTarget() {
    const auto& a = type_->Animations;
    showAnimation(a.Attack.get(), a.AttackShadow.get(), isAttackAnimationCycled());
    // The pace comes from getAttackTime and not from the animation's length. When the timer ends,
    // def_onAttackAnimationFinished decides whether another cycle follows.
    startTimer(getAttackTime(), Step::attackCycleEnded);
    // Without a unit id the host is not told of the attack, though the picture and the sound go
    // on.
    if (unitID) hostServices().battle->unitAttack(*unitID);
    playAttackSfx();
    onStartedAttack();
}

// Picture and sound only: with no timer and no unitAttack, the attack neither repeats by itself
// nor reports to the battle.
void BaseArmy::replay_startAttackingTarget() {
    const auto& a = type_->Animations;
    showAnimation(a.Attack.get(), a.AttackShadow.get(), isAttackAnimationCycled());
    playAttackSfx();
    onStartedAttack();
}

void BaseArmy::onAttackAnimationFinished() {
    if (msIsReplayMode()) replay_onAttackAnimationFinished();
    else def_onAttackAnimationFinished();
}

void BaseArmy::def_onAttackAnimationFinished() {
    // The request comes before the range test, so a troop that could go on attacking still
    // searches again. The flag is cleared first because the search can arrive at once and start a
    // new attack inside the call.
    if (recheckPathAfterAttackCycleFlag) {
        recheckPathAfterAttackCycleFlag = false;
        gotoNewDestination();
    } else if (hasTargetInRange()) {
        startAttackingTarget();
    } else {
        gotoNewDestination();
    }
}

// --- timers ------------------------------------------------------------------------------------------------

void BaseArmy::startTimer(double delay, Step next) {
    // A slot whose timer accepts the restart is reused with the new step; a slot is added only
    // when none does.
    for (auto& slot : cycleTimers_)
        if (timed::restartTimedEvent(slot.timer, delay)) {
            slot.next = next;
            return;
        }
    // The callback carries the slot's index and not the step. Slot 0 can thus run the stop step
    // first and, once reused, the attack step, as runStep reads whatever was stored last.
    const std::size_t index = cycleTimers_.size();
    // A weak pointer lets a timer that outlives the troop do nothing. A strong one would make the
    // troop own a timer that owns the troop, and neither would be freed.
    std::weak_ptr<BaseArmy> weak = self();
    auto timer = timed::createTimedEvent(
        delay,
        [weak, index](timed::Timed&) {
            if (auto me = weak.lock()) me->runStep(index);
        },
        getSerial());
    cycleTimers_.push_back({std::move(timer), next});
}

void BaseArmy::runStep(std::size_t index) {
    if (index >= cycleTimers_.size()) return;
    switch (cycleTimers_[index].next) {
    case Step::stopped: onWalkToStopAnimationFinished(); break;
    case Step::attackCycleEnded: onAttackAnimationFinished(); break;
    }
}

// Finds the timers by the serial that startTimer gave them. The slots themselves stay in
// cycleTimers_.
void BaseArmy::dropTimers() { timed::removeAllTimedEventsWithObject(getSerial()); }

// --- destruction ---------------------------------------------------------------------------------------------

void BaseArmy::destroy() {
    // the float and the death's fades work on the sprites that go below
    stopFloating();
    anims::endAllEffects(deathFades);
    stopAttackSfx();
    // The weak pointer in the timers is no protection while someone else still holds the troop, so
    // they are removed outright.
    dropTimers();
    if (path) {
        path->destroy();
        path.reset();
    }
    auto& host = *hostServices().sprites;
    for (auto* sprite : {&sprites.sprite, &sprites.shadow})
        if (*sprite) {
            host.tools_destroySprite(*sprite);
            sprite->reset();
        }
    // It points into the type's shared animations and not to anything the troop owns, so clearing
    // it is enough.
    curAnimCfg = nullptr;
    // Comes after the sprites that use this art are gone, and needs level still set to know which
    // level's art to release.
    unloadStuff();
    BaseUnit::destroy();
}

} // namespace starbase
