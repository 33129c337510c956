#include "buildings/wall.h"

#include <algorithm>
#include <cmath>

#include "buildings/base_building_parts.h"
#include "buildings/civil_config.h"
#include "core/BaseObjectHooks.h"
#include "core/Game.h"
#include "core/atlas_manager.h"
#include "core/log.h"
#include "core/objects.h"
#include "core/util.h"
#include "host/BuildingTable.h"
#include "host/GameState.h"
#include "host/GameTables.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "host/Player.h"
#include "host/World.h"

namespace starbase {

using namespace base_building::parts;

namespace {

constexpr const char* kType = "wall";
constexpr const char* kLeftBreak = "wall_left_break.png";
constexpr const char* kDownBreak = "wall_down_break.png";
constexpr int kSpriteLayer = 1000;

// The neighbour steps, in the order every search tries them.
constexpr Vec2 kSteps[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
constexpr Vec2 kLeft{-2, 0};
constexpr Vec2 kRight{2, 0};
constexpr Vec2 kDown{0, 2};
constexpr Vec2 kUp{0, -2};

Walls::World& cells() { return game().world<Walls::World>(); }

long long floorOf(double v) { return static_cast<long long>(std::floor(v)); }

// The registry's key of a cell; none for a cell no wall can be registered at.
std::optional<long long> keyOf(Vec2 cell) {
    const long long x = floorOf(cell.x), y = floorOf(cell.y), width = cells().maxWidth;
    if (x < 0 || x >= width || y < 0) return std::nullopt;
    return x + y * width;
}

bool developerMode() { return mode() == DoruVizu::modeDeveloper; }

} // namespace

// --- the registry ---------------------------------------------------------------------------------------

namespace Walls {

World::World(Game& game) : maxWidth(static_cast<int>(game.host.grid->getMapSize().x)) {}

namespace {
using Registry = std::unordered_map<long long, std::weak_ptr<Wall>>;

WallPtr find(const Registry& walls, Vec2 cell) {
    const auto key = keyOf(cell);
    if (!key) return nullptr;
    auto it = walls.find(*key);
    return it == walls.end() ? nullptr : it->second.lock();
}

// Puts the wall down as fallen at its cell, or takes it up again; another wall's entry stays.
void setFallen(const WallPtr& wall, Vec2 cell, bool fallen) {
    const auto key = keyOf(cell);
    if (!key) return;
    auto& walls = cells().fallen;
    if (fallen) walls[*key] = wall;
    else if (find(walls, cell) == wall) walls.erase(*key);
}
} // namespace

WallPtr get(Vec2 cell) { return find(cells().walls, cell); }
WallPtr fallenAt(Vec2 cell) { return find(cells().fallen, cell); }

void clear(Vec2 cell) {
    if (const auto key = keyOf(cell)) cells().walls.erase(*key);
}

void set(const WallPtr& wall, Vec2 cell) {
    const auto key = keyOf(cell);
    if (!key || !wall) return;
    if (auto there = get(cell); there && there != wall)
        throw ScriptError(util::format("Walls:set(wall, x, y)): already has wall at %f, %f %s",
                                       {cell.x, cell.y, there->getType()}));
    cells().walls[*key] = wall;
}

void setLastBuyedPos(Vec2 cell) {
    auto& s = game().state<State>();
    if (s.lastBuyedPos) {
        const Vec2 step = cell - *s.lastBuyedPos;
        const double length = step.length();
        s.buildDirection = length == 0 || length > 2 ? std::nullopt : std::optional<Vec2>(step);
    }
    s.lastBuyedPos = cell;
}

std::optional<Vec2> getLastBuyedPos() { return game().state<State>().lastBuyedPos; }
std::optional<Vec2> getDirection() { return game().state<State>().buildDirection; }

} // namespace Walls

// --- configuration --------------------------------------------------------------------------------------

std::string Wall::names(int levelIndex, Shape shape) {
    return util::format("wall_%d_%d.png", {levelIndex, static_cast<int>(shape)});
}

AtlasList Wall::Atlases() { return {civil_config::civil("walls_0")}; }

Wall::Offsets Wall::offsets() { return {}; }

BuildingConfig WallCfg() {
    LevelList<AtlasList> atlases;
    for (int level = 1; level <= Wall::kLevels; ++level) atlases[level] = Wall::Atlases();
    return civil_config::make(2, Wall::offsets().single, "wall_%d_1.png", "walls_select", std::move(atlases));
}

ObjectClass WallClass() {
    ObjectClass row = base_building::classRow<Wall>("wall", WallCfg);
    row.getNormalModeAtlases = [](int) -> std::optional<AtlasList> { return Wall::Atlases(); };
    row.getBattleModeAtlases = row.getNormalModeAtlases;
    return row;
}

void Wall::postConstruct() {
    BaseBuilding::postConstruct();
    // walls have no per-frame update
    if (_container) _container->removeUpdateLogic();
    atlas_manager::addDepends(Atlases());
    atlasHeld = true;
}

// --- states ---------------------------------------------------------------------------------------------

void Wall::onStateChanged(int state) {
    if (state == BuildStates::bsDestroyed) {
        // a ruin holds its cell for no wall: the registry keeps the standing ones
        leaveCells();
        Walls::setFallen(selfWall(), getPosition(), true);
        updateAllConnections(getPosition());
        return;
    }
    // leaving a work state shows the main picture again: the joins choose anew
    updateMyConnections();
}

// --- the registry and the grid ----------------------------------------------------------------------------

bool Wall::registeredAt(Vec2 cell) { return Walls::get(cell).get() == this; }

void Wall::refreshJoinsAround(Vec2 cell) {
    if (Walls::get(cell) || isStateDestroyed()) {
        updateAllConnections(cell);
        return;
    }
    auto me = selfWall();
    Walls::set(me, cell);
    updateAllConnections(cell);
    if (registeredAt(cell)) Walls::clear(cell);
}

void Wall::releaseWeight() {
    // The host frees whatever weighs on the cells it is given: a wall frees only its own weight.
    if (!weightedAt) return;
    const Vec2 at = *weightedAt;
    weightedAt.reset();
    game().host.grid->releaseCellsWithWeight(at, getSize());
}

void Wall::leaveCells() {
    if (registeredAt(getPosition())) Walls::clear(getPosition());
    releaseWeight();
}

void Wall::releaseCells() {
    if (isProxy() || mMoving) return;
    leaveCells();
}

// --- moving -------------------------------------------------------------------------------------------------

void Wall::setPosition(Vec2 requested) {
    auto& h = game().host;
    const Vec2 cell = objects::makePosBigCells(requested);
    const Vec2 old = getPosition();
    if (objects::mapPositionsEqual(cell, old)) return;
    const bool dev = developerMode();
    // in the editor a wall goes only where the ground is free or another wall stands
    if (dev && !h.grid->checkEstablishHere(cell, getSize())) {
        host::ContainerPtr there = h.grid->map_getObjectAt(cell);
        BaseObjectPtr object = there ? there->getScriptObj() : nullptr;
        if (!object || object->getType() != kType) return;
    }
    // the editor's step (a copy left behind, a wall replaced, the move set down at once) is a single
    // wall's: a row moves as one and is set down on release, its walls following the leader first
    const bool editorStep = dev && mSelected && !rowIsSelected;
    bool replaced = false;
    if (editorStep)
        if (auto other = Walls::get(cell); other && other.get() != this) {
            // it gives up its place at once: the wall that replaces it is set down before it is gone
            other->leaveCells();
            other->removeSelf();
            replaced = true;
        }
    if (registeredAt(old)) {
        Walls::clear(old);
        updateAllConnections(old);
    }
    updateAllConnections(old);
    BaseBuilding::setPosition(cell);

    if (editorStep) {
        h.world->input_unselectObject();
        h.world->input_selectObject(_container);
        if (!replaced && !Walls::get(old))
            if (auto copy = objects::createAt(kType, old)) objects::dev_setLevel(copy, mLevel);
    }

    if (rowIsSelected) {
        const auto row = rowWalls();
        for (const auto& r : selectedWalls)
            if (auto w = r.wall.lock()) w->setPosition(cell + r.offset);
        // shown joined at the new place, while the registry keeps the row out until it is set down
        std::vector<WallPtr> lent;
        auto lend = [&lent](const WallPtr& w) {
            if (Walls::get(w->getPosition())) return;
            Walls::set(w, w->getPosition());
            lent.push_back(w);
        };
        for (const auto& w : row) lend(w);
        lend(selfWall());
        for (const auto& w : row) w->updateAllConnections(w->getPosition());
        updateAllConnections(getPosition());
        for (const auto& w : lent)
            if (w->registeredAt(w->getPosition())) Walls::clear(w->getPosition());
    } else {
        refreshJoinsAround(cell);
    }
    updateWallSpritesPositions();
}

void Wall::updateWallSpritesPositions() {
    if (!mSprite) return;
    const Vec2 px = game().host.grid->cellToPos(getPosition());
    const int z = getZ();
    const Offsets o = offsets();
    mSprite->setPosFromCenter(px + mOff);
    mSprite->setLayer(z);
    const std::pair<const host::SpritePtr*, Vec2> shapes[] = {
        {&sprites.horizontal, o.horizontal}, {&sprites.vertical, o.vertical}, {&sprites.cross, o.cross}};
    for (const auto& [sprite, offset] : shapes)
        if (*sprite) {
            (*sprite)->setPosFromCenter(px + offset);
            (*sprite)->setLayer(z);
        }
    for (const auto* brk : {&sprites.left_break, &sprites.down_break})
        if (*brk) {
            (*brk)->setPosFromCenter(px + o.cross);
            (*brk)->setLayer(z + 1);
        }
}

std::vector<WallPtr> Wall::rowWalls() const {
    std::vector<WallPtr> out;
    for (const auto& r : selectedWalls)
        if (auto w = r.wall.lock()) out.push_back(std::move(w));
    return out;
}

Rect Wall::getRectForMoveBuildingUI() {
    const double size = getSize();
    Rect r(0, 0, size, size);
    for (const auto& record : selectedWalls)
        if (auto w = record.wall.lock()) {
            const double side = w->getSize();
            Rect other(0, 0, side, side);
            other.move(record.offset);
            r.fitRect(other);
        }
    return r;
}

// --- setting down -----------------------------------------------------------------------------------------

bool Wall::canEstablishHere() {
    if (rowIsSelected)
        for (const auto& r : selectedWalls) {
            auto w = r.wall.lock();
            if (!w) continue;
            // a wall held back at the map's edge has left its place in the row: two would share a cell
            if (!objects::mapPositionsEqual(w->getPosition(), getPosition() + r.offset) || !w->canEstablishHere()) return false;
        }
    // what setting it down refuses: another wall where it stands (a wall picked up is in the registry
    // nowhere), or a building
    if (auto there = Walls::get(getPosition()); there && there.get() != this) return false;
    return game().host.grid->checkEstablishHere(getPosition(), getSize());
}

void Wall::simpleEstablishHere() {
    auto& grid = *game().host.grid;
    const Vec2 cell = getPosition();
    // set down again where it stands: its own place is not in the way
    leaveCells();
    // refused before the record hears of the cell, so record and map stay in step
    if (Walls::get(cell))
        throw ScriptError(util::format("cannot establish, another wall! (%f, %f)", {cell.x, cell.y}));
    if (!grid.checkEstablishHere(cell, getSize())) throw ScriptError("cannot establish, another building!");
    if (_api) {
        if (developerMode()) _api->dev_setPosition(cell);
        else _api->setPosition(cell);
    }
    Walls::set(selfWall(), cell);
    endMove();
    grid.fillCellsWithWeight(cell, getSize(), getWeightOnMap(), _container);
    weightedAt = cell;
    updateAllConnections(cell);
}

bool Wall::notBlockedByOriginalMovedWallsPositions(Vec2 cell, const std::vector<RowWall>& records) {
    for (const auto& r : records) {
        auto w = r.wall.lock();
        const auto before = w ? w->getOriginalPosBeforeMove() : std::nullopt;
        if (before && objects::mapPositionsEqual(*before, cell)) return false;
    }
    return true;
}

void Wall::establishHere() {
    if (isProxy()) return;
    if (!rowIsSelected) {
        simpleEstablishHere();
        return;
    }
    // Each wall is committed only once no wall of the row still stands on its target.
    std::vector<RowWall> pending;
    for (const auto& r : selectedWalls)
        if (r.wall.lock()) pending.push_back(r);
    pending.push_back({selfWall(), Vec2()});
    const Vec2 anchor = getPosition();
    while (!pending.empty()) {
        auto next = std::find_if(pending.begin(), pending.end(), [&](const RowWall& r) {
            auto w = r.wall.lock();
            if (!w) return true;
            const Vec2 target = anchor + r.offset;
            const auto before = w->getOriginalPosBeforeMove();
            return (before && objects::mapPositionsEqual(*before, target)) ||
                   notBlockedByOriginalMovedWallsPositions(target, pending);
        });
        if (next == pending.end()) {
            print("Wall:establishHere(): no wall of the row can be set down");
            return;
        }
        auto w = next->wall.lock();
        const Vec2 target = anchor + next->offset;
        pending.erase(next);
        if (!w) continue;
        w->setPosition(target);
        w->simpleEstablishHere();
    }
}

// --- selection and the row ---------------------------------------------------------------------------------

void Wall::addSelectedWalls(std::vector<RowWall>& records, Vec2 origin, Vec2 step) {
    for (Vec2 cell = origin + step; auto w = Walls::get(cell); cell = cell + step) records.push_back({w, cell - origin});
}

void Wall::selectRow() {
    // only the selected wall picks its row up: a late press for a wall no longer selected (its bar still
    // shown) would leave the row up with no one to set it down
    if (rowIsSelected || !mSelected) return;
    const Vec2 p = getPosition();
    std::optional<Vec2> axis;
    for (const Vec2 step : kSteps)
        if (Walls::get(p + step)) axis = step;
    selectedWalls.clear();
    if (axis) {
        addSelectedWalls(selectedWalls, p, *axis);
        addSelectedWalls(selectedWalls, p, -*axis);
        // the row is picked up with its wall, which a drag may have set down already: so leaving the
        // selection sets the whole row down, not this wall alone
        if (!mMoving) startMove();
        for (const auto& w : rowWalls()) w->startMove();
    }
    rowIsSelected = true;
    destroyMoveBuildingUI();
    createMoveBuildingUI();
    hooks().onObjectStateChangedCallback(self(), mState);
}

void Wall::setSelected(bool flag) {
    BaseBuilding::setSelected(flag);
    if (flag) return;
    rowIsSelected = false;
    selectedWalls.clear();
}

std::vector<std::string> Wall::getHudButtonsInIdleState() {
    if (rowIsSelected) return {};
    return {"info", "select_row", "upgrade"};
}

// --- joins ----------------------------------------------------------------------------------------------------

void Wall::updateAllConnections(Vec2 cell) {
    if (auto right = Walls::get(cell + kRight)) right->updateMyConnections();
    if (auto up = Walls::get(cell + kUp)) up->updateMyConnections();
    updateMyConnections(cell);
}

bool Wall::canPlaceWallToOtherWall(Vec2 cell) {
    auto other = Walls::get(cell);
    return !isStateDestroyed() && other && !other->isStateDestroyed();
}

bool Wall::checkBreakToOtherWall(Vec2 cell) {
    // a wall standing where another fell is joined, not broken off
    return !isStateDestroyed() && !Walls::get(cell) && Walls::fallenAt(cell);
}

void Wall::updateMyConnections(std::optional<Vec2> at) {
    if (!mSprite) return;
    const Vec2 c = at.value_or(getPosition());
    const host::SpritePtr* all[] = {&mSprite,       &sprites.horizontal, &sprites.vertical,
                                    &sprites.cross, &sprites.left_break, &sprites.down_break};
    for (const auto* s : all)
        if (*s) (*s)->setVisible(false);
    if (isStateDestroyed()) return;
    const bool left = canPlaceWallToOtherWall(c + kLeft);
    const bool down = canPlaceWallToOtherWall(c + kDown);
    const host::SpritePtr& shown = left && down ? sprites.cross : left ? sprites.horizontal : down ? sprites.vertical : mSprite;
    if (shown) shown->setVisible(true);
    if (sprites.left_break) sprites.left_break->setVisible(checkBreakToOtherWall(c + kLeft));
    if (sprites.down_break) sprites.down_break->setVisible(checkBreakToOtherWall(c + kDown));
}

// --- hit test ---------------------------------------------------------------------------------------------------

bool Wall::insidePicture(Vec2 point) {
    if (isStateDestroyed() || !mSprite) return false;
    const Vec2 size = mSprite->getSize();
    const Vec2 corner = mSprite->getPosition() - size / 2;
    const Vec2 far = corner + size * 2;
    return point.x >= corner.x && point.x <= far.x && point.y >= corner.y && point.y <= far.y;
}

bool Wall::getInside(Vec2 point) {
    if (insidePicture(point)) return true;
    if (!rowIsSelected || isStateDestroyed() || !mSprite) return false;
    for (const auto& w : rowWalls())
        if (w->getInside(point)) return true;
    return false;
}

// --- chain buying -----------------------------------------------------------------------------------------------

bool Wall::isPositionValidForNewWall(Vec2 cell) {
    auto& grid = *game().host.grid;
    const Vec2 map = grid.getMapSize();
    return cell.x >= 0 && cell.x < map.x && cell.y >= 0 && cell.y < map.y && grid.checkEstablishHere(cell, getSize());
}

std::optional<Vec2> Wall::getAdjacentPosition() {
    const Vec2 p = getPosition();
    if (buildingDirection && isPositionValidForNewWall(p + *buildingDirection)) return p + *buildingDirection;
    // continuing a line of walls
    for (const Vec2 step : kSteps)
        if (Walls::get(p - step) && isPositionValidForNewWall(p + step)) return p + step;
    for (const Vec2 step : kSteps)
        if (isPositionValidForNewWall(p + step)) return p + step;
    return std::nullopt;
}

void Wall::doBuy() {
    if (!isProxy()) {
        BaseBuilding::doBuy();
        return;
    }
    auto& h = game().host;
    auto& world = *h.world;
    auto& player = *h.player;
    const int bt = h.building->getTypeByName(kType);
    if (!player.hasFreeDronsWithAdvisor()) {
        hooks().onNotEnoughDrons();
        world.input_selectObject(_container);
        return;
    }
    const int resource = h.building->getInfo_upgradeCostResource(bt, 0);
    if (h.building->getInfo_upgradeCost(bt, 0) > player.getResource(resource)) {
        hooks().onNotEnoughResourcesToBuild(kType);
        world.input_selectObject(_container);
        return;
    }
    const Vec2 cell = getPosition();
    // Without the wall the player keeps the preview where it stands, and no purchase is remembered.
    if (!objects::createAt(kType, cell)) {
        print("Wall:doBuy(): the host made no wall, the preview stays");
        return;
    }
    Walls::setLastBuyedPos(cell);
    std::optional<Vec2> next = getAdjacentPosition();
    if (!next) {
        world.input_unselectObject();
        removeSelf();
        return;
    }
    if (const auto direction = Walls::getDirection(); direction && !Walls::get(cell + *direction))
        next = cell + *direction;
    const Vec2 step = *next - cell;
    buildingDirection = step.length() > 2 ? std::nullopt : std::optional<Vec2>(step);
    if (h.doruVizu->getBuildingsCount(bt) >= h.building->getInfo_maxCount(bt, player.getHeadquartersLevel())) {
        hooks().onMaxBuildingCountOfSameTypeReached(kType);
        world.input_unselectObject();
        removeSelf();
        return;
    }
    setPosition(*next);
    objects::centerMapOnObject(self());
    world.input_unselectObject();
    world.input_selectObject(_container);
}

// --- art ------------------------------------------------------------------------------------------------------------

void Wall::unloadAllAtlases(int) {
    if (!atlasHeld) return;
    atlasHeld = false;
    atlas_manager::removeDepends(Atlases());
}

void Wall::setVisualWithUpgradeLevel() {
    // a level without pictures keeps the art it has
    if (getLevelResourceIndex() > kLevels) return;
    BaseBuilding::setVisualWithUpgradeLevel();
}

void Wall::createSprites(int levelIndex) {
    destroySprites(levelIndex);
    mSprite = createSprite(names(levelIndex, kSingle), kSpriteLayer);
    sprites.horizontal = createSprite(names(levelIndex, kHorizontal), kSpriteLayer);
    sprites.vertical = createSprite(names(levelIndex, kVertical), kSpriteLayer);
    sprites.cross = createSprite(names(levelIndex, kCross), kSpriteLayer);
    sprites.left_break = createSprite(kLeftBreak, kSpriteLayer);
    sprites.down_break = createSprite(kDownBreak, kSpriteLayer);
    for (const auto* brk : {&sprites.left_break, &sprites.down_break})
        if (*brk) (*brk)->setVisible(false);
    updateWallSpritesPositions();
}

void Wall::destroySprites(int levelIndex) {
    for (auto* s : {&sprites.horizontal, &sprites.vertical, &sprites.cross, &sprites.left_break, &sprites.down_break})
        destroySprite(*s);
    BaseBuilding::destroySprites(levelIndex);
}

void Wall::onLevelChanged(int level) {
    if (std::max(1, level) > kLevels) return;
    const int z = getZ();
    for (const auto* s : {&mSprite, &sprites.horizontal, &sprites.vertical, &sprites.cross})
        if (*s) (*s)->setLayer(z);
    refreshJoinsAround(getPosition());
}

void Wall::destroy() {
    if (!isAlive()) return;
    const Vec2 cell = getPosition();
    if (registeredAt(cell)) Walls::clear(cell);
    Walls::setFallen(selfWall(), cell, false);
    updateAllConnections(cell);
    BaseBuilding::destroy();
    // counted at construction: released whether or not the art was ever loaded
    unloadAllAtlases(0);
}

} // namespace starbase
