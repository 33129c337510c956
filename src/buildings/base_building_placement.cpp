// BaseBuilding picked up, dragged and set down: the move mode, the footprint on the grid and the move
// grid with its arrows.

#include "buildings/base_building.h"

#include <cmath>

#include "buildings/base_building_parts.h"
#include "core/BaseObjectHooks.h"
#include "core/GameLogicHooks.h"
#include "core/game_sprites.h"
#include "core/log.h"
#include "core/util.h"
#include "host/BaseBorder.h"
#include "host/Effects.h"
#include "host/GameStateTypes.h"
#include "host/MapGrid.h"
#include "host/ObjectRecord.h"
#include "units/dron.h"

namespace starbase {

using namespace base_building::parts;

namespace {

// Takes a building from being picked up to being set down and keeps its cells on the host's grid
// in step. startMove remembers the old position and frees the cells, setPosition shifts the
// sprites and effects and recolours the move grid, and establishHere stores the position, ends the
// move and fills the cells again. filledFootprint notes which cells are held, so a release matches
// the last fill even when the position has changed since. The tiles and arrows belong to the
// building, while effects only animate them.
constexpr const char* kTileGreen = "ground_rect_green.png";
constexpr const char* kTileRed = "ground_rect_red.png";
constexpr const char* kArrowSides[] = {"top", "left", "right", "bottom"};

} // namespace

// --- moving and placing ---------------------------------------------------------------------------------

bool BaseBuilding::canDrag() { return mode() == DoruVizu::modeOwn || mode() == DoruVizu::modeDeveloper; }

// In other modes this does nothing and mMoving stays false. A second start without an endMove
// throws, as it would overwrite the position the move is measured from.
void BaseBuilding::startMove() {
    if (mode() != DoruVizu::modeOwn && mode() != DoruVizu::modeDeveloper) return;
    if (originalPosBeforeMove) throw ScriptError("already saved original pos before move!");
    originalPosBeforeMove = getPosition();
    // The building gives back its own footprint before the move grid below asks the host which
    // cells are free.
    releaseCells();
    mMoving = true;
    if (mSelected) {
        // An earlier grid is removed first, or its sprites would be lost when the same keys are
        // filled again.
        destroyMoveBuildingUI();
        createMoveBuildingUI();
    }
    // a building picked up is drawn above everything
    updateSpritePosition();
}

void BaseBuilding::endMove() {
    // Only a selected building that moved at least one cell redraws the border: from (10, 10) to
    // (10, 11) the length is 1 and counts, back on its old cell it is 0. This has to run before
    // the reset below.
    if (originalPosBeforeMove && (getPosition() - *originalPosBeforeMove).length() >= 1 && mSelected) {
        hostServices().border->doruvizu_border_recreate();
        hostServices().border->doruvizu_border_show();
    }
    originalPosBeforeMove.reset();
    destroyMoveBuildingUI();
    // The flag falls before the redraw, so that updateSpritePosition finds the building no longer
    // moving.
    mMoving = false;
    updateSpritePosition();
}

void BaseBuilding::setPosition(Vec2 cell) {
    auto& grid = *hostServices().grid;
    // Position and layer are read before anything changes, because the shifts further down are
    // differences from them.
    const Vec2 old = getPosition();
    const int oldZ = getZ();
    // A position set outside a drag begins a move here, which frees the cells. Where the mode
    // makes startMove decline, they stay held until establishHere compares the footprints.
    if (!mMoving) startMove();
    moveScaffolding(grid.cellToPos(cell) - grid.cellToPos(old));
    BaseObject::setPosition(cell);
    // Setting the same cell again keeps the flag, which can spare establishHere a reload of the
    // effects.
    if (!(cell == old)) vfxMadeForPlacement = false;
    updateSpritePosition();
    updateRangeSprite();
    updateMoveBuildingUI(false);
    hooks().onObjectPositionChangedCallback(self());
    const Vec2 shift = grid.scaleCellToMap(cell - old);
    const int layerShift = getZ() - oldZ;
    for (const auto& gs : vfxGameSprites)
        if (auto sprite = gs ? gs->getSprite() : nullptr) {
            // Moving each effect by the difference keeps its own offset from the building.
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
    // After a move begun by startMove there is nothing left to release. A footprint still held is
    // freed before the new one is filled, unless both are the same.
    if (filledFootprint && *filledFootprint != here) releaseCells();
    hostServices().grid->fillCellsWithObject(here.anchor, here.size, _container);
    // Noted from the very values that were filled, so releaseCells later frees exactly these
    // cells.
    filledFootprint = here;
    if (isBuilding()) {
        // Set down where its set-up has just made the idle effects, it keeps them; set down anew, it
        // makes them again at its place.
        if (vfxMadeForPlacement && loadedVfxId == getLevelResourceIndex()) setVisualWithUpgradeLevel();
        else reloadVfx();
        vfxMadeForPlacement = false;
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
    // Cleared before the host is called, so a second release finds nothing to free.
    filledFootprint.reset();
    hostServices().grid->releaseCellsWithObject(held.anchor, held.size);
}

// In cells relative to the building's position, with the far edges left out: size 4 covers cells 0
// to 3 on each axis.
Rect BaseBuilding::getRectForMoveBuildingUI() {
    const double size = getSize();
    return {0, 0, size, size};
}

int BaseBuilding::getSizeBigCells() { return getSize() / 2; }

void BaseBuilding::createMoveBuildingUI() {
    const Rect r = getRectForMoveBuildingUI();
    const int width = static_cast<int>(r.x2 - r.x1);
    const auto& layers = GameLogic::ZLayers();
    // One tile stands for 2 by 2 cells and is keyed by y * width + x, so size 4 gives the keys 0,
    // 2, 8 and 10.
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
    // Key 0 is the tile at the near corner. Its absence is taken to mean that no move grid is up,
    // so setPosition can call this at any time.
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
            // The added half puts the centre midway between the two cells of the tile, at 0.5 for
            // cells 0 and 1.
            tile->setPosFromCenter(grid.cellToPos(p + Vec2(x + 0.5, y + 0.5)));
            if (!animate) continue;
            if (auto gs = h.effects->GameSprite_createFromExternallyManagedSprite(tile))
                gs->addAffectorFromWrapper(h.effects->createAlphaAffector(0, 0.1, 0, 1));
            else
                tile->setAlpha(1);
        }
    const auto strip = [&](Vec2 origin, Vec2 extent) { return grid.checkEstablishHereVec2(origin, extent); };
    // Each side tests a strip two cells deep, and its arrow stands on the outer cell. For size 4
    // at x = 10 the left strip is 8 and 9 with the arrow at 8, the right one 14 and 15 with the
    // arrow at 15.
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
    // Without an effect to carry it outward, the arrow would be left at the centre of the
    // building.
    if (!gs) {
        arrow->setPosFromCenter(t);
        return;
    }
    // A tenth past the target. If the target is 100 from the centre, the arrow starts at 70,
    // overshoots to 110 and settles at 100.
    const Vec2 out = t + (t - o) * 0.1;
    gs->addAffectorFromWrapper(fx.createPositionAffector(0, 0.1, o + (t - o) * 0.7, out));
    gs->addAffectorFromWrapper(fx.createPositionAffector(0.1, 0.2, out, t));
    gs->addAffectorFromWrapper(fx.createAlphaAffector(0, 0.1, 0, 1));
    moveUIGameSprites.insert(gs);
    // A weak reference, so that a waiting handler neither keeps the building alive nor touches it
    // once it is gone.
    std::weak_ptr<BaseBuilding> weak = self();
    game_sprites::setHandler(gs, [weak](const host::GameSpritePtr& done) {
        if (auto b = weak.lock()) b->moveUIGameSprites.erase(done);
    });
}

void BaseBuilding::destroyMoveBuildingUI() {
    auto& fx = *hostServices().effects;
    for (const auto& gs : moveUIGameSprites) {
        // The handler erases from the set being walked here, so it is taken off before the effect
        // is removed.
        game_sprites::removeHandler(gs);
        fx.GameSprite_remove(gs);
    }
    moveUIGameSprites.clear();
    for (auto& [key, tile] : moveUI.rects) destroySprite(tile);
    for (auto& [side, arrow] : moveUI.arrows) destroySprite(arrow);
    moveUI.rects.clear();
    moveUI.arrows.clear();
}

} // namespace starbase
