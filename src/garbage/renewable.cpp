/*
 * Runs the debris that falls from the sky: its tables of kinds, the choice of picture and decal,
 * the fall with its explosion, and a developer spawner. The record or a saved scene supplies the
 * picture numbers, and changeSprite builds the sprites from them. A fall is a chain of timed
 * steps, startAnimation then onShowExplosion then onFinishShowExplosion, each started through
 * later. References to atlases and animation frames are counted, so whatever postConstruct and
 * changeSprite take, destroy and releaseVariant must give back exactly once.
 */
#include "garbage/renewable.h"

#include <algorithm>
#include <random>

#include "buildings/base_building_parts.h"
#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/atlas_manager.h"
#include "core/camera_shaker.h"
#include "core/effect_holds.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/settings.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/RecordRemoval.h"
#include "host/Sound.h"
#include "host/World.h"

namespace starbase {

using namespace base_building::parts;

namespace garbage::renewable {

namespace {

constexpr const char* kFolder = "textures/garbage";
constexpr const char* kSmokeTemplate = "smoke_trails";
constexpr const char* kLandingSound = "garbage_landing";
constexpr const char* kExplodedSound = "garbage_exploited";
// Only a first value: changeSprite ends with updateSpritePosition, which sets the layer from the
// object's cell.
constexpr int kPictureLayer = 1000;

constexpr double kFallDelay = 3;   // after the first update
constexpr double kFallTime = 0.5;  // from the sky to the ground
constexpr double kFallFadeIn = 0.125;
// Up and to the right of the target: an object landing at (1000, 1000) starts at (1625, 250).
constexpr Vec2 kFallFrom{625, -750}; // from the target
constexpr int kTrailParticles = 24;
constexpr double kTrailJitter = 16;
constexpr int kBurstParticles = 32;
constexpr double kImpactFadeIn = 1;
constexpr Vec2 kExplosionDrift{15, -50};

AtlasEntry atlas(const char* name) { return {name, kFolder}; }

// The last arguments change places on the way: here startFrame comes before offset, in the shared
// helper offset comes first.
std::shared_ptr<anims::AnimationCfg> animation(const std::string& mask, int frames, int startFrame = 0, Vec2 offset = {},
                                               double scale = 1) {
    return base_building::animation(mask, frames, 30, offset, false, startFrame, scale);
}

// Counts from 1, as the picture files do: "Sputnik%d.png" with 8 gives Sputnik1.png to
// Sputnik8.png. Picture number n therefore sits at index n - 1 of the list.
std::vector<std::string> numbered(const char* format, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(util::format(format, {i}));
    return out;
}

Row kind(int size, int experience, int price, int time) {
    Row r;
    r.size = size;
    r.offset = {124, 8}; // the renewable pictures do not use it
    r.sfxs = {{"select", "click"}, {"destroy", "building_destroy"}, {"start_upgrade", "building_start_upgrade"}};
    r.experience = experience;
    r.priceToRemove = price;
    r.timeToClear = time;
    return r;
}

// Each variant brings its own atlases and the row's own list stays empty, so an object holds only
// the atlases of the variant it shows.
Row crater(int size, int experience, int price, int time, std::vector<AnimatedVariant> variants) {
    Row r = kind(size, experience, price, time);
    r.animSprites = std::move(variants);
    return r;
}

// All pictures of a still kind share the row's atlases, which the object holds for its whole life
// whichever picture it shows.
Row still(int size, int experience, int price, int time, const char* pictures, int count, AtlasList atlases) {
    Row r = kind(size, experience, price, time);
    r.sprites = numbered(pictures, count);
    r.atlases = std::move(atlases);
    return r;
}

AnimatedVariant craterVariant(const char* mask, AtlasList atlases) { return {animation(mask, 15), std::move(atlases)}; }

// The list must not be empty: size() - 1 would wrap round to a huge number and the index would run
// past the end. The result refers into the list, so the list has to outlive it.
template <class T>
const T& pick(const std::vector<T>& list) {
    std::uniform_int_distribution<std::size_t> at(0, list.size() - 1);
    return list[at(game().random())];
}

// Counterpart of removeAll. The two must be called in pairs over the same list, or frames are
// released too early or kept too long.
void addAll(const std::vector<std::shared_ptr<anims::AnimationCfg>>& list) {
    for (const auto& cfg : list) cfg->addAllDepends();
}
void removeAll(const std::vector<std::shared_ptr<anims::AnimationCfg>>& list) {
    for (const auto& cfg : list) cfg->removeAllDepends();
}

// An effect that owns the sprite; without one the sprite goes, since nothing else would end it. It holds
// the frames it shows, which the debris releases when it goes.
host::GameSpritePtr owningAnimEffect(const host::AnimSpritePtr& sprite, anims::AnimationCfg& cfg) {
    if (!sprite) return nullptr;
    auto& h = hostServices();
    host::GameSpritePtr gs = h.effects->GameSprite_createFromAnimSprite(sprite);
    if (!gs) h.sprites->tools_destroySprite(sprite);
    EffectHolds::hold(gs, {&cfg});
    return gs;
}

// Kept in the Game's state, so each Game builds its own tables.
struct State {
    std::shared_ptr<Tables> tables;
};

} // namespace

Tables::Tables() {
    // The four numbers are size, experience, price and time: asteroid1 has size 4, experience 3,
    // price 100 and time 10. The map's key is the type name the factory uses.
    Objects["asteroid1"] = crater(4, 3, 100, 10,
                                  {craterVariant("voronka_1_000%02d.png", {atlas("voronka_1_0")}),
                                   craterVariant("voronka_2_000%02d.png", {atlas("voronka_2_0")})});
    Objects["asteroid2"] = crater(4, 3, 250, 15,
                                  {craterVariant("voronka_3_000%02d.png", {atlas("voronka_3_0")}),
                                   craterVariant("voronka_4_000%02d.png", {atlas("voronka_4_0"), atlas("voronka_4_1")})});
    // The number after the file pattern is how many pictures exist, and so the highest picture
    // number changeSprite accepts for the kind: 4 here, 8 for satellite3.
    Objects["satellite1"] = still(4, 5, 1000, 30, "Solnechnaya_batareya%d.png", 4, {atlas("solnechnaya_batareya1_0")});
    Objects["satellite2"] = still(4, 5, 1000, 30, "Modul_svazy_sputnika%d.png", 4, {atlas("modul_svazy_sputnika_0")});
    Objects["satellite3"] = still(4, 5, 1000, 30, "Sputnik%d.png", 8, {atlas("sputnik_0"), atlas("sputnik_1")});
    Objects["ship1"] = still(4, 5, 2000, 30, "Krilo_zvezdolyota%d.png", 4, {atlas("krilo_zvezdolyota_0")});
    Objects["ship2"] = still(6, 6, 7500, 45, "Hvost_zvezdolyota%d.png", 4,
                             {atlas("hvost_zvezdolyota_0"), atlas("hvost_zvezdolyota_1")});
    Objects["ship3"] = still(6, 7, 10000, 60, "Fuzelyaj_zvezdolyota%d.png", 4, {atlas("fuzelyaj_zvezdolyota_0")});

    Atlases = {atlas("garbage_pregen_0"), atlas("garbage_fire_0"), atlas("garbage_fire_1"), atlas("garbage_fire_2")};
    Decals.sprites = numbered("GarbageDecals%d.png", 8);
    Decals.atlases = {atlas("garbage_decals_0"), atlas("garbage_decals_1")};
    FallingObjects = {animation("garbage_fall_sattelite_000%02d.png", 12),
                      animation("garbage_fall_comm_module_000%02d.png", 12)};
    // The offset of an explosion is added to both ends of its path in onShowExplosion, so it
    // shifts the whole path and not just the start.
    Explosions = {animation("expl_big_1_000%02d.png", 46, 7, {0, -53}, 1),
                  animation("expl_big_2_000%02d.png", 43, 11, {6, -45}, 1.25)};
    Fires = {animation("Fire_1_000%02d.png", 13), animation("Fire_2_000%02d.png", 13), animation("Fire_3_000%02d.png", 12),
             animation("Tlen_1_000%02d.png", 13), animation("Tlen_2_000%02d.png", 13), animation("Tlen_3_000%02d.png", 13)};
}

// Made on the first request. Callers get shared ownership, and an object keeps its copy because
// the row it points to lives inside these tables.
std::shared_ptr<Tables> getTables() {
    auto& s = game().state<State>();
    if (!s.tables) s.tables = std::make_shared<Tables>();
    return s.tables;
}

// The pointer is good only as long as the tables live. A name outside the table gives null.
const Row* Objects(const std::string& typeName) {
    const auto& rows = getTables()->Objects;
    auto it = rows.find(typeName);
    return it == rows.end() ? nullptr : &it->second;
}

// Collects all a kind may ever show: the shared atlases, those of every variant of an animated
// kind or of the still row, and the decals. An unknown name still gets the shared ones and the
// decals.
AtlasList getAtlases(const std::string& typeName) {
    auto t = getTables();
    AtlasList list;
    atlas_manager::copyAtlases(list, t->Atlases);
    if (const Row* row = Objects(typeName)) {
        if (row->animated())
            for (const auto& v : row->animSprites) atlas_manager::copyAtlases(list, v.atlases);
        else
            atlas_manager::copyAtlases(list, row->atlases);
    }
    atlas_manager::copyAtlases(list, t->Decals.atlases);
    return list;
}

// --- the object -----------------------------------------------------------------------------------------

Object::Object(host::ContainerPtr container, const std::string& typeName)
    : base::Object(std::move(container), typeName, getTables()->Atlases), tables(getTables()), garbageCfg(Objects(typeName)) {}

// Takes references on every falling object, explosion and fire, because which of them is shown is
// drawn at random later. The picture and decal are not made here: their numbers are known at the
// first update, in spawnAt or from a saved scene.
void Object::postConstruct() {
    base::Object::postConstruct();
    addAll(tables->FallingObjects);
    addAll(tables->Explosions);
    addAll(tables->Fires);
    atlas_manager::addDepends(tables->Decals.atlases);
    // Only still kinds take their atlases here. An animated kind takes those of one variant in
    // changeSprite.
    if (garbageCfg && !garbageCfg->animated()) atlas_manager::addDepends(garbageCfg->atlases);
    createFire();
    // The world's list is what restartAnimation counts; destroy takes the entry out again.
    game().world<World>().objects.push_back(selfObject());
    // updated in every mode: in attack and replay scenes the base class asked for no update logic
    if (_container && settings::isBattleMode()) _container->createBasicUpdateLogic();
}

// A kind without a row counts as not animated, so code guarded by this may use garbageCfg freely.
bool Object::spriteIsAnimatedSprite() const { return garbageCfg && garbageCfg->animated(); }

// Picks one of the fires at random, loops it with additive blending and puts it one layer above
// the object. If the chosen animation has no frame storage, the object simply has no fire.
void Object::createFire() {
    if (tables->Fires.empty()) return;
    const auto& cfg = pick(tables->Fires);
    if (!cfg->getFrameStorageId()) return;
    const Vec2 centre = getCenterPosition();
    const Vec2 c = hostServices().grid->cellToPos(centre);
    sprites.fire = cfg->createAnimSprite(base_object::getZ(centre) + 1, c);
    if (!sprites.fire) return;
    sprites.fire->setPosFromCenter(c);
    sprites.fire->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, true);
    sprites.fire->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
}

// The handle is cleared as well, so updateSpritePosition and a second call find nothing to work
// on.
void Object::destroyFire() {
    if (!sprites.fire) return;
    hostServices().sprites->tools_destroySprite(sprites.fire);
    sprites.fire.reset();
}

// Does nothing for still kinds or before a variant has been chosen. The number is not cleared, so
// the caller must either store a new one, as changeSprite does, or be done with the object, as
// destroy is; otherwise the references would be given back twice.
void Object::releaseVariant() {
    if (!spriteIsAnimatedSprite() || !objectSpriteId) return;
    const auto& variant = garbageCfg->animSprites[static_cast<std::size_t>(*objectSpriteId - 1)];
    variant.animCfg->removeAllDepends();
    atlas_manager::removeDepends(variant.atlases);
}

// Shows picture v on decal d, both counted from 1. Only what differs from the current numbers is
// rebuilt, so a repeated call with the same pair changes nothing.
void Object::changeSprite(int v, int d) {
    const int variants = garbageCfg ? garbageCfg->variants() : 0;
    if (variants == 0) return;
    // The numbers come from the record or a saved scene: one outside its list shows the first.
    if (v < 1 || v > variants) {
        print(util::format("renewable.Object:changeSprite(): %s has no picture %d, showing picture 1", {name, v}));
        v = 1;
    }
    const int decals = static_cast<int>(tables->Decals.sprites.size());
    if (d < 1 || d > decals) {
        print(util::format("renewable.Object:changeSprite(): there is no decal %d, showing decal 1", {d}));
        d = 1;
    }
    // the impact's fade-ins work on the pictures that may go now
    if (d != decalId || v != objectSpriteId) fades.endAll();
    // decalId and objectSpriteId are empty before the first call, and an empty optional equals no
    // number, so the first call makes both pictures.
    if (d != decalId) {
        destroySprite(sprites.decal);
        sprites.decal = createSprite(tables->Decals.sprites[static_cast<std::size_t>(d - 1)], GameLogic::ZLayers().ground);
        decalId = d;
    }
    if (v == objectSpriteId) return;
    destroySprite(sprites.sprite);
    // For animated kinds this is a second handle to the sprite just destroyed, and it must go with
    // it.
    sprites.animated.reset();
    if (garbageCfg->animated()) {
        // the old variant's references go before the new one's are taken
        releaseVariant();
        const auto& variant = garbageCfg->animSprites[static_cast<std::size_t>(v - 1)];
        // The references come before the sprite, which is made from the frames they hold.
        atlas_manager::addDepends(variant.atlases);
        variant.animCfg->addAllDepends();
        sprites.animated = variant.animCfg->createAnimSprite(kPictureLayer, Vec2());
        // One sprite under two handles: this one serves placing, hiding and hit tests for all
        // kinds, while sprites.animated is used to step the frames.
        sprites.sprite = sprites.animated;
    } else {
        sprites.sprite = createSprite(garbageCfg->sprites[static_cast<std::size_t>(v - 1)], kPictureLayer);
    }
    // Stored only now, because releaseVariant above still needs the old number.
    objectSpriteId = v;
    updateSpritePosition();
}

// Puts picture and fire on the centre cell at its depth, the fire one layer higher. The decal only
// moves: it keeps the ground layer it was made with.
void Object::updateSpritePosition() {
    const Vec2 centre = getCenterPosition();
    const Vec2 c = hostServices().grid->cellToPos(centre);
    const int z = base_object::getZ(centre);
    if (sprites.sprite) {
        sprites.sprite->setPosFromCenter(c);
        sprites.sprite->setLayer(z);
    }
    if (sprites.fire) {
        sprites.fire->setPosFromCenter(c);
        sprites.fire->setLayer(z + 1);
    }
    if (sprites.decal) sprites.decal->setPosFromCenter(c);
}

bool Object::update(double dt) {
    // Tests whether a value is set, not whether it is true. Empty means undecided, so this block
    // runs once; a stored false passes it by and the fall is not scheduled again.
    if (!animationPlayed) {
        // An object without a record counts as already fallen and shows picture 1 and decal 1.
        animationPlayed = _api ? _api->removal().hasFallen() : true;
        changeSprite(_api ? _api->removal().getSprite() : 1, _api ? _api->removal().getDecal() : 1);
        if (!*animationPlayed) {
            later(kFallDelay, &Object::startAnimation);
            // The record exists here, since without one the value would be true. It is marked at
            // once, not after the delay, so the host already counts the fall as shown while it is
            // still waiting.
            _api->removal().setFallen();
            return true;
        }
    }
    if (!base::Object::update(dt)) return false;
    // Steps one animation: the picture itself for animated kinds, the fire for still ones.
    anims::updateAnimSprite(spriteIsAnimatedSprite() ? sprites.animated : sprites.fire, dt);
    return true;
}

// First step of the fall: hides the object, sends a falling picture and a smoke trail towards its
// place, and leaves the impact to onShowExplosion. Falling picture and smoke are optional; if
// either cannot be made the rest still runs.
void Object::startAnimation() {
    auto& h = hostServices();
    auto& fx = *h.effects;
    h.sound->GameSound_play(kLandingSound);
    objects::centerMapOnObject(self());
    // Hidden until onShowExplosion brings the picture and the decal back.
    for (const auto* s : {&sprites.sprite, &sprites.decal})
        if (*s) (*s)->setVisible(false);
    if (sprites.fire) sprites.fire->setVisible(false);

    const Vec2 centre = getCenterPosition();
    // T is the target, the centre cell's position, and S the starting point in the sky.
    const Vec2 T = h.grid->cellToPos(centre);
    const Vec2 S = T + kFallFrom;
    const int z = base_object::getZ(centre);
    if (auto cfg = tables->FallingObjects.empty() ? nullptr : pick(tables->FallingObjects))
        if (cfg->getFrameStorageId()) {
            host::AnimSpritePtr falling = cfg->createAnimSprite(z, S);
            if (falling) falling->setPosFromCenter(S);
            if (auto gs = owningAnimEffect(falling, *cfg)) {
                gs->addAffectorFromWrapper(fx.createPositionAffector(0, kFallTime, S, T));
                // The fade-in takes 0.125 of the 0.5 seconds, so the picture is fully visible
                // after a quarter of the way.
                gs->addAffectorFromWrapper(fx.createAlphaAffector(0, kFallFadeIn, 0, 1));
            }
        }

    if (host::GameSpriteTemplatePtr smoke = getSmokeTemplate()) {
        std::uniform_real_distribution<double> jitter(-kTrailJitter, kTrailJitter);
        for (int i = 1; i <= kTrailParticles; ++i) {
            host::GameSpritePtr particle = smoke->obtain();
            // When the template gives no more particles the trail just ends early.
            if (!particle) break;
            // The moment the falling picture passes this particle's place: 0 for the first, 12 *
            // 0.5 / 24 = 0.25 for the 13th, about 0.48 for the last.
            const double t = (i - 1) * kFallTime / kTrailParticles;
            // Falls from about 0.98 for the first particle to 0.5 for the last. The starting scale
            // is 0.5 + k, so smoke begins at about 1.48 high in the sky and at 1 near the ground,
            // and all of it grows to 2.
            const double k = 0.5 + (kTrailParticles - i) * 0.5 / kTrailParticles;
            const double jx = jitter(game().random());
            const double jy = jitter(game().random());
            if (host::SpritePtr sprite = particle->getSprite())
                sprite->setPosFromCenter(S + (T - S) * (t / kFallTime) + Vec2(jx, jy));
            // All particles are placed at once, so each is held invisible until its time t. Then
            // it appears within 0.2 seconds, stays until t + 1 and is gone at t + 3.
            particle->addAffectorFromWrapper(fx.createAlphaAffector(0, t, 0, 0));
            particle->addAffectorFromWrapper(fx.createAlphaAffector(t, t + 0.2, 0, 1));
            particle->addAffectorFromWrapper(fx.createAlphaAffector(t + 1, t + 3, 1, 0));
            particle->addAffectorFromWrapper(fx.createScaleAffector(t, t + 3, Vec2(0.5 + k, 0.5 + k), Vec2(2, 2)));
        }
    }

    // The same time as the falling picture's move, so the impact starts when it reaches the
    // ground.
    later(kFallTime, &Object::onShowExplosion);
}

// Second step of the fall: shows the real picture and decal, fading in over a second under the
// explosion and its smoke. Where no fade effect can be made, the alpha is set straight back to 1
// so that the picture does not stay invisible.
void Object::onShowExplosion() {
    auto& h = hostServices();
    auto& fx = *h.effects;
    h.sound->GameSound_play(kExplodedSound);
    camera_shaker::shake(1, 1.0 / 30, 5, 0.75);
    for (const auto* s : {&sprites.sprite, &sprites.decal})
        if (*s) {
            (*s)->setVisible(true);
            (*s)->setAlpha(0);
            // This effect changes the sprite without owning it; the object still destroys the
            // sprite itself.
            if (auto gs = fx.GameSprite_createFromExternallyManagedSprite(*s)) {
                gs->addAffectorFromWrapper(fx.createAlphaAffector(0, kImpactFadeIn, 0, 1));
                // Tracked so that changeSprite and destroy can end the fade before the sprite it
                // works on goes.
                fades.track(gs);
            } else {
                (*s)->setAlpha(1);
            }
        }

    const Vec2 centre = getCenterPosition();
    const Vec2 c = h.grid->cellToPos(centre);
    const int z = base_object::getZ(centre);
    // Stays 0 when no explosion can be shown, and the last step then follows without a wait.
    double explosionTime = 0;
    if (auto cfg = tables->Explosions.empty() ? nullptr : pick(tables->Explosions))
        if (cfg->getFrameStorageId()) {
            explosionTime = cfg->getTotalAnimTime();
            // With the offset (0, -53) the explosion goes from c + (0, -53) to c + (15, -103).
            const Vec2 from = c + cfg->offset;
            host::AnimSpritePtr explosion = cfg->createAnimSprite(z + 3, from);
            if (explosion) {
                explosion->setPosFromCenter(from);
                explosion->setFlag(anims::flags::SPRITE_FLAG_ANIM_LOOP, false);
            }
            if (auto gs = owningAnimEffect(explosion, *cfg))
                gs->addAffectorFromWrapper(fx.createPositionAffector(0, explosionTime, from, c + kExplosionDrift + cfg->offset));
        }

    // The old fire was hidden for the fall. A still kind gets a new one, picked at random again,
    // which starts out visible.
    if (!spriteIsAnimatedSprite()) {
        destroyFire();
        createFire();
    }

    // The layers over the cell are, from below, the picture at z, the fire at z + 1, this smoke at
    // z + 2 and the explosion at z + 3.
    base_building::emitSmokeBurst(getSmokeTemplate(), c, z + 2, kBurstParticles);

    later(explosionTime, &Object::onFinishShowExplosion);
}

// The layer comes from the object's present centre cell. The result can be null, which
// startAnimation checks before it makes the trail.
host::GameSpriteTemplatePtr Object::getSmokeTemplate() {
    return base_building::smokeTemplate(kSmokeTemplate, base_object::getZ(getCenterPosition()));
}

// Runs a step of this object after a delay. The event holds a weak pointer, so it does not keep
// the object alive, and it also asks isAlive, because a destroyed object may still be referenced
// elsewhere. The serial number ties the event to the object, which lets destroy remove it.
void Object::later(double delay, void (Object::*step)()) {
    std::weak_ptr<Object> weak = selfObject();
    timed::createTimedEvent(
        delay,
        [weak, step](timed::Timed&) {
            if (auto o = weak.lock(); o && o->isAlive()) (o.get()->*step)();
        },
        getSerial());
}

// Places the object and starts its fall at once, without the delay that update uses. Here an empty
// value and a stored false mean the same: the fall has not been shown.
void Object::spawnAt(Vec2 cell) {
    setPosition(cell);
    establishHere();
    if (animationPlayed.value_or(false)) return;
    // The pictures are chosen now, and the fall counts as shown: the first update must not start another.
    animationPlayed = true;
    changeSprite(_api ? _api->removal().getSprite() : 1, _api ? _api->removal().getDecal() : 1);
    if (_api) _api->removal().setFallen();
    startAnimation();
}

// A missing entry is stored as false, not left empty, so the first update neither chooses the
// picture again nor schedules a fall. Numbers outside the lists are caught in changeSprite.
void Object::initWithPlistElem(const host::PlistElemPtr& entry) {
    auto played = entry ? entry->getElem("animationPlayed") : nullptr;
    animationPlayed = played && played->getBool();
    const int v = entryInt(entry, "objectSpriteId");
    const int d = entryInt(entry, "objectDecalId");
    // Before changeSprite, so that the pictures are placed after the base class has read its part
    // of the entry.
    base::Object::initWithPlistElem(entry);
    changeSprite(v, d);
}

void Object::saveToPlist(const host::PlistElemPtr& entry) {
    base::Object::saveToPlist(entry);
    if (!entry) return;
    entry->addBool("animationPlayed", animationPlayed.value_or(false));
    // not chosen yet: the host's choice, which the first update would show
    entry->addInt("objectSpriteId", objectSpriteId.value_or(_api ? _api->removal().getSprite() : 1));
    entry->addInt("objectDecalId", decalId.value_or(_api ? _api->removal().getDecal() : 1));
}

// Only the picture can be hit; the decal and the fire do not count.
bool Object::getInside(Vec2 point) { return isInsideSprite(sprites.sprite, point); }

// Gives back all that postConstruct and changeSprite took. The check at the top matters: a second
// run would release the same references again.
void Object::destroy() {
    if (!isAlive()) return;
    timed::removeAllTimedEventsWithObject(getSerial());
    // The fades work on the sprites destroyed next, so they have to end first.
    fades.endAll();
    destroySprite(sprites.sprite);
    sprites.animated.reset();
    destroySprite(sprites.decal);
    destroyFire();
    releaseVariant();
    // Mirrors postConstruct: a still kind releases its row's atlases, while the variant of an
    // animated kind has gone with releaseVariant.
    if (garbageCfg && !garbageCfg->animated()) atlas_manager::removeDepends(garbageCfg->atlases);
    atlas_manager::removeDepends(tables->Decals.atlases);
    removeAll(tables->FallingObjects);
    removeAll(tables->Explosions);
    removeAll(tables->Fires);
    // Takes out this object and, in the same pass, entries whose object is already gone.
    std::erase_if(game().world<World>().objects, [this](const std::weak_ptr<Object>& w) {
        auto o = w.lock();
        return !o || o.get() == this;
    });
    base::Object::destroy();
}

// --- the developer spawner --------------------------------------------------------------------------------

std::shared_ptr<Object> spawn() {
    std::vector<std::string> kinds;
    for (const auto& [typeName, row] : getTables()->Objects) kinds.push_back(typeName);
    const std::string& typeName = pick(kinds);
    // The row is sure to exist, since the name was taken from the same table. Its size decides how
    // large a free place is needed, and without one nothing is spawned.
    const auto cell = base_building::findRandomEmptySpaceOnMap(Objects(typeName)->size);
    if (!cell) return nullptr;
    // A null result, or an object of another class, ends the spawn here.
    auto object = std::dynamic_pointer_cast<Object>(objects::createAt(typeName, *cell));
    if (!object) return nullptr;
    object->spawnAt(*cell);
    objects::centerMapOnObject(object);
    return object;
}

// Keeps the map from filling up: removes random objects until ten are left, then spawns one more.
// With 12 live objects two go and one comes, which makes 11.
void restartAnimation() {
    auto& listed = game().world<World>().objects;
    std::erase_if(listed, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    // Strong copies keep each object alive through removeSelf and keep the loop off the world's
    // list, which destroy edits.
    std::vector<std::shared_ptr<Object>> live;
    for (const auto& w : listed)
        if (auto o = w.lock()) live.push_back(std::move(o));
    while (live.size() > 10) {
        std::uniform_int_distribution<std::size_t> at(0, live.size() - 1);
        const std::size_t i = at(game().random());
        live[i]->removeSelf();
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    spawn();
}

// As for the placed debris, but the atlas list depends on the type name, because each kind has
// pictures of its own.
ObjectClass classRow(const std::string& typeName) {
    return base::classRow<Object>(typeName, [](const std::string& t) -> const base::Row* { return Objects(t); },
                                  [](const std::string& t) { return getAtlases(t); });
}

} // namespace garbage::renewable

} // namespace starbase
