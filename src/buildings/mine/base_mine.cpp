/*
 * Shows how full a mine is and moves its contents into the base. A timed refresh reads the amount
 * from the host's record, redraws the fill pictures and reports the mine when it becomes ready.
 * Selecting a ready mine starts a take, which plays the rising effect, has the record collect, and
 * then refreshes the mine and the storages. Subclasses can change how the fill is drawn by
 * combining beginRefresh(), addStep() and reportReady() in that order.
 */
#include "buildings/mine/base_mine.h"

#include <algorithm>

#include "buildings/storage/base_storage.h"
#include "core/Game.h"
#include "core/log.h"
#include "core/util.h"
#include "host/Effects.h"
#include "host/GameState.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/RecordStock.h"
#include "host/RecordUpgrade.h"
#include "host/Sprites.h"
#include "uikit/Notification.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

host::Host& hostServices() { return game().host; }

// The icon that rises over a mine of a resource; antimatter has none.
const char* iconOf(int resourceType) {
    switch (resourceType) {
    case resources::rtTitan: return "hud_icon_titan.png";
    case resources::rtEnergy: return "hud_icon_energy.png";
    default: return nullptr;
    }
}

// The rise of the collect effect, from its start: fast, a hover, then up again while fading out.
constexpr Vec2 kRiseStart{30, 100}; // above the footprint centre, to the left
// Subtracted from the position, because y gets smaller upwards. The sprite climbs 50 until time
// 0.2, 5 more until 0.5 and 40 more until 0.7, 95 in total.
constexpr Vec2 kRiseSteps[] = {{0, 50}, {0, 5}, {0, 40}};
constexpr double kRiseTimes[] = {0, 0.2, 0.5, 0.7};

void rise(const host::GameSpritePtr& gs, const Vec2 (&points)[4]) {
    auto& fx = *hostServices().effects;
    // Each stretch starts at the point and time where the one before it ended, so the movement has
    // no jumps.
    for (int i = 0; i < 3; ++i)
        gs->addAffectorFromWrapper(fx.createPositionAffector(kRiseTimes[i], kRiseTimes[i + 1], points[i], points[i + 1]));
    gs->addAffectorFromWrapper(fx.createAlphaAffector(kRiseTimes[2], kRiseTimes[3], 1, 0));
}

// A moving sprite that takes the sprite over; the sprite goes when the host makes none.
host::GameSpritePtr moving(host::SpritePtr sprite) {
    auto& h = hostServices();
    host::GameSpritePtr gs = h.effects->GameSprite_createFromSprite(sprite);
    if (!gs) h.sprites->tools_destroySprite(sprite);
    return gs;
}

bool isReady(double collected, double capacity) {
    // Without the test for a positive capacity, a mine with no record would count as ready, since
    // 0 >= 0. With a capacity of 5000 a mine is ready from 500 on.
    return capacity > 0 && collected >= capacity * BaseMine::mProcentForTakeResources;
}

std::string describe(BaseObject& o) {
    const auto uid = o.getUID();
    return o.getType() + (uid ? " " + std::to_string(*uid) : "");
}

} // namespace

BaseMineHooks& mineHooks() { return game().state<BaseMineHooks>(); }

BaseMineHooks& BaseMine::hooks() { return mineHooks(); }

void BaseMine::removeContainers() { containers.clear(); }

bool BaseMine::update(double dt) {
    BaseBuilding::update(dt);
    if (isKaput()) return true;
    refreshTimer += dt;
    // With steps of 0.4 the timer passes 1 at the third update, at 1.2, and starts again from 0;
    // the surplus is dropped. A destroyed mine returns before this and is no longer refreshed by
    // time.
    if (refreshTimer > timeToRefresh) {
        onRefreshResources();
        refreshTimer = 0;
    }
    return true;
}

// Without a record these three answer -1, 0 and 0, so callers can ask at any time.
int BaseMine::getResType() { return _api ? _api->stock().getResourceType() : -1; }
double BaseMine::amountCollectedResources() { return _api ? _api->stock().getCollected() : 0; }
double BaseMine::getCapacity() { return _api ? _api->stock().getCapacity() : 0; }

void BaseMine::takeResourcesFX(double amount) {
    const char* icon = iconOf(getResType());
    if (!icon) return;
    auto& h = hostServices();
    const int layer = getZ() + 1;
    host::SpritePtr iconSprite = h.sprites->tools_createSprite(icon, layer);
    if (!iconSprite) return;
    Vec2 path[4];
    path[0] = h.grid->cellToPos(getCenterPosition()) - kRiseStart;
    for (int i = 0; i < 3; ++i) path[i + 1] = path[i] - kRiseSteps[i];
    iconSprite->setPosFromCenter(path[0]);
    // Read before moving() hands the sprite over; the text further down needs the width to find
    // its place.
    const double iconWidth = iconSprite->getSize().x;
    host::GameSpritePtr iconRise = moving(iconSprite);
    if (!iconRise) return;
    rise(iconRise, path);

    host::SpritePtr text = h.sprites->tools_createTextSprite("+" + util::numberToString(amount), 300, layer, {0, 0}, 0,
                                                             UITools::DefaultFont, 50, -1, 1, 0, true);
    if (!text) return;
    // the amount stands beside the icon
    const Vec2 shift((iconWidth + text->getSize().x) / 2, 0);
    // Both sprites are placed by their centres, so half of each width sets them edge to edge: an
    // icon 40 wide and a text 100 wide give a shift of 70.
    for (auto& p : path) p = p + shift;
    text->setPosFromCenter(path[0]);
    if (host::GameSpritePtr textRise = moving(text)) rise(textRise, path);
}

