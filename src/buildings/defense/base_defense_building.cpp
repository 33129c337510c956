/*
 * Ties a tower to the host logic that fights and draws for it, and keeps its atlas dependencies in
 * matched pairs of add and remove. postConstruct settles the table, takes the common atlases,
 * picks the art mode, loads the effects and then creates and configures the logic, to which later
 * calls are forwarded if it exists. One level list is held at a time, and heldArtIsBattle_
 * remembers its mode, so the switch to battle releases the right list before it takes the next.
 * destroy gives back the effects and any common atlases still held.
 */
#include "buildings/defense/base_defense_building.h"

#include <algorithm>
#include <random>

#include "buildings/base_building_parts.h"
#include "core/Game.h"
#include "core/atlas_manager.h"
#include "core/log.h"
#include "core/params.h"
#include "core/script_resource_loader.h"
#include "core/util.h"
#include "host/Battle.h"
#include "host/Effects.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Sprites.h"
#include "host/TowerTable.h"

namespace starbase {

using namespace BuildStates;
using namespace base_building::parts;

namespace base_defense_building {

LevelList<AtlasList> levelLists(const ArtRange& art, int levels) {
    LevelList<AtlasList> out;
    // With lastInFolder 3 and levels 5, levels 1 to 3 get the folder and levels 4 and 5 the
    // zipFolder. Zero levels give an empty table.
    for (int level = 1; level <= levels; ++level)
        out[level] = {{util::format("%s%d", {art.prefix, level}), level <= art.lastInFolder ? art.folder : art.zipFolder}};
    return out;
}

// The atlas lists and effectsOffset stay unset here; a kind fills them in on the returned table
// before it is cached as const.
DefenseConfig towerConfig(const std::string& attackSound, const std::string& selectSound, const TowerArt& art) {
    DefenseConfig c;
    c.offset = art.offset;
    c.animationFps = art.fps;
    c.numAnimFrames = art.frames;
    c.shadowAlpha = art.shadowAlpha;
    c.battleSpriteNameFormat = art.battle;
    c.battleShadowSpriteNameFormat = art.battleShadow;
    c.nonBattleSpriteNameFormat = art.peace;
    c.nonBattleShadowSpriteNameFormat = art.peaceShadow;
    c.building.size = 4;
    c.building.sfxs = {{"attack", attackSound},
                       {"select", selectSound},
                       {"destroy", "building_destroy"},
                       {"start_upgrade", "building_start_upgrade"}};
    return c;
}

// The name alone is the key: a later call with another builder still gets the first table, so two
// kinds must not share a name. Without a builder this is a plain lookup, and a miss stores
// nothing.
DefenseConfigPtr classConfig(const std::string& typeName, const std::function<DefenseConfig()>& build) {
    auto& configs = game().state<State>().configs;
    if (auto it = configs.find(typeName); it != configs.end()) return it->second;
    if (!build) return nullptr;
    auto made = std::make_shared<const DefenseConfig>(build());
    configs[typeName] = made;
    return made;
}

namespace {

// A missing table and a missing level are both reported and give an empty list. A level that is
// present with an empty list isn't reported and still gets the common atlases.
AtlasList modeAtlases(const DefenseConfigPtr& config, int level, bool battle) {
    const AtlasList* list = nullptr;
    if (config) {
        const auto& lists = battle ? config->levelAtlases : config->levelAtlasesNonBattle;
        if (auto it = lists.find(level); it != lists.end()) list = &it->second;
    }
    if (!list) {
        util::debug_error(util::format(battle ? "BaseDefenseBuilding: no battle atlases for level %d exists!"
                                              : "BaseDefenseBuilding: no normal atlases for level %d exists!",
                                       {level}));
        return {};
    }
    return packAtlases(*list, config->atlases);
}

} // namespace

AtlasList packAtlases(const AtlasList& level, const AtlasList& common) {
    AtlasList out;
    atlas_manager::copyAtlases(out, level);
    atlas_manager::copyAtlases(out, common);
    return out;
}

AtlasList getNormalModeAtlases(const DefenseConfigPtr& config, int level) { return modeAtlases(config, level, false); }
AtlasList getBattleModeAtlases(const DefenseConfigPtr& config, int level) { return modeAtlases(config, level, true); }

ObjectClass configuredRow(ObjectClass row, const std::string& typeName, std::function<DefenseConfig()> build) {
    // The getters ask for the table when they are called, so making the row builds nothing. Name
    // and builder are captured by value because the row outlives this call.
    auto configs = [typeName, build = std::move(build)] { return classConfig(typeName, build); };
    row.isBuilding = true;
    row.getSrcConfigs = [configs]() -> std::shared_ptr<const BuildingConfig> {
        auto c = configs();
        // The pointer aims at the building part but shares ownership of the whole DefenseConfig,
        // so the part can't outlive its table.
        return c ? std::shared_ptr<const BuildingConfig>(c, &c->building) : nullptr;
    };
    row.getSrcSize = [configs](const std::string&) {
        auto c = configs();
        // Without a table the footprint falls back to one cell.
        return c ? c->building.size : 1;
    };
    row.getNormalModeAtlases = [configs](int level) -> std::optional<AtlasList> {
        return getNormalModeAtlases(configs(), level);
    };
    row.getBattleModeAtlases = [configs](int level) -> std::optional<AtlasList> {
        return getBattleModeAtlases(configs(), level);
    };
    row.getSFXs = [configs]() -> std::optional<SoundTable> {
        auto c = configs();
        if (!c) return std::nullopt;
        return c->building.sfxs;
    };
    return row;
}

Effect oneShot(anims::AnimationCfg& cfg, int layer, int storage) {
    auto [gs, sprite] = anims::createSpriteAndGameSpriteByAnimId(cfg, storage, layer);
    if (gs) return {gs, sprite};
    // nothing would ever end a sprite without its game sprite
    if (sprite) hostServices().sprites->tools_destroySprite(sprite);
    return {};
}

PictureEffect oneShotPicture(const std::string& picture, int layer, bool additive) {
    host::SpritePtr sprite = createSprite(picture, layer);
    if (!sprite) return {};
    if (additive) sprite->setFlag(anims::flags::SPRITE_FLAG_BLEND_MODE_ADD, true);
    if (auto gs = hostServices().effects->GameSprite_createFromSprite(sprite)) return {gs, sprite};
    // As in oneShot, a sprite that got no game sprite has nothing to end it and is removed here.
    destroySprite(sprite);
    return {};
}

std::shared_ptr<anims::AnimationCfg> animation(std::vector<std::string> masks, int frames, double fps, bool additive,
                                               int startFrame, Vec2 offset, double scale) {
    auto cfg = base_building::animation(masks.size() == 1 ? masks.front() : std::string(), frames, fps, offset,
                                        additive, startFrame, scale);
    // The shared helper takes a single mask. For any other number that field is cleared and the
    // list moved in, so two masks leave frameStorageMask unset and frameStorageMasks with two
    // entries.
    if (masks.size() != 1) {
        cfg->frameStorageMask.reset();
        cfg->frameStorageMasks = std::move(masks);
    }
    return cfg;
}

// A count below 1 is raised to 1, since the distribution needs its upper bound to be no less than
// its lower. The result starts at 1, so subtract one before indexing a vector.
int randomIndex(int n) { return std::uniform_int_distribution<int>(1, std::max(1, n))(game().random()); }

} // namespace base_defense_building

// --- construction ------------------------------------------------------------------------------------

BaseDefenseBuilding::BaseDefenseBuilding(host::ContainerPtr container, DefenseConfigPtr table)
    : BaseBuilding(std::move(container)), given_(std::move(table)) {}

// This work can't sit in the constructor: the table, the effects and the logic come from virtual
// methods of the kind, which a base constructor can't reach.
void BaseDefenseBuilding::postConstruct() {
    // Set before the base runs, because getSrcConfigs falls back to the kind's own table while
    // towerConfig is empty and would pass over a given one.
    towerConfig = given_ ? given_ : getTowerConfigs();
    BaseBuilding::postConstruct();
    if (towerConfig) {
        atlas_manager::addDepends(towerConfig->atlases);
        commonAtlasesHeld_ = true;
    }
    // The mode must be known before configureAnimation below, as it decides whether the peace or
    // the battle name formats are handed over.
    setInBattleStatus(script_resource_loader::isInBattle());
    loadEffects();
    updateLogic = createUpdateLogic();
    // A tower without logic or table is left standing unconfigured, which is why the methods below
    // test updateLogic before they use it.
    if (!updateLogic || !towerConfig) return;
    updateLogic->configureAttackSound(sfx("attack").value_or(""), attackSoundFlag());
    const DefenseConfig& c = *towerConfig;
    updateLogic->configureAnimation(getSpriteNameFormat(), getShadowSpriteNameFormat(), c.offset, c.animationFps,
                                    c.numAnimFrames, c.shadowAlpha);
    configureLogic();
}

std::shared_ptr<const BuildingConfig> BaseDefenseBuilding::getSrcConfigs() {
    DefenseConfigPtr c = towerConfig ? towerConfig : getTowerConfigs();
    return c ? std::shared_ptr<const BuildingConfig>(c, &c->building) : nullptr;
}

Vec2 BaseDefenseBuilding::centrePx() { return hostServices().grid->cellToPos(getCenterPosition()); }

// --- record and level --------------------------------------------------------------------------------

void BaseDefenseBuilding::setupWithAPI() {
    // The logic learns the record's id first, so it is in place for whatever the base sets off
    // with the record.
    if (updateLogic && _api) updateLogic->setGameAPIUID(_api->getUID());
    BaseBuilding::setupWithAPI();
}

void BaseDefenseBuilding::onLevelChanged(int level) {
    // Level 0 or less reads the figures of level 1.
    const int L = std::max(1, level);
    auto& h = hostServices();
    host::TowerTable& table = *h.tower;
    const int bt = getBuildingType();
    const double dps = table.getInfo_DPS(bt, L);
    const double range = params::convertRange(table.getInfo_maxDist(bt, L));
    const double dead = params::convertRange(table.getInfo_minDist(bt, L));
    const double cycle = table.getInfo_shotSpeed(bt, L);
    const int targetType = table.getInfo_targetType(bt, L);
    const double factor = h.battle->getCorpBonus_buildingsDamageCoef();
    std::optional<double> splash;
    // Only this type reads a splash size. For the others the logic's splash range is left
    // untouched and the log line shows 0.
    if (bt == Building::btMultiRocket) splash = params::convertRange(table.getInfo_splashSize(bt, L));
    if (updateLogic) {
        if (splash) updateLogic->setSplashRange(*splash);
        updateLogic->setAttackRange(range);
        updateLogic->setDeadZone(dead);
        // The corporation bonus is a multiplier: a table value of 40 with a coefficient of 1.25
        // reaches the logic as 50.
        updateLogic->setDPS(dps * factor);
        updateLogic->setAttackCycleTime(cycle);
        updateLogic->setTargetType(targetType);
    }
    // Kept outside the logic check so that getRange also answers without a logic, and set before
    // the range sprite is updated so that the update can see the new figures.
    attackRange = range;
    deadZone = dead;
    updateRangeSprite();
    print(util::format("BaseDefenseBuilding:onLevelChanged(): %s level %d, range %s, dead zone %s, splash %s, "
                       "dps %s, cycle %s, target type %d",
                       {getType(), L, range, dead, splash.value_or(0), dps * factor, cycle, targetType}));
}

double BaseDefenseBuilding::getRange() {
    print(util::format("BaseDefenseBuilding:getRange(): %s %s", {getType(), attackRange}));
    return attackRange;
}

Vec2 BaseDefenseBuilding::getEffectsOffset() {
    // A kind without its own offset gets zero, which puts effects at the centre.
    return towerConfig && towerConfig->effectsOffset ? *towerConfig->effectsOffset : Vec2();
}

// --- peace art and battle art ------------------------------------------------------------------------

void BaseDefenseBuilding::setInBattleStatus(bool flag) { inBattle = flag; }

std::string BaseDefenseBuilding::getSpriteNameFormat() const {
    if (!towerConfig) return "";
    return inBattle ? towerConfig->battleSpriteNameFormat : towerConfig->nonBattleSpriteNameFormat;
}

std::string BaseDefenseBuilding::getShadowSpriteNameFormat() const {
    if (!towerConfig) return "";
    return inBattle ? towerConfig->battleShadowSpriteNameFormat : towerConfig->nonBattleShadowSpriteNameFormat;
}

void BaseDefenseBuilding::onSwitchToBattleSetSpriteName() {
    if (updateLogic && towerConfig)
        updateLogic->setSpriteNames(towerConfig->battleSpriteNameFormat, towerConfig->battleShadowSpriteNameFormat);
}

// The pointer leads into towerConfig and is good only while that table is held. It is null for a
// missing table or level.
const AtlasList* BaseDefenseBuilding::levelList(bool battle, int levelIndex) const {
    if (!towerConfig) return nullptr;
    const auto& lists = battle ? towerConfig->levelAtlases : towerConfig->levelAtlasesNonBattle;
    auto it = lists.find(levelIndex);
    return it == lists.end() ? nullptr : &it->second;
}

// While a list is held, another load is ignored, even for a different level or mode, so unload
// first to change art. The mode is recorded only if a list was found; a level without art leaves
// nothing to release.
void BaseDefenseBuilding::loadLevelList(bool battle, int levelIndex) {
    // one level list at a time
    if (heldArtIsBattle_.has_value()) return;
    if (const AtlasList* list = levelList(battle, levelIndex)) {
        atlas_manager::addDepends(*list);
        heldArtIsBattle_ = battle;
        return;
    }
    print(util::format("BaseDefenseBuilding:%s(): %s has no atlases for level %d",
                       {battle ? "loadBattleAtlases" : "loadPeaceAtlases", getType(), levelIndex}));
}

void BaseDefenseBuilding::unloadLevelList(bool battle, int levelIndex) {
    // An empty optional differs from both true and false, so this also returns when nothing is
    // held. Only the mode is remembered, not the level: the caller must pass the level it loaded,
    // or another level's atlases would be released.
    if (heldArtIsBattle_ != battle) return;
    if (const AtlasList* list = levelList(battle, levelIndex)) atlas_manager::removeDepends(*list);
    heldArtIsBattle_.reset();
}

void BaseDefenseBuilding::loadBattleAtlases(int levelIndex) { loadLevelList(true, levelIndex); }
void BaseDefenseBuilding::loadPeaceAtlases(int levelIndex) { loadLevelList(false, levelIndex); }
void BaseDefenseBuilding::unloadBattleAtlases(int levelIndex) { unloadLevelList(true, levelIndex); }
void BaseDefenseBuilding::unloadPeaceAtlases(int levelIndex) { unloadLevelList(false, levelIndex); }

void BaseDefenseBuilding::loadAtlases(int levelIndex) {
    if (inBattle) loadBattleAtlases(levelIndex);
    else loadPeaceAtlases(levelIndex);
}

void BaseDefenseBuilding::unloadAtlases(int levelIndex) {
    // the list of the art that is held, which is the current art outside a switch
    if (heldArtIsBattle_ == true) unloadBattleAtlases(levelIndex);
    else if (heldArtIsBattle_ == false) unloadPeaceAtlases(levelIndex);
}

void BaseDefenseBuilding::unloadAllAtlases(int levelIndex) {
    unloadAtlases(levelIndex);
    if (commonAtlasesHeld_ && towerConfig) atlas_manager::removeDepends(towerConfig->atlases);
    // Clearing the flag keeps destroy from releasing the common atlases a second time.
    commonAtlasesHeld_ = false;
}

void BaseDefenseBuilding::switchToBattleAtlases() {
    // Only art that is loaded is swapped; a tower without it takes the battle art with its first level.
    const std::optional<int> loaded = lastLoadedVisualUpgradeLevel;
    if (loaded) {
        // The sprites go before the atlases they are drawn from.
        destroySprites(*loaded);
        // The list it holds goes, so a tower that shows battle art already does not take it twice.
        unloadAtlases(*loaded);
    }
    setInBattleStatus(true);
    // The battle names must reach the logic before createSprites below, which would otherwise work
    // from the formats set earlier.
    onSwitchToBattleSetSpriteName();
    if (!loaded) return;
    loadBattleAtlases(*loaded);
    createSprites(*loaded);
}

void BaseDefenseBuilding::createSprites(int) {
    if (updateLogic) updateLogic->createSprites();
}

void BaseDefenseBuilding::destroySprites(int) {
    if (updateLogic) updateLogic->destroySprites();
}

void BaseDefenseBuilding::updateSpritePosition() {
    if (updateLogic) updateLogic->updateSpritePosition();
    // the ground plate stays under the tower wherever the tower's sprites go
    updatePlatePosition();
}

// --- visibility, demolition, input, battle end -------------------------------------------------------

void BaseDefenseBuilding::setVisible(bool flag) {
    BaseBuilding::setVisible(flag);
    setTowerVisible(flag);
}

// Reaches the logic's sprites only, while setVisible runs the base's part as well.
void BaseDefenseBuilding::setTowerVisible(bool flag) {
    if (updateLogic) updateLogic->setVisible(flag);
}

void BaseDefenseBuilding::onDemolished() {
    if (updateLogic) updateLogic->setDestroyed();
}

bool BaseDefenseBuilding::getInside(Vec2 point) {
    // A destroyed tower can't be picked by a point, even though its logic may still exist. A tower
    // without logic can't be picked either.
    if (mState == bsDestroyed) return false;
    return updateLogic && updateLogic->isPointInside(point);
}

void BaseDefenseBuilding::pause() {
    if (updateLogic) updateLogic->pause();
    print("BaseDefenseBuilding:pause(): " + getType());
}

void BaseDefenseBuilding::destroy() {
    // Tested ahead of the base's destroy, which may end the alive state, so that a repeated call
    // releases nothing twice.
    if (!isAlive()) return;
    BaseBuilding::destroy();
    // after the tower's own sprites, which may show the effect frames it releases
    unloadEffects();
    // a tower that never loaded the art of a level still holds its common atlases
    if (commonAtlasesHeld_ && towerConfig) atlas_manager::removeDepends(towerConfig->atlases);
    commonAtlasesHeld_ = false;
}

} // namespace starbase
