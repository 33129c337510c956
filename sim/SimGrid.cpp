/*
 * Keeps the map as a flat array of cells and converts between cell, map and screen coordinates.
 * Footprint calls mark a square of cells in one of two independent ways, taken or weighted, and
 * the placement checks want both marks absent. Lookups go through at(), which first fits the array
 * to the map size in the state, so no set-up call is needed. Calls that change the camera, the
 * outline or the shaker store their values, if any, and write a journal entry.
 */
#include "sim/SimGrid.h"

#include <cmath>
#include <cstdio>

#include "sim/Journal.h"
#include "sim/SimHost.h"
#include "sim/SimState.h"
#include "sim/SimWorld.h"

namespace sim {

// Half a cell's extent per axis step keeps both directions exact for cells in halves and quarters.
Vec2 SimGrid::cellToPos(Vec2 cell) { return h_.state.mapOrigin + scaleCellToMap(cell); }

// Solves the two equations of scaleCellToMap for x and y. With cells of 4 x 2 and the origin at 0,
// cell (3, 1) is drawn at (4, 4); back from there across is 2 and down is 4, which gives (3, 1)
// again. The result keeps its fraction, and neither side of the cell size may be zero.
Vec2 SimGrid::posToCell(Vec2 px) {
    const Vec2 half = h_.state.cellSize / 2;
    const double across = (px.x - h_.state.mapOrigin.x) / half.x; // x - y
    const double down = (px.y - h_.state.mapOrigin.y) / half.y;    // x + y
    return {(down + across) / 2, (down - across) / 2};
}
int SimGrid::toGameLayer(double depthY) { return static_cast<int>(std::floor(depthY)); }

// Splits a full turn into n equal sectors, sector 0 starting at angle 0. With n = 4, an angle of
// minus a quarter turn becomes three quarters and lands in sector 3.
int SimGrid::rotationToIntRange(double angle, int n) {
    if (n <= 0) {
        h_.journal.error("rotationToIntRange: no sectors");
        return 0;
    }
    const double turn = 2 * std::acos(-1.0);
    double a = std::fmod(angle, turn);
    // fmod keeps the sign of the angle, so a negative one is moved up into the range from 0 to a
    // full turn.
    if (a < 0) a += turn;
    // a hair of tolerance, so that an angle on a sector's edge in exact terms lands in that sector
    const int sector = static_cast<int>(std::floor(a / (turn / n) + 1e-9));
    // An angle just short of a full turn can reach n through the tolerance; the remainder wraps it
    // to sector 0.
    return sector % n;
}
Vec2 SimGrid::getMapSize() { return {static_cast<double>(h_.state.mapWidth), static_cast<double>(h_.state.mapHeight)}; }

// Const, with mutable members, because the const lookups need it too. A change of either side
// drops every mark, even when the number of cells stays the same, since the old indices would mean
// other cells.
void SimGrid::ensureSize() const {
    if (w_ != h_.state.mapWidth || hgt_ != h_.state.mapHeight) {
        w_ = h_.state.mapWidth;
        hgt_ = h_.state.mapHeight;
        cells_.assign(static_cast<std::size_t>(std::max(0, w_ * hgt_)), Cell{});
    }
}

// The size is brought up to date before the bounds are tested against it. The pointer is good only
// until the map size changes or the grid is cleared.
SimGrid::Cell* SimGrid::at(int x, int y) {
    ensureSize();
    if (x < 0 || y < 0 || x >= w_ || y >= hgt_) return nullptr;
    // Row by row: on a map 10 cells wide, (3, 2) is index 23.
    return &cells_[static_cast<std::size_t>(y * w_ + x)];
}

const SimGrid::Cell* SimGrid::at(int x, int y) const {
    ensureSize();
    if (x < 0 || y < 0 || x >= w_ || y >= hgt_) return nullptr;
    return &cells_[static_cast<std::size_t>(y * w_ + x)];
}

const SimGrid::Cell* SimGrid::at(Vec2 cell) const {
    // Floor, not a plain cast: -0.5 must become -1 and be refused, where a cast would give cell 0.
    return at(static_cast<int>(std::floor(cell.x)), static_cast<int>(std::floor(cell.y)));
}

bool SimGrid::checkEstablishHere(Vec2 cell, int n) { return checkEstablishHereVec2(cell, Vec2(n, n)); }

// One cell off the map, taken or weighted refuses the whole footprint: 2 x 2 at (9, 9) fails on a
// 10 x 10 map. An extent below 1 covers no cell and passes.
bool SimGrid::checkEstablishHereVec2(Vec2 cell, Vec2 extent) {
    const int x0 = static_cast<int>(std::floor(cell.x));
    const int y0 = static_cast<int>(std::floor(cell.y));
    const int w = static_cast<int>(std::floor(extent.x));
    const int hh = static_cast<int>(std::floor(extent.y));
    for (int y = y0; y < y0 + hh; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Cell* c = at(x, y);
            if (!c || c->taken || c->weight != 0) return false;
        }
    return true;
}

Vec2 SimGrid::scaleCellToMap(Vec2 cellDelta) {
    const Vec2 half = h_.state.cellSize / 2;
    return {(cellDelta.x - cellDelta.y) * half.x, (cellDelta.x + cellDelta.y) * half.y};
}
Vec2 SimGrid::getCellSizes() { return h_.state.cellSize; }

// Cells off the map are skipped silently, so a footprint over the edge is marked in part. A size
// of zero or less visits nothing.
template <class F>
void SimGrid::forCells(Vec2 cell, Vec2 extent, F&& fn) {
    const int x0 = static_cast<int>(std::floor(cell.x));
    const int y0 = static_cast<int>(std::floor(cell.y));
    for (int y = y0; y < y0 + static_cast<int>(extent.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(extent.x); ++x)
            if (Cell* c = at(x, y)) fn(*c);
}

void SimGrid::fillCellsWithObject(Vec2 anchor, int size, const host::ContainerPtr& container) {
    // The cast serves the journal alone: a null or other kind of container is logged with an empty
    // name, and the cells are taken all the same.
    auto c = std::dynamic_pointer_cast<SimContainer>(container);
    h_.journal.call("fillCellsWithObject", {anchor, size, c ? c->typeName() : std::string()});
    occupy(anchor, size, container);
}

void SimGrid::releaseCellsWithObject(Vec2 anchor, int size) {
    h_.journal.call("releaseCellsWithObject", {anchor, size});
    release(anchor, size);
}

// Weights do not add up: a later fill replaces both the weight and its owner. The taken mark is
// left as it is.
void SimGrid::fillCellsWithWeight(Vec2 cell, int size, int weight, const host::ContainerPtr& container) {
    h_.journal.call("fillCellsWithWeight", {cell, size, weight});
    forCells(cell, Vec2(size, size), [&](Cell& c) {
        c.weight = weight;
        c.weightedBy = container;
    });
}

// Works by position, whoever set the weight, so cells shared with another footprint are zeroed
// too.
void SimGrid::releaseCellsWithWeight(Vec2 cell, int size) {
    h_.journal.call("releaseCellsWithWeight", {cell, size});
    forCells(cell, Vec2(size, size), [](Cell& c) {
        c.weight = 0;
        c.weightedBy.reset();
    });
}

host::ContainerPtr SimGrid::map_getObjectAt(Vec2 cell) {
    const Cell* c = at(cell);
    if (!c) return nullptr;
    // The occupant wins over the owner of the weight. Both are weak, so a destroyed container is
    // never returned, though its marks stay until released.
    if (auto o = c->occupant.lock()) return o;
    return c->weightedBy.lock();
}

bool SimGrid::map_isEmptyCell(Vec2 cell) {
    const Cell* c = at(cell);
    // Tests the marks, not the pointers: a cell taken by nothing in particular is still not empty.
    return c && !c->taken && c->weight == 0;
}

double SimGrid::getCameraScale() { return h_.state.cameraScale; }

void SimGrid::setCameraPos(double x, double y) {
    h_.state.cameraPos = {x, y};
    h_.journal.call("setCameraPos", {x, y});
}

void SimGrid::setCameraFreeze(bool frozen) {
    h_.state.cameraFrozen = frozen;
    h_.journal.call("setCameraFreeze", {frozen});
}

Vec2 SimGrid::cnvPointMapToScreen(Vec2 p) { return tools_convertWorldToScreen(p); }

Vec2 SimGrid::tools_getScreenSize() { return h_.state.screenSize; }

// world-to-screen is p * scale - camera + screen centre
Vec2 SimGrid::tools_convertScreenToWorld(Vec2 s) {
    // The camera position is in scaled pixels, so it is added back before the division. At scale
    // 2, camera 100 and screen width 800, world x 150 shows at 600, and (600 - 400 + 100) / 2 is
    // 150 again.
    return (s - h_.state.screenSize / 2 + h_.state.cameraPos) / h_.state.cameraScale;
}

Vec2 SimGrid::tools_convertWorldToScreen(Vec2 p) {
    return p * h_.state.cameraScale - h_.state.cameraPos + h_.state.screenSize / 2;
}

int SimGrid::maxGameLayer() { return h_.state.maxGameLayer; }

bool SimGrid::map_isBaseCell(Vec2 cell) {
    const int m = h_.state.baseMargin;
    const double x = std::floor(cell.x), y = std::floor(cell.y);
    // With a margin of 2 on a map 10 wide, columns 2 to 7 belong to the base.
    return x >= m && y >= m && x < h_.state.mapWidth - m && y < h_.state.mapHeight - m;
}

void SimGrid::doruvizu_border_recreate() { h_.journal.call("doruvizu_border_recreate"); }

void SimGrid::doruvizu_border_setup(double width, std::uint32_t colourA, std::uint32_t colourB) {
    border.width = width;
    border.colourA = colourA;
    border.colourB = colourB;
    h_.journal.call("doruvizu_border_setup", {width, JArg::raw(colourText(colourA)), JArg::raw(colourText(colourB))});
}

std::string SimGrid::colourText(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

void SimGrid::doruvizu_border_show() {
    border.shown = true;
    h_.journal.call("doruvizu_border_show");
}

void SimGrid::doruvizu_border_hide() {
    border.shown = false;
    h_.journal.call("doruvizu_border_hide");
}

void SimGrid::doruvizu_border_dev_setAlwaysVisible(bool visible) {
    border.alwaysVisible = visible;
    h_.journal.call("doruvizu_border_dev_setAlwaysVisible", {visible});
}

host::EffectsQueuePtr SimGrid::getVaryGameEffectsQueue() { return effectsQueue_; }

void SimGrid::shaker_init(const host::EffectsQueuePtr& queue) {
    if (queue != effectsQueue_) h_.journal.error("shaker_init: not the effects queue");
    h_.journal.call("shaker_init");
}

void SimGrid::shaker_start(double a, double b, double strength, double d) {
    h_.journal.call("shaker_start", {a, b, strength, d});
}

// Unlike fillCellsWithObject, leaves no journal entry.
void SimGrid::occupy(Vec2 cell, int size, const std::shared_ptr<host::GameObjectContainer>& by) {
    forCells(cell, Vec2(size, size), [&](Cell& c) {
        c.taken = true;
        c.occupant = by;
    });
}

void SimGrid::release(Vec2 cell, int size) {
    forCells(cell, Vec2(size, size), [](Cell& c) {
        c.taken = false;
        c.occupant.reset();
    });
}

bool SimGrid::isOccupied(Vec2 cell) const {
    const Cell* c = at(cell);
    return c && c->taken;
}

int SimGrid::weightAt(Vec2 cell) const {
    const Cell* c = at(cell);
    return c ? c->weight : 0;
}

// Ignores weights, unlike map_getObjectAt.
host::ContainerPtr SimGrid::occupantAt(Vec2 cell) const {
    const Cell* c = at(cell);
    return c && c->taken ? c->occupant.lock() : nullptr;
}

// Scans the whole map. A null container must count nothing, yet an empty or expired occupant also
// locks to null and would match it.
int SimGrid::cellsOf(const host::ContainerPtr& container) const {
    ensureSize();
    int n = 0;
    for (const auto& c : cells_)
        if (c.taken && container && c.occupant.lock() == container) ++n;
    return n;
}

void SimGrid::clear() { cells_.assign(cells_.size(), Cell{}); }

} // namespace sim
