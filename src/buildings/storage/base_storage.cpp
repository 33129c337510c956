/*
 * Keeps a registry of storages by serial number and draws each one's stock as pictures over the
 * building. A redraw starts in beginRefresh, which clears the old pictures and counts the full
 * steps; onRefreshResources, which subclasses may override, then adds the new ones. The amounts
 * are read from the record at each redraw, and no fill is counted until setupWithAPI has chosen
 * the resource type.
 */
#include "buildings/storage/base_storage.h"

#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/GameStateTypes.h"
#include "host/ObjectRecord.h"
#include "host/RecordStock.h"
#include "host/Sprites.h"

namespace starbase {

namespace {

base_storage::State& state() { return game().state<base_storage::State>(); }

} // namespace

std::vector<std::shared_ptr<BaseStorage>> BaseStorage::storages() {
    std::vector<std::shared_ptr<BaseStorage>> out;
    auto& all = state().storages;
    // Entries are weak, so expired ones are dropped during the walk; erase returns the next valid
    // iterator. The shared pointers handed out keep the storages alive while the caller uses the
    // list.
    for (auto it = all.begin(); it != all.end();) {
        if (auto s = it->second.lock()) {
            out.push_back(std::move(s));
            ++it;
        } else {
            it = all.erase(it);
        }
    }
    return out;
}

void BaseStorage::postConstruct() {
    BaseBuilding::postConstruct();
    state().storages[getSerial()] = selfStorage();
}

void BaseStorage::destroy() {
    // With no registry state there is nothing to leave, and the base clean-up still runs.
    if (auto* s = game().findState<base_storage::State>()) s->storages.erase(getSerial());
    BaseBuilding::destroy();
}

void BaseStorage::removeContainers() { containers.clear(); }

// Without a record canStoreResource answers false for each type, so this too ends in the logged
// titan fallback.
int BaseStorage::checkResourceType() {
    for (int type : {resources::rtEnergy, resources::rtTitan, resources::rtAntimatter})
        if (canStoreResource(type)) return type;
    print("ERROR: BaseStorage:getResourceType() not found resurce type!   (retunred rtTitan)");
    return resources::rtTitan;
}

bool BaseStorage::canStoreResource(int type) { return _api && _api->stock().canStoreResource(type); }
double BaseStorage::getResource(int type) { return _api ? _api->stock().getResource(type) : 0; }
double BaseStorage::getFreeSpace(int type) { return _api ? _api->stock().getFreeSpace(type) : 0; }
double BaseStorage::getCapacity() { return _api ? _api->stock().getCapacity() : 0; }

// The stock changes first, since the redraw reads it back from the record.
void BaseStorage::addResource(int type, double amount) {
    if (!_api) return;
    _api->stock().addResource(type, amount);
    onRefreshResources();
}

// The amount is ignored: this just redraws the stock as it now stands.
void BaseStorage::takeResources(double) { onRefreshResources(); }

void BaseStorage::onLevelChanged(int) { onRefreshResources(); }

void BaseStorage::destroyAllSprites() {
    removeContainers();
    BaseBuilding::destroyAllSprites();
}

void BaseStorage::setLevel(int level) {
    // Compared before the base call, while mLevel still holds the old level; pictures of that
    // level must not stay over the new one.
    if (level != mLevel) removeContainers();
    BaseBuilding::setLevel(level);
}

// An empty optional means nothing was touched; a Fill with a null row means the old pictures are
// gone and the table has none to draw.
std::optional<BaseStorage::Fill> BaseStorage::beginRefresh() {
    if (isProxy() || mLevel <= 0) return std::nullopt;
    removeContainers();
    Fill f;
    if (!resourceType) return f;
    // a level past the table shows no fill
    f.row = fill::stepsAt(config.get(), getLevelResourceIndex());
    if (f.row) f.shown = fullSteps(f.row->size());
    return f;
}

// With n = 4 and a stock of 70 out of 100, two steps are full and the third is not counted.
int BaseStorage::fullSteps(std::size_t n) {
    return resourceType ? fill::stepsShown(n, getResource(*resourceType), getCapacity(), false) : 0;
}

void BaseStorage::addStep(const FillStep& step, std::size_t place) {
    if (!mSprite) return;
    if (const std::string* picture = fill::pictureOf(*config, step))
        containers.add(*picture, getZ() + step.layerOffset, mSprite->getCenter() + step.offset, place);
}

void BaseStorage::onRefreshResources() {
    auto f = beginRefresh();
    if (!f || !f->row) return;
    // cumulative, like a mine, but a step shows only once it is full
    for (int i = 0; i < f->shown; ++i) addStep((*f->row)[static_cast<std::size_t>(i)], static_cast<std::size_t>(i));
}

void BaseStorage::updateSpritePosition() {
    BaseBuilding::updateSpritePosition();
    containers.follow(mSprite, fill::stepsAt(config.get(), getLevelResourceIndex()));
}

void BaseStorage::setVisible(bool flag) {
    BaseBuilding::setVisible(flag);
    containers.setVisible(flag);
}

void BaseStorage::setupWithAPI() {
    BaseBuilding::setupWithAPI();
    if (!_api) return;
    // the level's refreshes above ran without a type; the next one shows the stock
    resourceType = checkResourceType();
    print(util::format("BaseStorage:setupWithAPI() %d", {*resourceType}));
}

void BaseStorage::setVisualWithUpgradeLevel() {
    BaseBuilding::setVisualWithUpgradeLevel();
    // Redrawn after the base call, because addStep places pictures by the centre of the current
    // mSprite.
    onRefreshResources();
}

} // namespace starbase
