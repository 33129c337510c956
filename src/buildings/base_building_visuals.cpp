// BaseBuilding's art: the sprites and atlases of its level, idle effects, scaffolding, the range circle
// and the target marker.

#include "buildings/base_building.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "buildings/base_building_parts.h"
#include "core/GameLogicHooks.h"
#include "core/atlas_manager.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/Effects.h"
#include "host/GameStateTypes.h"
#include "host/MapGrid.h"
#include "host/Sound.h"

namespace starbase {

using namespace BuildStates;
using namespace base_building::parts;

namespace {

// Scaffolding art by big cells per side: offsets from the footprint centre of the first build and of
// an upgrade or removal. Smaller footprints have none.
struct ScaffoldingArt {
    // Matched against getSize() / 2, so a footprint of size 6 uses the entry for 3.
    int bigCells;
    Vec2 firstBuild;
    Vec2 upgrade;
};
constexpr ScaffoldingArt kScaffolding[] = {
    {2, {200, -25}, {270, -70}},
    {3, {130, -25}, {200, -70}},
    {4, {60, -25}, {130, -70}},
};
// Null is a normal answer, for footprints above four big cells as well as for small ones;
// setupScaffolding then adds no pieces.
const ScaffoldingArt* scaffoldingFor(int bigCells) {
    for (const auto& art : kScaffolding)
        if (art.bigCells == bigCells) return &art;
    return nullptr;
}

constexpr const char* kBuildBeginSound = "building_build_begin";
constexpr const char* kRangePicture = "tower_range.png";
constexpr double kRangeAppearTime = 0.15;
constexpr double kRangeStartScale = 0.7;
// Only the layer at creation: updateSpritePosition replaces it with the building's depth or the
// dragging layer.
constexpr int kMainSpriteLayer = 1000;

// The target marker: pictures and where each flies in from (none: it stays), and whether it turns.
struct TargetPiece {
    const char* picture;
    std::optional<Vec2> from;
    bool turns = false;
};
const TargetPiece kTargetPieces[] = {
    {"target_back.png", std::nullopt},
    {"target_circle1.png", std::nullopt, true},
    {"target_arrow_1.png", Vec2(0, -50)},
    {"target_arrow_2.png", Vec2(0, 50)},
    {"target_arrow_3.png", Vec2(-50, 0)},
    {"target_arrow_4.png", Vec2(50, 0)},
};
// How long showTargetFx refuses to start another marker. The pieces fade out until 1.2, so a
// marker started right at the end overlaps the last of the old one.
constexpr double kTargetFxPeriod = 1;

} // namespace

// --- level art ------------------------------------------------------------------------------------------

void BaseBuilding::loadAtlases(int levelIndex) {
    // Missing atlases are only logged. The caller goes on and still records the level as loaded.
    if (!config || !config->atlases) {
        print(util::format("BaseBuilding:loadAtlases(): no atlases for %s, level %d", {getType(), levelIndex}));
        return;
    }
    if (const AtlasList* list = base_building::atLevel(config->atlases, levelIndex))
        atlas_manager::addDepends(*list);
    else
        print(util::format("BaseBuilding:loadAtlases(): %s has no atlases for level %d", {getType(), levelIndex}));
}

// The list is looked up again, so levelIndex must be the one given to loadAtlases; another level
// would release references that were never taken.
void BaseBuilding::unloadAtlases(int levelIndex) {
    if (!config) return;
    if (const AtlasList* list = base_building::atLevel(config->atlases, levelIndex)) atlas_manager::removeDepends(*list);
}

void BaseBuilding::unloadAllAtlases(int levelIndex) { unloadAtlases(levelIndex); }

void BaseBuilding::createSprites(int levelIndex) {
    destroySprite(mSprite);
    // Without a name format the building has no main sprite, which is why users of mSprite test it
    // first.
    if (config && config->spriteNameFormat)
        mSprite = createSprite(util::format(*config->spriteNameFormat, {levelIndex}), kMainSpriteLayer);
}

// The plate goes together with the main sprite, so setVisualWithUpgradeLevel has to note its
// visibility before calling this and create it again afterwards.
void BaseBuilding::destroySprites(int) {
    destroySprite(mSprite);
    destroyPlate();
}

void BaseBuilding::destroyCommonBuildingSprites() {
    removeScaffolding();
    // Effects end before the decals they run on are destroyed.
    anims::endAllEffects(explosionDecalEffects);
    anims::destroyAllSprites(explosionDecals);
    explosionDecals.clear();
    destroyPlate();
}

// Sprites only: atlas references, idle effects and the range circle are not released here.
void BaseBuilding::destroyAllSprites() {
    destroyCommonBuildingSprites();
    destroySprites(getLevelResourceIndex());
}

void BaseBuilding::createPlateIfEmpty() {
    if (plate) return;
    // Plate pictures are asked for up to size 4, so a footprint of five big cells uses
    // plate_4.png.
    plate = createSprite(util::format("plate_%d.png", {std::min(4, getSizeBigCells())}), GameLogic::ZLayers().ground);
}

void BaseBuilding::updatePlatePosition() {
    if (!plate) return;
    plate->setPosFromCenter(hostServices().grid->cellToPos(getCenterPosition()));
    // A level without a plate scale leaves the plate's present scale alone.
    if (config)
        if (const double* scale = base_building::atLevel(config->plateScales, getLevelResourceIndex()))
            plate->setScale1(*scale);
}

void BaseBuilding::destroyPlate() { destroySprite(plate); }

void BaseBuilding::updateSpritePosition() {
    if (mSprite) {
        // The main sprite hangs on the building's position plus mOff, while the plate sits on the
        // centre of the footprint.
        mSprite->setPosFromCenter(hostServices().grid->cellToPos(getPosition()) + mOff);
        // While dragged it lies one above the up layer; otherwise getZ() sorts it among its
        // neighbours.
        mSprite->setLayer(mMoving ? GameLogic::ZLayers().up + 1 : getZ());
    }
    updatePlatePosition();
}

void BaseBuilding::setVisualWithUpgradeLevel() {
    const int index = getLevelResourceIndex();
    // Empty before the first load, which never equals an index, so the first call always loads.
    if (lastLoadedVisualUpgradeLevel == index) return;
    // A plate hidden while the building is dragged stays hidden when the new art replaces it.
    const bool plateHidden = plate && !plate->isVisible();
    // The old level's references go before the new ones are taken.
    if (lastLoadedVisualUpgradeLevel) {
        destroySprites(*lastLoadedVisualUpgradeLevel);
        unloadAtlases(*lastLoadedVisualUpgradeLevel);
    }
    loadAtlases(index);
    if (isBuilding() && !isType(ObjectManager::typeId("wall"))) createPlateIfEmpty();
    if (plate && plateHidden) plate->setVisible(false);
    // New sprites come without a position, so updateSpritePosition must follow.
    createSprites(index);
    updateSpritePosition();
    // Remembers which level's sprites and atlas references to release at the next change, when
    // getLevelResourceIndex() already gives the new one.
    lastLoadedVisualUpgradeLevel = index;
}

// The plate is not touched: its visibility is handled separately.
void BaseBuilding::setVisible(bool flag) {
    for (const auto& s : mScaffolding)
        if (s) s->setVisible(flag);
    for (const auto& s : vfxs)
        if (s) s->setVisible(flag);
    if (mSprite) mSprite->setVisible(flag);
}

// --- idle effects ---------------------------------------------------------------------------------------

void BaseBuilding::reloadVfx() {
    // Stopping the old effects first keeps a repeated reload from doubling sprites and references.
    removeVfx();
    setVisualWithUpgradeLevel();
    vfxMadeForPlacement = true;
    // battles and replays show no idle effects
    if (settings::isBattleMode()) return;
    // Level 0 is a first build still under way, which has no idle effects yet.
    if (!config || !config->vfxs || mLevel <= 0) return;
    const int index = getLevelResourceIndex();
    const IdleEffectList* list = base_building::atLevel(config->vfxs, index);
    if (!list) {
        print(util::format("not found level %d", {mLevel}));
        return;
    }
    // Set before the first effect starts, and kept because the level may have changed by the time
    // removeVfx looks up the same list.
    loadedVfxId = index;
    for (const auto& record : *list) {
        // removeVfx stops at the same empty record; the two loops must agree or takes and releases
        // drift apart.
        if (!record) break;
        startIdleEffect(*record);
    }
}

void BaseBuilding::startIdleEffect(const IdleEffect& record) {
    if (!record.animCfg) return;
    auto& h = hostServices();
    anims::AnimationCfg& cfg = *record.animCfg;
    // Taken before anything can fail and not given back on the early returns below, since
    // removeVfx releases per record, not per sprite. If one of three sprites cannot be made, three
    // references are still taken and three released.
    cfg.addAllDepends();
    // Both offsets add up: a record offset of {10, 0} with an animation offset of {-8, -22} puts
    // the centre at {2, -22} from the building's position.
    const Vec2 centre = h.grid->cellToPos(getPosition()) + record.offset + cfg.offset;
    host::AnimSpritePtr sprite = cfg.createAnimSprite(getZ() + 1, centre);
    if (!sprite) return;
    sprite->setPosFromCenter(centre);
    // Listed before its effect object exists, so removeVfx destroys the sprite even when that
    // object cannot be made.
    vfxs.push_back(sprite);
    if (cfg.additive.value_or(false)) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    if (record.scale) sprite->setScale1(*record.scale);

    auto& fx = *h.effects;
    host::GameSpritePtr gs = fx.GameSprite_createFromExternallyManagedUpdatableAnimSprite(sprite, !record.loop);
    if (!gs) return;
    if (record.loop) {
        // Wraps one affector so that it repeats with the record's start time and delay; only the
        // random extra differs between uses.
        auto repeated = [&](double randomExtra, const host::AffectorPtr& inner) {
            gs->addAffectorFromWrapper(
                fx.createLoopAnotherAffector(record.startTime, record.dellay, randomExtra, inner));
        };
        // A random offset of practically zero counts as none. The tesla scaling and turning sit
        // inside this test, so they too need a random offset.
        if (record.rand_offset.length() > 0.01) {
            if (record.tesla) {
                repeated(record.randDellay,
                         fx.createRandomScaleAffector(0, 0.1, {0.3, 0.7}, {0.34, 0.7}, {0.4, 0.7}));
                repeated(record.randDellay, fx.createRandomRotateAffector(0, 0.1, 0, 2 * std::numbers::pi));
            }
            repeated(0, fx.createRandomPositionOffsetAffector(0, {0, 0}, record.rand_offset));
        }
        // Each round shows the sprite at its start and hides it after alphaTime, so it stays out
        // of sight until the next round.
        repeated(record.randDellay, fx.createSequenceAffector(fx.createSetVisibleAffector(0, true),
                                                              fx.createSetVisibleAffector(record.alphaTime, false)));
    }
    vfxGameSprites.push_back(gs);
}

void BaseBuilding::removeVfx() {
    // The effects that run on the sprites stop before their sprites go: the host must not be left
    // working on a destroyed sprite.
    for (const auto& gs : vfxGameSprites) hostServices().effects->GameSprite_remove(gs);
    vfxGameSprites.clear();
    anims::destroyAllSprites(vfxs);
    vfxs.clear();
    // Each reference reloadVfx took is released here, for the same records.
    if (loadedVfxId > -1 && config)
        if (const IdleEffectList* list = base_building::atLevel(config->vfxs, loadedVfxId))
            for (const auto& record : *list) {
                if (!record) break;
                if (record->animCfg) record->animCfg->removeAllDepends();
            }
    // With -1 a second removeVfx in a row finds nothing left to release.
    loadedVfxId = -1;
}

// --- scaffolding ----------------------------------------------------------------------------------------

void BaseBuilding::setupScaffolding() {
    // Footprints of one big cell have no scaffolding art: they keep their main sprite in view.
    const int bigCells = getSize() / 2;
    const ScaffoldingArt* art = scaffoldingFor(bigCells);
    const Vec2 centre = hostServices().grid->cellToPos(getCenterPosition());
    const int z = getZ();
    // The size fills both places of the name, as in scaffolding_2x2_head.png. Pieces are added to
    // those already there, so removeScaffolding comes first when a fresh set is wanted.
    auto add = [&](const char* format, int layer, Vec2 offset) {
        if (auto s = createSprite(util::format(format, {bigCells, bigCells}), layer)) {
            s->setPosFromCenter(centre + offset);
            mScaffolding.push_back(s);
        }
    };
    // A first build shows one piece in front and hides the main sprite; the sound plays for every
    // footprint, with or without art.
    if (mLevel == 0) {
        if (art) add("scaffolding_%dx%d_head.png", z + 2, art->firstBuild);
        hostServices().sound->GameSound_play(kBuildBeginSound);
        if (art && mSprite) mSprite->setVisible(false);
        return;
    }
    if (!art) return;
    // In an upgrade or removal the building stays in view between the layers: shadow and back
    // behind it, front piece before it.
    add("scaffolding_%dx%d_shadow.png", z - 2, art->upgrade);
    add("scaffolding_%dx%d_bg.png", z - 1, art->upgrade);
    add("scaffolding_%dx%d_fg.png", z + 1, art->upgrade);
}

void BaseBuilding::removeScaffolding() {
    anims::destroyAllSprites(mScaffolding);
    mScaffolding.clear();
    // Undoes the hiding done for a first build.
    if (mSprite) mSprite->setVisible(true);
}

void BaseBuilding::moveScaffolding(Vec2 delta) {
    // Depth follows the vertical move, rounded with halves going up: 12.5 gives 13 and -12.5 gives
    // -12. All pieces shift alike, so their order among themselves holds.
    const int layerShift = static_cast<int>(std::floor(delta.y + 0.5));
    for (const auto& s : mScaffolding) {
        if (!s) continue;
        s->setPosFromCenter(s->getCenter() + delta);
        s->setLayer(s->getLayer() + layerShift);
    }
}

// --- range circle and target marker ---------------------------------------------------------------------

double BaseBuilding::rangeScale() {
    auto& grid = *hostServices().grid;
    const Vec2 cell = grid.getCellSizes();
    // Subtracting the position of cell 0, 0 leaves only the length of the range, free of the map's
    // origin.
    Vec2 v = grid.cellToPos(Vec2(getRange(), 0)) - grid.cellToPos(Vec2(0, 0));
    // Evens out cells that are wider than high. With cells of 80 by 60, v = (120, 90) becomes
    // (120, 120), about 170 long; a picture 256 wide has half 128, so the scale is about 1.33.
    if (cell.y != 0) v.y *= cell.x / cell.y;
    // Needs the range sprite to exist already; without it, or with a zero width, the scale is 1.
    const double half = rangeSprite ? rangeSprite->getSize().x / 2 : 0;
    return half > 0 ? v.length() / half : 1;
}

bool BaseBuilding::showRange() {
    if (hostServices().battle->inBattle() || getRange() <= 0) return false;
    hideRange(); // one circle at a time
    rangeSprite = createSprite(kRangePicture, GameLogic::ZLayers().up + 1);
    if (!rangeSprite) return false;
    rangeSprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    // Gives the circle its final size and place first, so it is right even when no effect object
    // can be made; the result is then still true.
    updateRangeSprite();
    auto& fx = *hostServices().effects;
    rangeEffect = fx.GameSprite_createFromExternallyManagedSprite(rangeSprite);
    if (rangeEffect) {
        const double s = rangeScale();
        rangeEffect->addAffectorFromWrapper(
            fx.createScaleAffector(0, kRangeAppearTime, Vec2(s, s) * kRangeStartScale, Vec2(s, s)));
        rangeEffect->addAffectorFromWrapper(fx.createAlphaAffector(0, kRangeAppearTime, 0, 1));
    }
    return true;
}

void BaseBuilding::updateRangeSprite() {
    if (!rangeSprite) return;
    rangeSprite->setScale1(rangeScale());
    rangeSprite->setPosFromCenter(hostServices().grid->cellToPos(getCenterPosition()));
}

void BaseBuilding::hideRange() {
    // The effect ends before the sprite it scales is destroyed.
    anims::endEffect(rangeEffect);
    destroySprite(rangeSprite);
}

void BaseBuilding::showTargetFx() {
    // The flag keeps repeated calls from stacking markers while one is playing.
    if (mode() != DoruVizu::modeAttack || targetFxShowed) return;
    auto& h = hostServices();
    auto& fx = *h.effects;
    const Vec2 centre = h.grid->cellToPos(getCenterPosition());
    for (const auto& piece : kTargetPieces) {
        host::SpritePtr sprite = createSprite(piece.picture, GameLogic::ZLayers().up);
        if (!sprite) continue;
        sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
        sprite->setPosFromCenter(centre);
        host::GameSpritePtr gs = fx.GameSprite_createFromSprite(sprite);
        if (!gs) {
            // nothing would ever end a marker piece without its effect object
            destroySprite(sprite);
            continue;
        }
        // Pieces appear within 0.1, reach their place at 0.3, hold until 1 and are gone at 1.2.
        gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
        gs->addAffectorFromWrapper(fx.createAlphaAffector(1, 1.2, 1, 0));
        if (piece.turns) gs->addAffectorFromWrapper(fx.createRotationAffector(0, 0.3, 90, 0));
        // Each arrow flies inwards: target_arrow_3.png starts 50 left of the centre and ends on
        // it.
        if (piece.from) gs->addAffectorFromWrapper(fx.createPositionAffector(0, 0.3, centre + *piece.from, centre));
    }
    targetFxShowed = true;
    std::weak_ptr<BaseBuilding> weak = self();
    timed::createTimedEvent(
        kTargetFxPeriod,
        [weak](timed::Timed&) {
            // The weak pointer keeps the timer from prolonging the building's life.
            if (auto b = weak.lock()) b->targetFxShowed = false;
        },
        getSerial());
}

} // namespace starbase
