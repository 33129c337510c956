#include "buildings/base_building.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "core/Game.h"
#include "core/GameLogicHooks.h"
#include "core/atlas_manager.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/BaseBorder.h"
#include "host/Effects.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/PlistElem.h"
#include "host/Sound.h"
#include "host/Sprites.h"
#include "units/base.h"
#include "units/dron.h"

bool BuildStates::isWorkState(int state) {
    return state == bsBuilding || state == bsUpgrading || state == bsRemoving;
}

namespace base_building {

namespace {

State& state() { return game().state<State>(); }

std::shared_ptr<anims::AnimationCfg> animation(const std::string& mask, int frames, double fps, Vec2 offset = {},
                                               bool additive = false, int startFrame = 0, double scale = 1) {
    auto cfg = std::make_shared<anims::AnimationCfg>();
    cfg->frameStorageMask = mask;
    cfg->numFrames = frames;
    cfg->fps = fps;
    cfg->offset = offset;
    cfg->additive = additive;
    cfg->startFrame = startFrame;
    cfg->scale = scale;
    return cfg;
}

std::vector<std::string> numberedPictures(const char* format, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(util::format(format, {i}));
    return out;
}

} // namespace

std::optional<IdleEffect> IddleAnimationsTable::create(const std::shared_ptr<anims::AnimationCfg>& animCfg, Vec2 offset,
                                                       Vec2 rand_offset, bool loop, double startTime, double dellay,
                                                       double randDellay, double alphaTime, bool tesla,
                                                       std::optional<double> scale,
                                                       std::optional<PerfLevel::Level> minPerfLevel) {
    if (minPerfLevel && game().host.device->perf_manager_getPerfLevel() < *minPerfLevel) return std::nullopt;
    IdleEffect e;
    e.animCfg = animCfg;
    e.offset = offset;
    e.rand_offset = rand_offset;
    e.loop = loop;
    e.startTime = startTime;
    e.dellay = dellay;
    e.randDellay = randDellay;
    e.alphaTime = alphaTime;
    e.tesla = tesla;
    e.scale = scale;
    return e;
}

Tables::Tables() {
    auto& idle = IddleAnimations;
    idle.smoke[1] = animation("smoke_little_000%02d.png", 19, 30, {-8, -22});
    idle.smoke[2] = animation("smoke_medium_000%02d.png", 39, 30, {-4, -24});
    idle.smoke[3] = animation("smoke_big_000%02d.png", 38, 30, {-5, -22});
    // the first fountain shows the picture set numbered 2, the second the set numbered 1
    idle.fountain[1] = animation("fountain_2_000%02d.png", 17, 30, {0, -25});
    idle.fountain[2] = animation("fountain_1_000%02d.png", 17, 30, {0, -37});
    idle.fire[1] = animation("fire_000%02d.png", 16, 30, {-6, 21});
    idle.flagge[1] = animation("flag_000%02d.png", 8, 15, {5, -20});
    idle.antimatter[1] = animation("antimater_fx_000%02d.png", 5, 30, {}, true);
    idle.tesla[1] = animation("tesla_razryad_1_000%02d.png", 9, 30, {}, true);
    for (int i = 1; i <= 5; ++i)
        idle.heavy_factory[i] = animation(util::format("heavy_vehicle_factory_%d_idle.png", {i}), 1, 30, {}, true);
    for (int i = 1; i <= 3; ++i) idle.titan_mine[i] = animation("titan_mine_a_1-3_%02d.png", 7, 20);
    for (int i = 4; i <= 9; ++i) idle.titan_mine[i] = animation(util::format("titan_mine_a_%d_%%02d.png", {i}), 7, 20);
    for (int i = 10; i <= 11; ++i) idle.titan_mine[i] = animation("titan_mine_a_10-11_%02d.png", 7, 20);
    idle.energy_gen[1] = animation("energy_gen_a1_%d.png", 8, 20);

    auto& ex = Explosions;
    ex.Big[1] = animation("expl_big_1_000%02d.png", 46, 30, {0, -53}, false, 7, 1.5);
    ex.Big[2] = animation("expl_big_2_000%02d.png", 43, 30, {6, -45}, false, 11, 1.875);
    ex.Average[1] = animation("expl_average_1_000%02d.png", 32, 30, {}, false, 18, 2);
    ex.Average[2] = animation("expl_average_2_000%02d.png", 34, 30, {}, false, 14, 2);
    ex.Average[3] = animation("expl_average_3_000%02d.png", 34, 30, {}, false, 14, 2);
    ex.Small[1] = animation("expl_small_1_000%02d.png", 40, 30, {}, false, 10, 1);
    ex.Small[2] = animation("expl_small_2_000%02d.png", 38, 30, {}, false, 8, 1);
    ex.Small[3] = animation("expl_small_3_000%02d.png", 30, 30, {}, false, 10, 1);

    auto& fire = BuildingDamage.Fire;
    fire[1] = animation("building_fire_1_000%02d.png", 13, 30);
    fire[2] = animation("building_fire_2_000%02d.png", 13, 30);
    fire[3] = animation("building_fire_3_000%02d.png", 12, 30);
    fire[4] = animation("building_tlen_1_000%02d.png", 13, 30);
    fire[5] = animation("building_tlen_2_000%02d.png", 13, 30);
    fire[6] = animation("building_tlen_3_000%02d.png", 13, 30);

    Decals.sprites = numberedPictures("build_destroyed_%02d.png", 12);
    ObjectEffects.SmokeTrail.sprites = numberedPictures("dark_smoke_%02d.png", 9);
}

std::vector<AnimSet*> Tables::heldByEveryBuilding() {
    return {&Explosions.Big, &Explosions.Average, &Explosions.Small, &BuildingDamage.Fire};
}

std::shared_ptr<Tables> getTables() {
    auto& s = state();
    if (!s.tables) s.tables = std::make_shared<Tables>();
    return s.tables;
}

std::shared_ptr<const BuildingConfig> classConfig(const std::string& typeName,
                                                  const std::function<BuildingConfig()>& build) {
    auto& configs = state().configs;
    auto it = configs.find(typeName);
    if (it != configs.end()) return it->second;
    if (!build) return nullptr;
    auto made = std::make_shared<const BuildingConfig>(build());
    configs[typeName] = made;
    return made;
}

void rebuildConfigs() {
    auto& s = state();
    s.configs.clear();
    s.tables.reset();
}

std::optional<Vec2> findRandomEmptySpaceOnMap(int size) {
    auto& grid = *game().host.grid;
    const Vec2 map = grid.getMapSize();
    const int nx = static_cast<int>(std::floor((map.x - size) / 2));
    const int ny = static_cast<int>(std::floor((map.y - size) / 2));
    if (nx < 1 || ny < 1) return std::nullopt;
    std::uniform_int_distribution<int> rx(1, nx);
    std::uniform_int_distribution<int> ry(1, ny);
    for (int attempt = 0; attempt < 101; ++attempt) {
        const int x = rx(game().random());
        const int y = ry(game().random());
        const Vec2 cell(2.0 * x, 2.0 * y);
        if (grid.checkEstablishHere(cell, size)) return cell;
    }
    return std::nullopt;
}

std::optional<Vec2> findRandomEmptySpaceOnMapForBuilding(const std::string& typeName) {
    const ObjectClass* cls = ObjectManager::getObjectTable(typeName);
    if (!cls) return std::nullopt;
    return findRandomEmptySpaceOnMap(cls->getSrcSize ? cls->getSrcSize(typeName) : 1);
}

ObjectClass configuredRow(ObjectClass row, const std::string& typeName, std::function<BuildingConfig()> build) {
    auto configs = [typeName, build = std::move(build)] { return classConfig(typeName, build); };
    row.isBuilding = true;
    row.getSrcConfigs = configs;
    row.getSrcSize = [configs](const std::string&) {
        auto c = configs();
        return c ? c->size : 1;
    };
    row.getNormalModeAtlases = [configs](int levelIndex) -> std::optional<AtlasList> {
        return BaseBuilding::getNormalModeAtlases(configs(), levelIndex);
    };
    row.getBattleModeAtlases = [configs](int levelIndex) -> std::optional<AtlasList> {
        return BaseBuilding::getBattleModeAtlases(configs(), levelIndex);
    };
    row.getSFXs = [configs]() -> std::optional<SoundTable> {
        auto c = configs();
        if (!c) return std::nullopt;
        return c->sfxs;
    };
    return row;
}

} // namespace base_building

