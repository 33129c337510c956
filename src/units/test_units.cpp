/*
 * Drives debug points down the map: each gets a random speed once, starts in a random column of
 * row 0, and moves on every update until it passes the bottom row or loses its points, when the
 * next update puts it back at the top. Damage only lowers the points and sets a flag, which the
 * debug draw pass turns into a larger point.
 */
#include "units/test_units.h"

#include <cmath>
#include <random>

#include "core/Game.h"
#include "host/DebugDraw.h"
#include "host/MapGrid.h"
#include "host/events.h"
#include "units/base.h"

namespace starbase {

namespace {

constexpr double kColumns = 30;
constexpr double kBottomRow = 30;
constexpr double kSpawnHp = 40;
constexpr double kSlowest = 2; // cells per second, plus up to 5
constexpr double kSpeedRange = 5;
constexpr double kPointSize = 10;
constexpr double kHitPointSize = 20;

double randomShare() { return std::uniform_real_distribution<double>(0, 1)(game().random()); }

} // namespace

void TestUnit::postConstruct() {
    BaseObject::postConstruct();
    registerEvent(events::EVENT_RENDER_DEBUG_DRAW_2D, [](BaseObject& self) { static_cast<TestUnit&>(self).debugRender2d(); });
    // Only y is set, so the column never changes; a share of 0.5 gives 4.5 cells per second, about
    // 6.7 seconds for 30 rows.
    movementSpeed = Vec2(0, randomShare() * kSpeedRange + kSlowest);
    hp = 100;
    spawn();
    wasDamaged = false;
    // Joins the list last, when position, speed and points are already set.
    units::addListedObject(shared_from_this());
}

void TestUnit::destroy() {
    units::removeListedObject(this);
    BaseObject::destroy();
}

void TestUnit::spawn() {
    // Rounding down gives whole columns 0 to 29.
    setPosition(Vec2(std::floor(randomShare() * kColumns), 0));
    hp = kSpawnHp;
}

// Row 30 itself still counts as on the map.
bool TestUnit::outOfBounds() { return getPosition().y > kBottomRow; }

bool TestUnit::isAlive() { return BaseObject::isAlive() && !outOfBounds() && hp > 0; }

bool TestUnit::update(double dt) {
    if (isAlive()) setPosition(getPosition() + movementSpeed * dt);
    else spawn();
    return true;
}

void TestUnit::receiveDamage(double amount) {
    hp -= amount;
    wasDamaged = true;
}

void TestUnit::debugRender2d() {
    if (!isAlive()) return;
    auto& h = game().host;
    auto& draw = *h.debugDraw;
    if (getPathfinderType() == pathFinder::kDefaulWalker) draw.debugDraw_setColor(1, 0, 0, 0.5);
    else draw.debugDraw_setColor(0, 0, 1, 0.5);
    draw.debugDraw_setPointSize(wasDamaged ? kHitPointSize : kPointSize);
    // Cleared once drawn, so a hit enlarges the point for a single pass.
    wasDamaged = false;
    draw.debugDraw_drawPoint2D(h.grid->cellToPos(getPosition()));
}

} // namespace starbase