void BaseMine::takeResources() {
    auto& h = hostServices();
    if (h.doruVizu->getMode() != DoruVizu::modeOwn || isProxy()) return;
    // all read before anything moves
    const double collected = amountCollectedResources();
    const int type = getResType();
    const double stock = h.player->getResource(type);
    const double capacity = h.player->getResourceCapacity(type);
    // With 500 collected and room for 200 the amount is 200. It is zero or less when the base is
    // full or the mine empty, and then nothing is collected.
    const double amount = std::min(collected, capacity - stock);
    // Holds a share of the mine for the whole take, so it stays alive while the storages refresh
    // and the hook runs.
    auto me = selfMine();
    if (amount > 0) {
        print("BaseMine:takeResources()");
        takeResourcesFX(amount);
        // A positive amount means something was collected, which is possible only with a record,
        // so _api is set here.
        _api->stock().collectResources();
        onRefreshResources();
        for (const auto& storage : BaseStorage::storages()) {
            print("storage:onRefreshResources() " + describe(*storage));
            storage->onRefreshResources();
        }
        hooks().onMineTakeResourcesCallback(me);
        // After a partial take the mine may still be ready. Clearing the flag lets the next
        // refresh report it again.
        isSendFullCallback = false;
    }
    // the base was full before this take: nothing could move
    if (capacity <= stock) Notification::add(Notification::Enum::nAllStoragesAreFull);
}

void BaseMine::setSelected(bool selected) {
    BaseBuilding::setSelected(selected);
    if (selected && !isProxy() && isReady(amountCollectedResources(), getCapacity())) takeResources();
}

void BaseMine::onLevelChanged(int) { onRefreshResources(); }

void BaseMine::destroyAllSprites() {
    removeContainers();
    BaseBuilding::destroyAllSprites();
}

std::optional<BaseMine::Fill> BaseMine::beginRefresh() {
    // These checks come before the old fill is removed, so a refresh that is turned away leaves
    // the pictures as they are.
    if (isProxy() || mLevel <= 0) return std::nullopt;
    if (!config || !config->containers) return std::nullopt;
    removeContainers();
    const double collected = amountCollectedResources();
    const double capacity = getCapacity();
    Fill f;
    // a level past the table shows no fill, yet reports as any other
    f.row = fill::stepsAt(config.get(), getLevelResourceIndex());
    // Without a row, shown stays 0. The drawing code relies on this, as it dereferences the row
    // only when shown is at least 1.
    if (f.row) f.shown = fill::stepsShown(f.row->size(), collected, capacity, true);
    f.ready = isReady(collected, capacity);
    return f;
}

void BaseMine::addStep(const std::vector<FillStep>& row, std::size_t step) {
    // the fill lies over the building sprite; without one there is nothing to fill
    if (!mSprite || step >= row.size()) return;
    const FillStep& s = row[step];
    if (const std::string* picture = fill::pictureOf(*config, s))
        containers.add(*picture, mSprite->getLayer() + s.layerOffset, mSprite->getCenter() + s.offset, step);
}

void BaseMine::onRefreshResources() {
    auto f = beginRefresh();
    if (!f) return;
    // cumulative: each step adds its picture to those before it
    for (int i = 0; i < f->shown; ++i) addStep(*f->row, static_cast<std::size_t>(i));
    reportReady(f->ready);
}

// Reports the change to ready, not the state: the sequence not ready, ready, ready, not ready,
// ready calls the hook twice.
void BaseMine::reportReady(bool ready) {
    if (!ready) {
        isSendFullCallback = false;
        return;
    }
    if (isSendFullCallback) return;
    // Set before the hook runs, so a listener that refreshes this mine does not trigger a second
    // report.
    isSendFullCallback = true;
    hooks().onMineFullResourcesCallback(selfMine());
}

void BaseMine::updateSpritePosition() {
    BaseBuilding::updateSpritePosition();
    // Must follow the base call, because the pictures take their place from the building sprite
    // after it has moved.
    containers.follow(mSprite, fill::stepsAt(config.get(), getLevelResourceIndex()));
}

void BaseMine::setVisible(bool flag) {
    BaseBuilding::setVisible(flag);
    containers.setVisible(flag);
}

void BaseMine::setLevel(int level) {
    // Compared before the base call takes over the new level. The pictures belong to the old
    // level's row and would not match the new one.
    if (level != mLevel) removeContainers();
    BaseBuilding::setLevel(level);
}

std::vector<std::string> BaseMine::getHudButtonsInIdleState() {
    if (isProxy()) return {};
    if (_api->upgrade().isUpgrading()) return {"cancel", "finish_now"};
    return {"info", "upgrade", "boost", "collect"};
}

} // namespace starbase