namespace {

using namespace BuildStates;

host::Host& hostServices() { return game().host; }
DoruVizu::Mode mode() { return game().host.doruVizu->getMode(); }

host::SpritePtr createSprite(const std::string& picture, int layer) {
    return hostServices().sprites->tools_createSprite(picture, layer);
}

void destroySprite(host::SpritePtr& sprite) {
    if (!sprite) return;
    hostServices().sprites->tools_destroySprite(sprite);
    sprite.reset();
}

// Scaffolding art by big cells per side: offsets from the footprint centre of the first build and of
// an upgrade or removal. Smaller footprints have none.
struct ScaffoldingArt {
    int bigCells;
    Vec2 firstBuild;
    Vec2 upgrade;
};
constexpr ScaffoldingArt kScaffolding[] = {
    {2, {200, -25}, {270, -70}},
    {3, {130, -25}, {200, -70}},
    {4, {60, -25}, {130, -70}},
};
const ScaffoldingArt* scaffoldingFor(int bigCells) {
    for (const auto& art : kScaffolding)
        if (art.bigCells == bigCells) return &art;
    return nullptr;
}

constexpr const char* kBuildBeginSound = "building_build_begin";
constexpr const char* kRangePicture = "tower_range.png";
constexpr double kRangeAppearTime = 0.15;
constexpr double kRangeStartScale = 0.7;
constexpr Vec2 kHudOffset{0, -100};
constexpr int kMainSpriteLayer = 1000;

constexpr const char* kTileGreen = "ground_rect_green.png";
constexpr const char* kTileRed = "ground_rect_red.png";
constexpr const char* kArrowSides[] = {"top", "left", "right", "bottom"};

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
constexpr double kTargetFxPeriod = 1;

int readInt(const host::PlistElemPtr& elem, const std::string& key) {
    auto child = elem ? elem->getElem(key) : nullptr;
    return child ? static_cast<int>(child->getInt()) : 0;
}

} // namespace

