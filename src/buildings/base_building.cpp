// BaseBuilding: construction and configuration, the record, the state machine, selection and removal.
// The art and the effects are in base_building_visuals.cpp, moving and placing in
// base_building_placement.cpp, the module's tables in base_building_tables.cpp.

#include "buildings/base_building.h"

#include <algorithm>

#include "buildings/base_building_parts.h"
#include "core/BaseObjectHooks.h"
#include "core/log.h"
#include "core/timed.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/GameState.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/PlistElem.h"
#include "host/RecordUpgrade.h"
#include "host/Sound.h"
#include "units/base.h"
#include "units/dron.h"

namespace starbase {

DoruVizu::Mode base_building::parts::mode() { return game().host.doruVizu->getMode(); }

using namespace BuildStates;
using namespace base_building::parts;

// --- construction and configuration --------------------------------------------------------------------

BaseBuilding::BaseBuilding(host::ContainerPtr container) : BaseObject(std::move(container)) {}

// Runs apart from the constructor because getSrcConfigs and init are virtual, and a call from a
// constructor would not reach the derived class. Without a configuration the offset and size keep
// their defaults. init comes last, so overrides find both already set.
void BaseBuilding::postConstruct() {
    BaseObject::postConstruct();
    config = getSrcConfigs();
    if (config) {
        mOff = config->offset;
        setSize(config->size);
    }
    // The explosion and fire frames stay loaded while any building lives, so a destruction never waits.
    mTables = base_building::getTables();
    mTables->holdSets();
    mHoldsSets = true;
    init();
}

// Asks the class row of the object's type. A missing row, a row without a configuration function
// and a function that returns null all end in the warning, so callers must accept null.
std::shared_ptr<const BuildingConfig> BaseBuilding::getSrcConfigs() {
    const std::string& type = getType();
    if (const ObjectClass* cls = ObjectManager::getObjectTable(type); cls && cls->getSrcConfigs)
        if (auto c = cls->getSrcConfigs()) return c;
    print("WARNING: BaseBuilding:getSrcConfigs() - no configs for type: " + type);
    return nullptr;
}

int BaseBuilding::getSrcSize() { return config ? config->size : 1; }
// mLevel starts at -1, so -1 and 0 both read the entries of level 1, while 3 reads those of level
// 3.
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

// Gives none for a missing configuration, an unknown role or an entry that is not a string, so
// callers simply play nothing.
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
    // A queued upgrade also enters bsUpgrading, but getWorkTimeLeft here gives 0 until the upgrade
    // runs, so the callback below is not called for it.
    if (_api->upgrade().isUpgrading() || _api->upgrade().hasQueuedUpgrade()) setState(bsUpgrading);
    if (getWorkTimeLeft() > 0) hooks().onBuildingStartedWorkCallback.call(self());
}

// The cell must be set before establishHere, which fills the footprint where the building stands.
void BaseBuilding::initWithPlistElem(const host::PlistElemPtr& elem) {
    setPosition(entryCell(elem));
    setLevel(entryInt(elem, "level"));
    establishHere();
}

void BaseBuilding::savePlace(const host::PlistElemPtr& entry, const std::string& type) {
    if (!entry) return;
    const Vec2 cell = getPosition();
    entry->addString("type", type);
    entry->addInt("x", static_cast<long long>(cell.x));
    entry->addInt("y", static_cast<long long>(cell.y));
}

void BaseBuilding::saveToPlist(const host::PlistElemPtr& entry) {
    savePlace(entry, getType());
    if (entry) entry->addInt("level", mLevel);
}

// While a record is bound its health wins over the local field.
double BaseBuilding::getHealth() { return _api ? _api->getHealth() : health; }
double BaseBuilding::getRadius() { return getSize() / 2.0; }
// The group is known only after setupWithAPI; until then the base class answers.
int BaseBuilding::getBuildingGroup() { return group.value_or(BaseObject::getBuildingGroup()); }

double BaseBuilding::getWorkTimeLeft() {
    return _api && _api->upgrade().isUpgrading() ? _api->upgrade().getUpgradeRemainedTime() : 0;
}
double BaseBuilding::getWorkTimeTotal() {
    return _api && _api->upgrade().isUpgrading() ? _api->upgrade().getUpgradeTime() : 0;
}
std::pair<double, double> BaseBuilding::getWorkTimeLeftAndTotal() { return {getWorkTimeLeft(), getWorkTimeTotal()}; }