// --- construction and configuration --------------------------------------------------------------------

BaseBuilding::BaseBuilding(host::ContainerPtr container) : BaseObject(std::move(container)) {}

void BaseBuilding::postConstruct() {
    BaseObject::postConstruct();
    config = getSrcConfigs();
    if (config) {
        mOff = config->offset;
        setSize(config->size);
    }
    // The explosion and fire frames stay loaded while any building lives, so a destruction never waits.
    mTables = base_building::getTables();
    for (auto* set : mTables->heldByEveryBuilding())
        for (auto& [n, cfg] : *set) cfg->addAllDepends();
    init();
}

std::shared_ptr<const BuildingConfig> BaseBuilding::getSrcConfigs() {
    const std::string type = getType();
    if (const ObjectClass* cls = ObjectManager::getObjectTable(type); cls && cls->getSrcConfigs)
        if (auto c = cls->getSrcConfigs()) return c;
    print("WARNING: BaseBuilding:getSrcConfigs() - no configs for type: " + type);
    return nullptr;
}

int BaseBuilding::getSrcSize() { return config ? config->size : 1; }
int BaseBuilding::getLevelResourceIndex() { return std::max(1, mLevel); }
int BaseBuilding::getPreviousLevelResourceIndex() { return std::max(1, previousLevel); }

AtlasList BaseBuilding::getAtlases(const std::shared_ptr<const BuildingConfig>& cfg, int levelIndex) {
    if (const AtlasList* list = cfg ? base_building::atLevel(cfg->atlases, levelIndex) : nullptr) return *list;
    util::debug_error(util::format("BaseBuilding:getAtlases - no atlases for level %d exists!", {levelIndex}));
    return {};
}

AtlasList BaseBuilding::getNormalModeAtlases(const std::shared_ptr<const BuildingConfig>& cfg, int levelIndex) {
    return getAtlases(cfg, levelIndex);
}

AtlasList BaseBuilding::getBattleModeAtlases(const std::shared_ptr<const BuildingConfig>& cfg, int levelIndex) {
    return getAtlases(cfg, levelIndex);
}

std::optional<std::string> BaseBuilding::sfx(const std::string& role) const {
    if (!config) return std::nullopt;
    auto it = config->sfxs.find(role);
    if (it == config->sfxs.end() || !it->second.isString()) return std::nullopt;
    return it->second.asString();
}

// --- binding to the record ------------------------------------------------------------------------------

void BaseBuilding::setupWithAPI() {
    if (!_api) {
        print("BaseBuilding:setupWithAPI(): no record for " + getType());
        return;
    }
    setPosition(_api->getPosition());
    setLevel(_api->getLevel());
    maxHealth = health = _api->getHealth();
    group = _api->getBuildingGroup();
    if (_api->isUpgrading() || _api->hasQueuedUpgrade()) setState(bsUpgrading);
    if (getWorkTimeLeft() > 0) hooks().onBuildingStartedWorkCallback.call(self());
}

void BaseBuilding::initWithPlistElem(const host::PlistElemPtr& elem) {
    setPosition(Vec2(readInt(elem, "x"), readInt(elem, "y")));
    setLevel(readInt(elem, "level"));
    establishHere();
}

double BaseBuilding::getHealth() { return _api ? _api->getHealth() : health; }
double BaseBuilding::getRadius() { return getSize() / 2.0; }
int BaseBuilding::getBuildingGroup() { return group.value_or(BaseObject::getBuildingGroup()); }

double BaseBuilding::getWorkTimeLeft() { return _api && _api->isUpgrading() ? _api->getUpgradeRemainedTime() : 0; }
double BaseBuilding::getWorkTimeTotal() { return _api && _api->isUpgrading() ? _api->getUpgradeTime() : 0; }
std::pair<double, double> BaseBuilding::getWorkTimeLeftAndTotal() { return {getWorkTimeLeft(), getWorkTimeTotal()}; }

void BaseBuilding::setLevel(int level) {
    if (level == mLevel) return;
    previousLevel = mLevel;
    mLevel = level;
    reloadVfx();
    onLevelChanged(mLevel);
}

// --- state machine --------------------------------------------------------------------------------------

void BaseBuilding::setState(int newState) {
    unSetState(mState);
    mState = newState;
    if (isWorkState(newState)) {
        setupScaffolding();
        requestDronToWork();
    } else if (newState == bsDestroyed) {
        demolish();
    } else if (newState == bsRemoved) {
        cancelRequestDronToWork();
    }
    onStateChanged(newState);
    auto me = self();
    hooks().onObjectStateChangedCallback(me, newState);
    if (newState == bsDestroyed || newState == bsRemoved) units::onBuildingDestroyed(me);
}

void BaseBuilding::unSetState(int oldState) {
    if (!isWorkState(oldState)) return;
    removeScaffolding();
    cancelRequestDronToWork();
}

void BaseBuilding::requestDronToWork() {
    auto me = self();
    for (const auto& dron : Dron::drons())
        if (dron->requestToWork(me)) return;
}

void BaseBuilding::cancelRequestDronToWork() {
    auto me = self();
    for (const auto& dron : Dron::drons()) dron->cancelRequestToWork(me);
}

void BaseBuilding::demolish() {
    setVisible(false);
    removeVfx();
    removeDamageFx();
    onShowExplosion();
    onDemolished();
}

void BaseBuilding::removeDamageFx() {
    for (const auto& gs : damageFxGameSprites) hostServices().effects->GameSprite_remove(gs);
    damageFxGameSprites.clear();
}

// --- selection, hit test, HUD ---------------------------------------------------------------------------

void BaseBuilding::setSelected(bool flag) {
    mSelected = flag;
    if (!flag) {
        endMove();
        hideRange();
        hooks().onSelectedObjectChangedCallback(nullptr);
        return;
    }
    if (!isProxy())
        if (auto sound = sfx("select")) hostServices().sound->GameSound_play(*sound);
    startMove();
    showRange();
    hooks().onSelectedObjectChangedCallback(self());
}

bool BaseBuilding::isInsideSprite(const host::SpritePtr& sprite, Vec2 point) {
    if (!sprite) return false;
    const Vec2 corner = sprite->getPosition() + sprite->getMaterialOffset();
    const Vec2 size = sprite->getSize();
    return point.x >= corner.x && point.x <= corner.x + size.x && point.y >= corner.y && point.y <= corner.y + size.y;
}

bool BaseBuilding::getInside(Vec2 point) {
    if (mState == bsDestroyed) return false;
    return isInsideSprite(mSprite, point);
}

Vec2 BaseBuilding::getPosForHud() { return hostServices().grid->cellToPos(getCenterPosition()) + kHudOffset; }

std::vector<std::string> BaseBuilding::getHudButtonsInIdleState() { return {"info", "upgrade"}; }

std::vector<std::string> BaseBuilding::getHudButtons() {
    if (mState == bsUpgrading || mState == bsBuilding) return {"cancel", "finish_now"};
    return getHudButtonsInIdleState();
}

// --- removal --------------------------------------------------------------------------------------------

void BaseBuilding::gameAPIRemoveBuilding() {
    if (!_api) return;
    hostServices().doruVizu->getDoruVizu()->dev_buildingRemove(_api->asBuilding());
}

void BaseBuilding::removeSelf() {
    if (mode() == DoruVizu::modeDeveloper) {
        if (mSelected) hooks().onSelectedObjectChangedCallback(nullptr);
        gameAPIRemoveBuilding();
    }
    BaseObject::removeSelf();
}

void BaseBuilding::destroy() {
    // The host destroys an object once; a second call must not release what the first released.
    if (!isAlive()) return;
    hideRange();
    releaseCells();
    removeScaffolding();
    removeVfx();
    removeDamageFx();
    cancelRequestDronToWork();
    destroyMoveBuildingUI();
    destroyAllSprites();
    if (mTables)
        for (auto* set : mTables->heldByEveryBuilding())
            for (auto& [n, cfg] : *set) cfg->removeAllDepends();
    mTables.reset();
    // Only the art that was loaded holds atlas references.
    if (lastLoadedVisualUpgradeLevel) unloadAllAtlases(*lastLoadedVisualUpgradeLevel);
    lastLoadedVisualUpgradeLevel.reset();
    // No timer of this building may fire after it is gone.
    timed::removeAllTimedEventsWithObject(getSerial());
    BaseObject::destroy();
}