// An unchanged level returns early and keeps the effects and previousLevel. Going from -1 to 3 and
// then to 4 leaves previousLevel at 3.
void BaseBuilding::setLevel(int level) {
    if (level == mLevel) return;
    previousLevel = mLevel;
    mLevel = level;
    reloadVfx();
    onLevelChanged(mLevel);
}

// --- state machine --------------------------------------------------------------------------------------

void BaseBuilding::setState(int newState) {
    // The old state is undone first, so passing from one work state to another drops the
    // scaffolding and drone request before making new ones. Setting the same state again runs the
    // whole sequence too.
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
    // mState already holds the new value here, so the hook and the callback below read it through
    // getState. The units hear of a destroyed or removed building last.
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

// Offers the work to the drones in list order and stops at the first that accepts. If none does,
// nothing is remembered here.
void BaseBuilding::requestDronToWork() {
    auto me = self();
    for (const auto& dron : Dron::drons())
        if (dron->requestToWork(me)) return;
}

void BaseBuilding::cancelRequestDronToWork() {
    auto me = self();
    // The building does not record which drone accepted, so the cancel goes to all of them.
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
    // Emptying the list lets destroy call this again after demolish without removing the same
    // effects twice.
    damageFxGameSprites.clear();
}

// --- selection, hit test, HUD ---------------------------------------------------------------------------

void BaseBuilding::setSelected(bool flag) {
    // Selecting also enters move mode and shows the range, so deselecting has to end both before
    // it reports null. A placement preview is selected without a sound.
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

// The material offset leads from the sprite's position to its lower corner, and the edges count as
// inside. Position (25, 40), offset (-15, -20) and size (30, 40) accept x from 10 to 40 and y from
// 20 to 60.
bool BaseBuilding::isInsideSprite(const host::SpritePtr& sprite, Vec2 point) {
    if (!sprite) return false;
    const Vec2 corner = sprite->getPosition() + sprite->getMaterialOffset();
    const Vec2 size = sprite->getSize();
    return point.x >= corner.x && point.x <= corner.x + size.x && point.y >= corner.y && point.y <= corner.y + size.y;
}

// A destroyed building takes no hits even if its sprite still exists; a building without a sprite
// takes none either.
bool BaseBuilding::getInside(Vec2 point) {
    if (mState == bsDestroyed) return false;
    return isInsideSprite(mSprite, point);
}


std::vector<std::string> BaseBuilding::getHudButtonsInIdleState() { return {"info", "upgrade"}; }

std::vector<std::string> BaseBuilding::getHudButtons() {
    // Other states, bsRemoving included, fall through to the idle buttons, which derived classes
    // can replace on their own.
    if (mState == bsUpgrading || mState == bsBuilding) return {"cancel", "finish_now"};
    return getHudButtonsInIdleState();
}

// --- removal --------------------------------------------------------------------------------------------

void BaseBuilding::gameAPIRemoveBuilding() {
    if (!_api) return;
    hostServices().doruVizu->getDoruVizu()->dev_buildingRemove(_api->asBuilding());
}

// Only developer mode clears the reported selection and removes the record as well; in other modes
// just the object goes.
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
    removeBuiltGlow();
    // This calls self(), which needs a living shared pointer, so destroy must run before the last
    // owner lets go and not from a destructor.
    cancelRequestDronToWork();
    destroyMoveBuildingUI();
    // The sprites go before their atlases are unloaded below. That unload uses the level whose art
    // was last loaded, as mLevel may have changed since.
    destroyAllSprites();
    // The release goes to the tables object whose count this building raised, even if
    // rebuildConfigs has since put another in the shared state. The flag keeps a building that
    // never took its share from lowering the count.
    if (mTables && mHoldsSets) mTables->releaseSets();
    mHoldsSets = false;
    mTables.reset();
    // Only the art that was loaded holds atlas references.
    if (lastLoadedVisualUpgradeLevel) unloadAllAtlases(*lastLoadedVisualUpgradeLevel);
    lastLoadedVisualUpgradeLevel.reset();
    // No timer of this building may fire after it is gone.
    timed::removeAllTimedEventsWithObject(getSerial());
    // The base class ends the object last, because the steps above still use its serial, sprites
    // and shared pointer.
    BaseObject::destroy();
}

} // namespace starbase