// --- level art ------------------------------------------------------------------------------------------

void BaseBuilding::loadAtlases(int levelIndex) {
    if (!config || !config->atlases) {
        print(util::format("BaseBuilding:loadAtlases(): no atlases for %s, level %d", {getType(), levelIndex}));
        return;
    }
    if (const AtlasList* list = base_building::atLevel(config->atlases, levelIndex))
        atlas_manager::addDepends(*list);
    else
        print(util::format("BaseBuilding:loadAtlases(): %s has no atlases for level %d", {getType(), levelIndex}));
}

void BaseBuilding::unloadAtlases(int levelIndex) {
    if (!config) return;
    if (const AtlasList* list = base_building::atLevel(config->atlases, levelIndex)) atlas_manager::removeDepends(*list);
}

void BaseBuilding::unloadAllAtlases(int levelIndex) { unloadAtlases(levelIndex); }

void BaseBuilding::createSprites(int levelIndex) {
    destroySprite(mSprite);
    if (config && config->spriteNameFormat)
        mSprite = createSprite(util::format(*config->spriteNameFormat, {levelIndex}), kMainSpriteLayer);
}

void BaseBuilding::destroySprites(int) {
    destroySprite(mSprite);
    destroyPlate();
}

void BaseBuilding::destroyCommonBuildingSprites() {
    removeScaffolding();
    anims::destroyAllSprites(explosionDecals);
    explosionDecals.clear();
    destroyPlate();
}

void BaseBuilding::destroyAllSprites() {
    destroyCommonBuildingSprites();
    destroySprites(getLevelResourceIndex());
}

void BaseBuilding::createPlateIfEmpty() {
    if (plate) return;
    plate = createSprite(util::format("plate_%d.png", {std::min(4, getSizeBigCells())}), GameLogic::ZLayers().ground);
}

void BaseBuilding::updatePlatePosition() {
    if (!plate) return;
    plate->setPosFromCenter(hostServices().grid->cellToPos(getCenterPosition()));
    if (config)
        if (const double* scale = base_building::atLevel(config->plateScales, getLevelResourceIndex()))
            plate->setScale1(*scale);
}

void BaseBuilding::destroyPlate() { destroySprite(plate); }

void BaseBuilding::updateSpritePosition() {
    if (mSprite) {
        mSprite->setPosFromCenter(hostServices().grid->cellToPos(getPosition()) + mOff);
        mSprite->setLayer(mMoving ? GameLogic::ZLayers().up + 1 : getZ());
    }
    updatePlatePosition();
}

void BaseBuilding::setVisualWithUpgradeLevel() {
    const int index = getLevelResourceIndex();
    if (lastLoadedVisualUpgradeLevel == index) return;
    // A plate hidden while the building is dragged stays hidden when the new art replaces it.
    const bool plateHidden = plate && !plate->isVisible();
    // The old level's references go before the new ones are taken.
    if (lastLoadedVisualUpgradeLevel) {
        destroySprites(*lastLoadedVisualUpgradeLevel);
        unloadAtlases(*lastLoadedVisualUpgradeLevel);
    }
    loadAtlases(index);
    if (isBuilding() && getType() != "wall") createPlateIfEmpty();
    if (plate && plateHidden) plate->setVisible(false);
    createSprites(index);
    updateSpritePosition();
    lastLoadedVisualUpgradeLevel = index;
}

void BaseBuilding::setVisible(bool flag) {
    for (const auto& s : mScaffolding)
        if (s) s->setVisible(flag);
    for (const auto& s : vfxs)
        if (s) s->setVisible(flag);
    if (mSprite) mSprite->setVisible(flag);
}

// --- idle effects ---------------------------------------------------------------------------------------

void BaseBuilding::reloadVfx() {
    removeVfx();
    setVisualWithUpgradeLevel();
    // battles and replays show no idle effects
    if (settings::isBattleMode()) return;
    if (!config || !config->vfxs || mLevel <= 0) return;
    const int index = getLevelResourceIndex();
    const IdleEffectList* list = base_building::atLevel(config->vfxs, index);
    if (!list) {
        print(util::format("not found level %d", {mLevel}));
        return;
    }
    loadedVfxId = index;
    for (const auto& record : *list) {
        if (!record) break;
        startIdleEffect(*record);
    }
}

void BaseBuilding::startIdleEffect(const IdleEffect& record) {
    if (!record.animCfg) return;
    auto& h = hostServices();
    anims::AnimationCfg& cfg = *record.animCfg;
    cfg.addAllDepends();
    const Vec2 centre = h.grid->cellToPos(getPosition()) + record.offset + cfg.offset;
    host::AnimSpritePtr sprite = cfg.createAnimSprite(getZ() + 1, centre);
    if (!sprite) return;
    sprite->setPosFromCenter(centre);
    vfxs.push_back(sprite);
    if (cfg.additive.value_or(false)) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    if (record.scale) sprite->setScale1(*record.scale);

    auto& fx = *h.effects;
    host::GameSpritePtr gs = fx.GameSprite_createFromExternallyManagedUpdatableAnimSprite(sprite, !record.loop);
    if (!gs) return;
    if (record.loop) {
        auto repeated = [&](double randomExtra, const host::AffectorPtr& inner) {
            gs->addAffectorFromWrapper(
                fx.createLoopAnotherAffector(record.startTime, record.dellay, randomExtra, inner));
        };
        if (record.rand_offset.length() > 0.01) {
            if (record.tesla) {
                repeated(record.randDellay,
                         fx.createRandomScaleAffector(0, 0.1, {0.3, 0.7}, {0.34, 0.7}, {0.4, 0.7}));
                repeated(record.randDellay, fx.createRandomRotateAffector(0, 0.1, 0, 2 * std::numbers::pi));
            }
            repeated(0, fx.createRandomPositionOffsetAffector(0, {0, 0}, record.rand_offset));
        }
        repeated(record.randDellay, fx.createSequenceAffector(fx.createSetVisibleAffector(0, true),
                                                              fx.createSetVisibleAffector(record.alphaTime, false)));
    }
    vfxGameSprites.push_back(gs);
}

void BaseBuilding::removeVfx() {
    anims::destroyAllSprites(vfxs);
    vfxs.clear();
    for (const auto& gs : vfxGameSprites) hostServices().effects->GameSprite_remove(gs);
    vfxGameSprites.clear();
    // Each reference reloadVfx took is released here, for the same records.
    if (loadedVfxId > -1 && config)
        if (const IdleEffectList* list = base_building::atLevel(config->vfxs, loadedVfxId))
            for (const auto& record : *list) {
                if (!record) break;
                if (record->animCfg) record->animCfg->removeAllDepends();
            }
    loadedVfxId = -1;
}

// --- scaffolding ----------------------------------------------------------------------------------------

void BaseBuilding::setupScaffolding() {
    // Footprints of one big cell have no scaffolding art: they keep their main sprite in view.
    const int bigCells = getSize() / 2;
    const ScaffoldingArt* art = scaffoldingFor(bigCells);
    const Vec2 centre = hostServices().grid->cellToPos(getCenterPosition());
    const int z = getZ();
    auto add = [&](const char* format, int layer, Vec2 offset) {
        if (auto s = createSprite(util::format(format, {bigCells, bigCells}), layer)) {
            s->setPosFromCenter(centre + offset);
            mScaffolding.push_back(s);
        }
    };
    if (mLevel == 0) {
        if (art) add("scaffolding_%dx%d_head.png", z + 2, art->firstBuild);
        hostServices().sound->GameSound_play(kBuildBeginSound);
        if (art && mSprite) mSprite->setVisible(false);
        return;
    }
    if (!art) return;
    add("scaffolding_%dx%d_shadow.png", z - 2, art->upgrade);
    add("scaffolding_%dx%d_bg.png", z - 1, art->upgrade);
    add("scaffolding_%dx%d_fg.png", z + 1, art->upgrade);
}

void BaseBuilding::removeScaffolding() {
    anims::destroyAllSprites(mScaffolding);
    mScaffolding.clear();
    if (mSprite) mSprite->setVisible(true);
}

void BaseBuilding::moveScaffolding(Vec2 delta) {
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
    Vec2 v = grid.cellToPos(Vec2(getRange(), 0)) - grid.cellToPos(Vec2(0, 0));
    if (cell.y != 0) v.y *= cell.x / cell.y;
    const double half = rangeSprite ? rangeSprite->getSize().x / 2 : 0;
    return half > 0 ? v.length() / half : 1;
}

bool BaseBuilding::showRange() {
    if (hostServices().doruVizu->inBattle() || getRange() <= 0) return false;
    hideRange(); // one circle at a time
    rangeSprite = createSprite(kRangePicture, GameLogic::ZLayers().up + 1);
    if (!rangeSprite) return false;
    rangeSprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    updateRangeSprite();
    auto& fx = *hostServices().effects;
    if (auto gs = fx.GameSprite_createFromExternallyManagedSprite(rangeSprite)) {
        const double s = rangeScale();
        gs->addAffectorFromWrapper(
            fx.createScaleAffector(0, kRangeAppearTime, Vec2(s, s) * kRangeStartScale, Vec2(s, s)));
        gs->addAffectorFromWrapper(fx.createAlphaAffector(0, kRangeAppearTime, 0, 1));
    }
    return true;
}

void BaseBuilding::updateRangeSprite() {
    if (!rangeSprite) return;
    rangeSprite->setScale1(rangeScale());
    rangeSprite->setPosFromCenter(hostServices().grid->cellToPos(getCenterPosition()));
}

void BaseBuilding::hideRange() { destroySprite(rangeSprite); }

void BaseBuilding::showTargetFx() {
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
        gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
        gs->addAffectorFromWrapper(fx.createAlphaAffector(1, 1.2, 1, 0));
        if (piece.turns) gs->addAffectorFromWrapper(fx.createRotationAffector(0, 0.3, 90, 0));
        if (piece.from) gs->addAffectorFromWrapper(fx.createPositionAffector(0, 0.3, centre + *piece.from, centre));
    }
    targetFxShowed = true;
    std::weak_ptr<BaseBuilding> weak = self();
    timed::createTimedEvent(
        kTargetFxPeriod,
        [weak](timed::Timed&) {
            if (auto b = weak.lock()) b->targetFxShowed = false;
        },
        getSerial());
}

// --- moving and placing ---------------------------------------------------------------------------------

bool BaseBuilding::canDrag() { return mode() == DoruVizu::modeOwn || mode() == DoruVizu::modeDeveloper; }

void BaseBuilding::startMove() {
    if (mode() != DoruVizu::modeOwn && mode() != DoruVizu::modeDeveloper) return;
    if (originalPosBeforeMove) throw ScriptError("already saved original pos before move!");
    originalPosBeforeMove = getPosition();
    releaseCells();
    mMoving = true;
    if (mSelected) {
        destroyMoveBuildingUI();
        createMoveBuildingUI();
    }
    // a building picked up is drawn above everything
    updateSpritePosition();
}

void BaseBuilding::endMove() {
    if (originalPosBeforeMove && (getPosition() - *originalPosBeforeMove).length() >= 1 && mSelected) {
        hostServices().border->doruvizu_border_recreate();
        hostServices().border->doruvizu_border_show();
    }
    originalPosBeforeMove.reset();
    destroyMoveBuildingUI();
    mMoving = false;
    updateSpritePosition();
}

void BaseBuilding::setPosition(Vec2 cell) {
    auto& grid = *hostServices().grid;
    const Vec2 old = getPosition();
    const int oldZ = getZ();
    if (!mMoving) startMove();
    moveScaffolding(grid.cellToPos(cell) - grid.cellToPos(old));
    BaseObject::setPosition(cell);
    updateSpritePosition();
    updateRangeSprite();
    updateMoveBuildingUI(false);
    hooks().onObjectPositionChangedCallback(self());
    const Vec2 shift = grid.scaleCellToMap(cell - old);
    const int layerShift = getZ() - oldZ;
    for (const auto& gs : vfxGameSprites)
        if (auto sprite = gs ? gs->getSprite() : nullptr) {
            sprite->setPosFromCenter(sprite->getCenter() + shift);
            sprite->setLayer(sprite->getLayer() + layerShift);
        }
    if (plate) plate->setVisible(false);
}

bool BaseBuilding::canEstablishHere() { return hostServices().grid->checkEstablishHere(getPosition(), getSize()); }

void BaseBuilding::establishHere() {
    if (isProxy()) return;
    if (mode() == DoruVizu::modeDeveloper)
        _api->dev_setPosition(getPosition());
    else if (isBuilding())
        _api->setPosition(getPosition());
    endMove();
    // A building moved outside a move still holds the footprint it was set down on.
    const Footprint here{getPosition(), getSize()};
    if (filledFootprint && *filledFootprint != here) releaseCells();
    hostServices().grid->fillCellsWithObject(here.anchor, here.size, _container);
    filledFootprint = here;
    if (isBuilding()) {
        reloadVfx();
        auto me = self();
        for (const auto& dron : Dron::drons()) dron->buildEstablished(me);
    }
    updateSpritePosition();
    if (plate) plate->setVisible(true);
    onEstablished();
}

void BaseBuilding::releaseCells() {
    // The host frees whatever stands on the cells it is given: a building frees only what it filled.
    if (!filledFootprint) return;
    const Footprint held = *filledFootprint;
    filledFootprint.reset();
    hostServices().grid->releaseCellsWithObject(held.anchor, held.size);
}

Rect BaseBuilding::getRectForMoveBuildingUI() {
    const double size = getSize();
    return {0, 0, size, size};
}

int BaseBuilding::getSizeBigCells() { return getSize() / 2; }

void BaseBuilding::createMoveBuildingUI() {
    const Rect r = getRectForMoveBuildingUI();
    const int width = static_cast<int>(r.x2 - r.x1);
    const auto& layers = GameLogic::ZLayers();
    for (int x = static_cast<int>(r.x1); x <= r.x2 - 2; x += 2)
        for (int y = static_cast<int>(r.y1); y <= r.y2 - 2; y += 2)
            if (auto tile = createSprite(kTileGreen, layers.groundUI)) moveUI.rects[y * width + x] = tile;
    if (canDrag())
        for (const char* side : kArrowSides)
            if (auto arrow = createSprite(util::format("ground_arrow_%s_green.png", {side}), layers.up))
                moveUI.arrows[side] = arrow;
    updateMoveBuildingUI(true);
}

void BaseBuilding::updateMoveBuildingUI(bool animate) {
    if (!moveUI.rects.count(0)) return;
    auto& h = hostServices();
    auto& grid = *h.grid;
    const Vec2 p = getPosition();
    const Vec2 c = getCenterPosition();
    const Rect r = getRectForMoveBuildingUI();
    const double w = r.x2 - r.x1;
    const double hgt = r.y2 - r.y1;
    const int width = static_cast<int>(w);
    for (int x = static_cast<int>(r.x1); x <= r.x2 - 2; x += 2)
        for (int y = static_cast<int>(r.y1); y <= r.y2 - 2; y += 2) {
            auto it = moveUI.rects.find(y * width + x);
            if (it == moveUI.rects.end() || !it->second) continue;
            const host::SpritePtr& tile = it->second;
            tile->setPicture(grid.checkEstablishHere(p + Vec2(x, y), 2) ? kTileGreen : kTileRed);
            tile->setPosFromCenter(grid.cellToPos(p + Vec2(x + 0.5, y + 0.5)));
            if (!animate) continue;
            if (auto gs = h.effects->GameSprite_createFromExternallyManagedSprite(tile))
                gs->addAffectorFromWrapper(h.effects->createAlphaAffector(0, 0.1, 0, 1));
            else
                tile->setAlpha(1);
        }
    const auto strip = [&](Vec2 origin, Vec2 extent) { return grid.checkEstablishHereVec2(origin, extent); };
    updateMoveBuildingUIArrow("top", {c.x, p.y + r.y1 - 2}, strip({p.x + r.x1, p.y + r.y1 - 2}, {w, 2}), c, animate);
    updateMoveBuildingUIArrow("left", {p.x + r.x1 - 2, c.y}, strip({p.x + r.x1 - 2, p.y + r.y1}, {2, hgt}), c, animate);
    updateMoveBuildingUIArrow("right", {p.x + r.x2 + 1, c.y}, strip({p.x + r.x2, p.y + r.y1}, {2, hgt}), c, animate);
    updateMoveBuildingUIArrow("bottom", {c.x, p.y + r.y2 + 1}, strip({p.x + r.x1, p.y + r.y2}, {w, 2}), c, animate);
}

void BaseBuilding::updateMoveBuildingUIArrow(const std::string& side, Vec2 cell, bool isFree, Vec2 centre, bool animate) {
    auto it = moveUI.arrows.find(side);
    if (it == moveUI.arrows.end() || !it->second) return;
    const host::SpritePtr& arrow = it->second;
    auto& h = hostServices();
    const Vec2 t = h.grid->cellToPos(cell);
    arrow->setPicture(util::format(isFree ? "ground_arrow_%s_green.png" : "ground_arrow_%s_red.png", {side}));
    arrow->setPosFromCenter(t);
    if (!animate) return;
    const Vec2 o = h.grid->cellToPos(centre);
    arrow->setPosFromCenter(o);
    auto& fx = *h.effects;
    host::GameSpritePtr gs = fx.GameSprite_createFromExternallyManagedSprite(arrow);
    if (!gs) {
        arrow->setPosFromCenter(t);
        return;
    }
    const Vec2 out = t + (t - o) * 0.1;
    gs->addAffectorFromWrapper(fx.createPositionAffector(0, 0.1, o + (t - o) * 0.7, out));
    gs->addAffectorFromWrapper(fx.createPositionAffector(0.1, 0.2, out, t));
    gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
    moveUIGameSprites.insert(gs);
    std::weak_ptr<BaseBuilding> weak = self();
    game_sprites::setHandler(gs, [weak](const host::GameSpritePtr& done) {
        if (auto b = weak.lock()) b->moveUIGameSprites.erase(done);
    });
}

void BaseBuilding::destroyMoveBuildingUI() {
    auto& fx = *hostServices().effects;
    for (const auto& gs : moveUIGameSprites) {
        game_sprites::removeHandler(gs);
        fx.GameSprite_remove(gs);
    }
    moveUIGameSprites.clear();
    for (auto& [key, tile] : moveUI.rects) destroySprite(tile);
    for (auto& [side, arrow] : moveUI.arrows) destroySprite(arrow);
    moveUI.rects.clear();
    moveUI.arrows.clear();
}
